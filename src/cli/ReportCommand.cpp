#include "cli/ReportCommand.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/LoadTable.h"
#include "cli/ZoneTableCommand.h"
#include "engine/DesignCalc.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia::cli {

namespace {

// Painting needs a GUI application; without a display it runs on the offscreen platform.
class TGuiForReports {
 public:
  TGuiForReports() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[6] = "vzdia";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

TReportOptions Options(const TOutputContext& output, const TProjectSession& session,
                       bool longReport) {
  TReportOptions options;
  options.LongReport = longReport;
  options.ProductLine = QStringLiteral("TARVIK VZ Diaphragm " VZDIA_VERSION);
  options.Imperial = output.Imperial();
  options.Text = output.Texts();
  options.Sources = ProgramReportSources(session.Database(), options.Imperial,
                                         QString::fromStdString(session.ProgramDir()));
  options.Pictures = ProgramReportPictures();
  return options;
}

}  // namespace

void TReportCommand::RegisterProjectOptions(CLI::App& subcommand) {
  auto* shortFlag = subcommand.add_flag("--short", short_, "The short calculation report");
  auto* longFlag = subcommand.add_flag("--long", long_,
                                       "The long calculation report with the calculation pages");
  auto* tableFlag =
      subcommand.add_flag("--table", table_, "The load table report of a zone (--area, --zone)");
  shortFlag->excludes(longFlag)->excludes(tableFlag);
  longFlag->excludes(tableFlag);
  AddOutputOption(subcommand, "The PDF file to write", /*required=*/true);
  subcommand.add_option("--area", area_, "Area of the load table (A to E)");
  subcommand.add_option("--zone", zone_, "Zone of the load table (1 to 5)");
  subcommand.add_option("--cols", cols_,
                        "Column parameter of the load table (default span:3:8:0.5)");
  subcommand.add_option("--rows", rows_,
                        "Row parameter of the load table (default by the sidelap definition)");
}

int TReportCommand::CheckArguments(std::ostream& err) {
  if (!short_ && !long_ && !table_) {
    err << Name() << ": choose --short, --long or --table\n";
    return kExitFailure;
  }
  if (table_ && (area_.empty() || zone_ == 0)) {
    err << Name() << ": the load table report needs --area and --zone\n";
    return kExitFailure;
  }
  return kExitOk;
}

int TReportCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                       std::ostream& err) {
  TGuiForReports gui;
  try {
    if (table_) {
      const int status = WriteTableReport(session, err);
      if (status != kExitOk) return status;
    } else {
      const auto report =
          TReport::Calculation(session.Project(), Options(Output(), session, long_));
      report->WritePdf(QString::fromStdString(OutputPath()));
    }
  } catch (const Exception& e) {
    err << OutputPath() << ": " << e.Message() << '\n';
    return kExitFailure;
  }
  out << OutputPath() << '\n';
  return kExitOk;
}

int TReportCommand::WriteTableReport(TProjectSession& session, std::ostream& err) {
  TDiaProject& project = session.Project();
  int areaIndex = -1;
  const TZone* found = ConfiguredZone(project, area_, zone_, err, &areaIndex);
  if (found == nullptr) return kExitFailure;
  const TZone& zone = *found;
  const TArea& area = project.Deck().Areas(areaIndex);
  TDiaDesignCalcSDI calc(session.Data().Correlation(), session.Data().ScopeChecker());
  TDiaTableGenerator generator(&calc);
  // The generator's input refers to the safety factors this input owns: kept until the report
  // is written.
  const auto zoneInput = zone.CreateDesignInput();
  try {
    GenerateZoneLoadTable(generator, session.Data().Catalog(), project, area, *zoneInput, cols_,
                          rows_, Output().Imperial(), "");
  } catch (const EHugeTableError& e) {
    err << Output().Texts()(e.Message()) << '\n';
    return kExitFailure;
  } catch (const EArgumentError& e) {
    err << Name() << ": " << e.Message() << '\n';
    return kExitFailure;
  }
  if (generator.RowCount() < 1 || generator.ColCount() < 1) {
    err << "the table has no rows or no columns\n";
    return kExitFailure;
  }
  const auto report =
      TReport::LoadTable(project, zone, generator, Options(Output(), session, false));
  report->WritePdf(QString::fromStdString(OutputPath()));
  return kExitOk;
}

}  // namespace vzdia::cli
