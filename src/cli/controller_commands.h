#pragma once
// orvanectl xdata, patch and reset: the controller's data memory, the patch header, and the
// reset to the built-in values.

#include "cli/commands.h"

namespace orvane::cli {

// xdata read ADDR             one byte of the controller's data memory (ADDR 0..FFFF in hex)
// xdata write ADDR VALUE      with --yes: one byte (VALUE 00..FF in hex)
int RunXData(CommandContext& context);

// patch FILE                  with --yes: the first 16 bytes of FILE as the patch header at
//                             1008..1023, then the restart and the read
int RunPatch(CommandContext& context);

// reset                       the built-in values of the sections, the restart and the read
int RunReset(CommandContext& context);

}  // namespace orvane::cli
