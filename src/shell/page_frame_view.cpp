/*
 * Builds the seven pages, the eight hidden radios and the six blockers on the window. It shows one
 * page at a time and sizes and shapes the window for it. A page change takes ShowPage, CheckRadio,
 * EnterPage for the page's own hook, and FitWindowToPage. The mask comes from the background last
 * given to SetPictures.
 */
#include "shell/page_frame_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "shell/picture_label_widget.h"
#include "skin/pictures/skin_pictures.h"
#include "skin/pictures/window_shape.h"

namespace orvane {

namespace {
constexpr int kRadioCount = 8;
constexpr int kPagesWithBlockers = 5;
constexpr int kPagesWithBackground = 6;
constexpr int kPageWithoutPicture = 5;  // the update page shows its background only

QLabel* Blocker(QWidget* page, const QString& name, QSize size) {
  auto* blocker = new QLabel(page);
  blocker->setObjectName(name);
  blocker->setAttribute(Qt::WA_TranslucentBackground);
  blocker->resize(size);
  blocker->hide();
  return blocker;
}
}  // namespace

PageFrame::PageFrame(QWidget& window, QSize layoutSize) : window_(window), layoutSize_(layoutSize) {
  for (int n = 1; n <= kPageCount; ++n) {
    auto* page = new QWidget(&window);
    page->setObjectName(QString("gbPage%1").arg(n));
    pages_.push_back(page);
    // Page 7, the engineer page, gets neither a background nor a picture; page 5 gets a background
    // only.
    if (n > kPagesWithBackground) continue;
    auto* base = new PictureLabel(page, QString("Img_Base_%1").arg(n));
    base->move(0, 0);
    if (n != kPageWithoutPicture) new PictureLabel(page, QString("Img_P%1").arg(n));
  }
  for (int r = 1; r <= kRadioCount; ++r) {
    auto* radio = new QRadioButton(&window);
    radio->setObjectName(QString("rb_%1").arg(r));
    radio->hide();
    radios_.push_back(radio);
  }
  // rb_1 starts checked, so CheckedRadio gives 1 before any page is chosen.
  static_cast<QRadioButton*>(radios_[0])->setChecked(true);
  // blockers_ holds Disable_All_n at index n-1, which is what CoverPage relies on. Disable_All_4_1
  // comes last, at index 5, past the range ShowInputBlockers and HideInputBlockers walk.
  for (int n = 1; n <= kPagesWithBlockers; ++n)
    blockers_.push_back(Blocker(Page(n), QString("Disable_All_%1").arg(n), layoutSize_));
  blockers_.push_back(Blocker(Page(4), "Disable_All_4_1", layoutSize_));
}

void PageFrame::ShowPage(int page) {
  currentPage_ = page;
  for (int n = 1; n <= kPageCount; ++n) Page(n)->setVisible(n == page);
}

void PageFrame::CheckRadio(int radio) {
  static_cast<QRadioButton*>(radios_[static_cast<std::size_t>(radio - 1)])->setChecked(true);
}

int PageFrame::CheckedRadio() const {
  for (std::size_t i = 0; i < radios_.size(); ++i)
    if (static_cast<QRadioButton*>(radios_[i])->isChecked()) return static_cast<int>(i) + 1;
  // Reached only if no radio is checked.
  return 1;
}

void PageFrame::SetPageEntry(int page, std::function<void()> entry) {
  entries_[static_cast<std::size_t>(page - 1)] = std::move(entry);
}

void PageFrame::EnterPage(int page) const {
  // A page with no entry set is only shown; nothing else runs.
  if (const auto& entry = entries_[static_cast<std::size_t>(page - 1)]) entry();
}

void PageFrame::ShowInputBlockers() {
  for (int i = 0; i < kPagesWithBlockers; ++i) {
    blockers_[static_cast<std::size_t>(i)]->show();
    // Raising puts each blocker above its page's other children, so it is the widget that receives
    // presses.
    blockers_[static_cast<std::size_t>(i)]->raise();
  }
}

void PageFrame::HideInputBlockers() {
  for (int i = 0; i < kPagesWithBlockers; ++i) blockers_[static_cast<std::size_t>(i)]->hide();
}

void PageFrame::CoverKeyPage(bool on) { CoverPage(1, on); }

void PageFrame::CoverPage(int page, bool on) {
  QWidget* blocker = blockers_[static_cast<std::size_t>(page - 1)];
  blocker->setVisible(on);
  // Only showing raises; hiding leaves the stacking order as it was.
  if (on) blocker->raise();
}

void PageFrame::SetPictures(const QString& background, const std::function<QString(int page)>& pagePicture) {
  background_ = background;
  for (int n = 1; n <= kPagesWithBackground; ++n) {
    Page(n)->findChild<PictureLabel*>(QString("Img_Base_%1").arg(n))->SetPicture(background);
    // Page 5 has no Img_P5, so findChild returns null and pagePicture(5) is never called.
    if (auto* picture = Page(n)->findChild<PictureLabel*>(QString("Img_P%1").arg(n)))
      picture->SetPicture(pagePicture(n));
  }
}

void PageFrame::FitWindowToPage(int page) {
  // The engineer page is 1256 by 680; every other page takes the background's size.
  window_.setFixedSize(page == kEngineerPage ? QSize(kEngineerWidth, kEngineerHeight) : layoutSize_);
  // Every page gets its geometry here, not only the shown one, so a later page switch only changes
  // visibility.
  for (int n = 1; n <= kPagesWithBackground; ++n) Page(n)->setGeometry(QRect(QPoint(0, 0), layoutSize_));
  Page(kEngineerPage)->setGeometry(0, 0, kEngineerWidth, kEngineerHeight);
  shapedPage_ = page;
  if (window_.isVisible()) ApplyWindowShape();  // a window not shown yet gets its shape when it shows
}

void PageFrame::ApplyWindowShape() {
  // The background's maroon pixels cut the window's shape; the engineer page is square.
  if (shapedPage_ == kEngineerPage) {
    window_.clearMask();
    return;
  }
  // Each background's shape is cut once and kept; switching back to a background already seen
  // reuses its region without loading the image again.
  auto shape = shapes_.find(background_);
  if (shape == shapes_.end()) shape = shapes_.insert(background_, WindowShapeOf(LoadSkinImage(background_)));
  // An empty shape means no cut, and the window keeps its whole rectangle.
  if (shape->isEmpty()) window_.clearMask();
  else window_.setMask(*shape);
}

}  // namespace orvane
