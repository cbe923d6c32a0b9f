/*
 * Sends `load-table` to one of two inner commands. If any zone-table option is on the command
 * line, the zone-table form runs; otherwise the JSON document form runs. Both forms get the same
 * positional path, set just before they execute.
 */
#include "cli/LoadTableCommand.h"

#include <ostream>

#include <CLI/CLI.hpp>

namespace vzdia::cli {

TLoadTableCommand::TLoadTableCommand(TOutputContext& output)
    : TCommand("load-table",
               "Design load table: of a zone of a project file (--area, --zone), or from a JSON "
               "document"),
      zoneTable_(output, "load-table") {}

void TLoadTableCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", inputPath_,
                        "Project file with --area and --zone; otherwise the JSON input document "
                        "(stdin when omitted or -)");
  zoneTable_.RegisterTableOptions(subcommand);
}

int TLoadTableCommand::execute(std::istream& in, std::ostream& out, std::ostream& err) {
  if (zoneTable_.AnyTableOptionGiven()) {
    zoneTable_.SetInputPath(inputPath_);
    return zoneTable_.execute(in, out, err);
  }
  document_.SetInputPath(inputPath_);
  const int status = document_.execute(in, out, err);
  // A bad document whose path ends in ".dia" gets an extra message on err that names --area and
  // --zone, and the document's status is returned unchanged. The test is case-sensitive, so ".DIA"
  // gets no extra message.
  if (status == kExitBadDocument && inputPath_.ends_with(".dia")) {
    err << Name() << ": " << inputPath_
        << " looks like a project file; give --area and --zone for the load table of a zone\n";
  }
  return status;
}

}  // namespace vzdia::cli
