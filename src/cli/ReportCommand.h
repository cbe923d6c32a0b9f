#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace CLI {
class Option;
}

namespace vzdia::cli {

// `vzdia report FILE (--short | --long) -o OUT.pdf` and
// `vzdia report FILE --table --area A --zone N [--cols ...] [--rows ...] -o OUT.pdf`: the
// calculation report of a project file, or the load table report of a zone, written as PDF
// without a window, in the units and language of the tool's --si / --imperial / --lang.
class ReportCommand : public Command {
 public:
  explicit ReportCommand(TOutputContext& output)
      : Command("report",
                "Write the short or long calculation report, or a zone's load table "
                "report, as PDF"),
        output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  int WriteTableReport(const std::string& outputPath, std::ostream& err);

  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
  bool short_ = false;
  bool long_ = false;
  bool table_ = false;
  std::string area_;
  int zone_ = 0;
  std::string cols_;
  std::string rows_;
};

}  // namespace vzdia::cli
