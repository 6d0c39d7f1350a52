/*
 * Drives the mouse's feature-report link over a HidBackend. OpenDevice chooses the interface and
 * keeps one query handle, which is reused as the command and reply handle once each channel
 * answers a probe, plus a separate read-write input handle. Every outgoing report is built in the
 * shared reportBuf_, so each send overwrites the one before; replies land in replyReport_.
 * ForgetDevice and Shutdown release the handles. The input handle is atomic because a status
 * reader thread loads it.
 */
#include "device/transport.h"

#include <algorithm>

namespace orvane {

int HidTransport::CountHidInterfaces() {
  int count = 0;
  for (const HidInterfaceInfo& info : backend_.Enumerate()) {
    HidHandle h = backend_.OpenQuery(info.path);
    if (h == kInvalidHandle) continue;
    ++count;
    backend_.Close(h);
  }
  return count;
}

bool HidTransport::OpenDevice(std::uint16_t vendorId, std::uint16_t productId,
                              std::uint16_t& version) {
  if (shutDown_) return false;
  bool found = false;
  for (const HidInterfaceInfo& info : backend_.Enumerate()) {
    HidHandle query = backend_.OpenQuery(info.path);
    if (query == kInvalidHandle) continue;
    // A mouse needs both ids and the 8-byte feature report. Any other query handle is closed at
    // once.
    if (info.featureReportLength != kReportSize || info.vendorId != vendorId ||
        info.productId != productId) {
      backend_.Close(query);
      continue;
    }
    // A later match replaces an earlier one: the last interface enumerated wins. Handles
    // still held from before are released rather than leaked.
    ForgetDevice();
    found = true;
    inputHandle_.store(backend_.OpenReadWrite(info.path));
    queryHandle_ = query;
    version = info.version;
    currentIds_ = {vendorId, productId};
    currentPath_ = info.path;
    featureReportLength_ = info.featureReportLength;
    inputReportLength_.store(info.inputReportLength);

    // Each channel counts as open only when its probe goes through: command 0x0D for the command
    // channel, a reply fetch for the reply channel. DeviceOpen can therefore stay false on an
    // interface that matched.
    reportBuf_ = {kCommandReportId, 0x0D, 0, 0, 0, 0, 0, 0};
    if (backend_.SetFeature(query, reportBuf_)) cmdHandle_ = query;
    reportBuf_ = {kReplyReportId, 0, 0, 0, 0, 0, 0, 0};
    if (backend_.GetFeature(query, reportBuf_)) replyHandle_ = query;
  }
  return found;
}

void HidTransport::ForgetDevice() {
  // The handle is swapped out before it is closed, so the reader's next load gets kInvalidHandle
  // and returns kGone.
  const HidHandle input = inputHandle_.exchange(kInvalidHandle);
  cmdHandle_ = kInvalidHandle;
  replyHandle_ = kInvalidHandle;
  currentIds_ = {};
  currentPath_.clear();
  // The command and reply handles are this query handle, so closing it once releases every channel
  // use of it.
  if (queryHandle_ != kInvalidHandle) backend_.Close(queryHandle_);
  queryHandle_ = kInvalidHandle;
  // Closing the input handle wakes a status reader blocked on it.
  if (input != kInvalidHandle) backend_.Close(input);
}

void HidTransport::Shutdown() {
  // The flag is set first, so OpenDevice and AccessProblem refuse from here on.
  shutDown_ = true;
  ForgetDevice();
}

std::string HidTransport::AccessProblem(UsbIds ids) {
  if (shutDown_) return {};
  for (const HidInterfaceInfo& info : backend_.Enumerate()) {
    if (info.vendorId != ids.vendorId || info.productId != ids.productId ||
        info.featureReportLength != kReportSize)
      continue;
    const HidHandle probe = backend_.OpenQuery(info.path);
    if (probe != kInvalidHandle) {
      backend_.Close(probe);
      continue;
    }
    const std::string why = backend_.LastError();
    // Example: a node that fails to open while LastError is empty yields a message naming that
    // node's path.
    return why.empty() ? "The mouse's interface " + info.path + " cannot be opened." : why;
  }
  return {};
}

bool HidTransport::OpenInterfacePresent() {
  if (currentPath_.empty()) return false;
  for (const HidInterfaceInfo& info : backend_.Enumerate())
    if (info.path == currentPath_ && info.vendorId == currentIds_.vendorId &&
        info.productId == currentIds_.productId)
      return true;
  return false;
}

bool HidTransport::SetFeatureOn(HidHandle handle) {
  // An unopened channel fails without calling the backend.
  if (handle == kInvalidHandle) return false;
  return backend_.SetFeature(handle, reportBuf_);
}

bool HidTransport::SendCommand(std::uint8_t code, std::uint8_t a1, std::uint8_t a2,
                               std::uint8_t a3, std::uint8_t a4) {
  reportBuf_ = {kCommandReportId, code, a1, a2, a3, a4, 0, 0};
  return SetFeatureOn(cmdHandle_);
}

bool HidTransport::SendCommandReport(const std::array<std::uint8_t, 6>& arguments,
                                     std::uint8_t code) {
  reportBuf_[0] = kCommandReportId;
  reportBuf_[1] = code;
  std::copy(arguments.begin(), arguments.end(), reportBuf_.begin() + 2);
  return SetFeatureOn(cmdHandle_);
}

bool HidTransport::SendData(const ReplyBytes& data) {
  reportBuf_[0] = kReplyReportId;
  std::copy(data.begin(), data.end(), reportBuf_.begin() + 1);
  return SetFeatureOn(replyHandle_);
}

bool HidTransport::ReadReply() {
  if (replyHandle_ != kInvalidHandle) {
    // The buffer is reset before each fetch. After a failed fetch the 0xFF reply replaces it, so
    // ReplyData shows no earlier reply.
    replyReport_ = {kReplyReportId, 0, 0, 0, 0, 0, 0, 0};
    if (backend_.GetFeature(replyHandle_, replyReport_)) return true;
  }
  replyReport_ = EmptyReply();  // no reply: the bytes read as 0xFF
  return false;
}

ReadStatus HidTransport::ReadInputReport(std::span<std::uint8_t> buffer, int timeoutMs) {
  // The handle is loaded once, so a single read uses one handle even if ForgetDevice swaps it
  // meanwhile.
  const HidHandle input = inputHandle_.load();
  if (input == kInvalidHandle) return ReadStatus::kGone;
  return backend_.ReadInput(input, buffer, timeoutMs);
}

}  // namespace orvane
