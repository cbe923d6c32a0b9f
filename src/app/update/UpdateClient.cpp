/*
 * Downloads and installs program updates with Qt networking, one request at a time. Check reads a
 * control file and then its ".sig" signature, verifies them with the built-in key and compares
 * versions. Install downloads each listed file into a temporary folder, checking size and SHA-256,
 * then calls InstallFiles. Get starts each request, OnReadyRead and Consume take its data under
 * per-phase limits, and OnFinished advances phase_ or ends through FinishCheck or FinishInstall,
 * which return to Idle and emit the result. CheckAndWait and InstallAndWait wrap this in a local
 * event loop.
 */
#include "app/update/UpdateClient.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>

#include "app/update/UpdateInstaller.h"
#include "data/AppOptions.h"
#include "data/SysConfig.h"

namespace vzdia::update {

namespace fs = std::filesystem;

namespace {

bool IsLocalHost(const QUrl& url) {
  const QString host = url.host();
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

QNetworkProxy ProxyFromSettings(const TProxySettings& settings) {
  if (!settings.Use) return QNetworkProxy(QNetworkProxy::NoProxy);
  QString address = settings.Address.trimmed();
  if (!address.contains(QStringLiteral("://"))) address.prepend(QStringLiteral("http://"));
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || (!url.path().isEmpty() && url.path() != u"/"))
    throw EArgumentError("The proxy address \"" + settings.Address.toStdString() +
                         "\" is not a host name with a port");
  const int port = url.port(8080);
  if (port <= 0) throw EArgumentError("The proxy port is not valid");
  return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), static_cast<quint16>(port),
                       settings.User, settings.Password);
}

QNetworkProxy ProxyFromOptions(const TAppOptions& options) {
  return ProxyFromSettings(
      {options.UseProxy(), options.ProxyAddress(), options.ProxyUser(), options.ProxyPassword()});
}

// The first line, with trailing CR and blanks removed, is accepted only if comparing it with
// itself raises no EUpdateRefused. A missing file, or a line that fails this test, falls back to
// ProgramVersion().
std::string InstalledVersion(const fs::path& folder) {
  std::ifstream in(folder / kVersionFileName);
  std::string version;
  if (in && std::getline(in, version)) {
    while (!version.empty() && (version.back() == '\r' || version.back() == ' '))
      version.pop_back();
    try {
      CompareVersions(version, version);
      return version;
    } catch (const EUpdateRefused&) {
    }
  }
  return ProgramVersion();
}

QString OutcomeName(TUpdateOutcome outcome) {
  switch (outcome) {
    case TUpdateOutcome::NoAddress:
      return QStringLiteral("no address");
    case TUpdateOutcome::UpToDate:
      return QStringLiteral("up to date");
    case TUpdateOutcome::NewVersion:
      return QStringLiteral("new version");
    case TUpdateOutcome::Installed:
      return QStringLiteral("installed");
    case TUpdateOutcome::Cancelled:
      return QStringLiteral("cancelled");
    case TUpdateOutcome::NetworkError:
      return QStringLiteral("network error");
    case TUpdateOutcome::Refused:
      return QStringLiteral("refused");
    case TUpdateOutcome::Failed:
      return QStringLiteral("failed");
  }
  // This is reached only by a value outside the listed outcomes.
  return {};
}

// A folder is package-managed when it lies inside the Programs or Data folder of a ProgramFolders
// result marked Packaged. This is tested first for the running program, then for each ancestor of
// the folder up to the root.
bool IsPackageManaged(const fs::path& folder) {
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const auto within = [&target](const fs::path& root) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path relative = target.lexically_relative(base);
    // An empty result means no relative path exists, and a leading ".." means target lies outside
    // root. Example: /usr/lib/vzdia/bin against /usr/lib/vzdia gives "bin" (inside), and the
    // folder itself gives "." (also inside).
    return !relative.empty() && *relative.begin() != "..";
  };
  const auto managed = [&within](const TProgramFolders& folders) {
    return folders.Packaged && (within(folders.Programs) || within(folders.Data));
  };
  if (managed(ProgramFolders())) return true;
  // The folder or one above it may be the package's PREFIX/lib/vzdia or PREFIX/share/vzdia.
  for (fs::path above = target; !above.empty(); above = above.parent_path()) {
    if (managed(ProgramFolders(above))) return true;
    if (above.filename() == "vzdia" && above.parent_path().filename() == "share" &&
        managed(ProgramFolders(above.parent_path().parent_path() / "lib" / "vzdia")))
      return true;
    // The root's parent_path is the root itself, so without this break the loop would never end.
    if (above == above.root_path()) break;
  }
  return false;
}

// The log goes beside the program when its folder is a writable directory not owned by a package
// manager. Otherwise it goes to the per-user application data folder, which is created if missing.
QString UpdateLogFile(const fs::path& programFolder) {
  const QString folder = QString::fromStdString(programFolder.string());
  const QFileInfo info(folder);
  if (info.isDir() && info.isWritable() && !IsPackageManaged(programFolder))
    return QDir(folder).filePath(QStringLiteral("WUPDATE.LOG"));
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(data);
  return QDir(data).filePath(QStringLiteral("WUPDATE.LOG"));
}

QString UpdateCheckFailureMessage(const TUpdateResult& result, const std::string& languageCode,
                                  const std::function<QString(const char*)>& text) {
  QString message = text("G_UpdateDlg_Msg_ErrorNoControl") + QLatin1Char(' ') +
                    text(UpdateStatusKey(result.Outcome));
  // The detail is appended only for an empty, "EN" or "en" code, because the messages this client
  // produces are English text.
  const bool english = languageCode.empty() || languageCode == "EN" || languageCode == "en";
  if (english && !result.Message.isEmpty())
    message += QStringLiteral(" (") + result.Message + QLatin1Char(')');
  return message;
}

const char* UpdateStatusKey(TUpdateOutcome outcome) {
  switch (outcome) {
    case TUpdateOutcome::NoAddress:
      return "G_UpdateDlg_Lb_Status_NoAddress";
    case TUpdateOutcome::UpToDate:
      return "G_UpdateDlg_Lb_Status_NoUpd";
    case TUpdateOutcome::NewVersion:
      return "G_UpdateDlg_Lb_Status_NewUp";
    case TUpdateOutcome::Installed:
      return "G_UpdateDlg_Lb_Status_Complete";
    case TUpdateOutcome::Cancelled:
      return "G_UpdateDlg_Lb_Status_Cancel";
    case TUpdateOutcome::NetworkError:
      return "G_UpdateDlg_Lb_Status_NetworkError";
    case TUpdateOutcome::Refused:
      return "G_UpdateDlg_Lb_Status_Refused";
    case TUpdateOutcome::Failed:
      return "G_UpdateDlg_Lb_Status_Failed";
  }
  return "";
}

TUpdateClient::TUpdateClient(QObject* parent)
    : QObject(parent), key_(BuiltInPublicKey()), installedVersion_(ProgramVersion()) {
  // NoLessSafeRedirectPolicy follows redirects except those from https to http.
  manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  connect(&manager_, &QNetworkAccessManager::proxyAuthenticationRequired, this,
          [](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
            // Asked again after the stored credentials failed: give up instead of looping.
            if (authenticator->user() == proxy.user() && !authenticator->user().isEmpty()) return;
            authenticator->setUser(proxy.user());
            authenticator->setPassword(proxy.password());
          });
}

TUpdateClient::~TUpdateClient() {
  // Disconnecting first keeps the finished signal from abort from reaching OnFinished on an object
  // being destroyed.
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
}

void TUpdateClient::SetProxy(const QNetworkProxy& proxy) {
  manager_.setProxy(proxy);
}

void TUpdateClient::Log(const QString& line) const {
  if (log_) log_(line);
}

// Clearing received_ and refusal_ keeps the previous step's data and refusal out of the new
// request. AlwaysNetwork bypasses the cache, and the transfer timeout aborts a transfer that
// stalls for timeoutMs_.
QNetworkReply* TUpdateClient::Get(const QUrl& url) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("TARVIK-VZ-Diaphragm-Update/") + Text(ProgramVersion()));
  request.setTransferTimeout(timeoutMs_);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  received_.clear();
  refusal_.clear();
  reply_ = manager_.get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &TUpdateClient::OnReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &TUpdateClient::OnFinished);
  return reply_;
}

// A call while busy is ignored. control_ is reset first, so a check that fails leaves nothing for
// Install. An empty or non-https address (http only for the local host) ends the check before any
// request is made.
void TUpdateClient::Check(const QUrl& controlUrl) {
  if (Busy()) return;
  cancelled_ = false;
  control_.reset();
  controlUrl_ = controlUrl;
  if (controlUrl.isEmpty()) {
    FinishCheck(TUpdateOutcome::NoAddress, QStringLiteral("No update address is configured"));
    return;
  }
  if (!controlUrl.isValid() || !(controlUrl.scheme() == u"https" ||
                                 (controlUrl.scheme() == u"http" && IsLocalHost(controlUrl)))) {
    FinishCheck(TUpdateOutcome::NetworkError,
                QStringLiteral("The update address must be an https address: ") +
                    controlUrl.toDisplayString());
    return;
  }
  Log(QStringLiteral("Reading the control file ") + controlUrl.toDisplayString());
  phase_ = TPhase::Control;
  Get(controlUrl);
}

// Install needs control_ from a successful check. It ends at once if the version is not newer than
// installedVersion_ or if the folder is package-managed. Downloads go to a new temporary folder
// under tempFolder_, or under the system temporary path when tempFolder_ is empty.
void TUpdateClient::Install(const fs::path& folder) {
  if (Busy()) return;
  cancelled_ = false;
  if (!control_) {
    FinishInstall(TUpdateOutcome::Failed, QStringLiteral("No checked update to install"));
    return;
  }
  if (CompareVersions(control_->Version, installedVersion_) <= 0) {
    FinishInstall(TUpdateOutcome::UpToDate,
                  QStringLiteral("Version %1 is not newer than %2")
                      .arg(Text(control_->Version), Text(installedVersion_)));
    return;
  }
  if (IsPackageManaged(folder)) {
    FinishInstall(
        TUpdateOutcome::Refused,
        Text(folder.string()) +
            QStringLiteral(" belongs to the package manager; update the package instead"));
    return;
  }
  installFolder_ = folder;
  QString parent = tempFolder_.isEmpty() ? QDir::tempPath() : tempFolder_;
  downloads_ = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/vzdia-update-XXXXXX"));
  if (!downloads_->isValid()) {
    FinishInstall(TUpdateOutcome::Failed,
                  QStringLiteral("Cannot make a download folder in ") + parent);
    return;
  }
  fileIndex_ = 0;
  doneBytes_ = 0;
  phase_ = TPhase::File;
  StartNextFile();
}

void TUpdateClient::Cancel() {
  // There is nothing to abort while idle or during Installing, which copies files inside
  // InstallDownloaded without a pending request. The finished signal after an abort reports
  // Cancelled through OnFinished.
  if (phase_ == TPhase::Idle || phase_ == TPhase::Installing) return;
  cancelled_ = true;
  AbortTransfer();
}

void TUpdateClient::AbortTransfer() {
  if (reply_) reply_->abort();  // finished follows
}

// Files are fetched in control-file order, each saved under its index as the name. After the last
// one, InstallDownloaded runs.
void TUpdateClient::StartNextFile() {
  const TUpdateControl& control = *control_;
  if (fileIndex_ == control.Files.size()) {
    InstallDownloaded();
    return;
  }
  const TUpdateFile& file = control.Files[fileIndex_];
  file_ = std::make_unique<QFile>(downloads_->filePath(QString::number(fileIndex_)));
  if (!file_->open(QIODevice::WriteOnly)) {
    FinishInstall(TUpdateOutcome::Failed, QStringLiteral("Cannot write ") + file_->fileName());
    return;
  }
  hash_ = std::make_unique<TSha256>();
  fileReceived_ = 0;
  // Using setPath takes the text as a path only. Resolving it against controlUrl_ then reads the
  // file relative to the control file's location.
  QUrl relative;
  relative.setPath(Text(file.Path));
  const QUrl url = controlUrl_.resolved(relative);
  Log(QStringLiteral("Downloading ") + url.toDisplayString());
  emit fileProgress(Text(file.Path), 0, static_cast<qint64>(file.Size),
                    static_cast<qint64>(doneBytes_), static_cast<qint64>(control.TotalBytes()));
  Get(url);
}

void TUpdateClient::OnReadyRead() {
  if (!reply_) return;
  // When Consume returns false the transfer is aborted, and OnFinished then reports refusal_.
  if (!Consume(reply_->readAll())) AbortTransfer();
}

// Control and signature data collect in received_ up to their phase's byte limit. File data is
// written, hashed and counted, and is refused as soon as its total would exceed the size in the
// control file. Once refusal_ is set, every later chunk is rejected.
bool TUpdateClient::Consume(const QByteArray& chunk) {
  if (!refusal_.isEmpty()) return false;
  if (phase_ == TPhase::Control || phase_ == TPhase::Signature) {
    const std::size_t limit =
        phase_ == TPhase::Control ? kMaxControlFileBytes : kMaxSignatureFileBytes;
    if (static_cast<std::size_t>(received_.size() + chunk.size()) > limit) {
      refusal_ = phase_ == TPhase::Control ? QStringLiteral("The control file is too large")
                                           : QStringLiteral("The signature file is too large");
      return false;
    }
    received_.append(chunk);
    return true;
  }
  // Empty chunks, and chunks arriving in any other phase, are accepted and dropped.
  if (phase_ != TPhase::File || chunk.isEmpty()) return true;
  const TUpdateFile& file = control_->Files[fileIndex_];
  if (fileReceived_ + static_cast<std::uint64_t>(chunk.size()) > file.Size) {
    refusal_ = Text(file.Path) + QStringLiteral(" is larger than the control file says");
    return false;
  }
  if (file_->write(chunk) != chunk.size()) {
    refusal_ = QStringLiteral("Cannot write ") + file_->fileName();
    return false;
  }
  hash_->Add(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
  fileReceived_ += static_cast<std::uint64_t>(chunk.size());
  emit fileProgress(Text(file.Path), static_cast<qint64>(fileReceived_),
                    static_cast<qint64>(file.Size), static_cast<qint64>(doneBytes_),
                    static_cast<qint64>(control_->TotalBytes()));
  return true;
}

void TUpdateClient::OnFinished() {
  QNetworkReply* reply = reply_;
  // Only the current reply is handled. reply_ is cleared before the next step because the next Get
  // sets it again.
  if (!reply || sender() != reply) return;
  reply_ = nullptr;
  reply->deleteLater();
  // Data still buffered after the last readyRead is consumed here; the data of a reply with an
  // error is not.
  if (reply->error() == QNetworkReply::NoError) Consume(reply->readAll());  // a last chunk
  const QNetworkReply::NetworkError error = reply->error();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QString address = reply->url().toDisplayString();

  const bool inCheck = phase_ == TPhase::Control || phase_ == TPhase::Signature;
  const auto finish = [&](TUpdateOutcome outcome, const QString& message) {
    if (inCheck)
      FinishCheck(outcome, message);
    else
      FinishInstall(outcome, message);
  };

  // Cancellation is checked first, so an abort caused by Cancel reports Cancelled. A refusal from
  // Consume comes next, ahead of the error that its own abort produced.
  if (cancelled_) {
    finish(TUpdateOutcome::Cancelled, QStringLiteral("Cancelled by the user"));
    return;
  }
  if (!refusal_.isEmpty()) {
    finish(TUpdateOutcome::Refused, refusal_);
    return;
  }
  if (error != QNetworkReply::NoError || status != 200) {
    // A missing signature file (404 or 410) makes the check Refused rather than a network error.
    if (phase_ == TPhase::Signature && (status == 404 || status == 410)) {
      finish(TUpdateOutcome::Refused, QStringLiteral("The control file is not signed (") + address +
                                          QStringLiteral(" not found)"));
      return;
    }
    // A non-200 HTTP status is reported as such; otherwise Qt's error text is used.
    QString why = status != 0 && status != 200 ? QStringLiteral("HTTP status %1").arg(status)
                                               : reply->errorString();
    finish(TUpdateOutcome::NetworkError,
           QStringLiteral("Cannot read ") + address + QStringLiteral(": ") + why);
    return;
  }

  try {
    switch (phase_) {
      case TPhase::Control: {
        // The control bytes are copied because the next Get clears received_.
        controlBytes_ = received_;
        QUrl signatureUrl = controlUrl_;
        signatureUrl.setPath(controlUrl_.path() + QStringLiteral(".sig"));
        phase_ = TPhase::Signature;
        Get(signatureUrl);
        return;
      }
      case TPhase::Signature: {
        // An EUpdateRefused thrown here is caught below and reported as Refused. control_ is set
        // only after verification succeeds.
        TUpdateControl control = ReadSignedControl(
            std::string_view(controlBytes_.constData(),
                             static_cast<std::size_t>(controlBytes_.size())),
            std::string_view(received_.constData(), static_cast<std::size_t>(received_.size())),
            key_);
        Log(QStringLiteral("Control file verified: version ") + Text(control.Version) +
            QStringLiteral(" of ") + Text(control.Date));
        const bool newer = CompareVersions(control.Version, installedVersion_) > 0;
        const QString message = QStringLiteral("Installed version %1, offered version %2")
                                    .arg(Text(installedVersion_), Text(control.Version));
        control_ = std::move(control);
        FinishCheck(newer ? TUpdateOutcome::NewVersion : TUpdateOutcome::UpToDate, message);
        return;
      }
      case TPhase::File: {
        const TUpdateFile& file = control_->Files[fileIndex_];
        file_->close();
        // A shorter file is caught here; a longer one was already refused in Consume.
        if (fileReceived_ != file.Size) {
          FinishInstall(TUpdateOutcome::Refused,
                        Text(file.Path) + QStringLiteral(" has %1 bytes, the control file says %2")
                                              .arg(fileReceived_)
                                              .arg(file.Size));
          return;
        }
        if (hash_->FinishHex() != file.Sha256) {
          FinishInstall(
              TUpdateOutcome::Refused,
              Text(file.Path) + QStringLiteral(" does not have the SHA-256 of the control file"));
          return;
        }
        Log(QStringLiteral("Verified ") + Text(file.Path));
        // doneBytes_ sums the finished files for the overall progress.
        doneBytes_ += file.Size;
        ++fileIndex_;
        StartNextFile();
        return;
      }
      default:
        return;
    }
  } catch (const EUpdateRefused& e) {
    finish(TUpdateOutcome::Refused, Text(e.Message()));
  }
}

// The file staged under kVersionFileName holds the offered version, unless the control file
// already lists that path. installedVersion_ changes only after InstallFiles returns without
// throwing, so a later Install compares against the version actually installed.
void TUpdateClient::InstallDownloaded() {
  phase_ = TPhase::Installing;
  emit installing();
  std::vector<TStagedFile> staged;
  for (std::size_t i = 0; i < control_->Files.size(); ++i) {
    const TUpdateFile& file = control_->Files[i];
    staged.push_back(
        {file.Path, downloads_->filePath(QString::number(i)).toStdString(), file.Executable});
  }
  const fs::path versionFile = downloads_->filePath(QStringLiteral("version")).toStdString();
  {
    // The inner block closes the stream before InstallFiles reads the file.
    std::ofstream out(versionFile);
    out << control_->Version << '\n';
    if (!out) {
      FinishInstall(TUpdateOutcome::Failed, QStringLiteral("Cannot write the download folder"));
      return;
    }
  }
  if (std::none_of(staged.begin(), staged.end(),
                   [](const TStagedFile& f) { return f.Path == kVersionFileName; }))
    staged.push_back({kVersionFileName, versionFile, false});
  try {
    InstallFiles(installFolder_, staged);
  } catch (const EUpdateRefused& e) {
    FinishInstall(TUpdateOutcome::Refused, Text(e.Message()));
    return;
  } catch (const std::exception& e) {
    FinishInstall(TUpdateOutcome::Failed, QString::fromUtf8(e.what()));
    return;
  }
  installedVersion_ = control_->Version;
  FinishInstall(TUpdateOutcome::Installed,
                QStringLiteral("Version %1 installed in ").arg(Text(control_->Version)) +
                    QString::fromStdString(installFolder_.string()));
}

void TUpdateClient::FinishCheck(TUpdateOutcome outcome, const QString& message) {
  // control_ is kept, so a successful check can be followed by Install.
  phase_ = TPhase::Idle;
  Log(OutcomeName(outcome) + QStringLiteral(": ") + message);
  emit checkFinished({outcome, message});
}

// Destroying downloads_ removes the download folder, as QTemporaryDir does by default. The open
// file and the hash go first.
void TUpdateClient::FinishInstall(TUpdateOutcome outcome, const QString& message) {
  phase_ = TPhase::Idle;
  file_.reset();
  hash_.reset();
  downloads_.reset();
  Log(OutcomeName(outcome) + QStringLiteral(": ") + message);
  emit installFinished({outcome, message});
}

namespace {

// start() can emit the result synchronously, before the loop runs (for example Check with an empty
// address, or Install without a check). done records this, so exec is skipped instead of waiting
// for a quit that has already passed. Both connections are removed so that later results do not
// reach the destroyed loop or the locals.
template <class Signal, class Start>
TUpdateResult Wait(TUpdateClient& client, Signal signal, Start start) {
  TUpdateResult result;
  QEventLoop loop;
  const auto connection = QObject::connect(&client, signal, &loop, [&](const TUpdateResult& r) {
    result = r;
    loop.quit();
  });
  bool done = false;
  const auto doneConnection =
      QObject::connect(&client, signal, &client, [&](const TUpdateResult&) { done = true; });
  start();
  if (!done) loop.exec();
  QObject::disconnect(connection);
  QObject::disconnect(doneConnection);
  return result;
}

}  // namespace

TUpdateResult CheckAndWait(TUpdateClient& client, const QUrl& controlUrl) {
  return Wait(client, &TUpdateClient::checkFinished, [&] { client.Check(controlUrl); });
}

TUpdateResult InstallAndWait(TUpdateClient& client, const fs::path& folder) {
  return Wait(client, &TUpdateClient::installFinished, [&] { client.Install(folder); });
}

}  // namespace vzdia::update
