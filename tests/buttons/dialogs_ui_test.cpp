// The key-combination dialog and the value dialogs offscreen, over a stand-in main window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "buttons/assembly_key_dialog.h"
#include "buttons/dialog_frame_dialog.h"
#include "buttons/value_dialog.h"
#include "skin/pictures/skin_pictures.h"

namespace orvane {
namespace {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainWindow.setGeometry(140, 90, 1030, 662);
    mainWindow.show();
  }
  void TearDown() override {
    // `dialog` is a QPointer, so it reads null once a dialog has destroyed itself after confirm or
    // close. Only a dialog still open when the test ends is deleted here.
    if (dialog) delete dialog.data();
  }

  // Each result the dialog hands back is appended to keyResults, and each call of the close
  // callback is counted in `closed`. The language defaults to 3; the caption test passes 1 to 3.
  AssemblyKeyDialog* OpenAssemblyKey(int language = 3) {
    auto* d = new AssemblyKeyDialog(
        &mainWindow, language, languages, [this](const AssemblyKeyResult& r) { keyResults.push_back(r); },
        [this] { ++closed; });
    Show(d);
    return d;
  }
  ValueDialog* OpenValue(ValueDialogOptions options, int language = 3) {
    auto* d = new ValueDialog(
        &mainWindow, language, languages, options, [this](const ValueDialogResult& r) { valueResults.push_back(r); },
        [this] { ++closed; });
    Show(d);
    return d;
  }
  // Only the most recent dialog is tracked. Opening another replaces the pointer, so a test opens
  // its next dialog only after the previous one is gone.
  void Show(QWidget* d) {
    dialog = d;
    d->show();
  }

  // Looks a child up by object name in the current dialog. If it is missing, this records a
  // non-fatal failure naming the widget and returns the null pointer.
  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* w = dialog->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  QString Field(const char* name) const { return Find<QLineEdit>(name)->text(); }
  // Replaces the field's text the way a user does: select everything, type.
  void Type(const char* name, const QString& text) {
    QLineEdit* field = Find<QLineEdit>(name);
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // Delivers pending deferred deletions first, so a dialog that scheduled its own deletion is
  // destroyed before the QPointer is read.
  bool DialogGone() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  QWidget mainWindow;
  LanguageSet languages = LanguageSet::LoadBuiltIn();
  QPointer<QWidget> dialog;
  std::vector<AssemblyKeyResult> keyResults;
  std::vector<ValueDialogResult> valueResults;
  // Counts close-callback calls across every dialog opened in one test.
  int closed = 0;
};

TEST_F(DialogTest, AssemblyKeyConfirmHandsBackCaptionAndCode) {
  OpenAssemblyKey();
  QLineEdit* field = Find<QLineEdit>("Edt_Assembly");
  QTest::keyClick(field, Qt::Key_A);
  QTest::keyClick(field, Qt::Key_B);
  // A held key repeating, modifier keys and keys typed with a modifier held add nothing.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b", true);
  QCoreApplication::sendEvent(field, &repeat);
  QTest::keyClick(field, Qt::Key_Shift);
  QTest::keyClick(field, Qt::Key_Control, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_C, Qt::ShiftModifier);
  QTest::keyClick(field, Qt::Key_Meta);
  // The Ctrl tick comes after the keys but leads the caption: A and B typed, then Ctrl ticked,
  // shows Ctrl+A+B.
  Click("CB_Ctrl");
  EXPECT_EQ(field->text(), "Ctrl+A+B");
  EXPECT_TRUE(Find<QCheckBox>("CB_Ctrl")->isChecked());
  EXPECT_EQ(closed, 0);

  // Confirm hands back exactly one result with the caption and its code, calls the close callback
  // once and destroys the dialog.
  Click("IB_Confirm");
  ASSERT_EQ(keyResults.size(), 1u);
  EXPECT_EQ(keyResults[0].caption, "Ctrl+A+B");
  EXPECT_EQ(keyResults[0].code, "02010405");
  EXPECT_TRUE(keyResults[0].confirmed);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(DialogGone());
}

TEST_F(DialogTest, AssemblyKeyCapturesPadAndPunctuationKeys) {
  OpenAssemblyKey();
  QLineEdit* field = Find<QLineEdit>("Edt_Assembly");
  // The keypad 5 and the left bracket key each get their own name, and the two are joined with +.
  QTest::keyClick(field, Qt::Key_5, Qt::KeypadModifier);
  QTest::keyClick(field, Qt::Key_BracketLeft);
  EXPECT_EQ(field->text(), "5 (numeric pad)+OEM_4");
  // A third key starts over; Tab is a key like any other and keeps the focus here.
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(field->text(), "Tab");
  Click("IB_Confirm");
  ASSERT_EQ(keyResults.size(), 1u);
  EXPECT_EQ(keyResults[0].code, "02002B00");
}

TEST_F(DialogTest, AssemblyKeyClearEmptiesEverythingAndStaysOpen) {
  OpenAssemblyKey();
  QTest::keyClick(Find("Edt_Assembly"), Qt::Key_A);
  Click("CB_Alt");
  Click("CB_Win");
  ASSERT_EQ(Field("Edt_Assembly"), "Alt+Win+A");
  // Here IB_Cancel is the clear button: it empties the field and unticks all four modifiers, but
  // the dialog stays open and the close callback is not called.
  Click("IB_Cancel");
  EXPECT_EQ(Field("Edt_Assembly"), "");
  for (const char* tick : {"CB_Ctrl", "CB_Shift", "CB_Alt", "CB_Win"}) EXPECT_FALSE(Find<QCheckBox>(tick)->isChecked());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(closed, 0);
  // Confirming with nothing captured still hands back one result, with an empty caption.
  Click("IB_Confirm");
  ASSERT_EQ(keyResults.size(), 1u);
  EXPECT_EQ(keyResults[0].caption, "");
  EXPECT_EQ(keyResults[0].code, "00000000");
}

TEST_F(DialogTest, CloseHandsNothingBack) {
  OpenAssemblyKey();
  QTest::keyClick(Find("Edt_Assembly"), Qt::Key_A);
  // Unlike confirm, IB_Close calls the close callback without recording any result, for the key
  // dialog and the value dialog alike.
  Click("IB_Close");
  EXPECT_TRUE(keyResults.empty());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(DialogGone());

  // The first dialog is already destroyed, so a second dialog can be opened and tracked in the
  // same test.
  OpenValue({ValueDialogKind::kDelay});
  Type("Edt_EditTime", "250");
  Click("IB_Close");
  EXPECT_TRUE(valueResults.empty());
  EXPECT_EQ(closed, 2);
}

TEST_F(DialogTest, DelayIsLimitedWhileTypingAndSetRightOnConfirm) {
  OpenValue({ValueDialogKind::kDelay});
  EXPECT_EQ(Field("Edt_EditTime"), "1");
  // 70000 is above the delay's bound, so the field shows 65535 straight away, before any confirm.
  Type("Edt_EditTime", "70000");
  EXPECT_EQ(Field("Edt_EditTime"), "65535");
  // An emptied field stays empty while the user types a new number.
  Type("Edt_EditTime", "0");
  EXPECT_EQ(Field("Edt_EditTime"), "0");
  // A letter is rejected and the field keeps 0.
  QTest::keyClicks(Find("Edt_EditTime"), "x");
  EXPECT_EQ(Field("Edt_EditTime"), "0");
  // 0 is accepted while typing, but confirm raises it to 1 in both the field and the result.
  Click("IB_Confirm");
  EXPECT_EQ(Field("Edt_EditTime"), "1");
  ASSERT_EQ(valueResults.size(), 1u);
  EXPECT_EQ(valueResults[0].text, "1");
}

TEST_F(DialogTest, ValueDialogsHandBackTheirValues) {
  // Each case types into named fields and checks what they show before confirm. It then compares
  // the result's text and yText; the third result value is not compared.
  struct Case {
    ValueDialogOptions options;
    std::vector<std::pair<const char*, QString>> typed;
    std::vector<std::pair<const char*, QString>> shown;  // while typing
    ValueDialogResult result;
  };
  // Traced cases: a count of 200 is held at 127. A count of 0 shows 0 but confirms as 1. Movement
  // X of -129 is held at -128, and a lone "-" in Y stays while typing and confirms as 0. X of 300
  // becomes 127. A macro name is cut to its first eight characters.
  const std::vector<Case> cases = {
      {{ValueDialogKind::kCount}, {{"Edt_EditTime", "200"}}, {{"Edt_EditTime", "127"}}, {"127", "", ""}},
      {{ValueDialogKind::kCount}, {{"Edt_EditTime", "0"}}, {{"Edt_EditTime", "0"}}, {"1", "", ""}},
      {{ValueDialogKind::kMovement},
       {{"Edt_EditX", "-129"}, {"Edt_EditY", "-"}},
       {{"Edt_EditX", "-128"}, {"Edt_EditY", "-"}},
       {"-128", "0", ""}},
      {{ValueDialogKind::kMovement}, {{"Edt_EditX", "300"}, {"Edt_EditY", "12"}}, {{"Edt_EditX", "127"}},
       {"127", "12", ""}},
      {{ValueDialogKind::kMacroName},
       {{"Edt_MacroName", "LongerThanEight"}},
       {{"Edt_MacroName", "LongerTh"}},
       {"LongerTh", "", ""}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so every case checks only its own single result.
    valueResults.clear();
    OpenValue(c.options);
    for (const auto& [name, text] : c.typed) Type(name, text);
    for (const auto& [name, text] : c.shown) EXPECT_EQ(Field(name), text) << name;
    Click("IB_Confirm");
    ASSERT_EQ(valueResults.size(), 1u);
    EXPECT_EQ(valueResults[0].text, c.result.text);
    EXPECT_EQ(valueResults[0].yText, c.result.yText);
    EXPECT_TRUE(DialogGone());
  }
}

TEST_F(DialogTest, OneKeyDialogTakesTheLastKeyAndBuildsItsRow) {
  // Each new key replaces the previous one: Q then F5 leaves F5.
  OpenValue({ValueDialogKind::kOneKey, true, KeyRowKind::kRelease});
  QLineEdit* field = Find<QLineEdit>("Edt_EditKey");
  QTest::keyClick(field, Qt::Key_Q);
  QTest::keyClick(field, Qt::Key_F5);
  QTest::keyClick(field, Qt::Key_Control, Qt::ControlModifier);  // a modifier has rows of its own
  EXPECT_EQ(field->text(), "F5");
  Click("IB_Confirm");
  ASSERT_EQ(valueResults.size(), 1u);
  EXPECT_EQ(valueResults[0].text, "F5");
  // rowText is the key's caption followed by CODE: and the key's code.
  EXPECT_EQ(valueResults[0].rowText, "F5 CODE:023E");
}

TEST_F(DialogTest, ClearEmptiesTheFieldsAndStaysOpen) {
  OpenValue({ValueDialogKind::kOneKey});
  QTest::keyClick(Find("Edt_EditKey"), Qt::Key_A);
  Click("IB_Cancel");
  EXPECT_EQ(Field("Edt_EditKey"), "");
  Click("IB_Confirm");
  ASSERT_EQ(valueResults.size(), 1u);
  EXPECT_EQ(valueResults[0].rowText, "");  // no key: the macro editor keeps its row

  // Clearing the movement dialog empties both X and Y and keeps it open.
  OpenValue({ValueDialogKind::kMovement});
  Type("Edt_EditX", "5");
  Type("Edt_EditY", "6");
  Click("IB_Cancel");
  EXPECT_EQ(Field("Edt_EditX"), "");
  EXPECT_EQ(Field("Edt_EditY"), "");
  EXPECT_TRUE(dialog->isVisible());
}

// Every dialog in every language: centred on the main window, the background's size, no
// caption cut off.
TEST_F(DialogTest, EveryDialogIsCentredAndItsCaptionsFit) {
  // Every dialog must match the Msg skin picture's size. The test stops here if that size can't be
  // read.
  const QSize msg = SkinPictureSize(u"Msg");
  ASSERT_TRUE(msg.isValid());
  for (int language = 1; language <= 3; ++language) {
    // Openers are built per language, so each dialog is opened, checked and closed before the next
    // one opens. The fixture tracks only one dialog at a time.
    std::vector<std::function<QWidget*()>> openers = {[&] { return OpenAssemblyKey(language); }};
    for (ValueDialogKind kind : {ValueDialogKind::kMacroName, ValueDialogKind::kOneKey, ValueDialogKind::kDelay,
                                 ValueDialogKind::kMovement, ValueDialogKind::kCount})
      openers.push_back([&, kind] { return OpenValue({kind}, language); });
    for (const auto& open : openers) {
      QWidget* d = open();
      const QString name = d->objectName() + QString(" language %1").arg(language);
      EXPECT_EQ(d->size(), msg) << name.toStdString();
      EXPECT_EQ(d->frameGeometry().center(), mainWindow.frameGeometry().center()) << name.toStdString();
      EXPECT_TRUE(d->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
      for (const QLabel* label : d->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        // Measures the text inside the label's width with a height of 10000, so height is
        // effectively unlimited, wrapping only when the label wraps. The needed box must then fit
        // the label both across and down.
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(QRect(QPoint(), QSize(label->width(), 10000)),
                                               label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
        EXPECT_LE(needed.width(), label->width()) << name.toStdString() << " " << label->text().toStdString();
        EXPECT_LE(needed.height(), label->height()) << name.toStdString() << " " << label->text().toStdString();
      }
      // Button captions are measured on a single line. Every button must also lie wholly inside
      // the dialog.
      for (const QAbstractButton* button : d->findChildren<QAbstractButton*>()) {
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width())
            << name.toStdString() << " " << button->objectName().toStdString();
        EXPECT_TRUE(d->rect().contains(button->geometry())) << button->objectName().toStdString();
      }
      // Closing and waiting for deletion here keeps the fixture's pointer on one live dialog.
      d->close();
      ASSERT_TRUE(DialogGone());
    }
  }
}

TEST_F(DialogTest, PictureButtonShowsItsPressedPicture) {
  OpenAssemblyKey();
  auto* confirm = Find<SkinButton>("IB_Confirm");
  EXPECT_EQ(confirm->Picture(), "BtnS_01");
  EXPECT_EQ(Find<SkinButton>("IB_Close")->Picture(), "ExitS_01");
  // A press alone, with no release yet, switches the confirm button from BtnS_01 to BtnS_03.
  QTest::mousePress(confirm, Qt::LeftButton);
  EXPECT_EQ(confirm->Picture(), "BtnS_03");
  QTest::mouseRelease(confirm, Qt::LeftButton);
}

}  // namespace
}  // namespace orvane
