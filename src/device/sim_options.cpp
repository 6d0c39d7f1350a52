/*
 * Turns KEY=VALUE settings for the simulated mouse into SimulatedMouseConfig fields and builds
 * their help text. kOptions pairs each key with a value pattern, a help line and a setter.
 * ApplySimOption finds the key, runs the setter on a copy of the config, and keeps the copy only
 * if the value is accepted; a rejected value leaves the config unchanged. Numeric setters share
 * ParseNumber, which accepts decimal or 0x hexadecimal up to a given bound.
 */
#include "device/sim_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace orvane {

namespace {

// Upper bound for fault counts: 2^48.
constexpr std::uint64_t kMaxCount = std::uint64_t{1} << 48;
// The millisecond bounds keep values small enough for the int fields they are stored in.
constexpr std::uint64_t kMaxLatencyMs = 60'000;
constexpr std::uint64_t kMaxRestartMs = 600'000;

// A whole number, decimal or hexadecimal with 0x, at most `max`.
std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t max) {
  int base = 10;
  // Needs at least one character after "0x". A bare "0x" stays base 10, so from_chars stops after
  // the "0" and the trailing 'x' rejects it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // For an unsigned target, from_chars takes no sign, no leading space and no 0x prefix, which is
  // why the prefix is stripped above. A value too large for 64 bits reports an error.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  // Trailing characters reject the whole text; for example, "12ms" fails.
  if (ec != std::errc() || ptr != end || value > max) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> ParseByte(std::string_view text) {
  const auto value = ParseNumber(text, 255);
  if (!value) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

// Two bytes separated by `separator`.
std::optional<std::array<std::uint8_t, 2>> ParseBytePair(std::string_view text, char separator) {
  // Splits at the first separator. "1,2,3" fails because "2,3" is not a byte.
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto first = ParseByte(text.substr(0, at));
  const auto second = ParseByte(text.substr(at + 1));
  if (!first || !second) return std::nullopt;
  return std::array<std::uint8_t, 2>{*first, *second};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Case-insensitive comparison; texts of different lengths never match.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// Each setter returns false when the value does not fit; the caller writes the error.
using Setter = bool (*)(SimulatedMouseConfig&, std::string_view);

// Instantiated once per fault maker. A count of 0 is rejected because counts start at 1. Each use
// appends a fault, so repeating a key adds faults instead of replacing one.
template <SimFault (*Make)(std::uint64_t)>
bool AddFaultSetting(SimulatedMouseConfig& config, std::string_view value) {
  const auto n = ParseNumber(value, kMaxCount);
  if (!n || *n == 0) return false;
  config.faults.push_back(Make(*n));
  return true;
}

// The member pointer lets one function serve both status and marker.
template <std::uint8_t SimulatedMouseConfig::*Field>
bool ByteSetting(SimulatedMouseConfig& config, std::string_view value) {
  const auto byte = ParseByte(value);
  if (!byte) return false;
  config.*Field = *byte;
  return true;
}

// The bound is chosen per field; the cast to int is lossless because the larger bound is 600000.
template <int SimulatedMouseConfig::*Field, std::uint64_t Max>
bool MillisecondsSetting(SimulatedMouseConfig& config, std::string_view value) {
  const auto ms = ParseNumber(value, Max);
  if (!ms) return false;
  config.*Field = static_cast<int>(*ms);
  return true;
}

// Case-insensitive, so "i2c" is accepted. It changes only the type; an earlier typebyte or info45
// value stays in force.
bool TypeSetting(SimulatedMouseConfig& config, std::string_view value) {
  if (EqualsNoCase(value, "I2C")) {
    config.type = SimDeviceType::kI2C;
  } else if (EqualsNoCase(value, "QL840")) {
    config.type = SimDeviceType::kQL840;
  } else {
    return false;
  }
  return true;
}

bool TypeByteSetting(SimulatedMouseConfig& config, std::string_view value) {
  const auto byte = ParseByte(value);
  if (!byte) return false;
  config.typeByte = *byte;
  return true;
}

bool Info45Setting(SimulatedMouseConfig& config, std::string_view value) {
  const auto pair = ParseBytePair(value, ',');
  if (!pair) return false;
  config.info45 = *pair;
  return true;
}

bool CustomerSetting(SimulatedMouseConfig& config, std::string_view value) {
  const auto pair = ParseBytePair(value, ':');
  if (!pair) return false;
  // Only stored here; SimulatedMouse's constructor writes these bytes into the image.
  config.customerIds = CustomerIds{(*pair)[0], (*pair)[1]};
  return true;
}

bool ForeignDeviceSetting(SimulatedMouseConfig& config, std::string_view value) {
  // Only exactly "0" or "1"; "01" or "true" are rejected.
  if (value != "0" && value != "1") return false;
  config.foreignDevice = value == "1";
  return true;
}

struct SimOption {
  std::string_view key;
  std::string_view value;  // what the value looks like, for the help and errors
  std::string_view help;
  Setter apply;
};

// Keys are distinct, so lookup finds at most one entry; this order is also the order of the help
// lines.
constexpr SimOption kOptions[] = {
    {"type", "I2C|QL840", "device type the mouse reports (default I2C)", TypeSetting},
    {"status", "N", "status byte of the device information (default 0)",
     ByteSetting<&SimulatedMouseConfig::status>},
    {"marker", "N", "marker byte of the device information (default 0x5A)",
     ByteSetting<&SimulatedMouseConfig::marker>},
    {"typebyte", "N", "type byte reported instead of the type's own (0xC0 I2C, 0x40 QL840)",
     TypeByteSetting},
    {"info45", "N,N", "bytes 4 and 5 of the device information (default 0,26 QL840, 0,0 I2C)",
     Info45Setting},
    {"customer", "V:P", "customer vendor and product id written into the info block",
     CustomerSetting},
    {"fail-send", "N", "the N-th set-feature report fails (counted from 1)",
     AddFaultSetting<FailSend>},
    {"fail-sends-from", "N", "every set-feature report from the N-th on fails",
     AddFaultSetting<FailSendsFrom>},
    {"fail-fetch", "N", "the N-th get-feature report fails", AddFaultSetting<FailFetch>},
    {"unplug-after", "N", "the mouse is pulled out after N feature reports",
     AddFaultSetting<UnplugAfter>},
    {"press-dpi-after", "N", "the user presses the mouse's DPI up key after N feature reports",
     AddFaultSetting<PressDpiUpAfter>},
    {"press-profile-after", "N", "the user presses the mouse's profile key after N feature reports",
     AddFaultSetting<PressProfileKeyAfter>},
    {"latency", "MS", "time each feature report takes (default 0)",
     MillisecondsSetting<&SimulatedMouseConfig::latencyMs, kMaxLatencyMs>},
    {"restart-ms", "MS", "time the mouse is away when it restarts (default 3000)",
     MillisecondsSetting<&SimulatedMouseConfig::restartMs, kMaxRestartMs>},
    {"foreign-device", "0|1", "add another HID device with 8-byte feature reports",
     ForeignDeviceSetting},
};

}  // namespace

bool ApplySimOption(SimulatedMouseConfig& config, std::string_view option, std::string& error) {
  // Splits at the first '='. "latency=" gives an empty value, which the setter rejects.
  const std::size_t eq = option.find('=');
  if (eq == std::string_view::npos) {
    error = "simulated mouse setting '" + std::string(option) + "' wants KEY=VALUE";
    return false;
  }
  const std::string_view key = option.substr(0, eq);
  const std::string_view value = option.substr(eq + 1);
  for (const SimOption& entry : kOptions) {
    if (entry.key != key) continue;
    // The setter works on a copy so a failing setter can leave no half-made change in config.
    SimulatedMouseConfig changed = config;
    if (!entry.apply(changed, value)) {
      error = "bad value '" + std::string(value) + "' for simulated mouse setting " +
              std::string(key) + " (wants " + std::string(entry.value) + ")";
      return false;
    }
    config = std::move(changed);
    return true;
  }
  error = "unknown simulated mouse setting '" + std::string(key) + "'";
  return false;
}

std::string SimOptionsHelp() {
  std::string text;
  for (const SimOption& entry : kOptions) {
    std::string left = "  " + std::string(entry.key) + "=" + std::string(entry.value);
    // Pads the left column to at least 24 characters, always leaving two spaces before the help.
    // For example, "  type=I2C|QL840" has 16 characters and is padded to 24.
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    text += left + std::string(entry.help) + "\n";
  }
  text += "  Numbers are decimal, or hexadecimal with 0x; counts start at 1.\n";
  return text;
}

}  // namespace orvane
