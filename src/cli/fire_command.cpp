/*
 * Runs the fire command: with no arguments it reads the mouse and prints each fire key's count,
 * interval and continue flag, followed by the fire frequency and times. With "frequency" or
 * "times", the option table routes the call to SetOption. A leading number picks a key for SetKey.
 * Each change checks its text before the mouse is opened, then calls OpenForChange and works on
 * the session's image mirror. The result is printed on stdout as "old -> new".
 */
#include "cli/fire_command.h"

#include <optional>
#include <string>
#include <vector>

#include "buttons/button_assignment.h"
#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "fire/fire_keys.h"

namespace orvane::cli {

namespace {

// Both options are decoded from the same kOptions6 byte, and each decoded entry number is used
// directly as an index into its table of names.
ReportNode FireReport(const Mirror& m) {
  ReportNode root = ReportNode::Object();
  ReportNode& keys = root.Add("keys", ReportNode::Array());
  for (const FireKeySetting& k : FireKeysOfImage(m)) {
    ReportNode& key = keys.Push(ReportNode::Object());
    key.Add("count", k.repeatCount);
    key.Add("interval", k.delay);
    key.Add("continue", k.continuous);
  }
  root.Add("frequency", std::string(kFireFrequencyEntries[static_cast<std::size_t>(FireFrequencyEntry(m[image::kOptions6]))]));
  root.Add("times", std::string(kFireTimesEntries[static_cast<std::size_t>(FireTimesEntry(m[image::kOptions6]))]));
  return root;
}

// Copies the entry names into strings so that ChoiceList can list them in a refusal.
std::vector<std::string> Words(std::span<const std::string_view> entries) {
  return {entries.begin(), entries.end()};
}

// The entry a fire option's text names, letter case ignored. The times may also be given
// as their number alone ("4" for "4 times").
std::optional<int> EntryOf(std::span<const std::string_view> entries, const std::string& text) {
  // Tries each entry in order and returns the first match. Example: the text "4" fails the
  // case-free compare against "4 times", but that entry ends in " times" and its text up to the
  // first blank is "4", so its index is returned. Frequency entries can match only by their full
  // name.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = entries[i];
    if (EqualsIgnoringCase(entry, text) ||
        (entry.ends_with(" times") && entry.substr(0, entry.find(' ')) == text))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// "fire frequency ENTRY" or "fire times ENTRY".
int SetOption(CommandContext& c, const std::vector<std::string>& args) {
  const std::string& option = args[0];
  const std::string& text = args[1];
  // Both option rows lead here. Any option word other than "frequency" takes the times table.
  const bool frequency = option == "frequency";
  const auto entries = frequency ? std::span<const std::string_view>(kFireFrequencyEntries)
                                 : std::span<const std::string_view>(kFireTimesEntries);
  const auto entry = EntryOf(entries, text);
  if (!entry) {
    std::vector<std::string> allowed = Words(entries);
    // For times, the refusal lists the short forms that the usage line offers instead of the full
    // entry names.
    if (!frequency) allowed = {"Continue", "4", "3", "2"};
    return Refuse(c, "fire " + option, ChoiceList(allowed), text);
  }
  // The text has already been accepted by this point, so a refused value never opens or reads the
  // mouse.
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  // The old entry is read before the write so that the printed line can show it.
  const int before = frequency ? FireFrequencyEntry(m[image::kOptions6]) : FireTimesEntry(m[image::kOptions6]);
  const bool sent = frequency ? WriteFireFrequency(s.Link(), m, *entry) : WriteFireTimes(s.Link(), m, *entry);
  if (!sent) return NotTaken(c, "the fire " + option);
  // The names are printed from the table, so the input "4" is echoed as its full entry name.
  c.out << "fire " << option << ": " << entries[static_cast<std::size_t>(before)] << " -> "
        << entries[static_cast<std::size_t>(*entry)] << '\n';
  return kExitOk;
}

// Both rows share SetOption, which tells them apart by the option word in args[0].
constexpr SubCommand kFireOptions[] = {
    {"frequency", 2, "fire frequency Random|3Hz|4Hz|5Hz", SetOption},
    {"times", 2, "fire times Continue|4|3|2", SetOption},
};

// One key's setting as the command line gives it, checked before anything is read.
struct KeyEdit {
  // value holds the count or interval, or 1 for on and 0 for off when the field is the continue
  // flag.
  enum Field { kCount, kInterval, kContinue } field;
  int value;
};

// The refusal is printed here and its status is dropped. The caller returns kExitUsage when
// nothing comes back.
std::optional<KeyEdit> ParseKeyEdit(CommandContext& c, const std::string& field, const std::string& text) {
  if (field == "count") {
    if (const auto n = ParseNumberIn(text, 1, kMaxRepeatCount)) return KeyEdit{KeyEdit::kCount, *n};
    Refuse(c, "fire KEY count", "a number of shots 1..15", text);
  } else if (field == "interval") {
    if (const auto n = ParseNumberIn(text, 1, kMaxFireInterval)) return KeyEdit{KeyEdit::kInterval, *n};
    Refuse(c, "fire KEY interval", "an interval 1..4094", text);
  } else if (field == "continue") {
    // Unlike the fire options, "on" and "off" are matched exactly, letter case included.
    if (text == "on" || text == "off") return KeyEdit{KeyEdit::kContinue, text == "on"};
    Refuse(c, "fire KEY continue", "on or off", text);
  } else {
    Refuse(c, "fire KEY", "count, interval or continue", field);
  }
  return std::nullopt;
}

// Gives the field in the same words the command line accepts, for the "old -> new" line.
std::string FieldText(const FireKeySetting& key, KeyEdit::Field field) {
  switch (field) {
    case KeyEdit::kCount: return std::to_string(key.repeatCount);
    case KeyEdit::kInterval: return std::to_string(key.delay);
    case KeyEdit::kContinue: return key.continuous ? "on" : "off";
  }
  return {};
}

// The buttons of both profiles that are named after key `number`. A key with the count and
// interval of a key before it carries none: those buttons are named after the first.
int ButtonsCarrying(const Mirror& m, const FireKeys& keys, int number) {
  // Counts over every button of both profiles, with buttons matched against the keys as they stand
  // before the edit.
  int n = 0;
  for (const int p : {kOfficeProfile, kGameProfile})
    for (int b = 1; b <= kProfileButtons; ++b)
      if (FireKeyOfCode(ButtonCode(m, p, b), keys) == number) ++n;
  return n;
}

int SetKey(CommandContext& c, int number, const std::string& field, const std::string& text) {
  const auto edit = ParseKeyEdit(c, field, text);
  if (!edit) return kExitUsage;
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  // The keys as the screens show them once filled from the image; buttons are recognised by
  // these values.
  FireKeyScreenState state;
  // state.keys keeps the keys as the image shows them, while keys is the copy that gets edited.
  // SettingFireKey is given both.
  state.keys = FireKeysOfImage(s.State().ImageMirror);
  FireKeys keys = state.keys;
  // RunFire has already limited number to 1..kFireKeyCount, so the index lies inside keys.
  FireKeySetting& key = keys[static_cast<std::size_t>(number - 1)];
  // The old setting is copied before the switch so that it can be printed after the write. key
  // still refers to the edited entry.
  const FireKeySetting before = key;
  switch (edit->field) {
    case KeyEdit::kCount: key.repeatCount = edit->value; break;
    case KeyEdit::kInterval: key.delay = edit->value; break;
    case KeyEdit::kContinue: key.continuous = edit->value != 0; break;
  }
  // Buttons are counted against the unedited keys, because the image holds codes built from those
  // values.
  const int carrying = ButtonsCarrying(s.State().ImageMirror, state.keys, number);
  // A count or interval edit goes ahead even when no button carries the key. Only the continue
  // flag is refused in that case.
  if (edit->field == KeyEdit::kContinue && carrying == 0) {
    // The flag lives only in the codes of the buttons that carry the key.
    c.err << "orvanectl: nothing was written: no button carries fire key " << number
          << ", and only its buttons keep the continue flag\n";
    return kExitUsage;
  }
  if (!SettingFireKey(s.Link(), s.State(), s.DeviceICType(), state, keys).sent)
    return NotTaken(c, "the fire keys");
  c.out << "fire key " << number << ' ' << field << ": " << FieldText(before, edit->field) << " -> "
        << FieldText(key, edit->field) << " (" << carrying << " button" << (carrying == 1 ? "" : "s")
        << " carry it)\n";
  return kExitOk;
}

}  // namespace

// A report only reads, so it opens with OpenMouse instead of OpenForChange.
int RunFire(CommandContext& c) {
  const auto& args = c.options.arguments;
  if (args.empty()) {
    if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
    PrintReport(c, FireReport(c.session.Session().State().ImageMirror));
    return kExitOk;
  }
  // The option words are tried first, so "frequency" and "times" never reach the key-number parse.
  if (const SubCommand* option = FindSubCommand(kFireOptions, args[0])) return RunSubCommand(c, *option);
  const auto key = ParseNumberIn(args[0], 1, kFireKeyCount);
  if (!key) return Refuse(c, "fire", "a fire key 1..3, frequency or times", args[0]);
  // The argument count is checked after the key number, so a bad key gets its own refusal instead
  // of the usage text.
  if (args.size() != 3) return Usage(c, "fire KEY count N | fire KEY interval MS | fire KEY continue on|off");
  return SetKey(c, *key, args[1], args[2]);
}

}  // namespace orvane::cli
