/*
 * Carries out the dpi and rate commands on the mouse's configuration image as the session holds
 * it. Each command without words reads the mouse and prints a report. Changes check what they can
 * before opening the mouse for change, then check again against the image once it is read, because
 * the levels in use are known only then. The Write and Apply functions send the change through the
 * session's link and keep the image updated, so the lines printed afterwards read the new values
 * from it. DpiNames looks DPI names up across all built-in language tables, so a name from any
 * language is accepted.
 */
#include "cli/pointer_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "buttons/button_assignment.h"
#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "pointer/aim_dpi.h"
#include "pointer/dpi_levels.h"
#include "pointer/report_rate.h"
#include "skin/global_settings.h"
#include "skin/language_table.h"

namespace orvane::cli {

namespace {

constexpr int kAimKeyMessageId = 105;  // "Please select a AIM Key"

// The DPI names. Every built-in table has them, but the English one lacks "12000", so a
// name the chosen table does not have is taken from another.
class DpiNames {
 public:
  // Loads the built-in language set once per instance; language_ picks the table tried first.
  explicit DpiNames(int language) : languages_(LanguageSet::LoadBuiltIn()), language_(language) {}

  // Name k (1..15).
  std::string Name(int k) const {
    std::string name = GetDisplayByIndex(languages_.Table(language_), k);
    // Tables are tried from 1 to kLanguageCount only while the name is still empty, so the first
    // table that has it wins.
    for (int l = 1; name.empty() && l <= kLanguageCount; ++l) name = GetDisplayByIndex(languages_.Table(l), k);
    return name;
  }
  // The value index (0-based) of a name among the first `count`.
  std::optional<int> IndexOf(const std::string& name, int count) const {
    // Every language is searched, not just the chosen one, so an input name is found in whichever
    // table has it.
    for (int l = 1; l <= kLanguageCount; ++l)
      if (const auto index = DpiIndexOfName(languages_.Table(l), name, count)) return index;
    return std::nullopt;
  }
  // "200, 400, ... or 12000": the first `count` names.
  std::string Choices(int count) const {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(Name(k));
    return "one of the DPI names " + ChoiceList(names);
  }
  // A level's value: its name, or "none" for the nibble that names no value.
  std::string OfIndex(int index) const { return index == kNoDpiValue ? "none" : Name(index + 1); }

 private:
  LanguageSet languages_;
  int language_;
};

int LevelCount(const Mirror& m) { return image::DpiLevelCount(m[image::kDpiLevelCountMinus1]); }

// The current level (0-based) as a change re-sends it: byte 166, or the last level in use
// when byte 166 names none of them.
int CurrentLevelIndex(const Mirror& m) {
  const int current = m[image::kCurrentDpiLevel];
  // For example, with three levels in use and byte 166 holding 5, the result is 2, the third
  // level.
  return current < LevelCount(m) ? current : LevelCount(m) - 1;
}

// The profile the mouse works with (low nibble of 164: 0 office, 1 game); nothing in the
// third mode, whose buttons the image does not hold.
std::optional<int> ShownProfile(const Mirror& m) {
  switch (m[image::kModeAndProfileColour] & 0x0F) {
    case 0: return kOfficeProfile;
    case 1: return kGameProfile;
    default: return std::nullopt;
  }
}

std::string AimText(const Mirror& m, const DpiNames& names) {
  const auto profile = ShownProfile(m);
  const auto level = profile ? AimLevelOfProfile(m, *profile) : std::nullopt;
  // Gives "none" both in the third mode and when the shown profile has no aim level.
  return level ? names.Name(*level) : "none";
}

ReportNode DpiReport(const Mirror& m, const DpiNames& names) {
  ReportNode root = ReportNode::Object();
  const int count = LevelCount(m);
  root.Add("level_count", count);
  // The stored byte is shown plus one, without the clamping that CurrentLevelIndex applies.
  root.Add("current_level", static_cast<int>(m[image::kCurrentDpiLevel]) + 1);
  ReportNode& levels = root.Add("levels", ReportNode::Array());
  for (int n = 1; n <= count; ++n) {
    ReportNode& level = levels.Push(ReportNode::Object());
    // The raw index is reported as well as its name, so "none" can be told from a real value.
    level.Add("value", names.OfIndex(DpiValueIndex(m, n)));
    level.Add("index", DpiValueIndex(m, n));
    level.Add("colour", RgbText(DpiColour(m, n)));
  }
  root.Add("aim_dpi", AimText(m, names));
  root.Add("report_rate", ReportRateOfByte(m[image::kOptions4]));
  return root;
}

int ShowDpi(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  PrintReport(c, DpiReport(c.session.Session().State().ImageMirror, DpiNames(c.options.language)));
  return kExitOk;
}

// A level number before the mouse is read: 1..8, as any mouse has at most eight levels.
bool LevelSyntax(CommandContext& c, const std::string& what, const std::string& text) {
  // Checked before the mouse is opened, against the largest count any mouse has; LevelInUse checks
  // again against the real count once the image is read.
  if (ParseNumberIn(text, 1, image::kMaxDpiLevels)) return true;
  Refuse(c, what, "a level in use (1..8)", text);
  return false;
}

// A level in use (1..count) given to `what`; nothing after the refusal is printed.
std::optional<int> LevelInUse(CommandContext& c, const Mirror& m, const std::string& what, const std::string& text) {
  const int count = LevelCount(m);
  const auto level = ParseNumberIn(text, 1, count);
  // The wording depends on the count, so with one level in use the only valid answer is named.
  if (!level)
    Refuse(c, what, count == 1 ? std::string("level 1 (the only level in use)")
                               : "a level 1.." + std::to_string(count) + " (the levels in use)", text);
  return level;
}

int SetLevelCount(CommandContext& c, const std::vector<std::string>& args) {
  const auto count = ParseNumberIn(args[1], 1, image::kMaxDpiLevels);
  if (!count) return Refuse(c, "dpi levels", "a number of levels 1..8", args[1]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const int before = LevelCount(m);
  // On success the new count's last level is made current, as the line printed next says.
  if (!WriteDpiLevelCount(s.Link(), m, *count)) return NotTaken(c, "the number of DPI levels");
  c.out << "DPI levels in use: " << before << " -> " << *count << ", level " << *count << " current\n";
  // Only levels newly taken into use are checked; for example going from 2 to 4 levels checks
  // levels 3 and 4 for a missing value.
  for (int n = before + 1; n <= *count; ++n)
    if (DpiValueIndex(m, n) == kNoDpiValue)
      c.out << "level " << n << " has no DPI value yet: give it one with 'dpi value " << n << " NAME'\n";
  return kExitOk;
}

int SetLevelValue(CommandContext& c, const std::vector<std::string>& args) {
  const DpiNames names(c.options.language);
  // The global settings limit how many DPI names are offered and accepted.
  const int dpiCount = LoadGlobalSettings().dpiCount;
  const auto index = names.IndexOf(args[2], dpiCount);
  // The level's syntax is refused before the name, though the name was looked up first.
  if (!LevelSyntax(c, "dpi value", args[1])) return kExitUsage;
  if (!index) return Refuse(c, "dpi value", names.Choices(dpiCount), args[2]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const auto level = LevelInUse(c, m, "dpi value", args[1]);
  if (!level) return kExitUsage;
  const int before = DpiValueIndex(m, *level);
  // The current level is passed so the write re-sends it along with the new value.
  if (!WriteDpiLevelValue(s.Link(), m, *level, *index, CurrentLevelIndex(m)))
    return NotTaken(c, "the level's DPI");
  c.out << "level " << *level << " DPI: " << names.OfIndex(before) << " -> " << names.OfIndex(*index) << '\n';
  return kExitOk;
}

int SetLevelColour(CommandContext& c, const std::vector<std::string>& args) {
  const auto colour = ParseRgb(args[2]);
  if (!LevelSyntax(c, "dpi colour", args[1])) return kExitUsage;
  if (!colour) return Refuse(c, "dpi colour", "a colour of six hex digits RRGGBB", args[2]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const auto level = LevelInUse(c, m, "dpi colour", args[1]);
  if (!level) return kExitUsage;
  const Rgb before = DpiColour(m, *level);
  if (!WriteDpiColour(s.Link(), m, *level, *colour)) return NotTaken(c, "the level's colour");
  c.out << "level " << *level << " colour: " << RgbText(before) << " -> " << RgbText(*colour) << '\n';
  return kExitOk;
}

int SetCurrentLevel(CommandContext& c, const std::vector<std::string>& args) {
  if (!LevelSyntax(c, "dpi current", args[1])) return kExitUsage;
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const auto level = LevelInUse(c, m, "dpi current", args[1]);
  if (!level) return kExitUsage;
  const int before = m[image::kCurrentDpiLevel] + 1;
  if (!WriteCurrentDpiLevel(s.Link(), m, *level)) return NotTaken(c, "the current DPI level");
  c.out << "current DPI level: " << before << " -> " << *level << '\n';
  return kExitOk;
}

int SetAimDpi(CommandContext& c, const std::vector<std::string>& args) {
  const DpiNames names(c.options.language);
  const auto index = names.IndexOf(args[1], kDpiNameCount);
  if (!index) return Refuse(c, "dpi aim", names.Choices(kDpiNameCount), args[1]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  // What the aim keys carried: those of the profile in use, or else of profile 1, then 2.
  std::string before = AimText(m, names);
  // The loop replaces before only while it is still "none", so profile 1's aim level wins over
  // profile 2's.
  for (const int p : {kOfficeProfile, kGameProfile})
    if (const auto level = AimLevelOfProfile(m, p); level && before == "none") before = names.Name(*level);
  // SettingAIMKey takes the name number counted from 1, hence index plus one; keys counts the AIM
  // Key buttons it found.
  const AimChange change = SettingAIMKey(s.Link(), m, *index + 1);
  // With no AIM Key in either profile nothing is written, and the window's message is printed with
  // the reason.
  if (change.keys == 0) {
    c.err << c.session.Screens().MessageText(kAimKeyMessageId) << '\n'
          << "nothing was written: no button of profile 1 or 2 is an AIM Key\n";
    return kExitUsage;
  }
  if (!change.sent) return NotTaken(c, "the aim keys");
  c.out << "aim DPI: " << before << " -> " << names.Name(*index + 1) << " (" << change.keys << " aim key"
        << (change.keys == 1 ? "" : "s") << ")\n";
  return kExitOk;
}

constexpr SubCommand kDpiCommands[] = {
    {"levels", 2, "dpi levels N", SetLevelCount},
    {"value", 3, "dpi value LEVEL NAME", SetLevelValue},
    {"colour", 3, "dpi colour LEVEL RRGGBB", SetLevelColour},
    {"current", 2, "dpi current LEVEL", SetCurrentLevel},
    {"aim", 2, "dpi aim NAME", SetAimDpi},
};

}  // namespace

int RunDpi(CommandContext& c) {
  const auto& args = c.options.arguments;
  if (args.empty()) return ShowDpi(c);
  return DispatchSubCommand(c, "dpi", kDpiCommands);
}

int RunRate(CommandContext& c) {
  const auto& args = c.options.arguments;
  if (args.empty()) {
    if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
    ReportNode report = ReportNode::Object();
    report.Add("report_rate", ReportRateOfByte(c.session.Session().State().ImageMirror[image::kOptions4]));
    PrintReport(c, report);
    return kExitOk;
  }
  // The range check alone would accept numbers between the listed rates, such as 300, so
  // ReportRateIndex must also find the exact rate.
  const auto hz = ParseNumberIn(args[0], kReportRates.front(), kReportRates.back());
  if (!hz || !ReportRateIndex(*hz)) return Refuse(c, "rate", "125, 250, 500 or 1000 (Hz)", args[0]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  int lastKnown = ReportRateOfByte(s.State().ImageMirror[image::kOptions4]);
  const int before = lastKnown;
  if (*hz != before) {
    // On a real mouse the restart takes a while: say so before it starts.
    c.out << "report rate: " << before << " Hz -> " << *hz << " Hz: sending it, then restarting the mouse (about 17 s)"
          << std::endl;
  }
  // The count of full reads is taken before the change, so a re-read after the restart shows as a
  // larger count.
  const int reads = s.FullReadCount();
  const RateChange change = ApplyReportRate(s, *hz, lastKnown);
  // The session's waits are finished before the outcome is checked.
  c.session.FinishWaits();
  if (!change.sent) return NotTaken(c, "the report rate");
  if (!change.restarted) {
    c.out << "report rate: " << *hz << " Hz, as before (sent again)\n";
    return kExitOk;
  }
  // An unchanged read count means the mouse was not read again after its restart.
  if (s.FullReadCount() == reads) {
    c.err << "orvanectl: the rate was sent, but the mouse could not be read again after its restart\n";
    return kExitNoMouse;
  }
  const int now = ReportRateOfByte(s.State().ImageMirror[image::kOptions4]);
  // The rate is checked once more in the image read after the restart.
  if (now != *hz) {
    c.err << "orvanectl: the mouse came back at " << now << " Hz\n";
    return kExitNoMouse;
  }
  c.out << "the mouse is back at " << now << " Hz\n";
  return kExitOk;
}

}  // namespace orvane::cli
