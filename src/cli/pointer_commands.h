#pragma once
// orvanectl dpi and orvanectl rate: the DPI levels, the aim DPI and the USB report rate.

#include "cli/commands.h"

namespace orvane::cli {

// dpi                         the levels in use, the current level, the aim DPI, the rate
// dpi levels N                N levels in use (1..8), level N current
// dpi value LEVEL NAME        a level's DPI, one of the first DPI_Count names
// dpi colour LEVEL RRGGBB     a level's indicator colour
// dpi current LEVEL           the current level
// dpi aim NAME                the DPI every aim key drops to
int RunDpi(CommandContext& context);

// rate                        the report rate
// rate 125|250|500|1000       a new rate; the mouse restarts when it changes
int RunRate(CommandContext& context);

}  // namespace orvane::cli
