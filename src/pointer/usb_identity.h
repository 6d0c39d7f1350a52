#pragma once
// The USB identity the mouse announces after its next power-up: vendor id (image bytes 0, 1),
// product id (2, 3), both high byte first, and the product string (bytes 111..126, one byte per
// character, zero padded). A change takes effect only once the mouse is unplugged and plugged
// in again, and from then on the tool finds it only by the new ids.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "device/device_link.h"
#include "image/image_layout.h"

namespace orvane {

enum class UsbIdField { kVendor, kProduct };

inline constexpr std::size_t kUsbIdDigits = 4;

// The image byte where the id starts: 0 for the vendor id, 2 for the product id.
std::size_t UsbIdOffset(UsbIdField field);
// The id a VID or PID field sends: exactly four hex digits, either case. Nothing for a
// shorter text (the user is still typing), a longer one or any other character.
std::optional<std::uint16_t> UsbIdOfText(std::string_view text);
std::uint16_t UsbIdOfImage(const Mirror& mirror, UsbIdField field);
// Four upper-case hex digits ("1209").
std::string UsbIdText(std::uint16_t id);

enum class UsbIdSend {
  kSent,
  kNeedsConfirmation,  // 0000: no id a mouse can be found by; nothing sent
  kNotSent,            // a write could not be sent
};
// The id's two bytes into the image copy and to the mouse with one two-byte parameter write at
// 0 or 2, then the vendor section's fresh checksum. An id of 0000 would leave a mouse that no
// search finds (this tool's included), so it is sent only when `confirmed`.
UsbIdSend SendUsbId(DeviceLink& link, Mirror& mirror, UsbIdField field, std::uint16_t id, bool confirmed);

// ---- The product string ----

inline constexpr std::size_t kUsbStringLength = image::kUsbProductString.size;  // 16
using UsbStringBytes = std::array<std::uint8_t, kUsbStringLength>;

enum class UsbStringCheck {
  kFits,
  kTooLong,       // more than 16 characters
  kNotStorable,   // a character outside U+0001..U+00FF, or text that is not UTF-8
};
// Whether UTF-8 text can be stored as the product string. Text that does not fit is refused
// whole, never cut or changed.
UsbStringCheck CheckUsbString(std::string_view utf8);
// The 16 bytes of a string that fits: each character as its one byte, then zeros.
std::optional<UsbStringBytes> UsbStringOfText(std::string_view utf8);
// The string the image holds, up to its first zero byte, as UTF-8.
std::string UsbStringOfImage(const Mirror& mirror);

// The 16 bytes into the image copy and to the mouse: five three-byte parameter writes at 111,
// 114, 117, 120, 123 and a one-byte write at 126, each followed by the vendor section's fresh
// checksum. False when a write could not be sent.
bool SendUsbString(DeviceLink& link, Mirror& mirror, const UsbStringBytes& bytes);

}  // namespace orvane
