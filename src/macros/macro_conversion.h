#pragma once
// Between the event rows and the body: compiling the rows of a library macro (after every
// recording and edit) and decoding a body into rows when a macro is selected, with the delay
// and release modes that decoding infers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "macros/macro_body.h"
#include "macros/macro_rows.h"

namespace orvane {

// How the whole macro is wrapped into a repeated block (0xFD n ... 0xFC).
enum class ReleaseMode {
  kContinue,   // no block
  kStop,       // FD 80
  kStopEnter,  // FD 7F
  kStopCount,  // FD n, n the stop count
};
inline constexpr int kMinStopCount = 1;
inline constexpr int kMaxStopCount = 126;
inline constexpr int kDefaultStopCount = 50;
inline constexpr std::uint8_t kRepeatStop = 0x80;
inline constexpr std::uint8_t kRepeatStopEnter = 0x7F;
struct ReleaseChoice {
  ReleaseMode mode = ReleaseMode::kContinue;
  int stopCount = kDefaultStopCount;  // used in kStopCount mode
  friend bool operator==(const ReleaseChoice&, const ReleaseChoice&) = default;
};

struct CompiledMacro {
  MacroBody body{};          // the bytes, zero after the end
  std::uint16_t length = 0;  // bytes up to and including the end byte
  std::string hex;           // the macro's hex line: two upper-case digits per byte
};

// MacroRowsToBytes: rows[0] is the header and is not compiled. Delay rows whose number is not a
// number compile as 0 ms; delays are held to 0..65535 and the stop count to 1..126, so every
// value takes its two bytes. Nothing for a row that is no event row, an event code that is no
// opcode, or a body that would not fit in 256 bytes: the macro keeps the body it had.
std::optional<CompiledMacro> MacroRowsToBytes(std::span<const std::string> rows,
                                              const ReleaseChoice& release);

struct DecodedMacro {
  std::vector<std::string> rows;        // the header and one row per event; empty for an empty macro
  std::optional<DelayChoice> delay;     // nothing: leave the delay mode as it is
  std::optional<ReleaseChoice> release; // nothing: leave the release mode as it is
};

// MacroBytesToRows: decodes the events before offset length - 1 (length from the body scan, or
// a record's length less its 16 name bytes) and never reads past `body`. A byte that is no
// opcode, or an event cut off by the end of `body`, ends decoding; the rows so far stand. An
// empty macro (length 1 or less) gives no rows at all and leaves both modes alone. The repeat
// block leaves no rows. Delay mode from the first four delays (missing ones 0): all zero no
// delay, all equal default delay, otherwise record. Release mode from the last FD n: stop
// count for n up to 126, stop-enter for 127, stop for 128, unchanged above.
DecodedMacro MacroBytesToRows(std::span<const std::uint8_t> body, std::size_t length);

}  // namespace orvane
