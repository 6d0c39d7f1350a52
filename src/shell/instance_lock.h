#pragma once

#include <string>

namespace orvane {

// The lock that lets one window run per user. It is held while the process lives and the
// system lets go of it when the process ends, however it ends, so a crashed window never
// leaves a stale lock behind, and taking it writes nothing to the disk.
class InstanceLock {
 public:
  explicit InstanceLock(std::string path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process now holds the lock (or held it already); false when another
  // process holds it or the lock file cannot be opened.
  bool TryLock();
  bool Held() const { return held_; }

 private:
  std::string path_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
};

}  // namespace orvane
