/*
 * Drives whole-image operations against a simulated mouse and checks both the reports each one
 * sends and the image the mouse ends with. Those operations are presets, reset to built-in values,
 * and profile save and load. The fixture finds the device, requires that it was accepted and
 * clears the trace, so each test counts only its own traffic. A per-test temporary directory holds
 * the profile files. SentImage rebuilds the written image from the trace, so tests can compare
 * what went out with what the simulator holds. Faults added to the simulator, such as a failed
 * fetch or an unplug, drive the paths that must send nothing or must still release the screens.
 */
#include "image/whole_image_ops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "image/file_io.h"

namespace orvane {
namespace {

using testing::SimStack;

class WholeImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from a found, accepted device, and the identify traffic is cleared from
    // the trace before the test's own counts begin.
    ASSERT_TRUE(s.session.ReFindDev());
    ASSERT_EQ(s.session.LastIdentifyResult(), IdentifyResult::kAccepted);
    s.trace.Clear();
    // The process id and the test name make the directory unique per run and per test, so
    // concurrent runs do not share files; TearDown removes the whole directory.
    dir = std::filesystem::temp_directory_path() /
          ("orvane-image-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string File(const std::string& name) const { return (dir / name).string(); }
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    // An ASSERT inside a helper only leaves the helper, but gtest still records the failure
    // together with the error text.
    ASSERT_TRUE(WriteFileAtomically(path, bytes, error)) << error;
  }
  // The image the whole-image write sent: the data reports after command 0x07 at 0.
  Image SentImage() const {
    Image sent{};
    std::size_t at = 0;
    bool inWrite = false;
    for (const TraceEntry& e : s.trace.Entries()) {
      // A command report starts a new block and resets the fill position. Only a 0x07 command
      // whose next three bytes are 0, 0 and 0x08 turns capture on, and any other command turns it
      // off again.
      if (e.kind == 'S' && e.bytes[0] == 0x40) {
        inWrite = e.bytes[1] == 0x07 && e.bytes[2] == 0 && e.bytes[3] == 0 && e.bytes[4] == 0x08;
        at = 0;
      } else if (inWrite && e.kind == 'S' && e.bytes[0] == 0x41) {
        // Each data report carries up to seven payload bytes after its report id. The at <
        // kImageSize guard drops the tail of the last report, so 293 reports cannot overrun sent.
        for (std::size_t i = 1; i < 8 && at < kImageSize; ++i) sent[at++] = e.bytes[i];
      }
    }
    return sent;
  }

  SimStack s;
  std::filesystem::path dir;
};

TEST_F(WholeImageTest, PresetWritesTheImageRestartsAndReadsItBack) {
  // The three presets run one after another on the same session, so each round also checks that a
  // preset can follow another one.
  for (int n : {1, 2, 3}) {
    s.trace.Clear();
    const int reads = s.session.FullReadCount();
    ASSERT_TRUE(ApplyPreset(s.session, n));
    // Seven payload bytes per report, so 293 data reports cover the whole image. Exactly one 0x0E
    // command follows, and the session reads the mouse once more.
    EXPECT_EQ(s.Count('S', 0x41), 293);
    EXPECT_EQ(s.Count('S', 0x40, 0x0E), 1);
    EXPECT_EQ(s.session.FullReadCount(), reads + 1) << "read again after the restart";
    EXPECT_FALSE(s.session.Refreshing());
    // Preset 2 is "Game Mode"; presets 1 and 3 "Office Mode".
    EXPECT_EQ(s.sim.Image()[164] & 0x0F, n == 2 ? 1 : 0);
    Image expected = testing::FactoryImage(n);
    // The bytes from 1024 on are not taken from the preset, so the expected image copies them from
    // the mouse before the comparison.
    std::copy_n(s.sim.Image().begin() + 1024, 1024, expected.begin() + 1024);
    EXPECT_EQ(s.sim.Image(), expected);
  }
}

TEST_F(WholeImageTest, PresetKeepsTheMousePatchCode) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  // Bytes 1008..2047 get a pattern no factory image holds (i*31 cut to a byte). The patch LED
  // section checksum is then made valid so the mouse image is consistent.
  for (std::size_t i = 1008; i < 2048; ++i) mouse.image[i] = static_cast<std::uint8_t>(i * 31);
  SetSectionChecksum(mouse.image, image::kPatchLedSection);
  SimStack t(mouse);
  ASSERT_TRUE(t.session.ReFindDev());
  ASSERT_TRUE(ApplyPreset(t.session, 1));
  const Image after = t.sim.Image();
  const Image factory = testing::FactoryImage(1);
  // The patch header is split at 1016. Its first eight bytes and everything from 1024 stay the
  // mouse's, while 1016..1023 and all bytes below 1008 come from factory preset 1.
  EXPECT_TRUE(std::equal(after.begin() + 1024, after.end(), mouse.image.begin() + 1024));
  EXPECT_TRUE(std::equal(after.begin() + 1008, after.begin() + 1016, mouse.image.begin() + 1008));
  EXPECT_TRUE(std::equal(after.begin() + 1016, after.begin() + 1024, factory.begin() + 1016));
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 1008, factory.begin()));
}

// What the tool holds of the mouse may not be the mouse: a read that lost replies, or the
// factory image of a mouse that was opened but never read. The mouse's own program code is
// read afresh before a whole image goes out.
TEST_F(WholeImageTest, WholeImageWritesKeepTheMousePatchCodeWhateverTheToolHolds) {
  // kept lists the areas the write must take from the mouse itself. The preset keeps the eight
  // bytes at 1008 and the patch code; the reset keeps the gun table, the whole patch header and
  // the patch code.
  struct Case {
    const char* name;
    std::function<bool(MouseSession&)> write;
    std::vector<Area> kept;  // what the mouse must still hold afterwards
  } cases[] = {
      {"preset", [](MouseSession& m) { return ApplyPreset(m, 2); }, {{1008, 8}, image::kPatchCode}},
      {"reset", [](MouseSession& m) { return ResetToBuiltInValues(m); },
       {image::kGunTable, image::kPatchHeader, image::kPatchCode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedMouseConfig mouse = SimStack::Defaults();
    // The mouse differs from the factory image from 304 on, and the lines below fill the session's
    // held copies with 0xFF. A write that trusted what the session holds would therefore overwrite
    // the kept areas.
    for (std::size_t i = 304; i < 2048; ++i) mouse.image[i] = static_cast<std::uint8_t>(i * 31);
    SetSectionChecksum(mouse.image, image::kPatchLedSection);
    SimStack t(mouse);
    ASSERT_TRUE(t.session.ReFindDev());
    ImageState& held = t.session.State();
    std::fill(held.DataBuf.begin() + 302, held.DataBuf.end(), 0xFF);
    held.gunTable.fill(0xFF);
    held.patchHeader.fill(0xFF);
    std::fill(held.deviceMacroMirror.begin() + 512, held.deviceMacroMirror.end(), 0xFF);
    ASSERT_TRUE(c.write(t.session));
    const Image after = t.sim.Image();
    // Each kept area is compared from first to end() with the mouse's bytes from before the write,
    // and a failure names the area.
    for (const Area& a : c.kept)
      EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(a.first),
                             after.begin() + static_cast<std::ptrdiff_t>(a.end()),
                             mouse.image.begin() + static_cast<std::ptrdiff_t>(a.first)))
          << a.first << ".." << a.last();
  }
}

TEST_F(WholeImageTest, AWholeImageWriteThatCannotReadThePatchCodeSendsNothing) {
  struct Case {
    const char* name;
    std::function<bool(MouseSession&)> write;
    const char* told;  // the replies of the read of what the write keeps
  } cases[] = {
      {"preset", [](MouseSession& m) { return ApplyPreset(m, 3); }, "1 of the 149 replies"},
      {"reset", [](MouseSession& m) { return ResetToBuiltInValues(m); }, "1 of the 250 replies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimStack t;
    ASSERT_TRUE(t.session.ReFindDev());
    const Image before = t.sim.Image();
    const Mirror shown = t.session.State().ImageMirror;
    t.trace.Clear();
    t.screens.calls.clear();
    // The fault hits the 100th fetch from now. The preset's read of what it keeps runs to 149
    // replies and the reset's to 250, so either read loses exactly one reply.
    t.sim.AddFault(FailFetch(t.sim.GetFeatureCount() + 100));
    EXPECT_FALSE(c.write(t.session));
    // No 0x07 write, no 0x0E restart, and neither the mouse nor the mirror changed: the failed
    // read stops the operation before anything goes out.
    EXPECT_EQ(t.Count('S', 0x40, 0x07), 0);
    EXPECT_EQ(t.Count('S', 0x40, 0x0E), 0);
    EXPECT_EQ(t.sim.Image(), before);
    EXPECT_EQ(t.session.State().ImageMirror, shown);
    ASSERT_EQ(t.screens.texts.size(), 1u);
    EXPECT_NE(t.screens.texts[0].find(c.told), std::string::npos) << t.screens.texts[0];
    // Told, then the screens take input again and the device watch goes on.
    EXPECT_FALSE(t.session.Refreshing());
    // The last three screen calls must be text, then timer, then unblock, so the message is shown
    // before the screens take input again.
    const std::vector<std::string> last(t.screens.calls.end() - 3, t.screens.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"text", "timer", "unblock"}));
  }
}

TEST_F(WholeImageTest, ASaveRefusesAReadThatLostReplies) {
  const std::string path = File("holes.bin");
  // Fetch 200 falls inside the 293-reply read of the whole image. The second save below succeeds,
  // so the fault costs only that one fetch.
  s.sim.AddFault(FailFetch(s.sim.GetFeatureCount() + 200));
  std::string error;
  EXPECT_EQ(SaveProfile(s.session, path, error), ProfileSaveResult::kReadFailed);
  EXPECT_NE(error.find("1 of the 293 replies"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(s.screens.texts.empty()) << "one message, the save's own";
  EXPECT_EQ(SaveProfile(s.session, path, error), ProfileSaveResult::kSaved) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(WholeImageTest, SaveThenLoadSendsBackExactlyTheImageHeldAtSaving) {
  const std::string path = File("profile.bin");
  std::string error;
  ASSERT_EQ(SaveProfile(s.session, path, error), ProfileSaveResult::kSaved) << error;
  const Image saved = s.sim.Image();
  // Applying a preset makes the mouse differ from the saved file, so the effect of the load can be
  // seen.
  ASSERT_TRUE(ApplyPreset(s.session, 2));  // change the mouse
  s.trace.Clear();
  ASSERT_EQ(LoadProfile(s.session, path, error), ProfileLoadResult::kWritten) << error;
  // The load sends the saved file byte for byte, and after the restart the mouse holds exactly
  // that.
  EXPECT_EQ(SentImage(), saved);
  EXPECT_EQ(s.sim.Image(), saved);
  EXPECT_FALSE(s.session.Refreshing());
}

TEST_F(WholeImageTest, LoadedFileWithBadVendorChecksumGoesToTheMouseUnchanged) {
  Image file = testing::FactoryImage(3);
  // Flipping byte 163 breaks the vendor section checksum; the load must still send the file as it
  // is.
  file[163] ^= 0x55;
  const std::string path = File("bad.bin");
  WriteFile(path, file);
  std::string error;
  ASSERT_EQ(LoadProfile(s.session, path, error), ProfileLoadResult::kWritten);
  EXPECT_EQ(SentImage(), file);
  // The read after the restart repairs it again, in memory only.
  EXPECT_TRUE(s.session.LastRepairs().vendor);
  EXPECT_TRUE(SectionChecksumValid(s.session.State().ImageMirror, image::kVendorSection));
  EXPECT_EQ(s.sim.Image(), file);
}

TEST_F(WholeImageTest, ShortFileReplacesOnlyItsLength) {
  const Image before = s.session.State().DataBuf;
  std::vector<std::uint8_t> shortFile(100, 0xA5);
  const std::string path = File("short.bin");
  WriteFile(path, shortFile);
  std::string error;
  ASSERT_EQ(LoadProfile(s.session, path, error), ProfileLoadResult::kWritten);
  Image expected = before;
  // Only the first 100 bytes change. The rest of the sent image is what the session held before,
  // not zeros.
  std::fill_n(expected.begin(), 100, 0xA5);
  EXPECT_EQ(SentImage(), expected);
}

TEST_F(WholeImageTest, UnreadableFileSendsNothing) {
  std::string error;
  EXPECT_EQ(LoadProfile(s.session, File("missing.bin"), error), ProfileLoadResult::kUnreadable);
  EXPECT_NE(error.find("missing.bin"), std::string::npos);
  // A directory path counts as unreadable, just like a missing file, and neither case sends any
  // report.
  EXPECT_EQ(LoadProfile(s.session, dir.string(), error), ProfileLoadResult::kUnreadable);
  EXPECT_TRUE(s.trace.Entries().empty());
  EXPECT_FALSE(s.session.Refreshing());
}

TEST_F(WholeImageTest, QL840RefusesAFileWithoutItsTypeCode) {
  Image file = testing::FactoryImage(1);
  // The QL840 check looks at byte 351; a zero there is refused.
  file[351] = 0;
  const std::string path = File("i2c.bin");
  WriteFile(path, file);
  s.session.SetDeviceICType(DeviceType::kQL840);
  std::string error;
  EXPECT_EQ(LoadProfile(s.session, path, error), ProfileLoadResult::kWrongType);
  EXPECT_EQ(s.screens.texts, (std::vector<std::string>{"Loading .bin is error!"}));
  EXPECT_TRUE(s.trace.Entries().empty());
  // Its info block bytes were still taken for the next info block write.
  EXPECT_TRUE(std::equal(s.session.State().infoSendBuffer.begin(), s.session.State().infoSendBuffer.end(),
                         file.begin() + 340));
  // With 88 at 351 the same file passes the check and is written.
  file[351] = 88;
  WriteFile(path, file);
  EXPECT_EQ(LoadProfile(s.session, path, error), ProfileLoadResult::kWritten);
}

TEST_F(WholeImageTest, WithoutAMouseNothingHappensButTheMessage) {
  // With no device, every operation must stop before sending any report, and SaveProfile must not
  // create the file.
  s.transport.ForgetDevice();
  std::string error;
  EXPECT_FALSE(ApplyPreset(s.session, 1));
  EXPECT_EQ(LoadProfile(s.session, File("x.bin"), error), ProfileLoadResult::kNoDevice);
  EXPECT_EQ(SaveProfile(s.session, File("x.bin"), error), ProfileSaveResult::kNoDevice);
  EXPECT_FALSE(ResetToBuiltInValues(s.session));
  EXPECT_EQ(s.screens.messages, (std::vector<int>{22, 22, 22}));
  EXPECT_TRUE(s.trace.Entries().empty());
  EXPECT_FALSE(std::filesystem::exists(File("x.bin")));
}

TEST_F(WholeImageTest, ResetClearsTheMacroRecordsAndKeepsPatchHeaderAndCode) {
  const Image before = s.session.State().DataBuf;
  ASSERT_TRUE(ResetToBuiltInValues(s.session));
  const Image sent = SentImage();
  // The macro records at 496..1007 go out as zeros. From 1008 to the end, the sent image equals
  // the bytes held before the reset.
  EXPECT_TRUE(std::all_of(sent.begin() + 496, sent.begin() + 1008, [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::equal(sent.begin() + 1008, sent.end(), before.begin() + 1008));
  // All four sections go out with valid checksums.
  for (const Section& sec : {image::kVendorSection, image::kUserSection, image::kProfile1Section,
                             image::kProfile2Section})
    EXPECT_TRUE(SectionChecksumValid(sent, sec));
  // The 16 bytes from 111 hold the built-in name text.
  EXPECT_EQ(std::string(sent.begin() + 111, sent.begin() + 127), "HID Gaming mouse");
}

TEST_F(WholeImageTest, AMouseThatDoesNotComeBackReleasesTheScreens) {
  // Past the read of the mouse's own code (one command, 149 replies), into the write.
  s.sim.AddFault(UnplugAfter(s.sim.ReportCount() + 160));
  s.screens.calls.clear();
  // ApplyPreset still returns true although the mouse vanishes during the write. What the test
  // requires is that the screens are left usable: unblock is the last call, a timer call comes
  // before it, and clear is called.
  ASSERT_TRUE(ApplyPreset(s.session, 1));
  EXPECT_FALSE(s.session.Refreshing());
  EXPECT_EQ(s.screens.calls.back(), "unblock");
  EXPECT_NE(std::find(s.screens.calls.rbegin(), s.screens.calls.rend(), "timer"), s.screens.calls.rend());
  EXPECT_TRUE(s.screens.Called("clear"));
}

TEST(ApplyProfileFile, ArbitraryLengths) {
  // The sizes sit around 340 (where the info block is taken from), 351 (the byte the QL840 check
  // reads) and the image size.
  for (std::size_t size : {0u, 1u, 340u, 341u, 351u, 352u, 2047u, 2048u, 4096u}) {
    ImageState state;
    state.DataBuf.fill(0x11);
    std::vector<std::uint8_t> file(size, 0x22);
    // For kI2C every length is applied and min(size, kImageSize) bytes become 0x22. An empty file
    // changes nothing, and a 4096-byte file stops at the image size.
    EXPECT_EQ(ApplyProfileFile(state, DeviceType::kI2C, file), ProfileFileVerdict::kApplied);
    const std::size_t replaced = std::min<std::size_t>(size, kImageSize);
    EXPECT_EQ(std::count(state.DataBuf.begin(), state.DataBuf.end(), 0x22), static_cast<long>(replaced));
    // QL840 refuses every one of these files: the short ones have no byte 351, and the longer ones
    // carry 0x22 there.
    EXPECT_EQ(ApplyProfileFile(state, DeviceType::kQL840, file), ProfileFileVerdict::kWrongType);
  }
}

}  // namespace
}  // namespace orvane
