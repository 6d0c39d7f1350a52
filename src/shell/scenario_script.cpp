/*
 * Turns scenario text into a list of steps, one line at a time. Tokenize splits each line into
 * bare words and quoted texts. Its first word is looked up in kVerbs, and ParseArguments checks
 * the rest against that verb's Shape and fills a ScenarioStep; for `expect` it goes one level
 * deeper through kChecks to use the check word's own shape. A line that fails at any stage adds a
 * ScenarioError with its line number and is dropped, while later lines are still read. The same
 * verb and check tables serve the name lookups, so a word in a table is both parsed and printed.
 */
#include "shell/scenario_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>

namespace orvane {

namespace {

// One word of a line. Control names, numbers, flags, verbs and Str ids are taken only from bare
// words, so `quoted` keeps a quoted text apart from a bare word with the same letters.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and quoted texts ("a \"b\" \\ c"); '#' outside quotes at the start
// of a word ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A '#' is a comment only where a token would start. Inside a bare word such as a#b it is an
    // ordinary character, and inside quotes it is text.
    if (c == '#') return true;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          if (i >= line.size()) break;
          const char e = line[i++];
          if (e == '"' || e == '\\') token.text += e;
          else if (e == 'n') token.text += '\n';
          else if (e == 't') token.text += '\t';
          else {
            error = std::string("unknown escape \\") + e + " in a quoted text";
            return false;
          }
          continue;
        }
        token.text += q;
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
      // A closing quote glued to more text, as in "a"b, is refused, so every token ends at
      // whitespace or at the line end.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        error = "a quoted text must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        // A quote starting in the middle of a word, as in ab"c", is refused rather than splitting
        // the word into two tokens.
        if (line[i] == '"') {
          error = "a quote inside a word";
          return false;
        }
        token.text += line[i++];
      }
    }
    out.push_back(std::move(token));
  }
  return true;
}

// Accepts letters, digits and underscores, not starting with a digit: Btn_A2 and _x pass, while
// 2nd, Key-1 and any quoted text fail.
bool IsControlName(const Token& t) {
  if (t.quoted || t.text.empty()) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(t.text[0])) return false;
  for (char c : t.text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// The range is inclusive on both ends, and out is left untouched on failure.
bool ParseNumber(const Token& t, int lowest, int highest, int& out) {
  if (t.quoted || t.text.empty()) return false;
  int value = 0;
  const char* end = t.text.data() + t.text.size();
  // from_chars takes an optional leading minus but no plus or spaces, and ptr must reach the end,
  // so "12x" and "+5" fail. A value beyond int gives an error code and fails too.
  const auto [ptr, ec] = std::from_chars(t.text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lowest || value > highest) return false;
  out = value;
  return true;
}

// Every value keeps its text as written. languageId is set only for an unquoted word of exactly
// six characters made of Str plus three digits: Str042 gives 42, while Str42, Str4a2 and a quoted
// "Str042" stay literal with -1.
ScenarioValue ValueOf(const Token& t) {
  ScenarioValue v{t.text, -1};
  int id = 0;
  if (!t.quoted && t.text.size() == 6 && t.text.compare(0, 3, "Str") == 0) {
    const Token digits{t.text.substr(3), false};
    // The digit check comes first because ParseNumber alone would accept a minus sign; with it,
    // Str-12 stays a literal text.
    if (digits.text.find_first_not_of("0123456789") == std::string::npos &&
        ParseNumber(digits, 0, 999, id))
      v.languageId = id;
  }
  return v;
}

// Only the bare words yes and no are flags; for any other word out is unchanged.
bool ParseFlag(const Token& t, bool& out) {
  if (t.quoted) return false;
  if (t.text == "yes") out = true;
  else if (t.text == "no") out = false;
  else return false;
  return true;
}

// What follows a verb or a check word.
enum class Shape {
  kNone,          // plug
  kControl,       // click NAME
  kControlPoint,  // press NAME [X Y]
  kControlValue,  // type NAME TEXT
  kControlIndex,  // choose NAME INDEX
  kControlNumber, // slide NAME VALUE
  kControlFlag,   // expect visible NAME yes|no
  kControlTexts,  // expect items NAME [TEXT...]
  kFileBytes,     // expect file PATH OFFSET HEX
  kFileSize,      // expect file-size PATH N
  kMs,            // wait MS
  kValue,         // screenshot FILE
  kDpiKey,        // mouse-dpi-key up|down|cycle
  kAnswer,        // answer ok|cancel|file PATH|text TEXT
  kCheck,         // expect CHECK ...
};

struct VerbRule {
  std::string_view word;
  ScenarioVerb verb;
  Shape shape;
};

// ParseScenario scans this whole table and keeps the last match, while ScenarioVerbName returns
// the first entry for a verb. Each word and each verb is listed once here, so both lookups agree.
constexpr VerbRule kVerbs[] = {
    {"click", ScenarioVerb::kClick, Shape::kControl},
    {"double-click", ScenarioVerb::kDoubleClick, Shape::kControl},
    {"right-click", ScenarioVerb::kRightClick, Shape::kControlPoint},
    {"press", ScenarioVerb::kPress, Shape::kControlPoint},
    {"release", ScenarioVerb::kRelease, Shape::kControlPoint},
    {"hover", ScenarioVerb::kHover, Shape::kControl},
    {"leave", ScenarioVerb::kLeave, Shape::kControl},
    {"type", ScenarioVerb::kType, Shape::kControlValue},
    {"choose", ScenarioVerb::kChoose, Shape::kControlIndex},
    {"key", ScenarioVerb::kKey, Shape::kControlValue},
    {"wait", ScenarioVerb::kWait, Shape::kMs},
    {"plug", ScenarioVerb::kPlug, Shape::kNone},
    {"unplug", ScenarioVerb::kUnplug, Shape::kNone},
    {"mouse-dpi-key", ScenarioVerb::kMouseDpiKey, Shape::kDpiKey},
    {"mouse-profile-key", ScenarioVerb::kMouseProfileKey, Shape::kNone},
    {"answer", ScenarioVerb::kAnswer, Shape::kAnswer},
    {"clear-trace", ScenarioVerb::kClearTrace, Shape::kNone},
    {"screenshot", ScenarioVerb::kScreenshot, Shape::kValue},
    {"screenshot-busy", ScenarioVerb::kScreenshotBusy, Shape::kValue},
    {"expect", ScenarioVerb::kExpect, Shape::kCheck},
    {"slide", ScenarioVerb::kSlide, Shape::kControlNumber},
    {"show-tab-of", ScenarioVerb::kShowTabOf, Shape::kControl},
    {"show", ScenarioVerb::kShow, Shape::kControl},
};

struct CheckRule {
  std::string_view word;
  ScenarioCheck check;
  Shape shape;
};

// Check words follow expect. A check's shape describes the words after the check word, not after
// expect.
constexpr CheckRule kChecks[] = {
    {"caption", ScenarioCheck::kCaption, Shape::kControlValue},
    {"text", ScenarioCheck::kText, Shape::kControlValue},
    {"visible", ScenarioCheck::kVisible, Shape::kControlFlag},
    {"enabled", ScenarioCheck::kEnabled, Shape::kControlFlag},
    {"picture", ScenarioCheck::kPicture, Shape::kControlValue},
    {"index", ScenarioCheck::kIndex, Shape::kControlIndex},
    {"items", ScenarioCheck::kItems, Shape::kControlTexts},
    {"file", ScenarioCheck::kFile, Shape::kFileBytes},
    {"file-size", ScenarioCheck::kFileSize, Shape::kFileSize},
    {"checked", ScenarioCheck::kChecked, Shape::kControlFlag},
    {"message", ScenarioCheck::kMessage, Shape::kValue},
    {"no-message", ScenarioCheck::kNoMessage, Shape::kNone},
    {"trace", ScenarioCheck::kTrace, Shape::kValue},
    {"no-trace", ScenarioCheck::kNoTrace, Shape::kValue},
};

// Names accepted by mouse-dpi-key, with the codes stored in step.number; read only through
// ScenarioDpiKeyCode.
constexpr struct {
  std::string_view word;
  int code;
} kDpiKeys[] = {{"up", 1}, {"down", 2}, {"cycle", 4}};

// takesValue says whether the answer word needs exactly one more word after it.
constexpr struct {
  std::string_view word;
  ScenarioAnswer answer;
  bool takesValue;
} kAnswers[] = {
    {"ok", ScenarioAnswer::kOk, false},
    {"cancel", ScenarioAnswer::kCancel, false},
    {"file", ScenarioAnswer::kFile, true},
    {"text", ScenarioAnswer::kText, true},
    {"colour", ScenarioAnswer::kColour, true},
};

// The upper bound for list indexes, file offsets and file sizes; slider values may go from minus
// this value to plus it.
constexpr int kLargestIndex = 1'000'000;

// Exactly six hex digits in either case. The unsigned char cast keeps std::isxdigit defined for
// bytes above 127.
bool IsColourText(const std::string& text) {
  return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

// Fills the step from the words after the verb (or check word). Empty on success, else why not.
std::string ParseArguments(Shape shape, std::span<const Token> args, ScenarioStep& step) {
  // Both bounds are inclusive, so count(1, 1) means exactly one word.
  const auto count = [&](std::size_t lowest, std::size_t highest) {
    return args.size() >= lowest && args.size() <= highest;
  };
  // Every control shape runs this first; step.control is set only when the name passes
  // IsControlName.
  const auto control = [&]() -> std::string {
    if (args.empty() || !IsControlName(args[0])) return "wants a control name first";
    step.control = args[0].text;
    return {};
  };
  switch (shape) {
    case Shape::kNone:
      return args.empty() ? "" : "takes nothing after it";
    case Shape::kControl:
      if (!count(1, 1)) return "wants one control name";
      return control();
    case Shape::kControlPoint: {
      // Two words, as in press Btn 5, match neither count and fail here.
      if (!count(1, 1) && !count(3, 3)) return "wants a control name and optionally X Y";
      if (std::string e = control(); !e.empty()) return e;
      // For press Btn the optional step.at stays empty, which keeps an omitted point apart from an
      // explicit 0 0.
      if (args.size() == 3) {
        ScenarioPoint p;
        if (!ParseNumber(args[1], -100000, 100000, p.x) || !ParseNumber(args[2], -100000, 100000, p.y))
          return "wants whole numbers for X and Y";
        step.at = p;
      }
      return {};
    }
    case Shape::kControlValue:
      if (!count(2, 2)) return "wants a control name and one text (quote texts with spaces)";
      if (std::string e = control(); !e.empty()) return e;
      step.value = ValueOf(args[1]);
      return {};
    case Shape::kControlIndex:
      if (!count(2, 2)) return "wants a control name and an index";
      if (std::string e = control(); !e.empty()) return e;
      if (!ParseNumber(args[1], -1, kLargestIndex, step.number)) return "wants an index from -1 up";
      return {};
    case Shape::kControlNumber:
      if (!count(2, 2)) return "wants a control name and a value";
      if (std::string e = control(); !e.empty()) return e;
      if (!ParseNumber(args[1], -kLargestIndex, kLargestIndex, step.number)) return "wants a whole number";
      return {};
    // There is no count check, so expect items List with nothing after the name is accepted and
    // leaves values empty.
    case Shape::kControlTexts:
      if (std::string e = control(); !e.empty()) return e;
      for (std::size_t i = 1; i < args.size(); ++i) step.values.push_back(ValueOf(args[i]));
      return {};
    case Shape::kFileBytes: {
      if (!count(3, 3)) return "wants a file, an offset and hex bytes";
      // The path is not a control name, so any word or quoted text is taken, a Str word included.
      step.value = ValueOf(args[0]);
      if (!ParseNumber(args[1], 0, kLargestIndex, step.number)) return "wants an offset from 0 up";
      const std::string hex = args[2].text;
      // The hex word must be non-empty, even in length and all hex digits: 0aFF passes, abc and 0g
      // fail. It is kept as written in values[0], not converted to bytes.
      const bool even = !hex.empty() && hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
      });
      if (!even) return "wants the bytes as pairs of hex digits";
      step.values.push_back(ValueOf(args[2]));
      return {};
    }
    case Shape::kFileSize:
      if (!count(2, 2)) return "wants a file and a size";
      step.value = ValueOf(args[0]);
      if (!ParseNumber(args[1], 0, kLargestIndex, step.number)) return "wants a size from 0 up";
      return {};
    case Shape::kControlFlag:
      if (!count(2, 2)) return "wants a control name and yes or no";
      if (std::string e = control(); !e.empty()) return e;
      if (!ParseFlag(args[1], step.flag)) return "wants yes or no";
      return {};
    case Shape::kMs:
      // The range is 0 to kScenarioLongestWaitMs inclusive. The limit is written into the message,
      // which after the caller's prefix reads "wait wants milliseconds from 0 to 3600000".
      if (!count(1, 1) || !ParseNumber(args[0], 0, kScenarioLongestWaitMs, step.number))
        return "wants milliseconds from 0 to " + std::to_string(kScenarioLongestWaitMs);
      return {};
    case Shape::kValue:
      if (!count(1, 1)) return "wants one text (quote texts with spaces)";
      step.value = ValueOf(args[0]);
      // Only an empty quoted text "" reaches this, since a bare word always has at least one
      // character.
      if (step.value.text.empty()) return "wants a text that is not empty";
      return {};
    case Shape::kDpiKey: {
      // A quoted word or a wrong count gives nullopt without looking up the name.
      const std::optional<int> code = count(1, 1) && !args[0].quoted ? ScenarioDpiKeyCode(args[0].text) : std::nullopt;
      if (!code) return "wants up, down or cycle";
      step.number = *code;
      return {};
    }
    case Shape::kAnswer:
      // Entries are tried by their first word; a first word that matches none falls through to the
      // message after the loop.
      for (const auto& a : kAnswers) {
        if (args.empty() || args[0].quoted || args[0].text != a.word) continue;
        if (!count(a.takesValue ? 2 : 1, a.takesValue ? 2 : 1))
          return std::string("answer ") + std::string(a.word) + (a.takesValue ? " wants one text" : " takes nothing after it");
        step.answer = a.answer;
        // Answer texts are kept literal with languageId -1 instead of going through ValueOf, so
        // answer text Str001 is not a language text.
        if (a.takesValue) step.value = ScenarioValue{args[1].text, -1};
        // step.answer and step.value are already set when this check fails, but ParseScenario
        // drops any step whose arguments return an error.
        if (a.answer == ScenarioAnswer::kColour && !IsColourText(args[1].text))
          return "answer colour wants six hex digits RRGGBB";
        return {};
      }
      return "wants ok, cancel, file PATH, text TEXT or colour RRGGBB";
    case Shape::kCheck:
      for (const CheckRule& rule : kChecks) {
        if (args.empty() || args[0].quoted || args[0].text != rule.word) continue;
        step.check = rule.check;
        // Recurses with the check word removed. The caller prefixes the returned error only with
        // expect, so expect visible Btn gives "expect wants a control name and yes or no".
        return ParseArguments(rule.shape, args.subspan(1), step);
      }
      return "wants one of caption, text, visible, enabled, picture, index, checked, message, "
             "no-message, trace, no-trace";
  }
  // Reached only when shape holds a value outside the listed enumerators, since every case
  // returns.
  return "cannot be read";
}

}  // namespace

// A linear, case-sensitive match; any other name gives nullopt.
std::optional<int> ScenarioDpiKeyCode(std::string_view name) {
  for (const auto& k : kDpiKeys)
    if (k.word == name) return k.code;
  return std::nullopt;
}

// Returns "?" for a verb that is not in kVerbs; ScenarioCheckName does the same for checks.
std::string_view ScenarioVerbName(ScenarioVerb verb) {
  for (const VerbRule& r : kVerbs)
    if (r.verb == verb) return r.word;
  return "?";
}

std::string_view ScenarioCheckName(ScenarioCheck check) {
  for (const CheckRule& r : kChecks)
    if (r.check == check) return r.word;
  return "?";
}

Scenario ParseScenario(std::string_view text) {
  Scenario scenario;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;

    std::vector<Token> tokens;
    std::string error;
    // A '\r' before the newline is whitespace to Tokenize, so files with CRLF endings read the
    // same.
    if (!Tokenize(line, tokens, error)) {
      scenario.errors.push_back({lineNumber, error});
      continue;
    }
    // Blank and comment-only lines give no tokens and produce neither a step nor an error.
    if (tokens.empty()) continue;
    const VerbRule* rule = nullptr;
    // A quoted first word is never a verb, not even "click".
    if (!tokens[0].quoted) {
      for (const VerbRule& r : kVerbs)
        if (r.word == tokens[0].text) rule = &r;
    }
    if (!rule) {
      scenario.errors.push_back({lineNumber, "unknown action '" + tokens[0].text + "'"});
      continue;
    }
    ScenarioStep step;
    step.line = lineNumber;
    step.verb = rule->verb;
    // The verb word is skipped, so ParseArguments sees only the words after it.
    error = ParseArguments(rule->shape, std::span<const Token>(tokens).subspan(1), step);
    if (!error.empty()) {
      // The message is prefixed with the verb word, for example "click wants one control name".
      scenario.errors.push_back({lineNumber, std::string(rule->word) + " " + error});
      continue;
    }
    scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

}  // namespace orvane
