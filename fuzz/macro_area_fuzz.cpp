// The mouse's macro area from any bytes of any length, parsed as reading the mouse parses it:
// never a read past the area, the tables consistent, and packing them gives an area that
// parses to the same macros.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "macros/device_macro_area.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::vector<std::uint8_t> bytes(data, data + size);  // exact size: reads past it are caught
  DeviceMacroTables tables = ParseMacroArea(bytes);
  Check(tables.total >= 0 && tables.total <= static_cast<int>(std::min(size, kMacroAreaSize)));
  Check(CheckMacroLenQuill(tables) == tables.total);
  const std::size_t count = tables.Count();
  int before = 0;
  for (std::size_t k = 0; k < tables.slots.size(); ++k) {
    const DeviceMacroRecord& r = tables.slots[k];
    Check(r.Present() == (k < count));  // the present slots come first
    if (r.Present()) {
      Check(r.length >= kMacroNameSize + 1 && r.length <= kMacroNameSize + kMacroBodySize);
      Check(r.address == kFirstMacroAddress + before);
      Check(r.body[r.length - kMacroNameSize - 1] == 0x00);
      (void)tables.Rows(k);
    }
    before += r.length;
  }
  (void)DeviceMacroSlots(tables);

  std::array<std::uint8_t, kMacroAreaSize> area{};
  const DeviceMacroTables parsed = tables;
  Check(PackMacroArea(tables, area));
  const DeviceMacroTables again = ParseMacroArea(area);
  Check(again.Count() == count && again.total == parsed.total);
  for (std::size_t k = 0; k < count; ++k)
    Check(again.slots[k].name == parsed.slots[k].name && again.slots[k].body == parsed.slots[k].body &&
          again.slots[k].address == parsed.slots[k].address);
  Check(std::all_of(area.begin() + tables.total, area.end(), [](std::uint8_t b) { return b == 0; }));
  return 0;
}
