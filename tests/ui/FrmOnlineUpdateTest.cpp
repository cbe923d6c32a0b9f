/*
 * Tests the online update window against a local HTTP server that serves a signed control file,
 * its signature and one program file. The fixture writes an old program and a VERSION of 2.0.0
 * into a temporary folder and points the update address at the server. It also routes every
 * message box into a list, so prompts are counted and read instead of shown. Each test calls Offer
 * if it needs a different offer, then Prepare in Automatic or Manual mode, then clicks Update or
 * Close. It checks status texts, button states, progress bars, server requests and the files left
 * on disk.
 */
#include "ui/FrmOnlineUpdate.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "MainWindowFixture.h"
#include "TestHttpServer.h"
#include "TestTempDir.h"
#include "data/AppOptions.h"
#include "data/LocalizationManager.h"
#include "data/Sha256.h"
#include "ui/Prompts.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;
using test::TTestHttpServer;

// Reads the file as raw bytes so its content can be compared exactly, showing whether an update
// replaced the program.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Without a locale every text is its key. The server offers 2.1.0 to a folder with 2.0.0.
class FrmOnlineUpdateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    // Every message is recorded and answered with 1 so no dialog waits for a user; TearDown puts
    // the previous hook back.
    previousHook_ = SetMessageHook([this](const QString& message, TMsgDlgType, TMsgDlgButtons) {
      messages_.push_back(message);
      return 1;
    });
    // A fresh key pair per test: Offer signs with its secret half, and the window's client gets
    // the public half at the end of SetUp, so signatures verify.
    key_ = update::GenerateKeyPair();
    std::ofstream(temp_.File("vzdia-gui")) << "old program";
    // The installed version 2.0.0 is what the offered 2.1.0 is compared against.
    std::ofstream(temp_.File("VERSION")) << "2.0.0\n";
    // The default offer is a 5000-byte program of 'n' characters, which
    // UpdateInstallsAndAsksForARestart expects on disk afterwards.
    Offer(std::string(5000, 'n'));
    options_.SetUpdateAddress(server_.Url(QStringLiteral("update.json")).toString());
    window_.SetProgramFolder(temp_.Path());
    window_.SetLogFile(QString::fromStdString(temp_.File("WUPDATE.LOG").string()));
    // The counter reads copies_ each time it is called, so a test may change it after SetUp.
    window_.SetInstanceCounter([this] { return copies_; });
    window_.Client().SetPublicKey(update::DecodePublicKey(key_.PublicKey));
  }
  void TearDown() override { SetMessageHook(previousHook_); }

  // Publishes the control file, a signature over its exact text and the program; calling it again
  // replaces all three. The control lists one file with its size and SHA-256 hex, which let the
  // window check the download.
  void Offer(const std::string& program, const std::string& version = "2.1.0") {
    const nlohmann::json control{{"version", version},
                                 {"date", "2026-12-01"},
                                 {"notes", {{"EN", "Release notes"}}},
                                 {"files",
                                  {{{"path", "{APP}/vzdia-gui"},
                                    {"size", program.size()},
                                    {"sha256", Sha256Hex(std::string_view(program))}}}}};
    // The text is dumped once and that same string is both served and signed; any other
    // serialization would not match the signature.
    const std::string text = control.dump();
    server_.Set(QStringLiteral("update.json"), {200, QByteArray::fromStdString(text)});
    server_.Set(QStringLiteral("update.json.sig"),
                {200, QByteArray::fromStdString(update::SignControl(text, key_.SecretKey))});
    server_.Set(QStringLiteral("vzdia-gui"), {200, QByteArray::fromStdString(program)});
  }

  template <class T>
  T* Find(const char* name) {
    T* widget = window_.findChild<T*>(QString::fromLatin1(name));
    // A missing widget records a non-fatal failure naming it.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString Status() { return Find<QLabel>("TntLbStatus")->text(); }
  QPushButton* UpdateButton() { return Find<QPushButton>("BtnUpdate"); }
  QPushButton* CloseButton() { return Find<QPushButton>("BtnClose"); }
  // Counts GET requests for the program file; the trailing space in the prefix keeps longer paths
  // that begin with the same name from counting, and each matching head adds 1.
  int FileRequests() {
    int count = 0;
    for (const QByteArray& head : server_.Requests()) count += head.startsWith("GET /vzdia-gui ");
    return count;
  }

  TMessageHook previousHook_;
  std::vector<QString> messages_;
  test::TTempDir temp_;
  update::TKeyPair key_;
  TTestHttpServer server_;
  TLocalizationManager texts_;
  TAppOptions options_;
  TFrmOnlineUpdate window_{texts_, options_};
  // One running copy lets an update start; ASecondCopyBlocksUpdate raises it to 2.
  int copies_ = 1;
};

// With nothing newer, Automatic returns false and shows nothing, while Manual returns true so the
// window opens with a no-update status.
TEST_F(FrmOnlineUpdateTest, NothingNewShowsTheWindowOnlyWhenAskedFor) {
  Offer("same", "2.0.0");
  EXPECT_FALSE(window_.Prepare(TFrmOnlineUpdate::TMode::Automatic));
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Manual));
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_NoUpd");
  EXPECT_FALSE(UpdateButton()->isEnabled());
  EXPECT_FALSE(window_.NoControlFile());

  options_.SetUpdateAddress(QString());
  // The request count is saved so the test can show that an empty address makes neither mode
  // contact the server.
  const auto requests = server_.Requests().size();
  EXPECT_FALSE(window_.Prepare(TFrmOnlineUpdate::TMode::Automatic));
  EXPECT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Manual));
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_NoAddress");
  EXPECT_EQ(server_.Requests().size(), requests);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(FrmOnlineUpdateTest, AnUnreadableControlFileIsReported) {
  // Without the signature the control file is refused; the message is the error key, the status
  // key and a parenthesized detail whose text is not checked.
  server_.Remove(QStringLiteral("update.json.sig"));
  EXPECT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Manual));
  EXPECT_TRUE(window_.NoControlFile());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(
      QStringLiteral("G_UpdateDlg_Msg_ErrorNoControl G_UpdateDlg_Lb_Status_Refused (")))
      << messages_[0].toStdString();
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_Refused");
  EXPECT_FALSE(UpdateButton()->isEnabled());
}

TEST_F(FrmOnlineUpdateTest, ASecondCopyBlocksUpdate) {
  ASSERT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Automatic));
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_NewUp");
  EXPECT_EQ(Find<QPlainTextEdit>("MemoWhatsNew")->toPlainText(), u"Release notes");
  // Raised after Prepare, so only the click on Update sees two copies and stops at the prompt.
  copies_ = 2;
  window_.show();
  QTest::mouseClick(UpdateButton(), Qt::LeftButton);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], u"G_UpdateDlg_Msg_CloseInstances");
  EXPECT_FALSE(window_.Running());
  // The wait gives a download begun by mistake time to reach the server before the request count
  // is checked.
  QTest::qWait(50);
  EXPECT_EQ(FileRequests(), 0);
  EXPECT_EQ(Read(temp_.File("vzdia-gui")), "old program");
}

// An installed package is updated by the package manager: the window still tells of the newer
// version and its notes, and Update says so instead of downloading.
TEST_F(FrmOnlineUpdateTest, ThePackagesFolderIsLeftToThePackageManager) {
  // Placing the program under usr/lib with data under usr/share makes the window treat the folder
  // as package-managed.
  const std::filesystem::path packaged = temp_.Path() / "usr/lib/vzdia";
  temp_.Write("usr/lib/vzdia/vzdia-gui", "packaged program");
  temp_.Write("usr/share/vzdia/db/Data.db", "packaged catalog");
  window_.SetProgramFolder(packaged);
  ASSERT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Manual));
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_NewUp");
  EXPECT_EQ(Find<QPlainTextEdit>("MemoWhatsNew")->toPlainText(), u"Release notes");
  window_.show();
  QTest::mouseClick(UpdateButton(), Qt::LeftButton);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], u"G_UpdateDlg_Msg_PackageManaged");
  EXPECT_FALSE(window_.Running());
  QTest::qWait(50);
  EXPECT_EQ(FileRequests(), 0);
  EXPECT_EQ(Read(packaged / "vzdia-gui"), "packaged program");
  // No VERSION file is written into the packaged folder either.
  EXPECT_FALSE(std::filesystem::exists(packaged / "VERSION"));
}

TEST_F(FrmOnlineUpdateTest, UpdateInstallsAndAsksForARestart) {
  const qint64 started = QDateTime::currentSecsSinceEpoch();
  ASSERT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Manual));
  window_.show();
  QTest::mouseClick(UpdateButton(), Qt::LeftButton);
  // The update runs while the event loop goes on: Running is true straight after the click, and
  // Close stays disabled until it ends.
  EXPECT_TRUE(window_.Running());
  EXPECT_FALSE(CloseButton()->isEnabled());
  VZ_WAIT_TRUE(!window_.Running());
  EXPECT_TRUE(window_.Succeeded());
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_Complete");
  EXPECT_FALSE(UpdateButton()->isEnabled());
  EXPECT_TRUE(CloseButton()->isEnabled());
  // The caption goes back from Cancel to Update even though the button stays disabled.
  EXPECT_EQ(UpdateButton()->text(), u"G_UpdateDlg_Btn_Update");
  EXPECT_EQ(Find<QProgressBar>("AdvProgressBarTotal")->value(), 100);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], u"G_UpdateDlg_Msg_AppRestart");
  EXPECT_EQ(Read(temp_.File("vzdia-gui")), std::string(5000, 'n'));
  // The log line starts with its local time as every window writes it.
  const std::string log = Read(temp_.File("WUPDATE.LOG"));
  const std::size_t installed = log.find("installed: Version 2.1.0");
  ASSERT_NE(installed, std::string::npos) << log;
  // Takes the text from the start of the log line up to the marker: rfind finds the newline before
  // the marker, or the line starts at 0 if there is none. With a newline at 40 and the marker at
  // 58, the prefix is bytes 41 to 57, 17 characters.
  const std::size_t lineStart =
      log.rfind('\n', installed) == std::string::npos ? 0 : log.rfind('\n', installed) + 1;
  const std::string line = log.substr(lineStart, installed - lineStart);
  // The time at the start of the prefix must fall between the test's start and now.
  EXPECT_EQ(test::FindMomentBetween(line, started, QDateTime::currentSecsSinceEpoch()), 0u) << line;
  // The prefix is date, space, hours and minutes, space: 10 + 1 + 5 + 1 = 17 characters.
  EXPECT_EQ(line.size(), std::string("YYYY-MM-DD hh:mm ").size()) << line;
}

TEST_F(FrmOnlineUpdateTest, CancelDuringTheDownloadKeepsTheOldFilesAndCloseWaits) {
  const std::string program(100000, 'n');
  Offer(program);
  // The program is served with the Stall setting, so the download is still under way when the test
  // acts, as the wait for 2 on the file bar shows.
  server_.Set(QStringLiteral("vzdia-gui"),
              {200, QByteArray::fromStdString(program), TTestHttpServer::TSend::Stall, 2000});
  ASSERT_TRUE(window_.Prepare(TFrmOnlineUpdate::TMode::Manual));
  window_.show();
  QTest::mouseClick(UpdateButton(), Qt::LeftButton);
  VZ_WAIT_EQ(Find<QProgressBar>("AdvProgressBarFile")->value(), 2);
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_Work");
  EXPECT_EQ(Find<QLabel>("TntLbFileName")->text(), u"G_UpdateDlg_Lb_FileName vzdia-gui");
  EXPECT_EQ(UpdateButton()->text(), u"G_UpdateDlg_Btn_Cancel");
  // While running, both close() and Escape are ignored and the window stays visible.
  window_.close();
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_TRUE(window_.isVisible());

  // The same button now reads Cancel; clicking it stops the download.
  QTest::mouseClick(UpdateButton(), Qt::LeftButton);
  VZ_WAIT_TRUE(!window_.Running());
  EXPECT_EQ(Status(), u"G_UpdateDlg_Lb_Status_Cancel");
  EXPECT_TRUE(UpdateButton()->isEnabled());
  EXPECT_EQ(Find<QProgressBar>("AdvProgressBarFile")->value(), 0);
  EXPECT_TRUE(Find<QLabel>("TntLbFileName")->text().isEmpty());
  // The cancel request is cleared once the run has ended, so a later update starts without it.
  EXPECT_FALSE(window_.CancelRequested());
  EXPECT_EQ(Read(temp_.File("vzdia-gui")), "old program");
  // After the run has stopped, Close hides the window again.
  QTest::mouseClick(CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(window_.isVisible());
}

}  // namespace
}  // namespace vzdia
