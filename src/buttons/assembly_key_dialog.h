#pragma once
// TForm2, "Assembly Key": the user types up to two keys into the read-only field and ticks
// the modifiers; Confirm hands the caption and the key-combination code to the main window.
// Shown with show(); it deletes itself when it closes.

#include <QLineEdit>
#include <array>
#include <functional>

#include "buttons/assembly_key.h"
#include "buttons/dialog_frame_dialog.h"
#include "skin/language_table.h"

namespace orvane {

class SkinTickBox;

class AssemblyKeyDialog final : public DialogFrame {
  Q_OBJECT

 public:
  using ConfirmHandler = std::function<void(const AssemblyKeyResult&)>;

  // onConfirm runs on Confirm before the dialog closes; onClosed runs once when it closes,
  // by Confirm or by the cross.
  AssemblyKeyDialog(QWidget* mainWindow, int languageIndex, const LanguageSet& languages,
                    ConfirmHandler onConfirm, std::function<void()> onClosed);

  const AssemblyKey& State() const { return state_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QWidget* FirstField() const override { return field_; }

 private:
  void Edt_AssemblyKeyDown(const QKeyEvent& event);
  void ModifierClick(ComboModifier modifier, bool ticked);
  void IB_ConfirmClick();
  void IB_CancelClick();
  void ShowState();

  AssemblyKey state_;
  ConfirmHandler onConfirm_;
  QLineEdit* field_ = nullptr;                                 // Edt_Assembly
  std::array<SkinTickBox*, kComboModifierCount> ticks_{};     // CB_Ctrl, CB_Shift, CB_Alt, CB_Win
};

}  // namespace orvane
