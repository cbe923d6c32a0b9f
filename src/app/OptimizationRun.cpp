#include "app/OptimizationRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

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

// A zone without length (an older file may hold one) covers no deck: it is neither designed
// nor priced, and a configuration it still has is cleared.
bool HasNoLength(const TZone& zone) {
  return !(zone.Length() > 0);
}

void LeaveZoneWithoutLength(TZone& zone) {
  if (zone.HasSolution()) zone.ApplySolution(nullptr);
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

bool SameConfiguration(const TZone& zone, const TDiaSolution& solution) {
  return zone.DeckThickness() == solution.DeckThickness && zone.Pattern() == solution.Pattern &&
         zone.FrameFastener() == solution.FrameFastener &&
         zone.SidelapFastener() == solution.SidelapFastener &&
         zone.SidelapsPerSpan() == solution.SidelapsPerSpan &&
         zone.SidelapSpacing() == solution.SidelapSpacing;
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

namespace {

// The zones one after the other on the calling thread; a zone's configurations shared out to
// OptimizerJobs(jobs) threads when it is large enough.
void OptimizeZonesInTurn(TDiaProject& project, TArea& area, const IDesignData& data,
                         const TOptimizationProgressHandler& progress, int areaIndex, int areaCount,
                         int jobs, const TZoneSet& keep, TAreaOptimization& run);

// An error ends the run in the area: it is kept in the area's outcome.
TAreaOptimization OptimizeAreaInTurn(TDiaProject& project, TArea& area, const IDesignData& data,
                                     const TOptimizationProgressHandler& progress, int areaIndex,
                                     int areaCount, int jobs, const TZoneSet& keep) {
  TAreaOptimization run;
  run.Area = areaIndex;
  run.Zones.assign(area.ZoneCount(), TZoneRunOutcome::NotRun);
  run.Closest.resize(static_cast<std::size_t>(area.ZoneCount()));
  try {
    OptimizeZonesInTurn(project, area, data, progress, areaIndex, areaCount, jobs, keep, run);
  } catch (...) {
    run.Error = std::current_exception();
  }
  return run;
}

void OptimizeZonesInTurn(TDiaProject& project, TArea& area, const IDesignData& data,
                         const TOptimizationProgressHandler& progress, int areaIndex, int areaCount,
                         int jobs, const TZoneSet& keep, TAreaOptimization& run) {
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

  // Decided before any zone changes: the area gives a zone without length the rest of its
  // extent when a neighbour changes.
  std::vector<bool> noLength(static_cast<std::size_t>(area.ZoneCount()));
  for (int i = 0; i < area.ZoneCount(); ++i)
    noLength[static_cast<std::size_t>(i)] = HasNoLength(area.Zones(i));
  for (int i = 0; i < area.ZoneCount(); ++i) {
    TZone& zone = area.Zones(i);
    if (noLength[static_cast<std::size_t>(i)]) {
      TakeZoneOutcome(zone, TZoneRunOutcome::SkippedNoLength);
      run.Zones[i] = TZoneRunOutcome::SkippedNoLength;
      continue;
    }
    if (IsFixedWeld(zone)) {
      run.Zones[i] = TZoneRunOutcome::SkippedFixedWeld;
      continue;
    }
    if (keep.count({areaIndex, i}) != 0) {
      run.Zones[i] = TZoneRunOutcome::KeptByUser;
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
    TakeZoneOutcome(zone, TZoneRunOutcome::Optimized, std::move(solutions));
    run.Zones[i] = TZoneRunOutcome::Optimized;
  }
}

// One zone of a run on the pool: prepared on the calling thread, its configurations calculated
// on the workers in blocks, the blocks merged and taken into the zone on the calling thread.
struct TZoneTask {
  int Run = 0;            // index in the runs
  int Zone = 0;           // index in the area
  bool Skip = false;      // a fixed weld frame fastener, no length, or kept by the user
  bool NoLength = false;  // skipped for having no length
  bool Kept = false;      // skipped for the user keeping it
  TDiaOptimizer Optimizer;
  TRSMeansCostEstimator Estimator;
  TCandidateNotes Notes;
  long long Total = 0;
  std::vector<TOptimizerBlock> Blocks;  // the configurations, in enumeration order
  std::size_t FirstItem = 0;            // of its blocks in the queue
  std::atomic<int> Unfinished{0};       // blocks not yet finished
  // Of a zone without an admissible configuration, found by the worker that finished its last
  // block, before ClosestReady.
  std::shared_ptr<const TDiaSolution> Closest;
  std::exception_ptr ClosestError;
  std::atomic<bool> ClosestReady{false};
  // Merged on the calling thread.
  std::unique_ptr<TDiaSolutions> Solutions;
};

struct TAreaRun {
  TArea* Area = nullptr;
  int Index = 0;  // in the deck
};

// One entry of the queue: a block of a zone's configurations.
struct TQueueItem {
  TZoneTask* Task = nullptr;
  std::size_t Block = 0;
};

// The zones of several areas in one queue for worker threads: a small zone is one entry, a
// large one is split into blocks of configurations, so that one large zone among small ones
// keeps every worker busy. The model is read and changed on the calling thread only: the
// workers get prepared inputs and hand back blocks, merged and taken into the zones in their
// order afterwards. Progress, cancellation and errors are those of OptimizeAreaInTurn: the
// handler is called on the calling thread for each zone in turn, at its start and once for
// every configuration; the zones before the one cancelled or failed keep their new solutions,
// it and the ones after stay as they were.
class TZonePool {
 public:
  TZonePool(TDiaProject& project, const IDesignData& data) : project_(project), data_(data) {}

  // Builds the candidates of every zone and the queue for the given workers; false when the
  // pool is of no use, with fewer than two entries in the queue.
  bool Prepare(const std::vector<TAreaRun>& areas, int jobs, const TZoneSet& keep) {
    areas_ = areas;
    long long sum = 0;
    for (std::size_t r = 0; r < areas.size(); ++r) {
      TArea& area = *areas[r].Area;
      const TAreaCandidateSettings settings = CandidateSettingsOf(area);
      for (int i = 0; i < area.ZoneCount(); ++i) {
        const TZone& zone = area.Zones(i);
        auto task = std::make_unique<TZoneTask>();
        task->Run = static_cast<int>(r);
        task->Zone = i;
        task->NoLength = HasNoLength(zone);
        task->Kept = !task->NoLength && !IsFixedWeld(zone) && keep.count({areas[r].Index, i}) != 0;
        task->Skip = task->NoLength || IsFixedWeld(zone) || task->Kept;
        if (!task->Skip) {
          BuildCandidates(settings, RestrictionsOf(zone), data_.Catalog(), *task->Optimizer.Params,
                          &task->Notes);
          task->Total = task->Optimizer.Params->NumCombinations();
          sum += task->Total;
        }
        tasks_.push_back(std::move(task));
      }
    }
    // About eight entries for each worker: a zone larger than that share is split.
    const long long share =
        std::clamp(sum / (8LL * std::max(1, jobs)), kMinBlock, kMaxConfigurationsPerBlock);
    for (auto& task : tasks_) {
      task->FirstItem = queue_.size();
      if (!task->Skip) AddBlocks(*task, share);
    }
    finished_ = std::make_unique<std::atomic<bool>[]>(queue_.size());
    return queue_.size() >= 2;
  }

  std::vector<TAreaOptimization> Run(const TOptimizationProgressHandler& progress, int areaCount,
                                     int jobs) {
    std::vector<std::unique_ptr<TDiaSafetyFactorTable>> factors;
    std::vector<TAreaOptimization> runs;
    for (const TAreaRun& area : areas_) {
      TAreaOptimization run;
      run.Area = area.Index;
      run.Zones.assign(area.Area->ZoneCount(), TZoneRunOutcome::NotRun);
      run.Closest.resize(static_cast<std::size_t>(area.Area->ZoneCount()));
      runs.push_back(std::move(run));
    }
    // An area whose cost data cannot be read ends the run before its zones, as in turn.
    std::size_t prepared = 0;  // the zones of the areas prepared
    std::exception_ptr preparationError;
    std::size_t failedArea = 0;
    for (std::size_t r = 0; r < areas_.size() && !preparationError; ++r) {
      try {
        PrepareArea(r, factors);
        while (prepared < tasks_.size() && tasks_[prepared]->Run == static_cast<int>(r)) {
          ++prepared;
        }
      } catch (...) {
        preparationError = std::current_exception();
        failedArea = r;
      }
    }
    limit_ = prepared < tasks_.size() ? tasks_[prepared]->FirstItem : queue_.size();

    const int workers = static_cast<int>(std::min<std::size_t>(jobs, limit_));
    std::size_t cut = prepared;  // the first zone not taken
    bool cancelled = false;
    long long reportedAtCut = 0;
    std::exception_ptr error;
    {
      std::vector<std::jthread> threads;
      struct TStopOnExit {
        std::atomic<bool>& stop;
        ~TStopOnExit() { stop = true; }
      } stopOnExit{stop_};
      for (int w = 0; w < workers; ++w) threads.emplace_back([this] { Work(); });

      for (std::size_t k = 0; k < prepared && cut == prepared; ++k) {
        TZoneTask& task = *tasks_[k];
        if (task.Skip) continue;
        const TAreaRun& area = areas_[static_cast<std::size_t>(task.Run)];
        TOptimizationProgress state{area.Index, areaCount, task.Zone, area.Area->ZoneCount(),
                                    0,          task.Total};
        long long reported = 0;
        std::exception_ptr failure;
        try {
          if (progress && !progress(state)) cancelled = true;
          TBlockMerge merge(kMaxSolutions);
          for (std::size_t b = 0; b < task.Blocks.size() && !cancelled && !failure; ++b) {
            Await(finished_[task.FirstItem + b]);
            const long long count = merge.Add(task.Blocks[b]);
            for (long long c = 0; c < count; ++c) {
              state.Done = reported + 1;
              if (progress && !progress(state)) cancelled = true;
              ++reported;
              if (cancelled) break;
            }
            failure = merge.Failure();
          }
          if (!cancelled && !failure) {
            task.Solutions = merge.Take();
            if (task.Solutions->Count() == 0) {
              Await(task.ClosestReady);
              failure = task.ClosestError;
            }
          }
        } catch (...) {
          error = std::current_exception();
        }
        if (!error && !cancelled && failure) error = failure;
        if (cancelled || error) {
          cut = k;
          reportedAtCut = reported;
        }
      }
      stop_ = true;
    }

    // The zones before the cut take their solutions, in order.
    for (std::size_t k = 0; k < prepared && k <= cut; ++k) {
      TZoneTask& task = *tasks_[k];
      TAreaOptimization& run = runs[static_cast<std::size_t>(task.Run)];
      TZone& zone = areas_[static_cast<std::size_t>(task.Run)].Area->Zones(task.Zone);
      if (task.Skip) {
        run.Zones[task.Zone] = task.NoLength ? TZoneRunOutcome::SkippedNoLength
                               : task.Kept   ? TZoneRunOutcome::KeptByUser
                                             : TZoneRunOutcome::SkippedFixedWeld;
        TakeZoneOutcome(zone, run.Zones[task.Zone]);
        continue;
      }
      if (const unsigned dropped = DropRestrictionsWithoutValue(zone)) {
        run.DroppedRestrictions.push_back({task.Zone, dropped});
      }
      run.NonPositiveIncrement = run.NonPositiveIncrement || task.Notes.NonPositiveIncrement;
      if (k == cut) {
        run.Configurations += reportedAtCut;
        if (error) {
          run.Error = error;
        } else {
          run.Cancelled = true;
        }
        runs.resize(static_cast<std::size_t>(task.Run) + 1);
        return runs;
      }
      run.Configurations += task.Total;
      if (task.Solutions->Count() == 0) {
        run.Zones[task.Zone] = TZoneRunOutcome::NoSolution;
        run.Closest[static_cast<std::size_t>(task.Zone)] = std::move(task.Closest);
        continue;
      }
      TakeZoneOutcome(zone, TZoneRunOutcome::Optimized, std::move(task.Solutions));
      run.Zones[task.Zone] = TZoneRunOutcome::Optimized;
    }
    if (preparationError) {
      runs[failedArea].Error = preparationError;
      runs.resize(failedArea + 1);
    }
    return runs;
  }

 private:
  // Configurations of a block at least: enough to outweigh starting it.
  static constexpr long long kMinBlock = 512;

  // The zone's configurations as entries of the queue: the whole zone when it has no more than
  // the share, else blocks of about the share.
  void AddBlocks(TZoneTask& task, long long share) {
    if (task.Total == 0) {
      task.ClosestReady = true;  // nothing to calculate, nothing close
      return;
    }
    long long size = task.Total;
    if (task.Total > share && task.Estimator.RunsInParallel()) {
      const long long blocks = (task.Total + share - 1) / share;
      size = (task.Total + blocks - 1) / blocks;
    }
    for (long long begin = 0; begin < task.Total; begin += size) {
      TOptimizerBlock block;
      block.Begin = begin;
      block.End = std::min(task.Total, begin + size);
      queue_.push_back({&task, task.Blocks.size()});
      task.Blocks.push_back(std::move(block));
    }
    task.Unfinished = static_cast<int>(task.Blocks.size());
  }

  // The estimator, safety factors and inputs of the zones of area r, as a run in turn fills
  // them.
  void PrepareArea(std::size_t r, std::vector<std::unique_ptr<TDiaSafetyFactorTable>>& factors) {
    TArea& area = *areas_[r].Area;
    TRSMeansCostEstimator estimator;
    PrepareEstimator(project_, data_, estimator);
    factors.push_back(project_.DesignSettings().CreateSafetyFactorTable());
    TDiaDesignInput input;
    FillCommonInput(project_, area, input, factors.back().get());
    for (auto& task : tasks_) {
      if (task->Run != static_cast<int>(r) || task->Skip) continue;
      const TZone& zone = area.Zones(task->Zone);
      task->Estimator = estimator;
      task->Estimator.AreaFactor = ZoneArea(zone);
      TDiaOptimizer& optimizer = task->Optimizer;
      *optimizer.Input = input;
      optimizer.Input->DiaphragmShear = zone.DesignShearLoad();
      optimizer.Input->NetUplift = zone.NetUplift();
      optimizer.Estimator = &task->Estimator;
      optimizer.MaxSolutions = kMaxSolutions;
      optimizer.Jobs = 1;
    }
  }

  // Waits on the calling thread until a worker sets the flag.
  void Await(const std::atomic<bool>& flag) {
    std::unique_lock lock(mutex_);
    while (!flag.load(std::memory_order_acquire)) {
      changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
  }

  void Signal(std::atomic<bool>& flag) {
    {
      std::lock_guard lock(mutex_);
      flag.store(true, std::memory_order_release);
    }
    changed_.notify_all();
  }

  void Work() {
    TDiaDesignCalcSDI calc(data_.Correlation(), data_.ScopeChecker());
    // Kept from block to block of the same zone, for the values it keeps.
    std::unique_ptr<TDiaRunCalc> runCalc;
    const TZoneTask* runCalcTask = nullptr;
    for (;;) {
      const std::size_t k = next_.fetch_add(1);
      if (k >= limit_ || stop_.load()) break;
      if (k > firstFailed_.load()) continue;
      TZoneTask& task = *queue_[k].Task;
      TOptimizerBlock& block = task.Blocks[queue_[k].Block];
      try {
        if (runCalcTask != &task) {
          runCalc.reset();
          runCalc = calc.NewRunCalc();
          runCalcTask = &task;
        }
        task.Optimizer.RunBlock(*runCalc, block, [this, k](long long) {
          return !stop_.load(std::memory_order_relaxed) &&
                 k <= firstFailed_.load(std::memory_order_relaxed);
        });
      } catch (...) {
        block.Error = std::current_exception();
        block.ErrorProgress = 0;
        block.Finished = true;
      }
      if (!block.Finished) continue;  // stopped: after the cut
      if (block.Error) {
        std::size_t failed = firstFailed_.load();
        while (k < failed && !firstFailed_.compare_exchange_weak(failed, k)) {
        }
      }
      Signal(finished_[k]);
      // The last block of a zone without an admissible configuration: the closest one.
      if (task.Unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        const bool none =
            std::all_of(task.Blocks.begin(), task.Blocks.end(),
                        [](const TOptimizerBlock& b) { return b.FirstAdmissible < 0 && !b.Error; });
        if (none) {
          try {
            task.Closest = ClosestConfiguration(task.Optimizer, calc);
          } catch (...) {
            task.ClosestError = std::current_exception();
          }
        }
        Signal(task.ClosestReady);
      }
    }
  }

  TDiaProject& project_;
  const IDesignData& data_;
  std::vector<TAreaRun> areas_;
  std::vector<std::unique_ptr<TZoneTask>> tasks_;
  std::vector<TQueueItem> queue_;
  std::unique_ptr<std::atomic<bool>[]> finished_;  // of every entry of the queue
  std::size_t limit_ = 0;                          // the entries the workers take
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> firstFailed_{std::numeric_limits<std::size_t>::max()};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
};

// The chosen areas, on the zone pool when it helps, otherwise one zone after the other.
// An error ends the run and is kept in the last area's outcome.
std::vector<TAreaOptimization> OptimizeAreaRuns(TDiaProject& project, const IDesignData& data,
                                                const std::vector<TAreaRun>& areas,
                                                const TOptimizationProgressHandler& progress,
                                                int areaCount, int jobs, const TZoneSet& keep) {
  const int threads = OptimizerJobs(jobs);
  if (threads > 1) {
    TZonePool pool(project, data);
    bool usePool = false;
    try {
      usePool = pool.Prepare(areas, threads, keep);
    } catch (...) {
      // The run in turn meets the error where it belongs.
    }
    if (usePool) return pool.Run(progress, areaCount, threads);
  }
  std::vector<TAreaOptimization> runs;
  for (const TAreaRun& area : areas) {
    runs.push_back(
        OptimizeAreaInTurn(project, *area.Area, data, progress, area.Index, areaCount, jobs, keep));
    if (runs.back().Cancelled || runs.back().Error) break;
  }
  return runs;
}

std::vector<TAreaOptimization> Thrown(std::vector<TAreaOptimization> runs) {
  for (const TAreaOptimization& run : runs) {
    if (run.Error) std::rethrow_exception(run.Error);
  }
  return runs;
}

}  // namespace

TAreaOptimization OptimizeArea(TDiaProject& project, TArea& area, const IDesignData& data,
                               const TOptimizationProgressHandler& progress, int areaIndex,
                               int areaCount, int jobs) {
  return Thrown(
             OptimizeAreaRuns(project, data, {{&area, areaIndex}}, progress, areaCount, jobs, {}))
      .front();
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
    case TZoneRunOutcome::SkippedNoLength:
      return "no length, not designed";
    case TZoneRunOutcome::KeptByUser:
      return "kept, chosen by hand";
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
    case TZoneRunOutcome::SkippedNoLength:
      return LookupText(text, {"R_OutcomeNoLength", ZoneRunOutcomeText(outcome)});
    case TZoneRunOutcome::KeptByUser:
      return LookupText(text, {"R_OutcomeKeptByUser", ZoneRunOutcomeText(outcome)});
    case TZoneRunOutcome::NotRun:
      break;
  }
  return LookupText(text, {"R_OutcomeNotRun", ZoneRunOutcomeText(outcome)});
}

std::vector<TAreaOptimization> OptimizeAreas(TDiaProject& project, const IDesignData& data,
                                             const std::vector<int>& areas,
                                             const TOptimizationProgressHandler& progress,
                                             int jobs) {
  return Thrown(RunOptimization(project, data, areas, {}, progress, jobs));
}

std::vector<TAreaOptimization> RunOptimization(TDiaProject& project, const IDesignData& data,
                                               const std::vector<int>& areas, const TZoneSet& keep,
                                               const TOptimizationProgressHandler& progress,
                                               int jobs) {
  TDeck& deck = project.Deck();
  for (int a : areas) {
    if (a < 0 || a >= deck.AreaCount()) {
      throw EArgumentError("no area " + std::to_string(a) + " in the deck");
    }
  }
  std::vector<TAreaRun> runs;
  for (int a : areas) runs.push_back({&deck.Areas(a), a});
  return OptimizeAreaRuns(project, data, runs, progress, deck.AreaCount(), jobs, keep);
}

std::vector<TAreaOptimization> OptimizeProject(TDiaProject& project, const IDesignData& data,
                                               const TOptimizationProgressHandler& progress,
                                               int jobs) {
  std::vector<int> all;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) all.push_back(a);
  return OptimizeAreas(project, data, all, progress, jobs);
}

}  // namespace vzdia

namespace vzdia {

void TakeZoneOutcome(TZone& zone, TZoneRunOutcome outcome,
                     std::unique_ptr<TDiaSolutions> solutions) {
  if (outcome == TZoneRunOutcome::SkippedNoLength) {
    LeaveZoneWithoutLength(zone);
  } else if (outcome == TZoneRunOutcome::Optimized && solutions && solutions->Count() > 0) {
    TakeSolutions(zone, std::move(solutions));
  }
}

bool HasHandChosenSolution(const TZone& zone) {
  if (!zone.HasSolution() || HasNoLength(zone) || IsFixedWeld(zone)) return false;
  const TDiaSolutions* solutions = zone.OtherSolutions();
  return !solutions || solutions->Count() == 0 || !SameConfiguration(zone, *solutions->Items(0));
}

TZoneSet HandChosenZones(const TDiaProject& project, const std::vector<int>& areas) {
  TZoneSet zones;
  const TDeck& deck = project.Deck();
  for (int a : areas) {
    if (a < 0 || a >= deck.AreaCount()) continue;
    const TArea& area = deck.Areas(a);
    for (int i = 0; i < area.ZoneCount(); ++i) {
      if (HasHandChosenSolution(area.Zones(i))) zones.insert({a, i});
    }
  }
  return zones;
}

std::string KeepHandChosenQuestion(const TZoneSet& zones, const TTextLookup& text) {
  std::string names;
  for (const auto& [area, zone] : zones) {
    if (!names.empty()) names += "; ";
    names += ZoneTitle(area, zone, text);
  }
  std::string question = LookupText(
      text, {"G_Msg_KeepHandChosen",
             "Solutions chosen by hand: %1.\n\nThe optimization designs every zone anew and "
             "would replace them with the optimum. Replace them, or keep them and design the "
             "other zones only?"});
  if (const std::size_t at = question.find("%1"); at != std::string::npos) {
    question.replace(at, 2, names);
  }
  return question;
}

}  // namespace vzdia
