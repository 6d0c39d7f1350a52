#pragma once
// The assignment menu on screen: the panels and lists of the menu table as children of the
// main window, their entries and ">>" arrows, the highlight of the entry under the pointer,
// the submenus that open while the pointer rests on an entry, and the lists of the mouse's
// macros and of the fire macro file. One enter handler, one leave handler and one click
// handler serve every entry and find it by its name.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QStringList>

#include "buttons/function_menu.h"

class QLabel;
class QListWidget;
class QWidget;

namespace orvane {

class LanguageTable;
class SkinTable;

// The menu's look from the skin table (group G and the panel widths).
struct MenuLook {
  int pointSize = 10;
  QColor text, back, border, hotText, hotBack;
  int mainWidth = 170, specialWidth = 190, otherWidth = 150;
};

// Reads the menu's look from a skin table; throws IniConversionError for a missing value.
MenuLook ReadMenuLook(const SkinTable& skin);

class FunctionMenus : public QObject {
  Q_OBJECT

 public:
  explicit FunctionMenus(QWidget& window);

  // The look and the entry captions (a space, the marker, a space and the entry's text) are
  // taken now and given to the controls when the menu first opens after the change, so a
  // language switch or the start does not measure captions no one looks at yet.
  void ApplyLook(const MenuLook& look, const QFont& font);
  void ApplyTexts(const LanguageTable& language);
  // Shows the entries the menu offers and hides the others.
  void SetOffer(const MenuOffer& offer);
  // The names listed when the pointer rests on "Base Macro" and on the fire macro entry.
  void SetDeviceMacroNames(const QStringList& names);
  void SetScriptNames(const QStringList& names);

  QWidget* Panel(const char* name) const;
  // Opens the main menu with its corner at `at` (window coordinates), every other panel shut.
  void OpenMain(QPoint at);
  // Hides the main menu, every submenu and both lists.
  void HideAll();
  // `KeyByTagMouseEnter`: what the pointer resting on an entry does (tests and scenarios
  // reach it through the entry's enter event).
  void EntryEntered(QLabel* entry);

 Q_SIGNALS:
  void leafPicked(int tag, const QString& caption);
  void assemblyChosen();
  void fireMacroChosen();
  void macroPicked(int index, const QString& text);
  void scriptPicked(int index, const QString& text);

 private:
  void BuildPanel(const MenuPanel& panel);
  // Gives the controls the look and captions taken since the menu last opened.
  void Prepare();
  void ApplyPendingLook();
  void BuildList(const MenuPanel& panel);
  void EntryLeft(QLabel* entry);
  void EntryClicked(QLabel* entry);
  void Highlight(QLabel* entry, bool on);
  void HideFromLevel(int level);
  void OpenSubmenu(QLabel* entry, const MenuItem& item);
  int PanelWidth(const MenuPanel& panel) const;
  void FitList(QListWidget* list);

  QWidget& window_;
  MenuLook look_;
  QFont font_;
  const LanguageTable* language_ = nullptr;
  bool lookPending_ = false;
  bool textsPending_ = false;
  QHash<QString, QWidget*> panels_;    // the panels and the two lists, by name
  QHash<QString, QLabel*> entries_;    // every entry and arrow label, by name
};

}  // namespace orvane
