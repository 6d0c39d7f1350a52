/*
 * Reads and sets the report rate kept in bits 5-4 of image byte 4. ApplyReportRate sends the
 * changed byte through WriteField and then restarts the mouse.
 */
#include "pointer/report_rate.h"

#include <algorithm>
#include <array>

#include "image/write_back.h"

namespace orvane {

namespace {
constexpr int kRateShift = 4;
constexpr std::uint8_t kRateBits = 0x30;
}  // namespace

int ReportRateOfByte(std::uint8_t byte4) {
  // Example: byte 0x25 masks to 0x20 and shifts to 2, which is 500 Hz.
  return kReportRates[static_cast<std::size_t>((byte4 & kRateBits) >> kRateShift)];
}

std::optional<int> ReportRateIndex(int hz) {
  const auto it = std::find(kReportRates.begin(), kReportRates.end(), hz);
  if (it == kReportRates.end()) return std::nullopt;
  return static_cast<int>(it - kReportRates.begin());
}

std::uint8_t WithReportRate(std::uint8_t byte4, int hz) {
  // A rate that is not in kReportRates falls back to index 3, 1000 Hz.
  const int index = ReportRateIndex(hz).value_or(3);
  return static_cast<std::uint8_t>((byte4 & ~kRateBits) | (index << kRateShift));
}

RateChange ApplyReportRate(MouseSession& session, int hz, int& lastKnownRate) {
  Mirror& m = session.State().ImageMirror;
  const std::array<std::uint8_t, 1> byte{WithReportRate(m[image::kOptions4], hz)};
  RateChange change;
  change.sent = WriteField(session.Link(), m, image::kOptions4, byte);
  // lastKnownRate moves only after a successful send, so a failed send counts as a change next
  // time. Sending the same rate again restarts nothing.
  if (!change.sent || hz == lastKnownRate) return change;
  lastKnownRate = hz;
  // The mouse vanishes while it restarts; the device watch must not take that for an unplug.
  session.Screens().SetDevTimerEnabled(false);
  session.RestartAndRefind();
  change.restarted = true;
  return change;
}

}  // namespace orvane
