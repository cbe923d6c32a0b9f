#pragma once

// The optimization run: the cost optimizer once for every zone of an area. Each zone gets its
// candidate lists from the area, its restrictions and the catalog; afterwards it takes the
// cheapest admissible configuration and the list of all kept solutions.
//
// With several jobs, the zones of the chosen areas share one queue of worker threads: a small
// zone is one entry, a large zone is split into blocks of its configurations, so that a large
// zone among small ones keeps every worker busy. The model is read and changed on the calling
// thread only: the workers get prepared inputs, and the zones take their solutions, merged from
// their blocks, in order once the workers are done. Solutions, outcomes, notes and progress
// calls are those of a run on one thread.
//
// The run can be cancelled between two configurations through the progress handler, which is
// called on the calling thread, zone after zone: the zones finished before keep their new
// solutions, the zone being optimized stays as it was. An error of the calculation, the
// estimator or the database ends the run the same way and reaches the caller.

#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/DesignData.h"
#include "app/OptimizerCandidates.h"
#include "app/Texts.h"
#include "model/DiaProject.h"

namespace vzdia {

inline constexpr int kMaxSolutions = 20;

struct TOptimizationProgress {
  int Area = 0;  // index in the deck
  int AreaCount = 1;
  int Zone = 0;  // index in the area
  int ZoneCount = 0;
  long long Done = 0;   // configurations of the zone calculated so far
  long long Total = 0;  // configurations of the zone
};

// Called when a zone starts (Done 0) and after every configuration. Returning false cancels.
using TOptimizationProgressHandler = std::function<bool(const TOptimizationProgress&)>;

enum class TZoneRunOutcome {
  NotRun,            // the run ended before the zone (cancelled or failed)
  Optimized,         // the zone took the cheapest solution
  NoSolution,        // no configuration passed every check; the zone is unchanged
  SkippedFixedWeld,  // a fixed weld frame fastener: welded zones are not optimized
  SkippedNoLength,   // a zone without length covers no deck: not designed, its configuration
                     // cleared, so that it is never priced
  KeptByUser,        // the user kept the solution chosen by hand: not designed
};

// The outcome as `vzdia` prints it: "optimized", "no solution", "fixed weld, not optimized",
// "no length, not designed", "kept, chosen by hand", "not run".
const char* ZoneRunOutcomeText(TZoneRunOutcome outcome);
// The same outcome in the language of the text lookup, for readable output.
std::string ZoneRunOutcomeText(TZoneRunOutcome outcome, const TTextLookup& text);

struct TAreaOptimization {
  int Area = 0;  // index in the deck
  std::vector<TZoneRunOutcome> Zones;
  bool Cancelled = false;
  // The area's sidelap range had an increment of 0 or less; its "from" value was used alone.
  bool NonPositiveIncrement = false;
  long long Configurations = 0;  // calculated in this run
  // Zones whose restrictions had lost their value (TRestriction bits): the run cleared them in
  // the zone and optimized it without them.
  struct TDropped {
    int Zone = 0;  // index in the area
    unsigned Restrictions = 0;
  };
  std::vector<TDropped> DroppedRestrictions;
  // For each zone whose outcome is NoSolution: the configuration that came closest (the
  // smallest largest utilization among those without a setting failure), with its result;
  // none when every configuration had a setting failure. Empty for the other zones.
  std::vector<std::shared_ptr<const TDiaSolution>> Closest;
  // The error that ended the run in this area (RunOptimization only; the other functions throw
  // it): the zones before keep their outcomes, the zone it happened in and the ones after are
  // NotRun.
  std::exception_ptr Error;
};

// Zones by (area index in the deck, zone index in the area).
using TZoneSet = std::set<std::pair<int, int>>;

// How far a result is from admissible: the largest of Q / design shear, T / design uplift
// (with an uplift) and the interaction utilization; infinity with a setting failure.
double LargestUtilization(const TDiaDesignResultSDI& result);

// The note of a zone whose restrictions were dropped, e.g. "zone A-2: the restricted deck
// thickness had no value; the zone was optimized without that restriction".
std::string DroppedRestrictionsNote(int area, int zone, unsigned restrictions,
                                    const TTextLookup& text);
// Clears the zone's restrictions whose value is gone; returns them (TRestriction bits).
unsigned DropRestrictionsWithoutValue(TZone& zone);

// The values of the area, deck and settings the candidate lists are built from.
TAreaCandidateSettings CandidateSettingsOf(const TArea& area);
TZoneRestrictions RestrictionsOf(const TZone& zone);
// The zone's area in ft^2 for the cost estimator: zone length x the area's other side.
double ZoneArea(const TZone& zone);

// A cost estimator for the project's cost location and labor type.
void PrepareEstimator(const TDiaProject& project, const IDesignData& data,
                      TRSMeansCostEstimator& estimator);

// Threads that share the zones and the blocks of large zones out: jobs, or the machine's
// processors when jobs is 0 or less. 1 calculates on the calling thread alone, zone after
// zone. The results are the same for every number.
int OptimizerJobs(int jobs);

// Optimizes every zone of the area (areaIndex and areaCount only label the progress) with
// OptimizerJobs(jobs) threads.
TAreaOptimization OptimizeArea(TDiaProject& project, TArea& area, const IDesignData& data,
                               const TOptimizationProgressHandler& progress = {}, int areaIndex = 0,
                               int areaCount = 1, int jobs = 0);

// Optimizes the chosen areas (indexes in the deck) in the order given; stops after the first
// cancelled area. EArgumentError for an index outside the deck, before anything changes.
std::vector<TAreaOptimization> OptimizeAreas(TDiaProject& project, const IDesignData& data,
                                             const std::vector<int>& areas,
                                             const TOptimizationProgressHandler& progress = {},
                                             int jobs = 0);
// Optimizes every area in order; stops at the first cancelled area.
std::vector<TAreaOptimization> OptimizeProject(TDiaProject& project, const IDesignData& data,
                                               const TOptimizationProgressHandler& progress = {},
                                               int jobs = 0);

// OptimizeAreas that leaves the zones to keep as they are (outcome KeptByUser) and does not
// throw an error of the run: the error ends the run and is kept in the Error of the last area
// returned. EArgumentError for an area index outside the deck, before anything changes.
std::vector<TAreaOptimization> RunOptimization(TDiaProject& project, const IDesignData& data,
                                               const std::vector<int>& areas, const TZoneSet& keep,
                                               const TOptimizationProgressHandler& progress = {},
                                               int jobs = 0);

// What a run does to a zone with the outcome: Optimized takes the solutions (the first becomes
// the configuration and, unless the zone already has an optimum and restrictions, the new
// optimum; the list its other solutions); SkippedNoLength clears the configuration; the other
// outcomes change nothing.
void TakeZoneOutcome(TZone& zone, TZoneRunOutcome outcome,
                     std::unique_ptr<TDiaSolutions> solutions = {});

// Whether the zone's configuration is one the user chose by hand (another of its solutions, a
// changed cell, the optimum brought back over a restricted run): the zone has a configuration
// and it is not the first solution of its last run. Zones a run leaves alone anyway (no length,
// a fixed weld) never count.
bool HasHandChosenSolution(const TZone& zone);
// The zones of the areas (indexes in the deck) with a solution chosen by hand, in order.
TZoneSet HandChosenZones(const TDiaProject& project, const std::vector<int>& areas);
// The question before a run replaces them: "Solutions chosen by hand: Area A, Zone 2; Area A,
// Zone 4. ..." with the answers Replace and Keep.
std::string KeepHandChosenQuestion(const TZoneSet& zones, const TTextLookup& text);

}  // namespace vzdia
