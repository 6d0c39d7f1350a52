#pragma once
// The engineer page's register fields: the sensor tuning registers (image bytes 9..39, group
// "XData") and the two LED initialisation bytes (40, 41, group "LED Init"), one two-digit hex
// field each. A field sends its byte as soon as its text changes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device/device_link.h"
#include "image/image_layout.h"

namespace orvane {

struct RegisterField {
  std::size_t offset;        // image byte
  std::string_view control;  // the field's name, "edt_MaxShut"
  std::string_view label;    // its caption, "MaxShut:"
};

inline constexpr std::size_t kRegisterFieldCount = 33;

// All 33 fields in image order: the 31 sensor registers, then LED Init0 and LED Init1.
std::span<const RegisterField> RegisterFields();
// The 31 sensor registers, bytes 9..39.
std::span<const RegisterField> SensorRegisterFields();
// The field of that control name; null for any other name.
const RegisterField* FindRegisterField(std::string_view control);

// What a register field holds after the user typed: the text it shows, and the byte it sends.
struct RegisterEdit {
  std::string text;
  std::optional<std::uint8_t> value;  // nothing: the field is empty and sends nothing
};
// The hex field rule of the register fields: only hex digits stay; a value above 255 turns
// the text into "FF" and sends 0xFF. An emptied field sends nothing (the user is about to type
// the new value): a register never gets a 0 the user did not type.
RegisterEdit EditRegisterText(std::string_view typed);
// The text a field shows for the image's byte: two upper-case hex digits ("0F").
std::string RegisterText(std::uint8_t value);

// The field's byte into the image copy and to the mouse with the one-byte parameter write,
// then the vendor section's fresh checksum. False when a write could not be sent.
bool SendRegister(DeviceLink& link, Mirror& mirror, const RegisterField& field, std::uint8_t value);

}  // namespace orvane
