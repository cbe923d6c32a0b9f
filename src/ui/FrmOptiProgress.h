#pragma once

// The progress window of an optimization run: the zone being optimized with its number of
// configurations, a bar of the zone's configurations (in steps of 10) and a bar of the zones,
// and a Cancel button.
//
// RunAreaOptimization runs the optimizer on the GUI thread, so the model is changed only there,
// and lets the event loop work about every 30 ms: the window repaints and Cancel (or Escape, or
// closing the window) stops the run before the next configuration. The window is application
// modal while it is shown, so no other window can change the project during the run.

#include <QDialog>

#include <functional>
#include <vector>

#include "app/OptimizationRun.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TEditSession;  // ui/EditSession.h

namespace vzdia {

class TLocalizationManager;

class TFrmOptiProgress : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmOptiProgress(const TLocalizationManager& localization, QWidget* parent = nullptr);

  // A zone starts: its label, the zone bar and an empty configuration bar, painted at once.
  void SetZone(int zoneIndex, long long configurations, int zoneCount);
  // A zone of a run over several areas starts: the label names area and zone ("A-2: ..."), the
  // zone bar counts the zones of all areas.
  void SetProjectZone(int areaIndex, int zoneIndex, long long configurations, int zonesBefore,
                      int zoneCount);
  // The configuration bar: at the last step of 10 configurations, or at the end.
  void SetConfigurations(long long done, long long total);
  bool CancelRequested() const { return cancelRequested_; }

  QLabel* ProgressLabel() const { return progressLabel_; }
  QProgressBar* ConfigurationBar() const { return progressBar_; }
  QProgressBar* ZoneBar() const { return totalBar_; }
  QPushButton* CancelButton() const { return cancelButton_; }

  // Called with every new window, before it is shown (tests reach the window through it).
  static std::function<void(TFrmOptiProgress&)>& CreatedHook();

 signals:
  void ZoneStarted(int zoneIndex);

 public slots:
  // Cancel, Escape and closing the window ask the run to stop.
  void reject() override;

 private:
  const TLocalizationManager& localization_;
  QLabel* progressLabel_;
  QProgressBar* progressBar_;
  QLabel* totalLabel_;
  QProgressBar* totalBar_;
  QPushButton* cancelButton_;
  bool cancelRequested_ = false;
};

// Optimizes every zone of the area with the progress window, as one step of the edit session
// (which may be null). beforeEvents, when given, runs each time before the event loop gets its
// turn (a page can show the zones done so far then). Errors of the run reach the caller after
// the window has closed; the zones finished before keep their solutions.
TAreaOptimization RunAreaOptimization(TDiaProject& project, TArea& area, const IDesignData& data,
                                      const TLocalizationManager& localization,
                                      TEditSession* session, QWidget* parent,
                                      const std::function<void()>& beforeEvents = {});

// Optimizes every zone of every area of the project in one run with the same window and
// Cancel, as one step of the edit session; otherwise as RunAreaOptimization.
std::vector<TAreaOptimization> RunProjectOptimization(
    TDiaProject& project, const IDesignData& data, const TLocalizationManager& localization,
    TEditSession* session, QWidget* parent, const std::function<void()>& beforeEvents = {});

}  // namespace vzdia
