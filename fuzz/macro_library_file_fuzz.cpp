// PC macro library files and single-macro files of any bytes and length, loaded as start-up
// and the import buttons load them: the library stays packed and within its 100 slots, and
// what it writes back loads as the same library.
//
// Input: byte 0 chooses how many macros the library holds before the imports (0..100), then
// the file's bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "macros/macro_library.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckPacked(const orvane::MacroLibrary& library) {
  using namespace orvane;
  Check(library.Count() <= kLibrarySlots);
  for (std::size_t i = 0; i < kLibrarySlots; ++i) {
    const bool present = LibraryNamePresent(library.NameBytes(i));
    Check(present == (i < library.Count()));
    Check(present ? library.Length(i) >= 1 && library.Length(i) <= kMacroBodySize : library.Length(i) == 0);
  }
  Check(library.Names().size() == library.Count());
  const MacroLibrary reloaded = MacroLibrary::FromFileBytes(library.FileBytes());
  Check(reloaded.FileBytes() == library.FileBytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size < 1) return 0;
  const std::size_t existing = data[0] % (kLibrarySlots + 1);
  const std::vector<std::uint8_t> file(data + 1, data + size);

  const MacroLibrary loaded = MacroLibrary::FromFileBytes(file);
  CheckPacked(loaded);
  for (std::size_t i = 0; i < loaded.Count(); ++i) (void)loaded.Rows(i);

  MacroLibrary library;
  for (std::size_t i = 0; i < existing; ++i) library.New("m" + std::to_string(i));
  const std::size_t before = library.Count();
  const LibraryResult one = library.ImportOne(file);
  Check(library.Count() == before + (one == LibraryResult::kDone ? 1 : 0));
  CheckPacked(library);
  if (one == LibraryResult::kDone) (void)library.Rows(before);
  library.ImportAll(file);
  CheckPacked(library);
  return 0;
}
