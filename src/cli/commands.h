#pragma once
// orvanectl's commands, one handler each, found by name in one table.

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"

namespace orvane::cli {

class CliSession;

struct CommandContext {
  const CliOptions& options;
  CliSession& session;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;
  std::size_t minArguments;
  std::size_t maxArguments;
  int (*run)(CommandContext& context);
};

std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// A command's words after its name ("dpi levels 3"): the first word picks the handler, which
// gets every argument, the word included.
struct SubCommand {
  std::string_view word;
  std::size_t arguments;  // with the word
  std::string_view usage;
  int (*run)(CommandContext& context, const std::vector<std::string>& arguments);
};

// The sub-command the first argument names; null when none does.
const SubCommand* FindSubCommand(std::span<const SubCommand> table, std::string_view word);
// Runs `sub` on the command's arguments, or gives its usage when their number is not its own.
int RunSubCommand(CommandContext& context, const SubCommand& sub);
// Runs the sub-command the first argument names. A word of none of them is refused with
// "COMMAND wants WORD, WORD or WORD"; nothing is sent. The arguments are not empty.
int DispatchSubCommand(CommandContext& context, std::string_view command, std::span<const SubCommand> table);

}  // namespace orvane::cli
