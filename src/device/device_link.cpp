#include "device/device_link.h"

#include <algorithm>
#include <cstring>

namespace orvane {

namespace {
std::uint8_t High(std::size_t v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); }
std::uint8_t Low(std::size_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
}  // namespace

bool ReadResult::Arrived(std::size_t at) const {
  if (!sent) return false;
  const std::size_t piece = at / kReplyDataSize;
  return std::find(failedPieces.begin(), failedPieces.end(), piece) == failedPieces.end();
}

// Marks a transfer under way for its whole length; the last one to end tells the observer.
class DeviceLink::TransferScope {
 public:
  explicit TransferScope(DeviceLink& link) : link_(link) { ++link_.transfers_; }
  ~TransferScope() {
    if (--link_.transfers_ == 0 && link_.idleObserver_) link_.idleObserver_();
  }
  TransferScope(const TransferScope&) = delete;
  TransferScope& operator=(const TransferScope&) = delete;

 private:
  DeviceLink& link_;
};

bool DeviceLink::SendConfigWrite(const std::array<std::uint8_t, 6>& arguments) {
  if (!transport_.CommandChannelOpen()) return false;
  TransferScope transfer(*this);
  busy_.ShowBusyWindow();
  const bool sent = transport_.SendCommandReport(arguments, command::kConfigWrite);
  busy_.HideBusyWindow();
  return sent;
}

bool DeviceLink::WriteConfigBytes(std::uint8_t offset, std::uint8_t d0, std::uint8_t d1,
                                  std::uint8_t d2, std::uint8_t count) {
  return SendConfigWrite({0, offset, d0, d1, d2, count});
}

bool DeviceLink::WriteConfigLong(std::uint8_t offset, std::uint8_t d0, std::uint8_t d1,
                                 std::uint8_t d2, std::uint8_t d3) {
  return SendConfigWrite({1, offset, d0, d1, d2, d3});
}

bool DeviceLink::WriteConfigArea(std::uint8_t offset, std::span<const std::uint8_t> source) {
  if (!transport_.CommandChannelOpen()) return false;
  TransferScope transfer(*this);
  // Filler bytes of a short last piece repeat the previous piece (0xFF if there is none).
  std::array<std::uint8_t, 3> staging{0xFF, 0xFF, 0xFF};
  for (std::size_t first = 0; first < source.size(); first += 3) {
    const std::size_t count = std::min<std::size_t>(3, source.size() - first);
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(first), count, staging.begin());
    busy_.ShowBusyWindow();
    // A piece that cannot be sent is skipped; the area write goes on.
    transport_.SendCommandReport({0, Low(offset + first), staging[0], staging[1], staging[2],
                                  static_cast<std::uint8_t>(count)},
                                 command::kConfigWrite);
  }
  return true;
}

bool DeviceLink::WriteBlock(std::uint16_t address, std::span<const std::uint8_t> source) {
  if (!transport_.CommandChannelOpen()) return false;
  TransferScope transfer(*this);
  if (!transport_.SendCommand(command::kBlockWrite, High(address), Low(address),
                              High(source.size()), Low(source.size())))
    return false;  // without the command the mouse would take the data for something else
  ReplyBytes staging;
  staging.fill(0xFF);
  for (std::size_t first = 0; first < source.size(); first += kReplyDataSize) {
    const std::size_t count = std::min(kReplyDataSize, source.size() - first);
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(first), count, staging.begin());
    busy_.ShowBusyWindow();
    transport_.SendData(staging);  // a lost data report is not retried
  }
  return true;
}

ReadResult DeviceLink::ReadPieces(std::uint8_t code, std::uint16_t address, std::size_t length,
                                  std::span<std::uint8_t> destination, bool busyPerPiece) {
  ReadResult result;
  if (!transport_.CommandChannelOpen()) return result;
  TransferScope transfer(*this);
  // Until the command is out the destination keeps what it held: a read that never started
  // must not look like a mouse full of 0xFF.
  if (!transport_.SendCommand(code, High(address), Low(address), High(length), Low(length)))
    return result;
  result.sent = true;
  result.replies = PieceCount(destination.size());
  std::uint8_t* out = destination.data();
  for (std::size_t piece = 0; piece < result.replies; ++piece, out += kReplyDataSize) {
    const std::size_t count = std::min(kReplyDataSize, destination.size() - piece * kReplyDataSize);
    if (busyPerPiece) busy_.ShowBusyWindow();
    // A reply that cannot be fetched reads as 0xFF (ReplyData says so) and is counted.
    if (!transport_.ReadReply()) result.failedPieces.push_back(piece);
    std::memcpy(out, transport_.ReplyData().data(), count);
  }
  return result;
}

ReadResult DeviceLink::ReadParameters(std::uint16_t address, std::span<std::uint8_t> destination) {
  // The parameter read carries its length in one byte: 1..255.
  if (destination.empty() || destination.size() > 255) return {};
  return ReadPieces(command::kParameterRead, address, destination.size() & 0xFF, destination,
                    false);
}

ReadResult DeviceLink::ReadBlock(std::uint16_t address, std::span<std::uint8_t> destination) {
  return ReadPieces(command::kBlockRead, address, destination.size(), destination, false);
}

ReadResult DeviceLink::ReadBlockBusy(std::uint16_t address, std::span<std::uint8_t> destination) {
  return ReadPieces(command::kBlockRead, address, destination.size(), destination, true);
}

bool DeviceLink::XDataWrite(std::uint16_t address, std::uint8_t value) {
  TransferScope transfer(*this);
  return transport_.SendCommand(command::kXDataWrite, High(address), Low(address), value, 0);
}

bool DeviceLink::XDataRead(std::uint16_t address, std::uint8_t& value) {
  TransferScope transfer(*this);
  if (!transport_.SendCommand(command::kXDataRead, High(address), Low(address), 0, 1))
    return false;
  if (!transport_.ReadReply()) return false;
  value = transport_.ReplyData()[0];
  return true;
}

void DeviceLink::WaitRounds(int rounds, int stepMs) {
  for (int i = 0; i < rounds; ++i) pump_.Wait(stepMs);
}

void DeviceLink::RestartDevice(const std::function<void()>& refind, const RestartTiming& timing) {
  {
    // Nothing else talks to a mouse that is about to restart or is restarting.
    TransferScope transfer(*this);
    WaitRounds(timing.roundsBefore, timing.stepMs);
    transport_.SendCommand(command::kRestart, 0, 0, 0, 0);
    WaitRounds(timing.roundsAfter, timing.stepMs);
  }
  if (refind) refind();
}

}  // namespace orvane
