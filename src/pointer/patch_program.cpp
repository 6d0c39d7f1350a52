/*
 * Loads the first header bytes of a patch file and programs them into the mouse. LoadPatchFile
 * fills a PatchFile. ProgramPatch lays those bytes over the session's current header and, when the
 * device type keeps a config image, writes the result into the image copy and to the mouse. It
 * then restarts and re-finds the mouse and reports whether a new full read completed.
 */
#include "pointer/patch_program.h"

#include <algorithm>

#include "image/device_types.h"
#include "image/file_io.h"

namespace orvane {

PatchHeaderBytes HeaderOfPatchFile(const PatchHeaderBytes& current, std::span<const std::uint8_t> fileStart) {
  PatchHeaderBytes header = current;
  // Example: a 5-byte file replaces header bytes 0..4, and the other 11 keep their values from
  // current.
  std::copy_n(fileStart.begin(), std::min(fileStart.size(), header.size()), header.begin());
  return header;
}

bool LoadPatchFile(PatchFile& file, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFilePrefix(path, image::kPatchHeader.size, bytes, error)) return false;
  // The fields are set only after a successful read, so a failed load leaves file as it was.
  file.loaded = true;
  file.path = path;
  file.headerBytes = std::move(bytes);
  return true;
}

void ForgetPatchFile(PatchFile& file) { file = PatchFile{}; }

PatchProgramResult ProgramPatch(MouseSession& session, const PatchFile& file) {
  PatchProgramResult result;
  if (!session.Transport().DeviceOpen() || !file.loaded) return result;
  result.started = true;
  DeviceLink& link = session.Link();
  session.Screens().SetDevTimerEnabled(false);
  session.Screens().ShowInputBlockers();
  link.Busy().ShowBusyWindow();
  ImageState& state = session.State();
  result.header = HeaderOfPatchFile(state.patchHeader, file.headerBytes);
  // Without a config image nothing is written, but the restart and read below still run.
  if (HasConfigImage(session.DeviceICType())) {
    state.patchHeader = result.header;
    std::copy(result.header.begin(), result.header.end(), state.DataBuf.begin() + image::kPatchHeader.first);
    const PatchHeaderBytes send = result.header;
    result.sent = link.WriteBlock(image::kPatchHeader.first, send);
  }
  // Comparing the counts before and after the restart tells a fresh full read apart from one that
  // was already there.
  const int readsBefore = session.FullReadCount();
  session.RestartAndRefind();
  result.readBack = session.FullReadCount() > readsBefore && session.LastFullRead().Complete();
  return result;
}

}  // namespace orvane
