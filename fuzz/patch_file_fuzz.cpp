// Patch files of any bytes and any length, taken in as loading and programming take them: the
// header gets exactly the file's first bytes (at most 16) over the header held, and nothing is
// read past the file.
//
// Input: byte 0 the value every byte of the held header starts with, then the file's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pointer/patch_program.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size < 1) return 0;
  PatchHeaderBytes held;
  held.fill(data[0]);
  // An exact-size copy, so a read past the file is caught by the sanitizers.
  const std::vector<std::uint8_t> file(data + 1, data + size);
  const PatchHeaderBytes header = HeaderOfPatchFile(held, std::span<const std::uint8_t>(file));
  const std::size_t taken = std::min(file.size(), header.size());
  for (std::size_t i = 0; i < header.size(); ++i) Check(header[i] == (i < taken ? file[i] : held[i]));
  // The same file over the header it gave changes nothing: programming twice sends the same.
  Check(HeaderOfPatchFile(header, std::span<const std::uint8_t>(file)) == header);
  return 0;
}
