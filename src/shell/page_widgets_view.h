#pragma once
// Small pieces every page builds its controls from: plain labels, text colours, changes made
// without the controls' signals, the static captions of a page from the language table, and
// the engineer page's term captions, labels, lists and digit fields.

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvane {

class LanguageTable;

QLabel* PlainLabel(QWidget* parent, const QString& name, QSize size);
void SetTextColour(QWidget* w, const QColor& colour);

// Runs `change` with the control's signals held back: the screens showing a value is no user's
// change.
template <typename Widget>
void Quietly(Widget* w, const std::function<void()>& change) {
  const bool blocked = w->blockSignals(true);
  change();
  w->blockSignals(blocked);
}

// A page's static caption and its language table id.
struct PageText {
  const char* control;
  int id;
};
// Sets each caption found on `page` from the language table; with a font family, in it.
void ApplyPageTexts(QWidget& page, const LanguageTable& language, std::span<const PageText> texts,
                    const QString& fontFamily = QString());

// The engineer page's captions come from the term table in the term language.
QString EngineerTerm(int id, int termLanguage);
QLabel* EngineerCaption(QWidget* parent, const QString& name, const QString& text, QRect at);
QComboBox* EngineerList(QWidget* parent, const QString& name, QRect at);
// A field that takes digits only, at most `maxLength` of them.
QLineEdit* DigitsField(QWidget* parent, const QString& name, QRect at, int maxLength);

}  // namespace orvane
