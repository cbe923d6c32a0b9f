// The commands that paint (report, schedule, plan, cad) or use the network (update), and the whole
// tool (see Commands.cpp).

#include "cli/CadCommand.h"
#include "cli/Commands.h"
#include "cli/PlanCommand.h"
#include "cli/ReportCommand.h"
#include "cli/ScheduleCommand.h"
#include "cli/UpdateCommand.h"

namespace vzdia::cli {

std::vector<std::unique_ptr<TCommand>> CreateCommands(TOutputContext& output) {
  std::vector<std::unique_ptr<TCommand>> commands = CreateProjectCommands(output);
  commands.push_back(std::make_unique<TReportCommand>(output));
  commands.push_back(std::make_unique<TScheduleCommand>(output));
  commands.push_back(std::make_unique<TPlanCommand>(output));
  commands.push_back(std::make_unique<TCadCommand>(output));
  commands.push_back(std::make_unique<TUpdateCommand>(output));
  return commands;
}

int RunVzdia(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
  return RunCommands(args, in, out, err, CreateCommands);
}

}  // namespace vzdia::cli
