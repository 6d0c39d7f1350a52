#pragma once
// The key-combination dialog's state: up to two keys typed into the field and the four
// modifier tick boxes. The field shows the combination ("Ctrl+Shift+A"); Confirm turns it
// into the key-combination function code 02 mask usage1 usage2.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "buttons/function_code.h"

namespace orvane {

// The modifier tick boxes, in the order their names are joined; the value is the bit of
// the combination mask.
enum class ComboModifier : std::uint8_t { kCtrl = 0, kShift = 1, kAlt = 2, kWin = 3 };
inline constexpr int kComboModifierCount = 4;

std::string_view ComboModifierName(ComboModifier modifier);

// What the dialog hands the main window on Confirm.
struct AssemblyKeyResult {
  std::string caption;  // the field's text; empty for "no key"
  std::string code;     // eight hex digits
  bool confirmed = false;
};

// True for the keys that never go into a combination typed in: Shift, Ctrl, Alt (either
// side) and the Windows keys. Modifiers come only from the tick boxes.
bool IsModifierVirtualKey(int virtualKey);

class AssemblyKey {
 public:
  static constexpr int kMaxKeys = 2;

  // A key pressed in the field. `modifierHeld`: Shift, Ctrl or Alt was down with it. Keys
  // that are ignored (modifier keys, keys pressed with a modifier held, keys the key table
  // does not know or that send nothing) change nothing at all. A third key starts over
  // from the ticked modifiers. Returns whether the key was taken.
  bool KeyDown(int virtualKey, bool modifierHeld);

  // A tick box ticked or cleared; the field follows.
  void SetModifier(ComboModifier modifier, bool ticked);
  bool Ticked(ComboModifier modifier) const { return ticked_[Bit(modifier)]; }

  const std::string& Field() const { return field_; }
  int KeyCount() const { return keyCount_; }
  // Bit 0 Ctrl, bit 1 Shift, bit 2 Alt, bit 3 Win.
  std::uint8_t Mask() const;
  // 02 mask usage1 usage2, or 00000000 when the field is empty.
  FunctionCode Code() const;
  AssemblyKeyResult Confirm() const;

  // Empties the field and the keys and clears every tick.
  void Clear();

 private:
  static std::size_t Bit(ComboModifier m) { return static_cast<std::size_t>(m); }
  std::string ModifierText() const;
  void RebuildField();

  std::array<bool, kComboModifierCount> ticked_{};
  int keyCount_ = 0;
  std::array<std::uint8_t, kMaxKeys> usages_{};
  std::string keyText_;  // the captured keys' names joined with "+"
  std::string field_;
};

}  // namespace orvane
