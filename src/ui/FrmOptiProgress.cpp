/*
 * Shows the progress of an optimization run that works on a worker thread. RunOptimizationJob
 * builds the window, starts the job in a QThread, and runs the window's exec() until the thread's
 * finished signal accepts the window. The worker's progress handler throttles reports and emits
 * ProgressReported, which reaches OnProgress queued on the GUI thread and moves the label and the
 * two bars. Cancel sets an atomic flag that the handler returns to the job. RunOptimizationCommand
 * wraps this and takes the result into the project through RunPageCommand.
 */
#include "ui/FrmOptiProgress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

#include "app/AreaPageRules.h"
#include "app/OptimizationJob.h"
#include "data/Localization.h"
#include "data/LocalizationManager.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"
#include "ui/WaitCursor.h"

namespace vzdia {

namespace {

// The worker reports its configurations about this often (and at the start and end of every
// zone): enough for a moving bar without flooding the event loop.
constexpr std::chrono::milliseconds kReportInterval{25};

// QProgressBar takes int, so larger counts are capped at INT_MAX. For example, 3000000000 becomes
// 2147483647.
int Clamped(long long value) {
  return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
}

}  // namespace

// This is a function-local static, so there is one hook for the whole program, shared by every
// window. It is empty until it is set.
std::function<void(TFrmOptiProgress&)>& TFrmOptiProgress::CreatedHook() {
  static std::function<void(TFrmOptiProgress&)> hook;
  return hook;
}

// This hook is called on the worker thread, so whatever it holds runs there.
std::function<void(const TOptimizationProgress&)>& TFrmOptiProgress::WorkerHook() {
  static std::function<void(const TOptimizationProgress&)> hook;
  return hook;
}

// CustomizeWindowHint turns off the default title-bar hints, and only the title hint is put back.
TFrmOptiProgress::TFrmOptiProgress(const TLocalizationManager& localization, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      localization_(localization) {
  setObjectName(QStringLiteral("FrmOptiProgress"));
  setWindowTitle(localization_.GetText("G_OptiProgrWnd_FrmTitle"));
  setWindowModality(Qt::ApplicationModal);
  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName(QStringLiteral("TntLbProgress"));
  // Wide enough for the longest zone name and count, so that the window keeps its size and
  // the label is never cut.
  progressLabel_->setMinimumWidth(progressLabel_->fontMetrics().horizontalAdvance(
      QString::fromStdString(OptimizationZoneText(4, 4, 99999999, [this](std::string_view key) {
        return localization_.GetTextUTF8(key);
      }))));
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  totalLabel_ = new QLabel(localization_.GetText("G_OptiProgrWnd_Lb_TotalProgress"), this);
  totalLabel_->setObjectName(QStringLiteral("TntLbTotalProgress"));
  totalBar_ = new QProgressBar(this);
  totalBar_->setObjectName(QStringLiteral("ProgressBarTotal"));
  cancelButton_ = new QPushButton(localization_.GetText("G_Dlg_Btn_Cancel"), this);
  cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
  connect(cancelButton_, &QPushButton::clicked, this, &TFrmOptiProgress::reject);
  // Queued, so that OnProgress always runs later on the window's thread, whichever thread emitted
  // the signal.
  connect(this, &TFrmOptiProgress::ProgressReported, this, &TFrmOptiProgress::OnProgress,
          Qt::QueuedConnection);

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
  // The starting state is one zone and empty bars, until the caller gives the real run.
  SetRun({0}, {1});
  SetZone(0, 0, 0);
  // The hook is called last, when every widget exists.
  if (CreatedHook()) CreatedHook()(*this);
}

// Each area gets the count of zones of the areas before it in the run. For example, areas {2,5}
// with counts {3,4} give zonesBefore_ {2:0, 5:3} and zoneCount_ 7. Pairs beyond the shorter vector
// are ignored, and a repeated area index keeps its last offset.
void TFrmOptiProgress::SetRun(const std::vector<int>& areas, const std::vector<int>& zoneCounts) {
  zonesBefore_.clear();
  zoneCount_ = 0;
  for (std::size_t i = 0; i < areas.size() && i < zoneCounts.size(); ++i) {
    zonesBefore_[areas[i]] = zoneCount_;
    zoneCount_ += zoneCounts[i];
  }
  // max(1, …) keeps a range of 0..0 away, because with that range QProgressBar shows a busy
  // indicator.
  totalBar_->setRange(0, std::max(1, zoneCount_));
}

void TFrmOptiProgress::SetZone(int areaIndex, int zoneIndex, long long configurations) {
  shownArea_ = areaIndex;
  shownZone_ = zoneIndex;
  progressLabel_->setText(QString::fromStdString(OptimizationZoneText(
      areaIndex, zoneIndex, configurations,
      [this](std::string_view key) { return localization_.GetTextUTF8(key); })));
  progressBar_->setRange(0, std::max(1, Clamped(configurations)));
  progressBar_->setValue(0);
  const auto before = zonesBefore_.find(areaIndex);
  // An area not given to SetRun counts from 0. For example, area 5 zone 1 puts the zone bar at 3+1
  // = 4 of 7.
  totalBar_->setValue((before != zonesBefore_.end() ? before->second : 0) + zoneIndex);
  emit ZoneStarted(areaIndex, zoneIndex);
}

void TFrmOptiProgress::SetConfigurations(long long done, long long total) {
  progressBar_->setValue(Clamped(ConfigurationBarPosition(done, total)));
}

// A report for a different zone, or one with done == 0, starts that zone (label and zone bar).
// Reports with done above 0 then move the configuration bar.
void TFrmOptiProgress::OnProgress(int areaIndex, int zoneIndex, qlonglong done, qlonglong total) {
  if (areaIndex != shownArea_ || zoneIndex != shownZone_ || done == 0) {
    SetZone(areaIndex, zoneIndex, total);
  }
  if (done > 0) SetConfigurations(done, total);
}

// The dialog is not closed here; it ends only when the worker's finished signal calls accept.
// Escape and the Cancel button both come here.
void TFrmOptiProgress::reject() {
  cancelRequested_ = true;
  cancelButton_->setEnabled(false);
}

void RunOptimizationJob(TOptimizationJob& job, const IDesignData& data,
                        const TLocalizationManager& localization, QWidget* parent) {
  TWaitCursor cursor;
  TFrmOptiProgress window(localization, parent);
  window.SetRun(job.Areas(), job.ZoneCounts());
  if (!job.Areas().empty()) window.SetZone(job.Areas().front(), 0, 0);

  // Runs on the worker: reads the cancel flag and sends the progress, neither more.
  auto lastReport = std::chrono::steady_clock::now();
  // The handler captures window and lastReport by reference. Both outlive the worker, because this
  // function waits for the thread before it returns.
  const TOptimizationProgressHandler progress = [&window,
                                                 &lastReport](const TOptimizationProgress& p) {
    if (const auto& hook = TFrmOptiProgress::WorkerHook()) hook(p);
    const auto now = std::chrono::steady_clock::now();
    // A report is sent when a zone starts, when it ends, or after at least 25 ms since the last
    // report. This drops intermediate reports that come faster than that.
    if (p.Done == 0 || p.Done == p.Total || now - lastReport >= kReportInterval) {
      lastReport = now;
      emit window.ProgressReported(p.Area, p.Zone, p.Done, p.Total);
    }
    // Returns false once Cancel has been asked.
    return !window.CancelRequested();
  };
  std::unique_ptr<QThread> worker(
      QThread::create([&job, &data, &progress] { job.Run(data, progress); }));
  // Queued, so an accept from a worker that ends before exec() starts still arrives once exec()'s
  // loop runs.
  QObject::connect(worker.get(), &QThread::finished, &window, &QDialog::accept,
                   Qt::QueuedConnection);
  worker->start();
  // The window's own event loop paints it and delivers the reports until the worker has ended.
  window.exec();
  // finished is emitted just before the thread itself ends. Waiting here lets the QThread be
  // destroyed only after the thread has stopped.
  worker->wait();
}

std::vector<TAreaOptimization> RunOptimizationCommand(const TPageContext& context,
                                                      const std::vector<int>& areas,
                                                      const TZoneSet& keep, QWidget* parent) {
  // If the job cannot be built, the error is shown and nothing runs.
  std::unique_ptr<TOptimizationJob> job;
  try {
    job = std::make_unique<TOptimizationJob>(context.Document->Project(), context.Data->Catalog(),
                                             areas, keep);
  } catch (const std::exception& e) {
    ShowCommandError(context, e);
    return {};
  }
  RunOptimizationJob(*job, *context.Data, *context.Localization, parent);
  // A cancelled run returns empty without calling TakeInto, so the project is left as it was.
  if (job->Cancelled()) return {};
  std::vector<TAreaOptimization> runs;
  RunPageCommand(context, [&] { runs = job->TakeInto(context.Document->Project()); });
  return runs;
}

std::optional<TZoneSet> AskZonesToKeep(const TLocalizationManager& localization,
                                       const TZoneSet& handChosen) {
  // With no hand-chosen zones there is no question, and the result is an empty set.
  if (handChosen.empty()) return TZoneSet{};
  const TTextLookup text = [&localization](std::string_view key) {
    return localization.GetTextUTF8(key);
  };
  const int answer =
      AskMessage(localization, QString::fromStdString(KeepHandChosenQuestion(handChosen, text)),
                 TMsgDlgType::Confirmation, {TMsgDlgBtn::Yes, TMsgDlgBtn::No, TMsgDlgBtn::Cancel},
                 {{TMsgDlgBtn::Yes, localization.GetText("G_Btn_Replace")},
                  {TMsgDlgBtn::No, localization.GetText("G_Btn_Keep")}});
  // Cancel gives nullopt and No (labelled Keep) gives the given zones. Any other answer falls
  // through to Replace.
  if (answer == ModalResult(TMsgDlgBtn::Cancel)) return std::nullopt;
  if (answer == ModalResult(TMsgDlgBtn::No)) return handChosen;
  return TZoneSet{};  // Replace
}

}  // namespace vzdia
