/*
 * Implements the schedule subcommand. CheckArguments accepts only four extensions when -o is
 * given. ExecuteWithProject builds the deck schedule once, then either prints it as a table or
 * writes it by extension. Both use LowerExtension, so the check and the dispatch agree on case:
 * OUT.PDF passes the check and is written as PDF. Only Exception from the writers is caught,
 * giving status 1.
 */
#include "cli/ScheduleCommand.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/DeckSchedule.h"
#include "app/ZonePlan.h"
#include "cli/PaintingApplication.h"
#include "cli/ReportCommand.h"
#include "graphics/ZonePlanDxf.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia::cli {

namespace {

// std::filesystem keeps the leading dot, so "a/b.CSV" gives ".csv" and a path without an extension
// gives "". Each character goes through unsigned char before tolower, as tolower requires.
std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

void TScheduleCommand::RegisterProjectOptions(CLI::App& subcommand) {
  AddOutputOption(subcommand,
                  "The file to write: .csv, .xlsx, .pdf or .dxf (the table as lines and texts on "
                  "layer DECK-SCHEDULE, for the drawing set; default: a table on stdout)");
  subcommand
      .add_option("--paper", paper_,
                  "Paper of the PDF: a4 or letter (default: the user's options, else the "
                  "paper of the language's country)")
      ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
}

int TScheduleCommand::CheckArguments(std::ostream& err) {
  // Without -o the schedule goes to stdout, so there is no extension to check.
  if (!HasOutputPath()) return kExitOk;
  const std::string extension = LowerExtension(OutputPath());
  if (extension != ".csv" && extension != ".xlsx" && extension != ".pdf" && extension != ".dxf") {
    err << Name() << ": " << OutputPath()
        << ": the deck schedule is written as .csv, .xlsx, .pdf or .dxf\n";
    return kExitFailure;
  }
  return kExitOk;
}

int TScheduleCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                         std::ostream& err) {
  const TDiaProject& project = session.Project();
  const TDeckSchedule schedule = BuildDeckSchedule(project, Output().Imperial(), Output().Texts());
  // An empty schedule is only a warning: it is still printed or written with status 0.
  if (schedule.Rows.empty())
    err << InputPath() << ": the deck has no zones; the schedule is empty\n";
  if (!HasOutputPath()) {
    out << schedule.Title << "\n";
    PrintTable(out, DeckScheduleGrid(schedule));
    return kExitOk;
  }
  const std::string extension = LowerExtension(OutputPath());
  try {
    if (extension == ".csv") {
      ExportDeckScheduleCsv(schedule, OutputPath());
    } else if (extension == ".xlsx") {
      ExportDeckScheduleXlsx(schedule, OutputPath());
    } else if (extension == ".dxf") {
      // The table alone, as the zone plan's DXF draws it beside the plan.
      const bool imperial = Output().Imperial();
      // An empty plan carrying only its text heights, so the DXF writer draws the schedule grid
      // and nothing of a plan.
      TZonePlan noPlan;
      noPlan.Heights = PlanTextHeights(imperial);
      TZonePlanDxfOptions options;
      options.Imperial = imperial;
      options.Schedule = DeckScheduleGrid(schedule);
      WriteZonePlanDxf(noPlan, options, OutputPath());
    } else {
      // Created only in the PDF branch; it lives until the PDF is written.
      TPaintingApplication gui;
      TReportOptions options =
          ProgramReportOptions(Output().Texts(), Output().Imperial(), false, session.Database(),
                               QString::fromStdString(session.ProgramDir()));
      options.Paper =
          ProgramPaper(paper_.empty() ? Output().PaperOption() : QString::fromStdString(paper_),
                       Output().Localization());
      TReport::DeckSchedule(project, schedule, options)
          ->WritePdf(QString::fromStdString(OutputPath()));
    }
  } catch (const Exception& e) {
    err << OutputPath() << ": " << e.Message() << '\n';
    return kExitFailure;
  }
  out << OutputPath() << '\n';
  return kExitOk;
}

}  // namespace vzdia::cli
