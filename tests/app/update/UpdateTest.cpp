/*
 * Checks the update client, the installer and the `vzdia update` command against a local HTTP test
 * server. Each fixture builds a program folder holding version 2.0.0 and publishes a 2.1.0 control
 * file listing files with size and SHA-256, signed with a key pair generated for that test. Check
 * fetches and verifies the control file, and InstallAndWait then downloads the files and replaces
 * them in the folder. Tests change the server's routes to give bad signatures, wrong content,
 * network faults, stalls and paths leaving the folder. Snapshots of the folder before and after
 * require that a failed update leaves every file as it was.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "TestHttpServer.h"
#include "TestTempDir.h"
#include "app/update/UpdateClient.h"
#include "app/update/UpdateInstaller.h"
#include "cli/Commands.h"
#include "data/AppOptions.h"
#include "data/Sha256.h"

namespace vzdia::update {
namespace {

namespace fs = std::filesystem;
using test::TTestHttpServer;
using TSend = TTestHttpServer::TSend;

// Qt networking needs a QCoreApplication; only one is made for the whole process, and the static
// argc and argv outlive it as Qt requires.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "update_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Every file below the folder (hidden ones too) with its content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Keys are paths relative to the folder with forward slashes. Folders end in "/" and links map
  // to "-> target", so a comparison also catches added folders and links.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    // Links are tested first because is_directory follows them, and a link to a folder would
    // otherwise be recorded as a folder.
    if (entry.is_symlink()) {
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      files[name + "/"] = "";
    } else {
      // Binary mode keeps the bytes unchanged for comparison.
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      files[name] = text.str();
    }
  }
  return files;
}

QByteArray Bytes(const std::string& text) {
  return QByteArray::fromStdString(text);
}

// A file the server offers: its path relative to the program folder and its content.
struct TOffered {
  std::string Path;
  std::string Content;
};

// A program folder with version 2.0.0 installed and a server offering 2.1.0, signed with a
// key of the test's own.
class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh key pair each test; its public key is given to the client at the end of SetUp.
    key_ = GenerateKeyPair();
    program_ = temp_.Path() / "program";
    fs::create_directories(program_ / "db");
    std::ofstream(program_ / "vzdia-gui") << "old program";
    // The old program gets group read and execute, so the test can see that a replaced file keeps
    // those permissions.
    fs::permissions(program_ / "vzdia-gui",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    std::ofstream(program_ / "db/Data.db") << "old catalog";
    std::ofstream(program_ / "readme.txt") << "stays";
    // The snapshot is taken before Offer, so it holds only the old folder.
    old_ = Snapshot(program_);
    // This offer replaces two files and adds one in a folder that does not exist yet.
    Offer({{"vzdia-gui", "new program, a little longer"},
           {"db/Data.db", "new catalog"},
           {"doc/Tutorial_EN.pdf", "new document"}});
    client_.SetPublicKey(DecodePublicKey(key_.PublicKey));
    client_.SetInstalledVersion("2.0.0");
    // Downloads go to the test's temporary folder, not to the system one.
    client_.SetTempFolder(QString::fromStdString((temp_.Path()).string()));
  }

  // Publishes the files and a signed control file listing them (entries may be edited first).
  void Offer(const std::vector<TOffered>& files, const std::string& version = "2.1.0",
             const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json control{{"version", version},
                           {"date", "2026-12-01"},
                           {"notes", {{"EN", "Faster optimizer."}, {"DE", "Schneller."}}},
                           {"files", nlohmann::json::array()}};
    for (const TOffered& file : files) {
      control["files"].push_back({{"path", file.Path},
                                  {"size", file.Content.size()},
                                  {"sha256", Sha256Hex(std::string_view(file.Content))}});
      server_.Set(QString::fromStdString(file.Path), {200, Bytes(file.Content)});
    }
    // The first file is marked executable, so each call of Offer needs at least one file.
    control["files"][0]["executable"] = true;
    // The edit runs before the text is dumped, so the signature covers the edited control file.
    if (edit) edit(control);
    // These exact bytes are signed and served, and the client has to verify the text exactly as
    // received.
    controlText_ = control.dump(2);
    server_.Set(QStringLiteral("update.json"), {200, Bytes(controlText_)});
    server_.Set(QStringLiteral("update.json.sig"),
                {200, Bytes(SignControl(controlText_, key_.SecretKey))});
    // Kept for NewFiles and for offering the same files again.
    offered_ = files;
  }

  // The expected folder after an install: the old files with the offered contents, an entry for
  // each parent folder, and a VERSION file.
  std::map<std::string, std::string> NewFiles() const {
    std::map<std::string, std::string> files = old_;
    for (const TOffered& file : offered_) {
      files[file.Path] = file.Content;
      // For "doc/Tutorial_EN.pdf" this adds "doc/"; the loop ends when the parent path is empty.
      for (fs::path folder = fs::path(file.Path).parent_path(); !folder.empty();
           folder = folder.parent_path())
        files[folder.generic_string() + "/"] = "";
    }
    // The installer writes the new version, with a newline, into VERSION.
    files["VERSION"] = "2.1.0\n";
    return files;
  }

  TUpdateResult Check() {
    return CheckAndWait(client_, server_.Url(QStringLiteral("update.json")));
  }
  TUpdateResult CheckAndInstall() {
    const TUpdateResult checked = Check();
    // Any outcome other than NewVersion is returned without installing.
    if (checked.Outcome != TUpdateOutcome::NewVersion) return checked;
    return InstallAndWait(client_, program_);
  }

  // Made before the server and the client, which need the application object.
  struct TApplication {
    TApplication() { EnsureApplication(); }
  } application_;
  test::TTempDir temp_;
  fs::path program_;
  std::map<std::string, std::string> old_;
  TKeyPair key_;
  TTestHttpServer server_;
  TUpdateClient client_;
  std::string controlText_;
  std::vector<TOffered> offered_;
};

TEST_F(UpdateTest, ANewerVersionIsFoundVerifiedAndInstalled) {
  const TUpdateResult checked = Check();
  ASSERT_EQ(checked.Outcome, TUpdateOutcome::NewVersion) << checked.Message.toStdString();
  ASSERT_TRUE(client_.Control());
  // Notes are looked up regardless of case, so "de" finds DE; an unknown language falls back to
  // EN.
  EXPECT_EQ(client_.Control()->NotesFor("de"), "Schneller.");
  EXPECT_EQ(client_.Control()->NotesFor("FR"), "Faster optimizer.");

  qint64 lastTotal = -1;
  // done + position is the running byte count over all files; it must never go back and never pass
  // the total.
  QObject::connect(&client_, &TUpdateClient::fileProgress, &client_,
                   [&](const QString&, qint64 position, qint64, qint64 done, qint64 total) {
                     EXPECT_GE(done + position, lastTotal);
                     lastTotal = done + position;
                     EXPECT_LE(done + position, total);
                   });
  const TUpdateResult installed = InstallAndWait(client_, program_);
  ASSERT_EQ(installed.Outcome, TUpdateOutcome::Installed) << installed.Message.toStdString();
  EXPECT_EQ(Snapshot(program_), NewFiles());
  // The last count equals the total the control file announces.
  EXPECT_EQ(lastTotal, static_cast<qint64>(client_.Control()->TotalBytes()));
  // A replaced file keeps its permissions; a new executable one gets them.
  EXPECT_EQ(fs::status(program_ / "vzdia-gui").permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // The installed version is read back from the VERSION file.
  EXPECT_EQ(InstalledVersion(program_), "2.1.0");

  // The same offer again is nothing new for the updated folder.
  client_.SetInstalledVersion(InstalledVersion(program_));
  // Once the folder holds 2.1.0, the same offer is no longer new.
  EXPECT_EQ(Check().Outcome, TUpdateOutcome::UpToDate);
}

TEST_F(UpdateTest, NoNewerVersionInstallsNothing) {
  // An equal version, an older one, and "2.0", which compares equal to "2.0.0", are all not newer.
  for (const char* version : {"2.0.0", "1.9.9", "2.0"}) {
    Offer(offered_, version);
    const TUpdateResult checked = Check();
    EXPECT_EQ(checked.Outcome, TUpdateOutcome::UpToDate) << version;
    // The message names the offered version.
    EXPECT_TRUE(checked.Message.contains(QString::fromUtf8(version))) << version;
    // Asked to install anyway, the client refuses to go back or sideways.
    EXPECT_EQ(InstallAndWait(client_, program_).Outcome, TUpdateOutcome::UpToDate) << version;
  }
  EXPECT_EQ(Snapshot(program_), old_);
}

TEST_F(UpdateTest, NoAddressIsSaidAndNothingIsRead) {
  // An empty address ends the check before any request is sent.
  const TUpdateResult checked = CheckAndWait(client_, QUrl());
  EXPECT_EQ(checked.Outcome, TUpdateOutcome::NoAddress);
  EXPECT_TRUE(server_.Requests().isEmpty());
}

TEST_F(UpdateTest, AControlFileWithoutAValidSignatureIsRefusedBeforeUse) {
  const TKeyPair other = GenerateKeyPair();
  std::string flipped = controlText_;
  // Changes the first character of "2.1.0" in the signed text, so the text no longer matches its
  // signature.
  flipped[flipped.find("2.1.0")] = '3';
  struct Case {
    const char* name;
    std::function<void()> tamper;
  };
  const Case cases[] = {
      {"signed with another key",
       [&] {
         server_.Set(QStringLiteral("update.json.sig"),
                     {200, Bytes(SignControl(controlText_, other.SecretKey))});
       }},
      {"signature missing", [&] { server_.Remove(QStringLiteral("update.json.sig")); }},
      {"signature empty",
       [&] {
         server_.Set(QStringLiteral("update.json.sig"), {200, {}});
       }},
      {"signature garbage",
       [&] {
         server_.Set(QStringLiteral("update.json.sig"), {200, "not base64 at all"});
       }},
      {"control file changed after signing",
       [&] {
         server_.Set(QStringLiteral("update.json"), {200, Bytes(flipped)});
       }},
      {"signature too long",
       [&] {
         server_.Set(QStringLiteral("update.json.sig"), {200, QByteArray(5000, 'A')});
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh, valid offer, so only its own change is tested.
    Offer(offered_);
    c.tamper();
    const TUpdateResult checked = Check();
    EXPECT_EQ(checked.Outcome, TUpdateOutcome::Refused) << c.name;
    // A refused control file is not kept, and installing without one fails.
    EXPECT_FALSE(client_.Control()) << c.name;
    EXPECT_EQ(InstallAndWait(client_, program_).Outcome, TUpdateOutcome::Failed) << c.name;
  }
  EXPECT_EQ(Snapshot(program_), old_);
}

TEST_F(UpdateTest, AFileThatDiffersFromTheControlFileIsRefusedAndNothingChanges) {
  struct Case {
    const char* name;
    TTestHttpServer::TRoute route;
  };
  // Index 1 of the offer is db/Data.db.
  const std::string announced = offered_[1].Content;  // "new catalog"
  const Case cases[] = {
      {"other bytes, same size", {200, Bytes(std::string(announced.size(), 'x'))}},
      {"longer", {200, Bytes(announced + "!")}},
      {"shorter", {200, Bytes(announced.substr(1))}},
  };
  for (const Case& c : cases) {
    Offer(offered_);
    server_.Set(QStringLiteral("db/Data.db"), c.route);
    const TUpdateResult result = CheckAndInstall();
    EXPECT_EQ(result.Outcome, TUpdateOutcome::Refused) << c.name;
    // The message names the file that did not match.
    EXPECT_TRUE(result.Message.contains(QStringLiteral("db/Data.db")))
        << c.name << ": " << result.Message.toStdString();
    // Even after the control file was accepted, a bad file leaves every old file in place.
    EXPECT_EQ(Snapshot(program_), old_) << c.name;
  }
}

TEST_F(UpdateTest, ServerAndConnectionFaultsAreNetworkErrorsAndNothingChanges) {
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"control file 404", [&] { server_.Remove(QStringLiteral("update.json")); }},
      {"control file 500",
       [&] {
         server_.Set(QStringLiteral("update.json"), {500, "oops"});
       }},
      {"file 404", [&] { server_.Remove(QStringLiteral("doc/Tutorial_EN.pdf")); }},
      {"file 500",
       [&] {
         server_.Set(QStringLiteral("db/Data.db"), {500, "oops"});
       }},
      {"truncated download",
       [&] {
         server_.Set(QStringLiteral("vzdia-gui"),
                     {200, Bytes(offered_[0].Content), TSend::Truncate});
       }},
  };
  for (const Case& c : cases) {
    Offer(offered_);
    c.fault();
    const TUpdateResult result = CheckAndInstall();
    EXPECT_EQ(result.Outcome, TUpdateOutcome::NetworkError)
        << c.name << ": " << result.Message.toStdString();
    EXPECT_EQ(Snapshot(program_), old_) << c.name;
  }

  const QUrl address = server_.Url(QStringLiteral("update.json"));
  // Once the server is closed, the connection itself fails, which is also a network error.
  server_.Close();
  const TUpdateResult refused = CheckAndWait(client_, address);
  EXPECT_EQ(refused.Outcome, TUpdateOutcome::NetworkError) << refused.Message.toStdString();
}

TEST_F(UpdateTest, OnlyHttpsOrThisMachineIsAccepted) {
  // Plain http to another host, ftp and file addresses are all rejected before any request is
  // sent.
  for (const char* address : {"http://updates.example.com/update.json",
                              "ftp://127.0.0.1/update.json", "file:///tmp/update.json"}) {
    const TUpdateResult result = CheckAndWait(client_, QUrl(QString::fromUtf8(address)));
    EXPECT_EQ(result.Outcome, TUpdateOutcome::NetworkError) << address;
  }
  EXPECT_TRUE(server_.Requests().isEmpty());
}

TEST_F(UpdateTest, ASlowDownloadCanBeCancelledOrTimesOut) {
  // The file is large enough that the stalled transfer is still running when its first progress
  // arrives.
  const std::string big(200000, 'b');
  Offer({{"vzdia-gui", "new program"}, {"db/Data.db", big}});
  server_.Set(QStringLiteral("db/Data.db"), {200, Bytes(big), TSend::Stall, 1000});
  ASSERT_EQ(Check().Outcome, TUpdateOutcome::NewVersion);
  QObject::connect(&client_, &TUpdateClient::fileProgress, &client_,
                   [&](const QString& path, qint64 position) {
                     // Cancels as soon as some bytes of the stalled file have arrived.
                     if (path == u"db/Data.db" && position > 0) client_.Cancel();
                   });
  const TUpdateResult cancelled = InstallAndWait(client_, program_);
  EXPECT_EQ(cancelled.Outcome, TUpdateOutcome::Cancelled) << cancelled.Message.toStdString();
  EXPECT_EQ(Snapshot(program_), old_);
  // The cancelling handler is disconnected, so the second install runs until the timeout.
  QObject::disconnect(&client_, &TUpdateClient::fileProgress, nullptr, nullptr);

  // A transfer timeout of 300 is shorter than the stall, so the download ends as a network error.
  client_.SetTransferTimeout(300);
  const TUpdateResult timedOut = InstallAndWait(client_, program_);
  EXPECT_EQ(timedOut.Outcome, TUpdateOutcome::NetworkError) << timedOut.Message.toStdString();
  EXPECT_EQ(Snapshot(program_), old_);
}

TEST_F(UpdateTest, APathLeavingTheProgramFolderIsRefused) {
  for (const char* path :
       {"../outside.txt", "db/../../outside.txt", "/tmp/outside.txt", "{APP}/../x"}) {
    Offer(offered_, "2.1.0", [&](nlohmann::json& control) { control["files"][1]["path"] = path; });
    const TUpdateResult checked = Check();
    EXPECT_EQ(checked.Outcome, TUpdateOutcome::Refused) << path;
    EXPECT_FALSE(client_.Control()) << path;
  }
  // Through a symbolic link of the program folder.
  const fs::path outside = temp_.Path() / "outside";
  fs::create_directories(outside);
  // A link inside the program folder that points outside. The offered path itself is clean, so the
  // refusal has to come from where the link leads.
  fs::create_directory_symlink(outside, program_ / "link");
  // The snapshot is taken again so that it includes the link.
  old_ = Snapshot(program_);
  Offer({{"vzdia-gui", "new program"}, {"link/evil.so", "payload"}});
  const TUpdateResult result = CheckAndInstall();
  EXPECT_EQ(result.Outcome, TUpdateOutcome::Refused) << result.Message.toStdString();
  EXPECT_EQ(Snapshot(program_), old_);
  // Nothing was written through the link.
  EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(UpdateTest, AReplacementThatFailsPutsEveryFileBack) {
  // The last file's place is taken by a folder: the files before it are already replaced
  // when its replacement fails.
  fs::create_directories(program_ / "plugins" / "platforms");
  std::ofstream(program_ / "plugins" / "platforms" / "libqxcb.so") << "old plugin";
  old_ = Snapshot(program_);
  // "plugins" is offered as a file where a folder stands. All earlier files must come back as they
  // were, and the new doc/new.pdf must go again.
  Offer({{"vzdia-gui", "new program"},
         {"db/Data.db", "new catalog"},
         {"doc/new.pdf", "new"},
         {"plugins", "a file where a folder is"}});
  const TUpdateResult result = CheckAndInstall();
  EXPECT_EQ(result.Outcome, TUpdateOutcome::Failed) << result.Message.toStdString();
  EXPECT_EQ(Snapshot(program_), old_);
}

TEST_F(UpdateTest, TheProxyOfTheOptionsCarriesTheRequestWithItsCredentials) {
  TTestHttpServer proxy;
  // This server accepts proxy requests and records each request head.
  proxy.ActAsProxy();
  client_.SetProxy(ProxyFromSettings({true, QStringLiteral("127.0.0.1:%1").arg(proxy.Port()),
                                      QStringLiteral("alice"), QStringLiteral("s3cret")}));
  const TUpdateResult result =
      CheckAndWait(client_, QUrl(QStringLiteral("https://updates.example.com/vzdia/update.json")));
  // The proxy reaches no real host, so the check fails, but the request must have gone through the
  // proxy.
  EXPECT_EQ(result.Outcome, TUpdateOutcome::NetworkError);
  ASSERT_FALSE(proxy.Requests().isEmpty());
  // An HTTPS request through a proxy starts with CONNECT to the host's port 443.
  EXPECT_TRUE(proxy.Requests().front().startsWith("CONNECT updates.example.com:443 "))
      << proxy.Requests().front().toStdString();
  const QByteArray credentials =
      "Proxy-Authorization: Basic " + QByteArray("alice:s3cret").toBase64();
  EXPECT_TRUE(std::any_of(proxy.Requests().begin(), proxy.Requests().end(),
                          [&](const QByteArray& head) { return head.contains(credentials); }));
  // The update server itself is never contacted.
  EXPECT_TRUE(server_.Requests().isEmpty());
}

TEST(UpdateRules, PathsVersionsAndProxyAddresses) {
  // The {APP} prefix is removed, and a plain relative path passes unchanged.
  EXPECT_EQ(CheckedRelativePath("{APP}/db/Data.db"), "db/Data.db");
  EXPECT_EQ(CheckedRelativePath("vzdia-gui"), "vzdia-gui");
  // Refused: empty, absolute, dot segments, empty segments, drive letters, backslashes, other
  // prefixes and control characters.
  for (const char* bad : {"", "/etc/passwd", "..", "a/../../b", "a//b", "./a", "a/.", "C:/x",
                          "a\\..\\b", "{TMP}/x", "a\nb"}) {
    EXPECT_THROW(CheckedRelativePath(bad), EUpdateRefused) << bad;
  }
  struct VersionCase {
    const char* a;
    const char* b;
    int order;
  };
  for (const VersionCase& c :
       {VersionCase{"2.0.10", "2.0.9", 1}, VersionCase{"2.0", "2.0.0", 0},
        VersionCase{"1.9.9", "2.0.0", -1}, VersionCase{"2.0.0.1", "2.0", 1}}) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
  }
  // Empty parts, letters, signs and suffixes make a version unreadable and raise EUpdateRefused.
  for (const char* bad : {"", "2.x", "2..0", "-1", "2.0 beta"})
    EXPECT_THROW(CompareVersions(bad, "1"), EUpdateRefused) << bad;

  const QNetworkProxy proxy = ProxyFromSettings(
      {true, QStringLiteral("proxy.corp:3128"), QStringLiteral("u"), QStringLiteral("p")});
  // "host:port" gives an HTTP proxy with the user and password from the settings.
  EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
  EXPECT_EQ(proxy.hostName(), u"proxy.corp");
  EXPECT_EQ(proxy.port(), 3128);
  EXPECT_EQ(proxy.password(), u"p");
  // An address without a port gets 8080, and a scheme in front is accepted.
  EXPECT_EQ(ProxyFromSettings({true, QStringLiteral("http://proxy.corp"), {}, {}}).port(), 8080);
  EXPECT_EQ(ProxyFromSettings({false, QStringLiteral("proxy.corp:3128"), {}, {}}).type(),
            QNetworkProxy::NoProxy);
  // A disabled proxy gives NoProxy, while an enabled one without an address throws.
  EXPECT_THROW(ProxyFromSettings({true, QString(), {}, {}}), EArgumentError);
}

// The command line over the same server.
class UpdateCommandTest : public UpdateTest {
 protected:
  // Runs the command line as `vzdia update` with the given options, the test server's address and
  // the test public key, and captures its output.
  int Run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    // The key file makes the command accept this test's signatures instead of the built-in key's.
    const fs::path keyFile = temp_.Write("update.pub", key_.PublicKey);
    args.insert(args.begin(), "update");
    args.insert(args.end(),
                {"--url", server_.Url(QStringLiteral("update.json")).toString().toStdString(),
                 "--public-key", keyFile.string()});
    std::istringstream in;
    std::ostringstream o, e;
    const int status = cli::RunVzdia(args, in, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return status;
  }
};

TEST_F(UpdateCommandTest, CheckPrintsBothVersionsAndTheNotes) {
  std::string out;
  // The notes are printed in the language asked for.
  EXPECT_EQ(Run({"--check", "--notes-language", "DE"}, &out), 0);
  EXPECT_NE(out.find("Offered version: 2.1.0 (2026-12-01)"), std::string::npos) << out;
  EXPECT_NE(out.find("Installed version: "), std::string::npos) << out;
  EXPECT_NE(out.find("Schneller."), std::string::npos) << out;
  EXPECT_EQ(Snapshot(program_), old_);
}

TEST_F(UpdateCommandTest, InstallExitStatusSaysWhatHappened) {
  std::string out, err;
  // Refused: a file that is not the announced one.
  server_.Set(QStringLiteral("db/Data.db"), {200, "new catalox"});
  // A file of the right length but different content is refused with exit status 2, and the
  // message says the folder is unchanged.
  EXPECT_EQ(Run({"--install", "--dir", program_.string()}, &out, &err), 2) << err;
  EXPECT_NE(err.find("unchanged"), std::string::npos) << err;
  EXPECT_EQ(Snapshot(program_), old_);
  // Network error.
  server_.Remove(QStringLiteral("db/Data.db"));
  // A missing file is a network error, with exit status 1.
  EXPECT_EQ(Run({"--install", "--dir", program_.string()}, &out, &err), 1) << err;
  EXPECT_EQ(Snapshot(program_), old_);
  // Installed, then nothing newer.
  Offer(offered_);
  // Offer restores the file, and the VERSION file lets the command read the installed version from
  // the folder; old_ is taken again to include it.
  std::ofstream(program_ / "VERSION") << "2.0.0\n";
  old_ = Snapshot(program_);
  EXPECT_EQ(Run({"--install", "--dir", program_.string()}, &out, &err), 0) << err;
  EXPECT_EQ(Snapshot(program_), NewFiles());
  // A second run finds nothing newer and still exits with 0.
  EXPECT_EQ(Run({"--install", "--dir", program_.string()}, &out, &err), 0) << err;
  EXPECT_NE(out.find("No newer version"), std::string::npos) << out;
  EXPECT_EQ(Snapshot(program_), NewFiles());
  // Usage errors.
  EXPECT_EQ(Run({}, &out, &err), 1);
  EXPECT_EQ(Run({"--install", "--dir", (temp_.Path() / "missing").string()}, &out, &err), 1);
}

// The installed package's folders belong to the package manager: the update is refused there
// before anything is downloaded, by the command line and by the client alike; a folder of its
// own (--dir) is updated as any program folder.
TEST_F(UpdateCommandTest, ThePackagesFoldersAreRefusedAndAnotherFolderIsUpdated) {
  const fs::path usr = temp_.Path() / "usr";
  temp_.Write("usr/lib/vzdia/vzdia-gui", "packaged program");
  temp_.Write("usr/share/vzdia/db/Data.db", "packaged catalog");
  const std::map<std::string, std::string> packaged = Snapshot(usr);
  for (const fs::path& folder :
       {usr / "lib/vzdia", usr / "lib/vzdia/", usr / "share/vzdia", usr / "share/vzdia/db"}) {
    SCOPED_TRACE(folder.string());
    EXPECT_TRUE(IsPackageManaged(folder));
    std::string out, err;
    // Exit status 2, with a message pointing to --dir as the way out.
    EXPECT_EQ(Run({"--install", "--dir", folder.string()}, &out, &err), 2);
    EXPECT_NE(err.find("installed by the package manager"), std::string::npos) << err;
    EXPECT_NE(err.find("--dir"), std::string::npos) << err;
  }
  // The refusal comes before any request reaches the server.
  EXPECT_EQ(server_.Requests().size(), 0u);
  ASSERT_EQ(Check().Outcome, TUpdateOutcome::NewVersion);
  // The client refuses as well, even after a successful check.
  const TUpdateResult refused = InstallAndWait(client_, usr / "lib/vzdia");
  EXPECT_EQ(refused.Outcome, TUpdateOutcome::Refused);
  EXPECT_NE(refused.Message.indexOf(QStringLiteral("package manager")), -1);
  EXPECT_EQ(Snapshot(usr), packaged);

  EXPECT_FALSE(IsPackageManaged(program_));
  // Neither the program folder nor the parent of the package folders counts as managed.
  EXPECT_FALSE(IsPackageManaged(usr / "lib"));
  std::string out, err;
  EXPECT_EQ(Run({"--install", "--dir", program_.string()}, &out, &err), 0) << err;
  EXPECT_EQ(Snapshot(program_), NewFiles());
  // The package's folders get no update log either.
  EXPECT_EQ(fs::path(UpdateLogFile(usr / "lib/vzdia").toStdString()).parent_path(),
            fs::path(UpdateLogFile(temp_.Path() / "missing").toStdString()).parent_path());
}

// `vzdia update` goes through the proxy of the user's options, as the desktop program does,
// and not through the environment's https_proxy.
TEST_F(UpdateCommandTest, TheOptionsProxyCarriesTheRequestNotTheEnvironments) {
  TTestHttpServer optionsProxy, environmentProxy;
  optionsProxy.ActAsProxy();
  environmentProxy.ActAsProxy();
  const fs::path config = temp_.Path() / "config";
  // User settings are redirected to a temporary folder, so the command reads the options saved
  // here and the real ones stay untouched; the path is restored afterwards.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(config.string()));
  {
    TAppOptions options;
    options.SetUseProxy(true);
    options.SetProxyAddress(QStringLiteral("127.0.0.1:%1").arg(optionsProxy.Port()));
    // The options are saved inside this scope, before the command runs.
    options.Save(*OpenUserSettings());
  }
  // Both spellings of the environment variable point to the second proxy and are removed right
  // after the command.
  const std::string environment = "http://127.0.0.1:" + std::to_string(environmentProxy.Port());
  ::setenv("https_proxy", environment.c_str(), 1);
  ::setenv("HTTPS_PROXY", environment.c_str(), 1);
  std::ostringstream out, err;
  std::istringstream in;
  const int status = cli::RunVzdia(
      {"update", "--check", "--url", "https://updates.example.com/update.json"}, in, out, err);
  ::unsetenv("https_proxy");
  ::unsetenv("HTTPS_PROXY");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  EXPECT_EQ(status, 1) << err.str();  // this proxy reaches nowhere
  ASSERT_FALSE(optionsProxy.Requests().isEmpty());
  EXPECT_TRUE(optionsProxy.Requests().front().startsWith("CONNECT updates.example.com:443 "))
      << optionsProxy.Requests().front().toStdString();
  // The environment's proxy received nothing.
  EXPECT_TRUE(environmentProxy.Requests().isEmpty());
}

std::string ReadFixture(const char* name) {
  // Reads a file from the test data folder; a missing file gives an empty string, which the caller
  // asserts against.
  std::ifstream in(fs::path(VZDIA_TEST_DATA_DIR) / "update" / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built-in key is the maker's: a control file signed with the maker's secret key (kept
// outside the sources) is accepted, one signed with any other key is refused.
TEST_F(UpdateCommandTest, TheBuiltInKeyTrustsOnlyTheMakersSignature) {
  const std::string control = ReadFixture("update.json");
  const std::string makers = ReadFixture("update.json.sig");
  ASSERT_FALSE(control.empty());
  // The stored signature verifies under the built-in key, and the control file offers 99.0.0.
  EXPECT_EQ(ReadSignedControl(control, makers, BuiltInPublicKey()).Version, "99.0.0");
  struct TCase {
    const char* name;
    std::string signature;
    int status;
  };
  for (const TCase& c : {TCase{"maker's key", makers, 0},
                         TCase{"another key", SignControl(control, key_.SecretKey), 2}}) {
    server_.Set(QStringLiteral("update.json"), {200, Bytes(control)});
    server_.Set(QStringLiteral("update.json.sig"), {200, Bytes(c.signature)});
    std::ostringstream out, err;
    std::istringstream in;
    const int status =
        cli::RunVzdia({"update", "--check", "--url",
                       server_.Url(QStringLiteral("update.json")).toString().toStdString()},
                      in, out, err);
    EXPECT_EQ(status, c.status) << c.name << ": " << err.str();
    if (c.status == 0) {
      EXPECT_NE(out.str().find("Offered version: 99.0.0"), std::string::npos) << out.str();
    }
  }
}

// A check that could not read the control file is told in the user's language; the English
// detail (kept in the update log) is added for English only.
TEST(UpdateCheckFailureMessage, StaysInTheUsersLanguage) {
  // A refused result whose message is the English detail.
  const TUpdateResult refused{TUpdateOutcome::Refused,
                              QStringLiteral("The signature of the control file is not valid")};
  // The translator returns German text for the no-control key and another German text for every
  // other key.
  const auto german = [](const char* key) {
    return std::string(key) == "G_UpdateDlg_Msg_ErrorNoControl"
               ? QStringLiteral("Die Aktualisierungsinformationen konnten nicht gelesen werden.")
               : QStringLiteral("Die Aktualisierung wurde abgelehnt.");
  };
  const struct {
    const char* Language;
    bool Detail;
  } cases[] = {{"EN", true}, {"", true}, {"DE", false}, {"FR", false}};
  for (const auto& c : cases) {
    const QString message = UpdateCheckFailureMessage(refused, c.Language, german);
    // The message starts with the no-control text and also contains the refusal text.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Aktualisierungsinformationen")))
        << c.Language;
    EXPECT_TRUE(message.contains(QStringLiteral("abgelehnt"))) << c.Language;
    EXPECT_EQ(message.contains(QStringLiteral("signature")), c.Detail) << c.Language;
  }
}

}  // namespace
}  // namespace vzdia::update
