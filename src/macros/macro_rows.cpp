/*
 * Builds the text rows that the macro page's content list shows for a macro, and reads them back
 * for display. Key, modifier and mouse-button rows all go through EventRow, which joins the press
 * or release digit, a name, the " CODE:" mark and two hex bytes; delay and movement rows are built
 * directly. MacroRowKind classifies a row by its leading digit and space, and MacroRowDisplayText
 * uses that kind to strip the code suffix or to turn a movement's last four hex digits into signed
 * X and Y.
 */
#include "macros/macro_rows.h"

#include <algorithm>
#include <cstdio>

#include "buttons/key_table.h"
#include "macros/macro_body.h"

namespace orvane {
namespace {

constexpr std::string_view kCodeMark = " CODE:";
// Ten characters in all (6 for the mark and 4 for the digits); the display text cuts exactly this
// many from the end of a press or release row.
constexpr std::size_t kCodeSuffix = kCodeMark.size() + 4;  // " CODE:" and four hex digits

// The modifier bits and the virtual keys whose key names they carry.
struct ModifierKey {
  std::uint8_t bit;
  int virtualKey;
};
// The order of this table sets the order in which ModifierName joins the names, and RecordedKeyRow
// uses it to map a virtual key back to its bit.
constexpr ModifierKey kModifierKeys[] = {{0x01, 17}, {0x02, 16}, {0x04, 18}, {0x08, 91}, {0x80, 92}};

std::string Hex2(unsigned value) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", value & 0xFF);
  return buf;
}

std::string Prefix(bool press) { return press ? "1 " : "2 "; }

std::string EventRow(bool press, std::string_view name, std::uint8_t first, std::uint8_t second) {
  return Prefix(press) + std::string(name) + std::string(kCodeMark) + Hex2(first) + Hex2(second);
}

std::string ModifierName(std::uint8_t bits) {
  std::string name;
  std::uint8_t rest = bits;
  for (const ModifierKey& m : kModifierKeys) {
    if (!(bits & m.bit)) continue;
    if (!name.empty()) name += '+';
    name += KeyIndexName(VirtualKeyToKeyIndex(m.virtualKey));
    rest = static_cast<std::uint8_t>(rest & ~m.bit);
  }
  // Bits that have no entry are appended in hex: 0x03 gives the names of virtual keys 17 and 16
  // joined by '+', 0x10 gives "Modifiers 0x10", and 0x00 gives "Modifiers 0x00".
  if (rest != 0 || name.empty()) name += (name.empty() ? "Modifiers 0x" : "+0x") + Hex2(rest);
  return name;
}

int SignedByte(std::string_view hex2) {
  unsigned v = 0;
  std::sscanf(std::string(hex2).c_str(), "%2x", &v);
  // "F0" reads as 240 and becomes -16; if sscanf reads nothing, v stays 0.
  return v >= 0x80 ? static_cast<int>(v) - 256 : static_cast<int>(v);
}

}  // namespace

std::string HeaderRow(const DelayChoice& choice) {
  switch (choice.mode) {
    case DelayMode::kRecord: return "10";
    case DelayMode::kDefault: return "01" + std::to_string(choice.defaultDelay);
    case DelayMode::kNone: return "00";
  }
  return "00";
}

std::string DelayRow(int milliseconds) { return "0 " + std::to_string(milliseconds); }

std::string KeyRow(bool press, std::uint8_t usage) {
  std::string name(KeyUsageName(usage));
  if (name.empty()) name = "Usage 0x" + Hex2(usage);
  return EventRow(press, name, press ? opcode::kKeyPress : opcode::kKeyRelease, usage);
}

std::string ModifierRow(bool press, std::uint8_t bits) {
  return EventRow(press, ModifierName(bits), press ? opcode::kModifierPress : opcode::kModifierRelease, bits);
}

std::string RecordedKeyRow(bool press, int virtualKey) {
  for (const ModifierKey& m : kModifierKeys)
    if (m.virtualKey == virtualKey) return ModifierRow(press, m.bit);
  const int index = VirtualKeyToKeyIndex(virtualKey);
  return EventRow(press, KeyIndexName(index), press ? opcode::kKeyPress : opcode::kKeyRelease,
                  KeyIndexToUsage(index));
}

std::optional<std::string> MouseButtonRow(bool press, std::uint8_t bit) {
  for (const MacroMouseButton& b : MacroMouseButtons())
    if (b.bit == bit) return EventRow(press, b.rowName, 0x00, MouseButtonOpcode(bit, press));
  return std::nullopt;
}

std::string MovementRow(int x, int y) {
  // The value is clamped before the mask, so -16 becomes 0xF0 and 200 becomes 127 (0x7F) rather
  // than wrapping.
  const auto byte = [](int v) { return static_cast<unsigned>(std::clamp(v, -128, 127)) & 0xFF; };
  return "3 " + Hex2(opcode::kMove) + Hex2(byte(x)) + Hex2(byte(y));
}

std::optional<RowKind> MacroRowKind(std::string_view row) {
  // The header rows fail this test ("10" has '0' where the space must be), so they get no kind.
  if (row.size() < 2 || row[1] != ' ' || row[0] < '0' || row[0] > '3') return std::nullopt;
  return static_cast<RowKind>(row[0] - '0');
}

std::string MacroRowDisplayText(std::string_view row) {
  const auto kind = MacroRowKind(row);
  if (!kind) return std::string(row);
  switch (*kind) {
    case RowKind::kDelay: return std::string(row.substr(2)) + " ms";
    case RowKind::kPress:
    case RowKind::kRelease:
      // For "1 A CODE:8204" (13 characters), substr(2, 13 - 2 - 10) leaves "A"; a shorter row
      // keeps everything after its prefix.
      return row.size() >= 2 + kCodeSuffix ? std::string(row.substr(2, row.size() - 2 - kCodeSuffix))
                                           : std::string(row.substr(2));
    case RowKind::kMove: {
      if (row.size() < 6) return std::string(row.substr(2));
      // For "3 04F005" the last four characters "F005" give X: -16 and Y: 5; the opcode byte in
      // front is skipped.
      const std::string_view xy = row.substr(row.size() - 4);
      return "X: " + std::to_string(SignedByte(xy.substr(0, 2))) + "  Y: " + std::to_string(SignedByte(xy.substr(2, 2)));
    }
  }
  return std::string(row);
}

}  // namespace orvane
