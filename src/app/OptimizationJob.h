#pragma once

// An optimization run on its own copy of the project, so that a worker thread can calculate
// while the windows keep showing the project: the job is made on the thread that owns the
// project (it copies the project through its file's bytes), runs on any thread (it reads and
// changes nothing but its copy and the read-only product data), and its outcome is taken into
// the project on the owning thread, all in one go.
//
// Taken into the project, the outcome is that of RunOptimization on the project itself: the
// same solutions, in the same order, with the project's own catalog records.

#include <memory>
#include <vector>

#include "app/OptimizationRun.h"

namespace vzdia {

class IProductCatalog;

class TOptimizationJob {
 public:
  // Copies the project; its references are resolved against the catalog the project was read
  // with. areas: indexes in the deck; keep: the zones the run leaves as they are.
  // EArgumentError for an area outside the deck.
  TOptimizationJob(const TDiaProject& project, const IProductCatalog& catalog,
                   std::vector<int> areas, TZoneSet keep = {});
  ~TOptimizationJob();
  TOptimizationJob(const TOptimizationJob&) = delete;
  TOptimizationJob& operator=(const TOptimizationJob&) = delete;

  const std::vector<int>& Areas() const { return areas_; }
  const TZoneSet& Keep() const { return keep_; }
  // The zone count of each area of the run, in the order of Areas().
  std::vector<int> ZoneCounts() const;

  // Runs the optimization on the copy (RunOptimization); progress is called on the running
  // thread, returning false cancels. An error of the run ends it and is kept in the outcome,
  // never thrown.
  void Run(const IDesignData& data, const TOptimizationProgressHandler& progress = {},
           int jobs = 0);
  bool Finished() const { return finished_; }
  bool Cancelled() const;
  const std::vector<TAreaOptimization>& Outcome() const { return runs_; }

  // Takes the outcome into the project the job was made from, unchanged since: after a
  // cancelled run nothing; otherwise the zones the run finished change as the run changed them
  // in the copy. Returns the outcome, its closest configurations referring to the project's
  // records; then throws the error that ended the run, if any (the zones finished before it keep
  // their solutions).
  std::vector<TAreaOptimization> TakeInto(TDiaProject& project) const;

  struct TZoneRecords;

 private:
  std::unique_ptr<TDiaProject> copy_;
  std::vector<std::vector<TZoneRecords>> records_;  // of the copy's zones before the run
  std::vector<int> areas_;
  TZoneSet keep_;
  std::vector<TAreaOptimization> runs_;
  bool finished_ = false;
};

}  // namespace vzdia
