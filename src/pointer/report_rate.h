#pragma once
// The USB report rate: bits 5-4 of image byte 4 (125, 250, 500 or 1000 Hz). A new rate
// reaches the mouse only after a restart, which the change runs at once.

#include <array>
#include <cstdint>
#include <optional>

#include "device/mouse_session.h"

namespace orvane {

inline constexpr std::array<int, 4> kReportRates{125, 250, 500, 1000};

// The rate byte 4 holds, and byte 4 with another rate and its other bits kept.
int ReportRateOfByte(std::uint8_t byte4);
std::uint8_t WithReportRate(std::uint8_t byte4, int hz);
// The position of a rate in kReportRates; nothing for a rate the mouse does not have.
std::optional<int> ReportRateIndex(int hz);

struct RateChange {
  bool sent = false;       // byte 4 reached the mouse
  bool restarted = false;  // the mouse was restarted and searched for again
};
// Sends byte 4 with `hz` (a rate of kReportRates). When the mouse took it and it differs
// from `lastKnownRate`, that becomes the new rate and the mouse is restarted: about 1 s,
// the restart command, about 16 s, and a fresh search, with the device watch held meanwhile.
RateChange ApplyReportRate(MouseSession& session, int hz, int& lastKnownRate);

}  // namespace orvane
