#pragma once

// The progress window of an optimization run: the zone being optimized, named by area and
// number, with its number of configurations, a bar of the zone's configurations (in steps of
// 10) and a bar of the run's zones, and a Cancel button.
//
// RunOptimizationCommand runs the optimizer on a worker thread over a copy of the project
// (TOptimizationJob): the window is modal while the worker runs, keeps painting from the
// event loop of its own exec() and hears of the worker's progress through queued signals.
// Cancel (or Escape, or closing the window) sets a flag the worker reads between
// configurations. The project is changed only afterwards, on the GUI thread, as one undo step
// through the page command; a cancelled run leaves it as it was.

#include <QDialog>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/OptimizationRun.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vzdia {

class TLocalizationManager;
class TOptimizationJob;
struct TPageContext;

class TFrmOptiProgress : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmOptiProgress(const TLocalizationManager& localization, QWidget* parent = nullptr);

  // The zones of the run: the zone count of each area by its index in the deck, in the order
  // of the run. The zone bar counts them all.
  void SetRun(const std::vector<int>& areas, const std::vector<int>& zoneCounts);
  // A zone starts: its label, the zone bar and an empty configuration bar.
  void SetZone(int areaIndex, int zoneIndex, long long configurations);
  // The configuration bar: at the last step of 10 configurations, or at the end.
  void SetConfigurations(long long done, long long total);
  // May be read on any thread.
  bool CancelRequested() const { return cancelRequested_.load(); }

  QLabel* ProgressLabel() const { return progressLabel_; }
  QProgressBar* ConfigurationBar() const { return progressBar_; }
  QProgressBar* ZoneBar() const { return totalBar_; }
  QPushButton* CancelButton() const { return cancelButton_; }

  // Called with every new window, before it is shown (tests reach the window through it).
  static std::function<void(TFrmOptiProgress&)>& CreatedHook();
  // Called on the worker thread with every progress report of the run, before the window hears
  // of it (tests slow the worker down with it).
  static std::function<void(const TOptimizationProgress&)>& WorkerHook();

 signals:
  void ZoneStarted(int areaIndex, int zoneIndex);
  // Emitted on the worker thread; the window takes it queued on its own.
  void ProgressReported(int areaIndex, int zoneIndex, qlonglong done, qlonglong total);

 public slots:
  // Cancel, Escape and closing the window ask the run to stop; the window closes when the
  // worker has ended.
  void reject() override;

 private:
  void OnProgress(int areaIndex, int zoneIndex, qlonglong done, qlonglong total);

  const TLocalizationManager& localization_;
  QLabel* progressLabel_;
  QProgressBar* progressBar_;
  QLabel* totalLabel_;
  QProgressBar* totalBar_;
  QPushButton* cancelButton_;
  std::atomic<bool> cancelRequested_{false};
  std::map<int, int> zonesBefore_;  // by area index: the run's zones of the areas before
  int zoneCount_ = 1;
  int shownArea_ = -1;
  int shownZone_ = -1;
};

// Runs the job on a worker thread with the progress window shown modally over parent, and
// returns when the worker has ended (finished, cancelled or failed: see the job's outcome).
// Nothing but the job's copy of the project is touched.
void RunOptimizationJob(TOptimizationJob& job, const IDesignData& data,
                        const TLocalizationManager& localization, QWidget* parent);

// Start Optimization and Optimize All Areas: optimizes the areas (indexes in the deck) of the
// document's project, except the zones to keep, on a worker with the progress window; then
// takes the outcome into the project on this thread as one undo step of the page command,
// which shows an error of the run (the zones finished before it keep their solutions).
// Returns the outcome; empty after Cancel (the project is as it was) or an error.
std::vector<TAreaOptimization> RunOptimizationCommand(const TPageContext& context,
                                                      const std::vector<int>& areas,
                                                      const TZoneSet& keep, QWidget* parent);

// Asks before a run replaces the solutions chosen by hand in the given zones (AskMessage, with
// the buttons Replace, Keep and Cancel): the zones to keep, empty after Replace; none after
// Cancel (no run). No question for no zones.
std::optional<TZoneSet> AskZonesToKeep(const TLocalizationManager& localization,
                                       const TZoneSet& handChosen);

}  // namespace vzdia
