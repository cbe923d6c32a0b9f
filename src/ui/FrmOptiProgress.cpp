#include "ui/FrmOptiProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AreaPageRules.h"
#include "app/EnumerationTexts.h"
#include "data/LocalizationManager.h"
#include "ui/EditSession.h"
#include "ui/WaitCursor.h"

namespace vzdia {

namespace {

// Keeps the window responsive without slowing the run: the event loop runs about this often
// (painting the windows costs as much as thousands of configurations), which still answers
// Cancel well within 0.2 s.
constexpr qint64 kEventIntervalMs = 50;

int Clamped(long long value) {
  return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

}  // namespace

std::function<void(TFrmOptiProgress&)>& TFrmOptiProgress::CreatedHook() {
  static std::function<void(TFrmOptiProgress&)> hook;
  return hook;
}

TFrmOptiProgress::TFrmOptiProgress(const TLocalizationManager& localization, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      localization_(localization) {
  setObjectName(QStringLiteral("FrmOptiProgress"));
  setWindowTitle(localization_.GetText("G_OptiProgrWnd_FrmTitle"));
  setWindowModality(Qt::ApplicationModal);
  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName(QStringLiteral("TntLbProgress"));
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  totalLabel_ = new QLabel(localization_.GetText("G_OptiProgrWnd_Lb_TotalProgress"), this);
  totalLabel_->setObjectName(QStringLiteral("TntLbTotalProgress"));
  totalBar_ = new QProgressBar(this);
  totalBar_->setObjectName(QStringLiteral("ProgressBarTotal"));
  cancelButton_ = new QPushButton(localization_.GetText("G_Dlg_Btn_Cancel"), this);
  cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
  connect(cancelButton_, &QPushButton::clicked, this, &TFrmOptiProgress::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(progressLabel_);
  layout->addWidget(progressBar_);
  layout->addSpacing(6);
  layout->addWidget(totalLabel_);
  layout->addWidget(totalBar_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  layout->addLayout(buttons);
  setMinimumWidth(380);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetZone(0, 0, 1);
  if (CreatedHook()) CreatedHook()(*this);
}

void TFrmOptiProgress::SetZone(int zoneIndex, long long configurations, int zoneCount) {
  progressLabel_->setText(QString::fromStdString(OptimizationZoneText(
      zoneIndex, configurations,
      [this](std::string_view key) { return localization_.GetTextUTF8(key); })));
  progressBar_->setRange(0, std::max(1, Clamped(configurations)));
  progressBar_->setValue(0);
  totalBar_->setRange(0, std::max(1, zoneCount));
  totalBar_->setValue(zoneIndex);
  if (isVisible()) progressLabel_->repaint();
  emit ZoneStarted(zoneIndex);
}

void TFrmOptiProgress::SetProjectZone(int areaIndex, int zoneIndex, long long configurations,
                                      int zonesBefore, int zoneCount) {
  SetZone(zonesBefore + zoneIndex, configurations, zoneCount);
  const TTextLookup text = [this](std::string_view key) { return localization_.GetTextUTF8(key); };
  progressLabel_->setText(
      QString::fromStdString(ZoneTitle(areaIndex, zoneIndex, text) + ": " +
                             OptimizationZoneText(zoneIndex, configurations, text)));
  if (isVisible()) progressLabel_->repaint();
}

void TFrmOptiProgress::SetConfigurations(long long done, long long total) {
  progressBar_->setValue(Clamped(ConfigurationBarPosition(done, total)));
}

void TFrmOptiProgress::reject() {
  cancelRequested_ = true;
  cancelButton_->setEnabled(false);
}

namespace {

// Runs the optimization with the window: the event loop gets its turn about every 50 ms, the
// bars move, and Cancel stops the run before the next configuration.
template <class Run, class ZoneStarts>
auto RunWithProgress(TFrmOptiProgress& window, const std::function<void()>& beforeEvents,
                     ZoneStarts zoneStarts, Run run) {
  window.show();
  QApplication::processEvents();
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  const auto progress = [&](const TOptimizationProgress& p) {
    // A progress bar repaints at once when it moves: it is moved only when the event loop
    // runs anyway, and at the end of a zone.
    const bool events = sinceEvents.elapsed() >= kEventIntervalMs;
    if (p.Done == 0) {
      zoneStarts(p);
    } else if (events || p.Done == p.Total) {
      window.SetConfigurations(p.Done, p.Total);
    }
    if (events) {
      if (beforeEvents) beforeEvents();
      QApplication::processEvents();
      sinceEvents.restart();
    }
    return !window.CancelRequested();
  };
  return run(progress);
}

}  // namespace

TAreaOptimization RunAreaOptimization(TDiaProject& project, TArea& area, const IDesignData& data,
                                      const TLocalizationManager& localization,
                                      TEditSession* session, QWidget* parent,
                                      const std::function<void()>& beforeEvents) {
  TEditBatch batch(session);
  TWaitCursor cursor;
  TFrmOptiProgress window(localization, parent);
  window.SetZone(0, 0, area.ZoneCount());
  return RunWithProgress(
      window, beforeEvents,
      [&](const TOptimizationProgress& p) { window.SetZone(p.Zone, p.Total, p.ZoneCount); },
      [&](const TOptimizationProgressHandler& progress) {
        return OptimizeArea(project, area, data, progress);
      });
}

std::vector<TAreaOptimization> RunProjectOptimization(TDiaProject& project, const IDesignData& data,
                                                      const TLocalizationManager& localization,
                                                      TEditSession* session, QWidget* parent,
                                                      const std::function<void()>& beforeEvents) {
  TEditBatch batch(session);
  TWaitCursor cursor;
  TFrmOptiProgress window(localization, parent);
  const TDeck& deck = project.Deck();
  std::vector<int> zonesBefore;
  int zoneCount = 0;
  for (int a = 0; a < deck.AreaCount(); ++a) {
    zonesBefore.push_back(zoneCount);
    zoneCount += deck.Areas(a).ZoneCount();
  }
  window.SetProjectZone(0, 0, 0, 0, zoneCount);
  return RunWithProgress(
      window, beforeEvents,
      [&](const TOptimizationProgress& p) {
        window.SetProjectZone(p.Area, p.Zone, p.Total,
                              zonesBefore[static_cast<std::size_t>(p.Area)], zoneCount);
      },
      [&](const TOptimizationProgressHandler& progress) {
        return OptimizeProject(project, data, progress);
      });
}

}  // namespace vzdia
