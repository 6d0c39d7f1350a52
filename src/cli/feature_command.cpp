/*
 * Holds the helpers shared by the command handlers: the number and case-insensitive text checks,
 * the choice lists, and the refusal, usage and not-sent messages with their exit statuses. It also
 * holds OpenForChange, which every change goes through, the after-restart check, hex formatting
 * and the report output. Messages go to the context's error stream, and reports to its output
 * stream.
 */
#include "cli/feature_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "cli/cli_session.h"

namespace orvane::cli {

// With the range 0..255, "255" gives 255, while "256", "-1", " 7" and "" give nothing. Allowing at
// most nine digits keeps the value within int, so the result of from_chars needs no check.
std::optional<int> ParseNumberIn(std::string_view text, int low, int high) {
  // Digits only: no sign, no blanks, no hexadecimal, and not so many that they overflow.
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string ChoiceList(std::span<const std::string> choices) {
  std::string out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // {a, b, c} gives "a, b or c", two choices give "a or b", one gives just that choice, and none
    // gives "".
    if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
    out += choices[i];
  }
  return out;
}

int Refuse(CommandContext& c, std::string_view what, std::string_view allowed, std::string_view text) {
  c.err << "orvanectl: " << what << " wants " << allowed << ", not '" << text << "'\n";
  return kExitUsage;
}

int Usage(CommandContext& c, std::string_view usage) {
  c.err << "orvanectl: usage: orvanectl " << usage << "\n(see orvanectl --help)\n";
  return kExitUsage;
}

int NotTaken(CommandContext& c, std::string_view what) {
  c.err << "orvanectl: " << what << " could not be sent to the mouse\n";
  return kExitNoMouse;
}

int OpenForChange(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  // A mouse that opened but was not read in full is refused, so no change is made from a partly
  // read image.
  if (!c.session.Session().LastFullRead().Complete()) {
    c.err << "orvanectl: nothing was written: the mouse's settings were not read in full\n";
    return kExitNoMouse;
  }
  return kExitOk;
}

int AfterRestart(CommandContext& c, int readsBefore) {
  // A higher count means at least one full read has finished since the write.
  if (c.session.Session().FullReadCount() > readsBefore) return kExitOk;
  c.err << "the mouse was written but could not be read again after its restart\n";
  return kExitNoMouse;
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    // The high nibble comes first: {0x0A, 0xFF} gives "0A FF".
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

void PrintReport(CommandContext& c, const ReportNode& report) {
  if (c.options.json) {
    report.WriteJson(c.out);
    c.out << '\n';
  } else {
    report.WriteText(c.out);
  }
}

}  // namespace orvane::cli
