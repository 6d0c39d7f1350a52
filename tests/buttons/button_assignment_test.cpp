// Key-page picks on the simulated mouse: where codes go, the office profile's left key, the
// writes that follow, and the function text orvanectl takes.

#include "buttons/button_assignment.h"

#include <gtest/gtest.h>

#include "buttons/image_naming.h"
#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

using testing::SimStack;

constexpr FunctionCode Code(std::uint32_t number) { return FunctionCode::FromNumber(number); }
constexpr FunctionCode kLeft = Code(0x01010000);
constexpr FunctionCode kRight = Code(0x01020000);

const LanguageTable& English() {
  static const LanguageSet languages = LanguageSet::LoadBuiltIn();
  return languages.Table(3);
}

template <typename Bytes>
std::vector<std::uint8_t> Range(const Bytes& bytes, std::size_t first, std::size_t size) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(first),
          bytes.begin() + static_cast<std::ptrdiff_t>(first + size)};
}

// The commands (0x40) sent, each with the number of data reports sent and replies fetched after it.
struct Step {
  std::string command;
  int dataReports = 0;
  int replies = 0;
  bool operator==(const Step&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Step& s) {
  return o << "{" << s.command << ", " << s.dataReports << ", " << s.replies << "}";
}
std::vector<Step> Steps(const SimStack& s) {
  std::vector<Step> out;
  for (const TraceEntry& e : s.trace.Entries()) {
    if (e.kind == 'S' && e.bytes[0] == 0x40) out.push_back({FormatTraceEntry(e).substr(2)});
    else if (!out.empty() && e.bytes[0] == 0x41) ++(e.kind == 'S' ? out.back().dataReports : out.back().replies);
  }
  return out;
}

// Factory image 1 on the mouse (office button 1 is its only left key), with 0x21 as the
// mouse's current profile byte so the re-select shows the value it read back.
SimulatedMouseConfig MouseWithProfileByte() {
  SimulatedMouseConfig config = SimStack::Defaults();
  config.image[image::kModeAndProfileColour] = 0x21;
  SetSectionChecksum(config.image, image::kUserSection);
  return config;
}

class ButtonAssignment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.session.ReFindDev());
    s.trace.Clear();
  }
  Mirror& mirror() { return s.session.State().ImageMirror; }
  CodeNameContext Naming() { return NamingContextFromImage(mirror(), s.session.DeviceICType(), English()); }

  SimStack s{MouseWithProfileByte()};
};

TEST_F(ButtonAssignment, CodesLiveAtTheirImageOffsets) {
  struct Case {
    int profile, button;
    std::size_t offset;
  } cases[] = {{1, 1, 192}, {1, 12, 236}, {2, 1, 241}, {2, 12, 285}};
  for (const Case& c : cases) {
    const FunctionCode code(0xA0, static_cast<std::uint8_t>(c.button), static_cast<std::uint8_t>(c.profile), 0x5C);
    StoreButtonCode(mirror(), c.profile, c.button, code);
    EXPECT_EQ(Range(mirror(), c.offset, 4), Range(code.Bytes(), 0, 4)) << c.profile << "/" << c.button;
    EXPECT_EQ(ButtonCode(mirror(), c.profile, c.button), code);
  }
  StoreComboKeyCode(mirror(), 1, Code(0x11223344));
  StoreComboKeyCode(mirror(), 9, Code(0x55667788));
  EXPECT_EQ(Range(mirror(), 127, 4), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(Range(mirror(), 159, 4), (std::vector<std::uint8_t>{0x55, 0x66, 0x77, 0x88}));
  EXPECT_EQ(ComboKeyCode(mirror(), 9), Code(0x55667788));
  // Outside the ranges nothing is touched.
  const Mirror before = mirror();
  StoreButtonCode(mirror(), 3, 1, kRight);
  StoreButtonCode(mirror(), 1, 13, kRight);
  StoreComboKeyCode(mirror(), 10, kRight);
  EXPECT_EQ(mirror(), before);
}

TEST_F(ButtonAssignment, OfficeProfileKeepsALeftKey) {
  struct Case {
    const char* what;
    int profile;
    std::vector<std::pair<int, FunctionCode>> setup;  // buttons given a code first
    int button;
    PickResult result;
    FunctionCode stored;       // the button's code afterwards
    const char* caption;       // its caption afterwards
  } cases[] = {
      {"only left key, office", 1, {}, 1, PickResult::kLeftKeyKept, kLeft, "Left Key"},
      {"only left key, game", 2, {}, 1, PickResult::kStored, kRight, "Right Key"},
      {"second left key on button 12", 1, {{12, kLeft}}, 1, PickResult::kStored, kRight, "Right Key"},
      {"another button", 1, {}, 2, PickResult::kStored, kRight, "Right Key"},
      // With no left key at all the caption shows the code the button kept.
      {"office without a left key", 1, {{1, Code(0x0300E900)}, {4, Code(0x0300CD00)}}, 4,
       PickResult::kLeftKeyKept, Code(0x0300CD00), "Play/Pause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // the mouse's image again
    Mirror& m = mirror();
    for (const auto& [button, code] : c.setup) StoreButtonCode(m, c.profile, button, code);
    CodeNameContext naming = Naming();
    ProfileNames captions = ProfileButtonNames(m, c.profile, naming);
    const Mirror before = m;
    EXPECT_EQ(PickOnKeyPage(m, captions, c.profile, c.button, kRight, "Right Key", "Left Key"), c.result);
    EXPECT_EQ(ButtonCode(m, c.profile, c.button), c.stored);
    EXPECT_EQ(captions[static_cast<std::size_t>(c.button - 1)], c.caption);
    if (c.result == PickResult::kLeftKeyKept) {
      EXPECT_EQ(m, before);
    }
  }
}

TEST(LeftKeyRule, OnlyLeftKeyIsTheOneCaptionOfThatName) {
  ProfileNames one{"Left Key", "Backward", "Left Keys", "", "", "", "", "", "", "", "", ""};
  EXPECT_TRUE(IsOnlyLeftKey(one, 1, "Left Key"));
  EXPECT_FALSE(IsOnlyLeftKey(one, 2, "Left Key"));
  EXPECT_FALSE(IsOnlyLeftKey(one, 3, "Left Key"));
  ProfileNames two = one;
  two[11] = "Left Key";
  EXPECT_FALSE(IsOnlyLeftKey(two, 1, "Left Key"));
  EXPECT_FALSE(IsOnlyLeftKey(two, 12, "Left Key"));
  EXPECT_EQ(CountNamed(two, "Left Key"), 2);
  EXPECT_FALSE(IsOnlyLeftKey(one, 13, "Left Key"));
}

TEST_F(ButtonAssignment, ProfileWriteIsOneBlockThenTheReselect) {
  mirror()[image::kModeAndProfileColour] = 0x55;  // stale: the mouse holds 0x21
  StoreButtonCode(mirror(), 2, 3, Code(0x0300E200));
  mirror()[240] ^= 0xFF;  // stale checksums are refreshed
  mirror()[289] ^= 0xFF;
  ASSERT_TRUE(WriteButtonProfiles(s.link, mirror(), false));
  EXPECT_EQ(Steps(s), (std::vector<Step>{{"40 07 00 C0 00 62 00 00", 14, 0},
                                         {"40 06 00 A4 00 1C 00 00", 0, 4},
                                         {"40 05 00 A4 0F 00 00 01", 0, 0},
                                         {"40 05 00 A4 21 00 00 01", 0, 0}}));
  const Image mouse = s.sim.Image();
  EXPECT_EQ(Range(mouse, 249, 4), (std::vector<std::uint8_t>{0x03, 0x00, 0xE2, 0x00}));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile1Section));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile2Section));
  EXPECT_EQ(mirror()[image::kModeAndProfileColour], 0x21);

  s.trace.Clear();
  EXPECT_TRUE(WriteButtonProfiles(s.link, mirror(), true));
  EXPECT_TRUE(s.trace.Entries().empty());
}

TEST_F(ButtonAssignment, ComboKeyGoesAsOneFourByteWrite) {
  StoreComboKeyCode(mirror(), 9, Code(0x07D1F018));
  EXPECT_TRUE(WriteComboKey(s.link, mirror(), 9, true));
  EXPECT_TRUE(s.trace.Entries().empty());
  ASSERT_TRUE(WriteComboKey(s.link, mirror(), 9, false));
  // The key's four bytes, then the vendor checksum, so the mouse's section stays sound.
  const auto lines = s.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "S 40 05 01 9F 07 D1 F0 18");
  EXPECT_EQ(lines[1].substr(0, 14), "S 40 05 00 A3 ");
  EXPECT_EQ(Range(s.sim.Image(), 159, 4), (std::vector<std::uint8_t>{0x07, 0xD1, 0xF0, 0x18}));
  const Image mouse = s.sim.Image();
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
}

TEST_F(ButtonAssignment, AssignmentStoresWritesAndReportsBothNames) {
  CodeNameContext naming = Naming();
  const KeyAssignment a = AssignKeyPageButton(s.link, mirror(), 1, 4, Code(0x0300E900), naming, "Left Key", false);
  EXPECT_EQ(a.result, PickResult::kStored);
  EXPECT_TRUE(a.sent);
  EXPECT_EQ(a.before, kRight);
  EXPECT_EQ(a.beforeName, "Right Key");
  EXPECT_EQ(a.after, Code(0x0300E900));
  EXPECT_EQ(a.afterName, "Volume +");
  EXPECT_EQ(Range(s.sim.Image(), 204, 4), (std::vector<std::uint8_t>{0x03, 0x00, 0xE9, 0x00}));

  s.trace.Clear();
  const KeyAssignment refused = AssignKeyPageButton(s.link, mirror(), 1, 1, kRight, naming, "Left Key", false);
  EXPECT_EQ(refused.result, PickResult::kLeftKeyKept);
  EXPECT_EQ(refused.after, kLeft);
  EXPECT_EQ(refused.afterName, "Left Key");
  EXPECT_TRUE(s.trace.Entries().empty()) << "nothing is sent for a refused pick";

  // A mouse that stopped answering: the pick is stored, the write reports the failure.
  s.sim.AddFault(UnplugAfter(s.sim.ReportCount() + 1));
  const KeyAssignment lost = AssignKeyPageButton(s.link, mirror(), 2, 5, kRight, naming, "Left Key", false);
  EXPECT_EQ(lost.result, PickResult::kStored);
  EXPECT_FALSE(lost.sent);
}

TEST(FunctionText, NamesAndCodes) {
  CodeNameContext naming;
  naming.language = &English();
  naming.icType = DeviceType::kI2C;
  naming.fireKeys[0] = {3, 30, false};
  CodeBuildContext build;
  build.icType = DeviceType::kI2C;
  build.fireKeys = naming.fireKeys;
  build.fireKeys[0].continuous = true;
  build.masks.middle = 0x08;
  build.gunDisplay = true;
  build.offset = 0x25;
  CodeBuildContext flash = build;
  flash.icType = DeviceType::kFlash;
  CodeBuildContext noGuns = build;
  noGuns.gunDisplay = false;

  struct Case {
    const char* text;
    const CodeBuildContext& context;
    std::optional<std::uint32_t> code;
    const char* error;  // part of the error when there is no code
  } cases[] = {
      {"Right Key", build, 0x01020000, ""},
      {"volume +", build, 0x0300E900, ""},
      {"Middle Key", build, 0x01040008, ""},
      {"Fire Key1", build, 0x0692001E, ""},
      {"Game Mode", build, 0x07D1F025, ""},
      {"Game Mode", noGuns, 0x07810000, ""},
      {"Key Off", build, 0x00000000, ""},
      {"Fire Macro Key", build, 0x100130FF, ""},
      {"Fire Macro Key", flash, std::nullopt, "no function is named 'Fire Macro Key'"},
      {"0B150208", build, 0x0B150208, ""},
      {"0300cd00", build, std::nullopt, "upper-case"},
      {"Frob", build, std::nullopt, "no function is named 'Frob'"},
      {"", build, std::nullopt, "no function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto code = FunctionFromText(c.text, c.context, naming, error);
    if (c.code) {
      ASSERT_TRUE(code) << error;
      EXPECT_EQ(code->Text(), Code(*c.code).Text());
    } else {
      EXPECT_FALSE(code);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }

  // Two fire keys with the same shots and interval but different ticks: both are "Fire Key1".
  naming.fireKeys[1] = naming.fireKeys[0];
  build.fireKeys[1] = {3, 30, false};
  std::string error;
  EXPECT_FALSE(FunctionFromText("Fire Key1", build, naming, error));
  EXPECT_NE(error.find("0692001E"), std::string::npos) << error;
  EXPECT_NE(error.find("0612001E"), std::string::npos) << error;
}

TEST_F(ButtonAssignment, BuildContextTakesTheSettingsTheImageCarries) {
  Mirror& m = mirror();
  StoreButtonCode(m, 2, 7, Code(0x01040004));  // a middle key with its Combo Enable mask
  StoreButtonCode(m, 1, 6, Code(0x09020010));
  StoreButtonCode(m, 1, 10, Code(0x05020000));  // aim level 3 in the office profile
  StoreButtonCode(m, 2, 10, Code(0x05040000));
  StoreButtonCode(m, 1, 3, Code(0x0612001E));  // fire key 1 without its tick...
  StoreButtonCode(m, 2, 3, Code(0x0692001E));  // ...and with it
  StoreComboKeyCode(m, 3, Code(0x07810125));
  const CodeNameContext naming = Naming();
  ASSERT_EQ(naming.fireKeys[0].repeatCount, 3);

  const CodeBuildContext office = BuildContextFromImage(m, 1, DeviceType::kI2C, true, naming);
  EXPECT_EQ(office.masks.middle, 0x00) << "the office profile's own middle key wins";
  EXPECT_EQ(office.masks.dpiDown, 0x10);
  EXPECT_EQ(office.masks.backward, 0x00);
  EXPECT_EQ(office.aimLevel, 3);
  // The continue box as the filled screens show it: profile 2's carrier is shown last.
  EXPECT_TRUE(office.fireKeys[0].continuous);
  EXPECT_EQ(office.offset, 0x125);
  EXPECT_TRUE(office.gunDisplay);

  const CodeBuildContext game = BuildContextFromImage(m, 2, DeviceType::kI2C, false, naming);
  EXPECT_EQ(game.masks.middle, 0x04);
  EXPECT_EQ(game.masks.dpiDown, 0x10) << "taken from the other profile when this one has none";
  EXPECT_EQ(game.aimLevel, 5);
  EXPECT_TRUE(game.fireKeys[0].continuous);
}

// Factory image 1 holds 07 D1 F0 18 in combination key 4: the game profile's switch with the
// specified colour. Picking "Game Mode" again for a combination key keeps that colour.
TEST_F(ButtonAssignment, AProfileSwitchPickedAgainKeepsTheColourNamingFound) {
  Mirror& m = mirror();
  ASSERT_EQ(ComboKeyCode(m, 4), Code(0x07D1F018));
  StoreButtonCode(m, 1, 9, Code(0x07823000));  // the third profile's switch, colour entry 3
  CodeBuildContext build = BuildContextFromImage(m, 2, DeviceType::kI2C, true, Naming());
  EXPECT_EQ(build.profileColourEntries, (std::array<int, 3>{0, 10, 3}));
  build.comboKeyOrigin = true;
  EXPECT_EQ(FunctionCodeValueForTag(2301, build), Code(0x0781F018));
  EXPECT_EQ(FunctionCodeValueForTag(2302, build), Code(0x07823018));
}

}  // namespace
}  // namespace orvane
