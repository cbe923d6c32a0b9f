/*
 * Runs `--version` and the engine-only commands through a CLI11 parser that knows only that one
 * command. For every other input it returns nullopt, so the caller hands the arguments to the full
 * tool.
 */
#include "cli/EngineCommands.h"

#include <CLI/CLI.hpp>

#include "app/ProgramVersion.h"
#include "cli/OptimizeZoneCommand.h"

namespace vzdia::cli {

std::string VersionText() {
  return "vzdia " + ProgramVersion();
}

std::unique_ptr<TCommand> CreateEngineCommand(const std::string& name) {
  if (name == "optimize-zone") return std::make_unique<TOptimizeZoneCommand>();
  return nullptr;
}

std::optional<int> RunEngineCommand(const std::vector<std::string>& args, std::istream& in,
                                    std::ostream& out, std::ostream& err) {
  // `--version` is answered here only when it is the sole argument; any other combination falls
  // through.
  if (args.size() == 1 && args[0] == "--version") {
    out << VersionText() << '\n';
    return kExitOk;
  }
  if (args.empty()) return std::nullopt;
  // Only the first argument names the command, so a top-level option placed before the command
  // name gives nullopt.
  const std::unique_ptr<TCommand> command = CreateEngineCommand(args[0]);
  if (!command) return std::nullopt;

  CLI::App app("", "vzdia");
  CLI::App* subcommand = app.add_subcommand(command->Name(), command->Description());
  command->RegisterOptions(*subcommand);
  try {
    // CLI11 takes a vector of arguments last to first, so the vector is reversed before parsing.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    // Help, a top-level option, an option of the full tool or a mistake: vzdia-commands
    // answers it as it answers every command.
    return std::nullopt;
  }
  // The command runs only after a clean parse, so its options are already filled in.
  return command->execute(in, out, err);
}

}  // namespace vzdia::cli
