/*
 * Simulates the mouse behind a HID layer: enumeration, handles, 8-byte feature reports and input
 * reports, all guarded by one mutex. A set-feature with id 0x40 is a command, and its byte 1 picks
 * a handler. Handlers change the image or xdata, queue 7-byte reply chunks that 0x41 get-features
 * pop one per report, or leave a pending block write that later 0x41 set-features fill. Public
 * calls start with CatchUpLocked so an expired restart powers the mouse back up. Set, get and
 * total counters drive injected faults after each report, and key presses queue input for
 * read-write vendor handles.
 */
#include "device/simulated_mouse.h"

#include <algorithm>
#include <chrono>

#include "image/checksum.h"

namespace orvane {

namespace {

constexpr std::uint8_t kCommandId = 0x40;
// Used both for reply chunks fetched by get-feature and for block-write data sent by set-feature.
constexpr std::uint8_t kReplyId = 0x41;
constexpr std::uint8_t kInputId = 0x42;
constexpr std::size_t kFeatureLength = 8;
// Payload bytes after the id byte of an 8-byte feature report.
constexpr std::size_t kChunk = 7;
constexpr std::size_t kInputQueueLimit = 64;  // like a hidraw reader's buffer
constexpr std::uint16_t kInterfaceVersion = 0x0100;

constexpr std::uint8_t kTypeByteI2C = 0xC0;
constexpr std::uint8_t kTypeByteQL840 = 0x40;
constexpr InfoBytes45 kInfo45I2C{0, 0};
constexpr InfoBytes45 kInfo45QL840{0, 26};

// Big-endian value in bytes at and at + 1.
std::size_t Be16(std::span<const std::uint8_t> report, std::size_t at) {
  return static_cast<std::size_t>((report[at] << 8) | report[at + 1]);
}

// New DPI level for a key, with the level count's last index.
int DpiUp(int level, int last) { return std::min(level + 1, last); }
int DpiDown(int level, int /*last*/) { return std::max(level - 1, 0); }
// Past the last level, cycling wraps back to level 0.
int DpiCycle(int level, int last) { return level >= last ? 0 : level + 1; }

struct DpiKey {
  int code;
  int (*next)(int level, int last);
};
// The code passed to PressDpiKey picks the stepping rule and is also sent in byte 3 of the queued
// input report.
constexpr DpiKey kDpiKeys[] = {{1, DpiUp}, {2, DpiDown}, {4, DpiCycle}};
constexpr std::uint8_t kProfileKeyCode = 8;

}  // namespace

// An explicitly set type byte overrides the one that comes with the type.
std::uint8_t DeviceTypeByte(const SimulatedMouseConfig& config) {
  if (config.typeByte) return *config.typeByte;
  return config.type == SimDeviceType::kQL840 ? kTypeByteQL840 : kTypeByteI2C;
}

InfoBytes45 DeviceInfoBytes45(const SimulatedMouseConfig& config) {
  if (config.info45) return *config.info45;
  return config.type == SimDeviceType::kQL840 ? kInfo45QL840 : kInfo45I2C;
}

// Where the customer vendor and product bytes sit; the offset depends on the device type.
std::size_t InfoBlockOffset(SimDeviceType type) {
  return type == SimDeviceType::kQL840 ? image::kInfoBlockQL840 : image::kInfoBlock.first;
}

SimulatedMouse::SimulatedMouse(Clock& clock, SimulatedMouseConfig config)
    : clock_(clock), config_(std::move(config)), xdata_(kXDataSize, 0) {
  // A negative latency counts as no delay.
  latencyMs_ = std::max(config_.latencyMs, 0);
  if (config_.customerIds) {
    const std::size_t at = InfoBlockOffset(config_.type);
    // Customer ids are written once, at construction, into the image copy this mouse owns.
    config_.image[at] = config_.customerIds->vendor;
    config_.image[at + 1] = config_.customerIds->product;
  }
  // Every method ending in Locked is called with mutex_ held, including here.
  std::lock_guard lock(mutex_);
  PowerUpLocked();
}

// ---- Presence ----

void SimulatedMouse::CatchUpLocked() {
  // A restart ends lazily, when some call sees the clock past restartEndMs_. An unplug during a
  // restart clears restarting_, so the mouse stays away.
  if (plugged_ && restarting_ && clock_.NowMs() >= restartEndMs_) {
    restarting_ = false;
    PowerUpLocked();
  }
}

void SimulatedMouse::PowerUpLocked() {
  // The USB ids are re-read from the image, so a changed image shows new ids after a restart or
  // replug.
  vendorId_ = ReadBe16(config_.image, image::kUsbVendorId);
  productId_ = ReadBe16(config_.image, image::kUsbProductId);
  replies_.clear();
  pendingWrite_ = {};
}

// The mouse leaves the bus: its handles die and readers blocked on them wake.
void SimulatedMouse::VanishLocked() {
  // Foreign handles survive; mouse and vendor handles are erased, so later calls on them fail as
  // gone. The notify wakes blocked ReadInput calls, which then find their handle missing and
  // return kGone.
  std::erase_if(handles_, [](const auto& entry) { return entry.second.port != Port::kForeign; });
  replies_.clear();
  pendingWrite_ = {};
  inputArrived_.notify_all();
}

bool SimulatedMouse::PortPresentLocked(Port port) const {
  // The foreign device depends only on the config, not on plugging or restarts.
  if (port == Port::kForeign) return config_.foreignDevice;
  return plugged_ && !restarting_;
}

// The mouse interface has no feature reports (length 0) and 5-byte input reports. A port that is
// not present is left out of the list.
std::vector<HidInterfaceInfo> SimulatedMouse::InterfacesLocked() const {
  // Enumeration order; the mouse's own two interfaces carry the ids from the image.
  static constexpr struct {
    Port port;
    const char* path;
    std::uint16_t featureLength;
    std::uint16_t inputLength;
  } kPorts[] = {
      {Port::kForeign, kSimForeignPath, 8, 8},
      {Port::kMouse, kSimMousePath, 0, 5},
      {Port::kVendor, kSimVendorPath, 8, 8},
  };
  std::vector<HidInterfaceInfo> list;
  for (const auto& entry : kPorts) {
    const Port port = entry.port;
    if (!PortPresentLocked(port)) continue;
    HidInterfaceInfo info;
    info.path = entry.path;
    const bool foreign = port == Port::kForeign;
    info.vendorId = foreign ? kSimForeignVendorId : vendorId_;
    info.productId = foreign ? kSimForeignProductId : productId_;
    info.version = kInterfaceVersion;
    info.featureReportLength = entry.featureLength;
    info.inputReportLength = entry.inputLength;
    list.push_back(std::move(info));
  }
  return list;
}

bool SimulatedMouse::Present() {
  std::lock_guard lock(mutex_);
  CatchUpLocked();
  return PortPresentLocked(Port::kVendor);
}

void SimulatedMouse::Plug() {
  std::lock_guard lock(mutex_);
  // Plugging a present mouse changes nothing. Plugging during a restart ends the restart at once.
  if (plugged_ && !restarting_) return;
  plugged_ = true;
  restarting_ = false;
  PowerUpLocked();
}

void SimulatedMouse::Unplug() {
  std::lock_guard lock(mutex_);
  // Unplugging an absent mouse does nothing; unplugging during a restart cancels it.
  if (!plugged_) return;
  plugged_ = false;
  restarting_ = false;
  VanishLocked();
}

// ---- Handles ----

std::vector<HidInterfaceInfo> SimulatedMouse::Enumerate() {
  std::lock_guard lock(mutex_);
  CatchUpLocked();
  return InterfacesLocked();
}

// An unknown path and an absent device fail alike, with kInvalidHandle. Handle numbers count up
// from nextHandle_ and are not reused.
HidHandle SimulatedMouse::OpenLocked(const std::string& path, bool readWrite) {
  CatchUpLocked();
  static constexpr struct {
    const char* path;
    Port port;
  } kPaths[] = {{kSimMousePath, Port::kMouse},
                {kSimVendorPath, Port::kVendor},
                {kSimForeignPath, Port::kForeign}};
  for (const auto& entry : kPaths) {
    if (path != entry.path) continue;
    if (!PortPresentLocked(entry.port)) break;
    const HidHandle handle = nextHandle_++;
    // readWrite matters later: only read-write handles can read input, and only read-write vendor
    // handles receive key reports.
    handles_.emplace(handle, OpenHandle{entry.port, readWrite, {}});
    return handle;
  }
  Fail("no such HID interface");
  return kInvalidHandle;
}

HidHandle SimulatedMouse::OpenQuery(const std::string& path) {
  std::lock_guard lock(mutex_);
  return OpenLocked(path, false);
}

HidHandle SimulatedMouse::OpenReadWrite(const std::string& path) {
  std::lock_guard lock(mutex_);
  return OpenLocked(path, true);
}

void SimulatedMouse::Close(HidHandle handle) {
  std::lock_guard lock(mutex_);
  handles_.erase(handle);
  // Wakes any ReadInput blocked on this handle so it can return kGone.
  inputArrived_.notify_all();
}

SimulatedMouse::OpenHandle* SimulatedMouse::FindLocked(HidHandle handle) {
  const auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : &it->second;
}

// The handle for a feature report to the mouse's vendor interface, or null with the reason.
SimulatedMouse::OpenHandle* SimulatedMouse::FindMouseVendorLocked(HidHandle handle,
                                                                  std::size_t length) {
  // Checks run in order: the handle, then the port, then the length. A foreign handle passes, and
  // the caller answers it itself.
  OpenHandle* open = FindLocked(handle);
  if (!open) {
    Fail("the device is gone or the handle is closed");
    return nullptr;
  }
  if (open->port == Port::kMouse) {
    Fail("this interface has no feature reports");
    return nullptr;
  }
  if (length != kFeatureLength) {
    Fail("feature reports of this interface are 8 bytes");
    return nullptr;
  }
  return open;
}

// ---- Faults ----

bool SimulatedMouse::FaultDueLocked(FaultAction action, bool isSet) const {
  // A fault fires when its counter is within [first, last]. Set-feature counters count only for
  // set reports, get-feature counters only for gets, and the report counter for both. Counters are
  // incremented before this check, so the first report sees 1; with first = last = 3 on the set
  // counter, only the third set-feature matches.
  for (const SimFault& fault : config_.faults) {
    if (fault.action != action) continue;
    std::uint64_t count = 0;
    switch (fault.counter) {
      case FaultCounter::kSetFeature:
        if (!isSet) continue;
        count = setCount_;
        break;
      case FaultCounter::kGetFeature:
        if (isSet) continue;
        count = getCount_;
        break;
      case FaultCounter::kReport:
        count = reportCount_;
        break;
    }
    if (count >= fault.first && count <= fault.last) return true;
  }
  return false;
}

// ---- Feature reports ----

bool SimulatedMouse::SetFeature(HidHandle handle, std::span<const std::uint8_t> report) {
  // ok stays false on an injected failure or an unknown id. The report is still counted, and
  // AfterReportLocked still runs, so unplug and key faults also fire on failed reports.
  bool ok = false;
  {
    std::lock_guard lock(mutex_);
    CatchUpLocked();
    OpenHandle* open = FindMouseVendorLocked(handle, report.size());
    if (!open) return false;
    // Reports to the foreign device are not counted and trigger no fault.
    if (open->port == Port::kForeign) return true;  // someone else's device ignores us
    ++setCount_;
    ++reportCount_;
    if (FaultDueLocked(FaultAction::kFail, true)) {
      Fail("the set-feature report failed (injected)");
    } else if (report[0] == kCommandId) {
      CommandLocked(report);
      ok = true;
    } else if (report[0] == kReplyId) {
      DataReportLocked(report);
      ok = true;
    } else {
      Fail("unknown feature report id");
    }
    // Runs after the command, so an unplug fault due on this report takes effect once the report
    // has been handled.
    AfterReportLocked(true);
  }
  // Sleeps after the lock is released, so other calls go ahead during the delay. Early returns for
  // a bad handle skip the delay.
  if (const int latency = latencyMs_.load(); latency > 0) clock_.SleepMs(latency);
  return ok;
}

bool SimulatedMouse::GetFeature(HidHandle handle, std::span<std::uint8_t> report) {
  bool ok = false;
  {
    std::lock_guard lock(mutex_);
    CatchUpLocked();
    OpenHandle* open = FindMouseVendorLocked(handle, report.size());
    if (!open) return false;
    if (open->port == Port::kForeign) {
      // Byte 0, the report id, is left as the caller gave it.
      std::fill(report.begin() + 1, report.end(), 0);
      return true;
    }
    ++getCount_;
    ++reportCount_;
    // With a wrong id, no reply is consumed.
    if (report[0] != kReplyId) {
      Fail("unknown feature report id");
    } else {
      // A fetch with nothing pending succeeds and returns seven zero bytes.
      ReplyChunk chunk{};  // nothing pending: seven zero bytes
      if (!replies_.empty()) {
        chunk = replies_.front();
        replies_.pop_front();  // a failed fetch loses its reply too
      }
      if (FaultDueLocked(FaultAction::kFail, false)) {
        Fail("the get-feature report failed (injected)");
      } else {
        std::copy(chunk.begin(), chunk.end(), report.begin() + 1);
        ok = true;
      }
    }
    AfterReportLocked(false);
  }
  if (const int latency = latencyMs_.load(); latency > 0) clock_.SleepMs(latency);
  return ok;
}

// ---- Commands ----

void SimulatedMouse::CommandLocked(std::span<const std::uint8_t> report) {
  using Handler = void (SimulatedMouse::*)(std::span<const std::uint8_t>);
  static constexpr struct {
    std::uint8_t code;
    Handler run;
  } kCommands[] = {
      {0x01, &SimulatedMouse::XDataWrite},    {0x02, &SimulatedMouse::XDataRead},
      {0x05, &SimulatedMouse::ConfigWrite},   {0x06, &SimulatedMouse::ParameterRead},
      {0x07, &SimulatedMouse::BlockWrite},    {0x09, &SimulatedMouse::BlockRead},
      {0x0D, &SimulatedMouse::DeviceInfo},    {0x0E, &SimulatedMouse::Restart},
  };
  // Any new command ends what the previous one left pending.
  replies_.clear();
  pendingWrite_ = {};
  // Unknown command codes only clear what was pending, and SetFeature still reports success.
  for (const auto& command : kCommands) {
    if (command.code == report[1]) {
      (this->*command.run)(report);
      return;
    }
  }
}

void SimulatedMouse::XDataWrite(std::span<const std::uint8_t> report) {
  // The address is in bytes 2–3 and the value in byte 4.
  xdata_[Be16(report, 2)] = report[4];
}

void SimulatedMouse::XDataRead(std::span<const std::uint8_t> report) {
  // The byte read goes first in the reply; the remaining six bytes are zero.
  QueueReply({xdata_[Be16(report, 2)], 0, 0, 0, 0, 0, 0});
}

// Format 0 takes a count of 1..3 from byte 7 and data from bytes 4 onward. Format 1 writes bytes
// 4..7. Any other format or count writes nothing. The offset is a single byte.
void SimulatedMouse::ConfigWrite(std::span<const std::uint8_t> report) {
  const std::uint8_t format = report[2];
  const std::size_t offset = report[3];
  std::size_t count = 0;
  if (format == 0 && report[7] >= 1 && report[7] <= 3) count = report[7];
  if (format == 1) count = 4;  // byte 7 is the fourth data byte
  for (std::size_t i = 0; i < count; ++i) WriteImageByte(offset + i, report[4 + i]);
}

void SimulatedMouse::ParameterRead(std::span<const std::uint8_t> report) {
  // The address is in bytes 2–3 and the length in byte 5. For example, a length of 10 queues two
  // chunks: 7 bytes, then 3 bytes and four zeros.
  QueueImageReplies(Be16(report, 2), report[5]);
}

void SimulatedMouse::BlockWrite(std::span<const std::uint8_t> report) {
  // The address is in bytes 2–3 and the length in bytes 4–5. The data follows in later 0x41
  // set-feature reports.
  pendingWrite_ = {Be16(report, 2), Be16(report, 4)};
}

void SimulatedMouse::BlockRead(std::span<const std::uint8_t> report) {
  // For example, a length of 16 queues chunks of 7, 7 and 2 bytes.
  QueueImageReplies(Be16(report, 2), Be16(report, 4));
}

void SimulatedMouse::DeviceInfo(std::span<const std::uint8_t> /*report*/) {
  const InfoBytes45 b45 = DeviceInfoBytes45(config_);
  // The reply holds status, marker, type byte, 0, info bytes 4 and 5, and 0.
  QueueReply({config_.status, config_.marker, DeviceTypeByte(config_), 0, b45[0], b45[1], 0});
}

void SimulatedMouse::Restart(std::span<const std::uint8_t> /*report*/) {
  ++restarts_;
  restarting_ = true;
  // A negative restart time counts as 0, so the mouse returns on the next call.
  restartEndMs_ = clock_.NowMs() + std::max(config_.restartMs, 0);
  // The restart drops the mouse and vendor handles just as an unplug does, so callers must open
  // again after it ends.
  VanishLocked();
}

void SimulatedMouse::DataReportLocked(std::span<const std::uint8_t> report) {
  // Data after the block is complete, or with no block write at all, is ignored. Any command sent
  // between data chunks cancels the pending write.
  if (pendingWrite_.remaining == 0) return;  // no block write waiting: ignored
  // The last chunk may be partial. For 10 bytes, the first report writes 7 and the second writes
  // 3, ignoring its other four bytes.
  const std::size_t n = std::min(pendingWrite_.remaining, kChunk);
  for (std::size_t i = 0; i < n; ++i) WriteImageByte(pendingWrite_.address + i, report[1 + i]);
  pendingWrite_.address += n;
  pendingWrite_.remaining -= n;
}

void SimulatedMouse::QueueImageReplies(std::size_t address, std::size_t length) {
  for (std::size_t done = 0; done < length; done += kChunk) {
    ReplyChunk chunk{};  // bytes past the last requested one stay zero
    const std::size_t n = std::min(kChunk, length - done);
    for (std::size_t i = 0; i < n; ++i) chunk[i] = ImageByte(address + done + i);
    QueueReply(chunk);
  }
}

std::uint8_t SimulatedMouse::ImageByte(std::size_t address) const {
  // Reads past the image end return 0xFF, and writes past it are dropped.
  return address < kImageSize ? config_.image[address] : 0xFF;
}

void SimulatedMouse::WriteImageByte(std::size_t address, std::uint8_t value) {
  if (address < kImageSize) config_.image[address] = value;
}

// ---- The mouse's own keys ----

// The firmware keeps a sound user section sound when it changes a byte itself.
void SimulatedMouse::ChangeUserByteLocked(std::size_t offset, std::uint8_t value) {
  // The checksum is rewritten only if it was valid before, so a section that already fails its
  // check still fails it afterwards.
  const bool wasValid = SectionChecksumValid(config_.image, image::kUserSection);
  config_.image[offset] = value;
  if (wasValid) SetSectionChecksum(config_.image, image::kUserSection);
}

void SimulatedMouse::QueueKeyLocked(std::uint8_t code) {
  // A press, then a release, each 8 bytes with the key code in byte 3.
  const InputReport press{kInputId, 0, 0, code, 0, 0, 0, 0};
  const InputReport release{kInputId, 0, 0, 0, 0, 0, 0, 0};
  for (auto& [id, open] : handles_) {
    // Only read-write vendor handles receive key reports. Once a queue holds 64 reports, more are
    // dropped; at 63 only the press still fits.
    if (open.port != Port::kVendor || !open.readWrite) continue;
    for (const InputReport& r : {press, release}) {
      if (open.input.size() < kInputQueueLimit) open.input.push_back(r);
    }
  }
  inputArrived_.notify_all();
}

// The key faults run before the unplug fault, so they can still reach the present mouse. The
// unplug then erases the handles whose queues hold those presses.
void SimulatedMouse::AfterReportLocked(bool isSet) {
  // The DPI fault always presses the up key, code 1.
  if (FaultDueLocked(FaultAction::kPressDpiUp, isSet)) PressDpiKeyLocked(1);
  if (FaultDueLocked(FaultAction::kPressProfileKey, isSet)) PressProfileKeyLocked();
  if (FaultDueLocked(FaultAction::kUnplug, isSet)) {
    plugged_ = false;
    restarting_ = false;
    VanishLocked();
  }
}

// Returns false for an unknown key code or when the vendor interface is absent.
bool SimulatedMouse::PressDpiKey(int code) {
  std::lock_guard lock(mutex_);
  CatchUpLocked();
  return PressDpiKeyLocked(code);
}

bool SimulatedMouse::PressProfileKey() {
  std::lock_guard lock(mutex_);
  CatchUpLocked();
  return PressProfileKeyLocked();
}

bool SimulatedMouse::PressDpiKeyLocked(int code) {
  const auto key = std::find_if(std::begin(kDpiKeys), std::end(kDpiKeys),
                                [code](const DpiKey& k) { return k.code == code; });
  if (key == std::end(kDpiKeys)) return false;
  if (!PortPresentLocked(Port::kVendor)) return false;
  // The level count is capped at 8 levels (last index 7), and the current level is clamped into
  // range before it steps. For example, with count-minus-1 = 3 and level 3, code 4 wraps to 0
  // while code 1 stays at 3.
  const int last = std::min<int>(config_.image[image::kDpiLevelCountMinus1], 7);
  const int level = std::min<int>(config_.image[image::kCurrentDpiLevel], last);
  ChangeUserByteLocked(image::kCurrentDpiLevel, static_cast<std::uint8_t>(key->next(level, last)));
  QueueKeyLocked(static_cast<std::uint8_t>(code));
  return true;
}

bool SimulatedMouse::PressProfileKeyLocked() {
  if (!PortPresentLocked(Port::kVendor)) return false;
  const std::uint8_t byte = config_.image[image::kModeAndProfileColour];
  // Only the low nibble changes: 0 becomes 1, and any other value becomes 0, with the high nibble
  // kept. For example, 0x52 becomes 0x50.
  const std::uint8_t mode = (byte & 0x0F) == 0 ? 1 : 0;
  ChangeUserByteLocked(image::kModeAndProfileColour,
                       static_cast<std::uint8_t>((byte & 0xF0) | mode));
  QueueKeyLocked(kProfileKeyCode);
  return true;
}

// ---- Input reports ----

ReadStatus SimulatedMouse::ReadInput(HidHandle handle, std::span<std::uint8_t> buffer,
                                     int timeoutMs) {
  std::unique_lock lock(mutex_);
  CatchUpLocked();
  const OpenHandle* open = FindLocked(handle);
  if (!open) {
    Fail("the device is gone or the handle is closed");
    return ReadStatus::kGone;
  }
  if (!open->readWrite || buffer.empty()) {
    Fail("input reports need a read-write handle and a buffer");
    return ReadStatus::kError;
  }
  // The handle is looked up afresh on every wake: Close or an unplug may have removed it.
  const auto ready = [&] {
    const OpenHandle* h = FindLocked(handle);
    return !h || !h->input.empty();
  };
  // A negative timeout waits indefinitely. A timeout of 0 checks once and returns kTimeout if
  // nothing is queued.
  if (timeoutMs < 0) {
    inputArrived_.wait(lock, ready);
  } else if (!inputArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return ReadStatus::kTimeout;
  }
  // The wait also ends when the handle has vanished, so the handle is looked up once more here.
  OpenHandle* now = FindLocked(handle);
  if (!now) return ReadStatus::kGone;
  const InputReport report = now->input.front();
  now->input.pop_front();
  // A buffer shorter than 8 bytes gets a truncated report, and the report is still consumed.
  std::copy_n(report.begin(), std::min(buffer.size(), report.size()), buffer.begin());
  return ReadStatus::kOk;
}

std::string SimulatedMouse::LastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

// ---- For tests and the tools ----

Image SimulatedMouse::Image() const {
  // Returns a copy taken under the lock, so the caller's image no longer changes with the mouse.
  std::lock_guard lock(mutex_);
  return config_.image;
}

std::vector<std::uint8_t> SimulatedMouse::XData() const {
  std::lock_guard lock(mutex_);
  return xdata_;
}

int SimulatedMouse::Restarts() const {
  std::lock_guard lock(mutex_);
  return restarts_;
}

std::uint64_t SimulatedMouse::SetFeatureCount() const {
  std::lock_guard lock(mutex_);
  return setCount_;
}

std::uint64_t SimulatedMouse::GetFeatureCount() const {
  std::lock_guard lock(mutex_);
  return getCount_;
}

std::uint64_t SimulatedMouse::ReportCount() const {
  std::lock_guard lock(mutex_);
  return reportCount_;
}

// Replaces every fault. The counters are not reset, so new ranges refer to counts since
// construction.
void SimulatedMouse::SetFaults(std::vector<SimFault> faults) {
  std::lock_guard lock(mutex_);
  config_.faults = std::move(faults);
}

void SimulatedMouse::AddFault(const SimFault& fault) {
  std::lock_guard lock(mutex_);
  config_.faults.push_back(fault);
}

void SimulatedMouse::SetStatus(std::uint8_t status) {
  std::lock_guard lock(mutex_);
  config_.status = status;
}

void SimulatedMouse::SetMarker(std::uint8_t marker) {
  std::lock_guard lock(mutex_);
  config_.marker = marker;
}

void SimulatedMouse::SetTypeByte(std::optional<std::uint8_t> typeByte) {
  std::lock_guard lock(mutex_);
  config_.typeByte = typeByte;
}

void SimulatedMouse::SetInfoBytes45(std::optional<InfoBytes45> bytes) {
  std::lock_guard lock(mutex_);
  config_.info45 = bytes;
}

void SimulatedMouse::SetCustomerIds(CustomerIds ids) {
  std::lock_guard lock(mutex_);
  // Takes effect in the image at once, at the info block for the current type.
  const std::size_t at = InfoBlockOffset(config_.type);
  config_.image[at] = ids.vendor;
  config_.image[at + 1] = ids.product;
}

void SimulatedMouse::SetLatencyMs(int ms) {
  // latencyMs_ is read with load() outside the lock, so it is set without mutex_. A report already
  // in progress keeps the value it read.
  latencyMs_ = std::max(ms, 0);
}

}  // namespace orvane
