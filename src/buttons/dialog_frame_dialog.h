#pragma once
// The look and life the small input dialogs share: a borderless window above all others,
// centred on the main window, the size and shape of the "Msg" picture, picture buttons
// with a caption, skin tick boxes and one input field style. Closing, by Confirm or by the
// cross, tells the main window once, so it can take its cover away.

#include <QAbstractButton>
#include <QRegion>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <stdexcept>

#include "skin/language_table.h"
#include "skin/skin_table.h"

class QLabel;

namespace orvane {

// The height of one line of text in `font`, accents and descenders included.
int LineHeight(const QFont& font);

// The largest size of `font`, down to a floor, at which `text` fits `room` (on one line,
// or wrapped on words when `wrap`).
QFont FittedFont(const QString& text, QFont font, QSize room, bool wrap);

// A picture button of the skin: family "BtnS" shows BtnS_01 normally, BtnS_02 under the
// pointer and BtnS_03 while pressed, with its caption centred and fitted.
class SkinButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QString picture READ Picture)

 public:
  SkinButton(QWidget* parent, const QString& objectName, const QString& family);
  void SetCaption(const QString& caption, const QFont& font, const QColor& colour);
  // The picture shown now.
  QString Picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString family_;
  QColor colour_;
  bool hovered_ = false;
};

// A tick box drawn with the skin's box and tick pictures (CbS_D, CbS_E).
class SkinTickBox : public QCheckBox {
  Q_OBJECT

 public:
  SkinTickBox(QWidget* parent, const QString& objectName, const QString& text, const QFont& font,
              const QColor& colour);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The text sizes of a dialog: the group's size key plus an offset for each part.
struct DialogTextSizes {
  int title = 0;
  int field = 0;
  int button = 0;
  int label = 0;  // tick boxes and field labels
};

// The colours and sizes of a dialog, read from the skin table of its language.
struct DialogLook {
  QFont font;                // the language's font
  QColor text;               // Color_K / Color_L / Color_M
  QColor fieldText;          // Color_K_AK / Color_L_MN / Color_M_MN
  DialogTextSizes sizes;
  QFont Sized(int points) const;
};

// group: "K", "L" or "M"; fieldColourKey: "Color_K_AK", ... Throws IniConversionError.
DialogLook ReadDialogLook(const SkinTable& skin, const LanguageTable& language, const char* group,
                          const char* fieldColourKey);

class DialogFrame : public QWidget {
  Q_OBJECT

 public:
  // mainWindow: the window the dialog is centred on and stays with; onClosed runs once when
  // the dialog closes, whichever way.
  DialogFrame(QWidget* mainWindow, const QString& objectName, std::function<void()> onClosed);

 protected:
  // What `read` takes from the skin table of the language; from language 1's table when
  // that one lacks a value or holds one that is no integer, so the dialog always opens.
  template <typename Read>
  static auto ReadSkin(int languageIndex, Read read) {
    try {
      return read(SkinTable::Load(languageIndex));
    } catch (const IniConversionError&) {
    } catch (const std::out_of_range&) {
    }
    return read(SkinTable::Load(1));
  }

  QLabel* AddLabel(const QString& objectName, const QString& text, const QRect& place, const QFont& font,
                   const QColor& colour, Qt::Alignment alignment);
  QLineEdit* AddField(const QString& objectName, const QPoint& at, int width, const QFont& font,
                      const QColor& colour);
  SkinButton* AddButton(const QString& objectName, const QString& family, const QPoint& at,
                        const QString& caption, const QFont& font, const QColor& colour);
  // The close cross at `at`; it closes without handing anything back.
  SkinButton* AddCloseCross(const QPoint& at);
  // The row every dialog has: Confirm and Clear (pictures "BtnS") with their captions and
  // handlers, and the close cross.
  void AddButtonRow(const QPoint& confirmAt, const QString& confirm, const QPoint& clearAt, const QString& clear,
                    const QPoint& closeAt, const DialogLook& look, const std::function<void()>& onConfirm,
                    const std::function<void()>& onClear);

  // The space a title has: from its left to the close cross.
  int TitleWidth(int titleX, int closeX) const { return closeX - titleX - 4; }

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The field that takes the focus when the dialog shows.
  virtual QWidget* FirstField() const = 0;

 private:
  void CentreOnMainWindow();

  QWidget* mainWindow_;
  std::function<void()> onClosed_;
};

}  // namespace orvane
