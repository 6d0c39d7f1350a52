#pragma once
// The mouse's macro area: image bytes 496..1007, up to 15 records packed from 496 on without
// gaps, each a 16-byte name and the body up to and including its end byte. The list of
// records ends at the first name whose bytes 0 and 1 are both zero or either is 0xFF; bytes
// after the last record are zero after the tool rewrote the area. A macro's address is the
// image offset of its body (0x200 for the first record); buttons play a macro through the
// function code 10 hh ll 00 with that address.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buttons/function_names.h"
#include "image/image_layout.h"
#include "macros/macro_body.h"
#include "macros/macro_conversion.h"
#include "macros/macro_name.h"

namespace orvane {

inline constexpr std::size_t kDeviceMacroSlots = kDeviceMacroSlotCount;  // 15
inline constexpr std::size_t kMacroAreaSize = image::kDeviceMacroArea.size;  // 512
inline constexpr std::uint16_t kFirstMacroAddress = image::kDeviceMacroArea.first + kMacroNameSize;  // 0x200

// One slot of the mouse's macro tables.
struct DeviceMacroRecord {
  MacroName name{};
  MacroBody body{};          // zero after the record's end
  std::uint16_t length = 0;  // 16 + body length; 0 for an empty slot
  std::uint16_t address = 0; // image offset of the body (slot 0: always 0x200)
  bool Present() const { return length != 0; }
  std::string Name() const { return MacroNameText(name); }
};

// The mouse's macros as the tool holds them: filled from the area by ParseMacroArea. The
// present slots are 0..Count()-1.
struct DeviceMacroTables {
  std::array<DeviceMacroRecord, kDeviceMacroSlots> slots{};
  int total = 0;  // the records' lengths together

  std::size_t Count() const;
  // The names of the present slots: the macro page's list of the mouse and the assignment
  // menu's list.
  std::vector<std::string> Names() const;
  // The first present slot of that name.
  std::optional<std::size_t> Find(std::string_view name) const;
  // The rows of a macro of the mouse, as selecting it shows them (no rows for a 17-byte record).
  DecodedMacro Rows(std::size_t slot) const;
};

// ReadAndRefreshMacroQuill's parse of the area (the first 512 bytes of `area`; a shorter span
// is read as far as it goes). Slot k takes the record at the end of record k-1. The parse
// ends, leaving slot k and every later slot empty, at an absent name, at a record that would
// cross the end of the area, or at a body that holds a byte that is no opcode or no end
// within 256 bytes: it never reads past the area.
DeviceMacroTables ParseMacroArea(std::span<const std::uint8_t> area);

// The address of every slot from the lengths before it (slot 0 is 0x200; empty slots after
// slot 0 get 0) and the total (CheckMacroLenQuill).
void RefreshMacroAddresses(DeviceMacroTables& tables);
int CheckMacroLenQuill(const DeviceMacroTables& tables);

// RefreshMacroQuill: the present slots packed into the 512 bytes from offset 0, the rest
// zero, and the addresses and total recomputed. False, with the area untouched, when the
// records together exceed 512 bytes (or a record's length is not 17..272).
bool PackMacroArea(DeviceMacroTables& tables, std::span<std::uint8_t, kMacroAreaSize> area);

// The slots as button naming and the assignment menu take them.
std::array<DeviceMacroSlot, kDeviceMacroSlots> DeviceMacroSlots(const DeviceMacroTables& tables);

}  // namespace orvane
