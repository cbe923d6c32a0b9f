// The registry of `vzdia` commands: the project commands here, the commands that paint or go
// online in AllCommands.cpp (kept apart so that vzdia-project-commands, which runs only the
// former, links neither Qt Gui nor Qt Network).
//
// To add a command: write a class derived from TCommand (TJsonCommand for a command that
// reads a JSON document and answers in JSON, TProjectFileCommand for a command that opens a
// project file) in its own XxxCommand.h/.cpp in this folder, include its header below and add
// one line to CreateProjectCommands and its name to kProjectCommandNames (CommandNames.h), or,
// when it paints or uses the network, to CreateCommands in AllCommands.cpp. Rules the command
// needs belong in src/app, not here. The folder's CMakeLists.txt picks up the new files by
// itself into the library of the project commands (vzdia_cli_project); name the files of a
// command that paints or uses the network in its cli_painting_sources instead, which go into
// vzdia_cli_lib with the painting and network libraries.

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

#include "cli/CalcCommand.h"
#include "cli/DumpCommand.h"
#include "cli/EngineCommands.h"
#include "cli/InfoCommand.h"
#include "cli/CatalogCommand.h"
#include "cli/LoadTableCommand.h"
#include "cli/OptimizeZoneCommand.h"
#include "cli/ResaveCommand.h"
#include "cli/NewCommand.h"
#include "cli/ExportJsonCommand.h"
#include "cli/OptimizeCommand.h"
#include "cli/ShowCommand.h"
#include "cli/SolutionsCommand.h"
#include "cli/ChooseCommand.h"
#include "cli/ZoneTableCommand.h"
#include "cli/DeflectionCommand.h"
#include "cli/OutputContext.h"

namespace vzdia::cli {

std::vector<std::unique_ptr<TCommand>> CreateProjectCommands(TOutputContext& output) {
  std::vector<std::unique_ptr<TCommand>> commands;
  commands.push_back(std::make_unique<TCalcCommand>(output));
  commands.push_back(std::make_unique<TOptimizeZoneCommand>());
  commands.push_back(std::make_unique<TLoadTableCommand>(output));
  commands.push_back(std::make_unique<TDumpCommand>());
  commands.push_back(std::make_unique<TInfoCommand>(output));
  commands.push_back(std::make_unique<TResaveCommand>());
  commands.push_back(std::make_unique<TCatalogCommand>());
  commands.push_back(std::make_unique<TNewCommand>(output));
  commands.push_back(std::make_unique<TExportJsonCommand>(output));
  commands.push_back(std::make_unique<TOptimizeCommand>(output));
  commands.push_back(std::make_unique<TShowCommand>(output));
  commands.push_back(std::make_unique<TSolutionsCommand>(output));
  commands.push_back(std::make_unique<TChooseCommand>(output));
  commands.push_back(std::make_unique<TZoneTableCommand>(output));
  commands.push_back(std::make_unique<TDeflectionCommand>(output));
  return commands;
}

int RunCommands(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, const TCommandFactory& create) {
  CLI::App app("Steel deck diaphragm design (SDI Diaphragm Design Manual, 3rd edition)", "vzdia");
  app.set_version_flag("--version", VersionText());
  app.require_subcommand(1);
  app.footer(
      "Exit status:\n"
      "  0  done (--help and --version too)\n"
      "  1  usage error, or a file or database that cannot be opened, read or written\n"
      "  2  damaged input: a JSON document of the wrong shape (stderr names the field),\n"
      "     a damaged project file or a file that is no project; update: update refused\n"
      "  3  the engine raised an error (JSON commands also print {\"error\": ...})");
  // --si, --imperial and --lang may also follow the command's name.
  TOutputContext output;
  output.RegisterOptions(app);
  app.fallthrough();

  const auto commands = create(output);
  std::vector<std::pair<CLI::App*, TCommand*>> subcommands;
  for (const auto& command : commands) {
    CLI::App* subcommand = app.add_subcommand(command->Name(), command->Description());
    command->RegisterOptions(*subcommand);
    subcommands.emplace_back(subcommand, command.get());
  }

  try {
    // CLI11 takes the arguments last to first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // --help and --version end the parse as well (status 0); every other parse error is a
    // usage error, status 1, whatever code the parser gives it.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitFailure;
  }
  for (const auto& [subcommand, command] : subcommands) {
    if (subcommand->parsed()) return command->execute(in, out, err);
  }
  return kExitFailure;
}

int RunProjectCommands(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  return RunCommands(args, in, out, err, CreateProjectCommands);
}

}  // namespace vzdia::cli
