/*
 * Builds one hidden child widget of the main window per menu panel, either a framed panel of
 * caption labels or a list widget, and drives them from the menu table. Widths change at once, but
 * the look and captions are only stored and then pushed into the widgets by Prepare when OpenMain
 * next shows the menu. Every entry's enter, leave and click signals reach shared handlers that
 * find the item by the label's object name. These handlers highlight it, close deeper levels and
 * place its submenu where SubmenuAtEntry says. SetOffer hides entries and sizes the lower panels;
 * the name lists are refilled and resized by FitList.
 */
#include "buttons/function_menu_view.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "buttons/menu_placement.h"
#include "shell/picture_label_widget.h"
#include "shell/skin_applier_view.h"
#include "skin/language_table.h"
#include "skin/skin_table.h"

namespace orvane {

namespace {

// Entries start 2 px in from the panel edge and end 2 px before the far edge (width − 4).
constexpr int kEntryLeft = 2;
// 22 px tall on a 24 px step, leaving a 2 px gap between entries.
constexpr int kEntryHeight = kMenuEntryHeight - 2;
constexpr int kArrowWidth = 20;
// FitList makes a list at most twelve rows high; further names scroll.
constexpr int kListRowsShown = 12;
// Used both for painting and for row height, so the delegate's sizeHint and FitList agree on rows
// of font height + 8.
constexpr int kListTextInset = 4;

// The pop-up panels of the macro pages, hidden with the menu; they arrive with those pages.
constexpr const char* kOtherPopups[] = {"Pnl_PCMacro", "Pnl_DevMacro", "Pnl_DevContent",
                                        "Pnl_DevFireMacro", "Pnl_DevFireContent"};

// The two lists draw their own rows: the text 4 pixels in from the row's corner, the row
// under the pointer in the highlight colours.
class MenuListDelegate final : public QStyledItemDelegate {
 public:
  // Owned by the list given as parent. It keeps its own copy of the look, so a look change needs a
  // new delegate.
  MenuListDelegate(QObject* parent, const MenuLook& look) : QStyledItemDelegate(parent), look_(look) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // State_MouseOver only arrives because BuildList turns on mouse tracking and hover on the
    // viewport.
    const bool hot = option.state & QStyle::State_MouseOver;
    painter->fillRect(option.rect, hot ? look_.hotBack : look_.back);
    painter->setPen(hot ? look_.hotText : look_.text);
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(kListTextInset, kListTextInset, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Q_UNUSED(index);
    // Font height plus the inset above and below: a font 16 px high gives 24 px rows.
    return {option.rect.width(), option.fontMetrics.height() + 2 * kListTextInset};
  }

 private:
  MenuLook look_;
};

QString EntryText(const LanguageTable& language, int id) {
  return " " + QString::fromStdString(language.Text(kMenuMarkerId)) + " " +
         QString::fromStdString(language.Text(id));
}

// Sets both the label roles (WindowText, Window) and the item-view roles (Base, Text), so one call
// colours entries, arrows and lists.
void Paint(QWidget* w, const QColor& text, const QColor& back) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::Text, text);
  w->setPalette(palette);
}

}  // namespace

// The three widths are matched to panels by MenuWidthKey in PanelWidth.
MenuLook ReadMenuLook(const SkinTable& skin) {
  MenuLook look;
  look.pointSize = skin.Integer("Size_G");
  look.text = SkinColour(skin.Colour("Color_G"));
  look.back = SkinColour(skin.Colour("Color_G_Back"));
  look.border = SkinColour(skin.Colour("Color_G_Border"));
  look.hotText = SkinColour(skin.Colour("Color_G_SF"));
  look.hotBack = SkinColour(skin.Colour("Color_G_SP"));
  look.mainWidth = skin.Integer("M_L_W");
  look.specialWidth = skin.Integer("SP_L_W");
  look.otherWidth = skin.Integer("O_L_W");
  return look;
}

// Panels are built with the default MenuLook widths (170, 190, 150) and without captions; the
// skin's look and texts arrive later through ApplyLook and ApplyTexts.
FunctionMenus::FunctionMenus(QWidget& window) : window_(window) {
  for (const MenuPanel& panel : MenuPanels()) {
    if (panel.list) BuildList(panel);
    else BuildPanel(panel);
  }
}

void FunctionMenus::BuildPanel(const MenuPanel& panel) {
  auto* frame = new QFrame(&window_);
  frame->setObjectName(panel.name);
  frame->setAutoFillBackground(true);
  frame->setFrameShape(QFrame::Box);
  // The height counts every entry in the table, before any offer hides some.
  frame->resize(PanelWidth(panel), MenuPanelHeight(panel.name));
  frame->hide();  // menus open on a click
  panels_.insert(panel.name, frame);
  for (const MenuItem& item : MenuItems()) {
    if (std::string_view(item.panel) != panel.name) continue;
    // Named after its table item, which is how EntryEntered and EntryClicked find the item again.
    auto* entry = new CaptionLabel(frame, item.name);
    entry->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Entries are opaque: each paints its own (highlight) background.
    entry->setAttribute(Qt::WA_TranslucentBackground, false);
    entry->setAttribute(Qt::WA_NoSystemBackground, false);
    entry->setAutoFillBackground(true);
    // Placed and sized now (the look may change the width), so showing an entry never has
    // Qt size it from its text.
    entry->setGeometry(kEntryLeft, MenuItemTop(item), PanelWidth(panel) - 4, kEntryHeight);
    entries_.insert(item.name, entry);
    // Each lambda captures its label, so one handler serves every entry.
    connect(entry, &CaptionLabel::hovered, this, [this, entry] { EntryEntered(entry); });
    connect(entry, &CaptionLabel::left, this, [this, entry] { EntryLeft(entry); });
    connect(entry, &CaptionLabel::clicked, this, [this, entry] { EntryClicked(entry); });
    // Only submenu openers have an arrow.
    if (!item.arrow) continue;
    // The 20 px arrow plus 4 px keeps the text out of the arrow's span. With width 150 the entry's
    // text ends at x 124, and the arrow starts at 126.
    entry->setContentsMargins(0, 0, kArrowWidth + 4, 0);  // the text keeps clear of the arrow
    auto* arrow = new QLabel(">>", frame);
    arrow->setObjectName(item.arrow);
    // The arrow is part of its entry: the pointer on it is the pointer on the entry.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setGeometry(PanelWidth(panel) - 24, MenuItemTop(item), kArrowWidth, kEntryHeight);
    // Kept under its own name so ApplyPendingLook, SetOffer and HideAll reach it; no signals are
    // connected to it.
    entries_.insert(item.arrow, arrow);
  }
}

void FunctionMenus::BuildList(const MenuPanel& panel) {
  auto* list = new QListWidget(&window_);
  list->setObjectName(panel.name);
  list->setMouseTracking(true);
  list->viewport()->setAttribute(Qt::WA_Hover);
  // This delegate holds the default colours; ApplyPendingLook replaces it with one holding the
  // skin's look.
  list->setItemDelegate(new MenuListDelegate(list, look_));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFrameShape(QFrame::Box);
  list->hide();
  panels_.insert(panel.name, list);
  // The flag, fixed once per list, picks which signal a click emits: macroPicked for LB_Name,
  // scriptPicked for LB_Script.
  const bool macros = std::string_view(panel.name) == "LB_Name";
  connect(list, &QListWidget::itemClicked, this, [this, list, macros](QListWidgetItem* item) {
    const int row = list->row(item);
    const QString text = item->text();
    if (macros) Q_EMIT macroPicked(row, text);
    else Q_EMIT scriptPicked(row, text);
  });
}

int FunctionMenus::PanelWidth(const MenuPanel& panel) const {
  switch (panel.width) {
    case MenuWidthKey::kMain: return look_.mainWidth;
    case MenuWidthKey::kSpecial: return look_.specialWidth;
    case MenuWidthKey::kOther: break;
  }
  // Any key other than main and special gets the other width.
  return look_.otherWidth;
}

void FunctionMenus::ApplyLook(const MenuLook& look, const QFont& font) {
  look_ = look;
  font_ = font;
  lookPending_ = true;
  textsPending_ = language_ != nullptr;  // the captions are fitted to the new look
  // The widths take effect at once: the mode's panel heights and the placement read them.
  for (const MenuPanel& panel : MenuPanels()) {
    QWidget* w = panels_.value(panel.name);
    // Heights stay; entries and arrows are re-laid to the new width only when Prepare runs.
    w->resize(PanelWidth(panel), w->height());
  }
}

void FunctionMenus::Prepare() {
  // Look first, because the captions are fitted with the panel font that ApplyPendingLook sets.
  if (lookPending_) {
    lookPending_ = false;
    ApplyPendingLook();
  }
  // Captions wait until a language table has been given.
  if (textsPending_ && language_) {
    textsPending_ = false;
    for (const MenuItem& item : MenuItems()) {
      // Only item names are looked up here, never arrow names, so each label found is a
      // CaptionLabel built in BuildPanel.
      auto* entry = static_cast<CaptionLabel*>(entries_.value(item.name));
      entry->SetFittedText(EntryText(*language_, item.textId), entry->parentWidget()->font());
    }
  }
}

void FunctionMenus::ApplyPendingLook() {
  const MenuLook& look = look_;
  QFont menuFont = font_;
  // A skin size of 0 or less becomes 1 point, as QFont takes only positive point sizes.
  menuFont.setPointSize(std::max(1, look.pointSize));
  for (const MenuPanel& panel : MenuPanels()) {
    QWidget* w = panels_.value(panel.name);
    const int width = PanelWidth(panel);
    w->setFont(menuFont);
    if (panel.list) {
      Paint(w, look.text, look.back);
      auto* list = static_cast<QListWidget*>(w);
      QAbstractItemDelegate* old = list->itemDelegate();
      list->setItemDelegate(new MenuListDelegate(list, look));
      // The view does not delete a replaced delegate, so it is deleted here, only after the new
      // one is installed so the list never points at a freed one.
      delete old;
      // Border and background come from a style sheet keyed by the list's object name.
      w->setStyleSheet(QString("QListWidget#%1 { border: 1px solid %2; background: %3; }")
                           .arg(panel.name, look.border.name(), look.back.name()));
      // Refitted because the row height follows the new font.
      FitList(static_cast<QListWidget*>(w));
      continue;
    }
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, look.back);
    // A plain box frame is drawn in WindowText, so this role carries the border colour; entry text
    // colours are set per label below.
    palette.setColor(QPalette::WindowText, look.border);
    w->setPalette(palette);
    // The direct child labels are exactly the entries and arrows built in BuildPanel; each keeps
    // its y and takes the new width.
    for (QWidget* child : w->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      child->setFont(menuFont);
      Paint(child, look.text, look.back);
      if (child->testAttribute(Qt::WA_TransparentForMouseEvents))  // an arrow
        child->setGeometry(width - 24, child->y(), kArrowWidth, kEntryHeight);
      else
        child->setGeometry(kEntryLeft, child->y(), width - 4, kEntryHeight);
    }
  }
  // Arrows stand level with their entries.
  for (const MenuItem& item : MenuItems())
    if (item.arrow) entries_.value(item.arrow)->move(entries_.value(item.arrow)->x(), entries_.value(item.name)->y());
}

void FunctionMenus::ApplyTexts(const LanguageTable& language) {
  // Only the pointer is kept, so the table must stay alive until it is replaced.
  language_ = &language;
  textsPending_ = true;
}

void FunctionMenus::SetOffer(const MenuOffer& offer) {
  for (const MenuItem& item : MenuItems()) {
    const bool offered = IsOffered(item, offer);
    // Hidden entries keep their rows; the entries below them do not move up.
    entries_.value(item.name)->setVisible(offered);
    if (item.arrow) entries_.value(item.arrow)->setVisible(offered);
  }
  // The main menu and the special keys take the heights the mode gives them; the other
  // panels are as high as the entries they offer.
  for (const MenuPanel& panel : MenuPanels()) {
    const std::string_view name = panel.name;
    // Lists are sized by FitList, and the heights of Pnl_Main and Pnl_Special are not changed
    // here.
    if (panel.list || name == "Pnl_Main" || name == "Pnl_Special") continue;
    int rows = 0;
    for (const MenuItem& item : MenuItems())
      if (name == item.panel && IsOffered(item, offer)) ++rows;
    QWidget* w = panels_.value(panel.name);
    // The height counts offered entries, not rows: a panel with 3 of its 4 entries offered becomes
    // 2 + 24 × 3 = 74 high.
    w->resize(w->width(), 2 + kMenuEntryHeight * rows);
  }
}

void FunctionMenus::SetDeviceMacroNames(const QStringList& names) {
  auto* list = static_cast<QListWidget*>(panels_.value("LB_Name"));
  list->clear();
  list->addItems(names);
  // Refitted so the height follows the new number of names.
  FitList(list);
}

void FunctionMenus::SetScriptNames(const QStringList& names) {
  auto* list = static_cast<QListWidget*>(panels_.value("LB_Script"));
  list->clear();
  list->addItems(names);
  FitList(list);
}

void FunctionMenus::FitList(QListWidget* list) {
  const int row = QFontMetrics(list->font()).height() + 2 * kListTextInset;
  // An empty list still gets one row; twenty names give twelve.
  const int rows = std::clamp(list->count(), 1, kListRowsShown);
  // The width is O_L_W for both lists.
  list->resize(look_.otherWidth, rows * row + 2 * list->frameWidth());
}

// An unknown name gives nullptr.
QWidget* FunctionMenus::Panel(const char* name) const { return panels_.value(name); }

void FunctionMenus::OpenMain(QPoint at) {
  // Submenus left open and highlights left on from the last opening are cleared before the pending
  // look and captions are applied.
  HideAll();
  Prepare();
  QWidget* main = panels_.value("Pnl_Main");
  // Window coordinates, since each panel is a direct child of the window.
  main->move(at);
  main->show();
  main->raise();
}

void FunctionMenus::HideAll() {
  for (QWidget* w : panels_) w->hide();
  // Looked up anywhere under the window by object name; those not present are skipped.
  for (const char* name : kOtherPopups)
    if (QWidget* w = window_.findChild<QWidget*>(name)) w->hide();
  for (QLabel* entry : entries_) Highlight(entry, false);
}

void FunctionMenus::HideFromLevel(int level) {
  for (const MenuPanel& panel : MenuPanels())
    if (panel.level >= level) panels_.value(panel.name)->hide();
}

void FunctionMenus::Highlight(QLabel* entry, bool on) {
  // Arrows are recognised by their mouse transparency, set only on arrows in BuildPanel.
  if (entry->testAttribute(Qt::WA_TransparentForMouseEvents)) return;  // arrows keep their look
  Paint(entry, on ? look_.hotText : look_.text, on ? look_.hotBack : look_.back);
}

void FunctionMenus::EntryEntered(QLabel* entry) {
  const MenuItem* item = FindMenuItem(entry->objectName().toStdString());
  const MenuPanel* panel = FindMenuPanel(item->panel);
  Highlight(entry, true);
  // Entering an entry at level n closes every panel above level n. Resting on a main menu entry
  // shuts all level 2 and 3 panels, so only the new entry's submenu can stay open.
  HideFromLevel(panel->level + 1);
  if (item->action == EntryAction::kSubmenu) OpenSubmenu(entry, *item);
}

void FunctionMenus::EntryLeft(QLabel* entry) { Highlight(entry, false); }

void FunctionMenus::OpenSubmenu(QLabel* entry, const MenuItem& item) {
  QWidget* submenu = panels_.value(item.opens);
  // The two lists open only when they have something to offer.
  if (auto* list = qobject_cast<QListWidget*>(submenu); list && list->count() == 0) return;
  QWidget* parent = entry->parentWidget();
  // The entry's rectangle in window coordinates, mapped through its panel.
  const QRect at(parent->mapTo(&window_, entry->pos()), entry->size());
  // The fit gets the main menu's left edge, the three panel widths added together and the window
  // size; SubmenuAtEntry decides the position.
  const SubmenuFit fit{panels_.value("Pnl_Main")->x(),
                       look_.mainWidth + look_.specialWidth + look_.otherWidth, window_.width(),
                       window_.height()};
  const MenuPoint p = SubmenuAtEntry({at.x(), at.y(), at.width(), at.height()},
                                     {parent->x(), parent->y(), parent->width(), parent->height()},
                                     submenu->width(), submenu->height(), fit);
  submenu->move(p.x, p.y);
  submenu->show();
  submenu->raise();
}

void FunctionMenus::EntryClicked(QLabel* entry) {
  const MenuItem* item = FindMenuItem(entry->objectName().toStdString());
  switch (item->action) {
    case EntryAction::kLeaf:
      // The caption sent is the label's current text.
      Q_EMIT leafPicked(item->tag, entry->text());
      break;
    case EntryAction::kAssembly:
      Q_EMIT assemblyChosen();
      break;
    case EntryAction::kFireMacro:
      Q_EMIT fireMacroChosen();
      break;
    case EntryAction::kSubmenu:
      EntryEntered(entry);  // a click on a submenu entry opens it as resting on it does
      break;
  }
}

}  // namespace orvane
