/*
 * Runs the update page: picture buttons load a patch file and program it, a label shows the path,
 * and a read-only field shows the patch check value. EnsureBuilt makes the widgets lazily. A look,
 * texts or a check value that arrive earlier are stored and applied once the page is built.
 * LoadBIN and Program pass the PatchFile to LoadPatchFile and ProgramPatch.
 */
#include "pointer/update_page_view.h"

#include <QLabel>
#include <QLineEdit>

#include "device/mouse_session.h"
#include "shell/dialogs_view.h"
#include "shell/page_widgets_view.h"
#include "shell/picture_label_widget.h"
#include "skin/language_table.h"

namespace orvane {

namespace {

constexpr const char* kLoadFilter = "LoadFile(*.bin)";
constexpr QSize kButton{180, 30};  // KeyS

constexpr PageText kTexts[] = {
    {"Btn_LoadBIN", 440}, {"Btn_Program", 441}, {"lbl_BINPath", 442},
};

}  // namespace

UpdatePage::UpdatePage(Context context) : c_(std::move(context)) {}

UpdatePage::~UpdatePage() = default;

void UpdatePage::EnsureBuilt() {
  if (built_) return;
  Build();
  // built_ is set before the calls below because ApplyTexts and ShowPatchCheck do nothing while it
  // is false.
  built_ = true;
  ApplyLook();
  ApplyTexts(c_.language());
  // Shows a check value that arrived before the page was built.
  if (check_) ShowPatchCheck(*check_);
}

void UpdatePage::Build() {
  QWidget* page = c_.page;
  PlainLabel(page, "lbl_BINPath", {300, 20});
  path_ = PlainLabel(page, "lbl_LoadBIN", {396, 24});
  const auto button = [&](const char* picture, const char* caption) {
    // The picture is made first; the caption, which carries the click, lies over it at the
    // button's size.
    auto* image = new PictureLabel(page, picture);
    image->SetPicture("KeyS_01");
    auto* label = new CaptionLabel(page, caption);
    label->resize(kButton);
    return label;
  };
  connect(button("Img_LoadBIN", "Btn_LoadBIN"), &CaptionLabel::clicked, this, &UpdatePage::LoadBIN);
  connect(button("Img_Program", "Btn_Program"), &CaptionLabel::clicked, this, &UpdatePage::Program);
  QLabel* checkLabel = PlainLabel(page, "lbl_PatCodeCk", {100, 22});
  checkLabel->setText("Patch Code:");
  checkField_ = new QLineEdit(page);
  checkField_->setObjectName("edt_PatCodeCk");
  checkField_->setReadOnly(true);
  checkField_->resize(60, 22);
  // Places the skin does not give: below the buttons, left-aligned with them.
  checkLabel->move(360, 430);
  checkField_->move(460, 430);
}

void UpdatePage::Enter() {
  EnsureBuilt();
  ForgetPatchFile(file_);
  path_->clear();
}

void UpdatePage::SetLook(UpdatePageLook look) {
  look_ = std::move(look);
  haveLook_ = true;
  if (built_) ApplyLook();
}

void UpdatePage::ApplyLook() {
  if (!haveLook_) return;
  SkinApplier(*c_.page).Apply(look_.layout);
  QFont font = c_.page->font();
  font.setPointSize(look_.textSize);
  for (const char* name : {"lbl_LoadBIN", "Btn_LoadBIN", "Btn_Program", "lbl_BINPath", "lbl_PatCodeCk"})
    if (auto* label = c_.page->findChild<QLabel*>(name)) {
      label->setFont(font);
      SetTextColour(label, look_.text);
      // Raised so the captions stay above the button pictures at the same place.
      label->raise();
    }
}

void UpdatePage::ApplyTexts(const LanguageTable& language) {
  if (built_) ApplyPageTexts(*c_.page, language, kTexts);
}

void UpdatePage::ShowPatchCheck(std::uint16_t value) {
  check_ = value;
  // Always four upper-case hex digits: 0x1AB shows as 01AB.
  if (built_) checkField_->setText(QString("%1").arg(value, 4, 16, QChar('0')).toUpper());
}

void UpdatePage::LoadBIN() {
  const auto chosen = c_.dialogs->OpenFile(kLoadFilter);
  // Nothing happens when the dialog gives no file.
  if (!chosen) return;
  std::string error;
  if (!LoadPatchFile(file_, chosen->toStdString(), error)) {
    // file_ keeps its earlier contents, and the path label keeps its earlier text.
    c_.showText(QString::fromStdString(error));
    return;
  }
  path_->setText(*chosen);
}

void UpdatePage::Program() {
  // Without a mouse or a file loaded since the page was entered nothing happens.
  ProgramPatch(*c_.session, file_);
}

}  // namespace orvane
