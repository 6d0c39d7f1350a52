/*
 * Describes a macro body's byte program. A fixed table maps each known opcode byte to its event
 * kind and its size with operands. FindMacroOpcode looks bytes up in that table, and ScanMacroBody
 * walks a body event by event through it to find the length. MacroHexText formats bytes for the
 * hex line.
 */
#include "macros/macro_body.h"

#include <algorithm>

namespace orvane {
namespace {

using K = MacroEventKind;

constexpr MacroMouseButton kMouseButtons[] = {
    {0x01, "LeftKey"}, {0x02, "RightKey"}, {0x04, "MiddleKey"}, {0x08, "Forward"}, {0x10, "Backward"},
};

// The ten mouse-button entries are the five buttons of kMouseButtons, each as a press (bit 7 set,
// e.g. A1) and a release (21).
constexpr MacroOpcode kOpcodes[] = {
    {opcode::kEnd, 1, K::kEnd},
    {opcode::kModifierPress, 2, K::kModifier},
    {opcode::kModifierRelease, 2, K::kModifier},
    {opcode::kKeyPress, 2, K::kKey},
    {opcode::kKeyRelease, 2, K::kKey},
    {MouseButtonOpcode(0x01, true), 1, K::kMouseButton},
    {MouseButtonOpcode(0x01, false), 1, K::kMouseButton},
    {MouseButtonOpcode(0x02, true), 1, K::kMouseButton},
    {MouseButtonOpcode(0x02, false), 1, K::kMouseButton},
    {MouseButtonOpcode(0x04, true), 1, K::kMouseButton},
    {MouseButtonOpcode(0x04, false), 1, K::kMouseButton},
    {MouseButtonOpcode(0x08, true), 1, K::kMouseButton},
    {MouseButtonOpcode(0x08, false), 1, K::kMouseButton},
    {MouseButtonOpcode(0x10, true), 1, K::kMouseButton},
    {MouseButtonOpcode(0x10, false), 1, K::kMouseButton},
    {opcode::kMove, 3, K::kMove},
    {opcode::kDelay, 3, K::kDelay},
    {opcode::kRepeatStart, 2, K::kRepeatStart},
    {opcode::kRepeatEnd, 1, K::kRepeatEnd},
};

}  // namespace

const MacroOpcode* FindMacroOpcode(std::uint8_t byte) {
  const auto* found = std::find_if(std::begin(kOpcodes), std::end(kOpcodes),
                                   [byte](const MacroOpcode& o) { return o.byte == byte; });
  return found == std::end(kOpcodes) ? nullptr : found;
}

std::span<const MacroMouseButton> MacroMouseButtons() { return kMouseButtons; }

BodyScan ScanMacroBody(std::span<const std::uint8_t> body) {
  const std::size_t limit = std::min(body.size(), kMacroBodySize);
  std::size_t at = 0;
  while (at < limit) {
    const MacroOpcode* op = FindMacroOpcode(body[at]);
    if (!op) break;
    if (op->kind == MacroEventKind::kEnd) return {at + 1, true};
    // An event whose operands would run past the limit is not taken, so no operand byte outside
    // the span is read.
    if (at + op->size > limit) break;
    at += op->size;
  }
  // Not terminated: a body whose byte at offset 5 is no opcode gives length 6, and a run of whole
  // events with no end gives 256.
  return {std::min(at + 1, limit), false};
}

std::string MacroHexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
  return out;
}

}  // namespace orvane
