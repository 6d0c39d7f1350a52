/*
 * Puts the window's modal dialogs behind one interface. The Qt implementation opens each dialog
 * modally on the parent widget and reports a cancelled dialog as an empty optional. The
 * queue-driven implementation takes one answer from the front of `answers` for every dialog,
 * messages included, and records each message text in `shown`. A script therefore lists one answer
 * per dialog, in the order the dialogs come up.
 */
#include "shell/dialogs_view.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace orvane {

void QtDialogs::Message(const QString& text, const QString& font) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent_);
  QFont f = box.font();
  // An empty font name keeps the box's default family.
  if (!font.isEmpty()) f.setFamily(font);
  box.setFont(f);
  box.exec();
}

void QtDialogs::PlainMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent_);
  box.exec();
}

std::optional<QString> QtDialogs::OpenFile(const QString& filter) {
  const QString path = QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
  // QFileDialog returns an empty path when cancelled.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtDialogs::SaveFile(const QString& filter) {
  const QString path = QFileDialog::getSaveFileName(parent_, QString(), QString(), filter);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QColor> QtDialogs::ChooseColour(const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, parent_);
  // QColorDialog returns an invalid colour when cancelled.
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

void ScriptedDialogs::Message(const QString& text, const QString&) {
  shown.push_back(text);
  // A message takes no reply, but it still uses up one queued answer so later dialogs get theirs
  // in order.
  if (!answers.empty()) answers.pop_front();
}

void ScriptedDialogs::PlainMessage(const QString& text) { Message(text, QString()); }

std::optional<QString> ScriptedDialogs::TakePath() {
  if (answers.empty()) return std::nullopt;  // nobody answers: as if cancelled
  const Answer a = answers.front();
  answers.pop_front();
  // A declined answer is still taken from the queue.
  if (!a.accept) return std::nullopt;
  return a.path;
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString&) { return TakePath(); }
std::optional<QString> ScriptedDialogs::SaveFile(const QString&) { return TakePath(); }

std::optional<QColor> ScriptedDialogs::ChooseColour(const QColor& initial) {
  if (answers.empty()) return std::nullopt;  // nobody answers: as if cancelled
  const Answer a = answers.front();
  answers.pop_front();
  if (!a.accept) return std::nullopt;
  // An answer with no colour set returns the colour the dialog opened on.
  return a.colour.value_or(initial);
}

}  // namespace orvane
