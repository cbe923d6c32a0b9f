#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/JsonLoadTableCommand.h"
#include "cli/OutputContext.h"
#include "cli/ZoneTableCommand.h"

namespace vzdia::cli {

// `vzdia load-table` in two forms, told apart by the zone table's options:
// - `vzdia load-table FILE --area A --zone N [--cols ...] [--rows ...] [--xlsx OUT | --csv OUT]`:
//   the load table of a zone of a project file, as `vzdia zone-table`;
// - `vzdia load-table [DOCUMENT.json]` without them: the JSON document form (stdin when the
//   file is omitted or -).
class TLoadTableCommand : public TCommand {
 public:
  explicit TLoadTableCommand(TOutputContext& output);
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TJsonLoadTableCommand document_;
  TZoneTableCommand zoneTable_;
  std::string inputPath_;
};

}  // namespace vzdia::cli
