/*
 * Writes the project's JSON description, indented by two spaces and ended by a newline;
 * WriteText's status is the command's exit status.
 */
#include "cli/ExportJsonCommand.h"

#include <CLI/CLI.hpp>

#include "app/ProjectDescription.h"

namespace vzdia::cli {

void TExportJsonCommand::RegisterProjectOptions(CLI::App& subcommand) {
  AddOutputOption(subcommand, "JSON file to write (default: stdout)");
}

int TExportJsonCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                           std::ostream& err) {
  // SI values unless the output context asks for imperial units.
  const bool si = !Output().Imperial();
  return WriteText(DescribeProject(session.Project(), si).dump(2) + "\n", out, err);
}

}  // namespace vzdia::cli
