#pragma once
// orvanectl assign PROFILE BUTTON FUNCTION: a key-page pick made from the command line.

#include <optional>
#include <string_view>

#include "cli/commands.h"

namespace orvane::cli {

// "1" or "office" gives 1, "2" or "game" gives 2.
std::optional<int> ParseProfileArgument(std::string_view text);
// "1".."12".
std::optional<int> ParseButtonArgument(std::string_view text);

int RunAssign(CommandContext& context);

}  // namespace orvane::cli
