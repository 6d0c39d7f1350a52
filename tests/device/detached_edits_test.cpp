// Settings changed while no mouse is open reach the next mouse once it has been read.

#include "image/detached_edits.h"

#include <gtest/gtest.h>

#include <array>

#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "image/write_back.h"

namespace orvane {
namespace {

using testing::SimStack;

constexpr std::size_t kVendorField = 50, kUserField = 170, kProfileByte = 200;
constexpr std::size_t kMouseOwnVendor = 60, kMouseOwnProfile = 210;

// A mouse whose own settings differ from the default image in two places, and a window that
// showed the default image before it came.
struct DetachedStack : SimStack {
  DetachedStack() : SimStack(MouseWithOwnSettings()) {
    sim.Unplug();
    session.InitNoDevice();
    sim.Plug();
    trace.Clear();
  }
  static SimulatedMouseConfig MouseWithOwnSettings() {
    SimulatedMouseConfig c = Defaults();
    c.image[kMouseOwnVendor] ^= 0x11;
    c.image[kMouseOwnProfile] ^= 0x22;
    for (const Section* s : {&image::kVendorSection, &image::kProfile1Section}) SetSectionChecksum(c.image, *s);
    return c;
  }
  // What the screens do with no mouse: live writes that reach nothing.
  void EditWithoutMouse() {
    Mirror& m = session.State().ImageMirror;
    const std::array<std::uint8_t, 1> vendor{static_cast<std::uint8_t>(m[kVendorField] + 1)};
    const std::array<std::uint8_t, 1> user{static_cast<std::uint8_t>(m[kUserField] + 1)};
    EXPECT_FALSE(WriteField(link, m, kVendorField, vendor));
    EXPECT_FALSE(WriteField(link, m, kUserField, user));
    m[kProfileByte] ^= 0x0F;
    EXPECT_FALSE(WriteProfileSections(link, m));
    edited = m;
  }
  Mirror edited{};
};

TEST(DetachedEdits, ReachTheNextMouseOverItsOwnSettings) {
  DetachedStack s;
  s.EditWithoutMouse();
  ASSERT_TRUE(s.session.ReFindDev());
  const Image mouse = s.sim.Image();
  for (const std::size_t at : {kVendorField, kUserField, kProfileByte})
    EXPECT_EQ(mouse[at], s.edited[at]) << "byte " << at;
  // The mouse's own settings that nobody touched stay as they were.
  const Image own = DetachedStack::MouseWithOwnSettings().image;
  EXPECT_EQ(mouse[kMouseOwnVendor], own[kMouseOwnVendor]);
  EXPECT_EQ(mouse[kMouseOwnProfile], own[kMouseOwnProfile]);
  for (const Section* sec : {&image::kVendorSection, &image::kUserSection, &image::kProfile1Section,
                             &image::kProfile2Section})
    EXPECT_TRUE(SectionChecksumValid(mouse, *sec)) << sec->area.first;
  // The screens show what the mouse now holds.
  EXPECT_TRUE(std::equal(s.session.State().ImageMirror.begin(), s.session.State().ImageMirror.end(), mouse.begin()));
  EXPECT_TRUE(s.screens.texts.empty());
  EXPECT_FALSE(s.session.KeepingDetachedEdits());
  // Given once: the next read sends nothing.
  s.trace.Clear();
  ASSERT_TRUE(s.session.Btn_Read());
  EXPECT_EQ(s.Count('S', 0x41), 0);
  EXPECT_EQ(s.Count('S', 0x40, 0x05), 0);
}

TEST(DetachedEdits, NoEditsNoWrites) {
  DetachedStack s;
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.Count('S', 0x41), 0);
  EXPECT_EQ(s.Count('S', 0x40, 0x05), 0);
  EXPECT_EQ(s.sim.Image(), DetachedStack::MouseWithOwnSettings().image);
}

TEST(DetachedEdits, AnUnplugStartsKeepingEditsForTheNextMouse) {
  SimStack s;
  ASSERT_TRUE(s.session.ReFindDev());
  s.sim.Unplug();
  s.session.ClearDeviceState();
  Mirror& m = s.session.State().ImageMirror;
  const std::array<std::uint8_t, 1> user{static_cast<std::uint8_t>(m[kUserField] ^ 0x01)};
  EXPECT_FALSE(WriteField(s.link, m, kUserField, user));
  s.sim.Plug();
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.sim.Image()[kUserField], user[0]);
}

TEST(DetachedEdits, AReadThatLostRepliesSendsNothingAndSaysSo) {
  DetachedStack s;
  s.EditWithoutMouse();
  s.sim.AddFault(FailFetch(s.sim.GetFeatureCount() + 20));
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.Count('S', 0x41), 0);
  EXPECT_EQ(s.Count('S', 0x40, 0x05), 0);
  ASSERT_EQ(s.screens.texts.size(), 2u);  // the lost replies, then the edits not given
  EXPECT_NE(s.screens.texts[1].find("not sent"), std::string::npos) << s.screens.texts[1];
  EXPECT_FALSE(s.session.KeepingDetachedEdits());
}

TEST(DetachedEdits, AReportRateChosenWithoutTheMouseRestartsIt) {
  DetachedStack s;
  Mirror& m = s.session.State().ImageMirror;
  const std::array<std::uint8_t, 1> rate{static_cast<std::uint8_t>(m[image::kOptions4] ^ 0x10)};
  EXPECT_FALSE(WriteField(s.link, m, image::kOptions4, rate));
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.sim.Image()[image::kOptions4], rate[0]);
  EXPECT_EQ(s.sim.Restarts(), 1);
  EXPECT_EQ(s.session.FullReadCount(), 2);  // the first read, then the one after the restart
}

}  // namespace
}  // namespace orvane
