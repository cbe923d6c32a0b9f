/*
 * Runs an optimization on a copy of a project, made by saving the project to bytes and opening
 * them again, then carries the outcome back. The constructor checks the areas, makes the copy and
 * notes each copy zone's pattern, frame fastener and sidelap fastener before any run. Run fills
 * the outcome once. TakeInto applies it to the original project and maps each record pointer that
 * equals a noted one to the matching project zone's record.
 */
#include "app/OptimizationJob.h"

#include <exception>
#include <string>

#include "engine/Exceptions.h"
#include "model/ProjectFile.h"

namespace vzdia {

namespace {

// A record of the copy's zone before the run is the same record of the project's zone (a
// record a project file supplied is read into each copy anew); any other is a catalog record,
// shared by both.
template <class R>
const R* InProject(const R* record, const R* ofCopy, const R* ofProject) {
  // Null stays null. A pointer equal to the copy zone's noted record becomes the project zone's
  // record, and any other pointer passes through unchanged.
  return record != nullptr && record == ofCopy ? ofProject : record;
}

}  // namespace

struct TOptimizationJob::TZoneRecords {
  const TFastenerPattern* Pattern = nullptr;
  const TFrameFastener* FrameFastener = nullptr;
  const TSidelapFastener* SidelapFastener = nullptr;
};

namespace {

std::unique_ptr<TDiaSolution> InProject(const TDiaSolution& solution,
                                        const TOptimizationJob::TZoneRecords& copy,
                                        const TZone& zone) {
  // A clone whose three record pointers are then mapped; the other values stay those of the copy's
  // solution.
  auto moved = solution.Clone();
  moved->Pattern = InProject(solution.Pattern, copy.Pattern, zone.Pattern());
  moved->FrameFastener =
      InProject(solution.FrameFastener, copy.FrameFastener, zone.FrameFastener());
  moved->SidelapFastener =
      InProject(solution.SidelapFastener, copy.SidelapFastener, zone.SidelapFastener());
  return moved;
}

}  // namespace

TOptimizationJob::TOptimizationJob(const TDiaProject& project, const IProductCatalog& catalog,
                                   std::vector<int> areas, TZoneSet keep)
    : areas_(std::move(areas)), keep_(std::move(keep)) {
  // Areas are checked before the costly copy; the same check is repeated by RunOptimization.
  for (int a : areas_) {
    if (a < 0 || a >= project.Deck().AreaCount()) {
      throw EArgumentError("no area " + std::to_string(a) + " in the deck");
    }
  }
  // No CAD reader: the run has no use for the drawing.
  copy_ = OpenProjectFromBytes(SaveProjectToBytes(project), catalog).Project;
  if (!copy_) throw EArgumentError("the project could not be copied");
  const TDeck& deck = copy_->Deck();
  // Indexed by deck area for every area, not only those of the run, so TakeInto can index by
  // run.Area.
  records_.resize(static_cast<std::size_t>(deck.AreaCount()));
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    for (int i = 0; i < area.ZoneCount(); ++i) {
      const TZone& zone = area.Zones(i);
      records_[static_cast<std::size_t>(a)].push_back(
          {zone.Pattern(), zone.FrameFastener(), zone.SidelapFastener()});
    }
  }
}

TOptimizationJob::~TOptimizationJob() = default;

std::vector<int> TOptimizationJob::ZoneCounts() const {
  std::vector<int> counts;
  for (int a : areas_) counts.push_back(copy_->Deck().Areas(a).ZoneCount());
  return counts;
}

void TOptimizationJob::Run(const IDesignData& data, const TOptimizationProgressHandler& progress,
                           int jobs) {
  // A second call does nothing; the first outcome is kept.
  if (finished_) return;
  try {
    runs_ = RunOptimization(*copy_, data, areas_, keep_, progress, jobs);
  } catch (...) {
    // An error thrown by the run itself becomes one outcome, for the first area (or 0 when there
    // are none), with the error kept.
    TAreaOptimization failed;
    failed.Area = areas_.empty() ? 0 : areas_.front();
    failed.Error = std::current_exception();
    runs_ = {std::move(failed)};
  }
  finished_ = true;
}

bool TOptimizationJob::Cancelled() const {
  // Runs stop at the cancelled area, so only the last outcome needs looking at.
  return !runs_.empty() && runs_.back().Cancelled;
}

std::vector<TAreaOptimization> TOptimizationJob::TakeInto(TDiaProject& project) const {
  // A cancelled run leaves the project untouched and returns its outcome as it stands.
  if (Cancelled()) return runs_;
  std::vector<TAreaOptimization> runs = runs_;
  std::exception_ptr error;
  for (TAreaOptimization& run : runs) {
    // The last error seen is kept and rethrown only after every run has been applied.
    if (run.Error) error = run.Error;
    // An outcome for an area the project lacks, such as area 0 of an empty deck, is skipped.
    if (run.Area < 0 || run.Area >= project.Deck().AreaCount()) continue;
    TArea& area = project.Deck().Areas(run.Area);
    const TArea& copyArea = copy_->Deck().Areas(run.Area);
    const std::vector<TZoneRecords>& records = records_[static_cast<std::size_t>(run.Area)];
    for (const TAreaOptimization::TDropped& dropped : run.DroppedRestrictions) {
      // Restrictions the run dropped in the copy are dropped in the project zone too.
      if (dropped.Zone < area.ZoneCount()) DropRestrictionsWithoutValue(area.Zones(dropped.Zone));
    }
    for (int i = 0; i < area.ZoneCount() && i < static_cast<int>(run.Zones.size()); ++i) {
      TZone& zone = area.Zones(i);
      const TZone& copy = copyArea.Zones(i);
      const TZoneRecords& before = records[static_cast<std::size_t>(i)];
      const TZoneRunOutcome outcome = run.Zones[static_cast<std::size_t>(i)];
      std::unique_ptr<TDiaSolutions> solutions;
      // Only optimized zones receive the copy's solutions; every other outcome passes no solutions
      // to TakeZoneOutcome.
      if (outcome == TZoneRunOutcome::Optimized && copy.OtherSolutions()) {
        solutions = std::make_unique<TDiaSolutions>();
        for (int s = 0; s < copy.OtherSolutions()->Count(); ++s) {
          solutions->Add(InProject(*copy.OtherSolutions()->Items(s), before, zone));
        }
      }
      TakeZoneOutcome(zone, outcome, std::move(solutions));
      auto& closest = run.Closest[static_cast<std::size_t>(i)];
      // The closest configuration of a zone without a solution is mapped to project records in the
      // returned outcome.
      if (closest) closest = InProject(*closest, before, zone);
    }
  }
  if (error) std::rethrow_exception(error);
  return runs;
}

}  // namespace vzdia
