/*
 * Builds the engineer keys: on the Operator sheet, three profile groups of twelve key buttons and
 * a Combo Key group of nine, all stored in one vector in the order they are created. A settings
 * column to their right holds the current profile and colour lists, each profile switch's colour
 * list and a Profile Setting group with three Disable/Enable lists and a hex offset field. On the
 * Gun sheet go the Combo Enable mask lists and the three combination choices. One 9-point font is
 * then set on every child of both sheets. ProfileButton and ComboKeyButton index the vector by
 * that creation order.
 */
#include "buttons/engineer_keys_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "buttons/combination_settings.h"
#include "buttons/profile_switch_codes.h"
#include "pointer/engineer_tabs_view.h"
#include "skin/term_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

// Column c starts at 12 + c × 208, so the Combo Key group (column 3) starts at 636.
constexpr int kGroupWidth = 196, kGroupGap = 12, kGroupTop = 8;
constexpr int kButtonLeft = 8, kButtonTop = 24, kButtonWidth = 180, kButtonHeight = 26, kButtonStep = 30;
constexpr int kRowHeight = 28, kLabelWidth = 150, kListWidth = 190;
// Below the fire-key panel of the settings column: the switches' colours, then their options.
constexpr int kSwitchColoursTop = 288, kProfileSettingTop = 380;
constexpr const char* kSwitchColourNames[3][2] = {{"lbl_Profile1Color", "cb_Profile1Color"},
                                                  {"lbl_Profile2Color", "cb_Profile2Color"},
                                                  {"lbl_Profile3Color", "cb_Profile3Color"}};
// The Profile Setting rows: label, list, caption.
struct SettingRow {
  const char* label;
  const char* list;
  const char* caption;
};
constexpr SettingRow kSettingRows[] = {{"lbl_RTZ", "cb_RTZ", "Return to Zero:"},
                                       {"lbl_AXY", "cb_AXY", "Adjust XY:"},
                                       {"lbl_CC", "cb_CC", "Change Color:"}};
constexpr const char* kSettingEntries[] = {"Disable", "Enable"};

QGroupBox* Group(QWidget* sheet, const char* name, const QString& title, int column, int rows) {
  auto* group = new QGroupBox(title, sheet);
  group->setObjectName(name);
  // The group's height is the top margin, one step per row and 4 px spare: 12 rows give 24 + 360 +
  // 4 = 388.
  group->setGeometry(kGroupGap + column * (kGroupWidth + kGroupGap), kGroupTop, kGroupWidth,
                     kButtonTop + rows * kButtonStep + 4);
  return group;
}

QPushButton* KeyButton(QWidget* group, const QString& name, int row) {
  auto* button = new QPushButton(group);
  button->setObjectName(name);
  button->setGeometry(kButtonLeft, kButtonTop + row * kButtonStep, kButtonWidth, kButtonHeight);
  return button;
}

// A label and its list side by side, `top` down from the parent's top.
QComboBox* ListAt(QWidget* parent, const char* labelName, const QString& label, const char* listName,
                  int left, int top) {
  auto* caption = new QLabel(label, parent);
  caption->setObjectName(labelName);
  caption->setGeometry(left, top, kLabelWidth, kButtonHeight);
  auto* list = new QComboBox(parent);
  list->setObjectName(listName);
  list->setGeometry(left + kLabelWidth, top, kListWidth, kButtonHeight);
  return list;
}

// A label and its list on one row of a settings column.
QComboBox* ListRow(QWidget* parent, const char* labelName, const QString& label, const char* listName,
                   int left, int row) {
  return ListAt(parent, labelName, label, listName, left, kButtonTop + row * kRowHeight);
}

void AddTerms(QComboBox* list, int first, int last, int termLanguage) {
  // Both ends are included, so 144..146 adds three entries.
  for (int id = first; id <= last; ++id) list->addItem(EngineerTerm(id, termLanguage));
}

}  // namespace

EngineerKeys::EngineerKeys(const EngineerTabs& tabs, int termLanguage) {
  QWidget* sheet = tabs.Operator();
  for (int p = 1; p <= 3; ++p) {
    // The group titles use terms 144..146, the same terms the cb_Profile list uses. Button names
    // carry a two-digit button number, as in btn_Key103.
    QGroupBox* group = Group(sheet, QString("gbProfile%1").arg(p).toLatin1(), EngineerTerm(143 + p, termLanguage), p - 1, 12);
    for (int b = 1; b <= 12; ++b)
      keyButtons_.push_back(KeyButton(group, QString("btn_Key%1%2").arg(p).arg(b, 2, 10, QChar('0')), b - 1));
  }
  comboGroup_ = Group(sheet, "gbComboKey", "Combo Key", 3, 9);
  for (int c = 1; c <= 9; ++c)
    keyButtons_.push_back(KeyButton(comboGroup_, QString("btn_ComboKey%1").arg(c, 3, 10, QChar('0')), c - 1));

  // What the mouse uses now.
  const int settingsLeft = 4 * (kGroupWidth + kGroupGap) + kGroupGap;
  // The settings column starts at 4 × 208 + 12 = 844, right of the four groups.
  profile = ListRow(sheet, "lbl_Profile", EngineerTerm(143, termLanguage), "cb_Profile", settingsLeft, 0);
  AddTerms(profile, 144, 146, termLanguage);
  profileColour = ListRow(sheet, "lbl_ProfileColor", EngineerTerm(147, termLanguage), "cb_ProfileColor", settingsLeft, 1);
  // Eleven colour terms, 128..138, give list entries 0..10.
  AddTerms(profileColour, 128, 138, termLanguage);

  // The colour each profile's switches carry, and the options they carry.
  for (int p = 0; p < 3; ++p) {
    QComboBox* list = ListAt(sheet, kSwitchColourNames[p][0], EngineerTerm(125 + p, termLanguage), kSwitchColourNames[p][1],
                             settingsLeft, kSwitchColoursTop + p * kRowHeight);
    AddTerms(list, 128, 138, termLanguage);
    switchColours[static_cast<std::size_t>(p)] = list;
  }
  auto* settings = new QGroupBox("Profile Setting", sheet);
  settings->setObjectName("gbProfileSetting");
  settings->setGeometry(settingsLeft, kProfileSettingTop, kLabelWidth + kListWidth + 16,
                        kButtonTop + 4 * kRowHeight + 4);
  // These pointers to the members let the loop fill returnToZero, adjustXY and changeColour in the
  // order of kSettingRows.
  QComboBox** options[] = {&returnToZero, &adjustXY, &changeColour};
  for (int row = 0; row < 3; ++row) {
    const SettingRow& r = kSettingRows[row];
    QComboBox* list = ListRow(settings, r.label, r.caption, r.list, 8, row);
    for (const char* entry : kSettingEntries) list->addItem(entry);
    *options[row] = list;
  }
  auto* offsetLabel = new QLabel("Offset (Hex):", settings);
  offsetLabel->setObjectName("lbl_OffSet");
  // The offset takes the fourth row, which is why the group is sized for four rows.
  offsetLabel->setGeometry(8, kButtonTop + 3 * kRowHeight, kLabelWidth, kButtonHeight);
  offset = new QLineEdit(QString::fromStdString(OffsetText(kDefaultSwitchOffset)), settings);
  offset->setObjectName("edt_OffSet");
  offset->setGeometry(8 + kLabelWidth, kButtonTop + 3 * kRowHeight, kListWidth, kButtonHeight);
  // Only hex digits are accepted. An empty text passes the validator.
  offset->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]*"), offset));
  // Shown only by the engineers' access code.
  for (const char* name : {"lbl_ProfileColor", "cb_ProfileColor", "lbl_Profile1Color", "cb_Profile1Color",
                           "lbl_Profile2Color", "cb_Profile2Color", "lbl_Profile3Color", "cb_Profile3Color"})
    sheet->findChild<QWidget*>(name)->hide();

  // The Combo Enable masks and the stored choices of the combination toggles.
  QWidget* gun = tabs.Gun();
  auto* masks = new QGroupBox("Combo Enable", gun);
  masks->setObjectName("gbComboEnable");
  masks->setGeometry(kGroupGap, kGroupTop, kLabelWidth + kListWidth + 16, kButtonTop + 7 * kRowHeight + 4);
  static constexpr const char* kMaskLabels[] = {"Middle Key", "Backward", "Forward", "CPI Loop",
                                                "CPI +", "CPI -", "Gun Key"};
  for (int i = 0; i < kComboEnableListCount; ++i) {
    // The list name minus its first three characters gives the label name, so a list cb_X gets the
    // label lbl_X.
    const QString label = QString("lbl_%1").arg(QString(kComboEnableLists[i]).mid(3));
    QComboBox* list = ListRow(masks, label.toLatin1(), kMaskLabels[i], kComboEnableLists[i], 8, i);
    // The list's entry index is the index into kComboEnableEntries: entry 0 is "0x00", entries
    // 1..8 are the single bits 0x01..0x80.
    for (const char* entry : kComboEnableEntries) list->addItem(entry);
    comboEnable[static_cast<std::size_t>(i)] = list;
  }
  auto* choices = new QGroupBox(gun);
  choices->setObjectName("gbComboFunction");
  // The masks group spans 12..367 (width 356), so the choices group starts at 379.
  const int choicesLeft = masks->geometry().right() + kGroupGap;
  choices->setGeometry(choicesLeft, kGroupTop, kLabelWidth + kListWidth + 16, kButtonTop + 3 * kRowHeight + 4);
  ledModeCombination = ListRow(choices, "lbl_ChangeLEDMode", EngineerTerm(109, termLanguage), "cb_ChangeLEDModeFun", 8, 0);
  AddTerms(ledModeCombination, 110, 111, termLanguage);
  modeSwitchMethod = ListRow(choices, "lbl_ChangeFireFun", EngineerTerm(112, termLanguage), "cb_ChangeFireFun", 8, 1);
  // Terms 110..111 give entries 0 and 1. Terms 113..119 give seven entries, 0..6.
  AddTerms(modeSwitchMethod, 113, 119, termLanguage);
  gunKeySwitch = new QCheckBox(EngineerTerm(120, termLanguage), choices);
  gunKeySwitch->setObjectName("cb_IsGunFireMode");
  gunKeySwitch->setGeometry(8, kButtonTop + 2 * kRowHeight, kLabelWidth + kListWidth, kButtonHeight);

  QFont font(QString::fromUtf8(EngineerFontName(termLanguage).data()));
  font.setPointSize(9);
  // This runs after every widget exists, so all children, the hidden ones included, get the same
  // font.
  for (QWidget* w : sheet->findChildren<QWidget*>()) w->setFont(font);
  for (QWidget* w : gun->findChildren<QWidget*>()) w->setFont(font);
}

QPushButton* EngineerKeys::ProfileButton(int profile, int button) const {
  // The profile buttons fill indexes 0..35 in profile-then-button order. Profile 2, button 3 is
  // index 12 + 2 = 14.
  return keyButtons_[static_cast<std::size_t>(12 * (profile - 1) + button - 1)];
}

QPushButton* EngineerKeys::ComboKeyButton(int key) const {
  // The combo keys come after the 36 profile buttons, so key 1..9 is index 36..44.
  return keyButtons_[static_cast<std::size_t>(36 + key - 1)];
}

}  // namespace orvane
