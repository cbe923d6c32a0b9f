#include "app/OptimizationRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/EnumerationTexts.h"
#include "engine/DesignCalc.h"
#include "engine/Exceptions.h"
#include "engine/Optimizer.h"

namespace vzdia {

namespace {

bool IsFixedWeld(const TZone& zone) {
  return zone.FixFrameFastener() && zone.FrameFastener() &&
         zone.FrameFastener()->IsWeld == ctWelded;
}

void FillCommonInput(const TDiaProject& project, const TArea& area, TDiaDesignInput& input,
                     const TDiaSafetyFactorTable* factors) {
  const TDeck& deck = project.Deck();
  const TDesignSettings& settings = project.DesignSettings();
  input.Construction = deck.Construction();
  input.DesignMethod = settings.DesignMethod();
  input.FillMatCompStrength = deck.FillStrength();
  input.FillMat = deck.FillMaterial();
  input.FillMatThickness = deck.FillThickness();
  input.Panel = area.DeckPanel();
  input.InterlockingPanels = area.PanelType();
  input.RelevantLoads = settings.RelevantLoads();
  input.Span = area.SupportSpacing();
  input.SupportThickness = area.SupportThickness();
  input.SafetyFactors = factors;
}

// Takes the run's solutions into the zone: the first becomes the configuration and, unless the
// zone already has an optimum and restrictions, the new optimum.
void TakeSolutions(TZone& zone, std::unique_ptr<TDiaSolutions> solutions) {
  const TDiaSolution& first = *solutions->Items(0);
  if (!zone.BestSolution() || !zone.HasRestrictions()) zone.SetBestSolution(first.Clone());
  zone.ApplySolution(&first);
  zone.SetOtherSolutions(std::move(solutions));
}

// Goes through the optimizer's combinations once more and keeps the one closest to
// admissible; none when each has a setting failure.
std::shared_ptr<const TDiaSolution> ClosestConfiguration(TDiaOptimizer& optimizer,
                                                         TDiaDesignCalcSDI& calc) {
  std::shared_ptr<TDiaSolution> closest;
  double best = std::numeric_limits<double>::infinity();
  if (optimizer.Params->NumCombinations() == 0) return closest;
  for (optimizer.Reset(); optimizer.HasMore(); optimizer.Next()) {
    std::unique_ptr<TDiaDesignResultSDI> result = calc.CalculateSDI(optimizer.Input.get());
    if (!result) continue;
    const double utilization = LargestUtilization(*result);
    if (!(utilization < best)) continue;
    best = utilization;
    const TDiaDesignInput& input = *optimizer.Input;
    closest = std::make_shared<TDiaSolution>();
    closest->DeckThickness = input.Thickness;
    closest->Pattern = input.Pattern;
    closest->FrameFastener = input.FrameFastener;
    closest->SidelapFastener = input.SidelapFastener;
    closest->SidelapSpacing = input.SidelapSpacing();
    closest->SidelapsPerSpan = static_cast<std::int32_t>(std::lround(input.SidelapsPerSpan));
    closest->Result = std::move(result);
  }
  return closest;
}

}  // namespace

double LargestUtilization(const TDiaDesignResultSDI& r) {
  if (r.HasSettingFailure()) return std::numeric_limits<double>::infinity();
  const auto ratio = [](double load, double strength) {
    if (load <= 0) return 0.0;
    return strength > 0 ? load / strength : std::numeric_limits<double>::infinity();
  };
  double largest = ratio(r.DiaphragmShear, r.DesignShear);
  largest = std::max(largest, ratio(r.NetUplift, r.DesignUplift));
  if (r.Interaction) largest = std::max(largest, r.UtilInter);
  return std::isnan(largest) ? std::numeric_limits<double>::infinity() : largest;
}

TAreaCandidateSettings CandidateSettingsOf(const TArea& area) {
  TAreaCandidateSettings settings;
  const TDeck* deck = area.Deck();
  settings.Construction = deck ? deck->Construction() : dcSteelDeck;
  settings.PanelType = area.PanelType();
  settings.SidelapsBySpacing =
      deck && deck->Project() && deck->Project()->DesignSettings().SidelapsBySpacing();
  settings.Panel = area.DeckPanel();
  settings.PanelWidth = area.PanelWidth();
  settings.SupportThickness = area.SupportThickness();
  settings.SpacingFrom = area.SidelapSpacingFrom();
  settings.SpacingTo = area.SidelapSpacingTo();
  settings.SpacingIncrement = area.SidelapSpacingIncrement();
  settings.CountFrom = area.SidelapsFrom();
  settings.CountTo = area.SidelapsTo();
  settings.CountIncrement = area.SidelapsIncrement();
  const TPanelMomentTable* moments = &area.PanelMoments();
  settings.PanelMoment = [moments](int gauge) { return moments->Moment(gauge); };
  return settings;
}

TZoneRestrictions RestrictionsOf(const TZone& zone) {
  TZoneRestrictions restrictions;
  restrictions.FixDeckThickness = zone.FixDeckThickness();
  restrictions.FixPattern = zone.FixPattern();
  restrictions.FixFrameFastener = zone.FixFrameFastener();
  restrictions.FixSidelapFastener = zone.FixSidelapFastener();
  restrictions.FixSidelapCount = zone.FixSidelapCount();
  restrictions.FixSidelapSpacing = zone.FixSidelapSpacing();
  restrictions.DeckThickness = zone.DeckThickness();
  restrictions.Pattern = zone.Pattern();
  restrictions.FrameFastener = zone.FrameFastener();
  restrictions.SidelapFastener = zone.SidelapFastener();
  restrictions.SidelapsPerSpan = zone.SidelapsPerSpan();
  restrictions.SidelapSpacing = zone.SidelapSpacing();
  return restrictions;
}

double ZoneArea(const TZone& zone) {
  const TArea* area = zone.Area();
  if (!area) return 0;
  return zone.Length() *
         (area->ZoneOrientation() == zoAlongLength ? area->Width() : area->Length());
}

void PrepareEstimator(const TDiaProject& project, const IDesignData& data,
                      TRSMeansCostEstimator& estimator) {
  data.LoadCostData(estimator, project.DesignSettings().ZipCode());
  estimator.LaborType = project.DesignSettings().LaborType();
}

int OptimizerJobs(int jobs) {
  return jobs > 0 ? jobs : MachineJobs();
}

TAreaOptimization OptimizeArea(TDiaProject& project, TArea& area, const IDesignData& data,
                               const TOptimizationProgressHandler& progress, int areaIndex,
                               int areaCount, int jobs) {
  TAreaOptimization run;
  run.Area = areaIndex;
  run.Zones.assign(area.ZoneCount(), TZoneRunOutcome::NotRun);
  run.Closest.resize(static_cast<std::size_t>(area.ZoneCount()));

  TRSMeansCostEstimator estimator;
  PrepareEstimator(project, data, estimator);
  TDiaDesignCalcSDI calc(data.Correlation(), data.ScopeChecker());
  const auto factors = project.DesignSettings().CreateSafetyFactorTable();
  TDiaOptimizer optimizer;
  optimizer.Calc = &calc;
  optimizer.Estimator = &estimator;
  optimizer.MaxSolutions = kMaxSolutions;
  optimizer.Jobs = OptimizerJobs(jobs);
  FillCommonInput(project, area, *optimizer.Input, factors.get());
  const TAreaCandidateSettings settings = CandidateSettingsOf(area);

  TOptimizationProgress state{areaIndex, areaCount, 0, area.ZoneCount(), 0, 0};
  if (progress) {
    optimizer.OnProgress = [&](TDiaOptimizer&, long long current, long long total) {
      ++run.Configurations;
      state.Done = current;
      state.Total = total;
      return progress(state);
    };
  } else {
    optimizer.OnProgress = [&](TDiaOptimizer&, long long, long long) {
      ++run.Configurations;
      return true;
    };
  }

  for (int i = 0; i < area.ZoneCount(); ++i) {
    TZone& zone = area.Zones(i);
    if (IsFixedWeld(zone)) {
      run.Zones[i] = TZoneRunOutcome::SkippedFixedWeld;
      continue;
    }
    estimator.AreaFactor = ZoneArea(zone);
    optimizer.Input->DiaphragmShear = zone.DesignShearLoad();
    optimizer.Input->NetUplift = zone.NetUplift();
    if (const unsigned dropped = DropRestrictionsWithoutValue(zone)) {
      run.DroppedRestrictions.push_back({i, dropped});
    }
    TCandidateNotes notes;
    BuildCandidates(settings, RestrictionsOf(zone), data.Catalog(), *optimizer.Params, &notes);
    run.NonPositiveIncrement = run.NonPositiveIncrement || notes.NonPositiveIncrement;

    state.Zone = i;
    state.Done = 0;
    state.Total = optimizer.Params->NumCombinations();
    if (progress && !progress(state)) {
      run.Cancelled = true;
      break;
    }
    std::unique_ptr<TDiaSolutions> solutions;
    try {
      solutions = optimizer.Run();
    } catch (const EOptimizationCancelled&) {
      run.Cancelled = true;
      break;
    }
    if (solutions->Count() == 0) {
      run.Zones[i] = TZoneRunOutcome::NoSolution;
      run.Closest[static_cast<std::size_t>(i)] = ClosestConfiguration(optimizer, calc);
      continue;
    }
    TakeSolutions(zone, std::move(solutions));
    run.Zones[i] = TZoneRunOutcome::Optimized;
  }
  return run;
}

unsigned DropRestrictionsWithoutValue(TZone& zone) {
  const unsigned missing = RestrictionsWithoutValue(RestrictionsOf(zone));
  if (missing == rsNone) return missing;
  TBxUpdateScope update(zone);
  if (missing & rsDeckThickness) zone.SetFixDeckThickness(false);
  if (missing & rsPattern) zone.SetFixPattern(false);
  if (missing & rsFrameFastener) zone.SetFixFrameFastener(false);
  if (missing & rsSidelapFastener) zone.SetFixSidelapFastener(false);
  if (missing & rsSidelapCount) zone.SetFixSidelapCount(false);
  if (missing & rsSidelapSpacing) zone.SetFixSidelapSpacing(false);
  return missing;
}

std::string DroppedRestrictionsNote(int area, int zone, unsigned restrictions,
                                    const TTextLookup& text) {
  static const struct {
    unsigned Bit;
    TKeyedText Name;
  } kNames[] = {
      {rsDeckThickness, {"G_RowHdr_DeckThickness", "Deck Thickness"}},
      {rsPattern, {"G_RowHdr_Pattern", "Fastener Pattern"}},
      {rsFrameFastener, {"G_RowHdr_FrameFastener", "Frame Fastener"}},
      {rsSidelapFastener, {"G_RowHdr_SidelapConnector", "Sidelap Connector"}},
      {rsSidelapCount, {"G_RowHdr_NumSidelaps", "Sidelap Connectors per Span"}},
      {rsSidelapSpacing, {"G_RowHdr_SidelapSpacing", "Sidelap Connector Spacing"}},
  };
  std::string names;
  for (const auto& name : kNames) {
    if (!(restrictions & name.Bit)) continue;
    if (!names.empty()) names += ", ";
    names += LookupText(text, name.Name);
  }
  std::string note = LookupText(
      text, {"R_NoteDroppedRestriction",
             "zone %1: a restriction had lost its value (%2); the zone was optimized without it"});
  const std::string zoneName = AreaLetter(area) + "-" + std::to_string(zone + 1);
  if (const std::size_t at = note.find("%1"); at != std::string::npos)
    note.replace(at, 2, zoneName);
  if (const std::size_t at = note.find("%2"); at != std::string::npos) note.replace(at, 2, names);
  return note;
}

const char* ZoneRunOutcomeText(TZoneRunOutcome outcome) {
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

std::string ZoneRunOutcomeText(TZoneRunOutcome outcome, const TTextLookup& text) {
  switch (outcome) {
    case TZoneRunOutcome::Optimized:
      return LookupText(text, {"R_OutcomeOptimized", ZoneRunOutcomeText(outcome)});
    case TZoneRunOutcome::NoSolution:
      return LookupText(text, {"R_OutcomeNoSolution", ZoneRunOutcomeText(outcome)});
    case TZoneRunOutcome::SkippedFixedWeld:
      return LookupText(text, {"R_OutcomeFixedWeld", ZoneRunOutcomeText(outcome)});
    case TZoneRunOutcome::NotRun:
      break;
  }
  return LookupText(text, {"R_OutcomeNotRun", ZoneRunOutcomeText(outcome)});
}

std::vector<TAreaOptimization> OptimizeAreas(TDiaProject& project, const IDesignData& data,
                                             const std::vector<int>& areas,
                                             const TOptimizationProgressHandler& progress,
                                             int jobs) {
  TDeck& deck = project.Deck();
  for (int a : areas) {
    if (a < 0 || a >= deck.AreaCount()) {
      throw EArgumentError("no area " + std::to_string(a) + " in the deck");
    }
  }
  std::vector<TAreaOptimization> runs;
  for (int a : areas) {
    runs.push_back(OptimizeArea(project, deck.Areas(a), data, progress, a, deck.AreaCount(), jobs));
    if (runs.back().Cancelled) break;
  }
  return runs;
}

std::vector<TAreaOptimization> OptimizeProject(TDiaProject& project, const IDesignData& data,
                                               const TOptimizationProgressHandler& progress,
                                               int jobs) {
  std::vector<int> all;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) all.push_back(a);
  return OptimizeAreas(project, data, all, progress, jobs);
}

}  // namespace vzdia
