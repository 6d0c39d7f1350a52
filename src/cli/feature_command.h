#pragma once
// What the feature commands (dpi, rate, fire) share: strict number arguments, the list of
// allowed values in an error, opening the mouse for a change, and printing a report.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/report_tree.h"

namespace orvane::cli {

// A whole decimal number low..high and nothing else; nothing for any other text.
std::optional<int> ParseNumberIn(std::string_view text, int low, int high);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// "a, b or c".
std::string ChoiceList(std::span<const std::string> choices);

// "orvanectl: WHAT wants ALLOWED, not 'TEXT'" on stderr; the usage status. Nothing was sent.
int Refuse(CommandContext& c, std::string_view what, std::string_view allowed, std::string_view text);
// "orvanectl: usage: orvanectl USAGE" on stderr; the usage status.
int Usage(CommandContext& c, std::string_view usage);
// A change the mouse did not take: said on stderr; the status of a mouse that failed.
int NotTaken(CommandContext& c, std::string_view what);

// Opens and reads the mouse before a change. A change is made only on a whole read: a read
// that lost replies would send the bytes it lost (read as FF) back to the mouse, so then
// nothing is sent and the status is 2.
int OpenForChange(CommandContext& c);

// After a whole-image write the mouse restarts; the operation worked when it was read again
// (a full read after `readsBefore`). Otherwise said on stderr, and the status of a mouse that
// failed.
int AfterRestart(CommandContext& c, int readsBefore);

// Bytes as upper-case hex pairs separated by blanks ("12 AB").
std::string HexBytes(std::span<const std::uint8_t> bytes);

// The report as indented text, or as JSON with --json.
void PrintReport(CommandContext& c, const ReportNode& report);

}  // namespace orvane::cli
