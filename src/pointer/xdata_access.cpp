/*
 * Parses the XData address and value fields as hex of a limited width and passes single-byte reads
 * and writes to DeviceLink. Also sends a fixed sequence of three writes.
 */
#include "pointer/xdata_access.h"

#include "pointer/engineer_registers.h"
#include "pointer/number_fields.h"

namespace orvane {

namespace {

constexpr std::size_t kAddressDigits = 4;
constexpr std::size_t kValueDigits = 2;

constexpr XDataByte kChangedXData[] = {{0x7241, 0x01}, {0x7242, 0x06}, {0x7243, 0x01}};

}  // namespace

std::optional<std::uint16_t> ParseXDataAddress(std::string_view text) {
  const auto value = FieldValueOfDigits(text, FieldBase::kHex, kAddressDigits);
  if (!value) return std::nullopt;
  // There are at most four hex digits, so the value fits in 16 bits unchanged.
  return static_cast<std::uint16_t>(*value);
}

std::optional<std::uint8_t> ParseXDataValue(std::string_view text) {
  const auto value = FieldValueOfDigits(text, FieldBase::kHex, kValueDigits);
  if (!value) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

std::string XDataValueText(std::uint8_t value) { return RegisterText(value); }

std::optional<std::uint8_t> ReadXDataByte(DeviceLink& link, std::uint16_t address) {
  std::uint8_t value = 0;
  // A failed read returns nothing, so it cannot be mistaken for a byte of 0.
  if (!link.XDataRead(address, value)) return std::nullopt;
  return value;
}

bool WriteXDataByte(DeviceLink& link, std::uint16_t address, std::uint8_t value) {
  return link.XDataWrite(address, value);
}

std::span<const XDataByte> ChangedXDataSequence() { return kChangedXData; }

bool SendChangedXData(DeviceLink& link) {
  bool sent = true;
  // The write comes before sent in the expression, so every write goes out even after one fails.
  // The result is false if any write failed.
  for (const XDataByte& b : kChangedXData) sent = link.XDataWrite(b.address, b.value) && sent;
  return sent;
}

}  // namespace orvane
