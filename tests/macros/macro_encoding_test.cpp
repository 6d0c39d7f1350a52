// The three forms of a macro: the body's length scan, the event rows compiled into a body and
// a body decoded into rows (with the delay and release modes it implies), the texts the
// content list shows, and the 16 name bytes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "macros/macro_body.h"
#include "macros/macro_conversion.h"
#include "macros/macro_name.h"
#include "macros/macro_rows.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::string>;

// Only the first length bytes. The rest of body is zero padding, which is checked on its own
// below.
Bytes BodyOf(const CompiledMacro& c) { return Bytes(c.body.begin(), c.body.begin() + c.length); }

TEST(MacroBody, TheLengthScanAlwaysEnds) {
  const Bytes tooLong(300, 0xA1);  // mouse-button presses, no end byte anywhere
  Bytes cutAt254(254, 0xA1);
  cutAt254.push_back(opcode::kDelay);  // a delay whose operands would lie past 256
  cutAt254.push_back(0x00);
  struct Case {
    const char* name;
    Bytes body;
    std::size_t length;
    bool terminated;
  } cases[] = {
      {"empty macro", {0x00, 0x82}, 1, true},
      {"key A", {0x82, 0x04, 0x02, 0x04, 0x00, 0xFF}, 5, true},
      {"an operand 0x00 is no end", {0xFE, 0x00, 0x00, 0x21, 0x00}, 5, true},
      {"no opcode ends the scan", {0x82, 0x04, 0x33, 0x00}, 3, false},
      {"an event cut off by the end of the bytes", {0xA1, 0x04, 0xF0}, 2, false},
      {"no bytes", {}, 0, false},
      {"256 bytes without an end", tooLong, 256, false},
      {"a last event crossing 256", cutAt254, 255, false},
  };
  // In each terminated case the end byte counts, and anything after it is ignored. In each cut
  // case the length counts the byte where the scan stopped: 33 in 82 04 33 gives 3, the cut 04
  // gives 2, and the delay opcode at index 254 gives 255. A body of 300 bytes is read no further
  // than 256.
  for (const Case& c : cases) {
    const BodyScan scan = ScanMacroBody(c.body);
    EXPECT_EQ(scan.length, c.length) << c.name;
    EXPECT_EQ(scan.terminated, c.terminated) << c.name;
  }
}

TEST(MacroConversion, RowsCompileToTheBodyOfTheReleaseMode) {
  // A press and its release differ only in bit 0x80 of the first code byte: 82 04 against 02 04,
  // and A1 against 21.
  const Rows keyA = {"00", "1 A CODE:8204", "2 A CODE:0204"};
  const Rows click = {"10", "1 LeftKey CODE:00A1", "0 30", "2 LeftKey CODE:0021"};
  struct Case {
    const char* name;
    Rows rows;
    ReleaseChoice release;
    Bytes body;
  } cases[] = {
      {"key A", keyA, {ReleaseMode::kContinue}, {0x82, 0x04, 0x02, 0x04, 0x00}},
      {"key A, 3 cycles", keyA, {ReleaseMode::kStopCount, 3}, {0xFD, 0x03, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00}},
      {"key A, stop", keyA, {ReleaseMode::kStop}, {0xFD, 0x80, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00}},
      {"key A, stop on any key", keyA, {ReleaseMode::kStopEnter}, {0xFD, 0x7F, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00}},
      {"a click with 30 ms", click, {}, {0xA1, 0xFE, 0x00, 0x1E, 0x21, 0x00}},
      {"a move of -16, 5", {"00", "3 04F005"}, {}, {0x04, 0xF0, 0x05, 0x00}},
      {"modifiers", {"00", "1 Ctrl CODE:8101", "2 Right Windows CODE:0180"}, {}, {0x81, 0x01, 0x01, 0x80, 0x00}},
      {"only a header", {"0150"}, {}, {0x00}},
      // A delay that is no number is 0 ms; one outside 0..65535 keeps its two bytes.
      {"delay text", {"00", "0 soon"}, {}, {0xFE, 0x00, 0x00, 0x00}},
      {"delay too long", {"00", "0 70000"}, {}, {0xFE, 0xFF, 0xFF, 0x00}},
      {"negative delay", {"00", "0 -5"}, {}, {0xFE, 0x00, 0x00, 0x00}},
      {"stop count held to 126", keyA, {ReleaseMode::kStopCount, 300}, {0xFD, 0x7E, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00}},
  };
  // Each release mode except kContinue wraps the events in FD, a control byte, and FC. 3 cycles
  // gives 03, kStop gives 80, kStopEnter gives 7F, and 300 is held to 7E (126). The click's 30 ms
  // becomes 00 1E, high byte first, and the move's -16 becomes F0.
  for (const Case& c : cases) {
    const auto compiled = MacroRowsToBytes(c.rows, c.release);
    ASSERT_TRUE(compiled) << c.name;
    EXPECT_EQ(BodyOf(*compiled), c.body) << c.name;
    // The hex text must match the body byte for byte, and every byte after length must be zero.
    EXPECT_EQ(compiled->hex, MacroHexText(c.body)) << c.name;
    EXPECT_TRUE(std::all_of(compiled->body.begin() + compiled->length, compiled->body.end(), [](auto b) { return b == 0; }))
        << c.name;
  }
  // A default-constructed release choice compiles like kContinue, with no repeat block.
  EXPECT_EQ(MacroRowsToBytes(keyA, {})->hex, "8204020400");
}

TEST(MacroConversion, RowsThatGiveNoBodyAreRefused) {
  // 85 delays of 3 bytes and the end byte: 256 bytes fit; one more event does not.
  Rows fits = {"00"};
  for (int i = 0; i < 85; ++i) fits.push_back("0 10");
  ASSERT_TRUE(MacroRowsToBytes(fits, {}));
  EXPECT_EQ(MacroRowsToBytes(fits, {})->length, 256);
  Rows over = fits;
  // CODE:00A1 compiles to the single byte A1, so this body would be 257 bytes.
  over.push_back("1 LeftKey CODE:00A1");
  // Besides the two marked cases: one byte too many, an unknown row kind, a code of only two hex
  // digits, a code that is not hex, a move row not starting with 04, and an empty row.
  const Rows cases[] = {
      over,
      {"00", "4 something"},
      {"00", "1 A CODE:82"},
      {"00", "1 A CODE:82G4"},
      {"00", "1 X CODE:0033"},  // 33 is no mouse button
      {"00", "1 X CODE:FE00"},  // a delay is no press
      {"00", "3 05F005"},
      {"00", ""},
  };
  for (const Rows& rows : cases) EXPECT_FALSE(MacroRowsToBytes(rows, {})) << rows.back();
  // The repeat block's three bytes no longer fit either.
  EXPECT_FALSE(MacroRowsToBytes(fits, {ReleaseMode::kStop}));
}

TEST(MacroConversion, DecodingInfersTheModesAndLeavesNoRowsForTheRepeatBlock) {
  // A delay is FE followed by its milliseconds, high byte first, so delay(80) gives FE 00 50.
  const auto delay = [](int ms) { return Bytes{0xFE, static_cast<std::uint8_t>(ms >> 8), static_cast<std::uint8_t>(ms)}; };
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Bytes a = {0x82, 0x04}, aUp = {0x02, 0x04}, end = {0x00};
  struct Case {
    const char* name;
    Bytes body;
    Rows rows;
    std::optional<DelayChoice> delay;
    std::optional<ReleaseChoice> release;
  } cases[] = {
      {"four equal delays", join({a, delay(50), aUp, delay(50), a, delay(50), aUp, delay(50), a, delay(80), end}),
       {"0150", "1 A CODE:8204", "0 50", "2 A CODE:0204", "0 50", "1 A CODE:8204", "0 50", "2 A CODE:0204", "0 50",
        "1 A CODE:8204", "0 80"},
       DelayChoice{DelayMode::kDefault, 50}, ReleaseChoice{ReleaseMode::kContinue}},
      {"a single delay", join({a, delay(50), aUp, end}), {"10", "1 A CODE:8204", "0 50", "2 A CODE:0204"},
       DelayChoice{DelayMode::kRecord}, ReleaseChoice{ReleaseMode::kContinue}},
      {"no delays", join({a, aUp, end}), {"00", "1 A CODE:8204", "2 A CODE:0204"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kContinue}},
      {"zero delays", join({delay(0), a, end}), {"00", "0 0", "1 A CODE:8204"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kContinue}},
      {"stop on any key", join({{0xFD, 0x7F}, a, {0xFC}, end}), {"00", "1 A CODE:8204"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kStopEnter}},
      {"stop", join({{0xFD, 0x80}, a, {0xFC}, end}), {"00", "1 A CODE:8204"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kStop}},
      {"ten cycles", join({{0xFD, 0x0A}, a, {0xFC}, end}), {"00", "1 A CODE:8204"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kStopCount, 10}},
      {"a repeat control above 128 leaves the choice", join({{0xFD, 0x90}, a, {0xFC}, end}), {"00", "1 A CODE:8204"},
       DelayChoice{DelayMode::kNone}, std::nullopt},
      {"mouse buttons and a move", {0xA8, 0x30, 0x04, 0x80, 0x7F, 0x00},
       {"00", "1 Forward CODE:00A8", "2 Backward CODE:0030", "3 04807F"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kContinue}},
      {"modifiers by their keys, others readable", {0x81, 0x04, 0x01, 0x80, 0x81, 0x03, 0x00},
       {"00", "1 Alt CODE:8104", "2 Right Windows CODE:0180", "1 Ctrl+Shift CODE:8103"}, DelayChoice{DelayMode::kNone},
       ReleaseChoice{ReleaseMode::kContinue}},
      {"no opcode ends decoding", {0x82, 0x04, 0x55, 0x02, 0x04, 0x00}, {"00", "1 A CODE:8204"},
       DelayChoice{DelayMode::kNone}, ReleaseChoice{ReleaseMode::kContinue}},
  };
  // Four delays of 50 and one of 80 give kDefault with 50, a single delay gives kRecord, and no
  // delays or only zero delays give kNone; every delay still appears as a row. FD 7F, FD 80 and FD
  // n give the three stop modes, and FD above 80 leaves release empty. FD and FC never become
  // rows.
  for (const Case& c : cases) {
    // Uses the scan's length, so decoding stops where the body ends.
    const DecodedMacro d = MacroBytesToRows(c.body, ScanMacroBody(c.body).length);
    EXPECT_EQ(d.rows, c.rows) << c.name;
    EXPECT_EQ(d.delay, c.delay) << c.name;
    EXPECT_EQ(d.release, c.release) << c.name;
    // What decoding shows compiles back to the body (the repeat block wraps it whole).
    if (c.release && ScanMacroBody(c.body).terminated) {
      EXPECT_EQ(BodyOf(*MacroRowsToBytes(d.rows, *c.release)), c.body) << c.name;
    }
  }
}

TEST(MacroConversion, AnEmptyMacroShowsNoRowsAndDecodingStaysInsideTheBytes) {
  const Bytes empty = {0x00, 0x82, 0x04};
  // A length of 1 covers only the end byte, and both modes stay empty rather than becoming kNone.
  const DecodedMacro none = MacroBytesToRows(empty, 1);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_FALSE(none.delay);
  EXPECT_FALSE(none.release);
  // A length that runs past the bytes (a damaged length table) reads no further than they go.
  const Bytes cut = {0x82, 0x04, 0xFE, 0x00};
  // The FE has only one operand byte left, so it yields no row.
  EXPECT_EQ(MacroBytesToRows(cut, 200).rows, (Rows{"00", "1 A CODE:8204"}));
}

TEST(MacroRows, TheContentListShowsEachKindOfRow) {
  const std::pair<std::string, std::string> cases[] = {
      {"0 120", "120 ms"},
      {"1 A CODE:8204", "A"},
      {"2 Left Windows CODE:0108", "Left Windows"},
      {"1 LeftKey CODE:00A1", "LeftKey"},
      {"3 04F005", "X: -16  Y: 5"},
      {"3 04807F", "X: -128  Y: 127"},
  };
  // A move shows its two operand bytes as signed values: 80 is -128 and 7F is 127.
  for (const auto& [row, shown] : cases) EXPECT_EQ(MacroRowDisplayText(row), shown) << row;
  EXPECT_EQ(MovementRow(-16, 5), "3 04F005");
  // Values beyond a signed byte are held to -128 and 127.
  EXPECT_EQ(MovementRow(-300, 300), "3 04807F");
}

TEST(MacroRows, RecordedKeysTakeTheKeyTableAndModifiersTheirBits) {
  // The key 'A' gives 8204 on press and 0204 on release. 17, 16 and 92 give 81 01, 01 02 and 81
  // 80: a press sets 80 in the first byte, and the second byte holds the modifier's bit.
  EXPECT_EQ(RecordedKeyRow(true, 'A'), "1 A CODE:8204");
  EXPECT_EQ(RecordedKeyRow(false, 'A'), "2 A CODE:0204");
  EXPECT_EQ(RecordedKeyRow(true, 17), "1 Ctrl CODE:8101");
  EXPECT_EQ(RecordedKeyRow(false, 16), "2 Shift CODE:0102");
  EXPECT_EQ(RecordedKeyRow(true, 92), "1 Right Windows CODE:8180");
  EXPECT_EQ(MouseButtonRow(false, 0x10), "2 Backward CODE:0030");
  // 0x20 gives no press row, so the result is empty.
  EXPECT_FALSE(MouseButtonRow(true, 0x20));
  // The header puts 01 before the default delay, here 150.
  EXPECT_EQ(HeaderRow({DelayMode::kDefault, 150}), "01150");
}

TEST(MacroName, NamesTakeEightUnitsHighByteFirst) {
  using Name = MacroName;
  struct Case {
    const char* text;
    Name bytes;
  } cases[] = {
      {"abc", {0x00, 0x61, 0x00, 0x62, 0x00, 0x63}},
      {"ABCDEFGH", {0, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F', 0, 'G', 0, 'H'}},
      {"\xD0\x9A\xD0\xBB", {0x04, 0x1A, 0x04, 0x3B}},  // Кл
      {"\xF0\x9F\x98\x80x", {0xD8, 0x3D, 0xDE, 0x00, 0x00, 'x'}},  // a character of two units
  };
  // Each character becomes UTF-16 units, high byte first: a is 00 61, and the emoji is the pair
  // D83D DE00. The bytes must also read back to the same UTF-8.
  for (const Case& c : cases) {
    EXPECT_EQ(MacroNameStrToUnicode(c.text), c.bytes) << c.text;
    EXPECT_EQ(MacroNameText(c.bytes), c.text) << c.text;
  }
  // The name ends at the first zero unit; an unpaired surrogate reads as U+FFFD.
  EXPECT_EQ(MacroNameText(Name{0, 'a', 0, 0, 0, 'b'}), "a");
  EXPECT_EQ(MacroNameText(Name{0xD8, 0x3D, 0, 'a'}), "\xEF\xBF\xBD" "a");
}

TEST(MacroName, TheNameDialogsRules) {
  const std::pair<const char*, NameProblem> cases[] = {
      {"Jump", NameProblem::kNone},
      {"a\xC3\xBF", NameProblem::kNone},  // ÿ after the first character is harmless
      {"", NameProblem::kEmpty},
      {"123456789", NameProblem::kTooLong},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", NameProblem::kTooLong},  // 9 units
      {"a\tb", NameProblem::kBadText},
      {"\xFF" "abc", NameProblem::kBadText},
      {"\xC0\x80", NameProblem::kBadText},  // an overlong zero
      {"\xED\xA0\x80", NameProblem::kBadText},  // a surrogate written as UTF-8
      {"\xC3\xBF" "ab", NameProblem::kMouseSkipsIt},  // ÿ: 00 FF
      {"\xEF\xBC\xA1", NameProblem::kMouseSkipsIt},  // U+FF21: FF 21
  };
  // A 0xFF byte in the first unit is refused, as in 00 FF or FF 21, while ÿ later in the name is
  // not. Nine units are too long, and tabs or malformed UTF-8 count as bad text.
  for (const auto& [name, problem] : cases) {
    EXPECT_EQ(CheckMacroName(name), problem) << name;
    // The converter gives bytes exactly when the check finds no problem, so both apply the same
    // rules.
    EXPECT_EQ(MacroNameStrToUnicode(name).has_value(), problem == NameProblem::kNone) << name;
  }
}

}  // namespace
}  // namespace orvane
