#pragma once
// orvanectl fire: the three fire keys and the two fire options.

#include "cli/commands.h"

namespace orvane::cli {

// fire                                 each key's count, interval and continue flag, and the
//                                      fire frequency and times
// fire KEY count N                     KEY 1..3, N 1..15 shots
// fire KEY interval MS                 1..4094
// fire KEY continue on|off             keep firing while the button is held
// fire frequency Random|3Hz|4Hz|5Hz
// fire times Continue|4|3|2
int RunFire(CommandContext& context);

}  // namespace orvane::cli
