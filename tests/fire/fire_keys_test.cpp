// The three fire keys: their codes, how buttons are recognised by a key's count and interval,
// what a change rewrites and sends, the panel's field rules, and the fire options of byte 6.

#include "fire/fire_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/button_assignment.h"
#include "buttons/image_naming.h"
#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

using testing::SimStack;

// Copies bytes [first, first + size) so the comparison prints readably; the range must lie inside
// bytes.
template <typename Bytes>
std::vector<std::uint8_t> Range(const Bytes& bytes, std::size_t first, std::size_t size) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(first),
          bytes.begin() + static_cast<std::ptrdiff_t>(first + size)};
}

Mirror MirrorOf(const Image& image) {
  Mirror m{};
  // Takes the first m.size() bytes of the image, so the image must be at least that long.
  std::copy_n(image.begin(), m.size(), m.begin());
  return m;
}

// "3 x 30 continue": count, interval, and whether it keeps firing.
std::string Described(const FireKeySetting& k) {
  return std::to_string(k.repeatCount) + " x " + std::to_string(k.delay) + (k.continuous ? " continue" : " once");
}

TEST(FireKeyCode, CountLessOneAboveSixteenAndTheContinueBit) {
  struct Case {
    FireKeySetting key;
    FunctionCode code;
  } cases[] = {
      {{15, 4094, false}, FunctionCode(0x06, 0x1E, 0x0F, 0xFE)},
      {{15, 4094, true}, FunctionCode(0x06, 0x9E, 0x0F, 0xFE)},
      {{3, 30, true}, FunctionCode(0x06, 0x92, 0x00, 0x1E)},
      {{1, 1, false}, FunctionCode(0x06, 0x10, 0x00, 0x01)},
  };
  // Byte 1 is count - 1 + 16, plus 0x80 for continue, and bytes 2-3 are the interval big-endian.
  // So 3 x 30 continue gives 0x12 | 0x80 = 0x92, then 0x00 0x1E.
  for (const Case& c : cases) EXPECT_EQ(FireKeyCode(c.key).Text(), c.code.Text()) << Described(c.key);
}

TEST(FireKeysOfImage, TheFactoryButtonThreeIsFireKeyOneWithContinue) {
  const Mirror m = MirrorOf(testing::FactoryImage(1));
  // 0x92 decodes as count 3 with continue and interval 30, which matches key 1.
  EXPECT_EQ(ButtonCode(m, kOfficeProfile, 3).Text(), "0692001E");
  const FireKeys keys = FireKeysOfImage(m);
  EXPECT_EQ(Described(keys[0]), "3 x 30 continue");
  EXPECT_EQ(Described(keys[1]), "5 x 30 once");
  EXPECT_EQ(Described(keys[2]), "8 x 30 once");
  const LanguageSet languages = LanguageSet::LoadBuiltIn();
  // Naming uses language table 3 and the image's keys, so the code is named as the first fire key.
  CodeNameContext naming = NamingContextFromImage(m, DeviceType::kI2C, languages.Table(3));
  EXPECT_EQ(FunctionCodeName(ButtonCode(m, kOfficeProfile, 3), naming), "Fire Key1");
}

TEST(FireKeysOfImage, TheLastButtonCarryingAKeySetsItsContinueFlag) {
  struct Case {
    const char* name;
    FunctionCode office3, game3;
    bool continuous;
  } cases[] = {
      {"the game profile's button comes last", FunctionCode(0x06, 0x92, 0, 30), FunctionCode(0x06, 0x12, 0, 30), false},
      {"office without, game with", FunctionCode(0x06, 0x12, 0, 30), FunctionCode(0x06, 0x92, 0, 30), true},
      {"a code of another count carries no key", FunctionCode(0x06, 0x93, 0, 30), FunctionCode(0x06, 0x93, 0, 30), false},
  };
  for (const Case& c : cases) {
    Mirror m = MirrorOf(testing::FactoryImage(1));
    StoreButtonCode(m, kOfficeProfile, 3, c.office3);
    StoreButtonCode(m, kGameProfile, 3, c.game3);
    // Key 1's continue flag comes from the last matching button, which is the game profile's. Code
    // 0x93 decodes as count 4, which no key has, so no button carries key 1 and the flag stays
    // false.
    EXPECT_EQ(FireKeysOfImage(m)[0].continuous, c.continuous) << c.name;
  }
}

class SettingFireKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Connects the session to the simulated mouse, holds the image's keys as the screen's values,
    // and clears the trace so Commands sees only the change under test.
    ASSERT_TRUE(s.session.ReFindDev());
    state.keys = FireKeysOfImage(m());
    s.trace.Clear();
  }
  Mirror& m() { return s.session.State().ImageMirror; }
  FireKeyChange Set(const FireKeys& keys, DeviceType type = DeviceType::kI2C) {
    return SettingFireKey(s.link, s.session.State(), type, state, keys);
  }
  // The commands sent, without the data reports and replies.
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    // Keeps only sent command reports (id 0x40) and cuts out the code and its four parameter
    // bytes.
    for (const TraceEntry& e : s.trace.Entries())
      if (e.kind == 'S' && e.bytes[0] == 0x40) out.push_back(FormatTraceEntry(e).substr(5, 14));
    return out;
  }
  SimStack s;
  FireKeyScreenState state;
};

TEST_F(SettingFireKeyTest, OnlyButtonsRecognisedByTheHeldValuesAreRewritten) {
  // 0x15 decodes as count 6. Office 5 at 0x14 (5 x 30) is key 2, and game 6 at 0x17 (8 x 30) is
  // key 3.
  const FunctionCode countSix(0x06, 0x15, 0x00, 0x1E);  // no key has six shots
  StoreButtonCode(m(), kOfficeProfile, 5, FunctionCode(0x06, 0x14, 0x00, 0x1E));  // key 2
  StoreButtonCode(m(), kGameProfile, 6, FunctionCode(0x06, 0x17, 0x00, 0x1E));    // key 3
  StoreButtonCode(m(), kOfficeProfile, 7, countSix);
  FireKeys keys = state.keys;
  keys[1] = {7, 4094, true};
  const FireKeyChange change = Set(keys);
  EXPECT_TRUE(change.sent);
  EXPECT_EQ(change.buttons, 4);  // key 1 on both button 3s, key 2, key 3
  // Key 2 as 7 x 4094 continue: 7 - 1 + 16 = 0x16, with 0x80 that is 0x96, and 4094 = 0x0FFE.
  EXPECT_EQ(ButtonCode(m(), kOfficeProfile, 5).Text(), "06960FFE");
  EXPECT_EQ(ButtonCode(m(), kOfficeProfile, 3).Text(), "0692001E");
  EXPECT_EQ(ButtonCode(m(), kGameProfile, 6).Text(), "0617001E");
  EXPECT_EQ(ButtonCode(m(), kOfficeProfile, 7).Text(), countSix.Text());
  // The info block at 292-300 stores each key as count - 1 followed by its interval big-endian:
  // key 1 as 2, 0x001E; key 2 as 6, 0x0FFE; key 3 as 7, 0x001E.
  EXPECT_EQ(Range(m(), 292, 9), (std::vector<std::uint8_t>{0x02, 0x00, 0x1E, 0x06, 0x0F, 0xFE, 0x07, 0x00, 0x1E}));
  EXPECT_EQ(Described(state.keys[1]), "7 x 4094 continue") << "the new values are held";

  // Both profiles with fresh checksums, the info block, then the re-select.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"07 00 C0 00 62", "07 01 22 00 0C", "06 00 A4 00 1C",
                                                  "05 00 A4 0F 00", "05 00 A4 00 00"}));
  // The block writes of 98 bytes at 192 and 12 bytes at 290 cover 192-301. So the mouse must match
  // the mirror over that span, and both profile checksums must hold.
  const Image mouse = s.sim.Image();
  EXPECT_EQ(Range(mouse, 192, 110), Range(m(), 192, 110));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile1Section));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile2Section));
}

TEST_F(SettingFireKeyTest, TwoKeysAlikeLeaveEveryButtonToTheFirst) {
  // Count byte 2 (three shots) with the existing interval of 30 makes key 2 equal to key 1.
  m()[image::FireKeyCountOffset(2)] = 2;  // key 2 = key 1: three shots, interval 30
  state.keys = FireKeysOfImage(m());
  const Mirror before = m();
  FireKeys keys = state.keys;
  keys[1] = {9, 50, true};
  const FireKeyChange change = Set(keys);
  EXPECT_TRUE(change.sent);
  // Buttons that match both keys are credited to key 1, which is unchanged, so 192-289 stay as
  // they were. Key 2's stored bytes become 9 - 1 = 8 and 50 = 0x32.
  EXPECT_EQ(Range(m(), 192, 98), Range(before, 192, 98)) << "no button code changed";
  EXPECT_EQ(Range(m(), 295, 3), (std::vector<std::uint8_t>{0x08, 0x00, 0x32}));
}

TEST_F(SettingFireKeyTest, AMouseWithoutAnImageGetsOnlyTheReselect) {
  FireKeys keys = state.keys;
  keys[0].continuous = false;
  // A Flash mouse gets no block writes, only the parameter read and the re-select. The mirror's
  // button 3 still loses its continue bit, going from 0x92 to 0x12.
  EXPECT_TRUE(Set(keys, DeviceType::kFlash).sent);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"06 00 A4 00 1C", "05 00 A4 0F 00", "05 00 A4 00 00"}));
  EXPECT_EQ(ButtonCode(m(), kOfficeProfile, 3).Text(), "0612001E") << "the codes change all the same";
}

TEST_F(SettingFireKeyTest, WithoutTheMouseTheChangeIsNotSent) {
  // With no device the change reports that nothing was sent.
  s.transport.ForgetDevice();
  EXPECT_FALSE(Set(state.keys).sent);
}

TEST(FireKeyFields, CorrectionsWhileTypingAndOnLeaving) {
  struct Case {
    std::string (*rule)(std::string_view);
    const char* name;
    const char* typed;
    const char* shown;
  } cases[] = {
      {CorrectedRepeatText, "repeat", "", "2"},
      {CorrectedRepeatText, "repeat", "0", "2"},
      {CorrectedRepeatText, "repeat", "16", "15"},
      {CorrectedRepeatText, "repeat", "15", "15"},
      {CorrectedRepeatText, "repeat", "1", "1"},  // typing may go on
      {LeftRepeatText, "repeat left", "1", "2"},
      {LeftRepeatText, "repeat left", "7", "7"},
      {CorrectedIntervalText, "interval", "", "1"},
      {CorrectedIntervalText, "interval", "0", "1"},
      {CorrectedIntervalText, "interval", "5000", "4094"},
      {CorrectedIntervalText, "interval", "4094", "4094"},
      {CorrectedTimeText, "time", "5000", "4094"},
      {CorrectedTimeText, "time", "", ""},
  };
  // Repeat is kept to 2..15, but a lone 1 stays while typing and becomes 2 on leaving. Interval is
  // kept to 1..4094, with empty or 0 giving 1. Time is capped at 4094 but may stay empty.
  for (const Case& c : cases) EXPECT_EQ(c.rule(c.typed), c.shown) << c.name << " '" << c.typed << "'";
}

TEST_F(SettingFireKeyTest, FrequencyAndTimesSetTheirBitsOfByteSix) {
  // Byte 6 starts at 0x7F. Frequency entry 2 makes it 0x7B, and times entry 0 then makes it 0x78
  // while the frequency bits are kept.
  ASSERT_EQ(m()[image::kOptions6], 0x7F);
  ASSERT_TRUE(WriteFireFrequency(s.link, m(), 2));  // "4Hz"
  EXPECT_EQ(m()[image::kOptions6], 0x7B);
  ASSERT_TRUE(WriteFireTimes(s.link, m(), 0));  // "Continue"
  EXPECT_EQ(m()[image::kOptions6], 0x78);
  // Reading 0x7B back gives the entries "4Hz" and "2 times".
  EXPECT_EQ(kFireFrequencyEntries[static_cast<std::size_t>(FireFrequencyEntry(0x7B))], "4Hz");
  EXPECT_EQ(kFireTimesEntries[static_cast<std::size_t>(FireTimesEntry(0x7B))], "2 times");
  // Each byte 6 is followed by the vendor checksum.
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 4u);
  // Each change to byte 6 goes out as a format-0 config write at offset 6.
  EXPECT_EQ(commands[0], "05 00 06 7B 00");
  EXPECT_EQ(commands[1].substr(0, 8), "05 00 A3");
  EXPECT_EQ(commands[2], "05 00 06 78 00");
  EXPECT_EQ(commands[3].substr(0, 8), "05 00 A3");
  // The simulated mouse ends with the final value and a valid vendor-section checksum.
  EXPECT_EQ(s.sim.Image()[image::kOptions6], 0x78);
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kVendorSection));
}

}  // namespace
}  // namespace orvane
