/*
 * Builds the key-combination dialog from the skin and language tables and keeps an AssemblyKey as
 * its only state. Key presses in the read-only field are caught by the event filter and handed to
 * that state. The tick boxes set its modifiers. After each change, ShowState copies the state's
 * field text and ticks back onto the widgets. Confirm passes the state's result to the handler and
 * closes, and the clear button empties the state.
 */
#include "buttons/assembly_key_dialog.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <utility>

#include "buttons/virtual_key_view.h"

namespace orvane {
namespace {

// The tick boxes: control, modifier, and the skin key of its place.
struct TickRow {
  const char* objectName;
  ComboModifier modifier;
  const char* placeKey;
};
// The order must match the tick widgets: ticks_[i], layout.ticks[i] and ShowState all use
// kTicks[i] by the same index.
constexpr TickRow kTicks[kComboModifierCount] = {
    {"CB_Ctrl", ComboModifier::kCtrl, "MK_C"},
    {"CB_Shift", ComboModifier::kShift, "MK_S"},
    {"CB_Alt", ComboModifier::kAlt, "MK_A"},
    {"CB_Win", ComboModifier::kWin, "MK_W"},
};

// Text ids looked up in the chosen language table.
constexpr int kTitleId = 500;
constexpr int kConfirmId = 501;
constexpr int kClearId = 502;

struct Layout {
  DialogLook look;
  QPoint title;
  QPoint field;
  int fieldWidth = 0;
  std::array<QPoint, kComboModifierCount> ticks;
  QPoint confirm;
  QPoint clear;
  QPoint close;
};

QPoint At(const SkinTable& skin, const char* item) { return {skin.X(item), skin.Y(item)}; }

Layout ReadLayout(const SkinTable& skin, const LanguageTable& language) {
  Layout layout;
  layout.look = ReadDialogLook(skin, language, "K", "Color_K_AK");
  layout.title = At(skin, "AKT");
  layout.field = At(skin, "AKC");
  layout.fieldWidth = skin.Width("AKC");
  for (std::size_t i = 0; i < layout.ticks.size(); ++i) layout.ticks[i] = At(skin, kTicks[i].placeKey);
  layout.confirm = At(skin, "AK_Cfm");
  layout.clear = At(skin, "AK_Clear");
  layout.close = At(skin, "AK_Close");
  return layout;
}

}  // namespace

AssemblyKeyDialog::AssemblyKeyDialog(QWidget* mainWindow, int languageIndex, const LanguageSet& languages,
                                     ConfirmHandler onConfirm, std::function<void()> onClosed)
    : DialogFrame(mainWindow, "TForm2", std::move(onClosed)), onConfirm_(std::move(onConfirm)) {
  const LanguageTable& language = languages.Table(languageIndex);
  // Positions come from the skin of the dialog's language.
  const Layout layout =
      ReadSkin(languageIndex, [&language](const SkinTable& skin) { return ReadLayout(skin, language); });
  const DialogLook& look = layout.look;
  auto text = [&language](int id) { return QString::fromStdString(language.Text(id)); };

  const QFont titleFont = look.Sized(look.sizes.title);
  AddLabel("lbl_Title", text(kTitleId),
           QRect(layout.title, QSize(TitleWidth(layout.title.x(), layout.close.x()),
                                     LineHeight(titleFont))),
           titleFont, look.text, Qt::AlignLeft | Qt::AlignVCenter);

  field_ = AddField("Edt_Assembly", layout.field, layout.fieldWidth, look.Sized(look.sizes.field), look.fieldText);
  // Read-only so typing never edits the text directly; the field shows only what the state builds.
  field_->setReadOnly(true);
  field_->installEventFilter(this);

  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    const TickRow& row = kTicks[i];
    const std::string_view name = ComboModifierName(row.modifier);
    ticks_[i] = new SkinTickBox(this, row.objectName, QString::fromUtf8(name.data(), qsizetype(name.size())),
                                look.Sized(look.sizes.label), look.text);
    ticks_[i]->move(layout.ticks[i]);
    // The modifier is captured per row, so each box updates its own bit.
    connect(ticks_[i], &QCheckBox::toggled, this,
            [this, modifier = row.modifier](bool ticked) { ModifierClick(modifier, ticked); });
  }

  AddButtonRow(layout.confirm, text(kConfirmId), layout.clear, text(kClearId), layout.close, look,
               [this] { IB_ConfirmClick(); }, [this] { IB_CancelClick(); });
}

bool AssemblyKeyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    // Every key belongs to the combination: none moves the focus or edits the field.
    Edt_AssemblyKeyDown(*static_cast<QKeyEvent*>(event));
    // Returning true consumes the press, so Tab and Enter neither move focus nor trigger buttons.
    return true;
  }
  return DialogFrame::eventFilter(watched, event);
}

void AssemblyKeyDialog::Edt_AssemblyKeyDown(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return;  // a key held down is still one key
  // Keys the state refuses change nothing, so the widgets are left as they are.
  if (state_.KeyDown(VirtualKeyOf(event), ShiftCtrlAltHeld(event))) ShowState();
}

void AssemblyKeyDialog::ModifierClick(ComboModifier modifier, bool ticked) {
  state_.SetModifier(modifier, ticked);
  ShowState();
  // Focus returns to the field so the next key press reaches the event filter again.
  field_->setFocus();
}

void AssemblyKeyDialog::IB_ConfirmClick() {
  const AssemblyKeyResult result = state_.Confirm();
  // Without a handler the dialog still closes and nothing is reported.
  if (onConfirm_) onConfirm_(result);
  close();
}

void AssemblyKeyDialog::IB_CancelClick() {
  // Clear resets the keys and every tick; ShowState then unticks the boxes too.
  state_.Clear();
  ShowState();
  field_->setFocus();
}

void AssemblyKeyDialog::ShowState() {
  field_->setText(QString::fromStdString(state_.Field()));
  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    // Without blocking, setChecked would emit toggled and call ModifierClick, which runs ShowState
    // again.
    const QSignalBlocker quiet(ticks_[i]);
    ticks_[i]->setChecked(state_.Ticked(kTicks[i].modifier));
  }
}

}  // namespace orvane
