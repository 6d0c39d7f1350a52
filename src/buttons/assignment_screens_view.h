#pragma once
// Button assignment on the screens: the function menu opened from a caption of the button page
// or from a button of the engineer page, what a pick does there (captions, the left-button
// rule, the image, the write to the mouse), the key-combination dialog's result, the macro
// and fire-macro lists, the button page's combination toggles, and the engineer page's Combo
// Enable and current-profile lists, the profile switches' colour lists and their Profile
// Setting options.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "buttons/combination_settings.h"
#include "buttons/combination_toggles_view.h"
#include "buttons/engineer_keys_view.h"
#include "buttons/function_menu_view.h"
#include "buttons/function_names.h"
#include "buttons/profile_switch_codes.h"
#include "fire/fire_keys.h"
#include "pointer/dpi_screen_state.h"
#include "shell/mode_buttons.h"

class QPushButton;

namespace orvane {

class EngineerTabs;
class LanguageSet;
class LanguageTable;
class MouseSession;
class CaptionLabel;

class AssignmentScreens : public QObject {
  Q_OBJECT

 public:
  // What the window lends the assignment screens.
  struct Context {
    QWidget* window = nullptr;
    QWidget* keyPage = nullptr;
    MouseSession* session = nullptr;
    const LanguageSet* languages = nullptr;
    std::function<int()> languageIndex;
    std::function<int()> shownProfile;  // the key page's profile: 1 office, 2 game
    bool gunDisplay = false;            // [org] GD_Enable
    bool buttonEffect = false;          // [org] BE_Enable
    // The current profile, its colour and the button effect: the window's one copy, which
    // the mode buttons read and write too.
    ModeSwitches* current = nullptr;
    std::function<void(int id)> showMessage;
    std::function<void()> stopCaptionScroll;
    std::function<QFont(const QWidget&)> captionFont;
    std::function<void(bool on)> keyPageCover;  // Disable_All_1 over the key page
    std::function<void()> refreshKeyCaptions;   // the key page's captions from the image
    // The fire keys and the aim level as the DPI page holds them: menu picks build their
    // codes from these, and naming a fire key's code ticks its continue box.
    FireKeyScreenState* fire = nullptr;
    const DpiScreenState* dpi = nullptr;
    std::function<void()> fireBoxesChanged;
  };

  explicit AssignmentScreens(Context context);
  ~AssignmentScreens() override;

  // The engineer page's controls are built the first time that page is shown; until then
  // what they would show is kept here.
  void BuildEngineerPage(const EngineerTabs& tabs, int termLanguage);

  // The choices the combination toggles and the engineer page's lists switch.
  const CombinationChoices& Choices() const { return choices_; }
  // What the profile switches carry: each profile's colour, the options and the offset.
  const ProfileSettingChoices& ProfileSettings() const { return profileSettings_; }

  // `ShowPnlMain_OnClick`: the menu for a caption `Key1`..`Key12` of the key page.
  void ShowPnlMain_OnClick(CaptionLabel* caption);
  // `TLShowPnlMain_OnClick`: the menu for an engineer-page button.
  void TLShowPnlMain_OnClick(QPushButton* button);
  void HideAllMenu() { menus_->HideAll(); }

  // The screens' naming context (the fire keys as the DPI page holds them), and what a
  // naming with it did to the fire keys' continue boxes and the profiles' colour lists taken up.
  CodeNameContext Naming() const;
  void TakeNamingEffects(const NamingEffects& effects);

  // The picks.
  void KeyStatusOnClick(int tag, const QString& entryCaption);
  void Key_AssemblyClick();
  // The key-combination dialog's confirmed result: its caption and code text.
  void ApplyAssemblyKey(const QString& caption, const QString& code);
  void LB_NameClick(int index);
  void LB_ScriptClick(int index);

  // `IB_ComboKey1Click`..`IB_ComboKey8Click`.
  void ComboKeyToggleClick(int toggle);
  // `TLRefreshComboEn`: the Combo Enable masks applied to every named button.
  void TLRefreshComboEn(const ComboMasks& masks, std::uint8_t gunMask);
  // `cb_ProfileChange`: the current profile (0..2) and its colour (0..10) sent to the mouse.
  void CurrentProfileChange(int profile, int colour);
  // The current profile or its colour changed elsewhere (a mode button, the mouse's own key):
  // the engineer page's lists show it.
  void ShowCurrentProfile() { ShowEngineerState(); }
  // `cb_ChangeLEDModeFunChange`, `cb_ChangeFireFunChange`, and the gun-key switch tick.
  void LedModeCombinationChange(int entry);
  void ModeSwitchMethodChange(int method);
  void GunKeySwitchChange(bool on);
  // `cb_Profile1ColorChange`..`cb_Profile3ColorChange` (profile 0..2, entry 0..10),
  // `cb_RTZChange` (also for cb_AXY and cb_CC, nothing sent while refreshing) and
  // `edt_OffSetChange`: every profile switch of both profiles is rewritten and sent.
  void SwitchColourChange(int profile, int entry);
  void ProfileSettingChange();
  void OffSetChange(const QString& text);

  // Filling the screens from the image: engineer captions, toggles and lists.
  void FillScreens();
  // The engineer page is opened: its buttons show both profiles' functions afresh, with the
  // page's controls kept from writing meanwhile.
  void EnterEngineerPage();
  void ApplyTexts(const LanguageTable& language);
  void ApplyLook(const MenuLook& look, const QFont& font);

  // The mouse's macros (for "Base Macro") and the fire macro file (for the engineer page).
  void SetDeviceMacros(std::vector<DeviceMacroSlot> macros);
  void SetFireMacroFile(std::optional<std::array<FunctionCode, kFireMacroFileEntryCount>> file);

 private:
  const LanguageTable& Language() const;
  RuleNames Rules() const;

  CodeBuildContext BuildContext() const;
  MenuOffer Offer() const;
  ProfileNames KeyPageCaptions() const;
  BothProfileNames CodeNames() const;
  BothProfileNames EngineerCaptions() const;
  CaptionLabel* KeyCaption(int button) const;
  void SetKeyCaption(int button, const QString& text);
  // Stores a code for the engineer-page target; false for the third profile (caption only).
  bool StoreForEngineerTarget(const FunctionCode& code);
  void SetTargetCaption(const QString& text);
  void WriteProfiles();
  void RefreshEngineerCaptions();
  void ShowToggleLook(const ToggleLook& look);
  void ShowChoices(const CombinationChoices& choices);
  // The Combo Enable masks, shown by the engineer page's lists once they exist.
  void ShowMasks(const ComboMasks& masks, std::uint8_t gunMask);
  // The masks the buttons carry under the stored choices (method, LED-mode combination,
  // gun-key switch), after any of them changed.
  void ShowMasksOfChoices();
  std::uint8_t LastGunKeyMask() const;
  // Engineer-page captions: the three profile groups' buttons, then the combination keys.
  static int EngineerIndex(int profile, int button) { return 12 * (profile - 1) + button - 1; }
  static int ComboKeyIndex(int key) { return 36 + key - 1; }
  void SetEngineerCaption(int index, const QString& text);
  QPushButton* EngineerButton(int index) const;
  void ShowEngineerState();
  // The colour lists, the Profile Setting lists and the offset show profileSettings_.
  void ShowProfileSettings();
  // Colours a naming selected for the profiles' lists.
  void TakeSwitchColours(const NamingEffects& effects);
  void RewriteSwitchCodes();
  void AfterCodesChanged();
  void OpenAssemblyDialog();

  Context c_;
  std::unique_ptr<FunctionMenus> menus_;
  std::unique_ptr<EngineerKeys> engineer_;
  std::unique_ptr<CombinationToggles> toggles_;
  // The button the menu was last opened for: 1..12 on the key page; 1..9, 101..112, 201..212
  // or 301..312 on the engineer page.
  int target_ = -1;
  bool engineerOrigin_ = false;
  std::vector<DeviceMacroSlot> deviceMacros_;
  std::optional<std::array<FunctionCode, kFireMacroFileEntryCount>> fireMacroFile_;
  std::vector<int> scriptEntries_;  // the fire macro file entry (1..10) of each LB_Script row
  bool filling_ = false;            // the lists are being set from the image
  CombinationChoices choices_;
  ProfileSettingChoices profileSettings_;
  ComboMasks masks_;
  std::uint8_t gunMask_ = 0;
  std::array<QString, 45> engineerCaptions_;
};

}  // namespace orvane
