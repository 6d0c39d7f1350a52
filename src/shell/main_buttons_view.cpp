/*
 * Builds the main buttons of the first pages from one table of families. Each family gets, on
 * every page, a picture label `Img_<name>_<page>` and a caption label `Btn_<name>_<page>`, and
 * both report the family's action when clicked. Pictures change state by swapping the two-digit
 * suffix of the family's normal picture, and a kept-pressed action shows state 3 whenever the bar
 * is reset. Captions come from the language table, and the fitted font is computed once for copies
 * that share family, point size and room.
 */
#include "shell/main_buttons_view.h"

#include <algorithm>

#include "shell/skin_applier_view.h"
#include "skin/language_table.h"

namespace orvane {

namespace {
// Row order gives the order of buttons_, and so the order in which copies are returned and fitted.
const MainButtonFamily kFamilies[] = {
    {"Main", SkinGroup::kB, 4, "SetS_01", MainAction::kOfficeMode},
    {"Switch", SkinGroup::kB, 5, "SetS_01", MainAction::kGameMode},
    {"Fixed", SkinGroup::kB, 6, "SetS_01", MainAction::kThirdMode},
    {"Adv", SkinGroup::kB, 7, "SetS_01", MainAction::kDpiPage},
    {"Breath", SkinGroup::kB, 8, "SetS_01", MainAction::kLightingPage},
    {"Macro", SkinGroup::kB, 14, "SetS_01", MainAction::kMacroPage},
    {"Update", SkinGroup::kB, 15, "SetS_01", MainAction::kUpdatePage},
    {"Save", SkinGroup::kB, 9, "SetS_01", MainAction::kSave},
    {"Load", SkinGroup::kB, 10, "SetS_01", MainAction::kLoad},
    {"Lang1", SkinGroup::kB, 11, "SetS_01", MainAction::kLanguage1},
    {"Lang2", SkinGroup::kB, 12, "SetS_01", MainAction::kLanguage2},
    {"Lang3", SkinGroup::kB, 13, "SetS_01", MainAction::kLanguage3},
    // Created hidden: no operation shows them; `--engineer` opens the page instead.
    {"Engineer", SkinGroup::kHidden, 0, "SetS_01", MainAction::kEngineerPage},
    {"Confirm1", SkinGroup::kA, 1, "BtnS_01", MainAction::kPreset1},
    {"Confirm2", SkinGroup::kA, 2, "BtnS_01", MainAction::kPreset2},
    {"Confirm3", SkinGroup::kA, 16, "BtnS_01", MainAction::kPreset3},
    {"Mini", SkinGroup::kA, 0, "MiniS_01", MainAction::kMinimise},
    {"Exit", SkinGroup::kA, 0, "ExitS_01", MainAction::kExit},
    {"Web", SkinGroup::kWeb, 0, "WebS_01", MainAction::kWeb},
};

}  // namespace

std::span<const MainButtonFamily> MainButtonFamilies() { return kFamilies; }

// Returns the first row with that action, or null when no row has it.
const MainButtonFamily* FindMainButtonFamily(MainAction action) {
  for (const MainButtonFamily& f : kFamilies)
    if (f.action == action) return &f;
  return nullptr;
}

// Replaces the last two characters with the state in two digits: "SetS_01" and 3 give "SetS_03".
QString PictureInState(const char* normal, int state) {
  QString name = QString::fromLatin1(normal);
  name.chop(2);
  return name + QString::asprintf("%02d", state);
}

MainButtonBar::MainButtonBar(const std::vector<QWidget*>& pages,
                             std::function<void(MainAction)> onClick) {
  for (const MainButtonFamily& family : kFamilies) {
    // A page list shorter than kPagesWithMainButtons builds copies only on the pages it has.
    for (int page = 1; page <= kPagesWithMainButtons && page <= static_cast<int>(pages.size()); ++page) {
      QWidget* parent = pages[static_cast<std::size_t>(page - 1)];
      const QString suffix = QString("%1_%2").arg(family.name).arg(page);
      auto* picture = new PictureLabel(parent, "Img_" + suffix);
      picture->SetPicture(family.picture);
      auto* caption = new CaptionLabel(parent, "Btn_" + suffix);
      if (family.group == SkinGroup::kHidden) {
        picture->hide();
        caption->hide();
      }
      const MainAction action = family.action;
      QObject::connect(caption, &CaptionLabel::clicked, [onClick, action] { onClick(action); });
      QObject::connect(picture, &PictureLabel::clicked, [onClick, action] { onClick(action); });
      // Keeps a pointer into the static table, which stays valid for the program's life.
      buttons_.push_back({&family, page, picture, caption});
    }
  }
}

std::vector<MainButton*> MainButtonBar::Copies(MainAction action) {
  std::vector<MainButton*> out;
  for (MainButton& b : buttons_)
    if (b.family->action == action) out.push_back(&b);
  return out;
}

// A kept-pressed action shows state 3 on every copy; every other button goes back to its normal
// picture.
void MainButtonBar::ShowAllNormal() {
  for (MainButton& b : buttons_)
    b.picture->SetPicture(keptPressed_ == b.family->action ? PictureInState(b.family->picture, 3)
                                                           : QString::fromLatin1(b.family->picture));
}

void MainButtonBar::SetPictures(MainAction action, int state) {
  for (MainButton* b : Copies(action)) b->picture->SetPicture(PictureInState(b->family->picture, state));
}

void MainButtonBar::ApplyTexts(const LanguageTable& language, const QFont& font) {
  // A button's five page copies have the same caption, size and room: fit it once.
  struct Fitted {
    const MainButtonFamily* family;
    int points;
    int room;
    QFont font;
  };
  std::vector<Fitted> fitted;
  for (MainButton& b : buttons_) {
    // A non-positive caption number leaves the caption empty.
    const QString text = b.family->captionId > 0
                             ? QString::fromStdString(language.Text(b.family->captionId))
                             : QString();
    // The point size is kept at 1 or more for the fitted font.
    const int points = std::max(1, SkinPointSize(*b.caption));
    const int room = b.caption->Room();
    auto same = std::find_if(fitted.begin(), fitted.end(), [&](const Fitted& f) {
      return f.family == b.family && f.points == points && f.room == room;
    });
    if (same == fitted.end()) {
      QFont f = font;
      f.setPointSize(points);
      // The iterator is taken from the insert, so it stays valid even if the vector grew.
      same = fitted.insert(fitted.end(), {b.family, points, room, CaptionLabel::FittedFont(text, f, room)});
    }
    b.caption->SetTextIn(text, same->font);
    // The status tip keeps the full text even when the fitted caption is shortened.
    b.caption->setStatusTip(text);
  }
}

}  // namespace orvane
