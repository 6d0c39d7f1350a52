/*
 * Converts between a library macro's event rows and its body bytes. MacroRowsToBytes compiles rows
 * 1 onward through AppendRow, which picks a parser by the row's kind. It then wraps the events in
 * a repeat block when the release mode asks for one and appends the end byte. MacroBytesToRows
 * walks a body with the opcode table, turns each event into a row through the row builders, and
 * infers the delay and release modes from what it saw.
 */
#include "macros/macro_conversion.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace orvane {
namespace {

// Only the first four delays of a body decide its delay mode.
constexpr std::size_t kFirstDelays = 4;

std::optional<std::uint8_t> HexByte(std::string_view two) {
  if (two.size() != 2) return std::nullopt;
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(two.data(), two.data() + 2, v, 16);
  if (ec != std::errc() || end != two.data() + 2) return std::nullopt;
  return static_cast<std::uint8_t>(v);
}

// A delay row's number: a decimal number (a sign allowed), 0 for any other text, held to 0..65535.
std::uint16_t DelayOfRow(std::string_view text) {
  long long v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus sign but not a plus, so a leading '+' is skipped: "+250" gives 250.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec == std::errc::result_out_of_range) return v < 0 ? 0 : kMaxDelayMs;
  // Trailing text ("250ms") or no digits gives 0; in range, "-5" becomes 0 and "70000" becomes
  // kMaxDelayMs.
  if (ec != std::errc() || end != last || first == last) return 0;
  return static_cast<std::uint16_t>(std::clamp<long long>(v, 0, kMaxDelayMs));
}

// The bytes of a press or release row: the last four digits, or the last two when they begin
// with "00" (a mouse button). The code must be an event of that form.
bool AppendPressRelease(std::string_view row, std::vector<std::uint8_t>& out) {
  if (row.size() < 6) return false;
  // Only the row's last four characters are read, so a row ending in "8204" gives a key press 82
  // with usage 04.
  const std::string_view digits = row.substr(row.size() - 4);
  const auto first = HexByte(digits.substr(0, 2)), second = HexByte(digits.substr(2, 2));
  if (!first || !second) return false;
  // A first byte of 00 marks a one-byte mouse-button event: "00A1" compiles to the single byte A1,
  // the left button press.
  if (*first == 0x00) {
    const MacroOpcode* op = FindMacroOpcode(*second);
    if (!op || op->kind != MacroEventKind::kMouseButton) return false;
    out.push_back(*second);
    return true;
  }
  const MacroOpcode* op = FindMacroOpcode(*first);
  if (!op || (op->kind != MacroEventKind::kKey && op->kind != MacroEventKind::kModifier)) return false;
  out.push_back(*first);
  out.push_back(*second);
  return true;
}

bool AppendMove(std::string_view row, std::vector<std::uint8_t>& out) {
  if (row.size() < 8) return false;
  // A move row ends in six hex digits: opcode 04, then x and y as raw bytes, e.g. "04FF01" for x
  // -1, y 1.
  const std::string_view digits = row.substr(row.size() - 6);
  const auto op = HexByte(digits.substr(0, 2)), x = HexByte(digits.substr(2, 2)), y = HexByte(digits.substr(4, 2));
  if (!op || *op != opcode::kMove || !x || !y) return false;
  out.insert(out.end(), {*op, *x, *y});
  return true;
}

bool AppendRow(std::string_view row, std::vector<std::uint8_t>& out) {
  const auto kind = MacroRowKind(row);
  if (!kind) return false;
  switch (*kind) {
    case RowKind::kDelay: {
      const std::uint16_t ms = DelayOfRow(row.substr(2));
      // The delay operand is big-endian: 1000 ms compiles to FE 03 E8.
      out.insert(out.end(), {opcode::kDelay, static_cast<std::uint8_t>(ms >> 8), static_cast<std::uint8_t>(ms & 0xFF)});
      return true;
    }
    case RowKind::kPress:
    case RowKind::kRelease: return AppendPressRelease(row, out);
    case RowKind::kMove: return AppendMove(row, out);
  }
  return false;
}

std::uint8_t RepeatControl(const ReleaseChoice& release) {
  switch (release.mode) {
    case ReleaseMode::kStop: return kRepeatStop;
    case ReleaseMode::kStopEnter: return kRepeatStopEnter;
    // The stop count is clamped to 1..126, so its control byte never equals stop-enter (7F) or
    // stop (80).
    default: return static_cast<std::uint8_t>(std::clamp(release.stopCount, kMinStopCount, kMaxStopCount));
  }
}

DelayChoice InferDelay(const std::array<int, kFirstDelays>& delays) {
  const bool anySet = std::any_of(delays.begin(), delays.end(), [](int d) { return d != 0; });
  if (!anySet) return {DelayMode::kNone, kDefaultDelayMs};
  if (std::all_of(delays.begin(), delays.end(), [&](int d) { return d == delays[0]; }))
    return {DelayMode::kDefault, delays[0]};
  return {DelayMode::kRecord, kDefaultDelayMs};
}

std::optional<ReleaseChoice> InferRelease(std::optional<std::uint8_t> repeat) {
  if (!repeat) return ReleaseChoice{ReleaseMode::kContinue, kDefaultStopCount};
  if (*repeat <= kMaxStopCount) return ReleaseChoice{ReleaseMode::kStopCount, *repeat};
  if (*repeat == kRepeatStopEnter) return ReleaseChoice{ReleaseMode::kStopEnter, kDefaultStopCount};
  if (*repeat == kRepeatStop) return ReleaseChoice{ReleaseMode::kStop, kDefaultStopCount};
  return std::nullopt;
}

// The row of one event at body[at] (the event lies wholly inside body); nothing for the
// repeat block, which has no rows.
std::optional<std::string> RowOfEvent(const MacroOpcode& op, std::span<const std::uint8_t> e) {
  const bool press = (op.byte & opcode::kPressBit) != 0;
  switch (op.kind) {
    case MacroEventKind::kModifier: return ModifierRow(press, e[1]);
    case MacroEventKind::kKey: return KeyRow(press, e[1]);
    case MacroEventKind::kMouseButton:
      // Removing the press bit and 0x20 leaves the button bit: A1 gives 0x01.
      return MouseButtonRow(press, static_cast<std::uint8_t>(op.byte & ~(opcode::kPressBit | opcode::kMouseButton)));
    case MacroEventKind::kMove: return MovementRow(static_cast<std::int8_t>(e[1]), static_cast<std::int8_t>(e[2]));
    case MacroEventKind::kDelay: return DelayRow((e[1] << 8) | e[2]);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<CompiledMacro> MacroRowsToBytes(std::span<const std::string> rows, const ReleaseChoice& release) {
  std::vector<std::uint8_t> events;
  // Row 0 is the header and is skipped; a single bad row refuses the whole macro.
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (!AppendRow(rows[i], events)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  // Layout: repeat start, control, events, repeat end, then 00. With a stop count of 3, one key
  // press becomes FD 03 82 04 FC 00.
  if (release.mode != ReleaseMode::kContinue) bytes = {opcode::kRepeatStart, RepeatControl(release)};
  bytes.insert(bytes.end(), events.begin(), events.end());
  if (release.mode != ReleaseMode::kContinue) bytes.push_back(opcode::kRepeatEnd);
  bytes.push_back(opcode::kEnd);
  if (bytes.size() > kMacroBodySize) return std::nullopt;
  CompiledMacro compiled;
  std::copy(bytes.begin(), bytes.end(), compiled.body.begin());
  compiled.length = static_cast<std::uint16_t>(bytes.size());
  compiled.hex = MacroHexText(bytes);
  return compiled;
}

DecodedMacro MacroBytesToRows(std::span<const std::uint8_t> body, std::size_t length) {
  DecodedMacro decoded;
  if (length <= 1) return decoded;
  decoded.rows.push_back("00");
  std::array<int, kFirstDelays> delays{};
  std::size_t delaysSeen = 0;
  std::optional<std::uint8_t> repeat;
  // Stopping at at + 1 < length stays before the end byte's offset: length 6 decodes offsets 0..4.
  for (std::size_t at = 0; at + 1 < length && at < body.size();) {
    const MacroOpcode* op = FindMacroOpcode(body[at]);
    if (!op || op->kind == MacroEventKind::kEnd || at + op->size > body.size()) break;
    const auto event = body.subspan(at, op->size);
    if (op->kind == MacroEventKind::kDelay && delaysSeen < kFirstDelays)
      delays[delaysSeen++] = (event[1] << 8) | event[2];
    // A later repeat start overwrites an earlier one, so the last one decides the release mode.
    if (op->kind == MacroEventKind::kRepeatStart) repeat = event[1];
    if (auto row = RowOfEvent(*op, event)) decoded.rows.push_back(std::move(*row));
    at += op->size;
  }
  const DelayChoice delay = InferDelay(delays);
  decoded.rows[0] = HeaderRow(delay);
  decoded.delay = delay;
  decoded.release = InferRelease(repeat);
  return decoded;
}

}  // namespace orvane
