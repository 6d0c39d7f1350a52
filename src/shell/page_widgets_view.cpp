/*
 * Builds the small controls the pages share. Each factory creates a child of the given parent,
 * which then owns it. It sets the object name, which later findChild lookups depend on, and the
 * size or geometry, then returns the control. ApplyPageTexts walks a page's caption table and
 * fills, by name, each label it finds.
 */
#include "shell/page_widgets_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "skin/language_table.h"
#include "skin/term_table.h"

namespace orvane {

QLabel* PlainLabel(QWidget* parent, const QString& name, QSize size) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->resize(size);
  return label;
}

// Only the WindowText role changes, so the widget's other palette colours stay as they were.
void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, colour);
  w->setPalette(palette);
}

void ApplyPageTexts(QWidget& page, const LanguageTable& language, std::span<const PageText> texts,
                    const QString& fontFamily) {
  for (const PageText& t : texts)
    if (auto* label = page.findChild<QLabel*>(t.control)) {
      label->setText(QString::fromStdString(language.Text(t.id)));
      // An empty family keeps the label's own font; the text is set either way.
      if (fontFamily.isEmpty()) continue;
      QFont f = label->font();
      f.setFamily(fontFamily);
      label->setFont(f);
    }
}

QString EngineerTerm(int id, int termLanguage) {
  const auto term = FindTerm(id, termLanguage);
  // An id with no term in that language gives an empty caption instead of failing.
  return term ? QString::fromUtf8(term->data(), static_cast<int>(term->size())) : QString();
}

QLabel* EngineerCaption(QWidget* parent, const QString& name, const QString& text, QRect at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(at);
  return label;
}

QComboBox* EngineerList(QWidget* parent, const QString& name, QRect at) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(at);
  return list;
}

QLineEdit* DigitsField(QWidget* parent, const QString& name, QRect at, int maxLength) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setGeometry(at);
  field->setMaxLength(maxLength);
  // The pattern also matches the empty string, so the field can be cleared. The validator is
  // parented to the field and goes with it.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  return field;
}

}  // namespace orvane
