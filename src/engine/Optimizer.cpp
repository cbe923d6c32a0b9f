/*
 * Searches a zone's candidate configurations for the cheapest admissible ones. TPosition numbers
 * them as an odometer over thickness, pattern, frame fastener, sidelap fastener and sidelap count
 * or spacing, and Apply writes one into the design input. Each configuration is calculated, and
 * admissible results are priced and inserted by cost into a bounded TDiaSolutions. Run either
 * walks the odometer on the calling thread through Reset, HasMore and Next, or has worker threads
 * calculate blocks with RunBlock while the calling thread merges them in order through
 * TBlockMerge, reproducing the single-thread solutions, errors and progress calls.
 */
#include "engine/Optimizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/FloatOps.h"

namespace vzdia {

std::unique_ptr<TDiaSolution> TDiaSolution::Clone() const {
  auto copy = std::make_unique<TDiaSolution>();
  copy->Assign(*this);
  return copy;
}

void TDiaSolution::Assign(const TDiaSolution& source) {
  if (this == &source) return;
  DeckThickness = source.DeckThickness;
  // CloneSDI gives each solution its own copy of the result; a null result stays null.
  Result = source.Result ? source.Result->CloneSDI() : nullptr;
  Pattern = source.Pattern;
  FrameFastener = source.FrameFastener;
  SidelapFastener = source.SidelapFastener;
  SidelapSpacing = source.SidelapSpacing;
  SidelapsPerSpan = source.SidelapsPerSpan;
  TotalCost = source.TotalCost;
}

void TDiaSolutions::Add(std::unique_ptr<TDiaSolution> solution) {
  items_.push_back(std::move(solution));
}

void TDiaSolutions::Insert(int index, std::unique_ptr<TDiaSolution> solution) {
  if (index < 0 || index > Count()) throw EIndexOutOfBounds("Index out of bounds");
  items_.insert(items_.begin() + index, std::move(solution));
}

void TDiaSolutions::Delete(int index) {
  if (index < 0 || index >= Count()) throw EIndexOutOfBounds("Index out of bounds");
  items_.erase(items_.begin() + index);
}

std::vector<std::unique_ptr<TDiaSolution>> TDiaSolutions::TakeAll() {
  return std::exchange(items_, {});
}

TDiaSolution* TDiaSolutions::Items(int index) const {
  if (index < 0 || index >= Count()) throw EIndexOutOfBounds("Index out of bounds");
  return items_[index].get();
}

int TDiaOptimizerParams::AddThickness(double thickness) {
  // Adding a 0 moment keeps panelMoments_ parallel to thicknesses_, so PanelMoment(i) pairs with
  // Thickness(i).
  panelMoments_.Add(0.0);
  return thicknesses_.Add(thickness);
}

void TDiaOptimizerParams::SetPanelMoment(int index, double moment) {
  panelMoments_.Put(index, moment);
}

int TDiaOptimizerParams::AddPattern(const TFastenerPattern* pattern) {
  patterns_.push_back(pattern);
  return PatternCount() - 1;
}

int TDiaOptimizerParams::AddFrameFastener(const TFrameFastener* fastener) {
  frameFasteners_.push_back(fastener);
  return FrameFastenerCount() - 1;
}

int TDiaOptimizerParams::AddSidelapFastener(const TSidelapFastener* fastener) {
  sidelapFasteners_.push_back(fastener);
  return SidelapFastenerCount() - 1;
}

int TDiaOptimizerParams::AddSidelapCount(std::uint16_t count) {
  sidelapCounts_.push_back(count);
  return SidelapCountCount() - 1;
}

int TDiaOptimizerParams::AddSidelapSpacing(double spacing) {
  return sidelapSpacings_.Add(spacing);
}

void TDiaOptimizerParams::ClearThicknesses() {
  thicknesses_.Clear();
  panelMoments_.Clear();
}

const TFastenerPattern* TDiaOptimizerParams::Pattern(int index) const {
  return CheckedItem(patterns_, index);
}

const TFrameFastener* TDiaOptimizerParams::FrameFastener(int index) const {
  return CheckedItem(frameFasteners_, index);
}

const TSidelapFastener* TDiaOptimizerParams::SidelapFastener(int index) const {
  return CheckedItem(sidelapFasteners_, index);
}

std::uint16_t TDiaOptimizerParams::SidelapCount(int index) const {
  return CheckedItem(sidelapCounts_, index);
}

long long TDiaOptimizerParams::NumCombinations() const {
  const long long last = UseSpacing ? SidelapSpacingCount() : SidelapCountCount();
  // Only the first factor is widened, but the product is still taken in long long. Any empty axis
  // gives 0; for example 3 x 2 x 4 x 2 x 5 gives 240.
  return static_cast<long long>(ThicknessCount()) * PatternCount() * FrameFastenerCount() *
         SidelapFastenerCount() * last;
}

namespace {

int LastAxisCount(const TDiaOptimizerParams& p) {
  return p.UseSpacing ? p.SidelapSpacingCount() : p.SidelapCountCount();
}

}  // namespace

bool TDiaOptimizer::TPosition::Advance(const TDiaOptimizerParams& p) {
  // An odometer whose rightmost wheel (the sidelap count or spacing) turns fastest.
  if (++last < LastAxisCount(p)) return false;
  // A wheel past its count goes back to 0 and carries into the wheel on its left.
  last = 0;
  if (++sidelapFastener < p.SidelapFastenerCount()) return false;
  sidelapFastener = 0;
  if (++frameFastener < p.FrameFastenerCount()) return false;
  frameFastener = 0;
  if (++pattern < p.PatternCount()) return false;
  pattern = 0;
  if (++thickness < p.ThicknessCount()) return false;
  // Returns true only when thickness wraps, with every wheel back at 0. With counts 2,1,1,1,2 from
  // thickness to last, the fourth call from zero returns true.
  thickness = 0;
  return true;
}

void TDiaOptimizer::TPosition::Apply(const TDiaOptimizerParams& p, TDiaDesignInput& in) const {
  in.Thickness = p.Thickness(thickness);
  in.PanelMoment = p.PanelMoment(thickness);
  in.Pattern = p.Pattern(pattern);
  in.FrameFastener = p.FrameFastener(frameFastener);
  in.SidelapFastener = p.SidelapFastener(sidelapFastener);
  // The count per span is Span*12 over the spacing and may be fractional: Span 10 and spacing 24
  // give 5.0. A zero spacing raises EZeroDivide through fp::Div when the span is finite and
  // non-zero.
  in.SidelapsPerSpan =
      p.UseSpacing ? fp::Div(in.Span * 12.0, p.SidelapSpacing(last)) : p.SidelapCount(last);
}

TDiaOptimizer::TPosition TDiaOptimizer::TPosition::Of(const TDiaOptimizerParams& p,
                                                      long long index) {
  // Reads index as a mixed-radix number whose lowest digit is the last axis, the wheel Advance
  // turns fastest. Counts 2,1,1,3,4 from thickness to last with index 17 give thickness 1, sidelap
  // fastener 1 and last 1. Every count must be non-zero; Run returns earlier when the product is
  // 0.
  TPosition position;
  auto digit = [&index](int count) {
    const int value = static_cast<int>(index % count);
    index /= count;
    return value;
  };
  position.last = digit(LastAxisCount(p));
  position.sidelapFastener = digit(p.SidelapFastenerCount());
  position.frameFastener = digit(p.FrameFastenerCount());
  position.pattern = digit(p.PatternCount());
  position.thickness = digit(p.ThicknessCount());
  return position;
}

void TDiaOptimizer::Reset() {
  done_ = 0;
  position_ = TPosition();
  ApplyCurrent();
  current_ = 1;
}

void TDiaOptimizer::Next() {
  // done_ turns 1 when the odometer wraps, which ends HasMore; current_ then ends at total + 1.
  if (position_.Advance(*Params)) ++done_;
  ApplyCurrent();
  ++current_;
}

void TDiaOptimizer::ApplyCurrent() {
  position_.Apply(*Params, *Input);
}

namespace {

// Rounds half to even, as the connector count of a spacing is stored.
std::int32_t RoundHalfEven(double value) {
  // Non-finite or out-of-int32 values raise EInvalidOp. std::nearbyint in the default rounding
  // mode rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) fp::ThrowInvalidOp();
  return static_cast<std::int32_t>(std::nearbyint(value));
}

std::unique_ptr<TDiaDesignResultSDI> AsSDIResult(std::unique_ptr<TDiaDesignResult> result) {
  if (auto* sdi = dynamic_cast<TDiaDesignResultSDI*>(result.get())) {
    result.release();
    return std::unique_ptr<TDiaDesignResultSDI>(sdi);
  }
  auto converted = std::make_unique<TDiaDesignResultSDI>();
  converted->Assign(*result);
  return converted;
}

std::unique_ptr<TDiaSolution> NewSolution(const TDiaOptimizerParams& p,
                                          const TDiaOptimizer::TPosition& position,
                                          const TDiaDesignInput& input,
                                          std::unique_ptr<TDiaDesignResult> result, double cost) {
  auto solution = std::make_unique<TDiaSolution>();
  solution->DeckThickness = input.Thickness;
  solution->Result = AsSDIResult(std::move(result));
  solution->Pattern = input.Pattern;
  solution->FrameFastener = input.FrameFastener;
  solution->SidelapFastener = input.SidelapFastener;
  if (p.UseSpacing) {
    // Rounds the fractional count, so 6.5 is stored as 6.
    solution->SidelapsPerSpan = RoundHalfEven(input.SidelapsPerSpan);
    solution->SidelapSpacing = p.SidelapSpacing(position.last);
  } else {
    solution->SidelapsPerSpan = p.SidelapCount(position.last);
    solution->SidelapSpacing = input.SidelapSpacing();
  }
  solution->TotalCost = cost;
  return solution;
}

// The first position whose solution costs more than cost, or the length of the list. The list
// is sorted by cost, so a full list keeps nothing that is not cheaper than its last solution;
// a NaN raises as the scan from the first solution does.
int InsertionIndex(const TDiaSolutions& list, double cost, int maxSolutions) {
  const int count = list.Count();
  // A full list whose last cost is not above this one cannot take it, so the scan is skipped. An
  // empty list makes no comparison, so a NaN cost gets in and the next comparison with it raises.
  if (maxSolutions > 0 && count >= maxSolutions &&
      !fp::Gt(list.Items(count - 1)->TotalCost, cost)) {
    return count;
  }
  int index = 0;
  while (index < count && !fp::Gt(list.Items(index)->TotalCost, cost)) ++index;
  return index;
}

// Inserts the solution at its place when it is among the maxSolutions cheapest.
void Keep(TDiaSolutions& list, int index, std::unique_ptr<TDiaSolution> solution,
          int maxSolutions) {
  // Inserts, then trims: with max 2 and costs 5, 8, a cost 6 at index 1 gives 5, 6, 8, and the 8
  // is deleted.
  if (maxSolutions <= 0 || index < maxSolutions) list.Insert(index, std::move(solution));
  if (maxSolutions > 0 && list.Count() > maxSolutions) list.Delete(list.Count() - 1);
}

// Configurations per block of a run on worker threads.
constexpr long long kMinBlock = 512;

}  // namespace

int MachineJobs() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int TDiaOptimizer::WorkerCount(long long total) const {
  // Workers are used only from two minimum blocks (1024 configurations) up, with at most one per
  // 512: total 3000 and Jobs 8 give 5.
  if (Jobs <= 1 || total < 2 * kMinBlock) return 1;
  if (!Calc->RunsInParallel() || !Estimator->RunsInParallel()) return 1;
  return static_cast<int>(std::min<long long>(Jobs, total / kMinBlock));
}

std::unique_ptr<TDiaSolutions> TDiaOptimizer::Run() {
  const long long total = Params->NumCombinations();
  if (total == 0) return std::make_unique<TDiaSolutions>();
  if (Calc == nullptr || Estimator == nullptr) {
    throw EArgumentError("The optimizer has no calculation or cost estimator");
  }
  const int workers = WorkerCount(total);
  return workers <= 1 ? RunOnThisThread(total) : RunOnWorkers(total, workers);
}

std::unique_ptr<TDiaSolutions> TDiaOptimizer::RunOnThisThread(long long total) {
  auto solutions = std::make_unique<TDiaSolutions>();
  const TDiaOptimizerParams& p = *Params;
  const std::unique_ptr<TDiaRunCalc> calc = Calc->NewRunCalc();
  Reset();
  while (HasMore()) {
    const TDiaDesignResult* result = calc->Calculate(*Input);
    // The progress call falls between the calculation and the estimate, for every configuration.
    // RunBlock's calculated flag and ErrorProgress count calls in the same order.
    if (OnProgress && !OnProgress(*this, current_, total)) {
      throw EOptimizationCancelled("Optimization cancelled");
    }
    // A configuration the calculation gives no result for is not admissible.
    if (result && result->IsOk()) {
      const double cost = Estimator->Estimate(*Input, result);
      const int index = InsertionIndex(*solutions, cost, MaxSolutions);
      if (MaxSolutions <= 0 || index < MaxSolutions) {
        Keep(*solutions, index, NewSolution(p, position_, *Input, calc->TakeResult(), cost),
             MaxSolutions);
      }
    }
    Next();
  }
  return solutions;
}

void TDiaOptimizer::RunBlock(TDiaRunCalc& calc, TOptimizerBlock& out,
                             const std::function<bool(long long)>& report) const {
  const TDiaOptimizerParams& p = *Params;
  TDiaDesignInput input = *Input;
  long long unreported = 0;
  long long i = out.Begin;
  bool calculated = false;  // the configuration i is past its progress call
  try {
    TPosition position = TPosition::Of(p, out.Begin);
    position.Apply(p, input);
    for (; i < out.End; ++i) {
      calculated = false;
      const TDiaDesignResult* result = calc.Calculate(input);
      calculated = true;
      if (result && result->IsOk()) {
        const double cost = Estimator->Estimate(input, result);
        // TBlockMerge uses the first and second admissible configurations to find where a
        // single-thread run compares a NaN cost.
        if (out.FirstAdmissible < 0) {
          out.FirstAdmissible = i;
          out.FirstIsNaN = std::isnan(cost);
        } else if (out.SecondAdmissible < 0) {
          out.SecondAdmissible = i;
        }
        // A NaN cost never enters Kept, where the next comparison would raise. Only the block's
        // first admissible one is kept aside, because a single-thread run inserts it unchecked
        // when its list is still empty.
        if (std::isnan(cost)) {
          if (out.FirstNaN < 0) out.FirstNaN = i;
          if (out.FirstAdmissible == i) {
            out.FirstNaNSolution = NewSolution(p, position, input, calc.TakeResult(), cost);
          }
        } else {
          const int index = InsertionIndex(out.Kept, cost, MaxSolutions);
          if (MaxSolutions <= 0 || index < MaxSolutions) {
            Keep(out.Kept, index, NewSolution(p, position, input, calc.TakeResult(), cost),
                 MaxSolutions);
          }
        }
      }
      // A false answer leaves Finished false and returns without the final report.
      if (++unreported == 256) {
        const bool goOn = report(unreported);
        unreported = 0;
        if (!goOn) return;
      }
      // Advances only while configurations remain, so nothing past the block is applied; applying
      // it could raise for a configuration the block does not own.
      if (i + 1 < out.End) {
        position.Advance(p);
        position.Apply(p, input);
      }
    }
  } catch (...) {
    out.Error = std::current_exception();
    // Counts the configurations past their progress call. An error in Calculate at Begin+6 gives
    // 6; an error in Estimate, or in applying the next configuration, gives 7.
    out.ErrorProgress = i - out.Begin + (calculated ? 1 : 0);
  }
  out.Finished = true;
  report(unreported);
}

long long TBlockMerge::Add(TOptimizerBlock& block) {
  // Where a run on one thread compares a NaN cost with a kept solution, if within the block.
  long long raisesAt = -1;
  if (block.FirstAdmissible >= 0) {
    if (!anyAdmissible_) {
      // Nothing is admissible yet, so the block's first admissible configuration enters an empty
      // list unchecked. If it is NaN, the second compares with it; otherwise the first NaN cost
      // compares with a number.
      raisesAt = block.FirstIsNaN ? block.SecondAdmissible : block.FirstNaN;
    } else {
      // A NaN already in the list makes the block's first admissible configuration raise;
      // otherwise its first NaN cost does.
      raisesAt = firstWasNaN_ ? block.FirstAdmissible : block.FirstNaN;
    }
  }
  const long long size = block.End - block.Begin;
  // The comparison comes before an error of the same configuration after its progress call.
  if (raisesAt >= 0 && (!block.Error || raisesAt - block.Begin + 1 <= block.ErrorProgress)) {
    try {
      fp::ThrowInvalidOp();
    } catch (...) {
      failure_ = std::current_exception();
    }
    return raisesAt - block.Begin + 1;
  }
  if (block.Error) {
    failure_ = block.Error;
    return block.ErrorProgress;
  }
  if (block.FirstAdmissible >= 0 && !anyAdmissible_) {
    anyAdmissible_ = true;
    firstWasNaN_ = block.FirstIsNaN;
    // A NaN first reaches this point only with SecondAdmissible at -1, so the block has no other
    // admissible configuration to merge.
    if (firstWasNaN_) {
      solutions_->Add(std::move(block.FirstNaNSolution));
      return size;
    }
  }
  // Kept is in cost order and comes later in the enumeration than the list, so inserting in turn
  // matches the single-thread order. Once one solution falls beyond the limit, the rest do too.
  for (std::unique_ptr<TDiaSolution>& solution : block.Kept.TakeAll()) {
    const int index = InsertionIndex(*solutions_, solution->TotalCost, maxSolutions_);
    if (maxSolutions_ > 0 && index >= maxSolutions_) break;
    Keep(*solutions_, index, std::move(solution), maxSolutions_);
  }
  return size;
}

std::unique_ptr<TDiaSolutions> TBlockMerge::Take() {
  if (failure_) std::rethrow_exception(failure_);
  return std::move(solutions_);
}

namespace {

// The shared state of a run on worker threads.
struct TWorkerRun {
  TWorkerRun(const TDiaOptimizer& o, long long count) : optimizer(o), total(count) {}

  const TDiaOptimizer& optimizer;
  long long total;
  long long blockSize = 0;
  std::vector<TOptimizerBlock> blocks;
  std::unique_ptr<std::atomic<bool>[]> finished;  // of every block, set under the mutex

  std::atomic<int> nextBlock{0};
  std::atomic<int> firstFailedBlock{std::numeric_limits<int>::max()};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable changed;

  void Work(TDiaRunCalc& calc);
  // Waits until the block is finished.
  void Await(std::size_t block) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return finished[block].load(); });
  }
};

void TWorkerRun::Work(TDiaRunCalc& calc) {
  for (;;) {
    const int block = nextBlock.fetch_add(1);
    if (block >= static_cast<int>(blocks.size()) || stop.load()) break;
    // A block after a failed one cannot change the outcome.
    if (block > firstFailedBlock.load()) continue;
    TOptimizerBlock& out = blocks[block];
    optimizer.RunBlock(calc, out,
                       [this](long long) { return !stop.load(std::memory_order_relaxed); });
    // The block is not marked finished; stop is set only once the calling thread no longer waits.
    if (!out.Finished) break;  // stopped
    if (out.Error) {
      int failed = firstFailedBlock.load();
      // Lowers firstFailedBlock to the smallest failing index. A failed exchange reloads failed
      // and retries while this block is still lower.
      while (block < failed && !firstFailedBlock.compare_exchange_weak(failed, block)) {
      }
    }
    {
      std::lock_guard lock(mutex);
      // Set under the mutex so Await cannot test the flag and then miss the notification.
      finished[block] = true;
    }
    changed.notify_one();
  }
}

}  // namespace

std::unique_ptr<TDiaSolutions> TDiaOptimizer::RunOnWorkers(long long total, int workers) {
  Reset();
  TWorkerRun run(*this, total);
  // Blocks small enough to share the work out evenly and to report progress often.
  run.blockSize = std::clamp(total / (16LL * workers), kMinBlock, kMaxConfigurationsPerBlock);
  run.blocks.resize(static_cast<std::size_t>((total + run.blockSize - 1) / run.blockSize));
  for (std::size_t b = 0; b < run.blocks.size(); ++b) {
    run.blocks[b].Begin = static_cast<long long>(b) * run.blockSize;
    run.blocks[b].End = std::min(total, run.blocks[b].Begin + run.blockSize);
  }
  run.finished = std::make_unique<std::atomic<bool>[]>(run.blocks.size());

  std::vector<std::unique_ptr<TDiaRunCalc>> calcs;
  // One run calculation per worker, declared outside the thread scope so they outlive the joined
  // threads.
  for (int w = 0; w < workers; ++w) calcs.push_back(Calc->NewRunCalc());
  TBlockMerge merge(MaxSolutions);
  {
    std::vector<std::jthread> threads;
    // Whatever ends this block stops the workers before they are joined.
    struct TStopOnExit {
      TWorkerRun& run;
      ~TStopOnExit() { run.stop = true; }
    };
    for (int w = 0; w < workers; ++w) {
      threads.emplace_back([&run, calc = calcs[w].get()] { run.Work(*calc); });
    }
    // Declared after threads, so it is destroyed first and sets stop before the jthreads join,
    // whether the scope ends normally or by cancellation.
    TStopOnExit stopOnExit{run};

    // The blocks in order, each reported as a run on one thread reports its configurations,
    // up to the place where that run raises.
    long long reported = 0;
    for (std::size_t b = 0; b < run.blocks.size() && !merge.Failure(); ++b) {
      run.Await(b);
      const long long count = merge.Add(run.blocks[b]);
      for (long long c = 0; c < count; ++c) {
        current_ = ++reported;
        // The handler gets each number from 1 in turn; a cancellation unwinds through stopOnExit,
        // which stops the workers.
        if (OnProgress && !OnProgress(*this, current_, total)) {
          throw EOptimizationCancelled("Optimization cancelled");
        }
      }
    }
  }

  auto solutions = merge.Take();
  // Where a run on one thread leaves the enumeration.
  position_ = TPosition();
  ApplyCurrent();
  done_ = 1;
  current_ = total + 1;
  return solutions;
}

}  // namespace vzdia
