/*
 * Checks HidrawBackend against throwaway sysfs and dev trees built by HidrawTree. The tests cover
 * parsing the HID_ID line of a uevent, listing and diagnosing hidraw nodes, reporting open and
 * permission failures, and reading and closing handles. Enumerate returns usable nodes in numeric
 * order and keeps the failures in SkippedNodes, while Diagnose reports on every numbered hidraw
 * node, usable or not. The FIFO tests use a named pipe as the dev node so input reports can be
 * written from the test. They also check that a Close from another thread wakes a blocked reader
 * and frees both descriptors a handle holds.
 */
#include "device/hidraw_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/hidraw_sysfs.h"
#include "device/hidraw_tree.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::FixturePath;
using testing::HidrawTree;
using testing::Uevent;

// Counts this process's open descriptors by listing /proc/self/fd. The iterator's own descriptor
// is counted in every call, so the difference between two counts stays exact.
int OpenFdCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

struct HidIdCase {
  const char* uevent;
  std::optional<std::array<std::uint16_t, 3>> expected;  // bus, vendor, product
};

TEST(HidrawSysfsTest, ParsesHidIdLine) {
  // Accepted: CRLF line ends, a HID_ID line among other lines, fields without leading zeros,
  // lowercase hex, and fields wider than 16 bits, which keep their low 16 bits. Refused: a missing
  // line, two or four fields, a non-hex digit, nine digits, an empty field, a key that does not
  // start the line, and empty input.
  const std::vector<HidIdCase> cases = {
      {"HID_ID=0003:0000046D:0000C077\n", {{0x0003, 0x046D, 0xC077}}},
      {"DRIVER=x\r\nHID_ID=0005:00001209:00000001\r\nHID_NAME=y\r\n", {{0x0005, 0x1209, 0x0001}}},
      {"HID_ID=3:1209:1", {{0x0003, 0x1209, 0x0001}}},
      {"HID_ID=0003:0001abcd:FFFF0001\n", {{0x0003, 0xABCD, 0x0001}}},  // low 16 bits
      {"HID_NAME=no id here\n", std::nullopt},
      {"HID_ID=0003:0000046D\n", std::nullopt},
      {"HID_ID=0003:0000046D:0000C077:1\n", std::nullopt},
      {"HID_ID=0003:00000G6D:0000C077\n", std::nullopt},
      {"HID_ID=0003:100000000:0000C077\n", std::nullopt},  // nine digits
      {"HID_ID=0003::0000C077\n", std::nullopt},
      {"XHID_ID=0003:0000046D:0000C077\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const HidIdCase& c : cases) {
    // Makes each failure name the uevent text that caused it.
    SCOPED_TRACE(c.uevent);
    const auto identity = ParseHidId(c.uevent);
    ASSERT_EQ(identity.has_value(), c.expected.has_value());
    if (!identity) continue;
    EXPECT_EQ(identity->bus, (*c.expected)[0]);
    EXPECT_EQ(identity->vendorId, (*c.expected)[1]);
    EXPECT_EQ(identity->productId, (*c.expected)[2]);
  }
}

// hidraw2: the mouse's keyboard interface, hidraw10: its vendor interface, hidraw5: a
// descriptor cut short; the rest cannot be used or are not hidraw nodes at all.
class HidrawEnumerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.AddEntry("hidraw10", Uevent("0003:00001209:00000001"), "orvane_mouse.bin");
    tree_.AddEntry("hidraw2", Uevent("0003:00001209:00000001"), "boot_keyboard.bin");
    // hidraw1 has no uevent and hidraw3 has a uevent without HID_ID; both have a full descriptor.
    tree_.AddEntry("hidraw1", std::nullopt, "orvane_mouse.bin");
    tree_.AddEntry("hidraw3", "DRIVER=hid-generic\n", "orvane_mouse.bin");
    // hidraw4 has valid ids but no descriptor at all.
    tree_.AddEntry("hidraw4", Uevent("0003:0000046D:0000C077"), std::nullopt);
    tree_.AddEntry("hidraw5", Uevent("0005:0000046D:0000B01A"), std::nullopt);
    tree_.AddRawDescriptor("hidraw5", std::string("\x85\x40\x75\x08\x95\x07\xB1\x02\x95", 9));
    // Neither hidrawx nor event0 is a hidraw name followed by a number, and both are missing from
    // every list below.
    tree_.AddEntry("hidrawx", Uevent("0003:00001209:00000001"), "orvane_mouse.bin");
    tree_.AddEntry("event0", Uevent("0003:00001209:00000001"), "orvane_mouse.bin");
    // Only hidraw10 and hidraw1 get dev nodes. Enumerate still lists hidraw2 and hidraw5, which
    // have none.
    tree_.AddFileNode("hidraw10");
    tree_.AddFileNode("hidraw1");
  }

  HidrawTree tree_;
};

TEST_F(HidrawEnumerationTest, ListsReadableNodesInNumericOrder) {
  HidrawBackend backend(tree_.SysRoot(), tree_.DevRoot());
  const std::vector<HidInterfaceInfo> found = backend.Enumerate();
  // Numeric order puts hidraw2 before hidraw5 and hidraw10, whereas string order would put
  // hidraw10 first.
  ASSERT_EQ(found.size(), 3u);

  EXPECT_EQ(found[0].path, tree_.DevNode("hidraw2"));
  EXPECT_EQ(found[0].vendorId, 0x1209);
  EXPECT_EQ(found[0].productId, 0x0001);
  EXPECT_EQ(found[0].featureReportLength, 0);
  EXPECT_EQ(found[0].inputReportLength, 9);  // 8 bytes, no report ids: the id byte still counts

  EXPECT_EQ(found[1].path, tree_.DevNode("hidraw5"));
  EXPECT_EQ(found[1].vendorId, 0x046D);
  EXPECT_EQ(found[1].productId, 0xB01A);
  EXPECT_EQ(found[1].featureReportLength, 8);  // what came before the cut

  EXPECT_EQ(found[2].path, tree_.DevNode("hidraw10"));
  EXPECT_EQ(found[2].featureReportLength, 8);
  EXPECT_EQ(found[2].inputReportLength, 8);
  EXPECT_EQ(found[2].version, 0);

  const std::vector<HidrawSkippedNode> skipped = backend.SkippedNodes();
  // Only the numbered nodes that fail a check are skipped, in numeric order. Each one carries a
  // problem text naming the part that was missing.
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_EQ(skipped[0].name, "hidraw1");
  EXPECT_THAT(skipped[0].problem, HasSubstr("uevent"));
  EXPECT_EQ(skipped[1].name, "hidraw3");
  EXPECT_THAT(skipped[1].problem, HasSubstr("HID_ID"));
  EXPECT_EQ(skipped[2].name, "hidraw4");
  EXPECT_THAT(skipped[2].problem, HasSubstr("report_descriptor"));
}

TEST_F(HidrawEnumerationTest, DiagnosisCoversEveryNode) {
  HidrawBackend backend(tree_.SysRoot(), tree_.DevRoot());
  const std::vector<HidrawNodeDiagnosis> nodes = backend.Diagnose();
  std::vector<std::string> names;
  for (const auto& node : nodes) names.push_back(node.name);
  // Lists every numbered node, usable or not, in numeric order; hidrawx and event0 are left out
  // here too.
  ASSERT_THAT(names, ::testing::ElementsAre("hidraw1", "hidraw2", "hidraw3", "hidraw4",
                                          "hidraw5", "hidraw10"));

  const HidrawNodeDiagnosis& mouse = nodes[5];
  EXPECT_EQ(mouse.path, tree_.DevNode("hidraw10"));
  EXPECT_TRUE(mouse.idsKnown);
  EXPECT_EQ(mouse.bus, 0x0003);
  EXPECT_EQ(mouse.vendorId, 0x1209);
  EXPECT_EQ(mouse.featureReportLength, 8);
  EXPECT_EQ(mouse.inputReportLength, 8);
  // The diagnosis also splits the report ids found in the descriptor into feature ids and input
  // ids.
  EXPECT_EQ(mouse.featureReportIds, (std::vector<std::uint8_t>{0x40, 0x41}));
  EXPECT_EQ(mouse.inputReportIds, (std::vector<std::uint8_t>{0x01, 0x42}));
  EXPECT_EQ(mouse.problem, "");

  EXPECT_FALSE(nodes[0].idsKnown);
  // A missing uevent stops neither the descriptor read nor the rest of the diagnosis.
  EXPECT_TRUE(nodes[0].descriptorRead);
  EXPECT_THAT(nodes[0].problem, HasSubstr("uevent"));
  EXPECT_THAT(nodes[1].problem, HasSubstr("does not exist"));  // no dev node
  // hidraw4 has no descriptor to read.
  EXPECT_FALSE(nodes[3].descriptorRead);
  EXPECT_THAT(nodes[4].problem, HasSubstr("truncated"));
  // The cut-short descriptor still leaves the bus, which was parsed from the uevent.
  EXPECT_EQ(nodes[4].bus, 0x0005);
}

TEST(HidrawBackendTest, MissingSysfsRootFindsNothing) {
  HidrawBackend backend("/nonexistent/orvane/sys", "/nonexistent/orvane/dev");
  // A missing root gives empty lists rather than an error.
  EXPECT_TRUE(backend.Enumerate().empty());
  EXPECT_TRUE(backend.Diagnose().empty());
}

TEST(HidrawBackendTest, OpenFailuresAreReported) {
  HidrawTree tree;
  HidrawBackend backend(tree.SysRoot(), tree.DevRoot());
  // hidraw0 was never created here, and the error names the path that failed.
  EXPECT_EQ(backend.OpenQuery(tree.DevNode("hidraw0")), kInvalidHandle);
  EXPECT_THAT(backend.LastError(), HasSubstr(tree.DevNode("hidraw0")));
  // A directory cannot be opened as a node either, and its path appears in the error.
  EXPECT_EQ(backend.OpenReadWrite(tree.DevRoot()), kInvalidHandle);  // a directory
  EXPECT_THAT(backend.LastError(), HasSubstr(tree.DevRoot()));
}

TEST(HidrawBackendTest, PermissionProblemNamesNodeAndRule) {
  const std::string message = HidrawPermissionMessage("/dev/hidraw7");
  EXPECT_THAT(message, HasSubstr("/dev/hidraw7"));
  EXPECT_THAT(message, HasSubstr("packaging/70-orvane-mouse.rules"));
  EXPECT_THAT(message, HasSubstr("/etc/udev/rules.d/"));
  EXPECT_THAT(message, HasSubstr("sudo udevadm control --reload && sudo udevadm trigger"));

  const testing::NoFileAccessOverride asAUser;  // root would open a mode 000 node anyway
  HidrawTree tree;
  tree.AddEntry("hidraw0", Uevent("0003:00001209:00000001"), "orvane_mouse.bin");
  tree.AddLockedNode("hidraw0");
  HidrawBackend backend(tree.SysRoot(), tree.DevRoot());
  EXPECT_EQ(backend.OpenQuery(tree.DevNode("hidraw0")), kInvalidHandle);
  // The open failure's error is exactly the permission message, and Diagnose reports the same text
  // as the node's problem.
  EXPECT_EQ(backend.LastError(), HidrawPermissionMessage(tree.DevNode("hidraw0")));
  const auto nodes = backend.Diagnose();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_THAT(nodes[0].problem, HasSubstr("70-orvane-mouse.rules"));
}

// A node that is no hidraw device: the feature ioctls fail instead of claiming success, the
// caller's buffer stays as it was, and reading never hangs.
TEST(HidrawBackendTest, FeatureReportsFailOnNodeThatIsNoHidDevice) {
  HidrawTree tree;
  // A plain file opens like a node, so each later call meets a descriptor that is no HID device.
  tree.AddFileNode("hidraw0");
  HidrawBackend backend(tree.SysRoot(), tree.DevRoot());
  const HidHandle handle = backend.OpenQuery(tree.DevNode("hidraw0"));
  ASSERT_NE(handle, kInvalidHandle);

  const std::array<std::uint8_t, 8> command = {0x40, 0x0D, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(backend.SetFeature(handle, command));
  EXPECT_THAT(backend.LastError(), HasSubstr("Set-feature"));

  std::array<std::uint8_t, 8> reply = {0x41, 1, 2, 3, 4, 5, 6, 7};
  const auto before = reply;
  EXPECT_FALSE(backend.GetFeature(handle, reply));
  EXPECT_EQ(reply, before);
  // An empty buffer fails as well.
  EXPECT_FALSE(backend.GetFeature(handle, std::span<std::uint8_t>()));

  std::array<std::uint8_t, 8> input{};
  // A timeout of -1 waits without limit, yet end of file returns at once.
  EXPECT_EQ(backend.ReadInput(handle, input, -1), ReadStatus::kGone);  // end of file
  backend.Close(handle);
}

TEST(HidrawBackendTest, ClosedHandlesStayClosed) {
  HidrawTree tree;
  tree.AddFileNode("hidraw0");
  HidrawBackend backend(tree.SysRoot(), tree.DevRoot());
  const HidHandle first = backend.OpenQuery(tree.DevNode("hidraw0"));
  ASSERT_NE(first, kInvalidHandle);
  backend.Close(first);
  backend.Close(first);  // a second close does nothing
  const HidHandle second = backend.OpenReadWrite(tree.DevNode("hidraw0"));
  ASSERT_NE(second, kInvalidHandle);
  EXPECT_NE(second, first);  // ids are never reused

  std::array<std::uint8_t, 8> report = {0x41};
  // A closed handle and kInvalidHandle are refused alike. Both feature calls fail, and a read
  // returns kGone at once, even with a zero timeout.
  for (HidHandle stale : {first, kInvalidHandle}) {
    EXPECT_FALSE(backend.SetFeature(stale, report));
    EXPECT_FALSE(backend.GetFeature(stale, report));
    EXPECT_EQ(backend.ReadInput(stale, report, 0), ReadStatus::kGone);
  }
  backend.Close(second);
}

class HidrawFifoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A named pipe takes the node's place so the test can write input reports into it.
    tree_.AddFifoNode("hidraw0");
    handle_ = backend_.OpenReadWrite(tree_.DevNode("hidraw0"));
    ASSERT_NE(handle_, kInvalidHandle) << backend_.LastError();
    // The backend's handle must be opened first, because opening a FIFO write-only without
    // blocking fails while no reader has it open.
    writer_ = ::open(tree_.DevNode("hidraw0").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer_, 0);
  }
  void TearDown() override {
    if (writer_ >= 0) ::close(writer_);
    // Runs even when a test has already closed handle_, which the double-close rule above allows.
    backend_.Close(handle_);
  }

  void Send(const std::vector<std::uint8_t>& report) {
    // Asserts that the whole report went into the pipe in one write.
    ASSERT_EQ(::write(writer_, report.data(), report.size()),
              static_cast<ssize_t>(report.size()));
  }

  HidrawTree tree_;
  // Built from tree_, which is declared above it and so exists first.
  HidrawBackend backend_{tree_.SysRoot(), tree_.DevRoot()};
  HidHandle handle_ = kInvalidHandle;
  int writer_ = -1;
};

TEST_F(HidrawFifoTest, ReadsReportsAndTimesOut) {
  std::array<std::uint8_t, 8> buffer{};
  // Nothing has been written yet, so both a zero and a 10 ms timeout end in kTimeout.
  EXPECT_EQ(backend_.ReadInput(handle_, buffer, 0), ReadStatus::kTimeout);
  EXPECT_EQ(backend_.ReadInput(handle_, buffer, 10), ReadStatus::kTimeout);

  Send({0x42, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00});
  ASSERT_EQ(backend_.ReadInput(handle_, buffer, 1000), ReadStatus::kOk);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{0x42, 0, 0, 0x11, 0, 0, 0, 0}));

  // A short report leaves no stale bytes behind it.
  buffer.fill(0xEE);
  Send({0x42, 0x00, 0x00, 0x12});
  ASSERT_EQ(backend_.ReadInput(handle_, buffer, -1), ReadStatus::kOk);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{0x42, 0, 0, 0x12, 0, 0, 0, 0}));

  // An empty buffer is an error rather than a timeout, even with nothing pending.
  EXPECT_EQ(backend_.ReadInput(handle_, std::span<std::uint8_t>(), 0), ReadStatus::kError);
}

TEST_F(HidrawFifoTest, CloseFromAnotherThreadWakesBlockedReader) {
  // Counted while handle_ is open, so the two descriptors it holds are part of this number.
  const int fdsOpen = OpenFdCount();
  // Blocks with no timeout until Close wakes it.
  auto reader = std::async(std::launch::async, [this] {
    std::array<std::uint8_t, 8> buffer{};
    return backend_.ReadInput(handle_, buffer, -1);
  });
  // Give the reader time to block in poll(); the result is the same if it is late.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  backend_.Close(handle_);
  // If Close failed to wake the reader, a report is sent so the async task can finish. The
  // future's destructor waits for that task, so without this the test would hang.
  if (reader.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    Send({0x42, 0, 0, 0, 0, 0, 0, 0});  // free the reader so the test can end
    FAIL() << "Close() did not wake the reader";
  }
  EXPECT_EQ(reader.get(), ReadStatus::kGone);
  // The node and its wake-up event are closed once the reader has left.
  EXPECT_EQ(OpenFdCount(), fdsOpen - 2);
}

// Open, read and close racing on fresh handles: every reader ends with kGone and nothing
// is used after it was closed (the address sanitizer build watches this).
TEST_F(HidrawFifoTest, CloseRacingReadersIsSafe) {
  constexpr int kGuardMs = 2000;  // only reached when Close() fails to wake a reader
  const int fdsOpen = OpenFdCount();
  // Each of the 50 rounds closes a fresh handle while two readers start on it. Close may land
  // before, during or after their reads begin, and every outcome must give kGone.
  for (int round = 0; round < 50; ++round) {
    const HidHandle handle = backend_.OpenReadWrite(tree_.DevNode("hidraw0"));
    ASSERT_NE(handle, kInvalidHandle);
    std::array<ReadStatus, 2> results{};
    std::thread first([&] {
      std::array<std::uint8_t, 8> buffer{};
      results[0] = backend_.ReadInput(handle, buffer, kGuardMs);
    });
    std::thread second([&] {
      std::array<std::uint8_t, 8> buffer{};
      results[1] = backend_.ReadInput(handle, buffer, kGuardMs);
    });
    backend_.Close(handle);
    first.join();
    second.join();
    // kTimeout here would mean Close missed a reader that was already waiting.
    ASSERT_EQ(results[0], ReadStatus::kGone);
    ASSERT_EQ(results[1], ReadStatus::kGone);
  }
  // The count is back where it started, so no round leaves a descriptor open.
  EXPECT_EQ(OpenFdCount(), fdsOpen);
}

}  // namespace
}  // namespace orvane
