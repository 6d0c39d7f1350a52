#pragma once
// The engineer page's 21 controller option lists ("Option 0 (0x70E0)" .. "Option 7 (0x70E7)"
// and the Operator tab's rotation): each owns a group of bits of one of the image bytes 4..8,
// and a choice sets those bits, keeps the others and sends the whole byte. The lists, their
// bits and the value each entry writes are the controller option table (image/option_fields.h);
// the report rate list of that table is not among them: a new rate restarts the mouse and goes
// through report_rate.h.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "device/device_link.h"
#include "image/image_layout.h"
#include "image/option_fields.h"

namespace orvane {

inline constexpr std::size_t kEngineerOptionListCount = 21;

// The engineer page's option lists, in the table's order (byte 4 first, bits high to low).
std::vector<const OptionField*> EngineerOptionLists();
// The list of that control name ("cb_CPILevel"); null for any other name, cb_RepRate included.
const OptionField* FindEngineerOptionList(std::string_view control);

// The entry the list shows for an image byte; nothing when its bits hold a value no entry
// writes (the package's 1). The DPI indication shows both 0 and 1 as "No Indication".
std::optional<int> EntryOfByte(const OptionField& list, std::uint8_t byte);
// The byte with the list's bits set to what `entry` writes and every other bit kept; the
// byte unchanged for an entry the list does not have.
std::uint8_t WithEntry(const OptionField& list, std::uint8_t byte, int entry);
// The entry whose text is `text`, letter case, blanks and the degree sign aside ("4th",
// "fade", "0°" and "0" all find theirs); nothing when none has it.
std::optional<int> FindOptionEntry(const OptionField& list, std::string_view text);

// A choice in list `control`: the image copy's byte takes the entry's bits, then the byte is
// sent with the one-byte parameter write and the vendor section's fresh checksum follows.
// False with nothing sent or changed for a name that is no engineer list or an entry it
// lacks; false when a write could not be sent.
bool SendOption(DeviceLink& link, Mirror& mirror, std::string_view control, int entry);

}  // namespace orvane
