#pragma once
// The macro page (`gbPage4`): the PC macro library (`LB_PCMacroName`), the macros of the mouse
// (`LB_MacroName`), the rows of the chosen macro (`LB_macro`, drawn with their kind icons), the
// delay and release modes (`Gb_Delay`), the New and Record picture buttons and the two popup
// panels of the lists (`Pnl_PCMacro`, `Pnl_DevMacro`). Macros of the mouse are shown, never
// edited. The library and the mouse's macro area are the core's (src/macros); the page holds
// only what it shows.
//
// The page's controls are built the first time it is shown (or its lists are first filled).

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buttons/function_names.h"
#include "macros/macro_conversion.h"
#include "macros/macro_library_store.h"
#include "macros/macro_page_skin_view.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvane {

class CaptionLabel;
class Dialogs;
class LanguageSet;
class MouseSession;
class PictureLabel;

class MacroPage : public QObject {
  Q_OBJECT

 public:
  struct Context {
    QWidget* page = nullptr;        // gbPage4
    QWidget* mainWindow = nullptr;  // the name dialog's owner
    MouseSession* session = nullptr;
    Dialogs* dialogs = nullptr;
    const LanguageSet* languages = nullptr;
    std::function<int()> languageIndex;
    std::function<void(bool on)> cover;         // Disable_All_4_1 over the page while a name is asked
    std::function<void(int id)> showMessage;    // a language table message
    std::function<void(const QString&)> showText;
    // The function menu's "Base Macro" list and the bindings follow the mouse's macros.
    std::function<void(std::vector<DeviceMacroSlot>)> deviceMacrosChanged;
    // A deletion from the mouse resets the button-assignment display.
    std::function<void()> assignmentsChanged;
  };

  MacroPage(Context context, std::string libraryPath);
  ~MacroPage() override;

  void EnsureBuilt();
  bool Built() const { return built_; }
  // CheckPCMacro: the library is read from its file (or the file is created). Runs once; every
  // operation on the library runs it first.
  void EnsureLibrary();
  // Another library file; only before the library was first read.
  void SetLibraryPath(std::string path);
  const MacroLibraryStore& Store() const { return *store_; }

  // The engineer page's import of a macro area file (`Btn_ImportBaseMacro`), hidden until the
  // engineers' access code shows it.
  void BuildEngineerButton(QWidget* engineerPage, int termLanguage);
  void SetLook(MacroPageLook look);
  void ApplyTexts();

  // RefreshPCMacroName: the library's names, after a read of the mouse.
  void RefreshPCMacroName();
  // ReadAndRefreshMacroQuill: the mouse's macros from the image copy's area.
  void ReadAndRefreshMacroQuill();
  // The mouse went away: its macros and the rows shown of them go.
  void ClearDeviceState();
  // Hides both popup panels (every menu of the window hides with them).
  void HidePopups();

  // ---- What the controls do ----
  void NewMacro();           // Btn_New, Btn_NewMacro
  void RenameMacro();        // Btn_NewName
  void DeletePCMacro();      // Btn_DelPCMacro
  void ImportOne();          // Btn_ImportOne
  void ExportOne();          // Btn_ExportOne
  void ImportAll();          // Btn_Import
  void ExportAll();          // Btn_Export
  void AddMacroToMouse();    // Btn_AddMacro
  void DeleteMouseMacro();   // Btn_DelMacro
  void ImportBaseMacro();    // Btn_ImportBaseMacro
  void SelectPCMacro(int item);
  void SelectMouseMacro(int item);
  void ChooseDelayMode(DelayMode mode);       // LED_RecDelay, LED_DelayTime, LED_NoDelay
  void ChooseReleaseMode(ReleaseMode mode);   // Img_ReleaseContiue ..

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void BuildDelayGroup();
  void BuildPopups();
  void ApplyLook();
  void ShowRows(const std::vector<std::string>& rows);
  QString HeaderText(const std::string& header) const;
  void ShowModes();
  void ShowLibraryNames(std::optional<int> select);
  // The name dialog (TForm3): `onName` runs with the confirmed name; the page is covered meanwhile.
  void AskName(std::function<void(const std::string&)> onName);
  void Report(LibraryResult result);
  int SelectedPCMacro() const;
  int SelectedMouseMacro() const;
  QString Text(int id) const;

  Context c_;
  std::string libraryPath_;
  std::unique_ptr<MacroLibraryStore> store_;
  std::vector<DeviceMacroSlot> mouseMacros_;
  bool built_ = false;
  MacroPageLook look_;
  bool haveLook_ = false;
  DelayChoice delay_;
  ReleaseChoice release_;
  QListWidget* library_ = nullptr;   // LB_PCMacroName
  QListWidget* mouse_ = nullptr;     // LB_MacroName
  QListWidget* rows_ = nullptr;      // LB_macro
  QWidget* delayGroup_ = nullptr;    // Gb_Delay
  std::vector<PictureLabel*> delayMarks_;    // LED_RecDelay, LED_DelayTime, LED_NoDelay
  std::vector<QRadioButton*> delayRadios_;   // rb_RecDelay, rb_DelayTime, rb_NoDelay
  std::vector<PictureLabel*> releaseMarks_;  // Img_ReleaseContiue, Img_ReleaseStop, ..StopEnter, ..StopCount
  std::vector<QRadioButton*> releaseRadios_;
  QLineEdit* delayEdit_ = nullptr;   // Edt_Delay
  QLineEdit* stopCount_ = nullptr;   // Edt_StopCount
  CaptionLabel* newButton_ = nullptr;    // Btn_New
  CaptionLabel* startButton_ = nullptr;  // Btn_Start
  QFrame* libraryPopup_ = nullptr;   // Pnl_PCMacro
  QFrame* mousePopup_ = nullptr;     // Pnl_DevMacro
  std::vector<QPushButton*> popupEntries_;
  bool naming_ = false;  // the name dialog is open
  bool rowsFromMouse_ = false;  // LB_macro shows a macro of the mouse
};

}  // namespace orvane
