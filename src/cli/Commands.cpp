// The registry of `vzdia` commands.
//
// To add a command: write a class derived from Command (or JsonCommand for a command that
// reads a JSON document and answers in JSON) in its own XxxCommand.h/.cpp in this folder,
// include its header below and add one line to CreateCommands. The folder's CMakeLists.txt
// picks up the new files by itself; link any further library in its target_link_libraries.

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

#include "cli/CalcCommand.h"
#include "cli/DumpCommand.h"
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
#include "cli/PlanCommand.h"
#include "cli/OutputContext.h"
#include "cli/ReportCommand.h"

namespace vzdia::cli {

std::vector<std::unique_ptr<Command>> CreateCommands(TOutputContext& output) {
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(std::make_unique<CalcCommand>(output));
  commands.push_back(std::make_unique<OptimizeZoneCommand>());
  commands.push_back(std::make_unique<LoadTableCommand>(output));
  commands.push_back(std::make_unique<DumpCommand>());
  commands.push_back(std::make_unique<InfoCommand>(output));
  commands.push_back(std::make_unique<ResaveCommand>());
  commands.push_back(std::make_unique<CatalogCommand>());
  commands.push_back(std::make_unique<NewCommand>(output));
  commands.push_back(std::make_unique<ExportJsonCommand>(output));
  commands.push_back(std::make_unique<OptimizeCommand>(output));
  commands.push_back(std::make_unique<ShowCommand>(output));
  commands.push_back(std::make_unique<SolutionsCommand>(output));
  commands.push_back(std::make_unique<ChooseCommand>());
  commands.push_back(std::make_unique<ZoneTableCommand>(output));
  commands.push_back(std::make_unique<DeflectionCommand>(output));
  commands.push_back(std::make_unique<ReportCommand>(output));
  commands.push_back(std::make_unique<PlanCommand>());
  return commands;
}

int RunVzdia(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
  CLI::App app("Steel deck diaphragm design (SDI Diaphragm Design Manual, 3rd edition)", "vzdia");
  app.set_version_flag("--version", "vzdia " VZDIA_VERSION);
  app.require_subcommand(1);
  // --si, --imperial and --lang may also follow the command's name.
  TOutputContext output;
  output.RegisterOptions(app);
  app.fallthrough();

  const auto commands = CreateCommands(output);
  std::vector<std::pair<CLI::App*, Command*>> subcommands;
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
    return app.exit(e, out, err);
  }
  for (const auto& [subcommand, command] : subcommands) {
    if (subcommand->parsed()) return command->execute(in, out, err);
  }
  return kExitFailure;
}

}  // namespace vzdia::cli
