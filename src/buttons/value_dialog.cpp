/*
 * A small Qt dialog asks for one value of a macro step: a macro name, one key, a delay, a count,
 * or an X/Y movement. The kKinds table gives each kind its window name, title text, skin group,
 * input style and fields. The constructor reads the skin layout for that row, builds the title,
 * fields, labels and buttons, and wires each field according to its input style. Text is corrected
 * on every edit through the kind's number rule or the macro name cut, and number fields are
 * finished when editing ends. Confirm gathers the fields into a ValueDialogResult for the handler
 * and closes; Clear empties the fields and leaves the dialog open.
 */
#include "buttons/value_dialog.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <utility>

#include "buttons/virtual_key_view.h"

namespace orvane {
namespace {

enum class Input { kName, kKey, kNumber };

// One input field: its control, and for the X/Y dialog the label in front of it.
struct FieldRow {
  const char* objectName;
  const char* placeKey;   // _X, _Y, _W of the field
  const char* labelName;  // nullptr: the dialog's title says what to type
  const char* labelKey;   // _X, _Y of the label
  int labelId;
};

struct KindRow {
  ValueDialogKind kind;
  const char* objectName;
  int titleId;  // 0: no title, the fields have labels
  const char* group;
  const char* fieldColourKey;
  Input input;
  const char* initialText;
  std::array<FieldRow, 2> fields;
  int fieldCount;
};

// A single field is placed by the skin key "MNC" and has no label.
constexpr FieldRow OneField(const char* objectName) { return {objectName, "MNC", nullptr, nullptr, 0}; }

// Movement is the only kind with two fields, and the only one with no title, so its fields carry
// labels instead.
constexpr KindRow kKinds[] = {
    {ValueDialogKind::kMacroName, "TForm3", 510, "L", "Color_L_MN", Input::kName, "",
     {OneField("Edt_MacroName")}, 1},
    {ValueDialogKind::kOneKey, "TForm4", 520, "L", "Color_L_MN", Input::kKey, "", {OneField("Edt_EditKey")}, 1},
    {ValueDialogKind::kDelay, "TForm5", 521, "L", "Color_L_MN", Input::kNumber, "1", {OneField("Edt_EditTime")},
     1},
    {ValueDialogKind::kMovement, "TForm6", 0, "M", "Color_M_MN", Input::kNumber, "",
     {FieldRow{"Edt_EditX", "NewXVal", "lbl_EditX", "NewX", 524},
      FieldRow{"Edt_EditY", "NewYVal", "lbl_EditY", "NewY", 525}},
     2},
    {ValueDialogKind::kCount, "TForm7", 526, "L", "Color_L_MN", Input::kNumber, "", {OneField("Edt_EditTime")},
     1},
};

constexpr int kOkId = 511;
constexpr int kClearId = 512;
constexpr int kLabelGap = 6;  // between a field's label and the field

const KindRow& RowOf(ValueDialogKind kind) {
  // The row is found by its kind.
  return *std::ranges::find(kKinds, kind, &KindRow::kind);
}

// Name and one-key kinds get no rule; an empty rule_ is what makes FieldEdited cut a macro name
// instead of correcting a number.
std::optional<NumberRule> RuleOf(const ValueDialogOptions& options) {
  switch (options.kind) {
    case ValueDialogKind::kDelay: return kDelayRule;
    case ValueDialogKind::kMovement: return MovementRule(options.rowLimits);
    case ValueDialogKind::kCount: return CountRule(options.rowLimits);
    default: return std::nullopt;
  }
}

struct FieldPlace {
  QPoint label;
  QPoint field;
  int width = 0;
};

struct Layout {
  DialogLook look;
  QPoint title;
  std::array<FieldPlace, 2> fields;
  QPoint confirm;
  QPoint clear;
  QPoint close;
};

QPoint At(const SkinTable& skin, const char* item) { return {skin.X(item), skin.Y(item)}; }

Layout ReadLayout(const SkinTable& skin, const LanguageTable& language, const KindRow& row) {
  Layout layout;
  layout.look = ReadDialogLook(skin, language, row.group, row.fieldColourKey);
  // The title position is read only for kinds that have a title, and a label position only for
  // fields that have a label.
  if (row.titleId != 0) layout.title = At(skin, "MNT");
  for (int i = 0; i < row.fieldCount; ++i) {
    const FieldRow& field = row.fields[static_cast<std::size_t>(i)];
    FieldPlace& place = layout.fields[static_cast<std::size_t>(i)];
    if (field.labelKey) place.label = At(skin, field.labelKey);
    place.field = At(skin, field.placeKey);
    place.width = skin.Width(field.placeKey);
  }
  layout.confirm = At(skin, "MN_Cfm");
  layout.clear = At(skin, "MN_Clear");
  layout.close = At(skin, "MN_Close");
  return layout;
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ValueDialog::ValueDialog(QWidget* mainWindow, int languageIndex, const LanguageSet& languages,
                         ValueDialogOptions options, ConfirmHandler onConfirm, std::function<void()> onClosed)
    : DialogFrame(mainWindow, RowOf(options.kind).objectName, std::move(onClosed)),
      options_(options),
      rule_(RuleOf(options)),
      onConfirm_(std::move(onConfirm)) {
  const KindRow& row = RowOf(options.kind);
  const LanguageTable& language = languages.Table(languageIndex);
  const Layout layout = ReadSkin(
      languageIndex, [&language, &row](const SkinTable& skin) { return ReadLayout(skin, language, row); });
  const DialogLook& look = layout.look;
  auto text = [&language](int id) { return FromStd(language.Text(id)); };

  if (row.titleId != 0) {
    const QFont titleFont = look.Sized(look.sizes.title);
    // The title runs from its own x to the close button's x.
    AddLabel("lbl_Title", text(row.titleId),
             QRect(layout.title, QSize(TitleWidth(layout.title.x(), layout.close.x()),
                                       LineHeight(titleFont))),
             titleFont, look.text, Qt::AlignLeft | Qt::AlignVCenter);
  }

  const QFont fieldFont = look.Sized(look.sizes.field);
  const QFont labelFont = look.Sized(look.sizes.label);
  for (int i = 0; i < row.fieldCount; ++i) {
    const FieldRow& fieldRow = row.fields[static_cast<std::size_t>(i)];
    const FieldPlace& place = layout.fields[static_cast<std::size_t>(i)];
    QLineEdit* field = AddField(fieldRow.objectName, place.field, place.width, fieldFont, look.fieldText);
    fields_.push_back(field);
    if (fieldRow.labelName) {
      // A label that needs two lines spreads evenly around the line the skin places.
      const int line = LineHeight(labelFont);
      // The label's room runs from its x to 6 pixels before the field and is two lines tall;
      // centring it on the skin's line, such as y 40 with a 16-pixel line, gives the span 32..64.
      QRect room(place.label.x(), 0, place.field.x() - place.label.x() - kLabelGap, 2 * line);
      room.moveCenter(QPoint(room.center().x(), place.label.y() + line / 2));
      AddLabel(fieldRow.labelName, text(fieldRow.labelId), room, labelFont, look.text,
               Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Only the delay field starts with text, "1"; the others start empty.
    field->setText(QString::fromLatin1(row.initialText));
    switch (row.input) {
      case Input::kKey:
        // The key field is read-only and filtered, so a key press names a key instead of editing
        // text.
        field->setReadOnly(true);
        field->installEventFilter(this);
        break;
      case Input::kNumber:
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(field, &QLineEdit::editingFinished, this, [this, field] { FinishField(field); });
        // Number fields get finishing on editingFinished and then, through the fallthrough, the
        // same per-edit correction as names.
        [[fallthrough]];
      case Input::kName:
        connect(field, &QLineEdit::textEdited, this, [this, field] { FieldEdited(field); });
        break;
    }
  }

  AddButtonRow(layout.confirm, text(kOkId), layout.clear, text(kClearId), layout.close, look,
               [this] { IB_ConfirmClick(); }, [this] { IB_CancelClick(); });
}

bool ValueDialog::eventFilter(QObject* watched, QEvent* event) {
  // The one-key field: each key pressed replaces the one before; no key edits the text.
  if (watched == fields_.front() && event->type() == QEvent::KeyPress) {
    if (auto key = OneKeyRow(VirtualKeyOf(*static_cast<QKeyEvent*>(event)), options_.keyRow)) {
      key_ = std::move(key);
      fields_.front()->setText(FromStd(key_->keyName));
    }
    return true;
  }
  return DialogFrame::eventFilter(watched, event);
}

void ValueDialog::FieldEdited(QLineEdit* field) {
  const QString typed = field->text();
  const std::string text = typed.toStdString();
  // The correction is chosen by rule_: number rule if present, else the macro name cut.
  const QString corrected = FromStd(rule_ ? TypedNumber(text, *rule_) : CutMacroName(text));
  if (corrected == typed) return;
  // The cursor stays after what the user typed, less what was taken out.
  const auto removed = std::max<qsizetype>(0, typed.size() - corrected.size());
  const auto cursor = std::clamp<qsizetype>(field->cursorPosition() - removed, 0, corrected.size());
  // setText moves the cursor to the end, so its position is restored afterwards.
  field->setText(corrected);
  field->setCursorPosition(static_cast<int>(cursor));
}

void ValueDialog::FinishField(QLineEdit* field) {
  // Only wired for number fields, where rule_ is always set.
  const QString finished = FromStd(FinishedNumber(field->text().toStdString(), *rule_));
  // Setting the text only when it differs avoids disturbing the cursor of a field already
  // finished.
  if (finished != field->text()) field->setText(finished);
}

void ValueDialog::IB_ConfirmClick() {
  ValueDialogResult result;
  switch (RowOf(options_.kind).input) {
    case Input::kName:
      result.text = CutMacroName(fields_.front()->text().toStdString());
      break;
    case Input::kKey:
      // With no key pressed the result keeps an empty text.
      if (key_) {
        result.text = key_->keyName;
        result.rowText = key_->rowText;
      }
      break;
    case Input::kNumber:
      // Each field is finished before it is read, so text still being typed comes back corrected;
      // the movement kind's Y value comes from the second field.
      for (QLineEdit* field : fields_) FinishField(field);
      result.text = fields_.front()->text().toStdString();
      if (fields_.size() > 1) result.yText = fields_[1]->text().toStdString();
      break;
  }
  // The handler may be empty; the dialog closes either way.
  if (onConfirm_) onConfirm_(result);
  close();
}

void ValueDialog::IB_CancelClick() {
  // Clear leaves the fields empty, without restoring the delay's initial "1", drops the chosen
  // key, and returns focus to the first field.
  for (QLineEdit* field : fields_) field->clear();
  key_.reset();
  fields_.front()->setFocus();
}

}  // namespace orvane
