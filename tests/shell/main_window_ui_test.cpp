// The main window offscreen on the simulated mouse with a virtual clock.

#include <gtest/gtest.h>

#include "shell/window_fixture.h"
#include "skin/term_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "device/hidraw_tree.h"
#include "device/simulated_mouse.h"
#include "device/tracing_backend.h"
#include "image/image_layout.h"
#include "image/whole_image_ops.h"
#include "shell/main_window_view.h"

namespace orvane {
namespace {

class MainWindowTest : public testing::WindowTest {
 protected:
  std::vector<std::string> ConfigWrites() const {
    std::vector<std::string> out;
    for (const TraceEntry& e : stack->Tracer()->Entries())
      if (e.kind == 'S' && e.bytes[0] == 0x40 && e.bytes[1] == 0x05) out.push_back(FormatTraceEntry(e));
    return out;
  }

  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    for (const TraceEntry& e : stack->Tracer()->Entries()) lines.push_back(FormatTraceEntry(e));
    return lines;
  }

  // Message Str022 in language 1, the language every start begins with.
  static QString NotFound() { return QString::fromStdString(LanguageSet::LoadBuiltIn().Table(1).Text(22)); }
};

TEST_F(MainWindowTest, StartsOnTheNoDeviceDisplayBehindTheBlockers) {
  EXPECT_EQ(window->objectName(), "TForm1");
  EXPECT_EQ(window->size(), QSize(1030, 662));
  EXPECT_TRUE(window->NoDeviceShown());
  // The language step let go of the button page; the other pages stay blocked.
  EXPECT_FALSE(Find("Disable_All_1")->isVisible());
  for (int n = 2; n <= 5; ++n) EXPECT_FALSE(Find(QString("Disable_All_%1").arg(n))->isHidden()) << n;
  EXPECT_EQ(Picture("Img_Lang1_1"), "SetS_03");
  EXPECT_TRUE(Find("gbPage1")->isVisible());
  EXPECT_FALSE(Find("gbPage2")->isVisible());
  EXPECT_EQ(Picture("Img_Main_1"), "SetS_03");
  EXPECT_EQ(Picture("Img_Switch_3"), "SetS_01");
  // Factory image 1 is shown: button 1 of profile 1 is the left key.
  EXPECT_EQ(Caption("Key1"), QString::fromUtf8("Левая кнопка"));
  EXPECT_EQ(Caption("Btn_Main_2"), QString::fromUtf8("Офисный режим"));
  EXPECT_TRUE(stack->Tracer()->Entries().empty());
}

TEST_F(MainWindowTest, TheFirstTickReadsTheMouseAndReleasesTheWindow) {
  ReadMouse();
  EXPECT_FALSE(window->NoDeviceShown());
  EXPECT_FALSE(Find("Disable_All_1")->isVisible());
  EXPECT_FALSE(window->Services().session.Refreshing());
  EXPECT_FALSE(window->Busy().isVisible());
}

TEST_F(MainWindowTest, GameModeWritesTheUserSectionAndShowsProfileTwo) {
  ReadMouse();
  stack->Tracer()->Clear();
  Click("Btn_Switch_1");  // the shipped layout has GD_Enable on and BE_Enable off
  // The five bytes, then the user section's fresh checksum.
  const auto writes = ConfigWrites();
  ASSERT_EQ(writes.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 5),
            (std::vector<std::string>{"S 40 05 00 A4 01 00 00 01", "S 40 05 00 A7 04 00 00 01",
                                      "S 40 05 00 A8 0F 00 00 01", "S 40 05 00 A9 00 00 00 01",
                                      "S 40 05 00 AA 18 00 00 01"}));
  EXPECT_EQ(writes[5].substr(0, 14), "S 40 05 00 BF ");
  EXPECT_TRUE(Find<QRadioButton>("rb_2")->isChecked());
  EXPECT_EQ(Picture("Img_Switch_4"), "SetS_03");
  EXPECT_EQ(Picture("Img_Main_4"), "SetS_01");
  EXPECT_EQ(Picture("Img_Lang1_4"), "SetS_03") << "the language in use stays marked";
  // The image copy holds what the mouse was sent.
  const Mirror& m = window->Services().session.State().ImageMirror;
  EXPECT_EQ(m[164], 0x01);
  EXPECT_TRUE(std::equal(m.begin() + 164, m.begin() + 192, stack->Sim()->Image().begin() + 164));
}

// A live change used to leave the mouse's section checksum stale: the next read repaired the
// whole section with built-in values and the change was lost.
TEST_F(MainWindowTest, ALiveChangeSurvivesAReplug) {
  ReadMouse();
  Click("Btn_Switch_1");
  stack->Sim()->Unplug();
  window->Watch().DevTimerTimer();
  stack->Sim()->Plug();
  ReadMouse();
  MouseSession& session = window->Services().session;
  EXPECT_FALSE(session.LastRepairs().Any());
  EXPECT_EQ(session.State().ImageMirror[164] & 0x0F, 1);
  window->OpenEngineerPage();
  EXPECT_EQ(Find<QComboBox>("cb_Profile")->currentIndex(), 1);
}

TEST_F(MainWindowTest, PageButtonsNeedAMouse) {
  Click("Btn_Adv_1");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0], NotFound());
  EXPECT_EQ(window->CurrentPage(), 1);
}

TEST_F(MainWindowTest, PageButtonsSwitchPagesOnceTheMouseIsRead) {
  ReadMouse();
  Click("Btn_Adv_2");
  EXPECT_EQ(window->CurrentPage(), 2);
  EXPECT_TRUE(Find("gbPage2")->isVisible());
  EXPECT_FALSE(Find("gbPage1")->isVisible());
  EXPECT_TRUE(Find<QRadioButton>("rb_4")->isChecked());
  EXPECT_EQ(Picture("Img_Adv_3"), "SetS_03");
  window->OnMainAction(MainAction::kEngineerPage);
  EXPECT_EQ(window->size(), QSize(1256, 680));
}

TEST_F(MainWindowTest, TheMouseOwnProfileKeyShowsTheOtherMode) {
  ReadMouse();
  ASSERT_TRUE(stack->Sim()->PressProfileKey());
  // The status reader posts the refresh; let it arrive.
  for (int i = 0; i < 200 && !Find<QRadioButton>("rb_2")->isChecked(); ++i) {
    QTest::qWait(10);
  }
  EXPECT_TRUE(Find<QRadioButton>("rb_2")->isChecked());
  EXPECT_EQ(Picture("Img_Switch_1"), "SetS_03");
}

TEST_F(MainWindowTest, UnplugForgetsTheMouse) {
  ReadMouse();
  stack->Sim()->Unplug();
  window->Watch().DevTimerTimer();
  EXPECT_FALSE(window->Services().transport.DeviceOpen());
  Click("Btn_Breath_1");
  EXPECT_EQ(dialogs.shown.back(), NotFound());
}

TEST_F(MainWindowTest, ModeButtonsLayOutTheFunctionMenus) {
  ReadMouse();
  Click("Btn_Switch_1");  // GD on, BE off in the shipped layout
  EXPECT_EQ(Find("Pnl_Main")->height(), 194);
  EXPECT_EQ(Find("Pnl_Special")->height(), 290);
  EXPECT_EQ(Find("Key_BtnEFT")->y(), 289);
  EXPECT_EQ(Find("Key_FireMacroKey")->y(), 217);
  EXPECT_FALSE(Find("Key_Profile1")->isHidden());
  EXPECT_TRUE(Find("Key_Profile2")->isHidden());
  EXPECT_FALSE(Find("IB_ComboKey8")->isHidden());
  Click("Btn_Main_1");
  EXPECT_EQ(Find("Pnl_Main")->height(), 170);
  EXPECT_EQ(Find("Pnl_Special")->height(), 218);
  EXPECT_TRUE(Find("Key_Profile1")->isHidden());
  EXPECT_FALSE(Find("Key_Profile2")->isHidden());
  EXPECT_EQ(Find("Key_Profile2")->y(), 1);
  EXPECT_TRUE(Find("IB_ComboKey8")->isHidden());
}

TEST_F(MainWindowTest, EngineerPageButtonsServeTheSameHandlers) {
  ReadMouse();
  window->OpenEngineerPage();
  // Captions follow the system's locale, through the term table.
  const int terms = TermLanguageForLocale(LocaleNameFromEnvironment());
  EXPECT_EQ(Find<QPushButton>("Btn_Main_6")->text().toStdString(), *FindTerm(0, terms));
  EXPECT_EQ(Find<QPushButton>("Btn_Save_6")->text().toStdString(), *FindTerm(9, terms));
  stack->Tracer()->Clear();
  Find<QPushButton>("Btn_Switch_6")->click();
  EXPECT_EQ(window->CurrentPage(), 1);
  EXPECT_TRUE(Find<QRadioButton>("rb_2")->isChecked());
  EXPECT_EQ(ConfigWrites().size(), 6u);  // five bytes and the checksum
  Find<QPushButton>("Btn_Adv_6")->click();
  EXPECT_EQ(window->CurrentPage(), 2);
}

TEST_F(MainWindowTest, EngineerButtonShowsBothProfilesAfreshWithoutWriting) {
  ReadMouse();
  window->OpenEngineerPage();
  const LanguageSet languages = LanguageSet::LoadBuiltIn();
  const LanguageTable& language = languages.Table(1);
  // Game profile button 1 becomes the right key behind the page's back.
  Mirror& image = window->Services().session.State().ImageMirror;
  const std::size_t at = image::Profile2ButtonOffset(1);
  image[at] = 0x01, image[at + 1] = 0x02, image[at + 2] = 0x00, image[at + 3] = 0x00;
  stack->Tracer()->Clear();
  Find<QPushButton>("Btn_Engineer_6")->click();
  EXPECT_EQ(Find<QPushButton>("btn_Key201")->text().toStdString(), language.Text(211));
  EXPECT_EQ(window->CurrentPage(), 7);
  EXPECT_TRUE(stack->Tracer()->Entries().empty());
}

TEST_F(MainWindowTest, EngineerLogoMovesTheWindowAndCloseEndsIt) {
  ReadMouse();
  window->OpenEngineerPage();
  QWidget* logo = Find("Img_Logo4");
  ASSERT_TRUE(logo->isVisible());
  // Nothing the page builds later covers the logo: a press there reaches it (and, untaken,
  // the window, which hides the menus and moves).
  const QPoint centre = logo->mapTo(window.get(), logo->rect().center());
  EXPECT_EQ(window->childAt(centre), logo);
  Click("btn_Key101");
  ASSERT_TRUE(Find("Pnl_Main")->isVisible());
  QTest::mousePress(logo, Qt::LeftButton);
  EXPECT_FALSE(Find("Pnl_Main")->isVisible());
  QWidget* close = Find("Btn_Close");
  EXPECT_EQ(Picture("Btn_Close"), "ExitS_01");
  EXPECT_TRUE(window->rect().contains(close->mapTo(window.get(), close->rect().bottomRight())));
  Click("Btn_Close");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->Services().transport.DeviceOpen());
}

// Before any mouse is found the button page answers (its page buttons say there is no mouse,
// and the borderless window can be minimised and closed); the other pages stay blocked until
// the first device event.
TEST_F(MainWindowTest, WithoutAMouseTheButtonPageAnswersAndTheWindowCanBeClosed) {
  for (const char* name : {"Btn_Adv_1", "Key1", "Btn_Main_1", "Btn_Confirm1_1", "Btn_Mini_1", "Btn_Exit_1"}) {
    QWidget* control = Find(name);
    const QPoint centre = control->mapTo(window.get(), control->rect().center());
    EXPECT_EQ(window->childAt(centre), control) << name;
  }
  for (int n = 2; n <= 5; ++n) EXPECT_FALSE(Find(QString("Disable_All_%1").arg(n))->isHidden()) << n;
  Click("Btn_Adv_1");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0], NotFound());
  Click("Btn_Mini_1");
  EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
  Click("Btn_Exit_1");
  EXPECT_FALSE(window->isVisible());
}

// The mouse's own key pressed in the middle of a transfer: the status reader's refresh, which
// arrives as a queued call run by the busy window's event processing, waits until the
// transfer is over instead of slipping its own read between the transfer's reports.
class MouseKeyDuringTransfer : public MainWindowTest {
 protected:
  // The key is pressed `after` reports from now and its refresh delivered right then, as the
  // reader's queued call would be; then `start` runs the transfer, which begins with
  // `command` and goes on with 293 replies ('G') or data reports ('S').
  void Expect(const char* command, char piece, std::uint64_t after, const std::function<void()>& start) {
    ReadMouse();
    SimulatedMouse& sim = *stack->Sim();
    requestAt_ = sim.ReportCount() + after;
    sim.AddFault(PressDpiUpAfter(requestAt_));
    QMetaObject::invokeMethod(window.get(), [this] { DeliverWhenDue(); }, Qt::QueuedConnection);
    stack->Tracer()->Clear();
    start();
    for (int i = 0; i < 400 && !refreshed(); ++i) QTest::qWait(5);
    ASSERT_TRUE(delivered_);
    ASSERT_TRUE(refreshed()) << "the held refresh runs once all is quiet";
    std::vector<std::string> host;  // what the tool sent and fetched, the mouse's input aside
    for (const std::string& line : Trace())
      if (line[0] != 'I') host.push_back(line);
    const auto first = std::find_if(host.begin(), host.end(),
                                    [&](const std::string& l) { return l.rfind(command, 0) == 0; });
    ASSERT_NE(first, host.end());
    ASSERT_GE(host.end() - first, 294);
    for (auto it = first + 1; it != first + 294; ++it) EXPECT_EQ((*it)[0], piece) << *it;
    EXPECT_EQ(window->Services().session.State().ImageMirror[image::kCurrentDpiLevel],
              sim.Image()[image::kCurrentDpiLevel]);
  }

 private:
  // Looks at the mouse's report count each time the window lets events run.
  void DeliverWhenDue() {
    if (stack->Sim()->ReportCount() < requestAt_) {
      QMetaObject::invokeMethod(window.get(), [this] { DeliverWhenDue(); }, Qt::QueuedConnection);
      return;
    }
    delivered_ = true;
    window->RequestStatusRefresh(StatusRefresh::kCurrentDpi);
  }
  // The refresh reads the current DPI level (byte 166) from the mouse.
  bool refreshed() const {
    const auto lines = Trace();
    return std::find(lines.begin(), lines.end(), "S 40 09 00 A6 00 01 00 00") != lines.end();
  }

  std::uint64_t requestAt_ = 0;
  bool delivered_ = false;
};

TEST_F(MouseKeyDuringTransfer, AFullReadIsNotBrokenInto) {
  // Saving a profile reads the mouse in full first.
  const QString path = QDir::tempPath() + QString("/orvane-key-%1.bin").arg(QCoreApplication::applicationPid());
  dialogs.answers.push_back({true, path});
  Expect("S 40 09 00 00 08 00", 'G', 100, [this] { Click("Btn_Save_1"); });
  QFile::remove(path);
}

TEST_F(MouseKeyDuringTransfer, AWholeImageWriteIsNotBrokenInto) {
  // The preset reads the mouse's own code (150 reports), then writes the image.
  Expect("S 40 07 00 00 08 00", 'S', 250, [this] { Click("Btn_Confirm1_1"); });
}

// A refresh whose read lost its reply keeps what the image copy held: 0xFF would otherwise go
// to the mouse with the next write of the user section.
TEST_F(MainWindowTest, AStatusRefreshKeepsOnlyWhatArrived) {
  ReadMouse();
  Mirror& m = window->Services().session.State().ImageMirror;
  const Mirror before = m;
  SimulatedMouse& sim = *stack->Sim();
  sim.AddFault(FailFetch(sim.GetFeatureCount() + 1));
  window->RefreshCurrentDPIStatus();
  sim.AddFault(FailFetch(sim.GetFeatureCount() + 1));
  window->RefreshCurrentProfileStatus();
  EXPECT_EQ(m, before);
  EXPECT_TRUE(Find<QRadioButton>("rb_1")->isChecked());
  // A good read is kept, so later writes figure the checksum on the mouse's own value.
  ASSERT_TRUE(sim.PressDpiKey(1));
  window->RefreshCurrentDPIStatus();
  EXPECT_EQ(m[image::kCurrentDpiLevel], sim.Image()[image::kCurrentDpiLevel]);
}

TEST_F(MainWindowTest, AWindowClosedDuringTheSettleWaitOpensNoMouse) {
  // The close arrives while the device watch waits for the new device to settle.
  QMetaObject::invokeMethod(window.get(), [this] { window->close(); }, Qt::QueuedConnection);
  window->Watch().DevTimerTimer();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(stack->Tracer()->Entries().empty());
  EXPECT_FALSE(window->Services().transport.DeviceOpen());
  window->Watch().DevTimerTimer();  // a tick after the close does nothing either
  EXPECT_TRUE(stack->Tracer()->Entries().empty());
}

// Only the backgrounds, the engineer page, its logo and its tab sheets move the window; a
// quick press (a touchpad tap) on anything else must stay a click.
TEST_F(MainWindowTest, OnlyTheBackgroundsMoveTheWindow) {
  ReadMouse();
  int moves = 0;
  window->SetWindowMover([&] { ++moves; });
  // A point of the control where nothing lies over it, as the pointer finds it.
  const auto press = [&](const QString& name) {
    QWidget* w = Find(name);
    for (int y = 1; y < w->height(); y += 4)
      for (int x = 1; x < w->width(); x += 4)
        if (window->childAt(w->mapTo(window.get(), QPoint(x, y))) == w) {
          QTest::mousePress(w, Qt::LeftButton, {}, QPoint(x, y));
          QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(x, y));
          return true;
        }
    return false;
  };
  struct Case {
    const char* name;
    bool moves;
  } cases[] = {{"Img_Base_1", true}, {"Img_P1", false},    {"Key1", false},
               {"Img_Main_1", false}, {"Btn_Main_1", false}, {"Btn_Mini_1", false}};
  for (const Case& c : cases) {
    moves = 0;
    ASSERT_TRUE(press(c.name)) << c.name;
    EXPECT_EQ(moves, c.moves ? 1 : 0) << c.name;
  }
  window->OpenEngineerPage();
  for (const Case& c : {Case{"Img_Logo4", true}, Case{"ts_Operator", true}, Case{"Btn_Close", false},
                        Case{"btn_Key101", false}}) {
    moves = 0;
    ASSERT_TRUE(press(c.name)) << c.name;
    EXPECT_EQ(moves, c.moves ? 1 : 0) << c.name;
  }
}

// `--engineer`: the page the engineer works on stays after every read of the mouse.
TEST_F(MainWindowTest, TheEngineerStartStaysOnTheEngineerPage) {
  window->StayOnEngineerPage();
  ReadMouse();
  EXPECT_EQ(window->CurrentPage(), 7);
  EXPECT_EQ(window->size(), QSize(1256, 680));
  ASSERT_TRUE(ApplyPreset(window->Services().session, 2));  // ends in a read after the restart
  EXPECT_EQ(window->CurrentPage(), 7);
}

TEST_F(MainWindowTest, UnplugEmptiesTheMouseMacroList) {
  ReadMouse();
  window->Assignment().SetDeviceMacros({{true, 0x01F0, "Reload"}});
  stack->Sim()->Unplug();
  window->Watch().DevTimerTimer();
  Click("Key3");
  QTest::mouseMove(Find("Key_Macro"));
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), Find("Key_Macro")->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(Find("Key_Macro"), &enter);
  EXPECT_FALSE(Find("LB_Name")->isVisible());
  EXPECT_EQ(Find<QListWidget>("LB_Name")->count(), 0);
}

// Without the udev rule the mouse's hidraw node may not be opened, so the device watch never
// counts it and nothing would ever happen: the window says once which node and what to do.
TEST(MainWindowAccess, AMouseThatMayNotBeOpenedIsNamedOnce) {
  testing::HidrawTree tree;
  tree.AddEntry("hidraw4", testing::Uevent("0003:00001209:00000001"), "orvane_mouse.bin");
  tree.AddLockedNode("hidraw4");
  DeviceStackOptions options;
  options.hidrawRoot = tree.SysRoot();
  options.devRoot = tree.DevRoot();
  std::string error;
  DeviceStack::Failure failure;
  auto stack = DeviceStack::Create(options, error, failure);
  ASSERT_TRUE(stack) << error;
  ScriptedDialogs dialogs;
  MainWindow window(*stack, dialogs, std::nullopt);
  const testing::NoFileAccessOverride asAUser;
  window.Watch().DevTimerTimer();
  window.Watch().DevTimerTimer();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  for (const std::string& part : {tree.DevNode("hidraw4"), std::string("packaging/70-orvane-mouse.rules"),
                                  std::string("sudo udevadm control --reload && sudo udevadm trigger")})
    EXPECT_TRUE(dialogs.shown[0].contains(QString::fromStdString(part))) << part;
  EXPECT_TRUE(window.NoDeviceShown());
}

TEST_F(MainWindowTest, SaveProfileWritesTheChosenFileOnce) {
  ReadMouse();
  const QString folder = QDir::tempPath() + QString("/orvane-save-%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(folder);
  struct Case {
    QString chosen, written;
  } cases[] = {{folder + "/one", folder + "/one.bin"}, {folder + "/two.bin", folder + "/two.bin"}};
  for (const Case& c : cases) {
    dialogs.answers.push_back({true, c.chosen});
    Click("Btn_Save_1");
    QFile file(c.written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written.toStdString();
    const QByteArray bytes = file.readAll();
    const Image mouse = stack->Sim()->Image();
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(mouse.data()), 2048));
  }
  EXPECT_FALSE(QFile::exists(folder + "/two.bin.bin"));
  QDir(folder).removeRecursively();
}

TEST_F(MainWindowTest, LoadProfileSendsTheFileAndReadsTheMouseAgain) {
  ReadMouse();
  const QString path = QDir::tempPath() + QString("/orvane-load-%1.bin").arg(QCoreApplication::applicationPid());
  Image file = stack->Sim()->Image();
  file[170] = 0x18;  // a changed offset value
  file[191] = 0;     // and a user checksum that no longer fits: sent as it is
  {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(file.data()), 2048);
  }
  const int reads = window->Services().session.FullReadCount();
  dialogs.answers.push_back({true, path});
  Click("Btn_Load_1");
  EXPECT_EQ(stack->Sim()->Image(), file);
  EXPECT_EQ(window->Services().session.FullReadCount(), reads + 1);
  EXPECT_TRUE(window->Services().session.LastRepairs().user);
  // Cancelling the dialog sends nothing.
  stack->Tracer()->Clear();
  dialogs.answers.push_back({false, QString()});
  Click("Btn_Load_1");
  EXPECT_TRUE(stack->Tracer()->Entries().empty());
  QFile::remove(path);
}

}  // namespace
}  // namespace orvane
