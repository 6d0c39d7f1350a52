/*
 * Routes the function menu's picks, the key-combination dialog's result and the engineer page's
 * lists into the session's image mirror and out to the mouse. A menu is opened by
 * ShowPnlMain_OnClick (key page caption) or TLShowPnlMain_OnClick (engineer button), which set
 * target_ and engineerOrigin_. The pick handlers then read those two fields to decide where a code
 * and its caption go. Engineer captions live in engineerCaptions_, so they exist before the
 * engineer page is built and are pushed to its buttons once it is. filling_ is raised while
 * controls are set from kept state, so handlers their signals reach do not write back.
 */
#include "buttons/assignment_screens_view.h"

#include <QPushButton>
#include <utility>

#include "buttons/assembly_key_dialog.h"
#include "buttons/button_assignment.h"
#include "buttons/function_menu.h"
#include "buttons/image_naming.h"
#include "buttons/macro_references.h"
#include "buttons/menu_placement.h"
#include "device/mouse_session.h"
#include "pointer/engineer_tabs_view.h"
#include "shell/picture_label_widget.h"
#include "skin/language_table.h"

namespace orvane {

namespace {

// Language table text ids: the left button's caption (for the left-button rule), the message shown
// when that rule keeps a pick from applying, and the caption used when a confirmed key combination
// has no caption.
constexpr int kLeftKeyId = 210;
constexpr int kKeepLeftKeyMessage = 108;
constexpr int kKeyOffId = 277;
constexpr int kFireMacroFileEntries = static_cast<int>(kFireMacroFileEntryCount);

// The default captions of the third profile's buttons, which keep no code.
constexpr int kThirdProfileCaptionIds[] = {210, 214, 231, 211, 213, 261, 212, 221, 293, 290, 274, 275};

// The entry caption without the marker and the spaces around it (" * Right Key" -> "Right Key").
QString WithoutMarker(const QString& entryCaption) { return entryCaption.mid(3); }

// Converts with Qt's UTF-8 reading of std::string.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// menus_ sits on the window and toggles_ on the key page; each toggle click comes back as
// ComboKeyToggleClick with its number.
AssignmentScreens::AssignmentScreens(Context context)
    : c_(std::move(context)),
      menus_(std::make_unique<FunctionMenus>(*c_.window)),
      toggles_(std::make_unique<CombinationToggles>(c_.keyPage, [this](int k) { ComboKeyToggleClick(k); })) {
  connect(menus_.get(), &FunctionMenus::leafPicked, this, &AssignmentScreens::KeyStatusOnClick);
  connect(menus_.get(), &FunctionMenus::assemblyChosen, this, &AssignmentScreens::Key_AssemblyClick);
  // The gun page that this entry leads to arrives with the fire functions; until then the
  // entry only closes the menu.
  connect(menus_.get(), &FunctionMenus::fireMacroChosen, this, [this] { menus_->HideAll(); });
  // The menus' row signals also carry the entry text, which is dropped here; the handlers look the
  // row up in their own lists.
  connect(menus_.get(), &FunctionMenus::macroPicked, this, [this](int row, const QString&) { LB_NameClick(row); });
  connect(menus_.get(), &FunctionMenus::scriptPicked, this, [this](int row, const QString&) { LB_ScriptClick(row); });
  // Fills engineer indices 24..35; kProfileButtons must not exceed the twelve ids above.
  for (int b = 1; b <= kProfileButtons; ++b)
    engineerCaptions_[static_cast<std::size_t>(EngineerIndex(3, b))] = Q(Language().Text(kThirdProfileCaptionIds[b - 1]));
}

// Runs once; later calls return at once, so controls and connections are never doubled. It ends by
// pushing what was kept meanwhile onto the new controls.
void AssignmentScreens::BuildEngineerPage(const EngineerTabs& tabs, int termLanguage) {
  if (engineer_) return;
  engineer_ = std::make_unique<EngineerKeys>(tabs, termLanguage);
  // The button itself is captured so the menu handler can read the target from its object name.
  for (QPushButton* button : engineer_->KeyButtons())
    connect(button, &QPushButton::clicked, this, [this, button] { TLShowPnlMain_OnClick(button); });
  // Reads all seven Combo Enable lists, in the order ShowEngineerState fills them: the first six
  // form ComboMasks (middle, backward, forward, DPI loop, DPI up, DPI down) and the seventh is the
  // gun keys' mask.
  auto masksOfLists = [this] {
    std::array<std::uint8_t, kComboEnableListCount> m{};
    for (int i = 0; i < kComboEnableListCount; ++i)
      m[static_cast<std::size_t>(i)] = ComboEnableMask(engineer_->comboEnable[static_cast<std::size_t>(i)]->currentIndex());
    TLRefreshComboEn({m[0], m[1], m[2], m[3], m[4], m[5]}, m[6]);
  };
  // QComboBox::activated comes only from the user choosing an entry, never from setCurrentIndex,
  // so these lists stay quiet while they are filled.
  for (QComboBox* list : engineer_->comboEnable) connect(list, &QComboBox::activated, this, masksOfLists);
  auto profileLists = [this] {
    CurrentProfileChange(engineer_->profile->currentIndex(), engineer_->profileColour->currentIndex());
  };
  connect(engineer_->profile, &QComboBox::activated, this, profileLists);
  connect(engineer_->profileColour, &QComboBox::activated, this, profileLists);
  connect(engineer_->ledModeCombination, &QComboBox::activated, this, [this](int i) { LedModeCombinationChange(i); });
  connect(engineer_->modeSwitchMethod, &QComboBox::activated, this, [this](int i) { ModeSwitchMethodChange(i); });
  // QCheckBox::toggled is also emitted by setChecked, so the tick is ignored while
  // ShowEngineerState sets it.
  connect(engineer_->gunKeySwitch, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) GunKeySwitchChange(on);
  });
  // p is captured by value, so each list reports its own profile, 0 to kProfileCount - 1.
  for (int p = 0; p < kProfileCount; ++p)
    connect(engineer_->switchColours[static_cast<std::size_t>(p)], &QComboBox::activated, this,
            [this, p](int entry) { SwitchColourChange(p, entry); });
  for (QComboBox* option : {engineer_->returnToZero, engineer_->adjustXY, engineer_->changeColour})
    connect(option, &QComboBox::activated, this, [this] { ProfileSettingChange(); });
  // textChanged also comes from setText; OffSetChange checks filling_ for that reason.
  connect(engineer_->offset, &QLineEdit::textChanged, this, [this](const QString& text) { OffSetChange(text); });
  ShowEngineerState();
}

// Indices below 36 are profile buttons: index 17 gives profile 17/12+1 = 2, button 17%12+1 = 6.
// From 36 on they are combination keys: 38 gives key 3. Null until the page is built.
QPushButton* AssignmentScreens::EngineerButton(int index) const {
  if (!engineer_) return nullptr;
  return index < ComboKeyIndex(1) ? engineer_->ProfileButton(index / 12 + 1, index % 12 + 1)
                                  : engineer_->ComboKeyButton(index - ComboKeyIndex(1) + 1);
}

// The cache is always updated, so a caption set before the page exists appears when
// BuildEngineerPage calls ShowEngineerState.
void AssignmentScreens::SetEngineerCaption(int index, const QString& text) {
  engineerCaptions_[static_cast<std::size_t>(index)] = text;
  if (QPushButton* button = EngineerButton(index)) button->setText(text);
}

// The engineer page's controls show what is kept for them.
void AssignmentScreens::ShowEngineerState() {
  if (!engineer_) return;
  // Set and cleared outright, unlike ShowProfileSettings, which restores the value it found
  // because it runs inside this method too.
  filling_ = true;
  for (int i = 0; i < static_cast<int>(engineerCaptions_.size()); ++i)
    EngineerButton(i)->setText(engineerCaptions_[static_cast<std::size_t>(i)]);
  // Same order as masksOfLists reads them back, with the gun keys' mask last.
  const std::uint8_t masks[kComboEnableListCount] = {masks_.middle, masks_.backward, masks_.forward, masks_.dpiLoop,
                                                     masks_.dpiUp,  masks_.dpiDown,  gunMask_};
  for (int i = 0; i < kComboEnableListCount; ++i)
    engineer_->comboEnable[static_cast<std::size_t>(i)]->setCurrentIndex(ComboEnableEntry(masks[i]));
  engineer_->ledModeCombination->setCurrentIndex(choices_.ledModeCombination);
  engineer_->modeSwitchMethod->setCurrentIndex(choices_.modeSwitchMethod);
  engineer_->gunKeySwitch->setChecked(choices_.gunKeySwitch);
  engineer_->profile->setCurrentIndex(c_.current->profile);
  engineer_->profileColour->setCurrentIndex(c_.current->profileColour);
  ShowProfileSettings();
  filling_ = false;
}

void AssignmentScreens::ShowProfileSettings() {
  if (!engineer_) return;
  // Keeps the caller's flag, so being called from ShowEngineerState does not lower filling_ before
  // that method has finished.
  const bool wasFilling = std::exchange(filling_, true);
  const ProfileSettingChoices& s = profileSettings_;
  for (std::size_t p = 0; p < s.colourEntries.size(); ++p)
    engineer_->switchColours[p]->setCurrentIndex(s.colourEntries[p]);
  engineer_->returnToZero->setCurrentIndex(s.returnToZero ? 1 : 0);
  engineer_->adjustXY->setCurrentIndex(s.adjustXY ? 1 : 0);
  engineer_->changeColour->setCurrentIndex(s.changeColour ? 1 : 0);
  // The edit keeps the digits as typed ("018") while they hold the value.
  if (OffsetOfText(engineer_->offset->text().toStdString()) != s.offset)
    engineer_->offset->setText(Q(OffsetText(s.offset)));
  filling_ = wasFilling;
}

AssignmentScreens::~AssignmentScreens() = default;

// Looked up afresh on each call, so a language change is followed without notice.
const LanguageTable& AssignmentScreens::Language() const { return c_.languages->Table(c_.languageIndex()); }

RuleNames AssignmentScreens::Rules() const { return RuleNames::From(Language()); }

// Starts from the image, device type and language, then lays over the DPI page's fire keys and
// refresh flag, the fire macro file and as many device macros as both lists hold.
CodeNameContext AssignmentScreens::Naming() const {
  MouseSession& session = *c_.session;
  CodeNameContext naming = NamingContextFromImage(session.State().ImageMirror, session.DeviceICType(), Language());
  if (c_.fire) {
    naming.fireKeys = c_.fire->keys;
    naming.refreshUnderWay = c_.fire->toggleInProgress;
  }
  naming.fireMacroFile = fireMacroFile_;
  // Stops at the shorter list, so extra macros on either side are ignored.
  for (std::size_t i = 0; i < deviceMacros_.size() && i < naming.deviceMacros.size(); ++i)
    naming.deviceMacros[i] = deviceMacros_[i];
  return naming;
}

CodeBuildContext AssignmentScreens::BuildContext() const {
  MouseSession& session = *c_.session;
  const CodeNameContext naming = Naming();
  // A menu opened from engineer buttons 201..212 builds for profile 2; every other target builds
  // for the key page's shown profile (target 105 from the engineer page included).
  const int profile = engineerOrigin_ && target_ >= 200 && target_ < 300 ? 2 : c_.shownProfile();
  CodeBuildContext build = BuildContextFromImage(session.State().ImageMirror, profile, session.DeviceICType(),
                                                 c_.gunDisplay, naming);
  if (c_.fire) build.fireKeys = c_.fire->keys;
  if (c_.dpi) build.aimLevel = c_.dpi->aimLevel;
  build.masks = masks_;
  // Engineer targets 1..9 are the combination keys.
  build.comboKeyOrigin = engineerOrigin_ && target_ >= 1 && target_ <= 9;
  build.ledType = session.LEDType();
  // The profile switches' offset and options go into the build so codes built for switches carry
  // them.
  UseProfileSettings(build, profileSettings_);
  return build;
}

MenuOffer AssignmentScreens::Offer() const {
  return {c_.shownProfile(), c_.gunDisplay, c_.buttonEffect, engineerOrigin_};
}

// Returns null when no caption of that name exists; callers dereference it, so the key page must
// hold Key1..Key12.
CaptionLabel* AssignmentScreens::KeyCaption(int button) const {
  return c_.keyPage->findChild<CaptionLabel*>(QString("Key%1").arg(button));
}

ProfileNames AssignmentScreens::KeyPageCaptions() const {
  ProfileNames captions;
  for (int b = 1; b <= kProfileButtons; ++b)
    captions[static_cast<std::size_t>(b - 1)] = KeyCaption(b)->text().toStdString();
  return captions;
}

BothProfileNames AssignmentScreens::CodeNames() const {
  CodeNameContext naming = Naming();
  return NamesOfBothProfiles(c_.session->State().ImageMirror, naming);
}

// Only colours the naming actually chose and that differ are taken; the lists are refilled only
// when one changed.
void AssignmentScreens::TakeSwitchColours(const NamingEffects& effects) {
  bool changed = false;
  for (std::size_t p = 0; p < effects.profileColourEntry.size(); ++p)
    if (const auto entry = effects.profileColourEntry[p]; entry && profileSettings_.colourEntries[p] != *entry) {
      profileSettings_.colourEntries[p] = *entry;
      changed = true;
    }
  if (changed) ShowProfileSettings();
}

void AssignmentScreens::TakeNamingEffects(const NamingEffects& effects) {
  TakeSwitchColours(effects);
  // Without the DPI page's fire state there are no continue boxes to update.
  if (!c_.fire) return;
  bool changed = false;
  for (std::size_t k = 0; k < effects.fireContinue.size(); ++k)
    if (effects.fireContinue[k] && c_.fire->keys[k].continuous != *effects.fireContinue[k]) {
      c_.fire->keys[k].continuous = *effects.fireContinue[k];
      changed = true;
    }
  // The window is told only when a continue flag really changed and it supplied a callback.
  if (changed && c_.fireBoxesChanged) c_.fireBoxesChanged();
}

// The third profile is left out; it keeps no code to name.
BothProfileNames AssignmentScreens::EngineerCaptions() const {
  BothProfileNames names;
  for (int b = 1; b <= kProfileButtons; ++b) {
    const auto at = static_cast<std::size_t>(b - 1);
    names.profile1[at] = engineerCaptions_[static_cast<std::size_t>(EngineerIndex(1, b))].toStdString();
    names.profile2[at] = engineerCaptions_[static_cast<std::size_t>(EngineerIndex(2, b))].toStdString();
  }
  return names;
}

void AssignmentScreens::SetKeyCaption(int button, const QString& text) {
  CaptionLabel* caption = KeyCaption(button);
  caption->SetFittedText(text, c_.captionFont(*caption));
}

// Opens the main menu beside a key-page caption and makes that caption's button the target.
void AssignmentScreens::ShowPnlMain_OnClick(CaptionLabel* caption) {
  c_.stopCaptionScroll();  // the hovered caption gets its own text back first
  bool ok = false;
  // "Key7" gives 7; a name whose tail is not a number gives -1, which every pick handler's 1..12
  // check turns away.
  const int button = caption->objectName().mid(3).toInt(&ok);
  target_ = ok ? button : -1;
  engineerOrigin_ = false;
  if (auto* picture = c_.keyPage->findChild<PictureLabel*>("Img_" + caption->objectName()))
    picture->SetPicture("KeyS_01");
  menus_->SetOffer(Offer());
  QWidget* main = menus_->Panel("Pnl_Main");
  // The caption's rectangle in window coordinates, so MainMenuAtCaption can keep the menu inside
  // the window.
  const QRect at(caption->parentWidget()->mapTo(c_.window, caption->pos()), caption->size());
  const MenuPoint p = MainMenuAtCaption({at.x(), at.y(), at.width(), at.height()}, main->width(), main->height(),
                                        c_.window->width(), c_.window->height());
  menus_->OpenMain({p.x, p.y});
}

void AssignmentScreens::TLShowPnlMain_OnClick(QPushButton* button) {
  // The last three characters give the target: a button named with 105 at its end targets profile
  // 1, button 5.
  target_ = button->objectName().right(3).toInt();
  engineerOrigin_ = true;
  menus_->SetOffer(Offer());
  QWidget* main = menus_->Panel("Pnl_Main");
  const QRect at(button->parentWidget()->mapTo(c_.window, button->pos()), button->size());
  QWidget* tabs = c_.window->findChild<QWidget*>("Pg_Parameter");
  // The menu is kept left of the parameter tabs' right edge, or of the window's edge when no
  // Pg_Parameter widget exists.
  const int rightEdge = tabs ? tabs->parentWidget()->mapTo(c_.window, tabs->geometry().topRight()).x()
                             : c_.window->width();
  const MenuPoint p = MainMenuAtEngineerButton({at.x(), at.y(), at.width(), at.height()}, main->width(),
                                               main->height(), rightEdge, c_.window->height());
  menus_->OpenMain({p.x, p.y});
}

void AssignmentScreens::KeyStatusOnClick(int tag, const QString& entryCaption) {
  // The menu closes even when the pick is refused below.
  menus_->HideAll();
  const std::optional<FunctionCode> code = FunctionCodeValueForTag(tag, BuildContext());
  if (!code) return;  // an entry this mouse cannot take
  const QString caption = WithoutMarker(entryCaption);
  Mirror& m = c_.session->State().ImageMirror;
  if (engineerOrigin_) {
    // The caption is set before storing, so a third-profile target gets its caption although no
    // code is stored or written.
    SetTargetCaption(caption);
    if (StoreForEngineerTarget(*code)) WriteProfiles();
    return;
  }
  if (target_ < 1 || target_ > kProfileButtons) return;
  const int profile = c_.shownProfile();
  ProfileNames captions = KeyPageCaptions();
  const std::string leftKey = Language().Text(kLeftKeyId);
  // PickOnKeyPage may rewrite captions (the left-button rule), so the caption shown afterwards is
  // read back from it, not taken from the entry.
  const PickResult result = PickOnKeyPage(m, captions, profile, target_, *code, caption.toStdString(), leftKey);
  const QString shown = Q(captions[static_cast<std::size_t>(target_ - 1)]);
  SetKeyCaption(target_, shown);
  // The engineer page's copy of the shown profile follows the key page.
  SetEngineerCaption(EngineerIndex(profile, target_), shown);
  // The image and captions are already updated; only the write to the mouse is skipped.
  if (result == PickResult::kLeftKeyKept) {
    c_.showMessage(kKeepLeftKeyMessage);
    return;
  }
  WriteProfiles();
}

void AssignmentScreens::SetTargetCaption(const QString& text) {
  if (!engineerOrigin_) {
    if (target_ >= 1 && target_ <= kProfileButtons) SetKeyCaption(target_, text);
    return;
  }
  // Target 207 gives profile 2, button 7 (index 18). Combination keys 1..9 give profile 0 and are
  // caught by IsComboKey first.
  const int profile = target_ / 100, button = target_ % 100;
  if (IsComboKey(target_)) SetEngineerCaption(ComboKeyIndex(target_), text);
  else if (profile >= 1 && profile <= 3 && button >= 1 && button <= kProfileButtons)
    SetEngineerCaption(EngineerIndex(profile, button), text);
}

bool AssignmentScreens::StoreForEngineerTarget(const FunctionCode& code) {
  Mirror& m = c_.session->State().ImageMirror;
  if (IsComboKey(target_)) {
    // A combination key is written at once; returning true also makes the caller write the button
    // profiles.
    StoreComboKeyCode(m, target_, code);
    WriteComboKey(c_.session->Link(), m, target_, c_.session->Refreshing());
    return true;
  }
  const int profile = target_ / 100, button = target_ % 100;
  if (!IsProfileButton(profile, button)) return false;  // the third profile keeps no code
  StoreButtonCode(m, profile, button, code);
  return true;
}

void AssignmentScreens::WriteProfiles() {
  MouseSession& session = *c_.session;
  WriteButtonProfiles(session.Link(), session.State().ImageMirror, session.Refreshing());
}

void AssignmentScreens::Key_AssemblyClick() {
  menus_->HideAll();
  // On the office profile of the key page, a target IsOnlyLeftKey reports blocks the dialog
  // altogether.
  if (!engineerOrigin_ && c_.shownProfile() == kOfficeProfile &&
      IsOnlyLeftKey(KeyPageCaptions(), target_, Language().Text(kLeftKeyId)))
    return;
  OpenAssemblyDialog();
}

void AssignmentScreens::OpenAssemblyDialog() {
  // The cover stays up until the dialog's close callback lowers it, on Confirm or the cross alike.
  c_.keyPageCover(true);
  // The result belongs to the button the dialog was opened for, whatever was clicked meanwhile
  // (the engineer page stays open to clicks while the dialog is up).
  auto* dialog = new AssemblyKeyDialog(
      c_.window, c_.languageIndex(), *c_.languages,
      [this, target = target_, engineer = engineerOrigin_](const AssemblyKeyResult& result) {
        // An unconfirmed result changes nothing.
        if (!result.confirmed) return;
        // Restores the target captured at opening, overriding any menu opened since.
        target_ = target;
        engineerOrigin_ = engineer;
        ApplyAssemblyKey(Q(result.caption), Q(result.code));
      },
      [this] { c_.keyPageCover(false); });
  dialog->show();
}

void AssignmentScreens::ApplyAssemblyKey(const QString& caption, const QString& code) {
  // An empty caption shows the language's key-off text instead.
  const QString shown = caption.isEmpty() ? Q(Language().Text(kKeyOffId)) : caption;
  const auto parsed = FunctionCode::Parse(code.toStdString());
  // Code text that does not parse leaves everything as it was, caption included.
  if (!parsed) return;
  SetTargetCaption(shown);
  if (engineerOrigin_) {
    if (StoreForEngineerTarget(*parsed)) WriteProfiles();
    return;
  }
  if (target_ < 1 || target_ > kProfileButtons) return;
  const int profile = c_.shownProfile();
  // Key-page targets store into the shown profile; the caption was already set by
  // SetTargetCaption.
  StoreButtonCode(c_.session->State().ImageMirror, profile, target_, *parsed);
  SetEngineerCaption(EngineerIndex(profile, target_), shown);
  WriteProfiles();
}

void AssignmentScreens::LB_NameClick(int index) {
  menus_->HideAll();
  // Rows outside the kept macro list are ignored.
  if (index < 0 || index >= static_cast<int>(deviceMacros_.size())) return;
  const DeviceMacroSlot& macro = deviceMacros_[static_cast<std::size_t>(index)];
  const DeviceType type = c_.session->DeviceICType();
  // Macro references are stored only for these two device types; for others the pick just closes
  // the menu.
  if (type != DeviceType::kI2C && type != DeviceType::kQL840) return;
  const FunctionCode code = MacroReferenceCode(macro);
  const QString caption = Q(macro.name);
  if (engineerOrigin_) {
    SetTargetCaption(caption);
    if (StoreForEngineerTarget(code)) WriteProfiles();
    return;
  }
  if (target_ < 1 || target_ > kProfileButtons) return;
  // Unlike Key_AssemblyClick, this check applies on every shown profile.
  if (IsOnlyLeftKey(KeyPageCaptions(), target_, Language().Text(kLeftKeyId))) return;
  const int profile = c_.shownProfile();
  StoreButtonCode(c_.session->State().ImageMirror, profile, target_, code);
  SetKeyCaption(target_, caption);
  SetEngineerCaption(EngineerIndex(profile, target_), caption);
  WriteProfiles();
}

void AssignmentScreens::LB_ScriptClick(int index) {
  menus_->HideAll();
  // A row maps through scriptEntries_ to a fire macro file entry: if entries 1 and 2 are empty,
  // row 0 is entry 3 and stores (*fireMacroFile_)[2].
  if (!fireMacroFile_ || index < 0 || index >= static_cast<int>(scriptEntries_.size())) return;
  const int entry = scriptEntries_[static_cast<std::size_t>(index)];
  const int profile = target_ / 100, button = target_ % 100;
  // Only engineer-page profile buttons take a script; key-page targets and combination keys are
  // ignored.
  if (!engineerOrigin_ || !IsProfileButton(profile, button)) return;
  StoreButtonCode(c_.session->State().ImageMirror, profile, button,
                  (*fireMacroFile_)[static_cast<std::size_t>(entry - 1)]);
  SetEngineerCaption(EngineerIndex(profile, button), Q(FireMacroFileEntryName(entry)));
  WriteProfiles();
}

void AssignmentScreens::ShowMasksOfChoices() {
  const MethodMasks masks = ComboEnableMasksOf(choices_);
  ShowMasks(masks.buttons, masks.gunKeys);
}

// Stores and shows only; nothing is written to the mouse.
void AssignmentScreens::ShowMasks(const ComboMasks& masks, std::uint8_t gunMask) {
  masks_ = masks;
  gunMask_ = gunMask;
  ShowEngineerState();
}

void AssignmentScreens::TLRefreshComboEn(const ComboMasks& masks, std::uint8_t gunMask) {
  menus_->HideAll();
  // The menu closes either way; the masks change only on a user's choice.
  if (filling_) return;
  masks_ = masks;
  gunMask_ = gunMask;
  // Each named button of both profiles gets the masks, judged by its engineer caption.
  ApplyComboEnable(c_.session->State().ImageMirror, masks_, gunMask_, EngineerCaptions(), Rules());
  WriteProfiles();
}

void AssignmentScreens::CurrentProfileChange(int profile, int colour) {
  menus_->HideAll();
  MouseSession& session = *c_.session;
  // Nothing is stored or sent while the mouse is refreshing or the lists are being filled.
  if (session.Refreshing() || filling_) return;
  c_.current->profile = profile;
  c_.current->profileColour = colour;
  Mirror& m = session.State().ImageMirror;
  // Only the offset's low byte goes along: an offset of 0x112 sends 0x12.
  const auto writes = CurrentProfileWrites(profile, colour,
                                           c_.buttonEffect, c_.gunDisplay, c_.current->buttonEffect,
                                           static_cast<std::uint8_t>(profileSettings_.offset & 0xFF));
  WriteFieldBytes(session.Link(), m, writes);
}

void AssignmentScreens::ShowToggleLook(const ToggleLook& look) {
  // look.on is read from index 1 to kCount; only toggles it gives a value for are repainted.
  for (int k = 1; k <= CombinationToggles::kCount; ++k)
    if (const auto on = look.on[static_cast<std::size_t>(k)]) toggles_->ShowOn(k, *on);
}

void AssignmentScreens::ShowChoices(const CombinationChoices& choices) {
  choices_ = choices;
  ShowEngineerState();
}

void AssignmentScreens::AfterCodesChanged() {
  RefreshEngineerCaptions();
  c_.refreshKeyCaptions();
}

void AssignmentScreens::ComboKeyToggleClick(int toggle) {
  menus_->HideAll();
  MouseSession& session = *c_.session;
  Mirror& m = session.State().ImageMirror;
  // Works on a copy, so a refused click leaves choices_ as it was.
  CombinationChoices choices = choices_;
  const auto click = ClickCombinationToggle(session.Link(), m, toggle, choices, CodeNames(), c_.shownProfile(),
                                            Rules(), profileSettings_.offset, session.DeviceICType(),
                                            session.Refreshing());
  if (!click) return;  // the shown profile lacks the button this toggle needs
  ShowChoices(choices);
  ShowMasksOfChoices();
  ShowToggleLook(click->look);
  // Captions are renamed last, after the image has the new codes.
  AfterCodesChanged();
}

void AssignmentScreens::LedModeCombinationChange(int entry) {
  menus_->HideAll();
  if (filling_) return;
  MouseSession& session = *c_.session;
  Mirror& m = session.State().ImageMirror;
  // SetLedModeCombination may change the method, which is why it is passed as a copy that is read
  // back.
  int method = choices_.modeSwitchMethod;
  const ToggleClick change =
      SetLedModeCombination(session.Link(), m, entry, method, CodeNames(), Rules(), session.Refreshing());
  ShowChoices({entry, method, choices_.gunKeySwitch});
  ShowMasksOfChoices();
  ShowToggleLook(change.look);
  AfterCodesChanged();
}

void AssignmentScreens::ModeSwitchMethodChange(int method) {
  menus_->HideAll();
  if (filling_) return;
  MouseSession& session = *c_.session;
  Mirror& m = session.State().ImageMirror;
  const CombinationChoices choices{choices_.ledModeCombination, method, choices_.gunKeySwitch};
  const ToggleLook look = ApplyModeSwitchMethod(m, choices.modeSwitchMethod, choices.gunKeySwitch, profileSettings_.offset,
                                                choices.ledModeCombination, CodeNames(), Rules());
  // The LED-mode combination drops to entry 0 when the new method clears it.
  ShowChoices({look.ledModeCombinationCleared ? 0 : choices.ledModeCombination, method, choices.gunKeySwitch});
  ShowMasksOfChoices();
  ShowToggleLook(look);
  WriteModeSwitchMethod(session.Link(), m, session.DeviceICType(), session.Refreshing());
  AfterCodesChanged();
}

void AssignmentScreens::GunKeySwitchChange(bool on) {
  menus_->HideAll();
  // No filling_ check here: the checkbox connection already drops ticks made while filling.
  MouseSession& session = *c_.session;
  Mirror& m = session.State().ImageMirror;
  choices_.gunKeySwitch = on;
  ApplyGunKeySwitch(m, on, choices_.modeSwitchMethod, CodeNames().profile2, Rules());
  ShowMasksOfChoices();
  // Toggle 8 mirrors the gun-key switch on the key page.
  toggles_->ShowOn(8, on);
  WriteGunKeySwitch(session.Link(), m, session.Refreshing());
  AfterCodesChanged();
}

void AssignmentScreens::SwitchColourChange(int profile, int entry) {
  menus_->HideAll();
  if (filling_ || profile < 0 || profile >= kProfileCount) return;
  // Any colour change rewrites every profile switch, not only this profile's.
  profileSettings_.colourEntries[static_cast<std::size_t>(profile)] = entry;
  RewriteSwitchCodes();
}

void AssignmentScreens::ProfileSettingChange() {
  menus_->HideAll();
  if (filling_ || !engineer_) return;
  profileSettings_.returnToZero = engineer_->returnToZero->currentIndex() == 1;
  profileSettings_.adjustXY = engineer_->adjustXY->currentIndex() == 1;
  profileSettings_.changeColour = engineer_->changeColour->currentIndex() == 1;
  // The options are kept while refreshing but not sent; the next rewrite carries them.
  if (c_.session->Refreshing()) return;
  RewriteSwitchCodes();
}

void AssignmentScreens::OffSetChange(const QString& text) {
  if (filling_ || !engineer_) return;
  const QString corrected = Q(CorrectedOffsetText(text.toStdString()));
  // setText raises textChanged again, so this call stops and the re-entered call stores the
  // corrected text.
  if (corrected != text) {
    engineer_->offset->setText(corrected);  // the correction's own change goes on
    return;
  }
  const auto offset = OffsetOfText(text.toStdString());
  // Unreadable text keeps the old offset.
  if (!offset) return;
  profileSettings_.offset = *offset;
  RewriteSwitchCodes();
}

void AssignmentScreens::RewriteSwitchCodes() {
  MouseSession& session = *c_.session;
  RewriteProfileSwitchCodes(session.Link(), session.State().ImageMirror, profileSettings_, session.LEDType(),
                            CodeNames(), Rules(), session.Refreshing());
}

void AssignmentScreens::RefreshEngineerCaptions() {
  const Mirror& m = c_.session->State().ImageMirror;
  // The combination keys first, so a profile's colour list shows the colour of the last
  // button that switches to it, as the menu's picks read it.
  CodeNameContext comboKeys = Naming();
  for (int k = 1; k <= static_cast<int>(image::kComboKeyCount); ++k)
    SetEngineerCaption(ComboKeyIndex(k), Q(FunctionCodeName(ComboKeyCode(m, k), comboKeys)));
  // A second context keeps the two namings' effects apart; the profiles' effects are taken last,
  // so their colours win over the combination keys'.
  CodeNameContext bothProfiles = Naming();
  const BothProfileNames names = NamesOfBothProfiles(m, bothProfiles);
  TakeSwitchColours(comboKeys.effects);
  TakeNamingEffects(bothProfiles.effects);
  for (int b = 1; b <= kProfileButtons; ++b) {
    SetEngineerCaption(EngineerIndex(1, b), Q(names.profile1[static_cast<std::size_t>(b - 1)]));
    SetEngineerCaption(EngineerIndex(2, b), Q(names.profile2[static_cast<std::size_t>(b - 1)]));
  }
}

void AssignmentScreens::EnterEngineerPage() {
  // Keeps the handlers of controls changed by the naming effects from writing while captions are
  // renamed.
  filling_ = true;
  RefreshEngineerCaptions();
  filling_ = false;
}

void AssignmentScreens::FillScreens() {
  const Mirror& m = c_.session->State().ImageMirror;
  // The offset and options the image's switches carry, so a switch written later keeps them.
  profileSettings_.offset = ProfileSwitchOffset(m);
  const ProfileSwitchOptions options = ProfileSwitchOptionsOf(m);
  profileSettings_.returnToZero = options.returnToZero;
  profileSettings_.adjustXY = options.adjustXY;
  profileSettings_.changeColour = options.changeColour;
  RefreshEngineerCaptions();
  const CombinationChoices choices =
      ReadCombinationChoices(m, CodeNames(), engineerCaptions_[ComboKeyIndex(2)].toStdString(), Rules());
  ShowChoices(choices);
  ShowToggleLook(LookOfChoices(choices));
  // The Combo Enable lists show the masks the buttons carry (the last button of each kind),
  // the gun keys' mask among them.
  const CodeBuildContext fromImage = BuildContextFromImage(m, c_.shownProfile(), c_.session->DeviceICType(),
                                                           c_.gunDisplay, Naming());
  ShowMasks(fromImage.masks, LastGunKeyMask());
}

// Scans profile 1 then profile 2, buttons 1..12; the last gun key found gives its code's fourth
// byte. Gun keys at profile 1 button 3 and profile 2 button 9 give button 9's byte; with no gun
// key the mask is 0.
std::uint8_t AssignmentScreens::LastGunKeyMask() const {
  const BothProfileNames names = CodeNames();
  const RuleNames rules = Rules();
  const Mirror& m = c_.session->State().ImageMirror;
  std::uint8_t mask = 0;
  for (int p = 1; p <= 2; ++p)
    for (int b = 1; b <= kProfileButtons; ++b)
      if (rules.IsGunKey((p == 1 ? names.profile1 : names.profile2)[static_cast<std::size_t>(b - 1)]))
        mask = ButtonCode(m, p, b)[3];
  return mask;
}

void AssignmentScreens::ApplyTexts(const LanguageTable& language) {
  menus_->ApplyTexts(language);
  toggles_->ApplyTexts(language, c_.captionFont);
  // The engineer page's captions that are table texts, the third profile's among them (they
  // keep no code to be named afresh from), in the new language.
  for (int i = 0; i < static_cast<int>(engineerCaptions_.size()); ++i) {
    // An empty key means the caption is no table text, such as a macro name, and it is left as it
    // is.
    const std::string key = c_.languages->FindKeyOfText(engineerCaptions_[static_cast<std::size_t>(i)].toStdString());
    if (!key.empty()) SetEngineerCaption(i, Q(language.Value(key)));
  }
}

void AssignmentScreens::ApplyLook(const MenuLook& look, const QFont& font) { menus_->ApplyLook(look, font); }

void AssignmentScreens::SetDeviceMacros(std::vector<DeviceMacroSlot> macros) {
  // Compares names only and in order; lists of different lengths never match.
  const bool sameNames = std::equal(macros.begin(), macros.end(), deviceMacros_.begin(), deviceMacros_.end(),
                                    [](const DeviceMacroSlot& a, const DeviceMacroSlot& b) { return a.name == b.name; });
  deviceMacros_ = std::move(macros);
  // The slots are still replaced above, so picks use the new macros.
  if (sameNames) return;  // the menu's list stands as it is (at start-up: empty, unmeasured)
  QStringList names;
  for (const DeviceMacroSlot& slot : deviceMacros_) names << Q(slot.name);
  menus_->SetDeviceMacroNames(names);
}

void AssignmentScreens::SetFireMacroFile(std::optional<std::array<FunctionCode, kFireMacroFileEntryCount>> file) {
  fireMacroFile_ = std::move(file);
  scriptEntries_.clear();
  QStringList names;
  // No file leaves scriptEntries_ and the menu's script list empty.
  for (int k = 1; fireMacroFile_ && k <= kFireMacroFileEntries; ++k) {
    // Entries equal to a default-constructed FunctionCode get no row.
    if ((*fireMacroFile_)[static_cast<std::size_t>(k - 1)] == FunctionCode{}) continue;
    scriptEntries_.push_back(k);
    names << Q(FireMacroFileEntryName(k));
  }
  menus_->SetScriptNames(names);
}

}  // namespace orvane
