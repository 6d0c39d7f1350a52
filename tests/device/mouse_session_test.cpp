/*
 * Tests MouseSession end to end on a simulated mouse built by SimStack. Each test shapes the
 * mouse's image or the session config, runs ReFindDev, Btn_Read or InitNoDevice, and then checks
 * four things: the identify result, the traced feature reports, the image buffers and the recorded
 * screen calls. DataBuf keeps the bytes as read, while ImageMirror is the copy where sections with
 * bad checksums are repaired. Faults are placed by absolute report number, taken from the sim's
 * counters after the first read, so they hit only the read that follows.
 */
#include "device/mouse_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "device/sim_fixture.h"
#include "image/checksum.h"

namespace orvane {
namespace {

using testing::SimStack;

// The line count works out as 2 probe + 2 device information + 3 info block + 1 read command + 293
// replies = 301. lines[4] is the info block command, which reads 0x0C bytes from 0x0122 (290), and
// lines[7] is the full-read command.
TEST(ReadDevInfo, AcceptedMouseIsReadInFullWithOneCommandAnd293Replies) {
  SimStack s;
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.session.LastIdentifyResult(), IdentifyResult::kAccepted);
  const auto lines = s.Lines();
  // Probe (command and reply), device information, the info block, then the full read.
  ASSERT_EQ(lines.size(), 2u + 2u + 3u + 1u + 293u);
  EXPECT_EQ(lines[4], "S 40 09 01 22 00 0C 00 00");
  EXPECT_EQ(lines[7], "S 40 09 00 00 08 00 00 00");
  EXPECT_EQ(s.Count('S', 0x41), 0);  // a read writes nothing
  EXPECT_EQ(s.session.State().DataBuf, s.sim.Image());
  EXPECT_FALSE(s.session.Refreshing());
  EXPECT_EQ(s.session.DeviceICType(), DeviceType::kI2C);
  // The screens switch the timer off, block input, fill, restart the timer and only then unblock.
  EXPECT_EQ(s.screens.calls, (std::vector<std::string>{"notimer", "blockers", "fill", "timer", "unblock"}));
}

// Empty status and marker keep the SimStack defaults, but typeByte and bytes45 are copied into the
// mouse config even when empty; messages lists the ids expected through ShowMessage or
// ShowPlainMessage.
struct InfoCase {
  const char* name;
  SimDeviceType type;
  std::optional<std::uint8_t> status, marker, typeByte;
  std::optional<InfoBytes45> bytes45;
  DeviceType defaultType;
  IdentifyResult expected;
  std::vector<int> messages;
};

class ReadDevInfoBranches : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ReadDevInfoBranches, StopWhereTheReplySays) {
  const InfoCase& c = GetParam();
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.type = c.type;
  if (c.status) mouse.status = *c.status;
  if (c.marker) mouse.marker = *c.marker;
  mouse.typeByte = c.typeByte;
  mouse.info45 = c.bytes45;
  // A QL840 keeps its customer ids at 340, where factory image 1 has gun data.
  if (c.type == SimDeviceType::kQL840) mouse.customerIds = CustomerIds{0, 0};
  SessionConfig config = testing::DefaultSessionConfig();
  config.startup.DefaultICType = c.defaultType;
  SimStack s(mouse, config);
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.session.LastIdentifyResult(), c.expected);
  EXPECT_EQ(s.screens.messages, c.messages);
  // The info block and the full read each send one 40 09 command, so exactly two appear only when
  // the mouse is accepted.
  const bool read = c.expected == IdentifyResult::kAccepted;
  EXPECT_EQ(s.Count('S', 0x40, 0x09) == 2, read);
  EXPECT_EQ(s.screens.Called("nodevice"), c.expected == IdentifyResult::kTypeMismatch);
}

// Status 128 and 130 pass and 1 does not; a kQL840 mouse on an I2C or Flash image, or an I2C mouse
// on a kQL840 image, shows message 102, and a kNone default accepts the kQL840 mouse.
INSTANTIATE_TEST_SUITE_P(
    Branches, ReadDevInfoBranches,
    ::testing::Values(
        InfoCase{"status128", SimDeviceType::kI2C, 128, {}, {}, {}, DeviceType::kI2C, IdentifyResult::kAccepted, {}},
        InfoCase{"status130", SimDeviceType::kI2C, 130, {}, {}, {}, DeviceType::kI2C, IdentifyResult::kAccepted, {}},
        InfoCase{"status1", SimDeviceType::kI2C, 1, {}, {}, {}, DeviceType::kI2C, IdentifyResult::kReplyRejected, {}},
        InfoCase{"badMarker", SimDeviceType::kI2C, {}, 0x5B, {}, {}, DeviceType::kI2C, IdentifyResult::kReplyRejected, {}},
        InfoCase{"unknownType", SimDeviceType::kI2C, {}, {}, 0x80, {}, DeviceType::kI2C, IdentifyResult::kUnknownType, {}},
        InfoCase{"ql840OnI2CImage", SimDeviceType::kQL840, {}, {}, {}, {}, DeviceType::kI2C, IdentifyResult::kTypeMismatch, {102}},
        InfoCase{"ql840OnFlashImage", SimDeviceType::kQL840, {}, {}, {}, {}, DeviceType::kFlash, IdentifyResult::kTypeMismatch, {102}},
        InfoCase{"i2cOnQL840Image", SimDeviceType::kI2C, {}, {}, {}, {}, DeviceType::kQL840, IdentifyResult::kTypeMismatch, {102}},
        InfoCase{"ql840OnQL840Image", SimDeviceType::kQL840, {}, {}, {}, {}, DeviceType::kQL840, IdentifyResult::kAccepted, {}},
        InfoCase{"ql840Bytes45Wrong", SimDeviceType::kQL840, {}, {}, {}, InfoBytes45{0, 25}, DeviceType::kQL840, IdentifyResult::kQL840Refused, {}},
        InfoCase{"ql840OnUntypedImage", SimDeviceType::kQL840, {}, {}, {}, {}, DeviceType::kNone, IdentifyResult::kAccepted, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same info command as for I2C, but at 0x0154 (340) instead of 0x0122 (290).
TEST(ReadDevInfo, QL840ReadsItsInfoBlockAt340) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.type = SimDeviceType::kQL840;
  mouse.customerIds = CustomerIds{0, 0};
  SessionConfig config = testing::DefaultSessionConfig();
  config.startup.DefaultICType = DeviceType::kQL840;
  SimStack s(mouse, config);
  ASSERT_TRUE(s.session.ReFindDev());
  ASSERT_EQ(s.session.LastIdentifyResult(), IdentifyResult::kAccepted);
  EXPECT_EQ(s.Lines()[4], "S 40 09 01 54 00 0C 00 00");
  // From the full read on it counts as I2C.
  EXPECT_EQ(s.session.DeviceICType(), DeviceType::kI2C);
}

// Rejected ids stop after the info block, so the screens only get the timer off, plain message 107
// and the timer back, with no blockers and no fill.
TEST(ReadDevInfo, ForeignCustomerIdsPauseTheWatchAndLeaveTheImageUnread) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.customerIds = CustomerIds{0x12, 0x34};
  SimStack s(mouse);
  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.session.LastIdentifyResult(), IdentifyResult::kIdsRejected);
  EXPECT_EQ(s.screens.calls, (std::vector<std::string>{"notimer", "plain", "timer"}));
  EXPECT_EQ(s.screens.messages, (std::vector<int>{107}));
  EXPECT_EQ(s.session.LastCustomerIds(), (std::array<std::uint8_t, 2>{0x12, 0x34}));
  EXPECT_EQ(s.Count('S', 0x40, 0x09), 1);  // only the info block
}

// Either the startup pair (FF FF here) or the layout pair admits a mouse; 05 07 fails because only
// the product differs from the layout pair, and FF 00 matches neither.
TEST(ReadDevInfo, EitherAcceptedPairLetsTheMouseIn) {
  struct Case {
    CustomerIds ids;
    int layoutVendor, layoutProduct;
    bool accepted;
  } cases[] = {{{0xFF, 0xFF}, -1, -1, true},   // the default image's expected ids
               {{0x05, 0x06}, 5, 6, true},     // the layout table's pair
               {{0x05, 0x07}, 5, 6, false},
               {{0xFF, 0x00}, -1, -1, false}};
  for (const Case& c : cases) {
    SimulatedMouseConfig mouse = SimStack::Defaults();
    mouse.customerIds = c.ids;
    SessionConfig config = testing::DefaultSessionConfig();
    config.layoutExpectedVendor = c.layoutVendor;
    config.layoutExpectedProduct = c.layoutProduct;
    SimStack s(mouse, config);
    ASSERT_TRUE(s.session.ReFindDev());
    EXPECT_EQ(s.session.LastIdentifyResult() == IdentifyResult::kAccepted, c.accepted)
        << int(c.ids.vendor) << "," << int(c.ids.product);
  }
}

// Byte 163 is the vendor checksum and bytes 164 to 191 the user section, so exactly those two
// repairs are expected. DataBuf and the sim's own image still equal the damaged bytes.
TEST(FullRead, BadSectionsAreRepairedInMemoryOnly) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.image[163] ^= 0xFF;  // vendor checksum broken
  std::fill(mouse.image.begin() + 164, mouse.image.begin() + 192, 0);  // user section zero
  SimStack s(mouse);
  ASSERT_TRUE(s.session.ReFindDev());
  const RepairReport& r = s.session.LastRepairs();
  EXPECT_TRUE(r.vendor);
  EXPECT_TRUE(r.user);
  EXPECT_FALSE(r.profile1);
  EXPECT_FALSE(r.profile2);
  EXPECT_TRUE(SectionChecksumValid(s.session.State().ImageMirror, image::kVendorSection));
  EXPECT_EQ(s.session.State().ImageMirror[166], 1);
  EXPECT_EQ(s.session.State().DataBuf, mouse.image);
  EXPECT_EQ(s.sim.Image(), mouse.image);  // nothing went back to the mouse
}

// DataBuf is changed before the snapshot so that any overwrite by the failed read would show.
// FailSend at the next set-feature number makes the read command itself fail.
TEST(FullRead, AReadThatNeverStartedLeavesTheImageAndTheScreensAlone) {
  SimStack s;
  ASSERT_TRUE(s.session.ReFindDev());
  ImageState& state = s.session.State();
  state.DataBuf[100] ^= 0x5A;  // something only this tool holds
  const ImageState before = state;
  s.screens.calls.clear();
  s.sim.AddFault(FailSend(s.sim.SetFeatureCount() + 1));
  EXPECT_FALSE(s.session.Btn_Read());
  EXPECT_FALSE(s.session.LastFullRead().sent);
  EXPECT_EQ(state.DataBuf, before.DataBuf);
  EXPECT_EQ(state.ImageMirror, before.ImageMirror);
  EXPECT_EQ(state.patchHeader, before.patchHeader);
  EXPECT_FALSE(s.screens.Called("fill"));
  ASSERT_EQ(s.screens.texts.size(), 1u);
  EXPECT_NE(s.screens.texts[0].find("did not take the read command"), std::string::npos);
  EXPECT_EQ(s.screens.calls.back(), "unblock");
  EXPECT_FALSE(s.session.Refreshing());
}

// Fetch numbers +7 and +290 land on pieces 6 and 289, counting from 0 after the read command.
// Piece 6 covers bytes 42 to 48, so each reply carries 7 bytes, and a lost reply leaves them 0xFF.
// Btn_Read still returns true, and report only decides whether a text is shown.
TEST(FullRead, LostRepliesAreCountedAndTold) {
  for (bool report : {true, false}) {
    SimStack s;
    ASSERT_TRUE(s.session.ReFindDev());
    s.sim.AddFault(FailFetch(s.sim.GetFeatureCount() + 7));
    s.sim.AddFault(FailFetch(s.sim.GetFeatureCount() + 290));
    EXPECT_TRUE(s.session.Btn_Read(report));
    const ReadResult& read = s.session.LastFullRead();
    EXPECT_EQ(read.FailedReplies(), 2u);
    EXPECT_EQ(read.failedPieces, (std::vector<std::size_t>{6, 289}));
    EXPECT_TRUE(std::all_of(s.session.State().DataBuf.begin() + 42, s.session.State().DataBuf.begin() + 49,
                            [](std::uint8_t b) { return b == 0xFF; }));
    ASSERT_EQ(s.screens.texts.size(), report ? 1u : 0u);
    if (report) {
      EXPECT_NE(s.screens.texts[0].find("2 of the 293 replies"), std::string::npos) << s.screens.texts[0];
    }
  }
}

// The screens force the LED package by the lighting type, and the repairs of the next read go
// by what the screens show: an RGB mouse is repaired as one, whatever byte 5 says.
TEST(FullRead, RepairsGoByThePackageTheLightingTypeForces) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.image[image::kLedModeByte] = 0x05;  // RGB lighting
  mouse.image[image::kOptions5] = 0x0F;     // package bits 0: "A-Tech LED"
  mouse.image[image::kLedInit0] = 0x11;
  mouse.image[image::kLedInit1] = 0x22;
  mouse.image[200] = 0x09;                  // an assignment of its own in profile 1
  // The checksums are recomputed after the edits, so the first read needs no repair and the later
  // repairs come only from the flipped checksum bytes.
  SetSectionChecksum(mouse.image, image::kVendorSection);
  SetSectionChecksum(mouse.image, image::kUserSection);
  SetSectionChecksum(mouse.image, image::kProfile1Section);
  SimStack s(mouse);
  ASSERT_TRUE(s.session.ReFindDev());
  ASSERT_FALSE(s.session.LastRepairs().Any());
  EXPECT_EQ(s.session.LEDType(), LedType::kRGB);
  // Package entry 2 is chosen although the package bits of byte 5 are 0, because the RGB lighting
  // type decides it.
  EXPECT_EQ(s.session.PackageEntry(), 2);
  // Both checksums go bad in the mouse; the next read repairs the two sections.
  ASSERT_TRUE(s.link.WriteConfigBytes(163, static_cast<std::uint8_t>(mouse.image[163] ^ 1), 0, 0, 1));
  ASSERT_TRUE(s.link.WriteConfigBytes(240, static_cast<std::uint8_t>(mouse.image[240] ^ 1), 0, 0, 1));
  ASSERT_TRUE(s.session.ReFindDev());
  ASSERT_TRUE(s.session.LastRepairs().vendor);
  ASSERT_TRUE(s.session.LastRepairs().profile1);
  // A repair by the forced package keeps the LED init bytes and profile 1's bytes 192 to 239,
  // including the assignment at 200.
  const Mirror& m = s.session.State().ImageMirror;
  EXPECT_EQ(m[image::kLedInit0], 0x11);
  EXPECT_EQ(m[image::kLedInit1], 0x22);
  EXPECT_TRUE(std::equal(m.begin() + 192, m.begin() + 240, mouse.image.begin() + 192));
}

// With nothing plugged in, the session clears the screens' device state and leaves the transport
// closed.
TEST(ReFindDev, NoMouseEndsInClearDeviceState) {
  SimStack s;
  s.sim.Unplug();
  EXPECT_FALSE(s.session.ReFindDev());
  EXPECT_TRUE(s.screens.Called("clear"));
  EXPECT_FALSE(s.transport.DeviceOpen());
}

TEST(ReFindDev, DeviceOverrideReplacesTheCandidateIds) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.image[0] = 0x04;  // the mouse comes up as 0401:0001
  mouse.image[1] = 0x01;
  SessionConfig config = testing::DefaultSessionConfig();
  {
    SimStack s(mouse, config);
    EXPECT_FALSE(s.session.ReFindDev());
  }
  config.deviceOverride = UsbIds{0x0401, 0x0001};
  SimStack s(mouse, config);
  EXPECT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.transport.CurrentIds(), (UsbIds{0x0401, 0x0001}));
}

// An empty trace proves that no report reached the mouse while factory image 1 was loaded.
TEST(InitNoDevice, ShowsFactoryImageOneWithoutTouchingTheMouse) {
  SimStack s;
  s.session.InitNoDevice();
  EXPECT_EQ(s.session.State().DataBuf, testing::FactoryImage(1));
  EXPECT_FALSE(s.session.LastRepairs().Any());
  EXPECT_TRUE(s.screens.Called("fill"));
  EXPECT_FALSE(s.session.Refreshing());
  EXPECT_TRUE(s.trace.Entries().empty());
}

// With no default type, both buffers stay all zero, yet the screens are still filled.
TEST(InitNoDevice, UntypedDefaultImageCopiesNothing) {
  SessionConfig config = testing::DefaultSessionConfig();
  config.startup.DefaultICType = DeviceType::kNone;
  SimStack s(SimStack::Defaults(), config);
  s.session.InitNoDevice();
  EXPECT_EQ(s.session.State().DataBuf, Image{});
  EXPECT_EQ(s.session.State().ImageMirror, Mirror{});
  EXPECT_TRUE(s.screens.Called("fill"));
}

// Header bytes 0 to 3 give the first candidate 0x1209:0x0001, and the second candidate stays
// empty. Byte 495 picks the type (224 gives I2C, 88 gives kQL840, 240 gives Flash, 0x42 gives
// kNone). Only I2C and kQL840 take the expected ids from bytes 484 and 485.
TEST(StartupIds, DerivedFromTheDefaultHeader) {
  DefaultHeader header{};
  header[0] = 0x12, header[1] = 0x09, header[2] = 0x00, header[3] = 0x01;
  header[484] = 0xAB, header[485] = 0xCD;
  struct Case {
    std::uint8_t code;
    DeviceType type;
    bool expectedIds;
  } cases[] = {{224, DeviceType::kI2C, true}, {88, DeviceType::kQL840, true},
               {240, DeviceType::kFlash, false}, {0x42, DeviceType::kNone, false}};
  for (const Case& c : cases) {
    header[495] = c.code;
    const StartupIds ids = DeriveStartupIds(header);
    EXPECT_EQ(ids.CandidateIds[0], (UsbIds{0x1209, 0x0001}));
    EXPECT_EQ(ids.CandidateIds[1], UsbIds{});
    EXPECT_EQ(ids.DefaultICType, c.type);
    EXPECT_EQ(ids.expectedVendor, c.expectedIds ? 0xAB : 0);
    EXPECT_EQ(ids.expectedProduct, c.expectedIds ? 0xCD : 0);
  }
}

}  // namespace
}  // namespace orvane
