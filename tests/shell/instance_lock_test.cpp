/*
 * Checks InstanceLock, a lock on a file path that one holder at a time can take. The lock is freed
 * when its holder is destroyed, though the file stays. What a leftover file holds does not matter,
 * a path that is a symbolic link is refused, and a missing folder makes TryLock fail. Each test
 * works in a fresh folder that SetUp creates and TearDown removes.
 */
#include "shell/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace orvane {
namespace {

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
    // literal.
    char pattern[] = "/tmp/orvane-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(InstanceLockTest, OnlyOneHolderUntilItGoes) {
  auto first = std::make_unique<InstanceLock>(Path("a.lock"));
  InstanceLock second(Path("a.lock"));
  ASSERT_TRUE(first->TryLock());
  EXPECT_TRUE(first->TryLock()) << "taking it again keeps it";
  EXPECT_FALSE(second.TryLock());
  EXPECT_FALSE(second.Held());
  first.reset();  // the holder ends: the lock is free at once, the file may stay
  EXPECT_TRUE(second.TryLock());
  EXPECT_TRUE(std::filesystem::exists(Path("a.lock")));
}

TEST_F(InstanceLockTest, LeftOverFileIsNoLock) {
  std::ofstream(Path("b.lock")) << "12345\norvane-config\n";  // left by an instance that crashed
  InstanceLock lock(Path("b.lock"));
  EXPECT_TRUE(lock.TryLock());
}

TEST_F(InstanceLockTest, NeverFollowsALink) {
  const std::string target = Path("target");
  std::ofstream(target) << "";
  std::filesystem::create_symlink(target, Path("c.lock"));
  InstanceLock lock(Path("c.lock"));
  EXPECT_FALSE(lock.TryLock());
  InstanceLock onTarget(target);
  EXPECT_TRUE(onTarget.TryLock()) << "the link's target was not locked through it";
}

TEST_F(InstanceLockTest, UnwritableFolderFails) {
  // The folder named missing is never created inside dir_.
  InstanceLock lock(Path("missing/d.lock"));
  EXPECT_FALSE(lock.TryLock());
}

}  // namespace
}  // namespace orvane
