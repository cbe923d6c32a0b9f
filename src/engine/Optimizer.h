#pragma once

// The cost optimizer: tries every combination of the candidate values of one zone, keeps the
// admissible ones ordered by cost (cheapest first), at most MaxSolutions of them.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/CatalogRecords.h"
#include "engine/CostEstimator.h"
#include "engine/DesignCalc.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"
#include "engine/Exceptions.h"
#include "engine/Vectors.h"

namespace vzdia {

class TDiaSolution {
 public:
  TDiaSolution() = default;
  TDiaSolution(const TDiaSolution& other) { Assign(other); }
  TDiaSolution& operator=(const TDiaSolution& other) {
    Assign(other);
    return *this;
  }
  virtual ~TDiaSolution() = default;

  double DeckThickness = 0;                     // in.
  std::unique_ptr<TDiaDesignResultSDI> Result;  // owned
  const TFastenerPattern* Pattern = nullptr;
  const TFrameFastener* FrameFastener = nullptr;
  const TSidelapFastener* SidelapFastener = nullptr;
  double SidelapSpacing = 0;  // in.
  std::int32_t SidelapsPerSpan = 0;
  double TotalCost = 0;

  virtual std::unique_ptr<TDiaSolution> Clone() const;
  // Copies every field; the receiver takes a clone of the source's result.
  virtual void Assign(const TDiaSolution& source);
};

// Ordered list of solutions; owns its elements.
class TDiaSolutions {
 public:
  void Add(std::unique_ptr<TDiaSolution> solution);
  void Insert(int index, std::unique_ptr<TDiaSolution> solution);
  void Delete(int index);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EIndexOutOfBounds for a bad index.
  TDiaSolution* Items(int index) const;
  // Hands every solution to the caller, in order, and leaves the list empty.
  std::vector<std::unique_ptr<TDiaSolution>> TakeAll();

 private:
  std::vector<std::unique_ptr<TDiaSolution>> items_;
};

class TDiaOptimizerParams {
 public:
  int AddThickness(double thickness);  // panel moment 0 until set
  void SetPanelMoment(int index, double moment);
  int AddPattern(const TFastenerPattern* pattern);
  int AddFrameFastener(const TFrameFastener* fastener);
  int AddSidelapFastener(const TSidelapFastener* fastener);
  int AddSidelapCount(std::uint16_t count);
  int AddSidelapSpacing(double spacing);

  void ClearThicknesses();  // also clears the panel moments
  void ClearPatterns() { patterns_.clear(); }
  void ClearFrameFasteners() { frameFasteners_.clear(); }
  void ClearSidelapFasteners() { sidelapFasteners_.clear(); }
  void ClearSidelapCounts() { sidelapCounts_.clear(); }
  void ClearSidelapSpacings() { sidelapSpacings_.Clear(); }

  int ThicknessCount() const { return thicknesses_.Count(); }
  int PatternCount() const { return static_cast<int>(patterns_.size()); }
  int FrameFastenerCount() const { return static_cast<int>(frameFasteners_.size()); }
  int SidelapFastenerCount() const { return static_cast<int>(sidelapFasteners_.size()); }
  int SidelapCountCount() const { return static_cast<int>(sidelapCounts_.size()); }
  int SidelapSpacingCount() const { return sidelapSpacings_.Count(); }

  double Thickness(int index) const { return thicknesses_.Get(index); }
  double PanelMoment(int index) const { return panelMoments_.Get(index); }
  const TFastenerPattern* Pattern(int index) const;
  const TFrameFastener* FrameFastener(int index) const;
  const TSidelapFastener* SidelapFastener(int index) const;
  std::uint16_t SidelapCount(int index) const;
  double SidelapSpacing(int index) const { return sidelapSpacings_.Get(index); }

  // thicknesses x patterns x frame fasteners x sidelap fasteners x (spacings or counts)
  long long NumCombinations() const;

  bool UseSpacing = false;

 private:
  TDoubleVector thicknesses_;
  TDoubleVector panelMoments_;
  std::vector<const TFastenerPattern*> patterns_;
  std::vector<const TFrameFastener*> frameFasteners_;
  std::vector<const TSidelapFastener*> sidelapFasteners_;
  std::vector<std::uint16_t> sidelapCounts_;
  TDoubleVector sidelapSpacings_;
};

// One block of a zone's configurations, [Begin, End) by their numbers from 0 in the
// enumeration, calculated apart from the others (on another thread, say): what a run on one
// thread needs of it to go on as if it had calculated the block itself. See
// TDiaOptimizer::RunBlock and TBlockMerge.
struct TOptimizerBlock {
  long long Begin = 0;
  long long End = 0;
  TDiaSolutions Kept;  // the cheapest of the block with a cost that is a number, in cost order
  long long FirstAdmissible = -1;
  bool FirstIsNaN = false;
  std::unique_ptr<TDiaSolution> FirstNaNSolution;  // the first admissible one, of NaN cost
  long long SecondAdmissible = -1;
  long long FirstNaN = -1;  // the first admissible configuration of NaN cost
  std::exception_ptr Error;
  // With an error: the progress calls a run on one thread makes within the block before it.
  long long ErrorProgress = 0;
  bool Finished = false;  // every configuration calculated, or an error
};

// The solutions of a run on one thread, from its blocks taken in enumeration order: the kept
// solutions of each block inserted as that run inserts them, and its errors, including the
// comparison of a NaN cost with a kept solution, raised at the place it would raise them.
class TBlockMerge {
 public:
  explicit TBlockMerge(int maxSolutions) : maxSolutions_(maxSolutions) {}

  // Takes the next finished block. Returns how many progress calls a run on one thread makes
  // within it: its size, or fewer when that run raises within it; Failure() is then what it
  // raises, and no further block may be added.
  long long Add(TOptimizerBlock& block);
  std::exception_ptr Failure() const { return failure_; }
  // The solutions; raises the failure if there was one.
  std::unique_ptr<TDiaSolutions> Take();

 private:
  int maxSolutions_;
  std::unique_ptr<TDiaSolutions> solutions_ = std::make_unique<TDiaSolutions>();
  bool anyAdmissible_ = false;
  bool firstWasNaN_ = false;
  std::exception_ptr failure_;
};

class TDiaOptimizer {
 public:
  // Called for every combination with its number (from 1) and the number of combinations.
  // Returning false asks the run to stop; the run then raises EOptimizationCancelled.
  using ProgressHandler =
      std::function<bool(TDiaOptimizer& sender, long long current, long long total)>;

  TDiaOptimizer()
      : Input(std::make_unique<TDiaDesignInput>()),
        Params(std::make_unique<TDiaOptimizerParams>()) {}

  std::unique_ptr<TDiaDesignInput> Input;       // owned; the caller fills the zone fields
  std::unique_ptr<TDiaOptimizerParams> Params;  // owned
  TDiaDesignCalc* Calc = nullptr;               // not owned
  TDiaCostEstimator* Estimator = nullptr;       // not owned
  int MaxSolutions = 0;                         // 0 or less: unlimited
  ProgressHandler OnProgress;
  // Threads of a run. 1 (or less) calculates every configuration in turn on the calling
  // thread. More share blocks of configurations out to that many worker threads when the zone
  // is large enough and the calculation and the estimator allow it (RunsInParallel); the
  // solutions, their order, the errors raised and the progress calls before them are those of
  // one thread. The calling thread then only reports progress: the handler runs there, is
  // called once for every number from 1 up as the blocks are done in order, and sees the count
  // alone (Input and the enumeration steps are not those of the configuration).
  int Jobs = 1;

  // A new list owned by the caller, the MaxSolutions cheapest admissible configurations.
  // Errors of the calculation or the estimator propagate; nothing partial is returned.
  std::unique_ptr<TDiaSolutions> Run();

  // Calculates the configurations of the block (Begin and End set) with a run calculation of
  // Calc, from Input as the caller filled it, the way Run does; Input itself is not changed.
  // Several blocks may be calculated at once on different threads, each with its own run
  // calculation, when Calc and Estimator run in parallel. report(count) is called after every
  // count configurations and at the end; when it returns false the block stops unfinished.
  void RunBlock(TDiaRunCalc& calc, TOptimizerBlock& block,
                const std::function<bool(long long count)>& report) const;

  void Reset();
  bool HasMore() const { return done_ < 1; }
  void Next();
  void ApplyCurrent();
  long long Current() const { return current_; }

  // The position of one configuration in the enumeration: one index per axis.
  struct TPosition {
    int thickness = 0, pattern = 0, frameFastener = 0, sidelapFastener = 0;
    int last = 0;  // sidelap count or spacing
    // Moves to the next configuration; true when it turned over from the last to the first.
    bool Advance(const TDiaOptimizerParams& params);
    void Apply(const TDiaOptimizerParams& params, TDiaDesignInput& input) const;
    // The position of the configuration with this number, counted from 0.
    static TPosition Of(const TDiaOptimizerParams& params, long long index);
  };

 private:
  std::unique_ptr<TDiaSolutions> RunOnThisThread(long long total);
  std::unique_ptr<TDiaSolutions> RunOnWorkers(long long total, int workers);
  int WorkerCount(long long total) const;

  int done_ = 0;
  TPosition position_;
  long long current_ = 0;
};

VZDIA_DECLARE_EXCEPTION(EOptimizationCancelled, Exception);

// The most configurations a run on several threads calculates as one block: a few milliseconds
// of work, so that the progress handler, called as the blocks are done, is called often.
inline constexpr long long kMaxConfigurationsPerBlock = 1 << 15;

// The machine's processors (at least 1): the jobs of a run when none are asked for.
int MachineJobs();

}  // namespace vzdia
