#pragma once
// Direct access to the controller's data memory (XData, a 16-bit address space) from the
// engineer page's "XData" group: read or write one byte, and the "Changed XData" action, three
// fixed writes. Nothing here shows the busy window.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device/device_link.h"

namespace orvane {

// What the group's fields hold when the page is built.
inline constexpr std::string_view kXDataAddressStartText = "7241";
inline constexpr std::string_view kXDataValueStartText = "00";

// An address field: 1..4 hex digits, either case (0..FFFF). Nothing for an empty field, more
// digits or any other character: a half-typed or overlong address reaches no byte.
std::optional<std::uint16_t> ParseXDataAddress(std::string_view text);
// A value field: 1..2 hex digits (0..FF); nothing otherwise.
std::optional<std::uint8_t> ParseXDataValue(std::string_view text);
// Two upper-case hex digits, as the value field shows a byte read.
std::string XDataValueText(std::uint8_t value);

// Command 0x02 for one byte at `address` and its reply's first byte. Nothing when the command
// could not be sent or the reply was lost; the value field then keeps its old text.
std::optional<std::uint8_t> ReadXDataByte(DeviceLink& link, std::uint16_t address);
// Command 0x01 with the address and the byte; no reply is fetched. False when not sent.
bool WriteXDataByte(DeviceLink& link, std::uint16_t address, std::uint8_t value);

struct XDataByte {
  std::uint16_t address;
  std::uint8_t value;
};
// The "Changed XData" writes in order: 0x7241 = 01, 0x7242 = 06, 0x7243 = 01.
std::span<const XDataByte> ChangedXDataSequence();
// Sends the three writes, each one whatever became of the one before; true when all went out.
bool SendChangedXData(DeviceLink& link);

}  // namespace orvane
