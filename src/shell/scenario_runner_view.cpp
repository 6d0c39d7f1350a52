/*
 * Drives the main window from a parsed scenario. Run sends each step to Check for expectations or
 * to Act for actions, and prints each non-empty failure text with the scenario name and step line.
 * Actions send synthetic Qt events to whatever widget lies under the pointer, and queue dialog
 * replies on the shared ScriptedDialogs. They also advance the device stack's clock, ticking the
 * device watch by hand once TakeOverDeviceWatch has stopped its timer from firing. Checks read
 * widget state, the transfer trace since the last clear mark, the messages shown in order, and
 * files on disk.
 */
#include "shell/scenario_runner_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <limits>
#include <ostream>
#include <thread>

#include "device/simulated_mouse.h"
#include "device/tracing_backend.h"
#include "shell/main_window_view.h"
#include "pointer/skin_slider_widget.h"
#include "shell/picture_label_widget.h"

namespace orvane {

namespace {

// Bounds the first polling loop in PressMouseKey; when it runs out the step goes on and no failure
// is reported.
constexpr int kStatusRefreshWaitMs = 2000;  // real time the mouse's own keys may take to show

QString Quoted(const QString& text) { return '"' + text + '"'; }
QString YesNo(bool on) { return on ? "yes" : "no"; }

// The text a control shows as its caption, if it has one.
std::optional<QString> CaptionOf(const QWidget* w) {
  // Labels, buttons and group boxes give their own text, any other top-level widget gives its
  // window title, and a plain child widget has no caption.
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  if (w->isWindow()) return w->windowTitle();
  return std::nullopt;
}

// The text a control holds for the user to edit or choose, if it has one.
std::optional<QString> TextOf(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) return edit->toPlainText();
  if (auto* edit = qobject_cast<const QTextEdit*>(w)) return edit->toPlainText();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
  // Anything that is not an edit, combo box or spin box falls back to its caption, so a text check
  // also works on a label.
  return CaptionOf(w);
}

std::optional<int> IndexOf(const QWidget* w) {
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentIndex();
  if (auto* view = qobject_cast<const QAbstractItemView*>(w))
    return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
  if (auto* tabs = qobject_cast<const QTabWidget*>(w)) return tabs->currentIndex();
  if (auto* stack = qobject_cast<const QStackedWidget*>(w)) return stack->currentIndex();
  return std::nullopt;
}

// Every entry of a combo box or list, in order.
std::optional<QStringList> ItemsOf(const QWidget* w) {
  QStringList items;
  if (auto* combo = qobject_cast<const QComboBox*>(w)) {
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  } else if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
    // Only column 0 of the top-level rows is read, as display text.
    for (int i = 0; i < view->model()->rowCount(); ++i) items << view->model()->index(i, 0).data().toString();
  } else {
    return std::nullopt;
  }
  return items;
}

// The widget a pointer at `local` inside `control` really reaches: whatever lies on top there.
QWidget* WidgetUnder(QWidget* control, QPoint local, QPoint& hitLocal) {
  // Mapping through the top-level window lets a blocker or overlay lying over the control take the
  // event, as a real pointer would. With nothing there, the window itself is hit.
  QWidget* top = control->window();
  const QPoint inTop = control->mapTo(top, local);
  QWidget* hit = top->childAt(inTop);
  if (!hit) hit = top;
  hitLocal = hit->mapFrom(top, inTop);
  return hit;
}

// The window as the screen shows it: the shape's cut-out corners transparent.
QPixmap Shaped(const QWidget& window, const QPixmap& picture) {
  // An empty mask means the window is rectangular, so the grab is used as is.
  if (window.mask().isEmpty()) return picture;
  QPixmap shaped(picture.size());
  shaped.fill(Qt::transparent);
  QPainter painter(&shaped);
  painter.setClipRegion(window.mask());
  painter.drawPixmap(0, 0, picture);
  return shaped;
}

// The window's picture with every other shown window of the program (dialogs, the busy
// window) drawn where it lies over it.
QPixmap WithWindowsAbove(QWidget& window) {
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &window && top->isVisible()) painter.drawPixmap(top->pos() - window.pos(), top->grab());
  return picture;
}

// Saved at the strongest PNG compression.
bool SavePicture(const QPixmap& picture, const QString& path) { return picture.save(path, "PNG", 0); }

void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button) {
  // Example: a left press carries LeftButton as held, while a left release carries NoButton,
  // because the held state is the one after the change.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

ScenarioRunner::ScenarioRunner(MainWindow& window, DeviceStack& stack, ScriptedDialogs& dialogs,
                               std::ostream& report)
    : window_(window), stack_(stack), dialogs_(dialogs), report_(report),
      languages_(LanguageSet::LoadBuiltIn()) {
  // Watching the busy window's events is what lets the busy screenshot be taken while that window
  // is up; see eventFilter.
  window_.Busy().installEventFilter(this);
}

void ScenarioRunner::TakeOverDeviceWatch() {
  // The timer keeps its enabled state (transfers switch it off and on) but never fires by
  // itself; Wait() ticks the watch on virtual time while the timer is enabled.
  window_.DevTimer().setInterval(std::numeric_limits<int>::max());
  // An inactive timer is left stopped; only an active one is started again with the new interval.
  if (window_.DevTimer().isActive()) window_.DevTimer().start();
  // The first manual tick is due one watch interval after the stack clock's current time, and Wait
  // advances from here.
  nextTickMs_ = stack_.Time().NowMs() + DeviceWatch::kIntervalMs;
}

bool ScenarioRunner::Run(const Scenario& scenario, const std::string& name) {
  bool allHeld = true;
  for (const ScenarioStep& step : scenario.steps) {
    // Steps keep running after a failure, so one run reports every failing step.
    const QString why = step.verb == ScenarioVerb::kExpect ? Check(step) : Act(step);
    if (why.isEmpty()) continue;
    allHeld = false;
    // Each failure is printed as NAME:LINE: VERB, then the check name for expectations and the
    // control when there is one, then ": why".
    report_ << name << ':' << step.line << ": " << ScenarioVerbName(step.verb);
    if (step.verb == ScenarioVerb::kExpect) report_ << ' ' << ScenarioCheckName(step.check);
    if (!step.control.empty()) report_ << ' ' << step.control;
    report_ << ": " << why.toStdString() << '\n';
  }
  // A requested busy screenshot that was never taken fails the run. So does a write error the
  // deferred shot recorded later.
  if (!busyShotPath_.isEmpty() && !busyShotTaken_) {
    report_ << name << ": the busy window never showed for screenshot-busy\n";
    allHeld = false;
  }
  if (!busyShotError_.isEmpty()) {
    report_ << name << ": " << busyShotError_.toStdString() << '\n';
    allHeld = false;
  }
  return allHeld;
}

QWidget* ScenarioRunner::Find(const std::string& name) const {
  const QString n = QString::fromStdString(name);
  // The main window and its children are searched first, then every top-level window, so controls
  // in dialogs are found too; when names repeat, the first match wins.
  if (window_.objectName() == n) return &window_;
  if (auto* w = window_.findChild<QWidget*>(n)) return w;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == n) return top;
    if (auto* w = top->findChild<QWidget*>(n)) return w;
  }
  return nullptr;
}

QString ScenarioRunner::PathOf(const ScenarioValue& value) const {
  QString path = QString::fromStdString(value.text);
  // Every occurrence is replaced; while a folder is unset, its placeholder stays in the path
  // unchanged.
  if (!folder_.isEmpty()) path.replace("$FOLDER", folder_);
  if (!scriptFolder_.isEmpty()) path.replace("$SCRIPT", scriptFolder_);
  return path;
}

QString ScenarioRunner::CheckFile(const ScenarioStep& step) const {
  const QString path = PathOf(step.value);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "cannot read " + Quoted(path);
  const QByteArray bytes = file.readAll();
  if (step.check == ScenarioCheck::kFileSize)
    return bytes.size() == step.number ? QString() : QString("expected %1 bytes, got %2").arg(step.number).arg(bytes.size());
  // The expected bytes come from the first value, written in hex, and number is the offset.
  // Example: offset 4 with value 0A0B compares bytes 4 and 5. mid stops at the end of the data, so
  // a short file yields fewer bytes and the comparison fails.
  const QByteArray want = QByteArray::fromHex(QByteArray::fromStdString(step.values.front().text));
  const QByteArray got = bytes.mid(step.number, want.size());
  return got == want ? QString()
                     : QString("at %1 expected %2, got %3").arg(step.number).arg(QString(want.toHex(' ').toUpper()))
                           .arg(QString(got.toHex(' ').toUpper()));
}

QString ScenarioRunner::Resolve(const ScenarioValue& value) const {
  // A negative languageId marks literal text. Otherwise the text comes from the table of the
  // language the window currently shows, so expectations follow language switches.
  if (value.languageId < 0) return QString::fromStdString(value.text);
  return QString::fromStdString(languages_.Table(window_.LanguageIndex()).Text(value.languageId));
}

std::size_t ScenarioRunner::TraceSize() const {
  return stack_.Tracer() ? stack_.Tracer()->Entries().size() : 0;
}

void ScenarioRunner::SettleEvents() {
  // Posted events are delivered first, then one processEvents pass runs. Queued signals and
  // zero-delay timers therefore run before the next step looks at the window.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

QString ScenarioRunner::Act(const ScenarioStep& step) {
  SimulatedMouse* sim = stack_.Sim();
  QString why;
  switch (step.verb) {
    case ScenarioVerb::kClick:
    case ScenarioVerb::kDoubleClick:
    case ScenarioVerb::kRightClick:
    case ScenarioVerb::kPress:
    case ScenarioVerb::kRelease:
      why = Mouse(step);
      break;
    case ScenarioVerb::kHover:
    case ScenarioVerb::kLeave:
      why = Hover(step, step.verb == ScenarioVerb::kHover);
      break;
    case ScenarioVerb::kType:
      why = Type(step);
      break;
    case ScenarioVerb::kChoose:
      why = Choose(step);
      break;
    case ScenarioVerb::kKey:
      why = Key(step);
      break;
    case ScenarioVerb::kWait:
      // Wait never returns a failure text; its effects are seen only through later checks.
      Wait(step.number);
      break;
    case ScenarioVerb::kPlug:
      sim->Plug();
      break;
    case ScenarioVerb::kUnplug:
      sim->Unplug();
      break;
    case ScenarioVerb::kMouseDpiKey:
    case ScenarioVerb::kMouseProfileKey:
      why = PressMouseKey(step);
      break;
    case ScenarioVerb::kAnswer: {
      ScriptedDialogs::Answer a;
      // Every answer except cancel accepts. A file answer has $FOLDER and $SCRIPT expanded, other
      // answers keep the raw text, and a colour answer is read as a '#'-prefixed colour name.
      a.accept = step.answer != ScenarioAnswer::kCancel;
      a.path = step.answer == ScenarioAnswer::kFile ? PathOf(step.value) : QString::fromStdString(step.value.text);
      if (step.answer == ScenarioAnswer::kColour) a.colour = QColor("#" + a.path);
      dialogs_.answers.push_back(a);
      break;
    }
    case ScenarioVerb::kClearTrace:
      // Only records the current trace length; no entries are dropped, and trace checks look past
      // this mark.
      traceMark_ = TraceSize();
      break;
    case ScenarioVerb::kScreenshot:
      why = Screenshot(Resolve(step.value));
      break;
    case ScenarioVerb::kScreenshotBusy:
      // Only arms the shot; eventFilter takes it the next time the busy window shows.
      busyShotPath_ = Resolve(step.value);
      busyShotTaken_ = false;
      break;
    case ScenarioVerb::kSlide:
      why = Slide(step);
      break;
    case ScenarioVerb::kShowTabOf:
      why = ShowTabOf(step);
      break;
    case ScenarioVerb::kShow:
      why = Show(step);
      break;
    case ScenarioVerb::kExpect:
      break;
  }
  // Every action, failed or not, is followed by settling, so the next step sees its effects.
  SettleEvents();
  return why;
}

QString ScenarioRunner::Mouse(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  if (!control->isVisible()) return "the control is not visible";
  // Without an explicit position the pointer lands on the control's centre; step.at is in the
  // control's own coordinates.
  const QPoint at = step.at ? QPoint(step.at->x, step.at->y) : control->rect().center();
  QPoint local;
  QWidget* target = WidgetUnder(control, at, local);
  switch (step.verb) {
    case ScenarioVerb::kPress:
      SendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton);
      break;
    case ScenarioVerb::kRelease:
      SendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton);
      break;
    case ScenarioVerb::kRightClick: {
      SendMouse(target, QEvent::MouseButtonPress, local, Qt::RightButton);
      SendMouse(target, QEvent::MouseButtonRelease, local, Qt::RightButton);
      // The context-menu event is sent on its own after the press and release, so menus opened
      // from contextMenuEvent handlers appear too.
      QContextMenuEvent menu(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
      QApplication::sendEvent(target, &menu);
      break;
    }
    default:
      SendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton);
      SendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton);
      if (step.verb == ScenarioVerb::kDoubleClick) {
        // The second click arrives as a double-click event followed by a release, so a double
        // click is press, release, double-click, release.
        SendMouse(target, QEvent::MouseButtonDblClick, local, Qt::LeftButton);
        SendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton);
      }
      break;
  }
  return {};
}

QString ScenarioRunner::Hover(const ScenarioStep& step, bool enter) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  if (!control->isVisible()) return "the control is not visible";
  QPoint local;
  // Hover always aims at the control's centre and, like clicks, reaches whatever lies on top
  // there.
  QWidget* target = WidgetUnder(control, control->rect().center(), local);
  if (enter) {
    QEnterEvent event(local, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
  } else {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(target, &event);
  }
  return {};
}

QString ScenarioRunner::Type(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  if (!control->isEnabled() || !control->isVisible()) return "the control does not take input";
  // Selecting everything first makes the typed text replace the old content instead of being added
  // to it.
  if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
  else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) e->selectAll();
  else if (auto* e = qobject_cast<QTextEdit*>(control)) e->selectAll();
  else if (auto* e = qobject_cast<QAbstractSpinBox*>(control)) e->selectAll();
  else return "the control is not an edit";
  control->setFocus();
  for (const QChar c : Resolve(step.value)) {
    // Each character is sent as text with Key_unknown, so the control inserts it as typed input
    // and its validator and length limit apply.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &release);
  }
  return {};
}

QString ScenarioRunner::Slide(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  auto* slider = qobject_cast<SkinSlider*>(control);
  if (!slider) return "the control is not a slider";
  if (!slider->isEnabled() || !slider->isVisible()) return "the control does not take input";
  // Out-of-range values fail instead of being clamped. Example: a slider running from 0 to 10 that
  // is given 12 reports "it runs from 0 to 10".
  if (step.number < slider->minimum() || step.number > slider->maximum())
    return QString("it runs from %1 to %2").arg(slider->minimum()).arg(slider->maximum());
  slider->DragAndRelease(step.number);
  return {};
}

QString ScenarioRunner::ShowTabOf(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  // Walks up the parent chain to find the ancestor that is a page in a tab widget's internal
  // stack. Only the innermost enclosing tab widget is switched; any outer one is left as it is.
  for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) continue;
    // A widget in the stack that is not one of the tab widget's pages gives -1, and the walk goes
    // on upward.
    const int index = tabs->indexOf(w);
    if (index < 0) continue;
    if (!tabs->isTabVisible(index)) return "its tab is hidden";
    tabs->setCurrentIndex(index);
    return {};
  }
  return "the control is on no tab";
}

// The engineers' access code shows the page's hidden controls; a scenario shows one by name.
QString ScenarioRunner::Show(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  // Shown with no enabled or visibility checks; a control whose parent is hidden still stays
  // unseen.
  control->show();
  return {};
}

QString ScenarioRunner::Choose(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  if (!control->isEnabled() || !control->isVisible()) return "the control does not take input";
  const int i = step.number;
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (i < 0 || i >= combo->count()) return QString("it has %1 entries").arg(combo->count());
    // A user's choice: the change handlers that only the user triggers run too.
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
    Q_EMIT combo->textActivated(combo->itemText(i));
    return {};
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
    // Rows are counted under the view's root index, so a view showing a subtree is indexed within
    // that subtree.
    const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    if (i < 0 || i >= rows) return QString("it has %1 entries").arg(rows);
    const QModelIndex index = view->model()->index(i, 0, view->rootIndex());
    view->setCurrentIndex(index);
    // Only the clicked signal is emitted for its handlers; no mouse event is sent.
    Q_EMIT view->clicked(index);
    return {};
  }
  return "the control is not a list or a combo box";
}

QString ScenarioRunner::Key(const ScenarioStep& step) {
  QWidget* control = Find(step.control);
  if (!control) return "no control of that name";
  // Only the first key of the sequence is used; text that QKeySequence cannot parse is reported as
  // an unknown key.
  const QKeySequence sequence = QKeySequence::fromString(Resolve(step.value));
  if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
    return "unknown key " + Quoted(Resolve(step.value));
  const QKeyCombination key = sequence[0];
  // Only plain ASCII keys without modifiers carry text, lowercased as an unshifted key would type
  // it, so "A" gives "a". Return carries a carriage return, and every other key carries no text.
  const QString text = key.key() < 0x80 && key.keyboardModifiers() == Qt::NoModifier
                           ? QString(QChar(key.key())).toLower()
                           : key.key() == Qt::Key_Return ? QString("\r") : QString();
  control->setFocus();
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
  QApplication::sendEvent(control, &press);
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
  QApplication::sendEvent(control, &release);
  return {};
}

QString ScenarioRunner::PressMouseKey(const ScenarioStep& step) {
  SimulatedMouse* sim = stack_.Sim();
  // Counts the trace entries of kind 'I' as input reads.
  const auto inputReads = [this] {
    std::size_t n = 0;
    if (stack_.Tracer())
      for (const TraceEntry& e : stack_.Tracer()->Entries()) n += e.kind == 'I';
    return n;
  };
  const std::size_t before = inputReads();
  const bool pressed = step.verb == ScenarioVerb::kMouseDpiKey ? sim->PressDpiKey(step.number)
                                                                : sim->PressProfileKey();
  // A press on an unplugged mouse fails the step; with the input channel closed, the press
  // succeeds but nothing waits for it.
  if (!pressed) return "the mouse is not plugged in";
  if (!window_.Services().transport.InputChannelOpen()) return {};  // nobody reads the keys
  // The status reader reads the press and the release, then asks for the refresh; wait
  // (in real time) until both reports were read and the refresh's transfers are over.
  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::milliseconds(kStatusRefreshWaitMs);
  // Polls every 2 ms of real time for two more input reads than before the press, until the
  // deadline.
  while (inputReads() < before + 2 && Steady::now() < deadline) {
    SettleEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::size_t afterKeys = TraceSize();
  // Then waits up to 100 ms of real time; this loop ends as soon as the trace grows by one entry
  // or the time is up.
  const auto quietFrom = Steady::now() + std::chrono::milliseconds(100);
  while (TraceSize() == afterKeys && Steady::now() < quietFrom) {
    SettleEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  SettleEvents();
  return {};
}

void ScenarioRunner::Wait(int ms) {
  Clock& clock = stack_.Time();
  const std::int64_t until = clock.NowMs() + ms;
  // Example, if kIntervalMs were 500: at time 0 with a tick due at 300, Wait(1000) sleeps to 300
  // and ticks, then schedules 800. It ticks again at 800, schedules 1300, and sleeps the last 200
  // to reach 1000.
  while (nextTickMs_ <= until) {
    const std::int64_t now = clock.NowMs();
    // Sleeps on the stack's clock, which must be the simulated one, up to the tick that is due.
    if (now < nextTickMs_) clock.SleepMs(static_cast<int>(nextTickMs_ - now));
    SettleEvents();
    // The watch is ticked only while the timer is enabled; a tick that falls while transfers have
    // switched it off is skipped but still rescheduled.
    if (window_.DevTimer().isActive()) window_.Watch().DevTimerTimer();
    SettleEvents();
    // A tick that took virtual time (the settling wait, a read) delays the next one, as a
    // timer switched off and on again around the transfers would.
    nextTickMs_ = std::max(nextTickMs_, clock.NowMs()) + DeviceWatch::kIntervalMs;
  }
  const std::int64_t now = clock.NowMs();
  // Sleeps whatever remains, so a wait always lasts at least ms, even when no tick fell within it.
  if (now < until) clock.SleepMs(static_cast<int>(until - now));
  SettleEvents();
}

QString ScenarioRunner::Screenshot(const QString& path) {
  // The grab includes the windows above the main window, and the window's mask then cuts out the
  // corners.
  if (!SavePicture(Shaped(window_, WithWindowsAbove(window_)), path)) return "cannot write " + Quoted(path);
  return {};
}

bool ScenarioRunner::eventFilter(QObject* watched, QEvent* event) {
  // Only the first Show after arming counts; busyShotTaken_ is set at once, so later shows do
  // nothing until another screenshot-busy step.
  if (event->type() == QEvent::Show && watched == &window_.Busy() && !busyShotPath_.isEmpty() &&
      !busyShotTaken_) {
    busyShotTaken_ = true;
    // Taken at the next round of events, while the transfer runs and the busy window is up.
    QTimer::singleShot(0, this, [this] {
      if (!SavePicture(Shaped(window_, WithWindowsAbove(window_)), busyShotPath_))
        busyShotError_ = "cannot write " + Quoted(busyShotPath_);
    });
  }
  // The event is never swallowed, so the busy window shows as usual.
  return QObject::eventFilter(watched, event);
}

QString ScenarioRunner::Check(const ScenarioStep& step) {
  if (step.check == ScenarioCheck::kMessage || step.check == ScenarioCheck::kNoMessage) {
    // Messages are matched in the order they were shown, and messagesSeen_ advances only on expect
    // message. So expect no-message fails while an earlier message is still unmatched.
    const bool pending = messagesSeen_ < dialogs_.shown.size();
    if (step.check == ScenarioCheck::kNoMessage)
      return pending ? "a message was shown: " + Quoted(dialogs_.shown[messagesSeen_]) : QString();
    if (!pending) return "no message was shown";
    const QString shown = dialogs_.shown[messagesSeen_++];
    const QString want = Resolve(step.value);
    return shown == want ? QString() : "expected " + Quoted(want) + ", the message was " + Quoted(shown);
  }
  if (step.check == ScenarioCheck::kTrace) {
    if (!stack_.Tracer()) return "the reports are not traced";
    const std::vector<TraceEntry> entries = stack_.Tracer()->Entries();
    const std::string want = step.value.text;
    // Only entries since the last clear-trace mark are searched, and one matching entry is enough.
    for (std::size_t i = traceMark_; i < entries.size(); ++i)
      if (FormatTraceEntry(entries[i]) == want) return {};
    return QString("no report %1 among the %2 since the last clear-trace")
        .arg(Quoted(QString::fromStdString(want)))
        .arg(entries.size() - std::min(traceMark_, entries.size()));
  }
  if (step.check == ScenarioCheck::kNoTrace) {
    if (!stack_.Tracer()) return "the reports are not traced";
    const std::vector<TraceEntry> entries = stack_.Tracer()->Entries();
    for (std::size_t i = traceMark_; i < entries.size(); ++i)
      if (FormatTraceEntry(entries[i]) == step.value.text)
        return QString("report %1 was sent since the last clear-trace").arg(Quoted(QString::fromStdString(step.value.text)));
    return {};
  }
  if (step.check == ScenarioCheck::kFile || step.check == ScenarioCheck::kFileSize) return CheckFile(step);
  QWidget* w = Find(step.control);
  if (!w) return "no control of that name";
  // The expected value is resolved only when the control has the property being checked.
  const auto compare = [&](const std::optional<QString>& got, const char* what) -> QString {
    if (!got) return QString("the control has no %1").arg(what);
    const QString want = Resolve(step.value);
    return *got == want ? QString() : "expected " + Quoted(want) + ", got " + Quoted(*got);
  };
  const auto compareFlag = [&](bool got) -> QString {
    return got == step.flag ? QString() : "expected " + YesNo(step.flag) + ", got " + YesNo(got);
  };
  switch (step.check) {
    case ScenarioCheck::kCaption:
      return compare(CaptionOf(w), "caption");
    case ScenarioCheck::kText:
      return compare(TextOf(w), "text");
    case ScenarioCheck::kItems: {
      const std::optional<QStringList> got = ItemsOf(w);
      if (!got) return "the control has no entries";
      QStringList want;
      for (const ScenarioValue& v : step.values) want << Resolve(v);
      // Lists must match in length, order and text.
      const auto listed = [](const QStringList& items) {
        QStringList quoted;
        for (const QString& item : items) quoted << Quoted(item);
        return "[" + quoted.join(", ") + "]";
      };
      return *got == want ? QString() : "expected " + listed(want) + ", got " + listed(*got);
    }
    case ScenarioCheck::kPicture: {
      const auto* picture = qobject_cast<const PictureLabel*>(w);
      // A control that is not a PictureLabel reports that it has no picture, not a mismatch.
      return compare(picture ? std::optional<QString>(picture->Picture()) : std::nullopt, "picture");
    }
    case ScenarioCheck::kVisible:
      return compareFlag(w->isVisible());
    case ScenarioCheck::kEnabled:
      return compareFlag(w->isEnabled());
    case ScenarioCheck::kChecked: {
      const auto* button = qobject_cast<const QAbstractButton*>(w);
      if (!button || !button->isCheckable()) return "the control cannot be checked";
      return compareFlag(button->isChecked());
    }
    case ScenarioCheck::kIndex: {
      const std::optional<int> got = IndexOf(w);
      if (!got) return "the control has no index";
      return *got == step.number ? QString() : QString("expected %1, got %2").arg(step.number).arg(*got);
    }
    default:
      // The message, trace and file checks are handled above and never reach this switch; any
      // other check fails here.
      return "cannot be checked";
  }
}

}  // namespace orvane
