/*
 * StatusReader runs a background thread that polls the HID transport for input reports and hands
 * each good one to StatusEvents. StatusEvents remembers which DPI or profile key was pressed and,
 * when a release report arrives, sleeps on the clock and posts one refresh per remembered key.
 * StatusRefreshGate stands apart from the thread: offered refreshes are latched in two flags and
 * run only when the caller reports quiet. The thread and Stop share only stop_, read and written
 * under mutex_.
 */
#include "shell/status_reader.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace orvane {

void StatusEvents::OnReport(std::span<const std::uint8_t> report, Clock& clock, const Post& post) {
  // Reports shorter than four bytes or carrying another report id are dropped; byte 3 holds the
  // event code.
  if (report.size() < 4 || report[0] != kInputReportId) return;
  static constexpr std::uint8_t kDpiCodes[3] = {input_event::kDpi1, input_event::kDpi2,
                                                input_event::kDpi3};
  const std::uint8_t code = report[3];
  // Codes are matched exactly, so a code with two bits set, such as 5, raises no flag.
  for (int i = 0; i < 3; ++i)
    if (code == kDpiCodes[i]) dpiChanged_[i] = true;
  if (code == input_event::kProfile) profileChanged_ = true;
  // Flags pile up over press reports until a release (code 0) arrives.
  if (code != input_event::kReleased) return;
  for (bool& changed : dpiChanged_) {
    if (!changed) continue;
    // The sleep runs on the reader thread, so a release with DPI 1 and the profile flagged holds
    // up the next read by 400 ms.
    clock.SleepMs(kRefreshDelayMs);
    post(StatusRefresh::kCurrentDpi);
    changed = false;
  }
  if (profileChanged_) {
    clock.SleepMs(kRefreshDelayMs);
    post(StatusRefresh::kCurrentProfile);
    profileChanged_ = false;
  }
}

void StatusRefreshGate::Offer(StatusRefresh what, bool quiet, const Run& run) {
  (what == StatusRefresh::kCurrentDpi ? dpiHeld_ : profileHeld_) = true;
  Flush(quiet, run);
}

void StatusRefreshGate::Flush(bool quiet, const Run& run) {
  // While not quiet the flags stay set, and Holding reports them.
  if (!quiet) return;
  // A refresh's own read is over when it returns, so the next one may follow at once.
  if (std::exchange(dpiHeld_, false)) run(StatusRefresh::kCurrentDpi);
  if (std::exchange(profileHeld_, false)) run(StatusRefresh::kCurrentProfile);
}

StatusReader::StatusReader(HidTransport& transport, Clock& clock, StatusEvents::Post post)
    : transport_(transport), clock_(clock), post_(std::move(post)) {}

StatusReader::~StatusReader() { Stop(); }

void StatusReader::Start() {
  // A second Start while the thread lives does nothing; after Stop has joined, Start launches a
  // fresh thread.
  if (thread_.joinable()) return;
  // Cleared before the thread exists, so an earlier Stop does not end the new thread at once.
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}

void StatusReader::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock before notifying, so the wait predicate in Run cannot miss it.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void StatusReader::Run() {
  std::vector<std::uint8_t> report;
  auto stopping = [this] {
    std::lock_guard lock(mutex_);
    return stop_;
  };
  while (!stopping()) {
    // The buffer is at least kReportSize bytes even when the transport reports a shorter length.
    const std::size_t length = std::max<std::size_t>(transport_.InputReportLength(), kReportSize);
    report.assign(length, 0);
    // A timeout just loops back to test stop_, which is how a reading thread notices Stop within
    // kPollMs.
    const ReadStatus status = transport_.ReadInputReport(report, kPollMs);
    if (status == ReadStatus::kOk) {
      events_.OnReport(report, clock_, post_);
    } else if (status != ReadStatus::kTimeout) {
      // No mouse, or it went away: idle until the device watch opens it again.
      std::unique_lock lock(mutex_);
      // Other failures wait up to kPollMs, or until Stop, rather than spinning on a failing read.
      wake_.wait_for(lock, std::chrono::milliseconds(kPollMs), [this] { return stop_; });
    }
  }
}

}  // namespace orvane
