// Button assignment on the window: the function menu opened from the key page and from the
// engineer page, picks, the left-button rule, the combination toggles and Combo Enable.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "buttons/assignment_screens_view.h"
#include "device/simulated_mouse.h"
#include "device/tracing_backend.h"
#include "image/image_layout.h"
#include "shell/window_fixture.h"

namespace orvane {
namespace {

class AssignmentTest : public testing::WindowTest {
 protected:
  static QString Text(int id) { return QString::fromStdString(LanguageSet::LoadBuiltIn().Table(1).Text(id)); }
  Mirror& Image() { return window->Services().session.State().ImageMirror; }
  std::vector<std::uint8_t> Bytes(std::size_t first, std::size_t count) {
    return {Image().begin() + static_cast<std::ptrdiff_t>(first),
            Image().begin() + static_cast<std::ptrdiff_t>(first + count)};
  }
  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    for (const TraceEntry& e : stack->Tracer()->Entries()) lines.push_back(FormatTraceEntry(e));
    return lines;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : Trace()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  void Hover(const QString& name) {
    QWidget* w = Find(name);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
  }
  // Opens the menu for a caption or button and picks an entry of a submenu.
  void Pick(const QString& opener, const QString& submenuEntry, const QString& leaf) {
    Click(opener);
    Hover(submenuEntry);
    Click(leaf);
  }
  QPoint TopLeftInWindow(const QString& name) { return Find(name)->mapTo(window.get(), QPoint(0, 0)); }
};

TEST_F(AssignmentTest, MenuOpensAtTheCaptionAndSubmenusFollowThePointer) {
  ReadMouse();
  Click("Key1");
  QWidget* main = Find("Pnl_Main");
  ASSERT_TRUE(main->isVisible());
  const QRect key1(TopLeftInWindow("Key1"), Find("Key1")->size());
  EXPECT_EQ(main->pos(), QPoint(key1.x() + key1.width() / 2, key1.y() + key1.height() / 2));
  EXPECT_EQ(Caption("Key_Standard"), " " + Text(200) + " " + Text(201));
  EXPECT_EQ(Caption("ST_Standard"), ">>");

  Hover("Key_Standard");
  QWidget* mouseKeys = Find("Pnl_MseKey");
  ASSERT_TRUE(mouseKeys->isVisible());
  const QRect entry(TopLeftInWindow("Key_Standard"), Find("Key_Standard")->size());
  EXPECT_EQ(mouseKeys->pos(), QPoint(entry.right() + 1 + 2, entry.top()));
  // The entry under the pointer takes the highlight colours of the skin.
  EXPECT_EQ(Find("Key_Standard")->palette().color(QPalette::Window), QColor(200, 72, 24));

  Hover("Key_Special");
  EXPECT_FALSE(mouseKeys->isVisible());
  ASSERT_TRUE(Find("Pnl_Special")->isVisible());
  Hover("Key_CPIKey");
  EXPECT_TRUE(Find("Pnl_CPIKey")->isVisible());
  Hover("Key_Media");  // back on the main menu: the deeper levels close
  EXPECT_FALSE(Find("Pnl_Special")->isVisible());
  EXPECT_FALSE(Find("Pnl_CPIKey")->isVisible());
  EXPECT_TRUE(Find("Pnl_Media")->isVisible());

  Click("Img_Base_1");  // the page background closes every menu
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(Find("Pnl_Media")->isVisible());
}

TEST_F(AssignmentTest, MenuNearTheRightAndBottomEdgesOpensLeftAndAbove) {
  ReadMouse();
  Click("Btn_Switch_1");  // the game mode's taller main menu does not fit below Key12
  Click("Key12");  // the lowest caption of the right column
  QWidget* main = Find("Pnl_Main");
  const QRect key(TopLeftInWindow("Key12"), Find("Key12")->size());
  EXPECT_EQ(main->geometry().right() + 1, key.x() + key.width() / 2);
  EXPECT_EQ(main->geometry().bottom() + 1, key.y() + key.height() / 2);
  // The special keys cannot open right of the main menu with one more level beside them.
  Hover("Key_Special");
  EXPECT_EQ(Find("Pnl_Special")->geometry().right() + 1, main->x());
  Hover("Key_ProfileKey");
  QWidget* profiles = Find("Pnl_Profile");
  EXPECT_EQ(profiles->geometry().right() + 1, Find("Pnl_Special")->x());
  EXPECT_LE(profiles->geometry().bottom(), window->height());
}

TEST_F(AssignmentTest, OfficeProfileKeepsItsOnlyLeftKey) {
  ReadMouse();
  stack->Tracer()->Clear();
  Pick("Key1", "Key_Standard", "Key_Right");
  EXPECT_EQ(Caption("Key1"), Text(210));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0], Text(108));
  EXPECT_EQ(Bytes(192, 4), (std::vector<std::uint8_t>{0x01, 0x01, 0x00, 0x00}));
  EXPECT_TRUE(stack->Tracer()->Entries().empty());
  EXPECT_FALSE(Find("Pnl_Main")->isVisible());
}

TEST_F(AssignmentTest, GameProfilePickIsStoredAndWritten) {
  ReadMouse();
  Click("Btn_Switch_1");
  stack->Tracer()->Clear();
  Pick("Key1", "Key_Standard", "Key_Right");
  EXPECT_EQ(Caption("Key1"), Text(211));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(Bytes(241, 4), (std::vector<std::uint8_t>{0x01, 0x02, 0x00, 0x00}));
  // Both profiles in one block write of 98 bytes, then the user section read back and the
  // profile re-selected.
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);
  EXPECT_EQ(Count("S 40 05 00 A4 0F 00 00 01"), 1);
  // The engineer page, built when first shown, has the game profile's button 1 named alike.
  window->OpenEngineerPage();
  EXPECT_EQ(Find<QPushButton>("btn_Key201")->text(), Text(211));
}

TEST_F(AssignmentTest, GameMenuOffersTheGunEntriesAndTheOtherProfile) {
  ReadMouse();
  Click("Key1");
  EXPECT_FALSE(Find("Key_FireMacro")->isVisible());
  Hover("Key_Special");
  EXPECT_FALSE(Find("Key_FireMacroKey")->isVisible());
  Hover("Key_ProfileKey");
  EXPECT_TRUE(Find("Key_Profile2")->isVisible());
  EXPECT_FALSE(Find("Key_Profile1")->isVisible());

  Click("Btn_Switch_1");  // the shipped layout shows the gun entries in game mode
  Click("Key1");
  EXPECT_TRUE(Find("Key_FireMacro")->isVisible());
  EXPECT_FALSE(Find("Key_TLFireMacro")->isVisible());
  Hover("Key_Special");
  EXPECT_TRUE(Find("Key_FireMacroKey")->isVisible());
  EXPECT_TRUE(Find("Key_AdjustXY")->isVisible());
  EXPECT_EQ(Find("Pnl_Special")->height(), 290);
  Hover("Key_ProfileKey");
  EXPECT_TRUE(Find("Key_Profile1")->isVisible());
  EXPECT_FALSE(Find("Key_Profile2")->isVisible());
  EXPECT_EQ(Find("Pnl_Profile")->height(), 26);
}

QWidget* OpenDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

TEST_F(AssignmentTest, UserDefinedKeepsTheOnlyLeftKeyAndAppliesTheDialogResult) {
  ReadMouse();
  Click("Key1");
  Click("Key_Assembly");  // Key1 is the office profile's only left key
  EXPECT_EQ(OpenDialog("TForm2"), nullptr);

  Pick("Key12", "Key_Standard", "Key_Left");  // a second left key
  Click("Key1");
  Click("Key_Assembly");
  QWidget* dialog = OpenDialog("TForm2");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Find("Disable_All_1")->isVisible());
  stack->Tracer()->Clear();
  QTest::mouseClick(dialog->findChild<QWidget*>("IB_Confirm"), Qt::LeftButton);  // an empty field
  EXPECT_EQ(OpenDialog("TForm2"), nullptr);
  EXPECT_FALSE(Find("Disable_All_1")->isVisible());
  EXPECT_EQ(Caption("Key1"), Text(277));
  EXPECT_EQ(Bytes(192, 4), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);
}

TEST_F(AssignmentTest, BaseMacroListsTheMouseMacrosOnly) {
  ReadMouse();
  Click("Btn_Switch_1");
  Click("Key3");
  Hover("Key_Macro");
  EXPECT_FALSE(Find("LB_Name")->isVisible());

  window->Assignment().SetDeviceMacros({{true, 0x01F0, "Reload"}, {true, 0x0230, "Burst"}});
  Click("Key3");
  Hover("Key_Macro");
  auto* list = Find<QListWidget>("LB_Name");
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 2);
  stack->Tracer()->Clear();
  Q_EMIT list->itemClicked(list->item(1));
  EXPECT_EQ(Caption("Key3"), "Burst");
  EXPECT_EQ(Bytes(241 + 8, 4), (std::vector<std::uint8_t>{0x10, 0x02, 0x30, 0x00}));
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);
}

TEST_F(AssignmentTest, EngineerPageButtonsPickForTheirProfileOrCaptionOnly) {
  ReadMouse();
  window->OpenEngineerPage();
  const Mirror before = Image();
  stack->Tracer()->Clear();
  Pick("btn_Key305", "Key_Standard", "Key_Right");
  EXPECT_EQ(Find<QPushButton>("btn_Key305")->text(), Text(211));
  EXPECT_EQ(Image(), before);
  EXPECT_TRUE(stack->Tracer()->Entries().empty());

  // The menu ends 38 pixels below the button's top, 10 pixels in from its left.
  Click("btn_Key112");
  const QPoint button = TopLeftInWindow("btn_Key112");
  QWidget* main = Find("Pnl_Main");
  EXPECT_EQ(main->x(), button.x() + 10);
  EXPECT_EQ(main->geometry().bottom() + 1, button.y() + 38);
  Hover("Key_Media");
  Click("Key_Mute");
  EXPECT_EQ(Bytes(192 + 44, 4), (std::vector<std::uint8_t>{0x03, 0x00, 0xE2, 0x00}));
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);

  // A combination key goes to the mouse at once as four bytes, then the profiles.
  stack->Tracer()->Clear();
  Pick("btn_ComboKey003", "Key_Special", "Key_LEDSwitch");
  EXPECT_EQ(Find<QPushButton>("btn_ComboKey003")->text(), Text(262));
  EXPECT_EQ(Bytes(135, 4), (std::vector<std::uint8_t>{0x08, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Count("S 40 05 01 87 08 00 00 00"), 1);
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);
  // A press on the tab sheet's empty part closes the menu (and moves the window).
  Click("btn_Key101");
  ASSERT_TRUE(Find("Pnl_Main")->isVisible());
  QTest::mousePress(Find("ts_Operator"), Qt::LeftButton, {}, QPoint(1100, 500));
  EXPECT_FALSE(Find("Pnl_Main")->isVisible());
}

TEST_F(AssignmentTest, FireMacroFileListAssignsOnTheEngineerPage) {
  ReadMouse();
  Click("Btn_Switch_1");  // the gun entries are offered with the game profile shown
  std::array<FunctionCode, kFireMacroFileEntryCount> file{};
  file[1] = FunctionCode(0x0B, 0x12, 0x03, 0x00);  // only entry 2 is used
  window->Assignment().SetFireMacroFile(file);
  window->OpenEngineerPage();
  Click("btn_Key203");
  ASSERT_TRUE(Find("Key_TLFireMacro")->isVisible());
  EXPECT_FALSE(Find("Key_FireMacro")->isVisible());
  Hover("Key_TLFireMacro");
  auto* list = Find<QListWidget>("LB_Script");
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Fire Macro2");
  stack->Tracer()->Clear();
  Q_EMIT list->itemClicked(list->item(0));
  EXPECT_EQ(Find<QPushButton>("btn_Key203")->text(), "Fire Macro2");
  EXPECT_EQ(Bytes(241 + 8, 4), (std::vector<std::uint8_t>{0x0B, 0x12, 0x03, 0x00}));
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);
}

TEST_F(AssignmentTest, ComboEnableRewritesTheNamedButtons) {
  ReadMouse();
  window->OpenEngineerPage();
  auto* backward = Find<QComboBox>("cb_BackCom");
  backward->setCurrentIndex(4);
  Q_EMIT backward->activated(4);  // "0x08"
  // Button 2 of both profiles of the factory image is the back button.
  EXPECT_EQ(Bytes(196, 4), (std::vector<std::uint8_t>{0x01, 0x08, 0x00, 0x08}));
  EXPECT_EQ(Bytes(245, 4), (std::vector<std::uint8_t>{0x01, 0x08, 0x00, 0x08}));
  EXPECT_EQ(Bytes(192, 4), (std::vector<std::uint8_t>{0x01, 0x01, 0x00, 0x00}));
}

TEST_F(AssignmentTest, CombinationTogglesSwitchTheMouseCombinations) {
  ReadMouse();
  stack->Tracer()->Clear();
  Click("IB_ComboKey1");  // Back + Right switches the lighting mode
  EXPECT_EQ(Picture("Img_ComboKey1"), "CbS_E");
  EXPECT_EQ(Bytes(131, 4), (std::vector<std::uint8_t>{0x0E, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Bytes(196, 4), (std::vector<std::uint8_t>{0x01, 0x08, 0x00, 0x02}));
  EXPECT_EQ(window->Assignment().Choices().ledModeCombination, 1);
  EXPECT_EQ(Count("S 40 07 00 C0 00 62"), 1);

  Click("IB_ComboKey3");  // hold the DPI loop key
  EXPECT_EQ(Picture("Img_ComboKey3"), "CbS_E");
  EXPECT_EQ(window->Assignment().Choices().modeSwitchMethod, 2);
  // The DPI loop key's Combo Enable mask follows: a DPI loop picked now carries it too.
  Pick("Key11", "Key_Special", "Key_CPIKey");
  Hover("Key_CPIKey");
  Click("Key_CPI");
  EXPECT_EQ(Bytes(192 + 40, 4), (std::vector<std::uint8_t>{0x09, 0x00, 0x00, 0x08}));
  Click("IB_ComboKey3");  // and off again: every method toggle shows off
  EXPECT_EQ(window->Assignment().Choices().modeSwitchMethod, 0);
  for (int k = 2; k <= 7; ++k) EXPECT_EQ(Picture(QString("Img_ComboKey%1").arg(k)), "CbS_D") << k;
  EXPECT_FALSE(Shown("IB_ComboKey8"));  // only in game mode

  // Without a back button the first toggle does nothing.
  Pick("Key2", "Key_Standard", "Key_Middle");
  const Mirror before = Image();
  Click("IB_ComboKey1");
  EXPECT_EQ(Picture("Img_ComboKey1"), "CbS_E");
  EXPECT_EQ(Image(), before);

  // The engineer page's lists show the stored choices when the page is first built.
  window->OpenEngineerPage();
  EXPECT_EQ(Find<QComboBox>("cb_ChangeLEDModeFun")->currentIndex(), 1);
  EXPECT_EQ(Find<QComboBox>("cb_ChangeFireFun")->currentIndex(), 0);
  EXPECT_EQ(Find<QComboBox>("cb_CPICom")->currentText(), "0x00");
}

// One current profile and one profile colour: a mode button moves the engineer page's
// current profile, and the colour chosen there goes with the next mode button.
TEST_F(AssignmentTest, ModeButtonsAndTheEngineerListsShareOneCurrentProfile) {
  ReadMouse();
  window->OpenEngineerPage();
  Find<QPushButton>("Btn_Switch_6")->click();  // game mode
  window->OpenEngineerPage();
  auto* profile = Find<QComboBox>("cb_Profile");
  auto* colour = Find<QComboBox>("cb_ProfileColor");
  EXPECT_EQ(profile->currentIndex(), 1);
  stack->Tracer()->Clear();
  colour->setCurrentIndex(3);
  Q_EMIT colour->activated(3);
  EXPECT_EQ(Count("S 40 05 00 A4 31 00 00 01"), 1) << "the game profile with colour 4";
  Find<QPushButton>("Btn_Main_6")->click();  // office mode takes the colour chosen
  EXPECT_EQ(Count("S 40 05 00 A4 30 00 00 01"), 1);
  window->OpenEngineerPage();
  EXPECT_EQ(profile->currentIndex(), 0);
  EXPECT_EQ(colour->currentIndex(), 3);
  // The mouse's own profile key moves it too.
  ASSERT_TRUE(stack->Sim()->PressProfileKey());
  window->RefreshCurrentProfileStatus();
  EXPECT_EQ(profile->currentIndex(), 1);
}

// After the LED-mode combination put 0x02 on the back buttons, the Combo Enable lists show
// it: changing another list must not take the back buttons' mask away.
TEST_F(AssignmentTest, ComboEnableListsFollowTheCombinationToggles) {
  ReadMouse();
  Click("IB_ComboKey1");  // Back + Right switches the lighting mode
  ASSERT_EQ(Bytes(196, 4), (std::vector<std::uint8_t>{0x01, 0x08, 0x00, 0x02}));
  window->OpenEngineerPage();
  EXPECT_EQ(Find<QComboBox>("cb_BackCom")->currentText(), "0x02");
  auto* middle = Find<QComboBox>("cb_MidCom");
  middle->setCurrentIndex(3);
  Q_EMIT middle->activated(3);  // "0x04"
  EXPECT_EQ(Bytes(196, 4), (std::vector<std::uint8_t>{0x01, 0x08, 0x00, 0x02}));
  EXPECT_EQ(Bytes(245, 4), (std::vector<std::uint8_t>{0x01, 0x08, 0x00, 0x02}));
  // A mode-switch method that keeps the combination keeps it too.
  auto* method = Find<QComboBox>("cb_ChangeFireFun");
  method->setCurrentIndex(2);
  Q_EMIT method->activated(2);
  EXPECT_EQ(Find<QComboBox>("cb_BackCom")->currentText(), "0x02");
  EXPECT_EQ(Find<QComboBox>("cb_CPICom")->currentText(), "0x08");
}

// "User-defined" opened for one engineer button gives its result to that button, whatever
// button was clicked while the dialog was open.
TEST_F(AssignmentTest, UserDefinedBelongsToTheButtonItWasOpenedFor) {
  ReadMouse();
  window->OpenEngineerPage();
  Click("btn_Key204");
  Click("Key_Assembly");
  QWidget* dialog = OpenDialog("TForm2");
  ASSERT_NE(dialog, nullptr);
  Click("btn_Key110");  // another button meanwhile: its menu opens
  const Mirror before = Image();
  QTest::mouseClick(dialog->findChild<QWidget*>("IB_Confirm"), Qt::LeftButton);  // an empty field
  EXPECT_EQ(Find<QPushButton>("btn_Key204")->text(), Text(277));
  EXPECT_EQ(Bytes(241 + 12, 4), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Bytes(192 + 36, 4), std::vector<std::uint8_t>(before.begin() + 228, before.begin() + 232));
}

// The third profile's engineer buttons keep only captions; they follow the language as the
// other captions do.
TEST_F(AssignmentTest, TheThirdProfileCaptionsFollowTheLanguage) {
  ReadMouse();
  window->OpenEngineerPage();
  Pick("btn_Key305", "Key_Standard", "Key_Right");
  window->OnMainAction(MainAction::kLanguage3);
  const LanguageSet languages = LanguageSet::LoadBuiltIn();
  const LanguageTable& english = languages.Table(3);
  EXPECT_EQ(Find<QPushButton>("btn_Key305")->text().toStdString(), english.Text(211));
  EXPECT_EQ(Find<QPushButton>("btn_Key301")->text().toStdString(), english.Text(210));
  EXPECT_EQ(Find<QPushButton>("btn_Key101")->text().toStdString(), english.Text(210));
}

TEST_F(AssignmentTest, CurrentProfileListSendsTheUserBytes) {
  ReadMouse();
  window->OpenEngineerPage();
  stack->Tracer()->Clear();
  auto* profile = Find<QComboBox>("cb_Profile");
  profile->setCurrentIndex(1);
  Q_EMIT profile->activated(1);
  EXPECT_EQ(Count("S 40 05 00 A4 01 00 00 01"), 1);
  EXPECT_EQ(Count("S 40 05 00 A8 0F 00 00 01"), 1);
  EXPECT_EQ(Image()[168], 0x0F);
}

// The engineer page's profile colour lists and Profile Setting group: filled from the image's
// switches, still while the screens are filled, and read by a switch picked from the menu.
TEST_F(AssignmentTest, ProfileSwitchChoicesOnTheEngineerPage) {
  ReadMouse();
  window->OpenEngineerPage();
  for (const char* name : {"lbl_ProfileColor", "cb_ProfileColor", "lbl_Profile1Color", "cb_Profile1Color",
                           "lbl_Profile2Color", "cb_Profile2Color", "lbl_Profile3Color", "cb_Profile3Color"})
    EXPECT_FALSE(Shown(name)) << name << " waits for the engineers' access code";
  // The built-in image: combination key 3 switches to the office profile with colour 1, key 4
  // to the game profile with the fixed colour, both with offset 18.
  auto* colour = Find<QComboBox>("cb_Profile2Color");
  EXPECT_EQ(Find<QComboBox>("cb_Profile1Color")->currentIndex(), 0);
  EXPECT_EQ(colour->currentIndex(), 10);
  auto* offset = Find<QLineEdit>("edt_OffSet");
  EXPECT_EQ(offset->text(), "18");
  EXPECT_EQ(Find<QComboBox>("cb_RTZ")->currentText(), "Disable");

  // While the screens are filled an option changes only the screen.
  MouseSession& session = window->Services().session;
  auto* rtz = Find<QComboBox>("cb_RTZ");
  const Mirror before = Image();
  stack->Tracer()->Clear();
  session.SetRefreshing(true);
  rtz->setCurrentIndex(1);
  Q_EMIT rtz->activated(1);
  session.SetRefreshing(false);
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(Image(), before);
  EXPECT_TRUE(window->Assignment().ProfileSettings().returnToZero);

  offset->setText("1000");
  EXPECT_EQ(offset->text(), "FFF");
  colour->setCurrentIndex(3);
  Q_EMIT colour->activated(3);

  // A game switch for combination key 1 carries return to zero, colour 4 and offset FFF.
  Click("btn_ComboKey001");
  Hover("Key_Special");
  Hover("Key_ProfileKey");
  Click("Key_Profile2");
  EXPECT_EQ(Bytes(127, 4), (std::vector<std::uint8_t>{0x07, 0xC1, 0x3F, 0xFF}));
}

}  // namespace
}  // namespace orvane
