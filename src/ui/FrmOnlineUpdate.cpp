/*
 * Builds the online update dialog and drives a TUpdateClient through two phases: a check for a
 * newer version, then an optional install. StartCheck clears the dialog's flags and asks the
 * client. The client's checkFinished, fileProgress, installing and installFinished signals come
 * back to the handlers, which update the labels, the two bars and the buttons. Prepare waits in a
 * local event loop for checked() and then lets Present decide whether the window is shown. While
 * running_ is set, the Update button acts as Cancel, and Close, Escape and the title-bar close are
 * all refused.
 */
#include "ui/FrmOnlineUpdate.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

#include <cmath>

#include "app/ProjectDates.h"
#include "data/AppOptions.h"
#include "data/LocalizationManager.h"
#include "data/SysConfig.h"
#include "ui/Prompts.h"
#include "ui/TextBox.h"

namespace vzdia {

using update::TUpdateOutcome;

namespace {

// Rounds to the nearest whole percent, and gives 0 when whole is zero or negative. For example,
// part 1 of 3 gives 33 and part 2 of 3 gives 67.
int Percent(qint64 part, qint64 whole) {
  if (whole <= 0) return 0;
  return static_cast<int>(
      std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole)));
}

}  // namespace

// instanceCount_ defaults to a lambda that calls InstanceCount, and SetInstanceCounter can replace
// it. programFolder_ starts as AppDir and can be changed with SetProgramFolder.
TFrmOnlineUpdate::TFrmOnlineUpdate(const TLocalizationManager& localization,
                                   const TAppOptions& options, QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      options_(options),
      programFolder_(AppDir()),
      instanceCount_([] { return InstanceCount(); }) {
  setObjectName(QStringLiteral("FrmOnlineUpdate"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* statusBox = new QGroupBox(this);
  status_ = new QLabel(statusBox);
  status_->setObjectName(QStringLiteral("TntLbStatus"));
  status_->setWordWrap(true);
  (new QVBoxLayout(statusBox))->addWidget(status_);

  whatsNew_ = new TTextBox(this);
  whatsNew_->setObjectName(QStringLiteral("MemoWhatsNew"));
  whatsNew_->setReadOnly(true);
  whatsNew_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  whatsNew_->setMinimumSize(460, 180);

  fileName_ = new QLabel(this);
  fileName_->setObjectName(QStringLiteral("TntLbFileName"));
  fileBar_ = new QProgressBar(this);
  fileBar_->setObjectName(QStringLiteral("AdvProgressBarFile"));
  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName(QStringLiteral("TntLbProgress"));
  totalBar_ = new QProgressBar(this);
  totalBar_->setObjectName(QStringLiteral("AdvProgressBarTotal"));
  // Both bars use 0..100, the range that Percent produces.
  for (QProgressBar* bar : {fileBar_, totalBar_}) bar->setRange(0, 100);

  update_ = new QPushButton(this);
  update_->setObjectName(QStringLiteral("BtnUpdate"));
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("BtnClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(update_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(statusBox);
  layout->addWidget(whatsNew_, 1);
  layout->addWidget(fileName_);
  layout->addWidget(fileBar_);
  layout->addWidget(progressLabel_);
  layout->addWidget(totalBar_);
  layout->addLayout(buttons);
  // The dialog takes the layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(update_, &QPushButton::clicked, this, &TFrmOnlineUpdate::OnUpdateClicked);
  connect(close_, &QPushButton::clicked, this, &TFrmOnlineUpdate::OnCloseClicked);
  connect(&client_, &update::TUpdateClient::fileProgress, this, &TFrmOnlineUpdate::OnFileProgress);
  connect(&client_, &update::TUpdateClient::checkFinished, this,
          &TFrmOnlineUpdate::OnCheckFinished);
  connect(&client_, &update::TUpdateClient::installFinished, this,
          &TFrmOnlineUpdate::OnInstallFinished);
  // OnInstallFinished sets the button's enabled state again when the install ends.
  connect(&client_, &update::TUpdateClient::installing, this, [this] {
    update_->setEnabled(false);  // the files are being replaced: no more Cancel
  });
  // The client's own log lines go to the same file as the dialog's lines.
  client_.SetLog([this](const QString& line) { WriteLog(line); });
  // The constructor sets the texts once, and StartCheck calls Relabel again, so the Update/Cancel
  // caption follows running_.
  Relabel();
}

void TFrmOnlineUpdate::Relabel() {
  // The '&' mnemonic markers are taken out of the menu entry's text before it becomes the title.
  setWindowTitle(
      localization_.GetText("G_SubMenuEntry_Tools_OnlineUpdate").remove(QLatin1Char('&')));
  progressLabel_->setText(localization_.GetText("G_UpdateDlg_Lb_Progress"));
  update_->setText(
      localization_.GetText(running_ ? "G_UpdateDlg_Btn_Cancel" : "G_UpdateDlg_Btn_Update"));
  close_->setText(localization_.GetText("G_UpdateDlg_Btn_Close"));
}

void TFrmOnlineUpdate::SetStatus(const char* key) {
  status_->setText(localization_.GetText(key));
}

void TFrmOnlineUpdate::ResetProgress() {
  fileName_->clear();
  fileBar_->setValue(0);
  totalBar_->setValue(0);
}

// Uses logFile_ when it is set, otherwise update::UpdateLogFile of the current program folder. The
// file is opened again in append mode for each line, and each line gets a timestamp prefix. If the
// file cannot be opened, the line is dropped without any error.
void TFrmOnlineUpdate::WriteLog(const QString& line) const {
  const QString file = logFile_.isEmpty() ? update::UpdateLogFile(programFolder_) : logFile_;
  QFile log(file);
  if (!log.open(QIODevice::Append | QIODevice::Text)) return;
  QTextStream(&log) << QString::fromStdString(DateTimeText(QDateTime::currentSecsSinceEpoch()))
                    << ' ' << line << '\n';
}

void TFrmOnlineUpdate::StartCheck(TMode mode) {
  mode_ = mode;
  checked_ = false;
  // All flags are reset so that a repeated check starts clean. Update stays disabled until
  // OnCheckFinished sees NewVersion.
  cancelRequested_ = succeeded_ = running_ = noControlFile_ = false;
  close_->setEnabled(true);
  update_->setEnabled(false);
  Relabel();
  whatsNew_->clear();
  ResetProgress();
  SetStatus("G_UpdateDlg_Lb_Status_Checking");
  // The installed version is read from programFolder_ on every check, so a SetProgramFolder call
  // made before StartCheck takes effect.
  client_.SetInstalledVersion(update::InstalledVersion(programFolder_));
  try {
    client_.SetProxy(update::ProxyFromOptions(options_));
  } catch (const Exception& e) {
    // A proxy address that cannot be used is no reason to connect without it.
    WriteLog(QString::fromStdString(e.Message()));
    // Here OnCheckFinished runs before StartCheck returns, so checked() has already been emitted;
    // Prepare tests checked_ for this reason.
    OnCheckFinished({TUpdateOutcome::NetworkError, QString::fromStdString(e.Message())});
    return;
  }
  // Otherwise the result arrives later through checkFinished.
  client_.Check(QUrl(options_.UpdateAddress(), QUrl::StrictMode));
}

void TFrmOnlineUpdate::OnCheckFinished(const update::TUpdateResult& result) {
  checked_ = true;
  checkResult_ = result;
  // checkResult_ keeps the whole result for Present. Only the NewVersion outcome counts as a new
  // version.
  newVersion_ = result.Outcome == TUpdateOutcome::NewVersion;
  if (newVersion_) {
    SetStatus("G_UpdateDlg_Lb_Status_NewUp");
    // Falls back to "EN" when no locale is current (index below 0).
    const std::string language =
        localization_.CurrentLocaleIndex() >= 0
            ? localization_.GetLocaleInfo(TLocalizationManager::liLanguageCode)
            : std::string("EN");
    whatsNew_->setPlainText(QString::fromStdString(client_.Control()->NotesFor(language)));
    update_->setEnabled(true);
  } else {
    update_->setEnabled(false);
    SetStatus(update::UpdateStatusKey(result.Outcome));
    // Only NetworkError and Refused set this flag. Other outcomes that are not a new version leave
    // it false, so Present shows no error message for them.
    noControlFile_ =
        result.Outcome == TUpdateOutcome::NetworkError || result.Outcome == TUpdateOutcome::Refused;
  }
  // This ends the event loop in Prepare, if one is waiting.
  emit checked();
}

// Returns false before any check has finished, and true when a new version is offered. Otherwise
// it first shows the failure message if noControlFile_ is set, then shows the window only in
// Manual mode. For example, Automatic mode with a NetworkError shows the message and returns
// false.
bool TFrmOnlineUpdate::Present() {
  if (!checked_) return false;
  if (newVersion_) return true;
  if (noControlFile_) {
    const std::string language =
        localization_.CurrentLocaleIndex() >= 0
            ? localization_.GetLocaleInfo(TLocalizationManager::liLanguageCode)
            : std::string("EN");
    ShowError(localization_,
              update::UpdateCheckFailureMessage(checkResult_, language, [this](const char* key) {
                return localization_.GetText(key);
              }));
  }
  return mode_ == TMode::Manual;
}

bool TFrmOnlineUpdate::Prepare(TMode mode) {
  QEventLoop loop;
  // The connection is made before StartCheck so that a checked() emitted at once reaches the loop.
  connect(this, &TFrmOnlineUpdate::checked, &loop, &QEventLoop::quit);
  StartCheck(mode);
  // If checked() was already emitted, quit() came before exec() and has no effect on it, so exec()
  // would block; testing checked_ skips the loop in that case.
  if (!checked_) loop.exec();
  return Present();
}

// One button both starts and cancels an install. The package-manager test applies only to a start,
// but the instance test comes before the running_ branch. So with two or more instances counted,
// neither an install nor a cancel goes ahead.
void TFrmOnlineUpdate::OnUpdateClicked() {
  // The installed package's files change only through the package manager.
  if (!running_ && update::IsPackageManaged(programFolder_)) {
    ShowError(localization_, localization_.GetText("G_UpdateDlg_Msg_PackageManaged"));
    return;
  }
  if (instanceCount_() >= 2) {
    ShowError(localization_, localization_.GetText("G_UpdateDlg_Msg_CloseInstances"));
    return;
  }
  if (running_) {
    cancelRequested_ = true;
    // The outcome comes back later through installFinished with Cancelled.
    client_.Cancel();
    return;
  }
  // running_ is set before Install, so that closing is refused from now on.
  running_ = true;
  update_->setText(localization_.GetText("G_UpdateDlg_Btn_Cancel"));
  close_->setEnabled(false);
  client_.Install(programFolder_);
}

// position is measured within the current file of the given size, and done is added to it for the
// total bar. For example, done 300, position 50 and total 1000 set the total bar to 35.
void TFrmOnlineUpdate::OnFileProgress(const QString& path, qint64 position, qint64 size,
                                      qint64 done, qint64 total) {
  SetStatus("G_UpdateDlg_Lb_Status_Work");
  fileName_->setText(localization_.GetText("G_UpdateDlg_Lb_FileName") + QLatin1Char(' ') +
                     QFileInfo(path).fileName());
  fileBar_->setValue(Percent(position, size));
  totalBar_->setValue(Percent(position + done, total));
}

void TFrmOnlineUpdate::OnInstallFinished(const update::TUpdateResult& result) {
  // running_ is cleared first, so the window can be closed again whatever the outcome.
  running_ = false;
  switch (result.Outcome) {
    case TUpdateOutcome::Cancelled:
      cancelRequested_ = false;
      SetStatus("G_UpdateDlg_Lb_Status_Cancel");
      ResetProgress();
      update_->setEnabled(true);
      break;
    case TUpdateOutcome::Installed:
      succeeded_ = true;
      SetStatus("G_UpdateDlg_Lb_Status_Complete");
      update_->setEnabled(false);
      fileBar_->setValue(100);
      totalBar_->setValue(100);
      // Modal information box. The two bars are forced to 100 before it appears.
      AskMessage(localization_, localization_.GetText("G_UpdateDlg_Msg_AppRestart"),
                 TMsgDlgType::Information, {TMsgDlgBtn::OK});
      break;
    default:
      // A refused update stays refused; after a network error the user may try again.
      SetStatus(update::UpdateStatusKey(result.Outcome));
      ResetProgress();
      update_->setEnabled(result.Outcome == TUpdateOutcome::NetworkError);
      break;
  }
  // In every case Close is enabled again and the button reads Update again.
  close_->setEnabled(true);
  update_->setText(localization_.GetText("G_UpdateDlg_Btn_Update"));
}

void TFrmOnlineUpdate::OnCloseClicked() {
  // cancelRequested_ stays true after the window has closed, and CancelRequested() reports it.
  cancelRequested_ = true;
  close();
}

void TFrmOnlineUpdate::reject() {
  // Escape calls reject. It is ignored while an install runs.
  if (running_) return;
  QDialog::reject();
}

void TFrmOnlineUpdate::closeEvent(QCloseEvent* event) {
  // A close from the title bar or from close() is ignored while an install runs.
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace vzdia
