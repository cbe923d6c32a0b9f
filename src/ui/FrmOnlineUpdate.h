#pragma once

// The online update window: the status line, the release notes, the current file with its
// bar, the total bar, Update (Cancel while downloading) and Close.
//
// StartCheck asks the update server (the address and proxy of the options) in the background;
// after checked(), Present says whether to show the window: always in manual mode, in
// automatic mode only when a newer version is offered. Prepare does both, waiting for the
// answer. Update downloads, verifies and installs the offered version into
// the program folder while the window stays responsive; Close is refused while that runs.
// Every step goes to the log file WUPDATE.LOG (program folder, else the user's data folder).

#include <QDialog>

#include <filesystem>
#include <functional>

#include "app/update/UpdateClient.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vzdia {

class TLocalizationManager;
class TAppOptions;

class TFrmOnlineUpdate : public QDialog {
  Q_OBJECT

 public:
  enum class TMode { Manual, Automatic };

  TFrmOnlineUpdate(const TLocalizationManager& localization, const TAppOptions& options,
                   QWidget* parent = nullptr);

  // Starts the check for a newer version; checked() follows (at once when there is nothing
  // to ask, e.g. no address).
  void StartCheck(TMode mode);
  bool Checked() const { return checked_; }
  // After checked(): reports a control file that could not be read or was refused (a
  // message) and says whether the window is to be shown (exec) now.
  bool Present();
  // StartCheck, waits for checked() in a local event loop, then Present.
  bool Prepare(TMode mode);

  bool Running() const { return running_; }
  bool CancelRequested() const { return cancelRequested_; }
  bool Succeeded() const { return succeeded_; }
  bool NoControlFile() const { return noControlFile_; }

  update::TUpdateClient& Client() { return client_; }
  // Where the update goes (default: the program folder) and how many copies of the
  // installation run (default: InstanceCount).
  void SetProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
  void SetInstanceCounter(std::function<int()> counter) { instanceCount_ = std::move(counter); }
  // The log file (default: WUPDATE.LOG as described above).
  void SetLogFile(QString file) { logFile_ = std::move(file); }
  const QString& LogFile() const { return logFile_; }

 signals:
  void checked();

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Relabel();
  void OnUpdateClicked();
  void OnCloseClicked();
  void OnFileProgress(const QString& path, qint64 position, qint64 size, qint64 done, qint64 total);
  void OnCheckFinished(const update::TUpdateResult& result);
  void OnInstallFinished(const update::TUpdateResult& result);
  void SetStatus(const char* key);
  void ResetProgress();
  void WriteLog(const QString& line) const;

  const TLocalizationManager& localization_;
  const TAppOptions& options_;
  update::TUpdateClient client_;
  std::filesystem::path programFolder_;
  std::function<int()> instanceCount_;
  QString logFile_;

  QLabel* status_;
  QPlainTextEdit* whatsNew_;
  QLabel* fileName_;
  QProgressBar* fileBar_;
  QLabel* progressLabel_;
  QProgressBar* totalBar_;
  QPushButton* update_;
  QPushButton* close_;

  bool running_ = false;
  bool cancelRequested_ = false;
  bool succeeded_ = false;
  bool noControlFile_ = false;
  TMode mode_ = TMode::Manual;
  bool checked_ = false;
  bool newVersion_ = false;
  update::TUpdateResult checkResult_;
};

}  // namespace vzdia
