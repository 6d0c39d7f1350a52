#pragma once
// The frame every screen lives in: the seven pages `gbPage1`..`gbPage7` with their
// backgrounds `Img_Base_1`..`Img_Base_6` and page pictures `Img_P`n, the hidden radios
// `rb_1`..`rb_8` that hold the current page, the input blockers `Disable_All_1`..`_5` and
// `Disable_All_4_1`, and the window's size and shape, which follow the page shown. A page's
// own screens hang their work on entering it here (`SetPageEntry`).

#include <QHash>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace orvane {

class PageFrame {
 public:
  static constexpr int kPageCount = 7;
  static constexpr int kEngineerPage = 7;
  static constexpr int kEngineerWidth = 1256;
  static constexpr int kEngineerHeight = 680;

  // Builds the pages on `window`, sized `layoutSize` (the skin background's size) but the
  // engineer page.
  PageFrame(QWidget& window, QSize layoutSize);

  QWidget* Page(int n) const { return pages_[static_cast<std::size_t>(n - 1)]; }
  int CurrentPage() const { return currentPage_; }
  QSize LayoutSize() const { return layoutSize_; }

  // Shows page n and hides the six others.
  void ShowPage(int page);
  void CheckRadio(int radio);
  // The checked radio among rb_1..rb_8 (1 when none is).
  int CheckedRadio() const;

  // What entering page n does beyond showing it; set by the page's own screens.
  void SetPageEntry(int page, std::function<void()> entry);
  void EnterPage(int page) const;

  // Disable_All_1..5 over pages 1..5: while shown they take every press.
  void ShowInputBlockers();
  void HideInputBlockers();
  // Disable_All_1 alone, over the key page.
  void CoverKeyPage(bool on);
  // Disable_All_n alone, over page n (1..5).
  void CoverPage(int page, bool on);

  // Each page's pictures: the background on pages 1..6 and the page picture of those that
  // have one; `pagePicture(n)` gives page n's.
  void SetPictures(const QString& background, const std::function<QString(int page)>& pagePicture);
  // The window takes page n's size (the background's, or the engineer page's) and shape.
  void FitWindowToPage(int page);
  // The shape the background cuts (none on the engineer page); made once per background.
  void ApplyWindowShape();

 private:
  QWidget& window_;
  QSize layoutSize_;
  std::vector<QWidget*> pages_;
  std::vector<QWidget*> radios_;    // rb_1..rb_8
  std::vector<QWidget*> blockers_;  // Disable_All_1..5, then Disable_All_4_1
  std::array<std::function<void()>, kPageCount> entries_;
  int currentPage_ = 1;
  int shapedPage_ = 1;  // the page whose size and shape the window has
  QString background_;
  QHash<QString, QRegion> shapes_;  // the shape cut by each background
};

}  // namespace orvane
