// Patch programming: the header a file gives, loading files of every length, and programming
// on the simulated mouse with its restart and read.

#include "pointer/patch_program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "image/file_io.h"

namespace orvane {
namespace {

using testing::SimStack;

// Fills the current header with A0, A1 and so on, and the file with 0, 1, 2 and so on, up to 19. A
// 20-byte file gives its first 16 bytes. A three-byte file gives 00 01 02 and keeps A3 onward from
// the current header. An empty span returns the current header unchanged.
TEST(PatchHeader, AFileReplacesOnlyTheBytesItHas) {
  PatchHeaderBytes current;
  for (std::size_t i = 0; i < current.size(); ++i) current[i] = static_cast<std::uint8_t>(0xA0 + i);
  std::vector<std::uint8_t> file(20);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i);

  const PatchHeaderBytes whole = HeaderOfPatchFile(current, file);
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), file.begin())) << "bytes past the 16th are ignored";
  const PatchHeaderBytes three = HeaderOfPatchFile(current, std::span(file).first(3));
  EXPECT_EQ(three[2], 2);
  EXPECT_EQ(three[3], 0xA3);
  EXPECT_EQ(HeaderOfPatchFile(current, {}), current);
}

class PatchProgramTest : public testing::ReadMouseTest {
 protected:
  void SetUp() override {
    ReadMouseTest::SetUp();
    // The directory name carries the process id and the test's name, so concurrent runs and
    // separate tests never share files; TearDown removes it with everything written there.
    dir = std::filesystem::temp_directory_path() /
          ("orvane-patch-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string FileOf(const std::vector<std::uint8_t>& bytes) {
    // The files counter gives patch0.bin, patch1.bin and so on, so several files written in one
    // test never overwrite each other.
    const std::string path = (dir / ("patch" + std::to_string(files++) + ".bin")).string();
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(path, bytes, error)) << error;
    return path;
  }
  PatchHeaderBytes MouseHeader() const {
    const Image mouse = s.sim.Image();
    PatchHeaderBytes header;
    // The header lives in the simulated image at offset 1008, which is 0x03F0, the same address
    // SentHeaders looks for in the write command.
    std::copy_n(mouse.begin() + 1008, header.size(), header.begin());
    return header;
  }
  // The data reports of the block writes at 1008 in the trace, 16 bytes each.
  std::vector<PatchHeaderBytes> SentHeaders() const {
    std::vector<PatchHeaderBytes> sent;
    // at counts the bytes taken so far into the newest header, and inWrite says whether the 0x41
    // data reports now seen belong to a write at 0x03F0.
    std::size_t at = 0;
    bool inWrite = false;
    for (const TraceEntry& e : s.trace.Entries()) {
      if (e.kind != 'S') continue;
      if (e.bytes[0] == 0x40) {
        // Any other 0x40 command ends the current write, so its later 0x41 data reports are not
        // counted.
        inWrite = e.bytes[1] == 0x07 && e.bytes[2] == 0x03 && e.bytes[3] == 0xF0;
        if (inWrite) sent.emplace_back(), at = 0;
      } else if (inWrite && e.bytes[0] == 0x41) {
        // Each data report gives bytes 1 to 7 and stops at 16, so three reports fill a header as 7
        // + 7 + 2.
        for (std::size_t i = 1; i < 8 && at < 16; ++i) sent.back()[at++] = e.bytes[i];
      }
    }
    return sent;
  }

  std::filesystem::path dir;
  int files = 0;
};

TEST_F(PatchProgramTest, LoadingReadsAtMostTheHeaderAndSendsNothing) {
  struct Case {
    std::size_t size;
    std::size_t kept;
  } cases[] = {{0, 0}, {5, 5}, {16, 16}, {4096, 16}};
  for (const Case& c : cases) {
    PatchFile file;
    std::string error;
    ASSERT_TRUE(LoadPatchFile(file, FileOf(std::vector<std::uint8_t>(c.size, 0x77)), error)) << error;
    EXPECT_TRUE(file.loaded);
    EXPECT_EQ(file.headerBytes.size(), c.kept) << c.size;
  }
  // Loading only reads the file. No report reaches the mouse.
  EXPECT_TRUE(s.trace.Entries().empty());

  PatchFile file;
  std::string error;
  EXPECT_FALSE(LoadPatchFile(file, (dir / "missing.bin").string(), error));
  EXPECT_FALSE(file.loaded);
  EXPECT_FALSE(error.empty());
}

TEST_F(PatchProgramTest, NothingHappensWithoutAFileOrAMouse) {
  PatchFile none;
  EXPECT_FALSE(ProgramPatch(s.session, none).started);
  PatchFile file;
  std::string error;
  ASSERT_TRUE(LoadPatchFile(file, FileOf(std::vector<std::uint8_t>(16, 1)), error));
  // After ForgetPatchFile the file counts as not loaded, so ProgramPatch refuses it as it refuses
  // an empty PatchFile.
  ForgetPatchFile(file);  // the update page entered again
  EXPECT_FALSE(ProgramPatch(s.session, file).started);
  EXPECT_TRUE(s.trace.Entries().empty());

  // A stack that was never opened refuses even a loaded file and records no traffic.
  SimStack unopened;
  ASSERT_TRUE(LoadPatchFile(file, FileOf(std::vector<std::uint8_t>(16, 1)), error));
  EXPECT_FALSE(ProgramPatch(unopened.session, file).started);
  EXPECT_TRUE(unopened.trace.Entries().empty());
}

TEST_F(PatchProgramTest, AHeaderWithAWrongChecksumGoesAsLoadedTwiceWithARestartEach) {
  std::vector<std::uint8_t> bytes = {0x04, 0x00, 0x04, 0x00, 0x00, 0x5A, 0xBE, 0xEF,
                                     0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x00};
  // This precondition makes sure the header fails its section checksum. The rounds below then show
  // that the file's checksum byte is sent as it is and not corrected.
  ASSERT_FALSE(SectionChecksumValid(bytes, image::kPatchLedSection, image::kPatchHeader.first));
  PatchHeaderBytes header;
  std::copy(bytes.begin(), bytes.end(), header.begin());
  PatchFile file;
  std::string error;
  ASSERT_TRUE(LoadPatchFile(file, FileOf(bytes), error));

  // Each round should restart the simulated mouse once and read back 0xBEEF, which is the file's
  // bytes 6 and 7.
  for (int round = 1; round <= 2; ++round) {
    const int restarts = s.sim.Restarts();
    const PatchProgramResult result = ProgramPatch(s.session, file);
    EXPECT_TRUE(result.started && result.sent && result.readBack) << round;
    EXPECT_EQ(result.header, header);
    EXPECT_EQ(s.sim.Restarts(), restarts + 1) << round;
    EXPECT_EQ(MouseHeader(), header) << "the checksum byte is the file's";
    EXPECT_EQ(PatchCheckValue(s.session.State()), 0xBEEF) << "the read after the restart shows it";
  }
  // The same unchanged 16 bytes went out in both rounds.
  EXPECT_EQ(SentHeaders(), (std::vector<PatchHeaderBytes>{header, header}));
  EXPECT_TRUE(file.loaded) << "programming keeps the file";
}

TEST_F(PatchProgramTest, AShortFileChangesOnlyItsBytesOfTheMousesHeader) {
  const PatchHeaderBytes before = MouseHeader();
  PatchFile file;
  std::string error;
  ASSERT_TRUE(LoadPatchFile(file, FileOf({0x09, 0x08, 0x07}), error));
  ASSERT_TRUE(ProgramPatch(s.session, file).readBack);
  PatchHeaderBytes expected = before;
  // Only the three bytes the file has replace the mouse's own; bytes 3 to 15 stay as they were
  // before.
  expected[0] = 0x09, expected[1] = 0x08, expected[2] = 0x07;
  EXPECT_EQ(MouseHeader(), expected);
}

TEST_F(PatchProgramTest, AMouseThatDoesNotComeBackIsNotReadBack) {
  PatchFile file;
  std::string error;
  ASSERT_TRUE(LoadPatchFile(file, FileOf(std::vector<std::uint8_t>(16, 0x10)), error));
  // The restart command goes out, then the mouse is pulled.
  s.sim.AddFault(UnplugAfter(s.sim.ReportCount() + 4 + 1));
  const PatchProgramResult result = ProgramPatch(s.session, file);
  EXPECT_TRUE(result.started);
  // Programming started, but with no mouse after the restart there is nothing to read back.
  EXPECT_FALSE(result.readBack);
  EXPECT_TRUE(s.screens.Called("timer")) << "the device watch resumes";
}

}  // namespace
}  // namespace orvane
