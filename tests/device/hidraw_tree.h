#pragma once
// A hidraw sysfs tree and its dev folder in a fresh temporary folder, for the tests that
// read HID interfaces the way the tool reads them on Linux; and a way to meet a node that
// the user may not open, even when the tests run as root.

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace orvane::testing {

inline std::string FixturePath(const std::string& name) {
  return std::string(ORVANE_TEST_FIXTURES) + "/hidraw/" + name;
}

class HidrawTree {
 public:
  HidrawTree() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "orvane-hidraw-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::create_directories(SysRoot());
    fs::create_directories(DevRoot());
  }
  ~HidrawTree() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(DevRoot(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  HidrawTree(const HidrawTree&) = delete;
  HidrawTree& operator=(const HidrawTree&) = delete;

  std::string SysRoot() const { return (root_ / "sys").string(); }
  std::string DevRoot() const { return (root_ / "dev").string(); }
  std::string DevNode(const std::string& name) const { return DevRoot() + "/" + name; }

  // A sysfs entry; an empty optional leaves that file out.
  void AddEntry(const std::string& name, std::optional<std::string> uevent,
                std::optional<std::string> descriptorFixture) {
    namespace fs = std::filesystem;
    const fs::path device = fs::path(SysRoot()) / name / "device";
    fs::create_directories(device);
    if (uevent) std::ofstream(device / "uevent") << *uevent;
    if (descriptorFixture) fs::copy_file(FixturePath(*descriptorFixture), device / "report_descriptor");
  }
  void AddRawDescriptor(const std::string& name, const std::string& bytes) {
    std::ofstream(std::filesystem::path(SysRoot()) / name / "device" / "report_descriptor", std::ios::binary)
        << bytes;
  }
  void AddFileNode(const std::string& name) { std::ofstream{DevNode(name)}; }
  void AddFifoNode(const std::string& name) { ASSERT_EQ(::mkfifo(DevNode(name).c_str(), 0600), 0); }
  // A node as it is before the udev rule is installed: nobody but root may open it.
  void AddLockedNode(const std::string& name) {
    AddFileNode(name);
    std::filesystem::permissions(DevNode(name), std::filesystem::perms::none);
  }

 private:
  std::filesystem::path root_;
};

inline std::string Uevent(const std::string& hidId) {
  return "DRIVER=hid-generic\nHID_ID=" + hidId + "\nHID_NAME=Orvane Mouse\n";
}

// While it lives, the calling thread opens files as a plain user does: root's power to pass
// file permissions is set aside (the capabilities stay permitted and come back at the end).
class NoFileAccessOverride {
 public:
  NoFileAccessOverride() {
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    ::syscall(SYS_capset, &header_, lowered);
  }
  ~NoFileAccessOverride() { ::syscall(SYS_capset, &header_, saved_); }
  NoFileAccessOverride(const NoFileAccessOverride&) = delete;
  NoFileAccessOverride& operator=(const NoFileAccessOverride&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

}  // namespace orvane::testing
