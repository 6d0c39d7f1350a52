/*
 * Runs the light command. With no arguments it prints the lighting as the screens would show it
 * once filled from the image just read. Its sub-commands change the current mode, the enabled
 * modes, the speed, a colour, the strip, the profile colour and, only with --engineer, the LED
 * type. Each setter checks its arguments first. Most then call OpenLighting, which does a whole
 * read and fills a LightingScreenState. The setter then checks the change against the lighting
 * type, sends it through the lighting writes on the session's link and image mirror, and prints
 * "old -> new". ModeNames picks mode names across the built-in language tables.
 */
#include "cli/light_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "pointer/lighting_modes.h"
#include "pointer/lighting_settings.h"
#include "pointer/lighting_writes.h"
#include "skin/language_table.h"
#include "skin/term_table.h"

namespace orvane::cli {

namespace {

// These are the types that "light type" accepts, in the order they are listed when a type is
// refused. kNone cannot be chosen.
constexpr LedType kTypes[] = {LedType::kRGB, LedType::kSync, LedType::kMCULED, LedType::kBMRLED};

// The mode names. The English table has none of the lighting names, so a name the chosen table
// does not have is taken from another; terms are printed in English.
class ModeNames {
 public:
  // Each instance loads the built-in language set once and keeps it for every name it looks up.
  explicit ModeNames(int language) : languages_(LanguageSet::LoadBuiltIn()), language_(language) {}

  std::string Of(LedType type, int position) const {
    // A position with no mode name gives empty text.
    const auto name = ModeName(type, position);
    if (!name) return {};
    std::string text = ModeNameText(*name, languages_.Table(language_), kTermLanguageEnglish);
    // The chosen table is tried first, then tables 1..kLanguageCount in order, until one gives a
    // name. If no table has the name, the text stays empty.
    for (int l = 1; text.empty() && l <= kLanguageCount; ++l)
      text = ModeNameText(*name, languages_.Table(l), kTermLanguageEnglish);
    return text;
  }
  // "3 (Rainbow)", or "none" for tile 0.
  std::string Tile(LedType type, int tile) const {
    // Tile 3 gives "3 (" followed by its mode name and ")". The name part is empty when no table
    // has one.
    return tile == 0 ? "none" : std::to_string(tile) + " (" + Of(type, tile) + ")";
  }

 private:
  LanguageSet languages_;
  int language_;
};

std::string TypeText(LedType type) { return type == LedType::kNone ? "none" : std::string(LedTypeName(type)); }

// Two upper-case hex digits, so 0x0A gives "0A".
std::string Hex2(std::uint8_t v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", v);
  return buf;
}

// What the lighting screens show once filled from the image just read.
LightingScreenState ShownState(MouseSession& s) {
  LightingScreenState state;
  // The type is set from the session before the fill, so the fill is handed a state that already
  // carries it.
  state.type = s.LEDType();
  FillLightingState(state, s.DeviceICType(), s.State());
  return state;
}

// The positions whose list entry is a mode name: "1,3,5", or "none".
std::string EnabledText(LedType type, const ModeChecks& checks) {
  std::string out;
  // A position counts as enabled when its list entry holds a value. Entries at indexes 0, 2 and 4
  // give "1,3,5".
  const auto list = ModeList(type, checks);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) out += (out.empty() ? "" : ",") + std::to_string(i + 1);
  return out.empty() ? "none" : out;
}

std::string ProfileColourText(std::uint8_t byte164) {
  // The fixed entry prints as "fixed". The other entries are stored 0-based, so entry 0 prints as
  // "1".
  const auto entry = ProfileColourEntryOfByte(byte164);
  if (!entry) return "none";
  return *entry == kFixedProfileColour ? "fixed" : std::to_string(*entry + 1);
}

// The index is 0-based, so index 0 prints as "1". kCpiLedNoNumber prints as "No Num".
std::string CpiLedText(int index) { return index == kCpiLedNoNumber ? "No Num" : std::to_string(index + 1); }

void AddStrip(ReportNode& root, LedType type, const StripSettings& strip) {
  // Decides by the type its row shows. Sync gets no strip node, MCULED and BMRLED add their own
  // fields, and any other type reports only the step.
  const LedType shown = LedTypeRowOf(type).type;
  if (shown == LedType::kSync) return;
  ReportNode& node = root.Add("strip", ReportNode::Object());
  node.Add("step", strip.step);
  if (shown == LedType::kMCULED) {
    node.Add("brightness", strip.full ? "full" : "half");
    node.Add("led_count", strip.mcuLedCount);
  } else if (shown == LedType::kBMRLED) {
    node.Add("led_count", strip.bmrLedCount);
    node.Add("cpi_led", CpiLedText(strip.cpiLed));
    node.Add("breath_step", strip.breathStep);
  }
}

// Lists every position of the type's mode list with its name and whether it is enabled. It then
// adds the raw mask and mode bytes, the current tile (0 means none), speed, colours, strip,
// breathing values and profile colour.
ReportNode LightReport(const Mirror& m, const LightingScreenState& st, const ModeNames& names) {
  ReportNode root = ReportNode::Object();
  root.Add("type", TypeText(st.type));
  const auto list = ModeList(st.type, st.checks);
  ReportNode& modes = root.Add("modes", ReportNode::Array());
  for (std::size_t i = 0; i < list.size(); ++i) {
    ReportNode& mode = modes.Push(ReportNode::Object());
    mode.Add("name", names.Of(st.type, static_cast<int>(i) + 1));
    mode.Add("enabled", list[i].has_value());
  }
  root.Add("mode_mask", Hex2(m[image::kLightingModeMask]));
  root.Add("mode_byte", Hex2(m[image::kLedModeByte]));
  root.Add("current_mode", st.tile);
  root.Add("current_mode_name", st.tile == 0 ? std::string("none") : names.Of(st.type, st.tile));
  root.Add("speed_level", st.speedLevel);
  root.Add("step_time", st.stepTime);
  ReportNode& colours = root.Add("colours", ReportNode::Array());
  for (const Rgb& c : st.colours) colours.Push(RgbText(c));
  AddStrip(root, st.type, st.strip);
  ReportNode& breathing = root.Add("breathing", ReportNode::Object());
  // The breathing values arrive in the order lower, upper, lower time, upper time.
  breathing.Add("lower", st.breathing[0]);
  breathing.Add("upper", st.breathing[1]);
  breathing.Add("lower_time", st.breathing[2]);
  breathing.Add("upper_time", st.breathing[3]);
  root.Add("profile_colour", ProfileColourText(m[image::kModeAndProfileColour]));
  return root;
}

// Showing sends nothing, so it opens with OpenMouse, and a change goes through OpenLighting.
int ShowLight(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  PrintReport(c, LightReport(s.State().ImageMirror, ShownState(s), ModeNames(c.options.language)));
  return kExitOk;
}

// Opens and reads the mouse for a change; `state` is what the screens then show.
int OpenLighting(CommandContext& c, LightingScreenState& state) {
  // The screen state is filled only after OpenForChange has confirmed a whole read. On any other
  // status, state is left as it was.
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  state = ShownState(c.session.Session());
  return kExitOk;
}

// ---- Modes ----

int SetMode(CommandContext& c, const std::vector<std::string>& args) {
  // The tile number is checked before the mouse is opened. Whether the tile is shown can only be
  // checked after the read.
  const auto tile = ParseNumberIn(args[1], 1, kLightingModePositions);
  if (!tile) return Refuse(c, "light mode", "a mode tile 1..7", args[1]);
  LightingScreenState st;
  if (const int status = OpenLighting(c, st); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  std::vector<std::string> shown;
  // Collects the tiles the type shows, both for the empty case and for the list in the refusal.
  for (int t = 1; t <= kLightingModePositions; ++t)
    if (TileShown(st.type, st.checks, t)) shown.push_back(std::to_string(t));
  if (shown.empty()) {
    c.err << "orvanectl: nothing was written: no mode of the " << TypeText(st.type)
          << " lighting is enabled (enable some with 'light modes')\n";
    return kExitUsage;
  }
  if (!TileShown(st.type, st.checks, *tile))
    return Refuse(c, "light mode", "a tile the " + TypeText(st.type) + " lighting shows: " + ChoiceList(shown), args[1]);
  const ModeNames names(c.options.language);
  if (!SendLedModeTile(s.Link(), s.State().ImageMirror, st.type, st.checks, *tile)) return NotTaken(c, "the lighting mode");
  // st was filled before the send, so st.tile is still the tile from before the change.
  c.out << "lighting mode: " << names.Tile(st.type, st.tile) << " -> " << names.Tile(st.type, *tile) << '\n';
  return kExitOk;
}

// "1,3,5" or "none": the positions, each 1..7; nothing for any other text.
std::optional<std::vector<int>> ParsePositions(const std::string& text) {
  // Splits on commas and checks each piece. "1,3,5" gives {1, 3, 5}. "1,,3" and a trailing comma
  // give nothing, because an empty piece is not a number. Repeats such as "1,1" are accepted.
  // "none", in any letter case, gives an empty list.
  std::vector<int> positions;
  if (EqualsIgnoringCase(text, "none")) return positions;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = text.find(',', from);
    // When no comma is left, comma - from wraps to a very large count, and substr then takes the
    // rest of the text.
    const auto p = ParseNumberIn(std::string_view(text).substr(from, comma - from), 1, kLightingModePositions);
    if (!p) return std::nullopt;
    positions.push_back(*p);
    if (comma == std::string::npos) return positions;
    from = comma + 1;
  }
}

int SetModes(CommandContext& c, const std::vector<std::string>& args) {
  const auto positions = ParsePositions(args[1]);
  if (!positions) return Refuse(c, "light modes", "mode positions 1..7 separated by commas (1,3,5), or none", args[1]);
  LightingScreenState st;
  if (const int status = OpenLighting(c, st); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  // Positions are limited to the number of boxes the type's row shows, which can be fewer than the
  // seven that ParsePositions allows.
  const int visible = LedTypeRowOf(st.type).checkBoxes;
  if (std::any_of(positions->begin(), positions->end(), [&](int p) { return p > visible; }))
    return Refuse(c, "light modes", "positions of the " + TypeText(st.type) + " lighting's modes, 1.." + std::to_string(visible),
                  args[1]);
  // The boxes the type shows take the list; the hidden ones keep their state, as on the screens.
  ModeChecks checks = st.checks;
  // Box j takes position j + 1, so the list {1, 3} sets boxes 0 and 2 and clears box 1.
  for (int j = 0; j < visible; ++j)
    checks[static_cast<std::size_t>(j)] = std::find(positions->begin(), positions->end(), j + 1) != positions->end();
  // The old boxes and tile are kept before the call, since st.entry and st.tile are read
  // afterwards as the call leaves them.
  const ModeChecks before = st.checks;
  const int tileBefore = st.tile;
  if (!ChangeModeEnables(s.Link(), s.State().ImageMirror, st, checks)) return NotTaken(c, "the enabled lighting modes");
  const ModeNames names(c.options.language);
  c.out << "enabled modes: " << EnabledText(st.type, before) << " -> " << EnabledText(st.type, checks) << '\n';
  // With no entry, no mode is enabled, so only the enables changed. Otherwise the tile line is
  // printed only if the call moved the current tile.
  if (!st.entry)
    c.out << "no mode is enabled: the lighting mode was left as it was\n";
  else if (st.tile != tileBefore)
    c.out << "lighting mode: " << names.Tile(st.type, tileBefore) << " -> " << names.Tile(st.type, st.tile) << '\n';
  return kExitOk;
}

int SetType(CommandContext& c, const std::vector<std::string>& args) {
  // The flag is checked before the type name, so without --engineer even a valid type is refused.
  if (!c.options.engineer) {
    c.err << "orvanectl: nothing was written: the lighting type is an engineer setting, give --engineer\n";
    return kExitUsage;
  }
  std::optional<LedType> type;
  std::vector<std::string> allowed;
  for (const LedType t : kTypes) {
    allowed.push_back(TypeText(t));
    // The type is matched by its name, ignoring letter case. The allowed list is built in the same
    // pass.
    if (EqualsIgnoringCase(LedTypeName(t), args[1])) type = t;
  }
  if (!type) return Refuse(c, "light type", ChoiceList(allowed), args[1]);
  LightingScreenState st;
  if (const int status = OpenLighting(c, st); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  const LedType before = st.type;
  // The modes and current tile printed next are read from st after the call and named for the new
  // type.
  if (!SendLedType(s.Link(), s.State().ImageMirror, *type, st)) return NotTaken(c, "the lighting type");
  const ModeNames names(c.options.language);
  c.out << "lighting type: " << TypeText(before) << " -> " << TypeText(*type) << " (modes " << EnabledText(*type, st.checks)
        << " enabled, mode " << names.Tile(*type, st.tile) << " current)\n";
  // For any device other than QL840, the note shows how the mode byte now in the mirror decodes
  // when the image is read as I2C.
  if (*type == LedType::kBMRLED && s.DeviceICType() != DeviceType::kQL840)
    c.out << "note: the mouse is read as I2C, so its next read shows the mode byte "
          << Hex2(s.State().ImageMirror[image::kLedModeByte]) << " as "
          << TypeText(LedTypeFromImage(DeviceType::kI2C, s.State().ImageMirror[image::kLedModeByte], LedType::kNone))
          << " lighting\n";
  return kExitOk;
}

// ---- Speed, colours, profile colour ----

int SetSpeed(CommandContext& c, const std::vector<std::string>& args) {
  // The old step time comes from the screen state. The new one is worked out from the level with
  // StepOfSpeedLevel.
  const auto level = ParseNumberIn(args[1], 1, kSpeedLevels);
  if (!level) return Refuse(c, "light speed", "a speed level 1..10", args[1]);
  LightingScreenState st;
  if (const int status = OpenLighting(c, st); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  if (!SendSpeedLevel(s.Link(), s.State().ImageMirror, *level)) return NotTaken(c, "the lighting speed");
  c.out << "speed level: " << st.speedLevel << " -> " << *level << " (step time " << st.stepTime << " -> "
        << StepOfSpeedLevel(*level) << ")\n";
  return kExitOk;
}

int SetColour(CommandContext& c, const std::vector<std::string>& args) {
  // Both arguments are parsed first, and the colour number is refused before the RGB text.
  const auto n = ParseNumberIn(args[1], 1, kLightingColourCount);
  const auto rgb = ParseRgb(args[2]);
  if (!n) return Refuse(c, "light colour", "a colour number 1..10", args[1]);
  if (!rgb) return Refuse(c, "light colour", "a colour of six hex digits RRGGBB", args[2]);
  LightingScreenState st;
  if (const int status = OpenLighting(c, st); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  if (!SendPickedLightingColour(s.Link(), s.State().ImageMirror, *n, *rgb)) return NotTaken(c, "the lighting colour");
  // Colour n is stored at index n - 1 of the screen state's colours.
  c.out << "lighting colour " << *n << ": " << RgbText(st.colours[static_cast<std::size_t>(*n - 1)]) << " -> "
        << RgbText(*rgb) << '\n';
  return kExitOk;
}

int SetProfileColour(CommandContext& c, const std::vector<std::string>& args) {
  std::optional<int> entry;
  // "fixed" matches in any letter case. Numbers 1..10 become entries 0..9.
  if (EqualsIgnoringCase(args[1], "fixed")) entry = kFixedProfileColour;
  else if (const auto n = ParseNumberIn(args[1], 1, kLightingColourCount)) entry = *n - 1;
  if (!entry) return Refuse(c, "light profile-colour", "a colour 1..10 or fixed", args[1]);
  // Only the mirror byte is needed here, so it opens with OpenForChange and fills no screen state.
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const std::string before = ProfileColourText(m[image::kModeAndProfileColour]);
  if (!SendProfileColour(s.Link(), m, *entry)) return NotTaken(c, "the profile colour");
  // The new text is read back from the mirror after the send. The low nibble, the mode, is printed
  // to show it stayed the same.
  c.out << "profile colour: " << before << " -> " << ProfileColourText(m[image::kModeAndProfileColour])
        << " (mode " << (m[image::kModeAndProfileColour] & 0x0F) << " kept)\n";
  return kExitOk;
}

// ---- Strip ----

enum class StripField { kCount, kStep, kBrightness };

struct StripEdit {
  StripField field;
  int value;  // brightness: 1 full, 0 half
};

// The count is first checked against the union of both ranges, kBmrLedCountMin..kMcuLedCountMax,
// since the lighting type is not known until the read. StripFits narrows it to the type.
std::optional<StripEdit> ParseStripEdit(CommandContext& c, const std::string& field, const std::string& text) {
  if (field == "count") {
    if (const auto n = ParseNumberIn(text, kBmrLedCountMin, kMcuLedCountMax)) return StripEdit{StripField::kCount, *n};
    Refuse(c, "light strip count", "a number of LEDs (MCULED 4..13, BMRLED 1..7)", text);
  } else if (field == "step") {
    if (const auto n = ParseNumberIn(text, 0, kStripSteps - 1)) return StripEdit{StripField::kStep, *n};
    Refuse(c, "light strip step", "a step 0..7", text);
  } else if (field == "brightness") {
    if (EqualsIgnoringCase(text, "full") || EqualsIgnoringCase(text, "half"))
      return StripEdit{StripField::kBrightness, EqualsIgnoringCase(text, "full")};
    Refuse(c, "light strip brightness", "full or half", text);
  } else {
    Refuse(c, "light strip", "count, step or brightness", field);
  }
  return std::nullopt;
}

// The strip of `type` takes the edit: false, with the reason on stderr, when it has no such
// setting or the count lies outside its range.
bool StripFits(CommandContext& c, LedType type, const StripEdit& edit, const std::string& text) {
  // Checks in this order: Sync is refused, brightness is refused unless the strip is MCULED, and
  // any edit other than count is accepted. A count is then held to the type's range, and types
  // other than MCULED or BMRLED are refused. A count of 2 on MCULED is refused with its range, and
  // a count of 5 on RGB reaches the last check.
  const std::string name = TypeText(type);
  const auto lacks = [&](const std::string& why) {
    c.err << "orvanectl: nothing was written: " << why << '\n';
    return false;
  };
  if (type == LedType::kSync) return lacks("the Sync lighting has no strip settings");
  if (edit.field == StripField::kBrightness && type != LedType::kMCULED)
    return lacks("only MCULED strips have a brightness, the lighting is " + name);
  if (edit.field != StripField::kCount) return true;
  if (type == LedType::kMCULED && edit.value < kMcuLedCountMin) {
    Refuse(c, "light strip count", "4..13 LEDs on an MCULED strip", text);
    return false;
  }
  if (type == LedType::kBMRLED && edit.value > kBmrLedCountMax) {
    Refuse(c, "light strip count", "1..7 LEDs on a BMRLED strip", text);
    return false;
  }
  if (type != LedType::kMCULED && type != LedType::kBMRLED)
    return lacks("the " + name + " strip has no LED count (MCULED and BMRLED strips have one)");
  return true;
}

int SetStrip(CommandContext& c, const std::vector<std::string>& args) {
  const auto edit = ParseStripEdit(c, args[1], args[2]);
  if (!edit) return kExitUsage;
  LightingScreenState st;
  if (const int status = OpenLighting(c, st); status != kExitOk) return status;
  // The row's shown type decides both the check and the send.
  const LedType type = LedTypeRowOf(st.type).type;
  if (!StripFits(c, type, *edit, args[2])) return kExitUsage;
  StripSettings strip = st.strip;
  std::string before, after;
  switch (edit->field) {
    case StripField::kCount: {
      // StripFits has let a count through only for MCULED or BMRLED, so the count picks that
      // strip's field.
      int& count = type == LedType::kMCULED ? strip.mcuLedCount : strip.bmrLedCount;
      before = std::to_string(count);
      count = edit->value;
      after = std::to_string(count);
      break;
    }
    case StripField::kStep:
      before = std::to_string(strip.step);
      strip.step = edit->value;
      after = std::to_string(strip.step);
      break;
    case StripField::kBrightness:
      before = strip.full ? "full" : "half";
      strip.full = edit->value != 0;
      after = strip.full ? "full" : "half";
      break;
  }
  MouseSession& s = c.session.Session();
  if (!SendStrip(s.Link(), s.State(), type, strip)) return NotTaken(c, "the strip settings");
  c.out << "strip " << args[1] << ": " << before << " -> " << after;
  // Only RGB strips report the step time, taken from the step index with RgbStripStepOfIndex.
  if (type == LedType::kRGB) c.out << " (step time " << st.stepTime << " -> " << RgbStripStepOfIndex(strip.step) << ")";
  c.out << '\n';
  return kExitOk;
}

// SetProfileColour is the only handler here that fills no LightingScreenState. Type also needs
// --engineer, which SetType checks itself.
constexpr SubCommand kLightCommands[] = {
    {"mode", 2, "light mode TILE", SetMode},
    {"modes", 2, "light modes 1,3,5|none", SetModes},
    {"speed", 2, "light speed LEVEL", SetSpeed},
    {"colour", 3, "light colour N RRGGBB", SetColour},
    {"strip", 3, "light strip count N | light strip step N | light strip brightness full|half", SetStrip},
    {"profile-colour", 2, "light profile-colour 1..10|fixed", SetProfileColour},
    {"type", 2, "--engineer light type RGB|Sync|MCULED|BMRLED", SetType},
};

}  // namespace

int RunLight(CommandContext& c) {
  const auto& args = c.options.arguments;
  // No arguments means a report. Any other first word goes through the table, keyed by the word
  // "light".
  if (args.empty()) return ShowLight(c);
  return DispatchSubCommand(c, "light", kLightCommands);
}

}  // namespace orvane::cli
