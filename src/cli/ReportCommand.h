#pragma once

#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia {
class TReport;
}

namespace vzdia::cli {

// `vzdia report FILE (--short | --long) -o OUT.pdf` and
// `vzdia report FILE --table --area A --zone N [--cols ...] [--rows ...] -o OUT.pdf`: the
// calculation report of a project file, or the load table report of a zone, written as PDF
// without a window, in the units and language of the tool's --si / --imperial / --lang.
class TReportCommand : public TProjectFileCommand {
 public:
  explicit TReportCommand(TOutputContext& output)
      : TProjectFileCommand("report",
                            "Write the short or long calculation report, or a zone's load "
                            "table report, as PDF",
                            output) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int CheckArguments(std::ostream& err) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;

 private:
  int WriteTableReport(TProjectSession& session, std::ostream& err);
  // Writes the PDF to -o: kExitOk, or kExitFailure when it cannot be written.
  int WritePdf(const TReport& report, std::ostream& err) const;

  bool short_ = false;
  bool long_ = false;
  bool table_ = false;
  std::string area_;
  int zone_ = 0;
  std::string cols_;
  std::string rows_;
};

}  // namespace vzdia::cli
