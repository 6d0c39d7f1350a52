/*
 * Turns a function code into the text a button shows, in the current language. FunctionCodeName
 * first tries the fixed names, then dispatches on the code's category to one helper per category.
 * A helper returns an empty string when the code's bytes fall outside what it names. Naming also
 * writes to the context: fire key and profile switch names record in context.effects which tick or
 * colour entry the screens should show, so the context is passed non-const. FireKeyOfCode serves
 * both fire key naming and outside callers, matching a code to the three fire key settings.
 */
#include "buttons/function_names.h"

#include "buttons/key_table.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

constexpr int kUserDefinedId = 205;
constexpr int kAimKeyId = 260;
constexpr int kProfileLoopId = 254;
constexpr int kFireKeyIds[kFireKeyCount] = {231, 232, 233};
constexpr int kProfileIds[kProfileCount] = {251, 252, 253};
constexpr int kDpiKeyIds[] = {221, 222, 223};  // loop, up, down by byte 1

struct MouseButtonName {
  std::uint8_t bit;
  int nameId;
};
// Left and right are named only without a combination mask; the others with any mask.
constexpr MouseButtonName kMaskedButtons[] = {{0x04, 212}, {0x08, 213}, {0x10, 214}};

struct Modifier {
  std::uint8_t bit;
  std::string_view text;
};
constexpr Modifier kModifiers[] = {{0x01, "Ctrl"}, {0x02, "Shift"}, {0x04, "Alt"}, {0x08, "Win"}};

struct Gun {
  int nameId;
  int parts;  // byte 2 runs 1..parts
};
constexpr Gun kGuns[] = {{600, 1}, {601, 1}, {602, 1}, {603, 1}, {604, 1}, {605, 2}, {606, 3}};

// Without a language table every name, fixed or by category, comes out empty.
std::string Text(const CodeNameContext& c, int id) {
  return c.language ? c.language->Text(id) : std::string();
}

// Only the listed values of byte 1 are named here; any other value gives an empty name.
std::string MouseButton(const FunctionCode& code, const CodeNameContext& c) {
  for (const MouseButtonName& b : kMaskedButtons)
    if (code[1] == b.bit) return Text(c, b.nameId);
  return {};
}

std::string DpiKey(const FunctionCode& code, const CodeNameContext& c) {
  // Byte 1 picks loop, up or down (0..2) and byte 2 must be zero; anything else is unnamed, which
  // also keeps the index inside kDpiKeyIds.
  if (code[1] > 2 || code[2] != 0) return {};
  return Text(c, kDpiKeyIds[code[1]]);
}

// A fire key code does not say which key it is: the first key with the same repeat count
// and delay names it.
std::string FireKey(const FunctionCode& code, CodeNameContext& c) {
  const auto key = FireKeyOfCode(code, c.fireKeys);
  if (!key) return {};
  // FireKeyOfCode yields 1..3, so n is 0..2 and indexes both fireContinue and kFireKeyIds.
  const auto n = static_cast<std::size_t>(*key - 1);
  // Bit 7 of byte 1 carries the continuous flag, for example 0x83 sets it; matching masks byte 1
  // with 0x0F, so this bit never changes which key is found.
  if (!c.refreshUnderWay) c.effects.fireContinue[n] = (code[1] & 0x80) != 0;
  return Text(c, kFireKeyIds[n]);
}

std::string ProfileSwitch(const FunctionCode& code, CodeNameContext& c) {
  if (code[1] == 0x00) return Text(c, kProfileLoopId);
  // The mask keeps bit 7 and bits 2..0 and drops the option bits 6..3, so for example 0xC1 becomes
  // 0x81, profile index 1.
  const int target = code[1] & 0x87;
  if (target < 0x80 || target > 0x82) return {};
  const auto profile = static_cast<std::size_t>(target & 0x03);
  // The colour sits in the high nibble of byte 2: 0..9 map to the same list entry and 15 to entry
  // 10, while 10..14 leave the entry unreported.
  const int colour = code[2] >> 4;
  if (colour <= 9) c.effects.profileColourEntry[profile] = colour;
  else if (colour == 15) c.effects.profileColourEntry[profile] = 10;  // the specified colour
  return Text(c, kProfileIds[profile]);
}

std::string KeyCombination(const FunctionCode& code, const CodeNameContext& c) {
  std::string out;
  auto add = [&out](std::string_view part) {
    if (part.empty()) return;  // a usage the key table does not know
    if (!out.empty()) out += '+';
    out += part;
  };
  // Modifiers join in the fixed order Ctrl, Shift, Alt, Win, so byte 1 = 0x05 starts the text with
  // "Ctrl+Alt", followed by the names of the usages in bytes 2 and 3.
  for (const Modifier& m : kModifiers)
    if (code[1] & m.bit) add(m.text);
  if (code[2]) add(KeyUsageName(code[2]));
  if (code[3]) add(KeyUsageName(code[3]));
  // A code whose parts all lack a name, including one with no modifier and no key, shows the
  // user-defined text.
  return out.empty() ? Text(c, kUserDefinedId) : out;
}

std::string GunFireMacro(const FunctionCode& code, const CodeNameContext& c) {
  // Once the fire macro file is loaded it alone names these codes, with no fallback to the gun
  // table.
  if (c.fireMacroFile) {
    const auto& entries = *c.fireMacroFile;
    // Searching from the last entry down makes the highest-numbered matching entry win; only bytes
    // 0..2 are compared.
    for (int n = static_cast<int>(entries.size()); n >= 1; --n) {
      const FunctionCode& e = entries[static_cast<std::size_t>(n - 1)];
      if (e[0] == code[0] && e[1] == code[1] && e[2] == code[2]) return FireMacroFileEntryName(n);
    }
    return {};
  }
  // Byte 1 values 0x00..0x06 and 0x10..0x16 both give gun 0..6, so 0x15 is gun 5, whose two parts
  // allow byte 2 to be 1 or 2.
  const int gun = code[1] <= 0x06 ? code[1] : code[1] >= 0x10 && code[1] <= 0x16 ? code[1] - 0x10 : -1;
  if (gun < 0) return {};
  const Gun& g = kGuns[gun];
  if (code[2] < 1 || code[2] > g.parts) return {};
  return Text(c, g.nameId);
}

std::string MacroReference(const FunctionCode& code, const CodeNameContext& c) {
  if (!HasConfigImage(c.icType)) return {};
  // The address is big-endian in bytes 1 and 2, so 0x01 and 0x20 give 0x0120; the first used slot
  // at that address names the code.
  const int address = (code[1] << 8) | code[2];
  for (const DeviceMacroSlot& slot : c.deviceMacros)
    if (slot.used && slot.address == address) return slot.name;
  return {};
}

}  // namespace

// The number follows with no space, so entry 3 gives "Fire Macro3".
std::string FireMacroFileEntryName(int entry) { return "Fire Macro" + std::to_string(entry); }

std::string FunctionCodeName(const FunctionCode& code, CodeNameContext& context) {
  // No code that is named as it stands falls under one of the rules by category that
  // would come before it, so looking these up first keeps the order of the rules.
  if (const auto id = FixedCodeNameId(code)) return Text(context, *id);
  switch (code.Category()) {
    case FunctionCategory::kMouseButton: return MouseButton(code, context);
    case FunctionCategory::kAim: return Text(context, kAimKeyId);
    case FunctionCategory::kDpiKey: return DpiKey(code, context);
    case FunctionCategory::kFireKey: return FireKey(code, context);
    case FunctionCategory::kProfileSwitch: return ProfileSwitch(code, context);
    case FunctionCategory::kKeyCombination: return KeyCombination(code, context);
    case FunctionCategory::kGunFireMacro: return GunFireMacro(code, context);
    case FunctionCategory::kMacroReference: return MacroReference(code, context);
    default: return {};
  }
}

std::string FunctionCodeName(std::string_view codeText, CodeNameContext& context) {
  const auto code = FunctionCode::Parse(codeText);
  // A text that does not parse gets no name and reports no effects.
  return code ? FunctionCodeName(*code, context) : std::string();
}

std::optional<int> FireKeyOfCode(const FunctionCode& code,
                                 const std::array<FireKeySetting, kFireKeyCount>& keys) {
  if (code.Category() != FunctionCategory::kFireKey) return std::nullopt;
  // Byte 1's low nibble holds the repeat count less one, so a key with repeat 4 and delay 100
  // matches byte 1 = 0x03 with bytes 2 and 3 = 0x00 0x64.
  const int repeatLess1 = code[1] & 0x0F;
  const int delay = (code[2] << 8) | code[3];
  // When two keys share repeat count and delay, the lower-numbered key names the code.
  for (int n = 0; n < kFireKeyCount; ++n) {
    const FireKeySetting& key = keys[static_cast<std::size_t>(n)];
    if (repeatLess1 == key.repeatCount - 1 && delay == key.delay) return n + 1;
  }
  return std::nullopt;
}

}  // namespace orvane
