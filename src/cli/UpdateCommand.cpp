/*
 * Implements the update subcommand. execute validates the flags and makes sure a Qt core
 * application exists. It then sets up a TUpdateClient with an optional public key, the user's
 * proxy and the folder's installed version. Next it checks the control file, and then either
 * reports the versions or installs. A package-managed folder is refused before any network call.
 * Outcomes become exit statuses through ExitStatus, and a TProgressBar follows the install through
 * the client's fileProgress signal.
 */
#include "cli/UpdateCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QSettings>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/update/UpdateClient.h"
#include "cli/OutputContext.h"
#include "data/AppOptions.h"
#include "data/SecretStore.h"
#include "data/SysConfig.h"

namespace vzdia::cli {

namespace {

using update::TUpdateOutcome;

// Qt's network layer needs an application object and runs on its event loop.
class TCoreForNetwork {
 public:
  // An existing application object is reused; one created here is destroyed with this object at
  // the end of execute.
  TCoreForNetwork() {
    if (QCoreApplication::instance() != nullptr) return;
    app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }

 private:
  // argc and argv are members because QCoreApplication keeps references to them, so they must
  // outlive app_.
  int argc_ = 1;
  char name_[6] = "vzdia";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

constexpr const char* kPackageManagedText =
    "This copy of the program was installed by the package manager, which owns its files: "
    "update the package instead.";
constexpr const char* kOtherFolderText =
    "To install the update into another folder, give it with --dir.";

// Up to date, a newer version offered and installed all give status 0; a refusal gives
// kExitRefused; every other outcome gives kExitFailure.
int ExitStatus(TUpdateOutcome outcome) {
  switch (outcome) {
    case TUpdateOutcome::UpToDate:
    case TUpdateOutcome::NewVersion:
    case TUpdateOutcome::Installed:
      return kExitOk;
    case TUpdateOutcome::Refused:
      return TUpdateCommand::kExitRefused;
    default:
      return kExitFailure;
  }
}

// A bar on stderr when it is a terminal.
class TProgressBar {
 public:
  // A string stream, or a stderr that is not a terminal, gets no bar at all.
  explicit TProgressBar(std::ostream& err)
      : err_(err), shown_(&err == &std::cerr && ::isatty(STDERR_FILENO) == 1) {}
  void Show(const QString& path, qint64 done, qint64 total) {
    if (!shown_ || total <= 0) return;
    // total <= 0 has already returned, so the division is safe. For example, 512 of 2048 gives
    // 25%, which fills 25 * 30 / 100 = 7 of the 30 cells. The bar is redrawn only when the
    // percentage changes.
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == last_) return;
    last_ = percent;
    const int filled = percent * 30 / 100;
    // "\r" returns to the line's start so each bar overwrites the last; the path is cut to 40
    // characters and the rest of the line is cleared.
    err_ << "\r[" << std::string(filled, '#') << std::string(30 - filled, ' ') << "] " << percent
         << "% " << path.left(40).toStdString() << "\x1b[K" << std::flush;
  }
  void End() {
    // A newline is written only if a bar was drawn, so the terminal is left at a fresh line.
    if (shown_ && last_ >= 0) err_ << '\n';
  }

 private:
  std::ostream& err_;
  bool shown_;
  int last_ = -1;
};

}  // namespace

void TUpdateCommand::RegisterOptions(CLI::App& subcommand) {
  auto* check =
      subcommand.add_flag("--check", check_, "Print the installed and the offered version");
  auto* install = subcommand.add_flag("--install", install_,
                                      "Download, verify and install the offered version");
  // Parsing forbids giving both flags; execute rejects giving neither.
  check->excludes(install);
  subcommand.add_option("--url", url_,
                        "Address of the update control file (default: the options')");
  // --dir is accepted only together with --install.
  subcommand.add_option("--dir", dir_, "Folder to update (default: the program folder)")
      ->needs(install);
  subcommand.add_option("--public-key", publicKeyFile_,
                        "Trust this public key file instead of the built-in key");
  subcommand
      .add_option("--notes-language", language_, "Language of the release notes (EN, DE, FR)")
      ->capture_default_str();
}

int TUpdateCommand::execute(std::istream& /*in*/, std::ostream& out, std::ostream& err) {
  // Both flags cannot pass parsing, so equality here means neither was given.
  if (check_ == install_) {
    err << "vzdia update: give --check or --install\n";
    return kExitFailure;
  }
  TCoreForNetwork core;
  update::TUpdateClient client;

  if (!publicKeyFile_.empty()) {
    std::ifstream in(publicKeyFile_);
    std::stringstream text;
    text << in.rdbuf();
    // The stream state is checked after reading, so a missing or unreadable file fails here,
    // before any decoding.
    if (!in) {
      err << "vzdia update: cannot read " << publicKeyFile_ << '\n';
      return kExitFailure;
    }
    try {
      client.SetPublicKey(update::DecodePublicKey(text.str()));
    } catch (const Exception& e) {
      err << "vzdia update: " << publicKeyFile_ << ": " << e.what() << '\n';
      return kExitFailure;
    }
  }

  // The update address and the proxy of the user's options, as in the desktop program; the
  // proxy password is in the system keychain, asked only when a proxy with a user is in use.
  TAppOptions options;
  // Notes from loading the options are printed but do not stop the update.
  for (const QString& note : options.Load(*OpenUserSettings())) {
    err << "User options: " << note.toStdString() << '\n';
  }
  std::unique_ptr<TKeychainSecretStore> keychain;
  // The keychain is opened only for a proxy with a user and no password in the options. A second
  // load through the keychain fetches the password, and only that password is copied into options.
  if (options.UseProxy() && !options.ProxyUser().isEmpty() && options.ProxyPassword().isEmpty()) {
    keychain = std::make_unique<TKeychainSecretStore>(QString::fromStdString(RegistryKey()));
    TAppOptions withPassword(keychain.get());
    withPassword.Load(*OpenUserSettings());
    options.SetProxyPassword(withPassword.ProxyPassword());
  }
  try {
    client.SetProxy(update::ProxyFromOptions(options));
  } catch (const Exception& e) {
    err << "vzdia update: " << e.what() << " (Tools > Options)\n";
    return kExitFailure;
  }
  // --url overrides the update address from the options.
  const QString address = url_.empty() ? options.UpdateAddress() : QString::fromStdString(url_);
  const std::filesystem::path folder =
      dir_.empty() ? std::filesystem::path(AppDir()) : std::filesystem::path(dir_);
  // The folder is checked only for --install; --check reads the installed version of whatever
  // folder is given.
  if (install_ && !std::filesystem::is_directory(folder)) {
    err << "vzdia update: " << folder.string() << " is no folder\n";
    return kExitFailure;
  }
  // Refused with kExitRefused before the control file is fetched, so nothing is downloaded.
  if (install_ && update::IsPackageManaged(folder)) {
    output_.Open(err);
    err << "vzdia update: " << folder.string() << ": "
        << output_.Text("G_UpdateDlg_Msg_PackageManaged", kPackageManagedText) << ' '
        << output_.Text("G_UpdateDlg_Msg_OtherFolder", kOtherFolderText) << '\n';
    return kExitRefused;
  }
  client.SetInstalledVersion(update::InstalledVersion(folder));

  const update::TUpdateResult checked =
      update::CheckAndWait(client, QUrl(address, QUrl::StrictMode));
  if (checked.Outcome == TUpdateOutcome::NoAddress) {
    err << "vzdia update: no update address: give --url or set " << TAppOptions::kUpdateAddressKey
        << " in the options\n";
    return kExitFailure;
  }
  // No control file means there is nothing to compare, so the outcome and message are reported and
  // mapped to a status.
  if (!client.Control()) {
    err << "vzdia update: " << update::OutcomeName(checked.Outcome).toStdString() << ": "
        << checked.Message.toStdString() << '\n';
    return ExitStatus(checked.Outcome);
  }
  const update::TUpdateControl& control = *client.Control();
  out << "Installed version: " << update::InstalledVersion(folder) << '\n'
      << "Offered version: " << control.Version << " (" << control.Date << ")\n";
  const bool newer = checked.Outcome == TUpdateOutcome::NewVersion;
  // --check always ends here with status 0, and so does --install when nothing newer is offered.
  // Release notes print only for --check, with a final newline added when they lack one.
  if (check_ || !newer) {
    out << (newer ? "A newer version is offered.\n" : "No newer version.\n");
    const std::string notes = control.NotesFor(language_);
    if (check_ && !notes.empty()) out << '\n' << notes << (notes.ends_with('\n') ? "" : "\n");
    return kExitOk;
  }

  TProgressBar bar(err);
  // The lambda captures bar by reference; bar outlives InstallAndWait, which is the only time
  // progress arrives. done + position is passed as the bytes done so far.
  QObject::connect(&client, &update::TUpdateClient::fileProgress, &client,
                   [&](const QString& path, qint64 position, qint64, qint64 done, qint64 total) {
                     bar.Show(path, done + position, total);
                   });
  const update::TUpdateResult installed = update::InstallAndWait(client, folder);
  bar.End();
  // Any outcome other than Installed is mapped through ExitStatus, so a refusal during install
  // still gives kExitRefused.
  if (installed.Outcome != TUpdateOutcome::Installed) {
    err << "vzdia update: " << update::OutcomeName(installed.Outcome).toStdString() << ": "
        << installed.Message.toStdString() << "; " << folder.string() << " is unchanged\n";
    return ExitStatus(installed.Outcome);
  }
  out << installed.Message.toStdString() << '\n';
  return kExitOk;
}

}  // namespace vzdia::cli
