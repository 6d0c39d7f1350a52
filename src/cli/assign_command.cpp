#include "cli/assign_command.h"

#include <charconv>
#include <string>

#include "buttons/button_assignment.h"
#include "buttons/image_naming.h"
#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "skin/global_settings.h"
#include "skin/language_table.h"

namespace orvane::cli {

namespace {

constexpr int kEnglish = 3;
constexpr int kLeftKeyNameId = 210;
constexpr int kKeepALeftKeyId = 108;

std::string Described(const FunctionCode& code, const std::string& name) {
  return code.Text() + " \"" + name + "\"";
}

}  // namespace

std::optional<int> ParseProfileArgument(std::string_view text) {
  if (text == "1" || text == "office") return kOfficeProfile;
  if (text == "2" || text == "game") return kGameProfile;
  return std::nullopt;
}

std::optional<int> ParseButtonArgument(std::string_view text) {
  int button = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), button);
  if (ec != std::errc() || end != text.data() + text.size() || button < 1 || button > kProfileButtons)
    return std::nullopt;
  return button;
}

int RunAssign(CommandContext& c) {
  const auto& args = c.options.arguments;
  const auto profile = ParseProfileArgument(args[0]);
  if (!profile) return Refuse(c, "assign", "the profile 1 (office) or 2 (game)", args[0]);
  const auto button = ParseButtonArgument(args[1]);
  if (!button) return Refuse(c, "assign", "a button number 1..12", args[1]);
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;

  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const LanguageSet languages = LanguageSet::LoadBuiltIn();
  const LanguageTable& english = languages.Table(kEnglish);
  const LanguageTable& shown = languages.Table(c.options.language);

  // Function names are given in English, whatever language the names are printed in.
  const CodeNameContext englishNames = NamingContextFromImage(m, s.DeviceICType(), english);
  const CodeBuildContext build = BuildContextFromImage(m, *profile, s.DeviceICType(),
                                                       LoadGlobalSettings().gdEnable, englishNames);
  std::string error;
  const auto code = FunctionFromText(args[2], build, englishNames, error);
  if (!code) {
    c.err << "orvanectl: " << error << '\n';
    return kExitUsage;
  }

  CodeNameContext naming = NamingContextFromImage(m, s.DeviceICType(), shown);
  naming.refreshUnderWay = true;  // no fire key tick to set
  const KeyAssignment a = AssignKeyPageButton(s.Link(), m, *profile, *button, *code, naming,
                                              shown.Text(kLeftKeyNameId), s.Refreshing());
  if (a.result == PickResult::kLeftKeyKept) {
    c.err << english.Text(kKeepALeftKeyId) << '\n'
          << "nothing was written: button " << *button << " is the office profile's only left key\n";
    return kExitRejected;
  }
  if (!a.sent) return NotTaken(c, "the assignment");
  c.out << "profile " << *profile << " button " << *button << ": " << Described(a.before, a.beforeName)
        << " -> " << Described(a.after, a.afterName) << '\n';
  return kExitOk;
}

}  // namespace orvane::cli
