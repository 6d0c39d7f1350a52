/*
 * Turns the mode switches into the five user-section bytes a mode button writes and into the
 * function-menu layout each mode shows. ButtonEffectEntry reads byte 167 back, undoing the +4 of
 * the gun-display form.
 */
#include "shell/mode_buttons.h"

namespace orvane {

namespace {
constexpr int kFixedColour = 10;

std::uint8_t ProfileByte(int colour, int mode) {
  // The colour index goes in the high nibble and the mode in the low one. Colour 3 in game mode
  // (1) gives 3*16+1 = 0x31, and the fixed colour 10 is written as 0xF, giving 0xF1.
  const int high = colour == kFixedColour ? 0xF : colour;
  return static_cast<std::uint8_t>(high * 16 + mode);
}

std::uint8_t ButtonEffectByte(Mode mode, const ModeSwitches& s) {
  if (mode != Mode::kGame) return s.beEnable ? static_cast<std::uint8_t>(s.buttonEffect) : 0;
  // In game mode the gun-display switch adds 4, so effect 1 gives 5 and effect 0 gives 4.
  if (s.beEnable && s.gdEnable) return static_cast<std::uint8_t>(s.buttonEffect + 4);
  if (s.beEnable) return static_cast<std::uint8_t>(s.buttonEffect);
  return s.gdEnable ? 4 : 0;
}
}  // namespace

std::optional<int> ButtonEffectEntry(std::uint8_t byte167) {
  constexpr int kGunDisplayForm = 4;
  const int entry = byte167 >= kGunDisplayForm ? byte167 - kGunDisplayForm : byte167;
  if (entry == 0 || entry == 1) return entry;
  return std::nullopt;
}

ModeWrites ModeButtonWrites(Mode mode, const ModeSwitches& s) {
  const bool game = mode == Mode::kGame;
  // In the gun-key game variant, byte 164 is 0x01 whatever the colour.
  const std::uint8_t profile =
      game && s.gdEnable ? 0x01 : ProfileByte(s.profileColour, static_cast<int>(mode));
  return {{{164, profile},
           {167, ButtonEffectByte(mode, s)},
           {168, static_cast<std::uint8_t>(game ? 15 : 0)},
           {169, 0},
           {170, static_cast<std::uint8_t>(game ? 24 : 0)}}};
}

}  // namespace orvane

namespace orvane {

ModeMenuLayout ModeMenuLayoutFor(Mode mode, const ModeSwitches& s, bool comboKey8Enable) {
  // The gun-key game menu has its own heights and tops, and it is the only layout that shows
  // combination switch 8.
  if (mode == Mode::kGame && s.gdEnable)
    return {194, s.beEnable ? 314 : 290, 289, 217, true, false, comboKey8Enable};
  ModeMenuLayout layout{170, s.beEnable ? 242 : 218, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, false};
  if (s.beEnable) {
    layout.buttonEffectTop = 217;
    layout.fireMacroKeyTop = 289;
  }
  // Third mode leaves both profile entries unset.
  if (mode == Mode::kOffice) {
    layout.profile1Shown = false;
    layout.profile2Shown = true;
  } else if (mode == Mode::kGame) {
    layout.profile1Shown = true;
    layout.profile2Shown = false;
  }
  return layout;
}

}  // namespace orvane
