/*
 * Converts between the raw macro area and a table of up to 15 slots. ParseMacroArea walks the
 * packed records into slots, and PackMacroArea lays the present slots back into the area in slot
 * order without gaps. Both end by recomputing addresses and the total from the slot lengths, so
 * the addresses match the packed positions. The lookups read only present slots.
 */
#include "macros/device_macro_area.h"

#include <algorithm>

namespace orvane {

std::size_t DeviceMacroTables::Count() const {
  return static_cast<std::size_t>(
      std::count_if(slots.begin(), slots.end(), [](const DeviceMacroRecord& r) { return r.Present(); }));
}

std::vector<std::string> DeviceMacroTables::Names() const {
  std::vector<std::string> names;
  for (const DeviceMacroRecord& r : slots)
    if (r.Present()) names.push_back(r.Name());
  return names;
}

// Linear search in slot order; with duplicate names the lowest slot wins.
std::optional<std::size_t> DeviceMacroTables::Find(std::string_view name) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].Present() && slots[i].Name() == name) return i;
  return std::nullopt;
}

DecodedMacro DeviceMacroTables::Rows(std::size_t slot) const {
  if (slot >= slots.size() || !slots[slot].Present()) return {};
  const DeviceMacroRecord& r = slots[slot];
  // The body length is the record length minus the 16-byte name, so a 17-byte record passes a
  // one-byte body, just its end byte.
  return MacroBytesToRows(r.body, r.length - kMacroNameSize);
}

DeviceMacroTables ParseMacroArea(std::span<const std::uint8_t> area) {
  DeviceMacroTables tables;
  const std::size_t end = std::min(area.size(), kMacroAreaSize);
  std::size_t pos = 0;
  for (DeviceMacroRecord& slot : tables.slots) {
    // A name and at least the end byte must lie inside the area.
    if (pos + kMacroNameSize + 1 > end) break;
    if (!DeviceNamePresent(area[pos], area[pos + 1])) break;
    // The body span reaches to the end of the area, so ScanMacroBody cannot look past it.
    const auto body = area.subspan(pos + kMacroNameSize, end - pos - kMacroNameSize);
    const BodyScan scan = ScanMacroBody(body);
    if (!scan.terminated) break;
    std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(pos), kMacroNameSize, slot.name.begin());
    std::copy_n(body.begin(), scan.length, slot.body.begin());
    slot.length = static_cast<std::uint16_t>(kMacroNameSize + scan.length);
    // Records lie back to back: e.g. a first record of 16 + 10 bytes puts the second name at 26.
    pos += slot.length;
  }
  RefreshMacroAddresses(tables);
  return tables;
}

void RefreshMacroAddresses(DeviceMacroTables& tables) {
  int total = 0;
  for (std::size_t k = 0; k < tables.slots.size(); ++k) {
    DeviceMacroRecord& slot = tables.slots[k];
    // Slot 0 gets 0x200 even when empty; a later slot gets 0x200 plus all earlier lengths, e.g.
    // 0x21A after a 26-byte slot 0. Empty slots add 0, so a gap does not shift later addresses.
    if (k == 0) slot.address = kFirstMacroAddress;
    else slot.address = slot.Present() ? static_cast<std::uint16_t>(kFirstMacroAddress + total) : 0;
    total += slot.length;
  }
  tables.total = total;
}

int CheckMacroLenQuill(const DeviceMacroTables& tables) {
  int total = 0;
  for (const DeviceMacroRecord& r : tables.slots) total += r.length;
  return total;
}

bool PackMacroArea(DeviceMacroTables& tables, std::span<std::uint8_t, kMacroAreaSize> area) {
  constexpr std::size_t kShortest = kMacroNameSize + 1, kLongest = kMacroNameSize + kMacroBodySize;
  for (const DeviceMacroRecord& r : tables.slots)
    if (r.Present() && (r.length < kShortest || r.length > kLongest)) return false;
  if (CheckMacroLenQuill(tables) > static_cast<int>(kMacroAreaSize)) return false;
  std::fill(area.begin(), area.end(), 0);
  std::size_t index = 0;
  // Empty slots are skipped, so a cleared slot between others closes up in the area while its
  // table slot stays empty.
  for (const DeviceMacroRecord& r : tables.slots) {
    if (!r.Present()) continue;
    const auto at = area.begin() + static_cast<std::ptrdiff_t>(index);
    std::copy(r.name.begin(), r.name.end(), at);
    std::copy_n(r.body.begin(), r.length - kMacroNameSize, at + kMacroNameSize);
    index += r.length;
  }
  // Recomputed after packing so each address matches where its body now sits.
  RefreshMacroAddresses(tables);
  return true;
}

std::array<DeviceMacroSlot, kDeviceMacroSlots> DeviceMacroSlots(const DeviceMacroTables& tables) {
  std::array<DeviceMacroSlot, kDeviceMacroSlots> slots{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const DeviceMacroRecord& r = tables.slots[i];
    slots[i] = {r.Present(), r.address, r.Present() ? r.Name() : std::string()};
  }
  return slots;
}

}  // namespace orvane
