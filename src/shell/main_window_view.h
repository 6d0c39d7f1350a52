#pragma once
// TForm1: the borderless skinned main window. It is a composition: the pages, the main
// button bar, the button page's key captions, the input blockers, the busy window, and
// the device services whose screen requests it answers.

#include <QFont>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "buttons/assignment_screens_view.h"
#include "device/device_stack.h"
#include "fire/fire_screens_view.h"
#include "image/profile_files_view.h"
#include "pointer/dpi_page_view.h"
#include "pointer/lighting_page_view.h"
#include "macros/macro_page_view.h"
#include "pointer/update_page_view.h"
#include "pointer/engineer_tabs_view.h"
#include "shell/busy_window_view.h"
#include "shell/device_services.h"
#include "shell/dialogs_view.h"
#include "shell/engineer_buttons_view.h"
#include "shell/event_pump_view.h"
#include "shell/hover_effects_view.h"
#include "shell/page_frame_view.h"
#include "shell/main_buttons_view.h"
#include "shell/mode_buttons.h"
#include "shell/skin_applier_view.h"
#include "shell/status_reader.h"
#include "skin/global_settings.h"
#include "skin/language_table.h"
#include "skin/skin_table.h"

namespace orvane {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Orvane Gaming Mouse v1.0";

  // `languages`: the built-in language tables, which the program may read beforehand.
  MainWindow(DeviceStack& stack, Dialogs& dialogs, std::optional<UsbIds> deviceOverride,
             LanguageSet languages = LanguageSet::LoadBuiltIn());
  ~MainWindow() override;

  // What the busy window's creation does: the device watch starts ticking.
  void StartDeviceWatch();
  DeviceServices& Services() { return *services_; }
  DeviceWatch& Watch() { return services_->watch; }
  QTimer& DevTimer() { return devTimer_; }
  BusyWindow& Busy() { return *busy_; }
  HoverEffects& Hover() { return *hover_; }

  QWidget* Page(int n) const { return frame_->Page(n); }
  int CurrentPage() const { return frame_->CurrentPage(); }
  bool NoDeviceShown() const { return noDeviceShown_; }
  int LanguageIndex() const { return languageIndex_; }
  const QFont& SkinFont() const { return skinFont_; }

  void OnMainAction(MainAction action);
  // `--engineer`: no button reaches the engineer page, so engineers open it this way; it
  // opens at once, before any mouse is read.
  void OpenEngineerPage();
  // `--engineer` for the whole run: the window opens on the engineer page and comes back to
  // it after every read of the mouse.
  void StayOnEngineerPage();
  // What the status reader asks for, on this thread: run at once, or held until no transfer
  // is under way and the screens are not being filled.
  void RequestStatusRefresh(StatusRefresh what);
  // The screens' refreshes that the status reader asks for.
  void RefreshCurrentDPIStatus();
  void RefreshCurrentProfileStatus();
  // How a press on the window's background starts the system's window move; tests watch it.
  void SetWindowMover(std::function<void()> mover) { windowMover_ = std::move(mover); }

  // Screen parts of the device procedures.
  void RefreshErrorAP();
  void FillScreens();
  void ClearDeviceState();
  void ShowInputBlockers();
  void HideInputBlockers();
  // Closes the function menus and every other pop-up panel.
  void HideAllMenu();
  AssignmentScreens& Assignment() { return *assignment_; }
  DpiPage& Dpi() { return *dpiPage_; }
  LightingPage& Lighting() { return *lightingPage_; }
  MacroPage& Macros() { return *macroPage_; }
  UpdatePage& Update() { return *updatePage_; }
  // The PC macro library file instead of the one in the user's data folder; before the
  // library is first read (the first event loop turn).
  void SetMacroLibraryPath(std::string path);
  FireScreens& Fire() { return *fire_; }
  void ShowMessageId(int id);

  // Skin set n: its pictures, the layout of "org"n and the texts of "lang"n. A table value
  // that is absent or no integer shows the conversion error and leaves the look as it was.
  bool ApplySkinSet(int languageIndex);
  bool ApplySkinSet(int languageIndex, const SkinTable& skin);
  // Btn_Lang1_0Click..Btn_Lang3_0Click: the whole window in language n.
  void SwitchLanguage(int languageIndex);
  // Re-shows the current page after the skin changed; the engineer page stays as it is.
  void RefreshAPPage();
  // The hovered control's hint in the status line `lbl_Content`.
  void ShowHint(const QString& hint);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class Screens;

  void FormCreate();
  void BuildTrayIcon();
  void BuildKeyCaptions();
  void BuildLanguageRadios();
  void BuildStatusLine();
  void BuildAssignmentScreens();
  void BuildDpiPage();
  void BuildLightingPage();
  void BuildMacroPage();
  void BuildUpdatePage();
  // The engineer page's tabs and controls, built the first time the page is shown.
  void EnsureEngineerPage();
  void ApplySkinPictures(int languageIndex);
  void ApplySkinTexts(int languageIndex);
  QFont CaptionFont(const QWidget& caption) const;
  void ShowPage(int page);
  void RunPageButton(MainAction action);
  void ApplyMode(Mode mode, bool writeToMouse);
  void ApplyMenuLayout(const ModeMenuLayout& layout);
  void SetMenuHeights(int mainHeight, int specialHeight);
  void RefreshProfileKeys(int profile);
  void ShowModeLook(Mode mode);
  void RunStatusRefresh(StatusRefresh what);
  // The current profile (byte 164's mode) changed: the engineer page's lists follow.
  void SetCurrentProfile(Mode mode);
  // The language step: the pressed language button, its radio, and the button page let go.
  void ShowLanguageChosen();
  bool MovesTheWindow(const QWidget* pressed) const;

  DeviceStack& stack_;
  Dialogs& dialogs_;
  GlobalSettings global_;
  LanguageSet languages_;
  int languageIndex_ = 1;
  QFont skinFont_;
  std::unique_ptr<SkinApplier> skinApplier_;
  std::vector<QWidget*> languageRadios_;  // rb_Lang1..rb_Lang3
  QLabel* statusLine_ = nullptr;          // lbl_Content
  std::unique_ptr<BusyWindow> busy_;
  std::unique_ptr<EventPump> pump_;
  std::unique_ptr<Screens> screens_;
  std::unique_ptr<DeviceServices> services_;
  std::unique_ptr<StatusReader> statusReader_;
  StatusRefreshGate statusGate_;
  QTimer devTimer_;
  bool stayOnEngineerPage_ = false;
  std::function<void()> windowMover_;

  std::unique_ptr<PageFrame> frame_;
  std::unique_ptr<MainButtonBar> mainButtons_;
  bool noDeviceShown_ = false;
  // The one current profile, profile colour and button effect, read by the mode buttons and
  // the engineer page alike.
  ModeSwitches modeSwitches_;
  bool comboKey8Enable_ = false;  // skin key ComboKey8_Enable
  int shownProfile_ = 1;
  Mode shownMode_ = Mode::kOffice;  // the mode whose menu layout the function menus have
  std::unique_ptr<HoverEffects> hover_;
  std::unique_ptr<ProfileFileScreens> profileFiles_;
  std::unique_ptr<EngineerButtons> engineerButtons_;
  std::unique_ptr<EngineerTabs> engineerTabs_;
  std::unique_ptr<AssignmentScreens> assignment_;
  // What the DPI page and the fire keys show beside the image; the assignment menus read them.
  DpiScreenState dpiState_;
  FireKeyScreenState fireState_;
  std::unique_ptr<FireScreens> fire_;
  std::unique_ptr<DpiPage> dpiPage_;
  std::unique_ptr<LightingPage> lightingPage_;
  std::unique_ptr<MacroPage> macroPage_;
  std::unique_ptr<UpdatePage> updatePage_;
  QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace orvane
