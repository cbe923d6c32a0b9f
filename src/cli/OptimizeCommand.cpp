/*
 * Runs the optimizer over one area or over every area of a loaded project. It then prints either a
 * table per area or one JSON document, and saves the project when -o is given. For the length of
 * the run, a SIGINT handler sets a flag that the progress callback reads. The callback draws the
 * terminal bar and returns false once the flag is set, which asks OptimizeAreas to stop. Notes
 * about non-positive increments, dropped restrictions and cancellation go to err before any
 * results go to out.
 */
#include "cli/OptimizeCommand.h"

#include <unistd.h>

#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/JsonOutput.h"
#include "app/OptimizationRun.h"
#include "app/ResultTexts.h"
#include "cli/JobsOption.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {

namespace {

// Written only by OnInterrupt and cleared when an interrupt scope starts. A volatile sig_atomic_t
// is the type a signal handler may write.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

// Catches Ctrl-C for the length of a run.
class TInterruptScope {
 public:
  // The flag is cleared before the handler is installed, so a Ctrl-C left over from an earlier run
  // does not stop this one at once.
  TInterruptScope() {
    interrupted = 0;
    previous_ = std::signal(SIGINT, OnInterrupt);
  }
  // Puts back the handler that was there before, so a Ctrl-C after the run behaves as it did
  // before the run.
  ~TInterruptScope() { std::signal(SIGINT, previous_); }

 private:
  void (*previous_)(int);
};

// A one-line bar on a terminal, redrawn when its percentage changes.
class TProgressBar {
 public:
  // The bar draws only when err is std::cerr and file descriptor 2 is a terminal, so redirected or
  // test streams get nothing. The "of" and "configurations" words are looked up once, here.
  TProgressBar(std::ostream& err, const TTextLookup& text)
      : err_(err),
        shown_(&err == &std::cerr && isatty(2)),
        text_(text),
        of_(LookupText(text, {"R_OfLower", "of"})),
        configurations_(LookupText(text, {"G_OptiProgrWnd_Lb_Configurations", "configurations"})) {}
  ~TProgressBar() {
    // A carriage return plus the erase-to-end-of-line escape leaves a clean line for later output.
    // Nothing is written when the bar never drew.
    if (shown_ && drawn_) err_ << "\r\033[K" << std::flush;
  }
  void Show(const TOptimizationProgress& p) {
    if (!shown_) return;
    // Done 37 of Total 200 gives 100*37/200 = 18 after truncation to int. A zero Total shows 0%.
    const int percent = p.Total > 0 ? static_cast<int>(100 * p.Done / p.Total) : 0;
    // Repeated calls within the same percent, zone and area return without writing.
    if (drawn_ && percent == percent_ && p.Zone == zoneShown_ && p.Area == areaShown_) return;
    percent_ = percent;
    zoneShown_ = p.Zone;
    areaShown_ = p.Area;
    drawn_ = true;
    // Each '#' stands for 5%, so 18% gives 3 filled marks and 17 dots in the 20-wide bar.
    const int filled = percent / 5;
    err_ << "\r" << ZoneTitle(p.Area, p.Zone, text_) << "/" << p.ZoneCount << " ["
         << std::string(filled, '#') << std::string(20 - filled, '.') << "] " << percent << "% "
         << of_ << " " << p.Total << " " << configurations_ << std::flush;
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
  const TTextLookup text_;
  const std::string of_, configurations_;
  int percent_ = -1, zoneShown_ = -1, areaShown_ = -1;
};

// A record by its catalog ID and its name as every screen shows it (the imperial designation
// of a pattern: the JSON output is in US units).
template <class R>
TJsonOut RecordJson(const R* record, const std::string& name) {
  // A missing record becomes JSON null instead of an object.
  if (!record) return nullptr;
  return TJsonOut{{"ID", record->ID}, {"name", name}};
}

// Zone numbers in the JSON are 1-based. The solution members appear only when the zone has a
// solution, and designShear, designUplift and isOk appear only when a design result exists.
TJsonOut ZoneJson(const TDiaProject& project, const TZone& zone, int index,
                  TZoneRunOutcome outcome) {
  TJsonOut node = TJsonOut::object();
  node["zone"] = index + 1;
  node["outcome"] = ZoneRunOutcomeText(outcome);
  node["length"] = JsonNumber(zone.Length());
  node["shear"] = JsonNumber(zone.DesignShearLoad());
  node["uplift"] = JsonNumber(zone.NetUplift());
  node["hasSolution"] = zone.HasSolution();
  if (!zone.HasSolution()) return node;
  node["gauge"] = zone.Gauge();
  node["pattern"] = RecordJson(zone.Pattern(), PatternName(zone.Pattern(), true));
  node["frameFastener"] = RecordJson(zone.FrameFastener(), FastenerName(zone.FrameFastener()));
  node["sidelapConnector"] =
      RecordJson(zone.SidelapFastener(), FastenerName(zone.SidelapFastener()));
  // Exactly one of sidelapSpacing and sidelapsPerSpan is written, chosen by the project's sidelap
  // setting.
  if (project.DesignSettings().SidelapsBySpacing()) {
    node["sidelapSpacing"] = JsonNumber(zone.SidelapSpacing());
  } else {
    node["sidelapsPerSpan"] = zone.SidelapsPerSpan();
  }
  if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
    node["designShear"] = JsonNumber(result->DesignShear);
    node["designUplift"] = JsonNumber(result->DesignUplift);
    // isOk is true only for an Ok verdict; every other verdict gives false.
    node["isOk"] = DesignVerdict(result) == TVerdict::Ok;
  }
  node["costIndex"] = JsonNumber(zone.CostRatio());
  node["totalCost"] = JsonNumber(zone.TotalCost());
  return node;
}

// Builds one table row: zone number, length, shear and uplift, with uplift shown as "-" unless the
// deck is a steel deck. A zone without a solution then gets its outcome text; a zone with one gets
// the nine solution columns.
std::vector<std::string> ZoneRow(const TDiaProject& project, const TZone& zone, int index,
                                 TZoneRunOutcome outcome, bool imperial, const TTextLookup& text) {
  const TZoneColumnTexts texts = ZoneColumn(project, zone, imperial, text);
  std::vector<std::string> row = {
      std::to_string(index + 1), texts.Length, texts.Shear,
      project.Deck().Construction() == dcSteelDeck ? texts.Uplift : "-"};
  if (!zone.HasSolution()) {
    row.push_back(ZoneRunOutcomeText(outcome, text));
    return row;
  }
  for (const std::string* value : {&texts.DeckThickness, &texts.Pattern, &texts.FrameFastener,
                                   &texts.SidelapConnector, &texts.Sidelaps, &texts.DesignShear,
                                   &texts.DesignUplift, &texts.CostIndex, &texts.TotalCost}) {
    row.push_back(*value);
  }
  // A kept fixed weld is noted on the last column, the total cost.
  if (outcome == TZoneRunOutcome::SkippedFixedWeld) {
    row.back() += "  (" + LookupText(text, {"R_FixedWeldKept", "fixed weld, kept"}) + ")";
  }
  return row;
}

// Prints the area's heading line, then the zone table, then the area's total cost. The heading
// holds the area letter, the plan size, the deck panel type or a no-panel text, and the zone count
// with "zone" or "zones". The table's header row comes first.
void PrintArea(std::ostream& out, const TDiaProject& project, int index,
               const TAreaOptimization& run, const TOutputContext& output) {
  const TArea& area = project.Deck().Areas(index);
  const bool imperial = output.Imperial();
  const TDisplayUnits units(imperial);
  const TTextLookup text = output.Texts();
  out << LookupText(text, {"G_Page_Area", "Area"}) << " " << AreaLetter(index) << ": "
      << units.PlanLength().Format(area.Length()) << " x "
      << units.PlanLength().Format(area.Width()) << ", "
      << (area.DeckPanel() ? area.DeckPanel()->PanelType
                           : LookupText(text, {"R_NoDeckPanel", "no deck panel"}))
      << ", " << area.ZoneCount() << " "
      << (area.ZoneCount() == 1 ? LookupText(text, {"R_ZoneLower", "zone"})
                                : LookupText(text, {"R_ZonesLower", "zones"}))
      << "\n";
  std::vector<std::string> headers = {LookupText(output.Texts(), {"G_ColHdr_Zone", "Zone"})};
  for (const std::string& header :
       ZoneRowHeaders(project.DesignSettings().SidelapsBySpacing(), output.Texts())) {
    headers.push_back(header);
  }
  std::vector<std::vector<std::string>> rows = {headers};
  for (int z = 0; z < area.ZoneCount(); ++z) {
    // run.Zones is indexed by zone number, so it needs an entry for every zone of the area.
    rows.push_back(ZoneRow(project, area.Zones(z), z, run.Zones[z], imperial, output.Texts()));
  }
  PrintTable(out, rows);
  out << LookupText(text, {"R_Total", "Total"}) << ": " << CostText(area.TotalCost()) << "\n\n";
}

}  // namespace

void TOptimizeCommand::RegisterProjectOptions(CLI::App& subcommand) {
  subcommand.add_option("--area", area_, "Only this area (A to E)");
  AddOutputOption(subcommand, "Save the optimized project to this file");
  subcommand.add_flag("--json", json_, "Print the results as JSON (US units)");
  AddJobsOption(subcommand, jobs_);
}

int TOptimizeCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                         std::ostream& err) {
  TDiaProject& project = session.Project();
  std::vector<int> areas;
  // With --area only that area runs. A negative index from ParseAreaIndex ends the command with
  // kExitFailure.
  if (!area_.empty()) {
    const int index = ParseAreaIndex(area_, project, err);
    if (index < 0) return kExitFailure;
    areas.push_back(index);
  } else {
    for (int i = 0; i < project.Deck().AreaCount(); ++i) areas.push_back(i);
  }

  std::vector<TAreaOptimization> runs;
  {
    TInterruptScope interrupt;
    TProgressBar bar(err, Output().Texts());
    runs = OptimizeAreas(
        project, session.Data(), areas,
        [&bar](const TOptimizationProgress& p) {
          bar.Show(p);
          // Returning false once Ctrl-C has set the flag is what asks the optimizer to stop.
          return interrupted == 0;
        },
        jobs_);
  }
  // Cancellation is read from the last run alone; an empty list of runs counts as not cancelled.
  const bool cancelled = !runs.empty() && runs.back().Cancelled;
  for (const TAreaOptimization& run : runs) {
    if (run.NonPositiveIncrement) {
      std::string note =
          LookupText(Output().Texts(), {"R_NoteNonPositiveIncrement",
                                        "area %1 has a sidelap range increment of 0 or less; only "
                                        "its \"from\" value was tried"});
      // The localized note may carry "%1" for the area letter, and only its first occurrence is
      // replaced.
      if (const std::size_t at = note.find("%1"); at != std::string::npos) {
        note.replace(at, 2, AreaLetter(run.Area));
      }
      err << "note: " << note << "\n";
    }
    for (const auto& dropped : run.DroppedRestrictions) {
      err << "note: "
          << DroppedRestrictionsNote(run.Area, dropped.Zone, dropped.Restrictions, Output().Texts())
          << "\n";
    }
  }
  // After a cancellation the results are still printed, and the project is still saved below when
  // -o is given.
  if (cancelled) {
    err << LookupText(
               Output().Texts(),
               {"R_OptimizationCancelled",
                "Optimization cancelled; the zones finished before keep their new solutions"})
        << "\n";
  }

  if (json_) {
    TJsonOut answer = TJsonOut::object();
    TJsonOut list = TJsonOut::array();
    for (const TAreaOptimization& run : runs) {
      const TArea& area = project.Deck().Areas(run.Area);
      TJsonOut zones = TJsonOut::array();
      for (int z = 0; z < area.ZoneCount(); ++z) {
        zones.push_back(ZoneJson(project, area.Zones(z), z, run.Zones[z]));
      }
      TJsonOut dropped = TJsonOut::array();
      // Dropped restrictions are listed by 1-based zone number.
      for (const auto& zone : run.DroppedRestrictions) dropped.push_back(zone.Zone + 1);
      list.push_back({{"area", AreaLetter(run.Area)},
                      {"configurations", run.Configurations},
                      {"nonPositiveIncrement", run.NonPositiveIncrement},
                      {"restrictionsDropped", dropped},
                      {"totalCost", JsonNumber(area.TotalCost())},
                      {"zones", zones}});
    }
    answer["cancelled"] = cancelled;
    answer["areas"] = list;
    WriteJson(out, answer);
  } else {
    for (const TAreaOptimization& run : runs) PrintArea(out, project, run.Area, run, Output());
  }
  // The results are printed before the save, so they reach out even if saving fails. The save's
  // status becomes the exit status.
  return HasOutputPath() ? SaveProject(session, err) : kExitOk;
}

}  // namespace vzdia::cli
