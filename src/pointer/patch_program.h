#pragma once
// The update page's patch programming. The controller runs patch code from the second
// kilobyte of its image, announced by the 16-byte patch header at 1008..1023. A patch file's
// first 16 bytes are that header; programming writes it into the mouse, restarts the mouse and
// reads it again, so the page ends showing the check value the mouse now holds.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "device/mouse_session.h"
#include "image/image_layout.h"

namespace orvane {

using PatchHeaderBytes = std::array<std::uint8_t, image::kPatchHeader.size>;

// The file the update page loaded (its path is what lbl_LoadBIN shows) and the header bytes
// it gives, at most 16. Entering the update page forgets it; programming keeps it, so the same
// header can be programmed again.
struct PatchFile {
  bool loaded = false;
  std::string path;
  std::vector<std::uint8_t> headerBytes;
};

// The header a patch file gives: its bytes over `current` from the first on. A file shorter
// than 16 bytes replaces only as many bytes as it has; bytes past the 16th are ignored.
PatchHeaderBytes HeaderOfPatchFile(const PatchHeaderBytes& current, std::span<const std::uint8_t> fileStart);

// Reads at most the first 16 bytes of the file (never past its end; any length will do, an
// empty file included) and marks it loaded. False with a readable error, and `file` as it was,
// when the file cannot be read. Loading sends nothing and leaves the image copy alone.
bool LoadPatchFile(PatchFile& file, const std::string& path, std::string& error);
// Entering the update page: no file is loaded.
void ForgetPatchFile(PatchFile& file);

struct PatchProgramResult {
  bool started = false;   // a mouse was open and a file loaded
  bool sent = false;      // the header's block write went out (mice that keep an image)
  bool readBack = false;  // the mouse came back after its restart and was read in full
  PatchHeaderBytes header{};  // what was sent
};
// Programs the loaded header: nothing without an open mouse or a loaded file. Otherwise the
// device watch is held, the screens blocked and the busy window shown; on a mouse that keeps an
// image (I2C, QL840) the file's header over the header held now goes into the image copy and
// out with one block write of 1008..1023, exactly as loaded: its checksum byte is not made
// afresh, since the header belongs to the patch code. Then the restart (about 1 s, command
// 0x0E, about 16 s) and the fresh search and full read, which show the new check value.
PatchProgramResult ProgramPatch(MouseSession& session, const PatchFile& file);

}  // namespace orvane
