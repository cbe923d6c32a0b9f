/*
 * Implements the report subcommand. RegisterProjectOptions declares six report flags, of which at
 * most one may be given, along with the paper, zone and table options. CheckArguments rejects the
 * combinations that parsing alone still allows. ExecuteWithProject picks one branch by flag and
 * builds that document from the session's project, catalog or database. It then writes the
 * document through WritePdf, or, for the bill of materials, as CSV or XLSX by extension. A write
 * error puts the path and message on err and gives status 1; only on success is the output path
 * echoed on out.
 */
#include "cli/ReportCommand.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/BillOfMaterials.h"
#include "app/FastenerGuide.h"
#include "app/InspectionWorksheet.h"
#include "app/LoadTable.h"
#include "cli/PaintingApplication.h"
#include "cli/ZoneTableCommand.h"
#include "engine/DesignCalc.h"
#include "graphics/CadReader.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia::cli {

namespace {

// Takes the program-wide report options for the output's texts, units and database, then sets the
// paper. A non-empty --paper wins over the output's paper option, and either is resolved with the
// output's localization. For example, --paper letter gives letter paper whatever the user's
// options say.
TReportOptions Options(const TOutputContext& output, const TProjectSession& session,
                       bool longReport, const std::string& paper) {
  TReportOptions options =
      ProgramReportOptions(output.Texts(), output.Imperial(), longReport, session.Database(),
                           QString::fromStdString(session.ProgramDir()));
  options.Paper = ProgramPaper(paper.empty() ? output.PaperOption() : QString::fromStdString(paper),
                               output.Localization());
  return options;
}

}  // namespace

void TReportCommand::RegisterProjectOptions(CLI::App& subcommand) {
  auto* shortFlag = subcommand.add_flag("--short", short_, "The short calculation report");
  auto* longFlag = subcommand.add_flag("--long", long_,
                                       "The long calculation report with the calculation pages");
  auto* tableFlag =
      subcommand.add_flag("--table", table_, "The load table report of a zone (--area, --zone)");
  auto* bomFlag = subcommand.add_flag(
      "--bom", bom_, "The bill of materials (PDF, or by the file's extension XLSX or CSV)");
  auto* inspectionFlag = subcommand.add_flag("--inspection", inspection_,
                                             "The inspection worksheet of the project (PDF)");
  // Each pair of the five report kinds is named in exactly one excludes call, which is enough to
  // forbid giving both.
  shortFlag->excludes(longFlag)->excludes(tableFlag)->excludes(bomFlag)->excludes(inspectionFlag);
  longFlag->excludes(tableFlag)->excludes(bomFlag)->excludes(inspectionFlag);
  tableFlag->excludes(bomFlag)->excludes(inspectionFlag);
  bomFlag->excludes(inspectionFlag);
  auto* guideFlag = subcommand.add_flag(
      "--fastener-guide", guide_,
      "The fastener selection guide of the product database (PDF; FILE may be left out)");
  // The guide also excludes the other five, so at most one of the six flags passes parsing;
  // CheckArguments then demands at least one.
  for (auto* other : {shortFlag, longFlag, tableFlag, bomFlag, inspectionFlag}) {
    guideFlag->excludes(other);
  }
  // -o is required for every kind, the fastener guide included.
  AddOutputOption(subcommand, "The file to write (.pdf; .xlsx or .csv for --bom)",
                  /*required=*/true);
  subcommand
      .add_option("--paper", paper_,
                  "Paper of the PDF: a4 or letter (default: the user's options, else the "
                  "paper of the language's country)")
      ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  // --area and --zone are read only by the --table branch; CheckArguments enforces them only
  // there.
  subcommand.add_option("--area", area_, "Area of the load table (A to E)");
  subcommand.add_option("--zone", zone_, "Zone of the load table (1 to 5)");
  // --cols and --rows stay raw text and go unchanged to GenerateZoneLoadTable; empty means its
  // default.
  subcommand.add_option("--cols", cols_,
                        "Column parameter of the load table (default span:3:8:0.5)");
  subcommand.add_option("--rows", rows_,
                        "Row parameter of the load table (default by the sidelap definition)");
}

int TReportCommand::CheckArguments(std::ostream& err) {
  // Parsing allows giving none of the six flags, so that case is rejected here.
  if (!short_ && !long_ && !table_ && !bom_ && !inspection_ && !guide_) {
    err << Name() << ": choose --short, --long, --table, --bom, --inspection or --fastener-guide\n";
    return kExitFailure;
  }
  // ProjectOptional is true for the whole command, but only the fastener guide may run without
  // FILE.
  if (!guide_ && InputPath().empty()) {
    err << Name() << ": a project file is needed\n";
    return kExitFailure;
  }
  // The suffix is lower-cased, so OUT.XLSX counts as xlsx; only --bom restricts the extension
  // here.
  const QString extension = QFileInfo(QString::fromStdString(OutputPath())).suffix().toLower();
  if (bom_ && extension != QStringLiteral("pdf") && extension != QStringLiteral("xlsx") &&
      extension != QStringLiteral("csv")) {
    err << Name() << ": " << OutputPath()
        << ": the bill of materials is written as .pdf, .xlsx or .csv\n";
    return kExitFailure;
  }
  // zone_ keeps its default 0 when --zone is not given, so --zone 0 is treated as missing too.
  if (table_ && (area_.empty() || zone_ == 0)) {
    err << Name() << ": the load table report needs --area and --zone\n";
    return kExitFailure;
  }
  return kExitOk;
}

int TReportCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                       std::ostream& err) {
  // Constructed before any branch and alive until return, so every document is built and written
  // while it exists.
  TPaintingApplication gui;
  // An engine error while a document is built escapes to the caller: status 3. A file that
  // cannot be written is status 1.
  int status = kExitOk;
  // The flags exclude each other, so exactly one branch runs; the final else serves both --short
  // and --long, told apart by long_.
  if (table_) {
    status = WriteTableReport(session, err);
  } else if (bom_) {
    // WriteBillOfMaterials reports failure by throwing, unlike WritePdf which returns a status, so
    // it is caught here.
    try {
      WriteBillOfMaterials(session);
    } catch (const Exception& e) {
      err << OutputPath() << ": " << e.Message() << '\n';
      status = kExitFailure;
    }
  } else if (guide_) {
    const TFastenerGuide guide =
        BuildFastenerGuide(session.Data().Catalog(), Output().Imperial(), Output().Texts());
    status = WritePdf(*TReport::FastenerGuide(session.Project(), guide,
                                              Options(Output(), session, false, paper_)),
                      err);
  } else if (inspection_) {
    const TInspectionWorksheet sheet =
        BuildInspectionWorksheet(session.Project(), Output().Imperial(), Output().Texts());
    status = WritePdf(*TReport::InspectionWorksheet(session.Project(), sheet,
                                                    Options(Output(), session, false, paper_)),
                      err);
  } else {
    const auto report =
        TReport::Calculation(session.Project(), Options(Output(), session, long_, paper_));
    status = WritePdf(*report, err);
  }
  // The path is echoed only on success, so a caller can read out to learn what was written.
  if (status == kExitOk) out << OutputPath() << '\n';
  return status;
}

// Only Exception is caught and turned into status 1; other exceptions reach the caller.
int TReportCommand::WritePdf(const TReport& report, std::ostream& err) const {
  try {
    report.WritePdf(QString::fromStdString(OutputPath()));
  } catch (const Exception& e) {
    err << OutputPath() << ": " << e.Message() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

// Builds the bill from the project and session data, turns it into texts in the output's units and
// language, then picks the writer by the lower-cased suffix. Any suffix other than csv or xlsx is
// written as PDF; CheckArguments has already limited it to pdf. Write errors are thrown to
// ExecuteWithProject.
void TReportCommand::WriteBillOfMaterials(TProjectSession& session) {
  const TBillOfMaterials bom = BuildBillOfMaterials(session.Project(), session.Data());
  const TBomTexts texts = BillOfMaterialsTexts(bom, Output().Imperial(), Output().Texts());
  const QString path = QString::fromStdString(OutputPath());
  const QString extension = QFileInfo(path).suffix().toLower();
  if (extension == QStringLiteral("csv")) {
    ExportBillOfMaterialsCsv(texts, OutputPath());
  } else if (extension == QStringLiteral("xlsx")) {
    ExportBillOfMaterialsXlsx(texts, OutputPath());
  } else {
    TReport::BillOfMaterials(session.Project(), texts, Options(Output(), session, false, paper_))
        ->WritePdf(path);
  }
}

int TReportCommand::WriteTableReport(TProjectSession& session, std::ostream& err) {
  TDiaProject& project = session.Project();
  int areaIndex = -1;
  // ConfiguredZone writes its own message on failure and, on success, sets areaIndex to the index
  // of the zone's area.
  const TZone* found = ConfiguredZone(project, area_, zone_, err, &areaIndex);
  if (found == nullptr) return kExitFailure;
  const TZone& zone = *found;
  const TArea& area = project.Deck().Areas(areaIndex);
  // The generator is reached through table, so it stays valid only as long as table does, which
  // covers the whole function.
  TZoneLoadTableCalc table(session.Data(), zone);
  TZoneTableGenerator& generator = table.Generator();
  try {
    GenerateZoneLoadTable(generator, session.Data().Catalog(), project, area, cols_, rows_,
                          Output().Imperial(), "");
  } catch (const EHugeTableError& e) {
    err << Output().Texts()(e.Message()) << '\n';
    return kExitFailure;
  } catch (const EArgumentError& e) {
    err << Name() << ": " << e.Message() << '\n';
    return kExitFailure;
  }
  // Guards against a generator that ran but produced no rows or no columns, so an empty report is
  // never written.
  if (generator.RowCount() < 1 || generator.ColCount() < 1) {
    err << "the table has no rows or no columns\n";
    return kExitFailure;
  }
  const auto report =
      TReport::LoadTable(project, zone, generator, Options(Output(), session, false, paper_));
  return WritePdf(*report, err);
}

const ICadReader* TReportCommand::DrawingReader(TProjectSession& session) {
  // The reader belongs to the session, so the pointer is valid only while the session lives.
  return &session.CadReader();
}

}  // namespace vzdia::cli
