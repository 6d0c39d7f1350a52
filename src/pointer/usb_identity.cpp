/*
 * Converts the USB vendor id, product id and product string between field text, image bytes and
 * writes to the mouse. Ids are four hex digits, stored high byte first. The string is decoded as
 * UTF-8, accepted only if every character fits one byte in U+0001..U+00FF, and sent in three-byte
 * WriteField pieces.
 */
#include "pointer/usb_identity.h"

#include <algorithm>
#include <span>

#include "image/write_back.h"
#include "pointer/number_fields.h"

namespace orvane {

namespace {

constexpr std::size_t kStringPiece = 3;  // bytes of one parameter write

// The code points of UTF-8 text; nothing when it is not well-formed UTF-8.
std::optional<std::u32string> CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4. A continuation byte or any other lead gives 0 and fails.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x06 ? 2 : (lead >> 4) == 0x0E ? 3
                             : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    // 0x7F >> length keeps the lead byte's payload bits. For C3 A9: C3 & 0x1F = 3, then (3 << 6) |
    // 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms would let one character pass for another.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Example: C0 80 decodes to 0, which is below 0x80, so it is refused.
    if (c < kSmallest[length]) return std::nullopt;
    out += c;
    i += length;
  }
  return out;
}

}  // namespace

std::size_t UsbIdOffset(UsbIdField field) {
  return field == UsbIdField::kVendor ? image::kUsbVendorId : image::kUsbProductId;
}

std::optional<std::uint16_t> UsbIdOfText(std::string_view text) {
  if (text.size() != kUsbIdDigits) return std::nullopt;
  const auto value = FieldValue(text, FieldBase::kHex);
  if (!value) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

std::uint16_t UsbIdOfImage(const Mirror& mirror, UsbIdField field) { return ReadBe16(mirror, UsbIdOffset(field)); }

std::string UsbIdText(std::uint16_t id) {
  std::string digits = FieldText(id, FieldBase::kHex);
  // FieldText drops leading zeros and gives an empty string for 0, so the padding turns 0x12 into
  // 0012 and 0 into 0000.
  return std::string(kUsbIdDigits - digits.size(), '0') + digits;
}

UsbIdSend SendUsbId(DeviceLink& link, Mirror& mirror, UsbIdField field, std::uint16_t id, bool confirmed) {
  if (id == 0 && !confirmed) return UsbIdSend::kNeedsConfirmation;
  std::array<std::uint8_t, 2> bytes{};
  WriteBe16(bytes, 0, id);
  return WriteField(link, mirror, UsbIdOffset(field), bytes) ? UsbIdSend::kSent : UsbIdSend::kNotSent;
}

UsbStringCheck CheckUsbString(std::string_view utf8) {
  const auto points = CodePoints(utf8);
  if (!points) return UsbStringCheck::kNotStorable;
  // Counts characters, not bytes: é is two UTF-8 bytes but one stored byte.
  if (points->size() > kUsbStringLength) return UsbStringCheck::kTooLong;
  // A zero byte would end the string early.
  if (std::any_of(points->begin(), points->end(), [](char32_t c) { return c == 0 || c > 0xFF; }))
    return UsbStringCheck::kNotStorable;
  return UsbStringCheck::kFits;
}

std::optional<UsbStringBytes> UsbStringOfText(std::string_view utf8) {
  if (CheckUsbString(utf8) != UsbStringCheck::kFits) return std::nullopt;
  UsbStringBytes bytes{};
  const std::u32string points = *CodePoints(utf8);
  std::transform(points.begin(), points.end(), bytes.begin(), [](char32_t c) { return static_cast<std::uint8_t>(c); });
  return bytes;
}

std::string UsbStringOfImage(const Mirror& mirror) {
  std::string out;
  for (std::size_t i = 0; i < kUsbStringLength; ++i) {
    const std::uint8_t c = mirror[image::kUsbProductString.first + i];
    if (c == 0) break;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Bytes 0x80..0xFF become two-byte UTF-8: 0xE9 gives C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool SendUsbString(DeviceLink& link, Mirror& mirror, const UsbStringBytes& bytes) {
  bool sent = true;
  const std::span<const std::uint8_t> all(bytes);
  for (std::size_t at = 0; at < all.size(); at += kStringPiece) {
    // The last piece is short: 16 bytes give pieces of three at 0, 3, 6, 9 and 12, then a piece of
    // one at 15.
    const std::size_t n = std::min(kStringPiece, all.size() - at);
    // WriteField is called before sent is checked, so every piece is tried even after one fails.
    sent = WriteField(link, mirror, image::kUsbProductString.first + at, all.subspan(at, n)) && sent;
  }
  return sent;
}

}  // namespace orvane
