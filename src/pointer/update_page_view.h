#pragma once
// The update page (`gbPage5`): a patch file is loaded (`Btn_LoadBIN`, its path in
// `lbl_LoadBIN`) and its header programmed into the mouse (`Btn_Program`), which then restarts
// and is read again; `edt_PatCodeCk` shows the patch code's check value the mouse holds. Built
// the first time the page is shown.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "pointer/patch_program.h"
#include "pointer/update_page_skin_view.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace orvane {

class CaptionLabel;
class Dialogs;
class LanguageTable;
class MouseSession;

class UpdatePage : public QObject {
  Q_OBJECT

 public:
  struct Context {
    QWidget* page = nullptr;  // gbPage5
    MouseSession* session = nullptr;
    Dialogs* dialogs = nullptr;
    std::function<const LanguageTable&()> language;
    std::function<void(const QString&)> showText;
  };

  explicit UpdatePage(Context context);
  ~UpdatePage() override;

  void EnsureBuilt();
  // Entering the page: no file is loaded, the path is cleared.
  void Enter();
  void ApplyTexts(const LanguageTable& language);
  void SetLook(UpdatePageLook look);
  // The check value of the patch code after each read (bytes 1014..1015).
  void ShowPatchCheck(std::uint16_t value);

  void LoadBIN();   // Btn_LoadBIN
  void Program();   // Btn_Program

 private:
  void Build();
  void ApplyLook();

  Context c_;
  bool built_ = false;
  PatchFile file_;
  std::optional<std::uint16_t> check_;
  UpdatePageLook look_;
  bool haveLook_ = false;
  QLabel* path_ = nullptr;        // lbl_LoadBIN
  QLineEdit* checkField_ = nullptr;  // edt_PatCodeCk
};

}  // namespace orvane
