/*
 * Reads and writes the four-byte function codes that the image mirror holds for the twelve buttons
 * of each profile and for the combination keys, and turns them into the captions the key page
 * shows. A key-page pick goes through PickOnKeyPage, which may refuse it to keep a left key on the
 * office profile, and only a stored pick is followed by WriteButtonProfiles. BuildContextFromImage
 * and FunctionFromText let a pick be made from text without the screens. The first gathers the
 * settings a menu entry needs to build its code, and the second matches the text against the names
 * of the codes built from those settings.
 */
#include "buttons/button_assignment.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <vector>

#include "fire/fire_keys.h"
#include "image/write_back.h"
#include "pointer/aim_dpi.h"

namespace orvane {
namespace {

FunctionCode CodeAt(const Mirror& m, std::size_t offset) {
  // Bytes offset..offset+3 become bytes 0..3 of the code. Callers take the offset from the image
  // offset helpers after a range check, so four bytes are in the mirror.
  return {m[offset], m[offset + 1], m[offset + 2], m[offset + 3]};
}

void StoreAt(Mirror& m, std::size_t offset, const FunctionCode& code) {
  // Only the mirror changes here; nothing goes to the mouse until one of the Write functions runs.
  std::copy(code.Bytes().begin(), code.Bytes().end(), m.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The unsigned char cast keeps std::tolower defined for bytes above 0x7F. Strings of
           // different lengths are unequal before any character is compared.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Text of the code's length made of hex digits of either case goes to FunctionCode::Parse, which
// settles whether it is valid; any other text is looked up as a name.
bool LooksLikeCode(std::string_view text) {
  return text.size() == FunctionCode::kTextLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The buttons whose code carries a Combo Enable mask in byte 3, by bytes 0 and 1.
struct MaskedFunction {
  std::uint8_t byte0, byte1;
  std::uint8_t ComboMasks::*mask;
};
// Codes are matched on bytes 0 and 1 only; byte 2 is ignored and byte 3 is the mask that is read.
constexpr MaskedFunction kMaskedFunctions[] = {
    {0x01, 0x04, &ComboMasks::middle}, {0x01, 0x08, &ComboMasks::backward},
    {0x01, 0x10, &ComboMasks::forward}, {0x09, 0x00, &ComboMasks::dpiLoop},
    {0x09, 0x01, &ComboMasks::dpiUp},   {0x09, 0x02, &ComboMasks::dpiDown},
};

constexpr std::uint16_t kDefaultOffset = 0x18;

}  // namespace

std::size_t ButtonCodeOffset(int profile, int button) {
  // This is a precondition, not a check: ButtonCode and StoreButtonCode test IsProfileButton
  // before they call.
  assert(IsProfileButton(profile, button));
  return profile == kOfficeProfile ? image::Profile1ButtonOffset(button)
                                   : image::Profile2ButtonOffset(button);
}

FunctionCode ButtonCode(const Mirror& m, int profile, int button) {
  // Out of range gives a default FunctionCode (Key Off), so callers can read without checking
  // first.
  if (!IsProfileButton(profile, button)) return {};
  return CodeAt(m, ButtonCodeOffset(profile, button));
}

void StoreButtonCode(Mirror& m, int profile, int button, const FunctionCode& code) {
  if (!IsProfileButton(profile, button)) return;
  StoreAt(m, ButtonCodeOffset(profile, button), code);
}

FunctionCode ComboKeyCode(const Mirror& m, int key) {
  if (!IsComboKey(key)) return {};
  return CodeAt(m, image::ComboKeyOffset(key));
}

void StoreComboKeyCode(Mirror& m, int key, const FunctionCode& code) {
  if (!IsComboKey(key)) return;
  StoreAt(m, image::ComboKeyOffset(key), code);
}

ProfileNames ProfileButtonNames(const Mirror& m, int profile, CodeNameContext& naming) {
  ProfileNames names;
  // Index b-1 holds button b. naming is passed by reference to FunctionCodeName, which can record
  // what it names there.
  for (int b = 1; b <= kProfileButtons; ++b)
    names[static_cast<std::size_t>(b - 1)] = FunctionCodeName(ButtonCode(m, profile, b), naming);
  return names;
}

int CountNamed(const ProfileNames& names, std::string_view name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

PickResult PickOnKeyPage(Mirror& m, ProfileNames& captions, int profile, int button,
                         const FunctionCode& code, const std::string& caption,
                         std::string_view leftKeyName) {
  assert(IsProfileButton(profile, button));
  // The caption changes before counting, so the count sees the profile as it would be after the
  // pick. Example: an office profile whose only left key is button 1. Picking another function for
  // button 1 leaves zero left keys and is refused, while the same pick on button 3 leaves one and
  // is stored.
  std::string& shown = captions[static_cast<std::size_t>(button - 1)];
  const std::string previous = shown;
  shown = caption;
  if (profile == kOfficeProfile && CountNamed(captions, leftKeyName) == 0) {
    // The caption goes back with the code: on the only left key that is the left key's name,
    // and an office profile that had no left key at all keeps showing what the button does.
    shown = previous;
    return PickResult::kLeftKeyKept;
  }
  // The caption keeps its new value here, so the caller's captions match the stored code.
  StoreButtonCode(m, profile, button, code);
  return PickResult::kStored;
}

bool IsOnlyLeftKey(const ProfileNames& captions, int button, std::string_view leftKeyName) {
  // Guards the index into captions; a button outside 1..12 is never the only left key.
  if (button < 1 || button > kProfileButtons) return false;
  return captions[static_cast<std::size_t>(button - 1)] == leftKeyName &&
         CountNamed(captions, leftKeyName) == 1;
}

bool WriteButtonProfiles(DeviceLink& link, Mirror& m, bool refreshing) {
  if (refreshing) return true;
  return WriteProfileSections(link, m);
}

bool WriteComboKey(DeviceLink& link, Mirror& m, int key, bool refreshing) {
  // An out-of-range key reports success with nothing sent, the same as while refreshing.
  if (refreshing || !IsComboKey(key)) return true;
  const FunctionCode code = ComboKeyCode(m, key);
  const std::array<std::uint8_t, 4> bytes{code[0], code[1], code[2], code[3]};
  return WriteField(link, m, image::ComboKeyOffset(key), bytes);
}

CodeBuildContext BuildContextFromImage(const Mirror& m, int profile, DeviceType icType,
                                       bool gunDisplay, const CodeNameContext& naming) {
  CodeBuildContext c;
  c.icType = icType;
  c.gunDisplay = gunDisplay;

  // What the DPI page and the fire-key panel show once the screens are filled from the image.
  c.fireKeys = FireKeysOfImage(m);
  if (const auto aim = AimLevelOfProfile(m, profile)) c.aimLevel = *aim;
  // The other profile is walked first and `profile` last, with buttons 1..12 in each. A later
  // button overwrites an earlier one's mask, so the highest-numbered matching button of `profile`
  // wins.
  for (const int p : {profile == kOfficeProfile ? kGameProfile : kOfficeProfile, profile})
    for (int b = 1; b <= kProfileButtons; ++b) {
      const FunctionCode code = ButtonCode(m, p, b);
      for (const MaskedFunction& f : kMaskedFunctions)
        if (code[0] == f.byte0 && code[1] == f.byte1) c.masks.*(f.mask) = code[3];
    }

  // Each profile's colour as naming the switches shows it when the screens are filled (the
  // combination keys, then profile 1, then profile 2; the last one named wins), so a switch
  // picked again keeps its colour.
  CodeNameContext colours = naming;
  // Cleared so that only colours recorded while naming the switches below are seen, not ones
  // naming already held.
  colours.effects = {};
  const auto nameSwitch = [&colours](const FunctionCode& code) {
    // FunctionCodeName is called for what it records in colours.effects, and its name is
    // discarded. Other categories are never named, so they record nothing.
    if (code.Category() == FunctionCategory::kProfileSwitch) FunctionCodeName(code, colours);
  };
  for (int key = 1; key <= static_cast<int>(image::kComboKeyCount); ++key) nameSwitch(ComboKeyCode(m, key));
  for (const int p : {kOfficeProfile, kGameProfile})
    for (int b = 1; b <= kProfileButtons; ++b) nameSwitch(ButtonCode(m, p, b));
  // Only entries that some switch recorded replace the defaults in c.
  for (std::size_t p = 0; p < c.profileColourEntries.size(); ++p)
    if (const auto entry = colours.effects.profileColourEntry[p]) c.profileColourEntries[p] = *entry;

  c.offset = ProfileSwitchOffset(m);
  return c;
}

ProfileSwitchOptions ProfileSwitchOptionsOf(const Mirror& m) {
  const auto options = [](const FunctionCode& code) -> std::optional<ProfileSwitchOptions> {
    // A profile switch has 0x07 in byte 0 and bit 0x80 set in byte 1. Example: byte 1 0xD1 gives
    // returnToZero and changeColour true and adjustXY false.
    if (code[0] != 0x07 || !(code[1] & 0x80)) return std::nullopt;
    return ProfileSwitchOptions{(code[1] & 0x40) != 0, (code[1] & 0x20) != 0, (code[1] & 0x10) != 0};
  };
  for (int key = 1; key <= static_cast<int>(image::kComboKeyCount); ++key)
    if (const auto found = options(ComboKeyCode(m, key))) return *found;
  for (int profile = 1; profile <= 2; ++profile)
    for (int b = 1; b <= kProfileButtons; ++b)
      if (const auto found = options(ButtonCode(m, profile, b))) return *found;
  return {};
}

std::uint16_t ProfileSwitchOffset(const Mirror& m) {
  for (int key = 1; key <= static_cast<int>(image::kComboKeyCount); ++key) {
    const FunctionCode code = ComboKeyCode(m, key);
    // Bits 11..8 come from the low nibble of byte 2 and bits 7..0 from byte 3. Example: 07 D1 F1
    // 20 gives 0x120. Only the combination keys are searched, not the profiles' buttons.
    if (code[0] == 0x07 && (code[1] & 0x80)) return static_cast<std::uint16_t>(((code[2] & 0x0F) << 8) | code[3]);
  }
  return kDefaultOffset;
}

std::optional<FunctionCode> FunctionFromText(std::string_view text, const CodeBuildContext& build,
                                             const CodeNameContext& naming, std::string& error) {
  if (LooksLikeCode(text)) return FunctionCode::Parse(text, error);
  if (text.empty()) {
    error = "no function given";
    return std::nullopt;
  }
  // The copy is needed because naming is const and refreshUnderWay has to be set for these
  // lookups.
  CodeNameContext names = naming;
  names.refreshUnderWay = true;  // naming here ticks nothing
  struct Match {
    std::string name;
    FunctionCode code;
  };
  std::vector<Match> matches;
  for (const MenuEntry& e : MenuEntries()) {
    // Entries that build no code with these settings are skipped, so their names never match.
    const auto code = FunctionCodeValueForTag(e.tag, build);
    if (!code) continue;
    std::string name = FunctionCodeName(*code, names);
    if (name.empty() || !EqualIgnoringCase(name, text)) continue;
    // Entries that build the same code count once, so duplicate menu entries are not ambiguous.
    // Different codes with the same name are.
    const bool known = std::any_of(matches.begin(), matches.end(),
                                   [&](const Match& m) { return m.code == *code; });
    if (!known) matches.push_back({std::move(name), *code});
  }
  if (matches.size() == 1) {
    // Cleared on success so that a message left from an earlier call does not survive.
    error.clear();
    return matches.front().code;
  }
  if (matches.empty()) {
    error = "no function is named '" + std::string(text) +
            "'; give a menu entry's name (for example \"Right Key\", \"Volume +\", \"Game Mode\") "
            "or eight upper-case hex digits";
    return std::nullopt;
  }
  error = "'" + std::string(text) + "' names more than one function:";
  // Each candidate is listed by its code's text so the user can give that code directly.
  for (const Match& m : matches) error += " " + m.code.Text();
  error += "; give the code as eight hex digits";
  return std::nullopt;
}

KeyAssignment AssignKeyPageButton(DeviceLink& link, Mirror& m, int profile, int button,
                                  const FunctionCode& code, CodeNameContext& naming,
                                  std::string_view leftKeyName, bool refreshing) {
  KeyAssignment a;
  ProfileNames captions = ProfileButtonNames(m, profile, naming);
  // button must be 1..12 and profile 1 or 2, because the index goes straight into captions and
  // PickOnKeyPage asserts.
  const auto index = static_cast<std::size_t>(button - 1);
  a.before = ButtonCode(m, profile, button);
  a.beforeName = captions[index];
  a.result = PickOnKeyPage(m, captions, profile, button, code, FunctionCodeName(code, naming), leftKeyName);
  // Read back from the mirror, so after equals before when the left key was kept.
  a.after = ButtonCode(m, profile, button);
  a.afterName = captions[index];
  // sent stays true when nothing was stored, because nothing was sent.
  if (a.result == PickResult::kStored) a.sent = WriteButtonProfiles(link, m, refreshing);
  return a;
}

}  // namespace orvane
