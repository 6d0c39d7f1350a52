#pragma once
// The fire keys on the screens: the fire-key panel of the DPI page (repeat and interval
// fields, continue pictures) and its twins on the engineer page (count lists, time fields,
// continue boxes, and the frequency and times options). Both edit the one FireKeyScreenState;
// whichever control changes a key, both show it, and the change goes to the mouse at once.

#include <QColor>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "fire/fire_keys.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace orvane {

class EngineerTabs;
class LanguageTable;
class MouseSession;
class CaptionLabel;
class PictureLabel;

class FireScreens : public QObject {
  Q_OBJECT

 public:
  struct Context {
    MouseSession* session = nullptr;
    FireKeyScreenState* state = nullptr;
    std::function<void(bool on)> cover;  // Disable_All_2 over the DPI page
    std::function<void()> codesChanged;  // button codes were rewritten: captions follow
  };

  explicit FireScreens(Context context);

  // The panel on the DPI page, built with that page; the engineer twins with theirs.
  void BuildPanel(QWidget* page);
  void BuildEngineerControls(const EngineerTabs& tabs, int termLanguage);
  void ApplyPanelLook(int textSize, const QColor& text, const QColor& back, const QColor& border);
  void ApplyPanelTexts(const LanguageTable& language);

  // The image was shown: the keys as it gives them.
  void FillScreens();
  // Every fire control shows the state (naming may have changed a continue box).
  void ShowAll();

  // ---- What the controls do ----
  // The number fields of both pages: Edt_Repeat1.., Edt_DelayTime1.., edt_Fire1Time..;
  // a value out of range is corrected in the field first.
  enum class FireField { kRepeat, kInterval, kTime };
  void FieldChanged(FireField field, int key, const QString& text);
  void RepeatLeft(int key);
  void ContinueToggle(int key);                      // lbl_Fire1Continue..
  void CountChange(int key, int entry);              // cb_Fire1Count..
  void ContinueClicked(int key, bool checked);       // cb_Fire1Continue..
  void FrequencyChange(int entry);                   // cb_FireKeyFreq
  void TimesChange(int entry);                       // cb_FireKeyCount

 private:
  // SettingFireKey with key n's new setting; the other keys keep theirs.
  void Apply(int key, const FireKeySetting& setting);
  bool Refreshing() const;

  Context c_;
  bool showing_ = false;
  std::array<QLineEdit*, kFireKeyCount> repeats_{}, intervals_{};
  std::array<PictureLabel*, kFireKeyCount> continuePictures_{};
  std::array<CaptionLabel*, kFireKeyCount> continueClicks_{};
  std::array<QComboBox*, kFireKeyCount> counts_{};
  std::array<QLineEdit*, kFireKeyCount> times_{};
  std::array<QCheckBox*, kFireKeyCount> continueBoxes_{};
  QComboBox* frequency_ = nullptr;
  QComboBox* shots_ = nullptr;  // cb_FireKeyCount
};

}  // namespace orvane
