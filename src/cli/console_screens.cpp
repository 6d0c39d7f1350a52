/*
 * Implements the command-line screen host and wait pump. Each message is kept in a list and also
 * printed to the error stream. Waits sleep on the clock and add up the time for an optional
 * progress line.
 */
#include "cli/console_screens.h"

#include <cstdio>

namespace orvane::cli {

std::string ConsoleScreens::MessageText(int stringId) const {
  // With no lookup, or an empty text, the message falls back to a label: id 7 gives "Str007".
  std::string text = text_ ? text_(stringId) : std::string();
  if (text.empty()) {
    char id[8];
    std::snprintf(id, sizeof id, "Str%03d", stringId);
    text = id;
  }
  return text;
}

void ConsoleScreens::Say(const std::string& text) {
  messages_.push_back(text);
  err_ << text << '\n';
}

void ConsoleScreens::ShowMessage(int stringId) { Say(MessageText(stringId)); }
void ConsoleScreens::ShowPlainMessage(int stringId) { Say(MessageText(stringId)); }
void ConsoleScreens::ShowText(const std::string& text) { Say(text); }

void ConsolePump::Wait(int ms) {
  clock_.SleepMs(ms);
  waitedMs_ += ms;
  if (!progress_) return;
  // The progress line is redrawn only when the count of whole seconds changes, and "\r" writes
  // over the previous line.
  const int seconds = waitedMs_ / 1000;
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    *progress_ << "\rwaiting for the mouse: " << seconds << " s" << std::flush;
  }
}

void ConsolePump::Finish() {
  // Ends the progress line only if one was shown. It then zeroes both counters, so the next series
  // of waits starts again at 0 s.
  if (progress_ && shownSeconds_ > 0) *progress_ << '\n';
  waitedMs_ = shownSeconds_ = 0;
}

}  // namespace orvane::cli
