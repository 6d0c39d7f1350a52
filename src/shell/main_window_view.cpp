/*
 * Builds and runs the main window: a frameless top-level widget that creates the device services,
 * the page frame, the main buttons and every page, applies language 1's skin set and opens in the
 * no-device state. Main-bar and engineer-button clicks all arrive at OnMainAction; page buttons go
 * on to RunPageButton, the rest are handled there. Switching language rereads the skin set,
 * replaces pictures, layout and texts, and only then adopts the new language index. Device
 * procedures call back through the Screens adapter. Status refreshes from the reader are queued
 * onto the window's thread and held by the status gate until the session is quiet. The pages read
 * shared window state (languageIndex_, shownProfile_, modeSwitches_, noDeviceShown_) through
 * lambdas at call time.
 */
#include "shell/main_window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QUrl>
#include <QSystemTrayIcon>
#include <QWindow>
#include <algorithm>

#include "image/image_layout.h"
#include "image/whole_image_ops.h"
#include "skin/pictures/skin_pictures.h"
#include "skin/pictures/window_shape.h"
#include "skin/skin_font_view.h"
#include "skin/term_table.h"
#include "macros/library_location.h"
#include "skin/skin_table.h"

namespace orvane {

namespace {
// Ties a page button's action to the page it shows and the frame radio (1..8) it checks; for the
// three mode buttons, radio minus one is the Mode value.
struct PageButton {
  MainAction action;
  int page;
  int radio;
};
// Each radio appears once, so RefreshAPPage's reverse lookup finds at most one page per radio; the
// engineer button shows page 7 with radio 8.
constexpr PageButton kPageButtons[] = {
    {MainAction::kOfficeMode, 1, 1},  {MainAction::kGameMode, 1, 2},
    {MainAction::kThirdMode, 1, 3},   {MainAction::kDpiPage, 2, 4},
    {MainAction::kLightingPage, 3, 5}, {MainAction::kMacroPage, 4, 6},
    {MainAction::kUpdatePage, 5, 7},  {MainAction::kEngineerPage, 7, 8},
};

// Linear search; a null result tells OnMainAction the action is not a page button (kSave, kExit
// and the like).
const PageButton* FindPageButton(MainAction action) {
  for (const PageButton& p : kPageButtons)
    if (p.action == action) return &p;
  return nullptr;
}

// The parts of the "KeyS" caption slot that its text must not cover.
constexpr int kKeySocketWidth = 10;
// Used as the key captions' left and right contents margins: a 120-pixel slot leaves 120 - 10 - 24
// = 86 pixels for text.
constexpr int kKeyChevronWidth = 24;

// The status line of the background, right of its lamp.
constexpr QRect kStatusLine{200, 612, 336, 30};
// The status line's point size replaces the skin font's size in ApplySkinTexts, so it stays 9 in
// every language.
constexpr int kStatusPointSize = 9;
// Set as the status line's WindowText palette colour in BuildStatusLine.
const QColor kStatusColour(170, 190, 205);

// The page pictures of a skin set: page control and picture role.
struct PagePicture {
  // The page number handed to ApplySkinPictures' lookup.
  int page;
  // The picture role passed to PictureOfSet for that page.
  const char* role;
};
// Page 6 takes "Back5"; page 5 and any page not listed get an empty name from the lookup in
// ApplySkinPictures.
constexpr PagePicture kPagePictures[] = {{1, "Back1"}, {2, "Back2"}, {3, "Back3"}, {4, "Back4"}, {6, "Back5"}};

// One byte of the user section as the mouse holds it now (0 for a mouse without an image);
// nothing when it did not arrive. The image copy takes it, so what is sent later, checksums
// included, is figured on the mouse's own value.
std::optional<std::uint8_t> ReadUserByte(MouseSession& session, std::size_t offset) {
  // No read is made for such a mouse; the 0 still reaches the callers, so
  // RefreshCurrentProfileStatus reads mode 0 and shows the office look.
  if (!HasConfigImage(session.DeviceICType())) return 0;
  std::array<std::uint8_t, 1> byte{};
  // A single byte at the offset, narrowed to 16 bits; an incomplete read returns nothing and
  // leaves the mirror unchanged.
  if (!session.Link().ReadBlock(static_cast<std::uint16_t>(offset), byte).Complete()) return std::nullopt;
  // The mirror is updated before returning, so the byte callers show is the one later writes are
  // figured on.
  session.State().ImageMirror[offset] = byte[0];
  return byte[0];
}
}  // namespace

// The window's answers to the device procedures.
class MainWindow::Screens final : public ScreenHost {
 public:
  // Owned by the window through screens_, so the reference lives as long as the adapter.
  explicit Screens(MainWindow& w) : w_(w) {}
  void ShowMessage(int id) override { w_.ShowMessageId(id); }
  void ShowPlainMessage(int id) override {
    // Looks the text up in the language in use at call time; unlike ShowMessage it passes no skin
    // font family.
    w_.dialogs_.PlainMessage(QString::fromStdString(w_.languages_.Table(w_.languageIndex_).Text(id)));
  }
  void ShowText(const std::string& text) override { w_.dialogs_.Message(QString::fromStdString(text), w_.skinFont_.family()); }
  // The device procedures' "no device" display is the window's full no-device reset.
  void ShowNoDeviceDisplay() override { w_.RefreshErrorAP(); }
  void ShowInputBlockers() override { w_.ShowInputBlockers(); }
  void HideInputBlockers() override { w_.HideInputBlockers(); }
  // Starts or stops the device watch timer whose timeout runs DevTimerTimer.
  void SetDevTimerEnabled(bool on) override {
    if (on) w_.devTimer_.start(); else w_.devTimer_.stop();
  }
  void FillScreens() override { w_.FillScreens(); }
  void ShowModePage() override {
    // Set by StayOnEngineerPage: once chosen, a refreshed device returns to the engineer page
    // instead of page 1.
    if (w_.stayOnEngineerPage_) {
      w_.OpenEngineerPage();
    } else {
      w_.ShowPage(1);
      w_.frame_->FitWindowToPage(1);  // the window may still have the engineer page's size
    }
    // Cleared so page buttons work again; RunPageButton does nothing while it is true.
    w_.noDeviceShown_ = false;
    // Lets the page change be drawn before the device procedure goes on.
    QCoreApplication::processEvents();
  }
  void ClearDeviceState() override { w_.ClearDeviceState(); }
  void RefreshPCMacroList() override { w_.macroPage_->RefreshPCMacroName(); }
  void ShowPatchCheck(std::uint16_t value) override { w_.updatePage_->ShowPatchCheck(value); }
  void RebuildDeviceMacroList() override { w_.macroPage_->ReadAndRefreshMacroQuill(); }

 private:
  MainWindow& w_;
};

// The frame flags make a borderless window; moving it is done by windowMover_ from
// mousePressEvent.
MainWindow::MainWindow(DeviceStack& stack, Dialogs& dialogs, std::optional<UsbIds> deviceOverride,
                       LanguageSet languages)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window),
      stack_(stack),
      dialogs_(dialogs),
      global_(LoadGlobalSettings()),
      languages_(std::move(languages)) {
  setObjectName("TForm1");
  setWindowTitle(kCaption);
  busy_ = std::make_unique<BusyWindow>(this);
  // Creation order follows dependencies: busy window, pump and screen adapter exist before
  // services_, which takes references to all three.
  pump_ = std::make_unique<EventPump>(stack_.Time());
  screens_ = std::make_unique<Screens>(*this);
  services_ = std::make_unique<DeviceServices>(stack_.Backend(), *busy_, *pump_, *screens_,
                                               StartupSessionConfig(deviceOverride));
  // Starts a system move only when a native window handle exists; otherwise the press does
  // nothing.
  windowMover_ = [this] {
    if (windowHandle()) windowHandle()->startSystemMove();
  };
  devTimer_.setInterval(DeviceWatch::kIntervalMs);
  connect(&devTimer_, &QTimer::timeout, this, [this] { services_->watch.DevTimerTimer(); });
  // The two global switches seed modeSwitches_ before any page reads it.
  modeSwitches_.beEnable = global_.beEnable;
  modeSwitches_.gdEnable = global_.gdEnable;
  FormCreate();
}

// The status reader stops first, so no refresh is queued while the transport forgets the device.
MainWindow::~MainWindow() {
  if (statusReader_) statusReader_->Stop();
  services_->transport.ForgetDevice();
}

void MainWindow::FormCreate() {
  // The frame is sized from the L1_BackGround picture's size.
  frame_ = std::make_unique<PageFrame>(*this, SkinPictureSize(u"L1_BackGround"));
  // The engineer page's own work when it is entered: built the first time, the menus as high
  // as its buttons need, its buttons showing both profiles afresh.
  frame_->SetPageEntry(PageFrame::kEngineerPage, [this] {
    // Builds the engineer controls only on first entry; later entries reuse them.
    EnsureEngineerPage();
    SetMenuHeights(194, 314);
    assignment_->EnterEngineerPage();
  });
  // Blockers go up before anything else is built, so nothing shown early answers input.
  ShowInputBlockers();
  frame_->FitWindowToPage(1);
  // Centres on the primary screen's available area: 1920 wide with an 800-pixel window puts the
  // left edge at 560.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
  }
  std::vector<QWidget*> buttonPages;
  // Pages 1..5 carry a copy of every main button family.
  for (int n = 1; n <= kPagesWithMainButtons; ++n) buttonPages.push_back(Page(n));
  mainButtons_ = std::make_unique<MainButtonBar>(buttonPages, [this](MainAction a) { OnMainAction(a); });
  // Runs before BuildAssignmentScreens and ApplySkinTexts, which find the captions by name
  // "Key1".."Key12".
  BuildKeyCaptions();
  BuildLanguageRadios();
  BuildStatusLine();
  BuildDpiPage();
  BuildLightingPage();
  BuildAssignmentScreens();
  BuildMacroPage();
  BuildUpdatePage();
  // Every page object used by ApplySkinSet (the four pages, assignment_, statusLine_) must exist
  // by here.
  ApplyStartupPictures(*this);
  // Created before ApplySkinSet, which asks it for the current picture sizes and places the
  // controls.
  skinApplier_ = std::make_unique<SkinApplier>(*this);
  ApplySkinSet(1);
  // Opens in the no-device state: page 1, office look, noDeviceShown_ set.
  RefreshErrorAP();
  ShowPage(1);
  // The status reader hands its refreshes to this thread and never waits for them; what is
  // held back while the link is busy runs once the session is quiet again.
  statusReader_ = std::make_unique<StatusReader>(
      services_->transport, stack_.Time(), [this](StatusRefresh what) {
        // `what` is copied into the queued call, so each refresh carries its own kind.
        QMetaObject::invokeMethod(this, [this, what] { RequestStatusRefresh(what); }, Qt::QueuedConnection);
      });
  services_->session.SetQuietObserver([this] {
    // Nothing is queued when the gate holds no refresh.
    if (!statusGate_.Holding()) return;
    QMetaObject::invokeMethod(this, [this] {
      // Quiet is read again on the window's thread, so a session that became busy meanwhile keeps
      // the refreshes held.
      statusGate_.Flush(services_->session.Quiet(), [this](StatusRefresh what) { RunStatusRefresh(what); });
    }, Qt::QueuedConnection);
  });
  // Started only after the gate handler and quiet observer are in place, so no refresh arrives
  // without them.
  statusReader_->Start();
  busy_->PlaceAtStart();
  // The lambdas read languageIndex_ at call time, so hover texts follow SwitchLanguage without
  // being rebuilt.
  hover_ = std::make_unique<HoverEffects>(
      *this, HoverEffects::Context{global_.trEnable, [this] { return languageIndex_; }, [this](int id) {
        return QString::fromStdString(languages_.Table(languageIndex_).Text(id));
      }});
  // Engineer-page buttons are labelled in the locale's term language and send their clicks to the
  // same OnMainAction as the main bar.
  engineerButtons_ = std::make_unique<EngineerButtons>(
      Page(7), TermLanguageForLocale(LocaleNameFromEnvironment()), [this](MainAction a) { OnMainAction(a); });
  profileFiles_ = std::make_unique<ProfileFileScreens>(services_->session, dialogs_,
                                                       [this](int id) { ShowMessageId(id); });
  // The tray icon is no part of the first picture: it comes once the window is up.
  QTimer::singleShot(0, this, [this] { BuildTrayIcon(); });
  // The PC macro library is read (or created) once the window is up.
  QTimer::singleShot(0, this, [this] { macroPage_->EnsureLibrary(); });
  // Every control now exists: the blockers go over all of them until the first device event.
  ShowInputBlockers();
  // The language step, as if language 1's button were clicked (its skin set is applied
  // already): the button page's blocker goes, so the main bar, minimise and close answer
  // before any mouse is found.
  ShowLanguageChosen();
}

// Without a system tray, tray_ stays null; closeEvent checks it before hiding.
void MainWindow::BuildTrayIcon() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  // Parented to the window, so it is released with it.
  tray_ = new QSystemTrayIcon(QIcon(LoadSkinPicture(u"SetS_03")), this);
  tray_->setObjectName("CoolTrayIcon1");
  tray_->setToolTip(kCaption);
  tray_->show();
}

void MainWindow::StartDeviceWatch() { devTimer_.start(); }

// The context lambdas capture the window and read its state when called, so they see later
// language, profile and mode changes.
void MainWindow::BuildAssignmentScreens() {
  AssignmentScreens::Context context;
  context.window = this;
  context.keyPage = Page(1);
  context.session = &services_->session;
  context.languages = &languages_;
  context.languageIndex = [this] { return languageIndex_; };
  context.shownProfile = [this] { return shownProfile_; };
  // The two global switches are copied at build time.
  context.gunDisplay = global_.gdEnable;
  context.buttonEffect = global_.beEnable;
  context.current = &modeSwitches_;
  context.showMessage = [this](int id) { ShowMessageId(id); };
  context.stopCaptionScroll = [this] { if (hover_) hover_->StopCaptionScroll(); };
  context.captionFont = [this](const QWidget& caption) { return CaptionFont(caption); };
  context.keyPageCover = [this](bool on) { frame_->CoverKeyPage(on); };
  context.refreshKeyCaptions = [this] { RefreshProfileKeys(shownProfile_); };
  context.fire = &fireState_;
  context.dpi = &dpiState_;
  // Fire-box changes redraw every fire screen.
  context.fireBoxesChanged = [this] { fire_->ShowAll(); };
  assignment_ = std::make_unique<AssignmentScreens>(std::move(context));
  // Each of the twelve key captions opens the function menu for itself when clicked; they are
  // found by the names BuildKeyCaptions gave them.
  for (int m = 1; m <= 12; ++m) {
    auto* caption = Page(1)->findChild<CaptionLabel*>(QString("Key%1").arg(m));
    connect(caption, &CaptionLabel::clicked, this, [this, caption] { assignment_->ShowPnlMain_OnClick(caption); });
  }
}

// The fire screens are built first because the DPI page takes a pointer to them.
void MainWindow::BuildDpiPage() {
  FireScreens::Context fire;
  fire.session = &services_->session;
  fire.state = &fireState_;
  fire.cover = [this](bool on) { frame_->CoverPage(2, on); };
  // Calls into assignment_, which is built later in FormCreate, so this must not run before
  // BuildAssignmentScreens.
  fire.codesChanged = [this] {
    RefreshProfileKeys(shownProfile_);
    assignment_->EnterEngineerPage();
  };
  fire_ = std::make_unique<FireScreens>(std::move(fire));
  DpiPage::Context dpi;
  dpi.page = Page(2);
  dpi.session = &services_->session;
  dpi.dialogs = &dialogs_;
  dpi.state = &dpiState_;
  dpi.fire = fire_.get();
  dpi.dpiCount = global_.dpiCount;
  dpi.language = [this]() -> const LanguageTable& { return languages_.Table(languageIndex_); };
  dpi.shownProfile = [this] { return shownProfile_; };
  // modeSwitches_.profile counts from 0 (the Mode value), so profile 0 is reported as 1.
  dpi.engineerProfile = [this] { return modeSwitches_.profile + 1; };
  dpi.cover = [this](bool on) { frame_->CoverPage(2, on); };
  dpi.showMessage = [this](int id) { ShowMessageId(id); };
  dpi.showText = [this](const QString& text) { dialogs_.Message(text, skinFont_.family()); };
  dpiPage_ = std::make_unique<DpiPage>(std::move(dpi));
  // The page's controls are built on its first entry, not here.
  frame_->SetPageEntry(2, [this] { dpiPage_->EnsureBuilt(); });
}

// Built after the DPI page, which its swatch and colour-group lambdas call.
void MainWindow::BuildLightingPage() {
  LightingPage::Context c;
  c.page = Page(3);
  c.session = &services_->session;
  c.dialogs = &dialogs_;
  c.dpiLedStatus = global_.dpiLedStatus;
  c.numOrder = global_.numOrder;
  c.language = [this]() -> const LanguageTable& { return languages_.Table(languageIndex_); };
  c.cover = [this](bool on) { frame_->CoverPage(3, on); };
  c.showDpiSwatches = [this](bool shown) { dpiPage_->ShowColourSwatches(shown); };
  c.hideDpiColourGroup = [this] { dpiPage_->HideEngineerColours(); };
  lightingPage_ = std::make_unique<LightingPage>(std::move(c));
  frame_->SetPageEntry(3, [this] { lightingPage_->EnsureBuilt(); });
}

void MainWindow::BuildMacroPage() {
  MacroPage::Context c;
  c.page = Page(4);
  c.mainWindow = this;
  c.session = &services_->session;
  c.dialogs = &dialogs_;
  c.languages = &languages_;
  c.languageIndex = [this] { return languageIndex_; };
  c.cover = [this](bool on) { frame_->CoverPage(4, on); };
  c.showMessage = [this](int id) { ShowMessageId(id); };
  c.showText = [this](const QString& text) { dialogs_.Message(text, skinFont_.family()); };
  // Device macros read by the macro page are passed to the assignment menus.
  c.deviceMacrosChanged = [this](std::vector<DeviceMacroSlot> macros) { assignment_->SetDeviceMacros(std::move(macros)); };
  c.assignmentsChanged = [this] { RefreshProfileKeys(shownProfile_); };
  // The library path comes from the global path and the process's data-folder environment.
  macroPage_ = std::make_unique<MacroPage>(std::move(c), MacroLibraryPath(global_.path, DataFolderEnvironment::FromProcess()));
  frame_->SetPageEntry(4, [this] { macroPage_->EnsureBuilt(); });
}

void MainWindow::BuildUpdatePage() {
  UpdatePage::Context c;
  c.page = Page(5);
  c.session = &services_->session;
  c.dialogs = &dialogs_;
  c.language = [this]() -> const LanguageTable& { return languages_.Table(languageIndex_); };
  c.showText = [this](const QString& text) { dialogs_.Message(text, skinFont_.family()); };
  updatePage_ = std::make_unique<UpdatePage>(std::move(c));
  // Entering the page forgets the file loaded before.
  frame_->SetPageEntry(5, [this] { updatePage_->Enter(); });
}

void MainWindow::SetMacroLibraryPath(std::string path) { macroPage_->SetLibraryPath(std::move(path)); }

// Guarded by engineerTabs_, so the engineer controls are built once; each page adds its controls
// to the shared tabs, and the logo is raised last to stay on top.
void MainWindow::EnsureEngineerPage() {
  if (engineerTabs_) return;
  const int termLanguage = TermLanguageForLocale(LocaleNameFromEnvironment());
  engineerTabs_ = std::make_unique<EngineerTabs>(Page(7), termLanguage);
  assignment_->BuildEngineerPage(*engineerTabs_, termLanguage);
  dpiPage_->BuildEngineerControls(*engineerTabs_, termLanguage);
  lightingPage_->BuildEngineerControls(*engineerTabs_, termLanguage);
  macroPage_->BuildEngineerButton(Page(7), termLanguage);
  fire_->BuildEngineerControls(*engineerTabs_, termLanguage);
  engineerButtons_->RaiseLogo();
}

// Closes both the assignment menus and the macro page's popups.
void MainWindow::HideAllMenu() {
  assignment_->HideAllMenu();
  macroPage_->HidePopups();
}

void MainWindow::BuildKeyCaptions() {
  for (int m = 1; m <= 12; ++m) {
    // The picture is placed first; the caption copies its geometry and so lies exactly over it.
    auto* picture = new PictureLabel(Page(1), QString("Img_Key%1").arg(m));
    picture->SetPicture("KeyS_01");
    auto* caption = new CaptionLabel(Page(1), QString("Key%1").arg(m));
    caption->setGeometry(picture->geometry());
    // The caption slot has a socket on its left and a chevron on its right: the text keeps
    // clear of both.
    caption->setContentsMargins(kKeySocketWidth, 0, kKeyChevronWidth, 0);
  }
}

void MainWindow::ShowInputBlockers() { frame_->ShowInputBlockers(); }

void MainWindow::HideInputBlockers() { frame_->HideInputBlockers(); }

// Hidden radios that record the chosen language; ShowLanguageChosen keeps the checked one in step.
void MainWindow::BuildLanguageRadios() {
  // Their own parent keeps them out of the page radios' exclusive set.
  auto* holder = new QWidget(this);
  holder->setObjectName("LanguageRadios");
  holder->hide();
  for (int n = 1; n <= kLanguageCount; ++n) {
    auto* radio = new QRadioButton(holder);
    radio->setObjectName(QString("rb_Lang%1").arg(n));
    languageRadios_.push_back(radio);
  }
  // Language 1 is checked at start, matching the skin set FormCreate applies.
  static_cast<QRadioButton*>(languageRadios_[0])->setChecked(true);
}

void MainWindow::BuildStatusLine() {
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName("lbl_Content");
  statusLine_->setGeometry(kStatusLine);
  statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A translucent background lets the background picture show behind the text.
  statusLine_->setAttribute(Qt::WA_TranslucentBackground);
  // Presses pass through to the window, so a press on the line can still close menus and move the
  // window.
  statusLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = statusLine_->palette();
  palette.setColor(QPalette::WindowText, kStatusColour);
  statusLine_->setPalette(palette);
}

// Loads the skin table for that language and applies it.
bool MainWindow::ApplySkinSet(int languageIndex) {
  return ApplySkinSet(languageIndex, SkinTable::Load(languageIndex));
}

// Every look is read before anything changes: a conversion error shows its message and returns
// false, leaving the window on its previous skin.
bool MainWindow::ApplySkinSet(int languageIndex, const SkinTable& skin) {
  SkinLayout layout;
  MenuLook menuLook;
  DpiPageLook dpiLook;
  LightingPageLook lightingLook;
  MacroPageLook macroLook;
  UpdatePageLook updateLook;
  try {
    layout = ReadSkinLayout(skin, global_, skinApplier_->CurrentPictureSizes());
    menuLook = ReadMenuLook(skin);
    dpiLook = ReadDpiPageLook(skin);
    lightingLook = ReadLightingPageLook(skin);
    macroLook = ReadMacroPageLook(skin);
    updateLook = ReadUpdatePageLook(skin);
  } catch (const IniConversionError& error) {
    dialogs_.Message(QString::fromUtf8(error.what()), skinFont_.family());
    return false;
  }
  ApplySkinPictures(languageIndex);
  skinApplier_->Apply(layout);
  // Only a value of exactly 1 enables combo key 8; a missing key reads 0.
  comboKey8Enable_ = skin.Integer("ComboKey8_Enable", 0) == 1;
  // Must come before the assignment look, which is given the skinFont_ this call sets.
  ApplySkinTexts(languageIndex);
  assignment_->ApplyLook(menuLook, skinFont_);
  assignment_->ApplyTexts(languages_.Table(languageIndex));
  dpiPage_->SetLook(std::move(dpiLook));
  lightingPage_->SetLook(std::move(lightingLook));
  macroPage_->SetLook(std::move(macroLook));
  updatePage_->SetLook(std::move(updateLook));
  // Switch 8 is placed by the skin but shown by the mode; the menu widths changed too.
  ApplyMenuLayout(ModeMenuLayoutFor(shownMode_, modeSwitches_, comboKey8Enable_));
  // Raised after the skin placed its controls so the line stays visible above them.
  statusLine_->raise();
  return true;
}

void MainWindow::ApplySkinPictures(int languageIndex) {
  // The background goes to every page; each page's own picture comes from kPagePictures, empty
  // where none is listed.
  frame_->SetPictures(skinApplier_->PictureOfSet(languageIndex, "BackGround"), [&](int page) {
    for (const PagePicture& p : kPagePictures)
      if (p.page == page) return skinApplier_->PictureOfSet(languageIndex, p.role);
    return QString();
  });
}

// Uses the skin font at the caption's skin point size, clamped to at least 1 (a size of 0 becomes
// 1).
QFont MainWindow::CaptionFont(const QWidget& caption) const {
  QFont font = skinFont_;
  font.setPointSize(std::max(1, SkinPointSize(caption)));
  return font;
}

void MainWindow::ApplySkinTexts(int languageIndex) {
  const LanguageTable& language = languages_.Table(languageIndex);
  // The font named by the language table becomes the skin font used by every text below.
  skinFont_ = FreeFontFor(language.FontName());
  mainButtons_->ApplyTexts(language, skinFont_);
  // A mouse-button caption that is a table text is shown in the new language.
  for (int m = 1; m <= 12; ++m) {
    auto* caption = Page(1)->findChild<CaptionLabel*>(QString("Key%1").arg(m));
    const std::string text = caption->text().toStdString();
    caption->SetFittedText(QString::fromStdString(languages_.TranslateCaption(text, languageIndex)),
                           CaptionFont(*caption));
  }
  QFont statusFont = skinFont_;
  statusFont.setPointSize(kStatusPointSize);
  statusLine_->setFont(statusFont);
  // The application display name follows the language's title.
  QApplication::setApplicationDisplayName(QString::fromStdString(language.Title()));
  dpiPage_->ApplyTexts(language, skinFont_.family());
  lightingPage_->ApplyTexts(language, skinFont_.family());
  macroPage_->ApplyTexts();
  updatePage_->ApplyTexts(language);
}

// The key page stays covered until ShowLanguageChosen uncovers it.
void MainWindow::SwitchLanguage(int languageIndex) {
  frame_->CoverKeyPage(true);  // Disable_All_1 while the window is rebuilt
  if (ApplySkinSet(languageIndex)) {
    // Adopted only on success; after a failed skin read the old language stays and
    // ShowLanguageChosen shows its button again.
    languageIndex_ = languageIndex;
    RefreshAPPage();
  }
  ShowLanguageChosen();
}

// With languageIndex_ 2, kLanguage2 shows state 3 (pressed), the others state 1, and the second
// radio is checked.
void MainWindow::ShowLanguageChosen() {
  static constexpr MainAction kLanguageButtons[] = {MainAction::kLanguage1, MainAction::kLanguage2,
                                                    MainAction::kLanguage3};
  for (int n = 1; n <= kLanguageCount; ++n)
    mainButtons_->SetPictures(kLanguageButtons[n - 1], n == languageIndex_ ? 3 : 1);
  // The language in use keeps its pressed look when the other buttons go back to normal.
  mainButtons_->KeepPressed(kLanguageButtons[languageIndex_ - 1]);
  static_cast<QRadioButton*>(languageRadios_[static_cast<std::size_t>(languageIndex_ - 1)])->setChecked(true);
  frame_->CoverKeyPage(false);
}

// In the no-device state page 1 is shown; otherwise the checked radio picks the page, radio 5
// giving page 3, and a radio not in the table leaves page 1.
void MainWindow::RefreshAPPage() {
  int page = 1;
  if (!noDeviceShown_) {
    const int radio = frame_->CheckedRadio();
    if (radio == 8) return;  // the engineer page stays as it is
    for (const PageButton& p : kPageButtons)
      if (p.radio == radio) page = p.page;
  }
  ShowPage(page);
  frame_->FitWindowToPage(page);
}

void MainWindow::ShowHint(const QString& hint) { statusLine_->setText(hint); }

// Status tips are consumed here and never passed on to QWidget::event.
bool MainWindow::event(QEvent* event) {
  // Status tips of every control under the window arrive here (ShowHint).
  if (event->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  // The window shape is applied each time the window is shown.
  frame_->ApplyWindowShape();
  QWidget::showEvent(event);
}

// Passes the page to the frame, which switches to it.
void MainWindow::ShowPage(int page) {
  frame_->ShowPage(page);
  // The engineer page has no status line.
  if (statusLine_) statusLine_->setVisible(page != PageFrame::kEngineerPage);
}

void MainWindow::ShowMessageId(int id) {
  dialogs_.Message(QString::fromStdString(languages_.Table(languageIndex_).Text(id)), skinFont_.family());
}

// Page buttons are handled first by RunPageButton; the switch covers the rest.
void MainWindow::OnMainAction(MainAction action) {
  if (FindPageButton(action)) {
    RunPageButton(action);
    return;
  }
  MouseSession& session = services_->session;
  switch (action) {
    case MainAction::kPreset1:
    case MainAction::kPreset2:
    case MainAction::kPreset3: {
      mainButtons_->SetPictures(action, 3);
      // The enum distance gives the preset number: kPreset2 gives 2.
      const int n = 1 + static_cast<int>(action) - static_cast<int>(MainAction::kPreset1);
      ApplyPreset(session, n);  // without a mouse it shows the message itself
      break;
    }
    case MainAction::kMinimise:
      showMinimized();
      break;
    case MainAction::kExit:
      close();
      break;
    case MainAction::kWeb:
      // The pressed picture is set whether or not the web link is enabled.
      mainButtons_->SetPictures(action, 3);
      if (global_.webEnable) QDesktopServices::openUrl(QUrl(QString::fromStdString(global_.web)));
      break;
    case MainAction::kLanguage1:
    case MainAction::kLanguage2:
    case MainAction::kLanguage3:
      // kLanguage3 gives language 3 by the same enum distance.
      SwitchLanguage(1 + static_cast<int>(action) - static_cast<int>(MainAction::kLanguage1));
      break;
    case MainAction::kSave:
    case MainAction::kLoad:
      mainButtons_->SetPictures(action, 3);
      if (action == MainAction::kSave) profileFiles_->Save();
      else profileFiles_->Load();
      break;
    default:
      break;
  }
}

// The flag makes later ShowModePage calls return to the engineer page.
void MainWindow::StayOnEngineerPage() {
  stayOnEngineerPage_ = true;
  OpenEngineerPage();
}

void MainWindow::OpenEngineerPage() {
  HideAllMenu();
  // The frame enters the page before showing it, so the engineer page's entry work runs first.
  frame_->CheckRadio(8);
  frame_->EnterPage(PageFrame::kEngineerPage);
  ShowPage(PageFrame::kEngineerPage);
  frame_->FitWindowToPage(PageFrame::kEngineerPage);
}

// Preconditions in order: a device must be open (else the not-found message), the no-device
// display must not be up, and mode buttons do nothing while the session is refreshing.
void MainWindow::RunPageButton(MainAction action) {
  const PageButton& button = *FindPageButton(action);
  const bool mode = button.page == 1;
  if (!services_->transport.DeviceOpen()) {
    ShowMessageId(message::kDeviceNotFound);
    return;
  }
  if (noDeviceShown_) return;
  if (mode && services_->session.Refreshing()) return;
  const bool engineer = action == MainAction::kEngineerPage;
  // The engineer page keeps the blockers down; other pages block input until the switch is done.
  if (!engineer) ShowInputBlockers();
  HideAllMenu();
  mainButtons_->ShowAllNormal();
  noDeviceShown_ = false;
  frame_->CheckRadio(button.radio);
  // The button's own work.
  if (mode) ApplyMode(static_cast<Mode>(button.radio - 1), true);
  // Entry runs before showing, so a page's lazy build happens first.
  frame_->EnterPage(button.page);
  ShowPage(button.page);
  frame_->FitWindowToPage(button.page);
  // Set after ShowAllNormal so only this button looks pressed.
  mainButtons_->SetPictures(action, 3);
  HideInputBlockers();
}

void MainWindow::ApplyMode(Mode mode, bool writeToMouse) {
  // shownMode_ is stored first; the menu layout below is figured from it.
  shownMode_ = mode;
  // The image copy takes what the mouse is sent, and the user section's checksum follows.
  if (writeToMouse) {
    // The mode's bytes go to the mouse and the same bytes into the image copy.
    WriteFieldBytes(services_->link, services_->session.State().ImageMirror, ModeButtonWrites(mode, modeSwitches_));
    SetCurrentProfile(mode);
  }
  ApplyMenuLayout(ModeMenuLayoutFor(mode, modeSwitches_, comboKey8Enable_));
  // Only office and game show a profile; the third mode keeps the keys of the profile shown
  // before.
  if (mode == Mode::kOffice) RefreshProfileKeys(1);
  if (mode == Mode::kGame) RefreshProfileKeys(2);
  dpiPage_->RefreshAIMKey();
}

// The engineer page's entry uses 194 and 314.
void MainWindow::SetMenuHeights(int mainHeight, int specialHeight) {
  // The function menus are found by name; a menu that is not built changes nothing.
  for (const auto& [name, h] : {std::pair{"Pnl_Main", mainHeight}, std::pair{"Pnl_Special", specialHeight}})
    if (QWidget* w = findChild<QWidget*>(name)) w->resize(w->width(), h);
}

void MainWindow::ApplyMenuLayout(const ModeMenuLayout& layout) {
  // An empty optional leaves the named control's position unchanged.
  auto top = [this](const char* name, std::optional<int> y) {
    if (QWidget* w = findChild<QWidget*>(name); w && y) w->move(w->x(), *y);
  };
  // An empty optional leaves the control's visibility unchanged.
  auto shown = [this](const char* name, std::optional<bool> on) {
    if (QWidget* w = findChild<QWidget*>(name); w && on) w->setVisible(*on);
  };
  SetMenuHeights(layout.mainHeight, layout.specialHeight);
  top("Key_BtnEFT", layout.buttonEffectTop);
  top("Key_FireMacroKey", layout.fireMacroKeyTop);
  shown("Key_Profile1", layout.profile1Shown);
  // Key_Profile2 is moved to y 1 whenever profile2Shown holds any value, true or false.
  if (layout.profile2Shown) top("Key_Profile2", 1);
  shown("Key_Profile2", layout.profile2Shown);
  shown("IB_ComboKey8", layout.comboKey8Shown);
  shown("Img_ComboKey8", layout.comboKey8Shown);
}

// Each button's code is four mirror bytes from that profile's button offset; naming effects are
// collected over all twelve and handed to the assignment screens once.
void MainWindow::RefreshProfileKeys(int profile) {
  shownProfile_ = profile;
  const MouseSession& session = services_->session;
  const Mirror& m = session.State().ImageMirror;
  CodeNameContext naming = assignment_->Naming();
  for (int b = 1; b <= 12; ++b) {
    const std::size_t at = profile == 1 ? image::Profile1ButtonOffset(b) : image::Profile2ButtonOffset(b);
    const FunctionCode code(m[at], m[at + 1], m[at + 2], m[at + 3]);
    if (auto* caption = Page(1)->findChild<CaptionLabel*>(QString("Key%1").arg(b)))
      caption->SetFittedText(QString::fromStdString(FunctionCodeName(code, naming)), CaptionFont(*caption));
  }
  assignment_->TakeNamingEffects(naming.effects);
}

// Office and game only: the third mode changes nothing here. The mode indexes the button table and
// checks radio mode + 1.
void MainWindow::ShowModeLook(Mode mode) {
  static constexpr MainAction kModeButtons[] = {MainAction::kOfficeMode, MainAction::kGameMode};
  if (mode == Mode::kThird) return;
  mainButtons_->ShowAllNormal();
  mainButtons_->SetPictures(kModeButtons[static_cast<int>(mode)], 3);
  frame_->CheckRadio(static_cast<int>(mode) + 1);
  shownMode_ = mode;
  ApplyMenuLayout(ModeMenuLayoutFor(mode, modeSwitches_, comboKey8Enable_));
  ShowPage(1);
  RefreshProfileKeys(mode == Mode::kOffice ? 1 : 2);
  dpiPage_->RefreshAIMKey();
  SetCurrentProfile(mode);
}

void MainWindow::SetCurrentProfile(Mode mode) {
  // The profile is stored as the Mode value: office 0, game 1, third 2.
  modeSwitches_.profile = static_cast<int>(mode);
  assignment_->ShowCurrentProfile();
}

// The session is reset to no device, noDeviceShown_ blocks the page buttons, and every screen is
// refilled for profile 1 in office mode.
void MainWindow::RefreshErrorAP() {
  services_->session.InitNoDevice();
  noDeviceShown_ = true;
  frame_->CheckRadio(1);
  ShowPage(1);
  RefreshProfileKeys(1);
  mainButtons_->ShowAllNormal();
  mainButtons_->SetPictures(MainAction::kOfficeMode, 3);
  shownMode_ = Mode::kOffice;
  ApplyMenuLayout(ModeMenuLayoutFor(shownMode_, modeSwitches_, comboKey8Enable_));
  fire_->FillScreens();
  dpiPage_->FillScreens();
  lightingPage_->FillScreens();
  assignment_->FillScreens();
}

void MainWindow::FillScreens() {
  const Mirror& m = services_->session.State().ImageMirror;
  // The low nibble is the mode, the high nibble the colour: 0x31 gives mode 1 and colour 3.
  const int mode = m[image::kModeAndProfileColour] & 0x0F;
  const int colour = m[image::kModeAndProfileColour] >> 4;
  // A mode above 2 leaves the stored profile as it was.
  if (mode <= 2) modeSwitches_.profile = mode;
  if (colour <= 9) modeSwitches_.profileColour = colour;
  // Colour 15 is stored as 10; colours 10..14 leave the stored colour unchanged.
  if (colour == 15) modeSwitches_.profileColour = 10;
  // Only an entry the lookup recognises replaces the button effect.
  if (const auto effect = ButtonEffectEntry(m[image::kButtonEffect])) modeSwitches_.buttonEffect = *effect;
  // The fire keys first: naming the buttons' codes reads them.
  fire_->FillScreens();
  dpiPage_->FillScreens();
  lightingPage_->FillScreens();
  RefreshProfileKeys(shownProfile_);
  assignment_->FillScreens();
}

// Menus close, the caption scroll stops, the macro page forgets the mouse's macros and input is
// unblocked.
void MainWindow::ClearDeviceState() {
  HideAllMenu();
  noDeviceShown_ = false;
  if (hover_) hover_->StopCaptionScroll();  // LabelRun stops with the mouse gone
  macroPage_->ClearDeviceState();           // "Base Macro" lists the macros of a mouse that is here
  HideInputBlockers();
}

// The gate runs the refresh now when the session is quiet and holds it otherwise.
void MainWindow::RequestStatusRefresh(StatusRefresh what) {
  statusGate_.Offer(what, services_->session.Quiet(), [this](StatusRefresh w) { RunStatusRefresh(w); });
}

// Every kind other than the current DPI refreshes the profile status.
void MainWindow::RunStatusRefresh(StatusRefresh what) {
  if (what == StatusRefresh::kCurrentDpi) RefreshCurrentDPIStatus();
  else RefreshCurrentProfileStatus();
}

void MainWindow::RefreshCurrentDPIStatus() {
  // Shown only when the byte arrived.
  if (const auto level = ReadUserByte(services_->session, image::kCurrentDpiLevel)) dpiPage_->ShowCurrentLevel(*level);
}

void MainWindow::RefreshCurrentProfileStatus() {
  const std::optional<std::uint8_t> profile = ReadUserByte(services_->session, image::kModeAndProfileColour);
  // A failed read gives -1, so only a read mode of 0 or 1 changes the look.
  const int mode = profile ? *profile & 0x0F : -1;
  if (mode == 0 || mode == 1) ShowModeLook(static_cast<Mode>(mode));
}

// Only the backgrounds, the engineer page, its logo and its tab sheets move the window; a
// press that another control ignores (a label, a picture, a blocker) does not.
bool MainWindow::MovesTheWindow(const QWidget* pressed) const {
  // Matched by object name against the control under the press.
  static const QStringList kMovers = {"Img_Base_1", "Img_Base_2", "Img_Base_3", "Img_Base_4",
                                      "Img_Base_5", "Img_Base_6", "gbPage7",    "Img_Logo4",
                                      "Pg_Parameter", "ts_Engineer", "ts_Gun",  "ts_Operator"};
  return pressed && kMovers.contains(pressed->objectName());
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  // A press no control took: the menus close; on a background the window moves.
  HideAllMenu();
  // Only a left press on a listed control starts the move; any press that reaches the window
  // closes the menus.
  if (event->button() == Qt::LeftButton && MovesTheWindow(childAt(event->position().toPoint())))
    windowMover_();
  QWidget::mousePressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // FormCloseQuery: no further transfer starts (not even one a wait in progress would begin
  // once it ends); closing is always allowed.
  devTimer_.stop();
  // The timer stops first so no watch tick begins a transfer, then the reader, then the transport
  // is shut down.
  if (statusReader_) statusReader_->Stop();
  services_->transport.Shutdown();
  busy_->hide();
  if (tray_) tray_->hide();  // the tray icon is released with the window
  event->accept();
}

}  // namespace orvane
