/*
 * Builds a skin layout from the skin table and then applies it to the widgets under a root.
 * ReadSkinLayout walks kStageOrder with one StageReader. For each page copy, the reader turns each
 * stage's rows of kRows into placements (a picture, then its caption label) and adds group text
 * sizes and colours from kGroupRows. Values read in stage B, the caption spaces and the last B
 * place, stay in the reader for later rows. SkinApplier finds controls by object name, then moves,
 * sizes, shows or hides and raises them and sets their font size and text colour, skipping names
 * without a control. The picture sizes passed to ReadSkinLayout, such as those from
 * CurrentPictureSizes, decide each caption's size.
 */
#include "shell/skin_applier_view.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "skin/pictures/skin_pictures.h"

namespace orvane {

// Sets both shown and place; raise stays false.
SkinPlacement PlacedAt(const QString& name, QRect geometry, bool keepOwnSize) {
  SkinPlacement p;
  p.name = name;
  p.shown = true;
  p.place = true;
  p.keepOwnSize = keepOwnSize;
  p.geometry = geometry;
  return p;
}

// The family's place and width become a placement. The same point size and colour go in as a
// SkinText, so that Apply later sets the control's font and palette.
void AddLabelFamily(SkinLayout& layout, const SkinTable& skin, const std::string& family, const QString& control) {
  const SkinLabel label = skin.Label(family);
  layout.placements.push_back(PlacedAt(control, QRect(label.x, label.y, label.width, label.Height())));
  layout.texts.push_back({control, label.size, label.colour});
}


namespace {
// A dynamic property on each text control holding the skin's point size. Apply writes it and
// SkinPointSize reads it.
constexpr const char* kSkinPointSize = "skinPointSize";
// Rows with pageCopies expand to copies 1 to kPageCopies, which fill the %1 in their names.
constexpr int kPageCopies = 5;

using S = SkinStage;
using P = Placement;

// Every control the skin places. Key families of the button page: table key k drives the
// caption Key m (1-1, 2-4, 3-7, 4-2, 5-5, 6-8, 7-3, 8-6, then 9..12 alike).
const SkinRow kRows[] = {
    {S::kA, "Btn_A2", "Img_Confirm1_%1", "Btn_Confirm1_%1", P::kOverPicture, true, true},
    {S::kA, "Btn_A3", "Img_Confirm2_%1", "Btn_Confirm2_%1", P::kOverPicture, true, true},
    {S::kA, "Btn_A4", "Img_Exit_%1", "Btn_Exit_%1", P::kOverPicture, true, true},
    {S::kA, "Btn_A5", "Img_Confirm3_%1", "Btn_Confirm3_%1", P::kOverPicture, true, true},
    {S::kA, "Btn_A6", "Img_Mini_%1", "Btn_Mini_%1", P::kOverPicture, true, true},
    {S::kB, "Btn_B1", "Img_Main_%1", "Btn_Main_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B2", "Img_Switch_%1", "Btn_Switch_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B3", "Img_Fixed_%1", "Btn_Fixed_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B4", "Img_Adv_%1", "Btn_Adv_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B5", "Img_Breath_%1", "Btn_Breath_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B6", "Img_Save_%1", "Btn_Save_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B7", "Img_Load_%1", "Btn_Load_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B8", "Img_Lang1_%1", "Btn_Lang1_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B9", "Img_Lang2_%1", "Btn_Lang2_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B10", "Img_Lang3_%1", "Btn_Lang3_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B11", "Img_Macro_%1", "Btn_Macro_%1", P::kBGroup, true, true},
    {S::kB, "Btn_B12", "Img_Update_%1", "Btn_Update_%1", P::kBGroup, true, true},
    {S::kB, "", "Img_Engineer_%1", "Btn_Engineer_%1", P::kHiddenAtLastB, true, true},
    {S::kB, "Web", "Img_Web_%1", "Btn_Web_%1", P::kWeb, true, false},
    {S::kC, "P1", "Img_P1", nullptr, P::kPicture, false, false},
    {S::kC, "P2", "Img_P2", nullptr, P::kPicture, false, false},
    {S::kC, "P3", "Img_P3", nullptr, P::kPicture, false, false},
    {S::kC, "P4", "Img_P4", nullptr, P::kPicture, false, false},
    {S::kC, "P5", "Img_P5", nullptr, P::kPicture, false, false},
    {S::kC, "P6", "Img_P6", nullptr, P::kPicture, false, false},
    {S::kC, "Key1", "Img_Key1", "Key1", P::kOverPicture, false, true},
    {S::kC, "Key2", "Img_Key4", "Key4", P::kOverPicture, false, true},
    {S::kC, "Key3", "Img_Key7", "Key7", P::kOverPicture, false, true},
    {S::kC, "Key4", "Img_Key2", "Key2", P::kOverPicture, false, true},
    {S::kC, "Key5", "Img_Key5", "Key5", P::kOverPicture, false, true},
    {S::kC, "Key6", "Img_Key8", "Key8", P::kOverPicture, false, true},
    {S::kC, "Key7", "Img_Key3", "Key3", P::kOverPicture, false, true},
    {S::kC, "Key8", "Img_Key6", "Key6", P::kOverPicture, false, true},
    {S::kC, "Key9", "Img_Key9", "Key9", P::kOverPicture, false, true},
    {S::kC, "Key10", "Img_Key10", "Key10", P::kOverPicture, false, true},
    {S::kC, "Key11", "Img_Key11", "Key11", P::kOverPicture, false, true},
    {S::kC, "Key12", "Img_Key12", "Key12", P::kOverPicture, false, true},
    {S::kComboSwitches, "ComboKey1", "Img_ComboKey1", "IB_ComboKey1", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey2", "Img_ComboKey2", "IB_ComboKey2", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey3", "Img_ComboKey3", "IB_ComboKey3", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey4", "Img_ComboKey4", "IB_ComboKey4", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey5", "Img_ComboKey5", "IB_ComboKey5", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey6", "Img_ComboKey6", "IB_ComboKey6", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey7", "Img_ComboKey7", "IB_ComboKey7", P::kOwnSizeLabel, false, true},
    {S::kComboSwitches, "ComboKey8", "Img_ComboKey8", "IB_ComboKey8", P::kOwnSizeLabel, false, true},
};

// ComboSwitches shares the letter C with stage C, so labels of both stages get the same group size
// and colour. Each stage has at most one row here.
const SkinGroupRow kGroupRows[] = {
    {S::kA, "A"},
    {S::kB, "B"},
    {S::kC, "C"},
    {S::kComboSwitches, "C"},
};

// Placements are pushed in this order and Apply raises labels in the same order, so a later
// stage's label ends up above an earlier one's. Stages with no rows in kRows add no placements.
constexpr SkinStage kStageOrder[] = {S::kA, S::kB, S::kC, S::kComboSwitches, S::kG, S::kD,
                                     S::kE,  S::kF, S::kI, S::kJ,            S::kLabels};

// Copy 0 returns the pattern unchanged, which rows without page copies need because their names
// have no %1. Otherwise Img_Main_%1 with copy 3 gives Img_Main_3.
QString CopyName(const char* pattern, int copy) {
  const QString name = QString::fromLatin1(pattern);
  return copy > 0 ? name.arg(copy) : name;
}

// {0} stands for the single unnumbered control.
std::vector<int> Copies(const SkinRow& row) {
  if (!row.pageCopies) return {0};
  std::vector<int> copies;
  for (int k = 1; k <= kPageCopies; ++k) copies.push_back(k);
  return copies;
}


// Reads one stage's rows into the layout.
class StageReader {
 public:
  // Holds references only, so all four must outlive the reader; every Read appends to out_.
  StageReader(const SkinTable& skin, const GlobalSettings& global, const PictureSizes& sizes,
              SkinLayout& out)
      : skin_(skin), global_(global), sizes_(sizes), out_(out) {}

  void Read(SkinStage stage) {
    std::optional<SkinGroupText> text;
    for (const SkinGroupRow& g : kGroupRows)
      if (g.stage == stage) text = skin_.Group(g.letter);
    if (stage == S::kB) {
      // The spaces are read once when stage B starts, before its rows, because the kBGroup and
      // kHiddenAtLastB captions below use them.
      spaceFront_ = skin_.Integer("Btn_Space_F");
      spaceBack_ = skin_.Integer("Btn_Space_B");
    }
    for (const SkinRow& row : kRows) {
      if (row.stage != stage) continue;
      ReadRow(row);
      // Only rows with a label and groupText get the group text, one SkinText per page copy; the
      // Web and P rows get none.
      if (text && row.groupText && row.label)
        for (int copy : Copies(row)) out_.texts.push_back({CopyName(row.label, copy), text->size, text->colour});
    }
  }

 private:
  void ReadRow(const SkinRow& row) {
    bool shown = true;
    QPoint at;
    switch (row.placement) {
      case P::kPicture:
        // kPicture rows stay shown without an Enable lookup.
        at = {skin_.X(row.item), skin_.Y(row.item)};
        break;
      case P::kWeb:
        at = {global_.webX, global_.webY};
        break;
      // The row's own item is not read. It takes the place of the most recent shown kBGroup row,
      // or (0, 0) if none was shown, so it must follow those rows in kRows.
      case P::kHiddenAtLastB:
        shown = false;
        at = lastB_;
        break;
      case P::kOverPicture:
      case P::kBGroup:
      case P::kOwnSizeLabel:
        shown = skin_.Shown(row.item);
        // A hidden row keeps at (0, 0). That does no harm because place becomes false and Apply
        // changes only its visibility.
        if (shown) at = {skin_.X(row.item), skin_.Y(row.item)};
        break;
    }
    // Only shown B rows update lastB_, so a hidden Btn_B12 leaves the engineer row at the place of
    // the last shown row before it.
    if (row.placement == P::kBGroup && shown) lastB_ = at;
    // The kHiddenAtLastB row is the one case that is placed while hidden.
    const bool place = shown || row.placement == P::kHiddenAtLastB;
    for (int copy : Copies(row)) {
      const QString picture = CopyName(row.picture, copy);
      // A picture missing from sizes_ gets a default, invalid QSize, which then carries into its
      // caption rectangle.
      const QSize size = sizes_.value(picture);
      // Pictures keep their own size and are not raised; only their corner comes from the table.
      out_.placements.push_back({picture, shown, place, QRect(at, size), true, false});
      if (!row.label) continue;
      QRect caption(at, size);
      if (row.placement == P::kBGroup || row.placement == P::kHiddenAtLastB)
        caption = QRect(at.x() + spaceFront_, at.y(), size.width() - spaceFront_ - spaceBack_, size.height());
      const bool ownSize = row.placement == P::kOwnSizeLabel;
      // The label is raised over its picture; a kOwnSizeLabel caption is only moved.
      out_.placements.push_back({CopyName(row.label, copy), shown, place, caption, ownSize, true});
    }
  }

  const SkinTable& skin_;
  const GlobalSettings& global_;
  const PictureSizes& sizes_;
  SkinLayout& out_;
  int spaceFront_ = 0;
  int spaceBack_ = 0;
  QPoint lastB_;
};
}  // namespace

QColor SkinColour(std::uint32_t rgb) {
  // The low byte is red, the next green, the next blue: 0x203040 gives red 0x40, green 0x30, blue
  // 0x20.
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

std::span<const SkinRow> SkinRows() { return kRows; }
std::span<const SkinGroupRow> SkinGroupRows() { return kGroupRows; }

SkinLayout ReadSkinLayout(const SkinTable& skin, const GlobalSettings& global,
                          const PictureSizes& pictureSizes) {
  SkinLayout layout;
  StageReader reader(skin, global, pictureSizes, layout);
  for (SkinStage stage : kStageOrder) reader.Read(stage);
  return layout;
}

// Only picture names are listed, each page copy separately, in kRows order.
QStringList SkinPictureObjectNames() {
  QStringList names;
  for (const SkinRow& row : kRows)
    for (int copy : Copies(row)) names << CopyName(row.picture, copy);
  return names;
}

// Gives 0 when the property was never set, since an invalid QVariant converts to 0.
int SkinPointSize(const QWidget& label) { return label.property(kSkinPointSize).toInt(); }

SkinApplier::SkinApplier(QWidget& root) : root_(root) {}

QHash<QString, QWidget*> SkinApplier::Controls() const {
  QHash<QString, QWidget*> controls;
  // findChildren searches all descendants. Unnamed widgets are skipped, and when two share a name
  // the one found later replaces the earlier.
  for (QWidget* w : root_.findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) controls.insert(w->objectName(), w);
  return controls;
}

PictureSizes SkinApplier::CurrentPictureSizes() const {
  const QHash<QString, QWidget*> controls = Controls();
  PictureSizes sizes;
  // A picture with no widget under the root gets no entry, so ReadRow later sees an invalid size
  // for it.
  for (const QString& name : SkinPictureObjectNames())
    if (QWidget* w = controls.value(name)) sizes.insert(name, w->size());
  return sizes;
}

void SkinApplier::Apply(const SkinLayout& layout) const {
  // The name lookup is built once per Apply and covers both placements and texts.
  const QHash<QString, QWidget*> controls = Controls();
  for (const SkinPlacement& p : layout.placements) {
    QWidget* w = controls.value(p.name);
    if (!w) continue;
    if (p.place) {
      // keepOwnSize moves only the top-left corner and leaves the widget's size alone.
      if (p.keepOwnSize) w->move(p.geometry.topLeft());
      else w->setGeometry(p.geometry);
    }
    // Visibility is set even when place is false, which is how hidden items change without moving.
    w->setVisible(p.shown);
    if (p.raise) w->raise();
  }
  for (const SkinText& t : layout.texts) {
    QWidget* w = controls.value(t.name);
    if (!w) continue;
    // The property keeps the skin's value, even 0 or below, while the font is clamped to 1 because
    // QFont needs a positive point size.
    w->setProperty(kSkinPointSize, t.pointSize);
    QFont font = w->font();
    font.setPointSize(std::max(1, t.pointSize));
    w->setFont(font);
    QPalette palette = w->palette();
    // WindowText is the palette role a QLabel draws its text with.
    palette.setColor(QPalette::WindowText, SkinColour(t.colour));
    w->setPalette(palette);
  }
}

// Language 1 always uses its own picture. Another set uses its own L<n>_<role> only when that
// picture has the same size as language 1's. For example, with 3 and Back3, L3_Back3 is chosen if
// it measures like L1_Back3, and L1_Back3 otherwise.
QString SkinApplier::PictureOfSet(int languageIndex, const QString& role) {
  const QString own = QString("L%1_%2").arg(languageIndex).arg(role);
  const QString first = QString("L1_%1").arg(role);
  // Each name is measured once per applier through SkinPictureSize and then served from
  // imageSizes_.
  auto sizeOf = [this](const QString& name) {
    auto it = imageSizes_.find(name);
    if (it == imageSizes_.end()) it = imageSizes_.insert(name, SkinPictureSize(name));
    return *it;
  };
  if (languageIndex == 1 || sizeOf(own) == sizeOf(first)) return own;
  return first;
}

}  // namespace orvane
