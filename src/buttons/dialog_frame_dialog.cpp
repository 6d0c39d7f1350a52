/*
 * Provides the shared parts of the small skin dialogs. Text is fitted by shrinking the font, skin
 * buttons and tick boxes paint their own pictures, and a dialog's colours and text sizes come from
 * one group of the skin table. DialogFrame makes a frameless window that is always on top, takes
 * the size and shape of the "Msg" picture, centres itself on the main window and can be dragged by
 * its background. Subclasses build their contents with AddLabel, AddField, AddButton and
 * AddButtonRow. Whichever way the dialog closes, onClosed runs only once.
 */
#include "buttons/dialog_frame_dialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "shell/picture_label_widget.h"
#include "skin/pictures/skin_pictures.h"
#include "skin/pictures/window_shape.h"
#include "skin/skin_font_view.h"

namespace orvane {
namespace {

constexpr const char* kBackground = "Msg";
constexpr int kSmallestPoints = 6;

// The same offsets over the group's text size in every dialog: the title stands out, the
// field reads clearly, the button captions sit a little above the rest.
constexpr int kTitleOffset = 5;
constexpr int kFieldOffset = 3;
constexpr int kButtonOffset = 1;

// Room the button caption leaves to the picture's slanted ends.
constexpr int kButtonTextMargin = 12;
constexpr int kTickPictureSize = 16;
constexpr int kTickTextGap = 6;
constexpr int kFieldPadding = 8;

// The red channel sits in the low byte, then green, then blue. For example, 0x00FF8000 gives red
// 0x00, green 0x80 and blue 0xFF.
QColor ColourOf(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

bool Fits(const QString& text, const QFont& font, QSize room, bool wrap) {
  const QFontMetrics metrics(font);
  // On one line, the text must fit both the width and one line height.
  if (!wrap) return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
  // For wrapped text the layout gets the room's width and a very tall height, so the needed height
  // grows with the number of lines and is then compared with the room.
  const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
  return needed.width() <= room.width() && needed.height() <= room.height();
}

// The background's shape, cut once for every dialog.
const QRegion& BackgroundShape() {
  // The static local is built on the first call and shared by all later dialogs. An empty shape
  // means no mask is set.
  static const QRegion shape = WindowShapeOf(LoadSkinImage(QString::fromLatin1(kBackground)));
  return shape;
}

}  // namespace

int LineHeight(const QFont& font) {
  const QFontMetrics metrics(font);
  // The sample holds an accented capital, a Cyrillic letter and descenders, so the result covers
  // text that reaches above or below the font's own height. Two pixels are added as spare.
  return std::max(metrics.height(), metrics.boundingRect(QStringLiteral(u"ÁЙjgy")).height()) + 2;
}

QFont FittedFont(const QString& text, QFont font, QSize room, bool wrap) {
  // The size steps down one point at a time until the text fits or 6 points is reached. At 6 the
  // font is returned even if the text still does not fit. For example, 12 points too wide and 11
  // fitting gives 11.
  while (font.pointSize() > kSmallestPoints && !Fits(text, font, room, wrap))
    font.setPointSize(font.pointSize() - 1);
  return font;
}

SkinButton::SkinButton(QWidget* parent, const QString& objectName, const QString& family)
    : QAbstractButton(parent), family_(family) {
  setObjectName(objectName);
  setFocusPolicy(Qt::NoFocus);  // the field keeps the focus
  resize(SkinPictureSize(family + "_01"));
}

void SkinButton::SetCaption(const QString& caption, const QFont& font, const QColor& colour) {
  colour_ = colour;
  // The caption stays on one line, in the button's size less 12 px of width for the slanted ends
  // and 2 px of height.
  setFont(FittedFont(caption, font, size() - QSize(kButtonTextMargin, 2), false));
  setText(caption);
}

QString SkinButton::Picture() const {
  // Pressed outranks hovered: 3 when pressed, 2 under the pointer, otherwise 1. The number is
  // padded to two digits, as in "BtnS_03".
  const int state = isDown() ? 3 : hovered_ ? 2 : 1;
  return QString("%1_%2").arg(family_).arg(state, 2, 10, QLatin1Char('0'));
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, LoadSkinPicture(Picture()));
  // A button without a caption, such as the close cross, shows only its picture.
  if (text().isEmpty()) return;
  painter.setPen(colour_);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, text());
}

void SkinButton::enterEvent(QEnterEvent* event) {
  // hovered_ picks the picture, so update() is needed to repaint with the new one.
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

SkinTickBox::SkinTickBox(QWidget* parent, const QString& objectName, const QString& text, const QFont& font,
                         const QColor& colour)
    : QCheckBox(text, parent) {
  setObjectName(objectName);
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
  resize(sizeHint());
}

QSize SkinTickBox::sizeHint() const {
  const QFontMetrics metrics(font());
  // The width is the 16 px picture, the 6 px gap, the text's advance and 2 px spare. The height is
  // whichever is taller, the picture or one text line.
  return {kTickPictureSize + kTickTextGap + metrics.horizontalAdvance(text()) + 2,
          std::max(kTickPictureSize, metrics.height())};
}

void SkinTickBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture is centred vertically, and the text begins after the picture and the gap.
  painter.drawPixmap(0, (height() - kTickPictureSize) / 2, LoadSkinPicture(isChecked() ? u"CbS_E" : u"CbS_D"));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  const QRect textRect = rect().adjusted(kTickPictureSize + kTickTextGap, 0, 0, 0);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

QFont DialogLook::Sized(int points) const {
  QFont sized = font;
  // The size is clamped to at least 1 point, so a small group size with a negative offset still
  // gives a usable font.
  sized.setPointSize(std::max(1, points));
  return sized;
}

DialogLook ReadDialogLook(const SkinTable& skin, const LanguageTable& language, const char* group,
                          const char* fieldColourKey) {
  const SkinGroupText text = skin.Group(group);
  DialogLook look;
  look.text = ColourOf(text.colour);
  look.fieldText = ColourOf(skin.Colour(fieldColourKey));
  // The order is title, field, button, label. A group size of 9 gives 14, 12, 10 and 9.
  look.sizes = {text.size + kTitleOffset, text.size + kFieldOffset, text.size + kButtonOffset, text.size};
  look.font = FreeFontFor(language.FontName());
  return look;
}

DialogFrame::DialogFrame(QWidget* mainWindow, const QString& objectName, std::function<void()> onClosed)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow),
      onClosed_(std::move(onClosed)) {
  setObjectName(objectName);
  // The dialog deletes itself after closing, so no pointer to it may be used after close.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* background = new PictureLabel(this, "Img_Msg");
  background->SetPicture(kBackground);
  background->move(0, 0);
  // The dialog is dragged by its background, as the main window is.
  connect(background, &PictureLabel::pressed, this, [this](QMouseEvent*) {
    // startSystemMove needs the native window, which exists only once the dialog has been shown.
    if (windowHandle()) windowHandle()->startSystemMove();
  });
  setFixedSize(SkinPictureSize(QString::fromLatin1(kBackground)));
  if (!BackgroundShape().isEmpty()) setMask(BackgroundShape());
  CentreOnMainWindow();
}

QLabel* DialogFrame::AddLabel(const QString& objectName, const QString& text, const QRect& place,
                              const QFont& font, const QColor& colour, Qt::Alignment alignment) {
  auto* label = new QLabel(this);
  label->setObjectName(objectName);
  label->setGeometry(place);
  label->setAlignment(alignment);
  label->setAttribute(Qt::WA_TranslucentBackground);
  // Wrapping is turned on only when the place holds at least two lines. With a line height of 18,
  // the place must be 36 or more tall.
  const bool wrap = place.height() >= 2 * LineHeight(font);
  label->setWordWrap(wrap);
  label->setFont(FittedFont(text, font, place.size(), wrap));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setText(text);
  return label;
}

QLineEdit* DialogFrame::AddField(const QString& objectName, const QPoint& at, int width, const QFont& font,
                                 const QColor& colour) {
  auto* field = new QLineEdit(this);
  field->setObjectName(objectName);
  field->setFont(font);
  // The field is one font line tall plus 8 px for the border and padding.
  field->setGeometry(at.x(), at.y(), width, QFontMetrics(font).height() + kFieldPadding);
  field->setStyleSheet(QString("QLineEdit { background-color: rgb(9, 11, 15); color: %1;"
                               " border: 1px solid rgb(58, 66, 80); padding: 0px 6px;"
                               " selection-background-color: rgb(24, 196, 255); selection-color: black; }"
                               " QLineEdit:focus { border: 1px solid rgb(24, 196, 255); }")
                           .arg(colour.name()));
  return field;
}

SkinButton* DialogFrame::AddButton(const QString& objectName, const QString& family, const QPoint& at,
                                   const QString& caption, const QFont& font, const QColor& colour) {
  auto* button = new SkinButton(this, objectName, family);
  button->move(at);
  button->SetCaption(caption, font, colour);
  return button;
}

SkinButton* DialogFrame::AddCloseCross(const QPoint& at) {
  auto* cross = new SkinButton(this, "IB_Close", "ExitS");
  cross->move(at);
  connect(cross, &QAbstractButton::clicked, this, &QWidget::close);
  return cross;
}

void DialogFrame::AddButtonRow(const QPoint& confirmAt, const QString& confirm, const QPoint& clearAt,
                               const QString& clear, const QPoint& closeAt, const DialogLook& look,
                               const std::function<void()>& onConfirm, const std::function<void()>& onClear) {
  const QFont font = look.Sized(look.sizes.button);
  connect(AddButton("IB_Confirm", "BtnS", confirmAt, confirm, font, look.text), &QAbstractButton::clicked, this,
          onConfirm);
  connect(AddButton("IB_Cancel", "BtnS", clearAt, clear, font, look.text), &QAbstractButton::clicked, this, onClear);
  AddCloseCross(closeAt);
}

void DialogFrame::CentreOnMainWindow() {
  QRect area;
  // The dialog centres on the main window's frame, or on the primary screen's free area when there
  // is no main window.
  if (mainWindow_) area = mainWindow_->window()->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  QRect place(QPoint(0, 0), size());
  place.moveCenter(area.center());
  move(place.topLeft());
}

void DialogFrame::showEvent(QShowEvent* event) {
  // The dialog centres again on every show, because the main window may have moved since it was
  // built.
  CentreOnMainWindow();
  QWidget::showEvent(event);
  activateWindow();
  // A subclass may return null here, and then no widget takes the focus.
  if (QWidget* field = FirstField()) field->setFocus();
}

void DialogFrame::closeEvent(QCloseEvent* event) {
  // std::exchange empties onClosed_ before the call, so a second close event, including one raised
  // inside the callback, finds nothing to run.
  if (onClosed_) std::exchange(onClosed_, nullptr)();
  QWidget::closeEvent(event);
}

}  // namespace orvane
