#pragma once
// The PC macro library in memory: 100 slots of a 16-byte name and a 256-byte body, with the
// body lengths beside them, and the library's operations. The library stays packed: the
// macros are slots 0..Count()-1 and the macro page's list item i is slot i.
//
// The library file, the whole-library export and import files: 100 records of 272 bytes
// (name, then body), 27,200 bytes. A single-macro file: one such record, 272 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "macros/macro_body.h"
#include "macros/macro_conversion.h"
#include "macros/macro_name.h"

namespace orvane {

inline constexpr std::size_t kLibrarySlots = 100;
inline constexpr std::size_t kMacroRecordSize = kMacroNameSize + kMacroBodySize;  // 272
inline constexpr std::size_t kLibraryFileSize = kLibrarySlots * kMacroRecordSize;  // 27,200
using MacroRecord = std::array<std::uint8_t, kMacroRecordSize>;

enum class LibraryResult {
  kDone,
  kExists,         // the name is taken ("This macro already exists")
  kFull,           // 100 macros
  kBadName,        // the name breaks a rule of the name dialog (CheckMacroName)
  kNoSuchMacro,    // no macro in that slot
  kNotAMacroFile,  // an import file that holds no macro (empty, or no name)
  kBadRows,        // rows that compile to no body (MacroRowsToBytes)
  kFileError,      // a file could not be read or written: nothing changed
};

class MacroLibrary {
 public:
  // The library a file's bytes give: the records the bytes hold, over empty slots; then packed.
  static MacroLibrary FromFileBytes(std::span<const std::uint8_t> bytes);

  // The number of macros; they are slots 0..Count()-1.
  std::size_t Count() const { return count_; }
  bool Full() const { return count_ == kLibrarySlots; }
  const MacroName& NameBytes(std::size_t slot) const { return names_.at(slot); }
  const MacroBody& Body(std::size_t slot) const { return bodies_.at(slot); }
  // The body length found by the body scan (1 for an empty macro, 0 for an empty slot).
  std::uint16_t Length(std::size_t slot) const { return lengths_.at(slot); }
  std::string Name(std::size_t slot) const;
  // The list of the macro page: the names of slots 0..Count()-1.
  std::vector<std::string> Names() const;
  // The first macro of that name.
  std::optional<std::size_t> Find(std::string_view name) const;
  // The rows of a macro, with its delay and release modes, as selecting it shows them.
  DecodedMacro Rows(std::size_t slot) const;

  // A new, empty macro named `name` in slot Count(). Refused with the library unchanged: a
  // full library (kFull), a name the name dialog refuses (kBadName), a taken name (kExists).
  LibraryResult New(std::string_view name);
  // A macro's new name. The name is compared with every macro, this one included, so an
  // unchanged name is kExists.
  LibraryResult Rename(std::size_t slot, std::string_view name);
  // Removes the macro; the later ones move down by one and the last slot is cleared.
  LibraryResult Delete(std::size_t slot);
  // The compiled rows become the macro's body (MacroRowsToBytes stores them).
  LibraryResult StoreBody(std::size_t slot, const CompiledMacro& compiled);

  // Import One: a single-macro file's bytes (what they hold of the 272) as the macro of slot
  // Count(). Refused with the library unchanged: a full library (kFull), a file without a name
  // (kNotAMacroFile), a name that is taken (kExists).
  LibraryResult ImportOne(std::span<const std::uint8_t> file);
  // Export One: the 272 bytes of a slot.
  MacroRecord ExportOne(std::size_t slot) const;
  // Import All: the records the file's bytes hold replace those slots; slots past the end of
  // the file keep what they held. Then packed. An empty file is kNotAMacroFile.
  LibraryResult ImportAll(std::span<const std::uint8_t> file);
  // The library file's 27,200 bytes (also Export All's).
  std::vector<std::uint8_t> FileBytes() const;

 private:
  bool NameTaken(std::string_view name) const;
  void Overlay(std::span<const std::uint8_t> bytes);
  // Moves the present slots to the front, in order, and counts them; the lengths follow.
  void Pack();
  void ClearSlot(std::size_t slot);

  std::array<MacroName, kLibrarySlots> names_{};
  std::array<MacroBody, kLibrarySlots> bodies_{};
  std::array<std::uint16_t, kLibrarySlots> lengths_{};
  std::size_t count_ = 0;
};

}  // namespace orvane
