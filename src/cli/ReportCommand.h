#pragma once

#include <memory>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia {
class TReport;
}

namespace vzdia::cli {

// `vzdia report FILE (--short | --long) -o OUT.pdf`,
// `vzdia report FILE --table --area A --zone N [--cols ...] [--rows ...] -o OUT.pdf`,
// `vzdia report FILE --bom -o OUT.pdf|OUT.xlsx|OUT.csv`,
// `vzdia report FILE --inspection -o OUT.pdf` and
// `vzdia report [FILE] --fastener-guide -o OUT.pdf`: the calculation report of a project file,
// the load table report of a zone, the bill of materials, the inspection worksheet or the
// fastener selection guide, written without a window, in the units and language of the
// tool's --si / --imperial / --lang.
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
  // The plan is painted with its drawing.
  const ICadReader* DrawingReader(TProjectSession& session) override;
  bool ProjectOptional() const override { return true; }

 private:
  int WriteTableReport(TProjectSession& session, std::ostream& err);
  void WriteBillOfMaterials(TProjectSession& session);
  // Writes the PDF to -o: kExitOk, or kExitFailure when it cannot be written.
  int WritePdf(const TReport& report, std::ostream& err) const;

  bool short_ = false;
  bool long_ = false;
  bool table_ = false;
  bool bom_ = false;
  bool inspection_ = false;
  bool guide_ = false;
  std::string paper_;
  std::string area_;
  int zone_ = 0;
  std::string cols_;
  std::string rows_;
};

}  // namespace vzdia::cli
