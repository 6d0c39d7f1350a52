/*
 * Exercises the write-back routines that send parts of the session's image to the simulated mouse.
 * They cover sections written in small pieces with fresh checksums, areas written as a 0x07
 * command plus its data reports, the profile reselect, live field writes, and the whole-image
 * write with its restart. The fixture finds the device, spoils the checksum bytes held in the
 * mirror and the patch header, and clears the trace, so every test shows that the routine computes
 * checksums itself. Shape reduces the trace to each command's first six bytes and the number of
 * data reports after it. Most tests check the order and size of what went out through that
 * summary.
 */
#include "image/write_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "device/sim_fixture.h"
#include "image/checksum.h"

namespace orvane {
namespace {

using testing::SimStack;

// The command reports (0x40) of a trace with the number of data reports after each.
std::vector<std::pair<std::string, int>> Shape(const SimStack& s) {
  std::vector<std::pair<std::string, int>> out;
  for (const TraceEntry& e : s.trace.Entries()) {
    // substr(2, 17) skips the first two characters and keeps six bytes written as "XX XX XX XX XX
    // XX" (12 digits plus 5 spaces is 17). Data reports that come before any command are not
    // counted.
    if (e.kind == 'S' && e.bytes[0] == 0x40) out.emplace_back(FormatTraceEntry(e).substr(2, 17), 0);
    else if (e.kind == 'S' && e.bytes[0] == 0x41 && !out.empty()) ++out.back().second;
  }
  return out;
}

class WriteBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.session.ReFindDev());
    state().ImageMirror[163] ^= 0xFF;  // stale checksums the patterns must refresh
    state().ImageMirror[191] ^= 0xFF;
    state().ImageMirror[240] ^= 0xFF;
    state().ImageMirror[289] ^= 0xFF;
    state().patchHeader[15] ^= 0xFF;
    s.trace.Clear();
  }
  ImageState& state() { return s.session.State(); }
  SimStack s;
};

template <typename Bytes>
std::vector<std::uint8_t> Range(const Bytes& bytes, std::size_t first, std::size_t size) {
  // Copies bytes first through first+size-1; the caller must keep that range inside bytes.
  return {bytes.begin() + static_cast<std::ptrdiff_t>(first),
          bytes.begin() + static_cast<std::ptrdiff_t>(first + size)};
}

TEST_F(WriteBackTest, EachPatternSendsItsAreaWithFreshChecksums) {
  using Shape = std::vector<std::pair<std::string, int>>;
  // In "40 07 01 30 00 A8", 0x0130 is 304 and 0x00A8 is 168 bytes, which at seven per report is 24
  // reports. The macro block's 656 bytes go as two 328-byte (0x148) writes, at 496 (0x1F0) and at
  // 824 (0x338), 47 reports each. The patch header sends 16 bytes at 1008 (0x3F0) in three
  // reports.
  struct Case {
    const char* name;
    std::function<bool(DeviceLink&, ImageState&)> write;
    Shape shape;  // commands and their data report counts; empty: not checked here
    std::size_t first;
    std::function<std::vector<std::uint8_t>(const ImageState&)> sent;  // what the mouse must hold
  } cases[] = {
      {"vendor", [](DeviceLink& l, ImageState& st) { return WriteVendorSection(l, st.ImageMirror); },
       {}, 0, [](const ImageState& st) { return Range(st.ImageMirror, 0, 164); }},
      {"user", [](DeviceLink& l, ImageState& st) { return WriteUserSection(l, st.ImageMirror); },
       {}, 164, [](const ImageState& st) { return Range(st.ImageMirror, 164, 28); }},
      {"gun table", [](DeviceLink& l, ImageState& st) { return WriteGunTable(l, st); },
       {{"40 07 01 30 00 A8", 24}}, 304, [](const ImageState& st) { return Range(st.gunTable, 0, 168); }},
      {"macro block", [](DeviceLink& l, ImageState& st) { return WriteDeviceMacroArea(l, st); },
       {{"40 07 01 F0 01 48", 47}, {"40 07 03 38 01 48", 47}}, 496,
       [](const ImageState& st) { return Range(st.deviceMacroMirror, 0, 656); }},
      {"patch header", [](DeviceLink& l, ImageState& st) { return WritePatchHeader(l, st); },
       {{"40 07 03 F0 00 10", 3}}, 1008, [](const ImageState& st) { return Range(st.patchHeader, 0, 16); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again for each case, so each case starts with stale checksums and an empty trace
    // on the same session.
    SetUp();
    ImageState& st = state();
    // Index-valued macro bytes and a gun table of 0x3C differ from what the mouse held, so a write
    // that was skipped shows up in the comparison.
    for (std::size_t i = 0; i < st.deviceMacroMirror.size(); ++i)
      st.deviceMacroMirror[i] = static_cast<std::uint8_t>(i);
    st.gunTable.fill(0x3C);
    ASSERT_TRUE(c.write(s.link, st));
    if (!c.shape.empty()) {
      EXPECT_EQ(::orvane::Shape(s), c.shape);
    }
    const auto expected = c.sent(st);
    EXPECT_EQ(Range(s.sim.Image(), c.first, expected.size()), expected);
  }
  // Checked once after all cases: the patch header write must leave the patch LED section checksum
  // valid on the mouse.
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kPatchLedSection));
}

TEST_F(WriteBackTest, SectionWritesGoInThreeBytePiecesWithAFreshChecksum) {
  ASSERT_TRUE(WriteVendorSection(s.link, state().ImageMirror));
  // Bytes go three per 0x05 command. The 164 vendor bytes need 55 commands and the 28 user bytes
  // need 10.
  EXPECT_EQ(s.Count('S', 0x40, 0x05), 55);
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kVendorSection));
  s.trace.Clear();
  ASSERT_TRUE(WriteUserSection(s.link, state().ImageMirror));
  EXPECT_EQ(s.Count('S', 0x40, 0x05), 10);
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kUserSection));
}

TEST_F(WriteBackTest, ProfilesAndInfoBlockThenTheReselect) {
  // Twelve bytes, which the second command writes to 290..301.
  state().infoSendBuffer = {7, 8, 2, 0, 30, 4, 0, 30, 7, 0, 30, 0};
  state().ImageMirror[192] = 0x05;  // an edited assignment
  ASSERT_TRUE(WriteProfilesAndInfoBlock(s.link, state()));
  // First the profiles at 192 (98 bytes, 14 reports) and the info block at 290 (12 bytes, 2
  // reports). Then the reselect reads the 28 user bytes at 164 with 0x06 and writes byte 164 twice
  // with 0x05: first 0x0F, then the value it read.
  EXPECT_EQ(Shape(s), (std::vector<std::pair<std::string, int>>{{"40 07 00 C0 00 62", 14},
                                                                {"40 07 01 22 00 0C", 2},
                                                                {"40 06 00 A4 00 1C", 0},
                                                                {"40 05 00 A4 0F 00", 0},
                                                                {"40 05 00 A4 00 00", 0}}));
  const Image mouse = s.sim.Image();
  EXPECT_EQ(mouse[192], 0x05);
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile1Section));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile2Section));
  EXPECT_TRUE(std::equal(mouse.begin() + 290, mouse.begin() + 302, state().infoSendBuffer.begin()));
}

TEST_F(WriteBackTest, ReselectCopiesAndResendsOnlyWhatArrived) {
  // The user section comes back in four replies: 164..170, 171..177, 178..184, 185..191.
  struct Case {
    const char* name;
    int lostReply;     // 1..4, 0: none lost
    bool mouse;
    bool reselected;   // 164 sent as 0x0F, then as read
    std::vector<std::size_t> kept;  // mirror bytes that keep the edited value
  } cases[] = {
      {"whole", 0, true, true, {}},
      {"mode byte lost", 1, true, false, {164, 170}},
      {"third reply lost", 3, true, true, {178, 184}},
      {"no mouse", 0, false, false, {164, 191}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (!c.mouse) s.transport.ForgetDevice();
    Mirror& m = state().ImageMirror;
    std::fill(m.begin() + 164, m.begin() + 192, 0x77);
    // FailFetch(count + n) fails the n-th fetch from now, which here is the n-th reply of the user
    // section read.
    if (c.lostReply) s.sim.AddFault(FailFetch(s.sim.GetFeatureCount() + static_cast<std::uint64_t>(c.lostReply)));
    // Only a complete read with a device present returns true. A lost reply leaves its seven bytes
    // as edited, and losing the first reply, which holds byte 164, also skips the reselect.
    EXPECT_EQ(ReselectAfterProfileWrite(s.link, m), c.lostReply == 0 && c.mouse);
    const Image mouse = s.sim.Image();
    for (std::size_t at = 164; at < 192; ++at) {
      const bool kept = !c.kept.empty() && at >= c.kept[0] && at <= c.kept[1];
      EXPECT_EQ(m[at], kept ? 0x77 : mouse[at]) << at;
    }
    const auto shape = Shape(s);
    const bool reselected = std::count(shape.begin(), shape.end(), std::pair<std::string, int>{"40 05 00 A4 0F 00", 0}) == 1;
    EXPECT_EQ(reselected, c.reselected);
    EXPECT_EQ(s.sim.Image()[164], mouse[164]);  // the mouse is never left on profile 15
  }
}

TEST_F(WriteBackTest, LiveFieldWritesKeepTheMouseSectionsSound) {
  Mirror& m = state().ImageMirror;
  // Stale checksums in the mirror too: the field write must compute them afresh.
  const std::array<std::uint8_t, 4> combo{0x07, 0x81, 0xF0, 0x18};
  // Four bytes at 159 end at 162, right next to the vendor checksum at 163.
  ASSERT_TRUE(WriteField(s.link, m, 159, combo));  // combination key 9, the long form
  ASSERT_TRUE(WriteField(s.link, m, 43, std::array<std::uint8_t, 1>{3}));
  ASSERT_TRUE(WriteField(s.link, m, 48, std::array<std::uint8_t, 2>{0x12, 0x34}));
  const ByteWrite mode[] = {{164, 0x31}, {170, 0x18}, {42, 0x7E}};
  ASSERT_TRUE(WriteFieldBytes(s.link, m, mode));
  const Image mouse = s.sim.Image();
  EXPECT_EQ(Range(mouse, 159, 4), Range(combo, 0, 4));
  EXPECT_EQ(Range(mouse, 48, 2), (std::vector<std::uint8_t>{0x12, 0x34}));
  EXPECT_EQ(mouse[43], 3);
  EXPECT_EQ(mouse[164], 0x31);
  EXPECT_EQ(mouse[42], 0x7E);
  // The mirror is updated along with the mouse, checksums included, so the two agree over 0..191.
  EXPECT_EQ(Range(mouse, 0, 192), Range(m, 0, 192));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kUserSection));
  // The mode bytes: three writes, then one checksum per section they touch.
  const auto shape = Shape(s);
  ASSERT_GE(shape.size(), 5u);
  // The last two commands are the checksum writes: 0xA3 is 163 (vendor, touched by byte 42) and
  // 0xBF is 191 (user, touched by 164 and 170).
  EXPECT_EQ(shape[shape.size() - 2].first.substr(0, 11), "40 05 00 A3");
  EXPECT_EQ(shape.back().first.substr(0, 11), "40 05 00 BF");

  // A field outside the two sections, or one that reaches into a checksum, changes nothing.
  s.trace.Clear();
  const Mirror before = m;
  // 163 and 191 are checksum bytes, and 192 and 290 lie past the user section; each of these
  // single-byte writes is refused.
  for (std::size_t at : {163u, 191u, 192u, 290u})
    EXPECT_FALSE(WriteField(s.link, m, at, std::array<std::uint8_t, 1>{1})) << at;
  EXPECT_FALSE(WriteField(s.link, m, 162, std::array<std::uint8_t, 2>{1, 2}));
  // A five-byte field is refused even at 0, inside the vendor section.
  EXPECT_FALSE(WriteField(s.link, m, 0, std::array<std::uint8_t, 5>{}));
  const ByteWrite stray[] = {{164, 1}, {240, 1}};
  // One stray byte at 240 refuses the whole batch, so 164 is not written either and the mirror
  // stays as it was.
  EXPECT_FALSE(WriteFieldBytes(s.link, m, stray));
  EXPECT_EQ(m, before);
  EXPECT_TRUE(s.trace.Entries().empty());
}

TEST_F(WriteBackTest, CustomerIdsOfAQL840GoTo340) {
  std::array<std::uint8_t, 12> block{};
  block[0] = 0x21;
  block[1] = 0x43;
  ASSERT_TRUE(WriteInfoBlockAt340(s.link, block));
  // 0x0154 is 340, and the twelve bytes go in two reports.
  EXPECT_EQ(Shape(s), (std::vector<std::pair<std::string, int>>{{"40 07 01 54 00 0C", 2}}));
  EXPECT_EQ(s.sim.Image()[340], 0x21);
  EXPECT_EQ(s.sim.Image()[341], 0x43);
}

TEST_F(WriteBackTest, WholeImageEndsInARestartAndAFreshRead) {
  state().DataBuf[170] = 0x18;
  const int reads = s.session.FullReadCount();
  // The callback performs the fresh read after the restart; the read count rising by one shows
  // that WriteWholeImage called it.
  ASSERT_TRUE(WriteWholeImage(s.link, state(), [&] { s.session.ReFindDev(); }));
  const auto shape = Shape(s);
  ASSERT_GE(shape.size(), 2u);
  // The whole image goes first as a single 0x07 command with 293 data reports, followed by the
  // 0x0E restart command.
  EXPECT_EQ(shape[0], (std::pair<std::string, int>{"40 07 00 00 08 00", 293}));
  EXPECT_EQ(shape[1].first, "40 0E 00 00 00 00");
  EXPECT_EQ(s.session.FullReadCount(), reads + 1);
  EXPECT_EQ(s.sim.Image()[170], 0x18);
}

TEST(DefaultImages, LoadedByTheDefaultType) {
  const DefaultImages i2c = LoadDefaultImages(DeviceType::kI2C);
  // images is indexed from 0, so images[1] is factory image 2; the I2C type gets no flash images.
  EXPECT_EQ(i2c.images[1], testing::FactoryImage(2));
  EXPECT_TRUE(i2c.flashImages[0].empty());
  const DefaultImages flash = LoadDefaultImages(DeviceType::kFlash);
  // Each flash image is 32 blocks of 2048 bytes. Only its start is compared with factory image 3,
  // and the plain images stay all zero.
  ASSERT_EQ(flash.flashImages[2].size(), 32u * 2048u);
  const Image third = testing::FactoryImage(3);
  EXPECT_TRUE(std::equal(third.begin(), third.end(), flash.flashImages[2].begin()));
  EXPECT_EQ(flash.images[0], Image{});
  // kNone loads nothing of either kind.
  const DefaultImages none = LoadDefaultImages(DeviceType::kNone);
  EXPECT_EQ(none.images[0], Image{});
  EXPECT_TRUE(none.flashImages[0].empty());
}

}  // namespace
}  // namespace orvane
