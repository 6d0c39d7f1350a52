/*
 * MacroPage builds the macro page on first use (EnsureBuilt) and creates its MacroLibraryStore
 * only when the library is first needed. It shows three lists: the PC library, the macros in the
 * mouse and the rows of the selected macro. It also shows the delay and release choices, and
 * right-click popups whose entries run library operations or operations on the mouse through
 * c_.session. Page state that persists between calls lives in built_, store_, delay_, release_,
 * rowsFromMouse_ and naming_. The order matters: the store exists before Build, built_ is set
 * before the look and texts are applied, and SetLibraryPath has effect only before the store is
 * created.
 */
#include "macros/macro_page_view.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "buttons/value_dialog.h"
#include "device/mouse_session.h"
#include "macros/device_macro_ops.h"
#include "shell/dialogs_view.h"
#include "shell/picture_label_widget.h"
#include "skin/language_table.h"
#include "skin/pictures/skin_pictures.h"
#include "skin/term_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

constexpr const char* kLoadFilter = "LoadFile(*.bin)";
constexpr const char* kSaveFilter = "SaveFile(*.bin)";
// Language ids of the two picture buttons' captions; 432 is also the caption of the New entry in
// the library popup.
constexpr int kStrNewMacro = 432, kStrRecord = 400;
constexpr QSize kPictureButton{90, 25};
// Size of each popup entry; the panels in BuildPopups are sized from it.
constexpr QSize kPopupEntry{150, 24};

// The page's titles and the group's captions with their language ids.
constexpr PageText kTexts[] = {
    {"lbl_Marco_List", 834},       {"lbl_Mouse_Marco_List", 835}, {"lbl_Marco_Content", 836},
    {"lbl_Record_Delay", 837},     {"lbl_Delay_Setting", 838},    {"lbl_No_Delay", 839},
    {"lbl_MS", 840},               {"lbl_ReleaseContiue", 854},   {"lbl_ReleaseStop", 855},
    {"lbl_ReleaseStopEnter", 856}, {"lbl_ReleaseStopCount", 857}, {"Btn_New", kStrNewMacro},
    {"Btn_Start", kStrRecord},
};

// The delay choices: mark, hidden radio, caption.
struct ChoiceRow {
  const char* mark;
  const char* radio;
  const char* caption;
};
// Matched to kDelayModes by index, so the two arrays must keep the same order and length.
constexpr ChoiceRow kDelayChoices[] = {
    {"LED_RecDelay", "rb_RecDelay", "lbl_Record_Delay"},
    {"LED_DelayTime", "rb_DelayTime", "lbl_Delay_Setting"},
    {"LED_NoDelay", "rb_NoDelay", "lbl_No_Delay"},
};
constexpr DelayMode kDelayModes[] = {DelayMode::kRecord, DelayMode::kDefault, DelayMode::kNone};
// Matched to kReleaseModes by index, in the same way as the delay choices.
constexpr ChoiceRow kReleaseChoices[] = {
    {"Img_ReleaseContiue", "rb_ReleaseContinue", "lbl_ReleaseContiue"},
    {"Img_ReleaseStop", "rb_ReleaseStop", "lbl_ReleaseStop"},
    {"Img_ReleaseStopEnter", "rb_ReleaseStopEnter", "lbl_ReleaseStopEnter"},
    {"Img_ReleaseStopCount", "rb_ReleaseStopCount", "lbl_ReleaseStopCount"},
};
constexpr ReleaseMode kReleaseModes[] = {ReleaseMode::kContinue, ReleaseMode::kStop, ReleaseMode::kStopEnter,
                                         ReleaseMode::kStopCount};

// The popup entries: panel (0 library, 1 mouse), button, caption id, operation.
struct PopupRow {
  // Selects both the frame and the row counter in BuildPopups.
  int panel;
  const char* name;
  int id;
  void (MacroPage::*run)();
};
// Eight entries go to panel 0 and one to panel 1, matching the entry counts BuildPopups gives the
// two frames.
constexpr PopupRow kPopupRows[] = {
    {0, "Btn_NewMacro", 432, &MacroPage::NewMacro},     {0, "Btn_NewName", 402, &MacroPage::RenameMacro},
    {0, "Btn_DelPCMacro", 433, &MacroPage::DeletePCMacro}, {0, "Btn_ImportOne", 406, &MacroPage::ImportOne},
    {0, "Btn_ExportOne", 404, &MacroPage::ExportOne},   {0, "Btn_Import", 407, &MacroPage::ImportAll},
    {0, "Btn_Export", 405, &MacroPage::ExportAll},      {0, "Btn_AddMacro", 434, &MacroPage::AddMacroToMouse},
    {1, "Btn_DelMacro", 433, &MacroPage::DeleteMouseMacro},
};

// The icon of a row kind.
const char* RowIcon(RowKind kind) {
  switch (kind) {
    case RowKind::kDelay: return "MacroRow_Delay";
    case RowKind::kPress: return "MacroRow_Press";
    case RowKind::kRelease: return "MacroRow_Release";
    case RowKind::kMove: return "MacroRow_Move";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

QLineEdit* NumberField(QWidget* parent, const char* name, const QString& text, int digits) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(name);
  field->resize(44, 20);
  field->setMaxLength(digits);
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Accepts digits only, but also the empty text; the textChanged handlers turn that into the
  // lowest allowed value.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  return field;
}

void SetColours(QWidget* w, const QColor& text, const QColor& back) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::Button, back);
  w->setPalette(palette);
}

}  // namespace

MacroPage::MacroPage(Context context, std::string libraryPath)
    : c_(std::move(context)), libraryPath_(std::move(libraryPath)) {}

MacroPage::~MacroPage() = default;

// Looks up the current language on every call, so texts follow a language change.
QString MacroPage::Text(int id) const {
  return QString::fromStdString(c_.languages->Table(c_.languageIndex()).Text(id));
}

void MacroPage::SetLibraryPath(std::string path) {
  // Ignored once the store exists, because the library has already been loaded from the old path.
  if (!store_) libraryPath_ = std::move(path);
}

void MacroPage::EnsureLibrary() {
  if (store_) return;
  store_ = std::make_unique<MacroLibraryStore>(libraryPath_);
  const LibraryLoad load = store_->CheckPCMacro();
  // Only these two outcomes are shown to the user; a short file loads silently.
  if (load == LibraryLoad::kCreateFailed || load == LibraryLoad::kUnreadable)
    c_.showText(QString::fromStdString(store_->LastError()));
}

void MacroPage::EnsureBuilt() {
  if (built_) return;
  EnsureLibrary();
  Build();
  // Set before ApplyTexts and ShowModes, which do nothing while built_ is false.
  built_ = true;
  ApplyLook();
  ApplyTexts();
  ShowModes();
  ReadAndRefreshMacroQuill();
}

void MacroPage::Build() {
  QWidget* page = c_.page;
  for (const char* title : {"lbl_Marco_List", "lbl_Mouse_Marco_List", "lbl_Marco_Content"})
    PlainLabel(page, title, {180, 20});
  const auto list = [&](const char* name) {
    auto* l = new QListWidget(page);
    l->setObjectName(name);
    l->setFrameShape(QFrame::NoFrame);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Filters on the viewport, where the mouse presses arrive, so eventFilter can handle right
    // clicks.
    l->viewport()->installEventFilter(this);
    return l;
  };
  library_ = list("LB_PCMacroName");
  mouse_ = list("LB_MacroName");
  rows_ = list("LB_macro");
  rows_->setIconSize({16, 16});
  connect(library_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The signal fires with -1 when a list is cleared; that case selects nothing.
    if (row >= 0) SelectPCMacro(row);
  });
  connect(mouse_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SelectMouseMacro(row);
  });
  BuildDelayGroup();
  const auto pictureButton = [&](const char* picture, const char* caption) {
    auto* image = new PictureLabel(page, picture);
    image->SetPicture("MacroS_01");
    auto* label = new CaptionLabel(page, caption);
    label->resize(kPictureButton);
    // Only the caption is returned: it takes the clicks and is laid over the picture.
    return label;
  };
  newButton_ = pictureButton("Img_New", "Btn_New");
  connect(newButton_, &CaptionLabel::clicked, this, &MacroPage::NewMacro);
  // Recording comes with the row editor; until then the button shows but takes no click.
  startButton_ = pictureButton("Img_Start", "Btn_Start");
  startButton_->setEnabled(false);
  BuildPopups();
}

void MacroPage::BuildDelayGroup() {
  delayGroup_ = new QWidget(c_.page);
  delayGroup_->setObjectName("Gb_Delay");
  delayGroup_->setAttribute(Qt::WA_TranslucentBackground);
  // Shared by the delay and release rows. `choose` is a member-function pointer, so one loop
  // serves both tables.
  const auto choices = [&](const auto& rows, const auto& modes, std::vector<PictureLabel*>& marks,
                           std::vector<QRadioButton*>& radios, auto choose) {
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      auto* mark = new PictureLabel(delayGroup_, rows[i].mark);
      mark->SetPicture("RdS_D");
      auto* radio = new QRadioButton(delayGroup_);
      radio->setObjectName(rows[i].radio);
      // ShowModes sets each of them: Qt's automatic exclusiveness would reach every radio of
      // the window, the page radios included.
      radio->setAutoExclusive(false);
      radio->hide();
      auto* caption = new CaptionLabel(delayGroup_, rows[i].caption);
      caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      const auto mode = modes[i];
      // The mark and the caption both choose the mode; the hidden radio only mirrors the choice,
      // and ShowModes sets it.
      connect(mark, &PictureLabel::clicked, this, [this, choose, mode] { (this->*choose)(mode); });
      connect(caption, &CaptionLabel::clicked, this, [this, choose, mode] { (this->*choose)(mode); });
      marks.push_back(mark);
      radios.push_back(radio);
    }
  };
  choices(kDelayChoices, kDelayModes, delayMarks_, delayRadios_, &MacroPage::ChooseDelayMode);
  choices(kReleaseChoices, kReleaseModes, releaseMarks_, releaseRadios_, &MacroPage::ChooseReleaseMode);
  delayEdit_ = NumberField(delayGroup_, "Edt_Delay", QString::number(kDefaultDelayMs), 5);
  PlainLabel(delayGroup_, "lbl_MS", {20, 18});
  stopCount_ = NumberField(delayGroup_, "Edt_StopCount", QString::number(kDefaultStopCount), 3);
  connect(delayEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // An empty field reads as 0 and is clamped to 1. The setText calls in ShowModes also pass
    // through here, which keeps delay_ in range.
    delay_.defaultDelay = std::clamp(text.toInt(), 1, kMaxDelayMs);
  });
  connect(stopCount_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // As with the delay field, an empty or out-of-range count is clamped into
    // kMinStopCount..kMaxStopCount.
    release_.stopCount = std::clamp(text.toInt(), kMinStopCount, kMaxStopCount);
  });
}

void MacroPage::BuildPopups() {
  const auto panel = [&](const char* name, int entries) {
    auto* frame = new QFrame(c_.page);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    // Two pixels of margin on each side. For eight entries the panel is 154 by 196.
    frame->resize(kPopupEntry.width() + 4, entries * kPopupEntry.height() + 4);
    frame->hide();
    return frame;
  };
  libraryPopup_ = panel("Pnl_PCMacro", 8);
  mousePopup_ = panel("Pnl_DevMacro", 1);
  // One running row index per panel, so each panel's entries stack from its top.
  int row[2] = {0, 0};
  for (const PopupRow& r : kPopupRows) {
    QFrame* frame = r.panel == 0 ? libraryPopup_ : mousePopup_;
    auto* button = new QPushButton(frame);
    button->setObjectName(r.name);
    button->setFlat(true);
    // Entry n sits at y = 2 + n * 24; for example, the third entry is at y = 50.
    button->setGeometry(2, 2 + row[r.panel]++ * kPopupEntry.height(), kPopupEntry.width(), kPopupEntry.height());
    const auto run = r.run;
    // Choosing any entry first hides every popup.
    connect(button, &QPushButton::clicked, this, [this, run] {
      HidePopups();
      (this->*run)();
    });
    popupEntries_.push_back(button);
  }
}

void MacroPage::BuildEngineerButton(QWidget* engineerPage, int termLanguage) {
  constexpr int kImportTerm = 11;  // "Import Base Macro"
  auto* button = new QPushButton(engineerPage);
  button->setObjectName("Btn_ImportBaseMacro");
  const auto term = FindTerm(kImportTerm, termLanguage);
  // When the term is not found, the button has no caption.
  button->setText(term ? QString::fromUtf8(term->data(), static_cast<int>(term->size())) : QString());
  QFont font(QString::fromUtf8(EngineerFontName(termLanguage).data()));
  font.setPointSize(9);
  button->setFont(font);
  // Below the row of page buttons, left of the logo.
  button->setGeometry(engineerPage->width() - 12 - 140 - 8 - 150, 40, 150, 24);
  button->hide();
  connect(button, &QPushButton::clicked, this, &MacroPage::ImportBaseMacro);
}

void MacroPage::SetLook(MacroPageLook look) {
  look_ = std::move(look);
  haveLook_ = true;
  // Before the page is built, the look is only stored; EnsureBuilt applies it.
  if (!built_) return;
  ApplyLook();
  ApplyTexts();  // the captions are fitted to the places the look gives them
}

void MacroPage::ApplyLook() {
  if (!haveLook_) return;
  SkinApplier(*c_.page).Apply(look_.layout);
  QFont font = c_.page->font();
  font.setPointSize(look_.textSize);
  for (QListWidget* list : {library_, mouse_, rows_}) {
    SetColours(list, look_.listText, look_.listBack);
    list->setFont(font);
    // Row height is set through a style sheet because the skin gives a pixel value.
    list->setStyleSheet(QString("QListWidget::item { height: %1px; }").arg(look_.rowHeight));
  }
  for (QLineEdit* field : {delayEdit_, stopCount_}) {
    SetColours(field, look_.listText, look_.plainBack);
    field->setFont(font);
  }
  for (QPushButton* entry : popupEntries_) {
    SetColours(entry, look_.listText, look_.plainBack);
    entry->setFont(font);
  }
  for (QFrame* frame : {libraryPopup_, mousePopup_}) {
    // Without auto-fill, the frames would not paint the Window colour set below.
    frame->setAutoFillBackground(true);
    SetColours(frame, look_.listText, look_.plainBack);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, look_.plainBack);
    frame->setPalette(palette);
  }
  // The release captions are long: they take two lines, centred on their marks.
  for (const char* name : {"lbl_ReleaseContiue", "lbl_ReleaseStop", "lbl_ReleaseStopEnter"})
    if (auto* caption = delayGroup_->findChild<CaptionLabel*>(name)) {
      caption->setWordWrap(true);
      caption->resize(caption->width(), 32);
    }
  for (CaptionLabel* button : {newButton_, startButton_}) {
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, look_.text);
    button->setPalette(palette);
    // Keeps each caption above its picture so that it receives the clicks.
    button->raise();
  }
}

void MacroPage::ApplyTexts() {
  if (!built_) return;
  for (const PageText& t : kTexts) {
    auto* label = c_.page->findChild<QLabel*>(t.control);
    // Controls missing from the page, such as skin-dependent ones, are skipped.
    if (!label) continue;
    auto* caption = qobject_cast<CaptionLabel*>(label);
    // Plain labels and wrapped captions take the text as it is; only single-line captions are
    // fitted.
    if (!caption || caption->wordWrap()) {
      label->setText(Text(t.id));
      continue;
    }
    // A caption too long for its place is drawn smaller, from the size the skin gives it.
    QFont font = caption->font();
    // Starts from the look's text size, then a per-caption size from the layout texts overrides it
    // when that size is positive.
    font.setPointSize(haveLook_ ? look_.textSize : font.pointSize());
    for (const SkinText& text : look_.layout.texts)
      if (text.name == caption->objectName() && text.pointSize > 0) font.setPointSize(text.pointSize);
    caption->SetFittedText(Text(t.id), font);
  }
  // popupEntries_ was filled in kPopupRows order, so the indices line up.
  for (std::size_t i = 0; i < std::size(kPopupRows); ++i) popupEntries_[i]->setText(Text(kPopupRows[i].id));
  // Rows show key and delay names that do not change with the language; nothing else to do.
}

// ---- Lists ----

void MacroPage::ShowLibraryNames(std::optional<int> select) {
  if (!built_) return;
  EnsureLibrary();
  // Signals are blocked so that clearing and reselecting do not run SelectPCMacro.
  const bool blocked = library_->blockSignals(true);
  library_->clear();
  for (const std::string& name : store_->Library().Names()) library_->addItem(QString::fromStdString(name));
  if (select && *select >= 0 && *select < library_->count()) library_->setCurrentRow(*select);
  library_->blockSignals(blocked);
  // Scrolls to the requested row, or to the last row when none is given.
  if (library_->count() > 0) library_->scrollToItem(library_->item(select.value_or(library_->count() - 1)));
  // New is there while the library has room.
  const bool room = !store_->Library().Full();
  newButton_->setEnabled(room);
  for (QPushButton* entry : popupEntries_)
    if (entry->objectName() == "Btn_NewMacro") entry->setEnabled(room);
}

void MacroPage::RefreshPCMacroName() {
  EnsureBuilt();
  ShowLibraryNames(std::nullopt);
}

// Reads the mouse's macro area from the session state and keeps only the used slots, so the list
// row i is mouseMacros_[i]. Listeners are told even before the page is built.
void MacroPage::ReadAndRefreshMacroQuill() {
  const DeviceMacroTables tables = MouseMacros(c_.session->State());
  const auto macros = DeviceMacroSlots(tables);
  mouseMacros_.assign(macros.begin(), macros.end());
  std::erase_if(mouseMacros_, [](const DeviceMacroSlot& s) { return !s.used; });
  if (c_.deviceMacrosChanged) c_.deviceMacrosChanged(mouseMacros_);
  if (!built_) return;
  const bool blocked = mouse_->blockSignals(true);
  mouse_->clear();
  for (const DeviceMacroSlot& slot : mouseMacros_) mouse_->addItem(QString::fromStdString(slot.name));
  mouse_->blockSignals(blocked);
  // Rows shown of a macro of the mouse belong to an area that is no more.
  if (rowsFromMouse_) {
    rows_->clear();
    rowsFromMouse_ = false;
  }
}

void MacroPage::ClearDeviceState() {
  mouseMacros_.clear();
  // Listeners get an empty list, just as when the mouse holds no macros.
  if (c_.deviceMacrosChanged) c_.deviceMacrosChanged({});
  if (!built_) return;
  mouse_->clear();
  rows_->clear();
}

QString MacroPage::HeaderText(const std::string& header) const {
  // "10" recorded delays, "01" + the default delay, "00" no delays: shown as the choices say.
  if (header.rfind("01", 0) == 0) return Text(838) + " " + QString::fromStdString(header.substr(2)) + " " + Text(840);
  if (header == "00") return Text(839);
  return Text(837);
}

void MacroPage::ShowRows(const std::vector<std::string>& rows) {
  rows_->clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& row = rows[i];
    const auto kind = MacroRowKind(row);
    // Row 0 is always the header. A later row of unknown kind is shown raw and gets no icon.
    const QString text = i == 0 ? HeaderText(row) : QString::fromStdString(kind ? MacroRowDisplayText(row) : row);
    auto* item = new QListWidgetItem(text, rows_);
    if (kind && i > 0) item->setIcon(QIcon(LoadSkinPicture(QString::fromLatin1(RowIcon(*kind)))));
  }
}

void MacroPage::ShowModes() {
  if (!built_) return;
  for (std::size_t i = 0; i < std::size(kDelayModes); ++i) {
    const bool on = kDelayModes[i] == delay_.mode;
    // The mark of the chosen mode shows RdS_E and every other mark shows RdS_D.
    delayMarks_[i]->SetPicture(on ? "RdS_E" : "RdS_D");
    delayRadios_[i]->setChecked(on);
  }
  for (std::size_t i = 0; i < std::size(kReleaseModes); ++i) {
    const bool on = kReleaseModes[i] == release_.mode;
    releaseMarks_[i]->SetPicture(on ? "RdS_E" : "RdS_D");
    releaseRadios_[i]->setChecked(on);
  }
  // Each field is editable only in its own mode.
  delayEdit_->setEnabled(delay_.mode == DelayMode::kDefault);
  stopCount_->setEnabled(release_.mode == ReleaseMode::kStopCount);
  // These calls trigger the textChanged handlers, which clamp the same values again.
  delayEdit_->setText(QString::number(delay_.defaultDelay));
  stopCount_->setText(QString::number(release_.stopCount));
}

void MacroPage::SelectPCMacro(int item) {
  if (item < 0 || item >= static_cast<int>(store_->Library().Count())) return;
  // Clearing the mouse list's selection with signals blocked keeps exactly one macro selected
  // across the two lists.
  const bool blocked = mouse_->blockSignals(true);
  mouse_->setCurrentItem(nullptr);
  mouse_->clearSelection();
  mouse_->blockSignals(blocked);
  const DecodedMacro decoded = store_->Library().Rows(static_cast<std::size_t>(item));
  // A macro whose body carries no delay or release setting leaves the current choice as it is.
  if (decoded.delay) delay_ = *decoded.delay;
  if (decoded.release) release_ = *decoded.release;
  ShowRows(decoded.rows);
  rowsFromMouse_ = false;
  ShowModes();
}

void MacroPage::SelectMouseMacro(int item) {
  if (item < 0 || item >= static_cast<int>(mouseMacros_.size())) return;
  const bool blocked = library_->blockSignals(true);
  library_->setCurrentItem(nullptr);
  library_->clearSelection();
  library_->blockSignals(blocked);
  // Unlike a library macro, a mouse macro does not change the delay and release choices.
  ShowRows(MouseMacros(c_.session->State()).Rows(static_cast<std::size_t>(item)).rows);
  rowsFromMouse_ = true;
}

int MacroPage::SelectedPCMacro() const {
  // A current item can remain after clearSelection, so the item must also be selected to count.
  return library_ && library_->currentItem() && library_->currentItem()->isSelected() ? library_->currentRow() : -1;
}

int MacroPage::SelectedMouseMacro() const {
  return mouse_ && mouse_->currentItem() && mouse_->currentItem()->isSelected() ? mouse_->currentRow() : -1;
}

// ---- The choices of Gb_Delay ----

void MacroPage::ChooseDelayMode(DelayMode mode) {
  delay_.mode = mode;
  ShowModes();
}

void MacroPage::ChooseReleaseMode(ReleaseMode mode) {
  release_.mode = mode;
  ShowModes();
}

// ---- Popups ----

void MacroPage::HidePopups() {
  if (libraryPopup_) libraryPopup_->hide();
  if (mousePopup_) mousePopup_->hide();
}

bool MacroPage::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (!press && !release) return QObject::eventFilter(watched, event);
  // Only the two name lists are handled here; the rows list falls through to the default handling.
  QListWidget* list = watched == library_->viewport() ? library_ : watched == mouse_->viewport() ? mouse_ : nullptr;
  if (!list) return QObject::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  QListWidget* other = list == library_ ? mouse_ : library_;
  if (press) {
    QListWidgetItem* item = list->itemAt(at);
    if (!item) {
      // A press below the last item: no selection in this list, no popup.
      list->setCurrentItem(nullptr);
      list->clearSelection();
      HidePopups();
      return true;
    }
    // A right press selects the item without the current-row signal being blocked, so the macro's
    // rows are shown before the popup opens.
    if (mouse->button() == Qt::RightButton) {
      // As a left click would select it; the other list lets go of its selection.
      list->setCurrentItem(item);
      item->setSelected(true);
      const bool blocked = other->blockSignals(true);
      other->setCurrentItem(nullptr);
      other->clearSelection();
      other->blockSignals(blocked);
      return true;
    }
    // A left press keeps Qt's normal selection behaviour.
    return QObject::eventFilter(watched, event);
  }
  if (mouse->button() != Qt::RightButton) return QObject::eventFilter(watched, event);
  HidePopups();
  QFrame* popup = list == library_ ? libraryPopup_ : mousePopup_;
  // The mouse popup opens only over a selected macro. The library popup opens even without a
  // selection, and its entries then check the selection themselves.
  if (list == mouse_ && SelectedMouseMacro() < 0) return true;
  // Converts from viewport coordinates to page coordinates, where the popups live.
  QPoint place = c_.page->mapFromGlobal(list->viewport()->mapToGlobal(at));
  // A popup that would pass the bottom of the window opens upwards.
  if (place.y() + popup->height() > c_.page->height()) place.ry() -= popup->height();
  popup->move(place);
  popup->show();
  popup->raise();
  return true;
}

// ---- The library's operations ----

void MacroPage::Report(LibraryResult result) {
  // Only these results produce a message; kDone and the other results stay silent.
  switch (result) {
    case LibraryResult::kExists:
      c_.showMessage(message::kMacroExists);
      break;
    case LibraryResult::kFileError:
      c_.showText(QString::fromStdString(store_->LastError()));
      break;
    case LibraryResult::kNotAMacroFile:
      c_.showText("The file holds no macro.");
      break;
    default:
      break;
  }
}

void MacroPage::AskName(std::function<void(const std::string&)> onName) {
  // Only one name dialog at a time; a second request while it is open is dropped.
  if (naming_) return;
  naming_ = true;
  if (c_.cover) c_.cover(true);
  for (QListWidget* list : {library_, mouse_, rows_}) list->setEnabled(false);
  auto* dialog = new ValueDialog(
      c_.mainWindow, c_.languageIndex(), *c_.languages, ValueDialogOptions{ValueDialogKind::kMacroName},
      [onName = std::move(onName)](const ValueDialogResult& result) {
        // An empty result, such as a cancelled dialog, never reaches onName.
        if (!result.text.empty()) onName(result.text);
      },
      [this] {
        // This second callback restores the cover and the lists whatever the dialog's outcome.
        naming_ = false;
        if (c_.cover) c_.cover(false);
        for (QListWidget* list : {library_, mouse_, rows_}) list->setEnabled(true);
      });
  dialog->show();
}

void MacroPage::NewMacro() {
  EnsureBuilt();
  if (store_->Library().Full()) return;
  rows_->clear();
  AskName([this](const std::string& name) {
    const LibraryResult result = store_->New(name);
    // A new macro goes to the end of the list, so the last row is selected.
    if (result == LibraryResult::kDone) ShowLibraryNames(static_cast<int>(store_->Library().Count()) - 1);
    Report(result);
  });
}

void MacroPage::RenameMacro() {
  const int item = SelectedPCMacro();
  if (item < 0) return;
  // The slot is captured when the dialog opens and is used when the name arrives.
  AskName([this, item](const std::string& name) {
    const LibraryResult result = store_->Rename(static_cast<std::size_t>(item), name);
    if (result == LibraryResult::kDone) ShowLibraryNames(item);
    Report(result);
  });
}

void MacroPage::DeletePCMacro() {
  const int item = SelectedPCMacro();
  if (item < 0) return;
  const LibraryResult result = store_->Delete(static_cast<std::size_t>(item));
  Report(result);
  if (result != LibraryResult::kDone) return;
  rows_->clear();
  const int count = static_cast<int>(store_->Library().Count());
  // Selects the row above the deleted one, or row 0 when the first macro was deleted. For example,
  // deleting row 3 selects row 2.
  ShowLibraryNames(count > 0 ? std::optional<int>(std::max(item - 1, 0)) : std::nullopt);
  if (count > 0) SelectPCMacro(std::max(item - 1, 0));
}

void MacroPage::ImportOne() {
  EnsureBuilt();
  // From 99 macros on there is no room for one more to be checked against.
  if (store_->Library().Count() >= kLibrarySlots - 1) return;
  const auto file = c_.dialogs->OpenFile(kLoadFilter);
  if (!file) return;
  rows_->clear();
  const LibraryResult result = store_->ImportOne(file->toStdString());
  if (result == LibraryResult::kDone) ShowLibraryNames(static_cast<int>(store_->Library().Count()) - 1);
  Report(result);
}

void MacroPage::ExportOne() {
  const int item = SelectedPCMacro();
  if (item < 0) return;
  const auto file = c_.dialogs->SaveFile(kSaveFilter);
  if (!file) return;
  std::string written;
  // The written file name is not used here; only failures are reported.
  Report(store_->ExportOne(static_cast<std::size_t>(item), file->toStdString(), written));
}

void MacroPage::ImportAll() {
  EnsureBuilt();
  const auto file = c_.dialogs->OpenFile(kLoadFilter);
  if (!file) return;
  const LibraryResult result = store_->ImportAll(file->toStdString());
  Report(result);
  if (result != LibraryResult::kDone) return;
  rows_->clear();
  ShowLibraryNames(std::nullopt);
}

void MacroPage::ExportAll() {
  EnsureBuilt();
  const auto file = c_.dialogs->SaveFile(kSaveFilter);
  if (!file) return;
  std::string written;
  Report(store_->ExportAll(file->toStdString(), written));
}

void MacroPage::AddMacroToMouse() {
  const int item = SelectedPCMacro();
  if (item < 0) return;
  // The operation asks the screens to rebuild their lists of the mouse's macros when it
  // changed the area (ReadAndRefreshMacroQuill).
  const MouseMacroOutcome outcome = orvane::AddMacroToMouse(*c_.session, store_->Library(), static_cast<std::size_t>(item));
  // Scrolls to the bottom, where the added macro is expected to appear, once the list has been
  // rebuilt.
  if (outcome.result == MouseMacroResult::kDone && mouse_->count() > 0) mouse_->scrollToBottom();
}

void MacroPage::ImportBaseMacro() {
  const auto file = c_.dialogs->OpenFile(kLoadFilter);
  if (!file) return;
  std::string error;
  const MouseMacroOutcome outcome = ImportMacroArea(*c_.session, file->toStdString(), error);
  // A file error takes precedence over the no-macro-area message.
  if (!error.empty()) c_.showText(QString::fromStdString(error));
  else if (outcome.result == MouseMacroResult::kNotAMacroFile) c_.showText("The file holds no macro area.");
}

void MacroPage::DeleteMouseMacro() {
  const int item = SelectedMouseMacro();
  if (item < 0) return;
  mousePopup_->hide();
  rows_->clear();
  const MouseMacroOutcome outcome = DeleteMacroFromMouse(*c_.session, static_cast<std::size_t>(item));
  // Called whatever the result, so screens that show button assignments can refresh.
  if (c_.assignmentsChanged) c_.assignmentsChanged();
  if (outcome.result == MouseMacroResult::kDone && mouse_->count() > 0) {
    // Signals are blocked, so the new current row does not show its rows; the rows list stays
    // cleared.
    const bool blocked = mouse_->blockSignals(true);
    mouse_->setCurrentRow(std::max(item - 1, 0));
    mouse_->blockSignals(blocked);
  }
}

}  // namespace orvane
