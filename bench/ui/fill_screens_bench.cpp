// Filling every screen from the image, as each full read ends: the key page, the DPI page and
// the lighting page (built), the engineer page (built) and the fire keys, with Refreshing set.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "shell/dialogs_view.h"
#include "shell/main_window_view.h"
#include "simulated_stack.h"

namespace {

void BM_FillScreens(benchmark::State& state) {
  auto stack = orvane::bench::SimulatedStack(state);
  if (!stack) return;
  orvane::ScriptedDialogs dialogs;
  orvane::MainWindow window(*stack, dialogs, std::nullopt);
  window.show();
  window.Watch().DevTimerTimer();  // read the mouse
  window.OnMainAction(orvane::MainAction::kDpiPage);
  window.OnMainAction(orvane::MainAction::kLightingPage);
  window.OpenEngineerPage();
  QApplication::processEvents();
  if (!window.Dpi().Built()) state.SkipWithError("the DPI page was not built");
  if (!window.Lighting().Built()) state.SkipWithError("the lighting page was not built");
  orvane::MouseSession& session = window.Services().session;
  for (auto _ : state) {
    session.SetRefreshing(true);
    window.FillScreens();
    session.SetRefreshing(false);
  }
}
BENCHMARK(BM_FillScreens)->Unit(benchmark::kMicrosecond);

}  // namespace
