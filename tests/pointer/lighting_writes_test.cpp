// What each lighting control sends to the simulated mouse: the bytes, the checksums that follow
// them, the strip's patch header and XData writes, the mode re-selection after a change of the
// boxes or the type, and the choices that send nothing.

#include "pointer/lighting_writes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/sim_fixture.h"
#include "image/checksum.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

// Ticks the given 1-based positions, so Only({3}) sets index 2.
ModeChecks Only(std::initializer_list<int> positions) {
  ModeChecks checks{};
  for (const int p : positions) checks[static_cast<std::size_t>(p - 1)] = true;
  return checks;
}

// Each case starts from a freshly read simulated mouse holding factory image 1.
class LightingWritesTest : public ::testing::Test {
 protected:
  // emplace destroys any earlier stack before building a new one, so every case starts from a
  // newly read mouse.
  SimStack& Fresh() {
    stack_.emplace();
    // This uses EXPECT because ASSERT cannot return from a function that returns a reference. A
    // failed read is reported and the case carries on.
    EXPECT_TRUE(stack_->session.ReFindDev());
    // Drops the read's own traffic so Writes shows only what the case sends.
    stack_->trace.Clear();
    return *stack_;
  }
  // Valid only after Fresh() has emplaced the stack.
  ImageState& image() { return stack_->session.State(); }
  Mirror& m() { return stack_->session.State().ImageMirror; }
  // The vendor and user sections on the mouse are the tool's copy, and both are sound.
  void ExpectMouseInStep() {
    const Image mouse = stack_->sim.Image();
    // Every byte before the first profile must match between the tool's copy and the mouse.
    EXPECT_TRUE(std::equal(m().begin(), m().begin() + image::kProfile1.first, mouse.begin()));
    EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
    EXPECT_TRUE(SectionChecksumValid(mouse, image::kUserSection));
  }

 private:
  // Stays empty until the first Fresh(). Being an optional lets each case rebuild the stack in
  // place.
  std::optional<SimStack> stack_;
};

TEST_F(LightingWritesTest, EachControlSendsItsBytesAndTheSectionChecksum) {
  struct Case {
    const char* name;
    std::function<bool(DeviceLink&, Mirror&)> send;
    // Lists the writes in the order sent. Each is a hex offset=value pair or a lone checksum
    // write.
    std::vector<std::string> writes;
  } cases[] = {
      {"mode 3 alone enabled (RGB)", [](DeviceLink& l, Mirror& m) { return SendModeEnables(l, m, LedType::kRGB, Only({3})); },
       {"2A=04", "A3"}},
      {"MCU LED mode boxes 1 and 7", [](DeviceLink& l, Mirror& m) { return SendModeEnables(l, m, LedType::kMCULED, Only({1, 7})); },
       {"2A=82", "A3"}},
      {"Sync list entry 3", [](DeviceLink& l, Mirror& m) { return SendLedModeEntry(l, m, LedType::kSync, 2); }, {"A5=42", "BF"}},
      {"BMR LED list entry 4", [](DeviceLink& l, Mirror& m) { return SendLedModeEntry(l, m, LedType::kBMRLED, 3); }, {"A5=04", "BF"}},
      {"MCU LED tile 6", [](DeviceLink& l, Mirror& m) { return SendLedModeTile(l, m, LedType::kMCULED, 6); }, {"A5=86", "BF"}},
      {"speed bar 3", [](DeviceLink& l, Mirror& m) { return SendSpeedLevel(l, m, 3); }, {"38=0F", "A3"}},
      {"step time 300", [](DeviceLink& l, Mirror& m) { return SendStepTime(l, m, 300); }, {"38=FF", "A3"}},
      {"lower brightness 70000", [](DeviceLink& l, Mirror& m) { return SendBreathing(l, m, BreathField::kLower, 70000); },
       {"30=FFFF", "A3"}},
      {"lower time 5000", [](DeviceLink& l, Mirror& m) { return SendBreathing(l, m, BreathField::kLowerTime, 5000); },
       {"34=0FFE", "A3"}},
      {"upper time 300", [](DeviceLink& l, Mirror& m) { return SendBreathing(l, m, BreathField::kUpperTime, 300); },
       {"36=012C", "A3"}},
      {"colour 10", [](DeviceLink& l, Mirror& m) { return SendLightingColour(l, m, 10, {0x12, 0x34, 0x56}); }, {"54=123456", "A3"}},
      {"colour 2 green 300", [](DeviceLink& l, Mirror& m) { return SendLightingColourPart(l, m, 2, 1, 300); }, {"3D=FF", "A3"}},
      // Colour 1 is 00 FF 00: red and blue differ.
      {"colour 1 picked", [](DeviceLink& l, Mirror& m) { return SendPickedLightingColour(l, m, 1, {0x80, 0xFF, 0x01}); },
       {"39=80", "A3", "3B=01", "A3", "39=80FF01", "A3"}},
      {"fixed profile colour", [](DeviceLink& l, Mirror& m) { return SendProfileColour(l, m, 10); }, {"A4=F0", "BF"}},
  };
  // Writes at 0xA4 and 0xA5 are followed by BF, and the others by A3. Values are clamped first:
  // step time 300 → FF, brightness 70000 → FFFF, lower time 5000 → 0FFE, green 300 → FF. Colours
  // take three bytes from 0x39, so colour 2's green is 0x3D and colour 10 is at 0x54. A picked
  // colour sends each changed part and then the whole colour.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimStack& s = Fresh();
    // The send updates the session's mirror, so ExpectMouseInStep can then compare it with the
    // mouse.
    EXPECT_TRUE(c.send(s.link, m()));
    EXPECT_EQ(Writes(s), c.writes);
    ExpectMouseInStep();
  }
}

// Each choice here is out of range, a placeholder, a hidden tile or kNone. It must return false,
// write nothing, and leave both the mirror and the patch header as they were.
TEST_F(LightingWritesTest, ChoicesThatNameNoModeSendNothing) {
  struct Case {
    const char* name;
    std::function<bool(SimStack&, ImageState&)> send;
  } cases[] = {
      {"a '------' entry", [](SimStack& s, ImageState& i) { return SendLedModeEntry(s.link, i.ImageMirror, LedType::kRGB, Only({3}), 0); }},
      {"Sync entry 4", [](SimStack& s, ImageState& i) { return SendLedModeEntry(s.link, i.ImageMirror, LedType::kSync, 3); }},
      {"entry -1", [](SimStack& s, ImageState& i) { return SendLedModeEntry(s.link, i.ImageMirror, LedType::kMCULED, -1); }},
      {"Sync tile 4", [](SimStack& s, ImageState& i) { return SendLedModeTile(s.link, i.ImageMirror, LedType::kSync, 4); }},
      {"tile 0", [](SimStack& s, ImageState& i) { return SendLedModeTile(s.link, i.ImageMirror, LedType::kRGB, 0); }},
      {"tile 8", [](SimStack& s, ImageState& i) { return SendLedModeTile(s.link, i.ImageMirror, LedType::kMCULED, 8); }},
      {"a hidden tile", [](SimStack& s, ImageState& i) { return SendLedModeTile(s.link, i.ImageMirror, LedType::kMCULED, Only({1}), 2); }},
      {"speed level 0", [](SimStack& s, ImageState& i) { return SendSpeedLevel(s.link, i.ImageMirror, 0); }},
      {"speed level 11", [](SimStack& s, ImageState& i) { return SendSpeedLevel(s.link, i.ImageMirror, 11); }},
      {"colour 11", [](SimStack& s, ImageState& i) { return SendLightingColour(s.link, i.ImageMirror, 11, {}); }},
      {"colour part 3", [](SimStack& s, ImageState& i) { return SendLightingColourPart(s.link, i.ImageMirror, 1, 3, 0); }},
      {"profile colour 11", [](SimStack& s, ImageState& i) { return SendProfileColour(s.link, i.ImageMirror, 11); }},
      {"a Sync strip", [](SimStack& s, ImageState& i) { return SendStrip(s.link, i, LedType::kSync, {}); }},
      {"no type", [](SimStack& s, ImageState& i) {
         LightingScreenState state;
         return SendLedType(s.link, i.ImageMirror, LedType::kNone, state);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimStack& s = Fresh();
    // A copy taken before the send, so the mirror and patch header can be compared afterwards.
    const ImageState before = image();
    EXPECT_FALSE(c.send(s, image()));
    EXPECT_EQ(Writes(s), std::vector<std::string>{});
    EXPECT_EQ(m(), before.ImageMirror);
    EXPECT_EQ(image().patchHeader, before.patchHeader);
  }
}

TEST(BreathingValues, EditsShowTheirBound) {
  struct Case {
    BreathField field;
    long long typed;
    int shown;
  } cases[] = {
      {BreathField::kLower, 70000, 65535},    {BreathField::kUpper, 65535, 65535},  {BreathField::kLowerTime, 5000, 4094},
      {BreathField::kLowerTime, 4094, 4094},  {BreathField::kUpperTime, 5000, 5000}, {BreathField::kUpper, -3, 0},
      {BreathField::kUpperTime, 1LL << 40, 65535},
  };
  // Brightness fields clamp to 0..65535, with −3 giving 0. Lower time stops at 4094, while upper
  // time goes up to 65535, so 1 << 40 gives 65535.
  for (const Case& c : cases) EXPECT_EQ(ClampBreathing(c.field, c.typed), c.shown) << c.typed;
}

// If the new boxes hide the chosen entry, the first named entry is chosen and its byte is sent
// after the mask. If the entry stays, only the mask goes. With no box left, the choice is cleared
// and no mode byte is sent.
TEST_F(LightingWritesTest, ChangingTheBoxesMovesALostChoiceToTheFirstMode) {
  struct Case {
    const char* name;
    LedType type;
    std::optional<int> entry;
    ModeChecks checks;
    std::vector<std::string> writes;
    std::optional<int> entryAfter;
  } cases[] = {
      {"RGB mode 1 chosen, only mode 3 left", LedType::kRGB, 0, Only({3}), {"2A=04", "A3", "A5=02", "BF"}, 2},
      {"the chosen mode stays", LedType::kRGB, 2, Only({1, 3}), {"2A=05", "A3"}, 2},
      {"every mode unchecked: nothing chosen", LedType::kMCULED, 0, ModeChecks{}, {"2A=00", "A3"}, std::nullopt},
      {"nothing was chosen", LedType::kSync, std::nullopt, Only({2, 3}), {"2A=06", "A3", "A5=41", "BF"}, 1},
      {"BMR LED mode 4 has no bit but is chosen", LedType::kBMRLED, 0, Only({4, 6}), {"2A=20", "A3", "A5=04", "BF"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimStack& s = Fresh();
    LightingScreenState state;
    state.type = c.type;
    state.entry = c.entry;
    // The tile follows the entry, one higher, or is 0 when nothing is chosen.
    state.tile = c.entry ? *c.entry + 1 : 0;
    // Sync with nothing chosen and boxes 2 and 3 gives mask 0x06. Its first named entry is 1, so
    // 0x41 follows.
    EXPECT_TRUE(ChangeModeEnables(s.link, m(), state, c.checks));
    EXPECT_EQ(Writes(s), c.writes);
    EXPECT_EQ(state.checks, c.checks);
    EXPECT_EQ(state.entry, c.entryAfter);
    EXPECT_EQ(state.tile, c.entryAfter ? *c.entryAfter + 1 : 0);
    ExpectMouseInStep();
  }
}

TEST_F(LightingWritesTest, ATileClickAfterATypeChangeSendsTheNewTypesBits) {
  // The factory image holds MCU LED mode 1 (0x81); the type change updates the copy the tile
  // click takes its high bits from.
  struct Case {
    LedType type;
    std::vector<std::string> typeWrites;
    int tile;
    std::string tileWrite;
  } cases[] = {
      {LedType::kRGB, {"2A=3F", "A3", "A5=05", "BF"}, 3, "A5=02"},
      {LedType::kSync, {"2A=07", "A3", "A5=42", "BF"}, 1, "A5=40"},
      {LedType::kBMRLED, {"2A=37", "A3", "A5=05", "BF"}, 7, "A5=07"},
      {LedType::kMCULED, {"2A=FE", "A3", "A5=85", "BF"}, 2, "A5=82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LedTypeName(c.type)));
    SimStack& s = Fresh();
    LightingScreenState state;
    // A type change sends the new type's full mask and then its default entry's byte. For RGB that
    // is 0x3F then 0x05, and for Sync 0x07 then 0x42.
    ASSERT_TRUE(SendLedType(s.link, m(), c.type, state));
    EXPECT_EQ(Writes(s), c.typeWrites);
    EXPECT_EQ(state.type, c.type);
    EXPECT_EQ(state.entry, LedTypeRowOf(c.type).defaultEntry);
    EXPECT_EQ(state.tile, LedTypeRowOf(c.type).defaultEntry + 1);
    EXPECT_EQ(ModeList(c.type, state.checks).size(), static_cast<std::size_t>(LedTypeRowOf(c.type).listEntries));
    // Because every mode of the type is enabled, the first named entry is entry 0.
    EXPECT_EQ(FirstModeEntry(ModeList(c.type, state.checks)), 0) << "every mode of the type enabled";
    s.trace.Clear();
    // The tile byte is built from the mirror's mode byte, so it carries the new type's high bits:
    // RGB tile 3 sends 0x02 instead of an MCU LED code.
    ASSERT_TRUE(SendLedModeTile(s.link, m(), c.type, state.checks, c.tile));
    EXPECT_EQ(Writes(s), (std::vector<std::string>{c.tileWrite, "BF"}));
    ExpectMouseInStep();
  }
}

TEST_F(LightingWritesTest, TheStripGoesAsThePatchHeaderAndXDataOrAsTheStepTime) {
  struct Case {
    const char* name;
    LedType type;
    StripSettings strip;
    std::vector<std::string> writes;
    std::vector<int> header;  // 1016, 1017, 1018 on the mouse afterwards
  } cases[] = {
      {"MCU LEDs: 4, half, step 3", LedType::kMCULED, {.step = 3, .full = false, .mcuLedCount = 4},
       {"07 03 F0 00 10 00 00", "01 07 C4 03 00 00 00", "01 07 C5 09 00 00 00", "01 07 B4 30 00 00 00"}, {0x03, 0x09, 0x00}},
      {"BMR LEDs: step 5, 3 LEDs, no CPI LED, breath 12", LedType::kBMRLED,
       {.step = 5, .bmrLedCount = 3, .cpiLed = kCpiLedNoNumber, .breathStep = 12},
       {"07 03 F0 00 10 00 00", "01 07 B4 30 00 00 00"}, {0x10, 0x3F, 0x0C}},
      {"RGB strip: step 2 is step time 70", LedType::kRGB, {.step = 2}, {"38=46", "A3"}, {0x01, 0x80, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimStack& s = Fresh();
    ASSERT_TRUE(SendStrip(s.link, image(), c.type, c.strip));
    EXPECT_EQ(Writes(s), c.writes);
    const Image mouse = s.sim.Image();
    // Only MCU and BMR write the header and XData. RGB's strip goes as step time 0x46 (70) at 0x38
    // and leaves the factory header bytes 01 80 00 in place.
    EXPECT_EQ((std::vector<int>{mouse[1016], mouse[1017], mouse[1018]}), c.header);
    EXPECT_TRUE(SectionChecksumValid(mouse, image::kPatchLedSection));
    // The session's header copy must equal image bytes from 1008 onward.
    EXPECT_TRUE(std::equal(image().patchHeader.begin(), image().patchHeader.end(), mouse.begin() + 1008))
        << "the header copy is what the mouse holds";
    if (c.type == LedType::kMCULED) {
      // XData 0x07C4 and 0x07C5 hold the same values as strip bytes 1016 and 1017.
      EXPECT_EQ(s.sim.XData()[0x07C4], mouse[1016]);
      EXPECT_EQ(s.sim.XData()[0x07C5], mouse[1017]);
    }
    if (c.type != LedType::kRGB) {
      // Both header-strip types also leave 0x30 at XData 0x07B4.
      EXPECT_EQ(s.sim.XData()[0x07B4], 0x30);
    }
    ExpectMouseInStep();
  }
}

TEST_F(LightingWritesTest, WritesWithoutTheMouseAreNotReportedSent) {
  SimStack& s = Fresh();
  // From here on every send finds no mouse and returns false.
  s.transport.ForgetDevice();
  LightingScreenState state;
  state.type = LedType::kRGB;
  EXPECT_FALSE(SendStrip(s.link, image(), LedType::kMCULED, {.step = 2}));
  EXPECT_FALSE(SendStrip(s.link, image(), LedType::kRGB, {.step = 2}));
  EXPECT_FALSE(ChangeModeEnables(s.link, m(), state, Only({2})));
  EXPECT_FALSE(SendLedType(s.link, m(), LedType::kSync, state));
  EXPECT_FALSE(SendLedModeTile(s.link, m(), LedType::kSync, 2));
  EXPECT_FALSE(SendBreathing(s.link, m(), BreathField::kUpper, 3));
  EXPECT_FALSE(SendPickedLightingColour(s.link, m(), 4, {1, 2, 3}));
  // The copy keeps what was chosen, for the next mouse.
  EXPECT_EQ(m()[image::kLedModeByte], 0x41);
  // Header byte 8 holds step 2 from the MCU strip send. The RGB strip send does not touch the
  // header.
  EXPECT_EQ(image().patchHeader[8], 2);
}

}  // namespace
}  // namespace orvane
