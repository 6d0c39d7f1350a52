#include "shell/instance_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <utility>

namespace orvane {

InstanceLock::InstanceLock(std::string path) : path_(std::move(path)) {}

#ifdef _WIN32

InstanceLock::~InstanceLock() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool InstanceLock::TryLock() {
  if (held_) return true;
  // Opened with no sharing: a second open fails while this handle lives.
  HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  held_ = true;
  return true;
}

#else

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

bool InstanceLock::TryLock() {
  if (held_) return true;
  if (fd_ < 0) {
    // Never through a link someone else left in a shared folder.
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return false;
  }
  held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0;
  return held_;
}

#endif

}  // namespace orvane
