#pragma once
// TForm3..TForm7: the macro screens' small input dialogs for a macro name, one key, a delay,
// an X/Y movement and a count. One class; a table of the five kinds says what each shows
// and accepts. Shown with show(); it deletes itself when it closes.

#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "buttons/dialog_frame_dialog.h"
#include "buttons/value_input_rules.h"
#include "skin/language_table.h"

namespace orvane {

enum class ValueDialogKind {
  kMacroName,  // TForm3
  kOneKey,     // TForm4
  kDelay,      // TForm5
  kMovement,   // TForm6
  kCount,      // TForm7
};

struct ValueDialogOptions {
  ValueDialogKind kind = ValueDialogKind::kDelay;
  // TForm6 edits a movement row, TForm7 a count row: their limits apply. Without a row
  // only the characters are filtered.
  bool rowLimits = true;
  // TForm4: the row's code starts with 82 for a press row, 02 for a release row.
  KeyRowKind keyRow = KeyRowKind::kPress;
};

// What Confirm hands back, as text.
struct ValueDialogResult {
  std::string text;     // the name, the key's name, the delay, the X value or the count
  std::string yText;    // the Y value of a movement
  std::string rowText;  // the one-key dialog's row ("A CODE:8204"); empty when no key was typed
};

class ValueDialog final : public DialogFrame {
  Q_OBJECT

 public:
  using ConfirmHandler = std::function<void(const ValueDialogResult&)>;

  // onConfirm runs on Confirm before the dialog closes; onClosed runs once when it closes,
  // by Confirm or by the cross.
  ValueDialog(QWidget* mainWindow, int languageIndex, const LanguageSet& languages, ValueDialogOptions options,
              ConfirmHandler onConfirm, std::function<void()> onClosed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QWidget* FirstField() const override { return fields_.front(); }

 private:
  void FieldEdited(QLineEdit* field);
  void FinishField(QLineEdit* field);
  void IB_ConfirmClick();
  void IB_CancelClick();

  ValueDialogOptions options_;
  std::optional<NumberRule> rule_;    // the number kinds
  std::optional<KeyRowText> key_;     // TForm4: the key typed last
  ConfirmHandler onConfirm_;
  std::vector<QLineEdit*> fields_;    // one, or X and Y
};

}  // namespace orvane
