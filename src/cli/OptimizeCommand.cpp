#include "cli/OptimizeCommand.h"

#include <unistd.h>

#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/DisplayUnits.h"
#include "app/OptimizationRun.h"
#include "app/ResultTexts.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

// Catches Ctrl-C for the length of a run.
class TInterruptScope {
 public:
  TInterruptScope() {
    interrupted = 0;
    previous_ = std::signal(SIGINT, OnInterrupt);
  }
  ~TInterruptScope() { std::signal(SIGINT, previous_); }

 private:
  void (*previous_)(int);
};

// A one-line bar on a terminal, redrawn when its percentage changes.
class TProgressBar {
 public:
  explicit TProgressBar(std::ostream& err) : err_(err), shown_(&err == &std::cerr && isatty(2)) {}
  ~TProgressBar() {
    if (shown_ && drawn_) err_ << "\r\033[K" << std::flush;
  }
  void Show(const TOptimizationProgress& p) {
    if (!shown_) return;
    const int percent = p.Total > 0 ? static_cast<int>(100 * p.Done / p.Total) : 0;
    if (drawn_ && percent == percent_ && p.Zone == zone_ && p.Area == area_) return;
    percent_ = percent;
    zone_ = p.Zone;
    area_ = p.Area;
    drawn_ = true;
    const int filled = percent / 5;
    err_ << "\rArea " << AreaLetter(p.Area) << ", zone " << p.Zone + 1 << "/" << p.ZoneCount << " ["
         << std::string(filled, '#') << std::string(20 - filled, '.') << "] " << percent << "% of "
         << p.Total << " configurations" << std::flush;
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool drawn_ = false;
  int percent_ = -1, zone_ = -1, area_ = -1;
};

const char* OutcomeName(TZoneRunOutcome outcome) {
  switch (outcome) {
    case TZoneRunOutcome::Optimized:
      return "optimized";
    case TZoneRunOutcome::NoSolution:
      return "no solution";
    case TZoneRunOutcome::SkippedFixedWeld:
      return "fixed weld, not optimized";
    case TZoneRunOutcome::NotRun:
      break;
  }
  return "not run";
}

template <class R>
TJsonOut RecordJson(const R* record, const std::string& name) {
  if (!record) return nullptr;
  return TJsonOut{{"ID", record->ID}, {"name", name}};
}

TJsonOut ZoneJson(const TDiaProject& project, const TZone& zone, int index,
                  TZoneRunOutcome outcome) {
  TJsonOut node = TJsonOut::object();
  node["zone"] = index + 1;
  node["outcome"] = OutcomeName(outcome);
  node["length"] = NumberToJson(zone.Length());
  node["shear"] = NumberToJson(zone.DesignShearLoad());
  node["uplift"] = NumberToJson(zone.NetUplift());
  node["hasSolution"] = zone.HasSolution();
  if (!zone.HasSolution()) return node;
  node["gauge"] = zone.Gauge();
  node["pattern"] = RecordJson(zone.Pattern(), zone.Pattern() ? zone.Pattern()->Pattern : "");
  node["frameFastener"] =
      RecordJson(zone.FrameFastener(), zone.FrameFastener() ? zone.FrameFastener()->Name : "");
  node["sidelapConnector"] = RecordJson(zone.SidelapFastener(),
                                        zone.SidelapFastener() ? zone.SidelapFastener()->Name : "");
  if (project.DesignSettings().SidelapsBySpacing()) {
    node["sidelapSpacing"] = NumberToJson(zone.SidelapSpacing());
  } else {
    node["sidelapsPerSpan"] = zone.SidelapsPerSpan();
  }
  if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
    node["designShear"] = NumberToJson(result->DesignShear);
    node["designUplift"] = NumberToJson(result->DesignUplift);
    node["isOk"] = !result->HasSettingFailure() && result->IsOk();
  }
  node["costIndex"] = NumberToJson(zone.CostRatio());
  node["totalCost"] = NumberToJson(zone.TotalCost());
  return node;
}

std::vector<std::string> ZoneRow(const TDiaProject& project, const TZone& zone, int index,
                                 TZoneRunOutcome outcome, bool imperial) {
  const TZoneColumnTexts texts = ZoneColumn(project, zone, imperial, KeyAsText);
  std::vector<std::string> row = {std::to_string(index + 1), texts.Length, texts.Shear,
                                  project.Deck().Construction() == 0 ? texts.Uplift : "-"};
  if (!zone.HasSolution()) {
    row.push_back(outcome == TZoneRunOutcome::NotRun ? "not run" : OutcomeName(outcome));
    return row;
  }
  for (const std::string* text : {&texts.DeckThickness, &texts.Pattern, &texts.FrameFastener,
                                  &texts.SidelapConnector, &texts.Sidelaps, &texts.DesignShear,
                                  &texts.DesignUplift, &texts.CostIndex, &texts.TotalCost}) {
    row.push_back(*text);
  }
  if (outcome == TZoneRunOutcome::SkippedFixedWeld) row.back() += "  (fixed weld, kept)";
  return row;
}

// The grid's row headers of a zone, in the chosen language (English without a locale database).
std::vector<std::string> ColumnHeaders(bool bySpacing, const TOutputContext& output) {
  return {output.Text("G_ColHdr_Zone", "Zone"),
          output.Text("G_RowHdr_ZoneLength", "Length"),
          output.Text("G_RowHdr_DiaphragmShear", "Shear Q"),
          output.Text("G_RowHdr_NetUplift", "Uplift T"),
          output.Text("G_RowHdr_DeckThickness", "Deck"),
          output.Text("G_RowHdr_Pattern", "Pattern"),
          output.Text("G_RowHdr_FrameFastener", "Frame fastener"),
          output.Text("G_RowHdr_SidelapConnector", "Sidelap connector"),
          bySpacing ? output.Text("G_RowHdr_SidelapSpacing", "Spacing")
                    : output.Text("G_RowHdr_NumSidelaps", "Per span"),
          output.Text("G_RowHdr_DesignShear", "Design shear"),
          output.Text("G_RowHdr_DesignUplift", "Design uplift"),
          output.Text("G_RowHdr_CostIndex", "Cost index / share"),
          "Cost"};
}

void PrintArea(std::ostream& out, const TDiaProject& project, int index,
               const TAreaOptimization& run, const TOutputContext& output) {
  const TArea& area = project.Deck().Areas(index);
  const bool imperial = output.Imperial();
  const TDisplayUnits units(imperial);
  out << output.Text("G_Page_Area", "Area") << " " << AreaLetter(index) << ": "
      << units.PlanLength().Format(area.Length()) << " x "
      << units.PlanLength().Format(area.Width()) << ", "
      << (area.DeckPanel() ? area.DeckPanel()->PanelType : std::string("no deck panel")) << ", "
      << area.ZoneCount() << (area.ZoneCount() == 1 ? " zone" : " zones") << "\n";
  std::vector<std::vector<std::string>> rows = {
      ColumnHeaders(project.DesignSettings().SidelapsBySpacing(), output)};
  for (int z = 0; z < area.ZoneCount(); ++z) {
    rows.push_back(ZoneRow(project, area.Zones(z), z, run.Zones[z], imperial));
  }
  PrintTable(out, rows);
  out << "Total: " << vzdia::FormatNumber(area.TotalCost(), 2) << " $\n\n";
}

}  // namespace

void OptimizeCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", inputPath_, "Project file")->required();
  subcommand.add_option("--area", area_, "Only this area (A to E)");
  subcommand.add_option("-o,--output", outputPath_, "Save the optimized project to this file");
  subcommand.add_flag("--json", json_, "Print the results as JSON (US units)");
  session_.RegisterProgramDir(subcommand);
}

int OptimizeCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  if (!session_.Connect(err) || !session_.Open(inputPath_, err)) return kExitFailure;
  if (!output_.Open(err, session_.ProgramDir())) return kExitFailure;
  TDiaProject& project = session_.Project();
  std::vector<int> areas;
  if (!area_.empty()) {
    const int index = ParseAreaIndex(area_, project, err);
    if (index < 0) return kExitFailure;
    areas.push_back(index);
  } else {
    for (int i = 0; i < project.Deck().AreaCount(); ++i) areas.push_back(i);
  }

  std::vector<std::pair<int, TAreaOptimization>> runs;
  bool cancelled = false;
  {
    TInterruptScope interrupt;
    TProgressBar bar(err);
    const int count = project.Deck().AreaCount();
    try {
      for (int index : areas) {
        TAreaOptimization run = OptimizeArea(
            project, project.Deck().Areas(index), session_.Data(),
            [&bar](const TOptimizationProgress& p) {
              bar.Show(p);
              return interrupted == 0;
            },
            index, count);
        cancelled = run.Cancelled;
        runs.emplace_back(index, std::move(run));
        if (cancelled) break;
      }
    } catch (const Exception& e) {
      err << inputPath_ << ": optimization failed (" << e.ClassName() << ": " << e.Message()
          << ")\n";
      return kExitEngineError;
    }
  }
  for (const auto& [index, run] : runs) {
    if (run.NonPositiveIncrement) {
      err << "note: area " << AreaLetter(index)
          << " has a sidelap range increment of 0 or less; only its \"from\" value was tried\n";
    }
  }
  if (cancelled) {
    err << "Optimization cancelled; the zones finished before keep their new solutions\n";
  }

  if (json_) {
    TJsonOut answer = TJsonOut::object();
    TJsonOut list = TJsonOut::array();
    for (const auto& [index, run] : runs) {
      const TArea& area = project.Deck().Areas(index);
      TJsonOut zones = TJsonOut::array();
      for (int z = 0; z < area.ZoneCount(); ++z) {
        zones.push_back(ZoneJson(project, area.Zones(z), z, run.Zones[z]));
      }
      list.push_back({{"area", AreaLetter(index)},
                      {"configurations", run.Configurations},
                      {"nonPositiveIncrement", run.NonPositiveIncrement},
                      {"totalCost", NumberToJson(area.TotalCost())},
                      {"zones", zones}});
    }
    answer["cancelled"] = cancelled;
    answer["areas"] = list;
    WriteJson(out, answer);
  } else {
    for (const auto& [index, run] : runs) PrintArea(out, project, index, run, output_);
  }
  if (!outputPath_.empty() && !session_.Save(outputPath_, err)) return kExitFailure;
  return kExitOk;
}

}  // namespace vzdia::cli
