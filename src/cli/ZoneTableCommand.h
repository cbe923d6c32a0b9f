#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia zone-table FILE --area A --zone N --cols span:3:8:0.5 --rows spacing:3:36:3
// [--xlsx OUT | --csv OUT]`: the design shear strength of the zone's configuration while two
// parameters vary, in the units and language of the tool's --si / --imperial / --lang. Axis
// kinds: span:FROM:TO:STEP (ft, or mm in SI units),
// count:FROM:TO:STEP, spacing:FROM:TO:STEP (in. or mm), gauge:FROM:TO (e.g. gauge:16:22),
// pattern[:NAME,NAME...] and connector[:ID,ID...] (all of them when no list is given).
class ZoneTableCommand : public Command {
 public:
  explicit ZoneTableCommand(TOutputContext& output)
      : Command("zone-table", "Load table of a zone: design shear over two varied parameters"),
        output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string area_;
  int zone_ = 0;
  std::string cols_ = "span:3:8:0.5";
  std::string rows_;
  std::string xlsxPath_;
  std::string csvPath_;
};

}  // namespace vzdia::cli
