/*
 * Builds and runs the fire-key controls on two pages: the panel, with repeat and interval fields
 * and a clickable picture per continue flag, and the engineer tabs, with count lists, time fields,
 * continue boxes and the two byte-6 option lists. ShowAll makes every control show the shared
 * FireKeyScreenState and the session's image mirror. A change on any control becomes a whole
 * FireKeys set passed to Apply, which sends it through SettingFireKey or, while the session
 * refreshes, only stores it. The showing_ flag keeps signals raised by ShowAll from being taken as
 * user changes.
 */
#include "fire/fire_screens_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "device/mouse_session.h"
#include "pointer/engineer_tabs_view.h"
#include "shell/picture_label_widget.h"
#include "skin/language_table.h"
#include "skin/term_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

constexpr QSize kRepeatSize{44, 20}, kIntervalSize{60, 20}, kTitleSize{120, 18};

// The panel's captions and their language ids.
struct TextRow {
  const char* control;
  int id;
};
constexpr TextRow kTexts[] = {
    {"lbl_FireKey", 800},   {"lbl_Fire_Count", 801}, {"lbl_Fire_Time", 802}, {"lbl_Fire_Continue", 803},
    {"lbl_FireKey_1", 859}, {"lbl_FireKey_2", 860},  {"lbl_FireKey_3", 861},
};

// The field accepts only digits or nothing. The validator is parented to the field, so it is
// deleted with it.
QLineEdit* DigitsField(QWidget* parent, const QString& name, int maxLength, QSize size) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->resize(size);
  field->setMaxLength(maxLength);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  return field;
}

void SetIfDifferent(QLineEdit* field, const QString& text) {
  // setText is skipped when the text already matches, which leaves the field's cursor and
  // selection alone.
  if (field && field->text() != text) field->setText(text);
}

}  // namespace

FireScreens::FireScreens(Context context) : c_(std::move(context)) {}

bool FireScreens::Refreshing() const { return c_.session->Refreshing(); }

void FireScreens::BuildPanel(QWidget* page) {
  // Captions start empty; ApplyPanelTexts fills them from the language table by object name.
  for (const TextRow& t : kTexts) EngineerCaption(page, t.control, QString(), QRect(QPoint(), kTitleSize));
  for (int k = 1; k <= kFireKeyCount; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    repeats_[at] = DigitsField(page, QString("Edt_Repeat%1").arg(k), 2, kRepeatSize);
    intervals_[at] = DigitsField(page, QString("Edt_DelayTime%1").arg(k), 4, kIntervalSize);
    auto* picture = new PictureLabel(page, QString("Img_Fire%1Continue").arg(k));
    picture->SetPicture("CbS_D");
    continuePictures_[at] = picture;
    auto* click = new CaptionLabel(page, QString("lbl_Fire%1Continue").arg(k));
    click->resize(20, 20);
    continueClicks_[at] = click;
    // A key's setting is applied on every text change. Leaving the repeat field only runs its
    // final correction, and that correction then applies through textChanged.
    connect(repeats_[at], &QLineEdit::textChanged, this, [this, k](const QString& t) { FieldChanged(FireField::kRepeat, k, t); });
    connect(repeats_[at], &QLineEdit::editingFinished, this, [this, k] { RepeatLeft(k); });
    connect(intervals_[at], &QLineEdit::textChanged, this, [this, k](const QString& t) { FieldChanged(FireField::kInterval, k, t); });
    connect(click, &CaptionLabel::clicked, this, [this, k] { ContinueToggle(k); });
  }
  ShowAll();
}

void FireScreens::BuildEngineerControls(const EngineerTabs& tabs, int termLanguage) {
  auto* group = new QGroupBox(EngineerTerm(58, termLanguage), tabs.Operator());
  group->setObjectName("gbFireMode");
  group->setGeometry(856, 144, 376, 132);
  EngineerCaption(group, "lbl_FireCountTitle", EngineerTerm(62, termLanguage), QRect(100, 18, 70, 20));
  EngineerCaption(group, "lbl_FireTimeTitle", EngineerTerm(63, termLanguage), QRect(176, 18, 90, 20));
  EngineerCaption(group, "lbl_FireContinueTitle", EngineerTerm(64, termLanguage), QRect(262, 18, 100, 20));
  for (int k = 1; k <= kFireKeyCount; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const int top = 40 + (k - 1) * 28;
    EngineerCaption(group, QString("lbl_Fire%1").arg(k), EngineerTerm(58 + k, termLanguage), QRect(8, top, 90, 24));
    auto* count = new QComboBox(group);
    count->setObjectName(QString("cb_Fire%1Count").arg(k));
    count->setGeometry(100, top, 64, 24);
    // Entry i stands for repeat count i + 1; CountChange and ShowAll both rely on this.
    for (int n = 1; n <= kMaxRepeatCount; ++n) count->addItem(QString::number(n));
    counts_[at] = count;
    times_[at] = DigitsField(group, QString("edt_Fire%1Time").arg(k), 4, {80, 24});
    times_[at]->move(176, top);
    auto* box = new QCheckBox(QString::fromUtf8("按住持续连发"), group);
    box->setObjectName(QString("cb_Fire%1Continue").arg(k));
    box->setGeometry(262, top, 110, 24);
    continueBoxes_[at] = box;
    // activated fires only when the user chooses, so ShowAll's setCurrentIndex sends no count.
    // toggled and textChanged also fire on programmatic changes, and showing_ screens those out.
    connect(count, &QComboBox::activated, this, [this, k](int i) { CountChange(k, i); });
    connect(times_[at], &QLineEdit::textChanged, this, [this, k](const QString& t) { FieldChanged(FireField::kTime, k, t); });
    connect(box, &QCheckBox::toggled, this, [this, k](bool on) { ContinueClicked(k, on); });
  }

  auto* options = new QGroupBox("Option 5 (0x70E5)", tabs.Engineer());
  options->setObjectName("gbOption5");
  options->setGeometry(12, 8, 300, 92);
  const auto optionRow = [options](int row, const char* labelName, const char* label, const char* listName,
                                   const auto& entries) {
    EngineerCaption(options, labelName, label, QRect(8, 24 + row * 30, 110, 24));
    auto* list = new QComboBox(options);
    list->setObjectName(listName);
    list->setGeometry(120, 24 + row * 30, 160, 24);
    for (const std::string_view e : entries) list->addItem(QString::fromLatin1(e.data(), static_cast<int>(e.size())));
    return list;
  };
  frequency_ = optionRow(0, "lbl_FireKeyFreq", "Fire Key Freq:", "cb_FireKeyFreq", kFireFrequencyEntries);
  shots_ = optionRow(1, "lbl_FireKeyCount", "Fire Key Count:", "cb_FireKeyCount", kFireTimesEntries);
  connect(frequency_, &QComboBox::activated, this, [this](int i) { FrequencyChange(i); });
  connect(shots_, &QComboBox::activated, this, [this](int i) { TimesChange(i); });
  ShowAll();
}

void FireScreens::ApplyPanelLook(int textSize, const QColor& text, const QColor& back, const QColor& border) {
  const QString style = QString("QLineEdit { color: %1; background: %2; border: 1px solid %3; font-size: %4pt; }")
                            .arg(text.name(), back.name(), border.name())
                            .arg(textSize);
  // Rows whose fields were never built are skipped, so this can run without BuildPanel.
  for (std::size_t at = 0; at < repeats_.size(); ++at) {
    if (!repeats_[at]) continue;
    repeats_[at]->setStyleSheet(style);
    intervals_[at]->setStyleSheet(style);
    continueClicks_[at]->raise();  // the click label lies over its picture
  }
}

void FireScreens::ApplyPanelTexts(const LanguageTable& language) {
  // Before BuildPanel there is nothing to name. Captions are looked up under the page that holds
  // the first repeat field.
  if (!repeats_[0]) return;
  QWidget* page = repeats_[0]->parentWidget();
  for (const TextRow& t : kTexts)
    if (auto* label = page->findChild<QLabel*>(t.control)) label->setText(QString::fromStdString(language.Text(t.id)));
}

void FireScreens::FillScreens() {
  // Unlike Apply, this re-reads the keys and continue flags from the image and replaces whatever
  // the screen state held.
  c_.state->keys = FireKeysOfImage(c_.session->State().ImageMirror);
  ShowAll();
}

void FireScreens::ShowAll() {
  // The flag is restored rather than cleared, so a ShowAll run while another is showing does not
  // end the outer guard.
  const bool was = showing_;
  showing_ = true;
  const Mirror& m = c_.session->State().ImageMirror;
  for (int k = 1; k <= kFireKeyCount; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const FireKeySetting& key = c_.state->keys[at];
    // A field that has focus is left alone, so the text being typed is not overwritten.
    if (repeats_[at] && !repeats_[at]->hasFocus()) SetIfDifferent(repeats_[at], QString::number(key.repeatCount));
    if (intervals_[at] && !intervals_[at]->hasFocus()) SetIfDifferent(intervals_[at], QString::number(key.delay));
    if (continuePictures_[at]) continuePictures_[at]->SetPicture(key.continuous ? "CbS_E" : "CbS_D");
    // A repeat count outside 1..15 selects index -1 and leaves the list blank. For example, a
    // count of 16 has no entry.
    if (counts_[at]) counts_[at]->setCurrentIndex(key.repeatCount - 1 < counts_[at]->count() ? key.repeatCount - 1 : -1);
    if (times_[at] && !times_[at]->hasFocus()) SetIfDifferent(times_[at], QString::number(key.delay));
    if (continueBoxes_[at]) continueBoxes_[at]->setChecked(key.continuous);
  }
  // Both lists read image byte 6 directly: frequency from bits 3-2, times from bits 1-0.
  if (frequency_) frequency_->setCurrentIndex(FireFrequencyEntry(m[image::kOptions6]));
  if (shots_) shots_->setCurrentIndex(FireTimesEntry(m[image::kOptions6]));
  showing_ = was;
}

void FireScreens::Apply(int key, const FireKeySetting& setting) {
  FireKeys keys = c_.state->keys;
  keys[static_cast<std::size_t>(key - 1)] = setting;
  // While the session refreshes, the new values are only held in the state. No button code or
  // block byte changes and nothing is sent.
  if (Refreshing()) {
    c_.state->keys = keys;
  } else {
    // All three keys go out together, with the changed one replaced. codesChanged is called only
    // on this path.
    SettingFireKey(c_.session->Link(), c_.session->State(), c_.session->DeviceICType(), *c_.state, keys);
    if (c_.codesChanged) c_.codesChanged();
  }
  ShowAll();
}

void FireScreens::FieldChanged(FireField field, int key, const QString& text) {
  if (showing_) return;
  struct Rule {
    std::string (*corrected)(std::string_view);
    std::array<QLineEdit*, kFireKeyCount> FireScreens::*fields;
    int FireKeySetting::*value;
  };
  // Rows are indexed by the FireField value, so their order must follow the enum. Interval and
  // time both set delay.
  static const Rule kRules[] = {
      {CorrectedRepeatText, &FireScreens::repeats_, &FireKeySetting::repeatCount},    // Edt_Repeat
      {CorrectedIntervalText, &FireScreens::intervals_, &FireKeySetting::delay},      // Edt_DelayTime
      {CorrectedTimeText, &FireScreens::times_, &FireKeySetting::delay},              // edt_FireTime
  };
  const Rule& rule = kRules[static_cast<int>(field)];
  const auto at = static_cast<std::size_t>(key - 1);
  const QString corrected = QString::fromStdString(rule.corrected(text.toStdString()));
  // Example: typing "20" in a repeat field sets "15". The textChanged from that correction applies
  // 15, and "20" itself is never applied.
  if (corrected != text) {
    (this->*rule.fields)[at]->setText(corrected);  // the correction's own change sends it
    return;
  }
  FireKeySetting setting = c_.state->keys[at];
  // toInt gives 0 for empty text, so a cleared time field, which its rule lets through, applies a
  // delay of 0.
  setting.*rule.value = corrected.toInt();
  Apply(key, setting);
}

void FireScreens::RepeatLeft(int key) {
  QLineEdit* field = repeats_[static_cast<std::size_t>(key - 1)];
  const QString left = QString::fromStdString(LeftRepeatText(field->text().toStdString()));
  // The setText raises textChanged, so a "1" left in the field is applied as 2 through
  // FieldChanged.
  if (left != field->text()) field->setText(left);
}

void FireScreens::ContinueToggle(int key) {
  FireKeySetting setting = c_.state->keys[static_cast<std::size_t>(key - 1)];
  setting.continuous = !setting.continuous;
  // While the toggle is sent the page takes no input and naming leaves the boxes alone.
  if (c_.cover) c_.cover(true);
  // The flag is up only while Apply runs, so only code running during that send sees it.
  c_.state->toggleInProgress = true;
  Apply(key, setting);
  c_.state->toggleInProgress = false;
  if (c_.cover) c_.cover(false);
}

void FireScreens::CountChange(int key, int entry) {
  if (showing_ || entry < 0) return;
  FireKeySetting setting = c_.state->keys[static_cast<std::size_t>(key - 1)];
  setting.repeatCount = entry + 1;
  Apply(key, setting);
}

void FireScreens::ContinueClicked(int key, bool checked) {
  // Clicks are ignored while ShowAll sets the boxes or a panel toggle is being sent, so neither
  // feeds back as a user click.
  if (showing_ || c_.state->toggleInProgress) return;
  FireKeySetting setting = c_.state->keys[static_cast<std::size_t>(key - 1)];
  setting.continuous = checked;
  // The click wins: the new codes carry it, whatever the old codes said.
  Apply(key, setting);
}

void FireScreens::FrequencyChange(int entry) {
  if (showing_ || entry < 0) return;
  Mirror& m = c_.session->State().ImageMirror;
  // While refreshing, nothing is written and nothing is remembered; the list keeps showing the
  // choice until the next ShowAll.
  if (Refreshing()) return;
  // The entry goes straight into byte 6 and does not pass through Apply, unlike the key settings.
  WriteFireFrequency(c_.session->Link(), m, entry);
}

void FireScreens::TimesChange(int entry) {
  if (showing_ || entry < 0) return;
  Mirror& m = c_.session->State().ImageMirror;
  if (Refreshing()) return;
  WriteFireTimes(c_.session->Link(), m, entry);
}

}  // namespace orvane
