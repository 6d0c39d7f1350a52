/*
 * Tests the handling of the mouse's status reports at three levels. StatusEvents reads 8-byte
 * reports and, on a release, posts refreshes that are timed on a VirtualClock. StatusRefreshGate
 * holds refreshes while the device is busy and replays them later. StatusReader runs reads on its
 * own thread against the simulated stack from SimStack. The reader's posts arrive on that thread,
 * so the third test collects them under a mutex and waits on a condition variable.
 */
#include "shell/status_reader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "device/sim_fixture.h"

namespace orvane {
namespace {

// One posted refresh and the virtual time it was posted at. The defaulted == lets whole vectors of
// posts be compared in one EXPECT_EQ.
struct Posted {
  StatusRefresh what;
  std::int64_t at;
  bool operator==(const Posted&) const = default;
};

// Codes 1, 2 and 4 lead to DPI refreshes and 8 to a profile refresh; a 0 code posts them. In {8,
// 4, 0} the DPI refresh still comes first, so the order follows the flag, not the arrival. Posts
// are 200 ms apart: 200, 400, 600.
TEST(StatusEvents, ReleasePostsOneRefreshPerFlagInOrderEachAfterItsWait) {
  struct Case {
    std::vector<std::uint8_t> codes;
    std::vector<Posted> expected;
  } cases[] = {
      {{1, 0}, {{StatusRefresh::kCurrentDpi, 200}}},
      {{1, 2, 8, 0}, {{StatusRefresh::kCurrentDpi, 200}, {StatusRefresh::kCurrentDpi, 400},
                      {StatusRefresh::kCurrentProfile, 600}}},
      {{8, 4, 0}, {{StatusRefresh::kCurrentDpi, 200}, {StatusRefresh::kCurrentProfile, 400}}},
      {{2, 2, 0, 0}, {{StatusRefresh::kCurrentDpi, 200}}},  // flags clear after their refresh
      {{3, 16, 0}, {}},                                     // other codes are ignored
      {{0}, {}},
  };
  for (const Case& c : cases) {
    VirtualClock clock;
    StatusEvents events;
    std::vector<Posted> posted;
    for (std::uint8_t code : c.codes) {
      // The report id goes in byte 0 and the status code in byte 3. Every other byte stays zero.
      const std::uint8_t report[8] = {0x42, 0, 0, code, 0, 0, 0, 0};
      // The time is read inside the callback, so each entry records the clock after the wait that
      // came before that post.
      events.OnReport(report, clock, [&](StatusRefresh r) { posted.push_back({r, clock.NowMs()}); });
    }
    EXPECT_EQ(posted, c.expected);
  }
}

TEST(StatusEvents, ReportsWithAnotherIdAreSkipped) {
  VirtualClock clock;
  StatusEvents events;
  int posts = 0;
  const auto post = [&](StatusRefresh) { ++posts; };
  // This report carries code 1 but has a different id. The release that follows therefore finds no
  // flag set and posts nothing.
  const std::uint8_t other[8] = {0x01, 0, 0, 1, 0, 0, 0, 0};
  const std::uint8_t release[8] = {0x42, 0, 0, 0, 0, 0, 0, 0};
  events.OnReport(other, clock, post);
  events.OnReport(release, clock, post);
  EXPECT_EQ(posts, 0);
}

TEST(StatusRefreshGate, HoldsWhileBusyAndRunsTheLatestOfEachKindOnceQuiet) {
  using R = StatusRefresh;
  StatusRefreshGate gate;
  std::vector<R> ran;
  const auto run = [&](R r) { ran.push_back(r); };
  // With the second argument true, the refresh runs at once and nothing is held.
  gate.Offer(R::kCurrentDpi, true, run);
  EXPECT_EQ(ran, (std::vector<R>{R::kCurrentDpi}));
  ran.clear();
  // During a transfer: the profile key, then DPI twice; nothing talks to the mouse.
  gate.Offer(R::kCurrentProfile, false, run);
  gate.Offer(R::kCurrentDpi, false, run);
  gate.Offer(R::kCurrentDpi, false, run);
  // A flush while still busy runs nothing, and the held refreshes stay held.
  gate.Flush(false, run);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(gate.Holding());
  // DPI runs once, though it was offered twice. It also runs before the profile refresh, though
  // the profile was offered first.
  gate.Flush(true, run);
  EXPECT_EQ(ran, (std::vector<R>{R::kCurrentDpi, R::kCurrentProfile}));
  EXPECT_FALSE(gate.Holding());
  // The first flush emptied the held set, so this flush adds nothing.
  gate.Flush(true, run);
  EXPECT_EQ(ran.size(), 2u);
}

TEST(StatusReader, TheMouseOwnKeysReachTheScreensAndStopEndsABlockedRead) {
  testing::SimStack s;
  ASSERT_TRUE(s.session.ReFindDev());
  std::mutex m;
  std::condition_variable cv;
  std::vector<StatusRefresh> posted;
  StatusReader reader(s.transport, s.clock, [&](StatusRefresh r) {
    std::lock_guard lock(m);
    posted.push_back(r);
    cv.notify_all();
  });
  reader.Start();
  ASSERT_TRUE(s.sim.PressDpiKey(1));
  ASSERT_TRUE(s.sim.PressProfileKey());
  {
    std::unique_lock lock(m);
    // The callback runs on the reader thread. The wait is bounded, so a lost post fails the test
    // instead of hanging it.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return posted.size() >= 2; }));
  }
  EXPECT_EQ(posted, (std::vector<StatusRefresh>{StatusRefresh::kCurrentDpi, StatusRefresh::kCurrentProfile}));
  reader.Stop();  // the thread was waiting in a read; it must come back
}

TEST(StatusReader, IdlesWhileNoMouseIsOpenAndStopsCleanly) {
  testing::SimStack s;
  // The callback fails the test if any refresh is posted while no mouse is open.
  StatusReader reader(s.transport, s.clock, [](StatusRefresh) { FAIL(); });
  reader.Start();
  reader.Stop();
  // Start is called again after Stop, so the reader must be restartable.
  reader.Start();
  ASSERT_TRUE(s.session.ReFindDev());
  s.transport.ForgetDevice();  // the mouse goes away while the reader may be in a read
  reader.Stop();
}

}  // namespace
}  // namespace orvane
