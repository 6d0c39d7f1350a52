#include "buttons/assembly_key.h"

#include <algorithm>

#include "buttons/key_table.h"

namespace orvane {
namespace {

constexpr std::string_view kModifierNames[kComboModifierCount] = {"Ctrl", "Shift", "Alt", "Win"};

// Shift, Ctrl, Alt, their left and right twins, and the two Windows keys.
constexpr int kModifierVirtualKeys[] = {0x10, 0x11, 0x12, 0x5B, 0x5C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};

void AppendJoined(std::string& text, std::string_view part) {
  if (part.empty()) return;
  if (!text.empty()) text += '+';
  text += part;
}

}  // namespace

std::string_view ComboModifierName(ComboModifier modifier) {
  return kModifierNames[static_cast<std::size_t>(modifier)];
}

bool IsModifierVirtualKey(int virtualKey) {
  return std::ranges::find(kModifierVirtualKeys, virtualKey) != std::end(kModifierVirtualKeys);
}

bool AssemblyKey::KeyDown(int virtualKey, bool modifierHeld) {
  if (modifierHeld || IsModifierVirtualKey(virtualKey)) return false;
  const int index = VirtualKeyToKeyIndex(virtualKey);
  const std::uint8_t usage = KeyIndexToUsage(index);
  // A key the mouse cannot send would show a name that the code does not carry.
  if (index == kKeyIndexNone || usage == 0) return false;
  if (keyCount_ == kMaxKeys) {
    keyText_.clear();
    usages_ = {};
    keyCount_ = 0;
  }
  AppendJoined(keyText_, KeyIndexName(index));
  usages_[static_cast<std::size_t>(keyCount_)] = usage;
  ++keyCount_;
  RebuildField();
  return true;
}

void AssemblyKey::SetModifier(ComboModifier modifier, bool ticked) {
  ticked_[Bit(modifier)] = ticked;
  RebuildField();
}

std::string AssemblyKey::ModifierText() const {
  std::string text;
  for (std::size_t i = 0; i < ticked_.size(); ++i)
    if (ticked_[i]) AppendJoined(text, kModifierNames[i]);
  return text;
}

// The field is always the ticked modifiers followed by the captured keys, so taking a
// modifier away removes exactly its own name.
void AssemblyKey::RebuildField() {
  field_ = ModifierText();
  AppendJoined(field_, keyText_);
}

std::uint8_t AssemblyKey::Mask() const {
  std::uint8_t mask = 0;
  for (std::size_t i = 0; i < ticked_.size(); ++i)
    if (ticked_[i]) mask = static_cast<std::uint8_t>(mask | (1u << i));
  return mask;
}

FunctionCode AssemblyKey::Code() const {
  if (field_.empty()) return {};
  return FunctionCode(static_cast<std::uint8_t>(FunctionCategory::kKeyCombination), Mask(), usages_[0],
                      usages_[1]);
}

AssemblyKeyResult AssemblyKey::Confirm() const { return {field_, Code().Text(), true}; }

void AssemblyKey::Clear() { *this = AssemblyKey(); }

}  // namespace orvane
