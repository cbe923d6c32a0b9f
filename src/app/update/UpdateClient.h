#pragma once

// The online update: reads the signed control file from the update server, and downloads,
// verifies and installs the files it lists (see UpdateControl.h for the format and
// UpdateInstaller.h for the installation).
//
// Everything runs on the calling thread's event loop; the windows connect to the signals, the
// command line waits with CheckAndWait / InstallAndWait. Addresses must be https, or http to
// this machine (a local test server). The downloads go to a temporary folder and nothing
// reaches the program folder before every file has its announced size and SHA-256.

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ProgramVersion.h"
#include "app/update/UpdateControl.h"
#include "data/Sha256.h"

class QNetworkReply;
class QTemporaryDir;
class QFile;

namespace vzdia {
class TAppOptions;
}

namespace vzdia::update {

enum class TUpdateOutcome {
  NoAddress,   // no control file address configured
  UpToDate,    // the offered version is not newer
  NewVersion,  // a newer version is offered (Check)
  Installed,   // the files are replaced (Install)
  Cancelled,
  NetworkError,  // cannot connect, server error, broken transfer, time-out
  Refused,       // signature, size, hash or path: nothing installed
  Failed,        // the program folder could not be changed: left as it was
};

struct TUpdateResult {
  TUpdateOutcome Outcome = TUpdateOutcome::Failed;
  QString Message;  // English, for the log and the command line
};

// The proxy options of the online update; Address is "host:port" or "http://host:port" (port
// 8080 when none is given).
struct TProxySettings {
  bool Use = false;
  QString Address;
  QString User;
  QString Password;
};
// The proxy of the settings; NoProxy (a direct connection) when Use is not set.
// EArgumentError for an address without a host or with a bad port.
QNetworkProxy ProxyFromSettings(const TProxySettings& settings);
// The proxy of the options (Tools > Options), the one every update request uses, from the
// windows and from `vzdia update` alike; the environment's proxy variables play no part.
QNetworkProxy ProxyFromOptions(const TAppOptions& options);

// The version installed in folder: its VERSION file, written by every update, else
// ProgramVersion().
std::string InstalledVersion(const std::filesystem::path& folder);
inline constexpr const char* kVersionFileName = "VERSION";

class TUpdateClient : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultTransferTimeoutMs = 30000;

  explicit TUpdateClient(QObject* parent = nullptr);
  ~TUpdateClient() override;

  void SetPublicKey(const TPublicKey& key) { key_ = key; }
  void SetProxy(const QNetworkProxy& proxy);
  void SetInstalledVersion(std::string version) { installedVersion_ = std::move(version); }
  // A transfer that receives nothing for this long is broken off.
  void SetTransferTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  // Parent folder of the download folder (default: the system's temporary folder).
  void SetTempFolder(const QString& folder) { tempFolder_ = folder; }
  // Receives one line for every step (the update log).
  void SetLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

  // Reads and verifies the control file at the address and compares its version with the
  // installed one; ends with checkFinished (NoAddress, UpToDate, NewVersion, NetworkError,
  // Refused or Cancelled).
  void Check(const QUrl& controlUrl);
  // Downloads and verifies every file of the control file that the last Check accepted and
  // installs them into folder; ends with installFinished (Installed, Cancelled,
  // NetworkError, Refused or Failed).
  void Install(const std::filesystem::path& folder);
  // Breaks off a running check or download; the installation itself is not interrupted.
  void Cancel();

  bool Busy() const { return phase_ != TPhase::Idle; }
  // The control file of the last successful check.
  const std::optional<TUpdateControl>& Control() const { return control_; }

 signals:
  void checkFinished(const vzdia::update::TUpdateResult& result);
  void installFinished(const vzdia::update::TUpdateResult& result);
  // During Install: path of the current file, bytes of it received and its size, bytes of
  // the files before it and of all files.
  void fileProgress(const QString& path, qint64 position, qint64 size, qint64 doneBytes,
                    qint64 totalBytes);
  // Install: the files are verified and are being put in place (Cancel no longer acts).
  void installing();

 private:
  enum class TPhase { Idle, Control, Signature, File, Installing };

  void Log(const QString& line) const;
  QNetworkReply* Get(const QUrl& url);
  void OnReadyRead();
  // Takes received bytes; false (and refusal_ set) when they are refused.
  bool Consume(const QByteArray& chunk);
  void OnFinished();
  void FinishCheck(TUpdateOutcome outcome, const QString& message);
  void FinishInstall(TUpdateOutcome outcome, const QString& message);
  void StartNextFile();
  void InstallDownloaded();
  void AbortTransfer();

  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> reply_;
  TPublicKey key_;
  std::string installedVersion_;
  int timeoutMs_ = kDefaultTransferTimeoutMs;
  QString tempFolder_;
  std::function<void(const QString&)> log_;

  TPhase phase_ = TPhase::Idle;
  bool cancelled_ = false;
  QString refusal_;  // set when a transfer was broken off because of its content
  QUrl controlUrl_;
  QByteArray controlBytes_;
  QByteArray received_;  // control or signature
  std::optional<TUpdateControl> control_;

  std::filesystem::path installFolder_;
  std::unique_ptr<QTemporaryDir> downloads_;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<TSha256> hash_;
  std::size_t fileIndex_ = 0;
  std::uint64_t fileReceived_ = 0;
  std::uint64_t doneBytes_ = 0;
};

// Check and Install run to their end in a local event loop.
TUpdateResult CheckAndWait(TUpdateClient& client, const QUrl& controlUrl);
TUpdateResult InstallAndWait(TUpdateClient& client, const std::filesystem::path& folder);

// The outcome's word for a log or terminal ("installed", "refused", ...).
QString OutcomeName(TUpdateOutcome outcome);
// True when folder is, or lies in, a folder of an installed package (ProgramFolders): of the
// running program or of a package installed there. Those files belong to the package
// manager; an update is never installed there, and nothing else is written there.
bool IsPackageManaged(const std::filesystem::path& folder);
// The update log: WUPDATE.LOG in the program folder when it can be written there and is no
// folder of the installed package, else in the user's data folder.
QString UpdateLogFile(const std::filesystem::path& programFolder);
// The text key of the update window's status line for an outcome.
const char* UpdateStatusKey(TUpdateOutcome outcome);
// The message of a check that could not read the control file, in the user's language: that
// the information could not be read and why (the outcome's status text). The English detail
// of the result (also in the update log) is added in brackets only when the language is
// English (languageCode "EN" or empty), so that a German or French message stays in one
// language. text gives the text of a key.
QString UpdateCheckFailureMessage(const TUpdateResult& result, const std::string& languageCode,
                                  const std::function<QString(const char*)>& text);

}  // namespace vzdia::update
