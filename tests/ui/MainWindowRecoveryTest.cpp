// Recovery copies: a program killed with unsaved changes leaves a copy that the next start
// offers to restore; a save or a normal close leaves none.

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <iostream>

#include "MainWindowFixture.h"
#include "ui/GuiApplication.h"
#include "ui/RecoveryStore.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

constexpr const char* kChildFolderVariable = "VZDIA_TEST_RECOVERY_CHILD";

class MainWindowRecoveryTest : public MainWindowTest {
 protected:
  void TypeCompany(const QString& text) {
    auto* edit = Find<QLineEdit>("TntEdCompany");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  int CopiesIn(const QString& folder) const {
    return static_cast<int>(QDir(folder).entryList({QStringLiteral("*.dia")}, QDir::Files).size());
  }
};

// Run by the test below as a separate process: makes a change, waits for the recovery copy and
// then waits to be killed.
TEST_F(MainWindowRecoveryTest, DISABLED_ChildWithUnsavedChanges) {
  const QString folder = qEnvironmentVariable(kChildFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "run by KilledProgramLeavesACopyThatIsRestored";
  Open({}, folder);
  window_->SetRecoveryInterval(50);
  TypeCompany(QStringLiteral("Unsaved work"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Recovery()->HasCopy(); }, 10000));
  std::cout << "READY" << std::endl;
  QTest::qWait(60000);
}

TEST_F(MainWindowRecoveryTest, KilledProgramLeavesACopyThatIsRestored) {
  const QString folder = TempPath("recovery-killed");
  const qint64 started = QDateTime::currentSecsSinceEpoch();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildFolderVariable), folder);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_also_run_disabled_tests"),
       QStringLiteral("--gtest_filter=MainWindowRecoveryTest.DISABLED_ChildWithUnsavedChanges")});
  ASSERT_TRUE(child.waitForStarted());
  QByteArray output;
  while (!output.contains("READY") && child.waitForReadyRead(20000)) output += child.readAll();
  ASSERT_TRUE(output.contains("READY")) << output.toStdString();
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished());
  EXPECT_EQ(CopiesIn(folder), 1);

  Answer(TMsgDlgBtn::Yes);
  Open({}, folder);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Type, TMsgDlgType::Confirmation);
  // The question names when the copy was written, in local time as every window writes it.
  EXPECT_NE(test::FindMomentBetween(messages_[0].Text.toStdString(), started,
                                    QDateTime::currentSecsSinceEpoch()),
            std::string::npos)
      << messages_[0].Text.toStdString();
  EXPECT_EQ(window_->Document().Project().Text(PF::Company), "Unsaved work");
  EXPECT_EQ(Find<QLineEdit>("TntEdCompany")->text(), QStringLiteral("Unsaved work"));
  EXPECT_TRUE(window_->Document().IsModified());
  EXPECT_TRUE(window_->Action("AcSave")->isEnabled());
  // The killed program's copy is gone; this program keeps its own until the work is saved.
  EXPECT_EQ(CopiesIn(folder), 1);
  fileAnswers_.push_back(TempPath("restored.dia"));
  ASSERT_TRUE(window_->SaveCommand());
  EXPECT_EQ(CopiesIn(folder), 0);

  // Nothing is offered again.
  window_.reset();
  messages_.clear();
  Open({}, folder);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowRecoveryTest, CopiesOfRunningProgramsAreLeftAloneAndNormalCloseLeavesNone) {
  const QString folder = TempPath("recovery-running");
  Open({}, folder);
  TypeCompany(QStringLiteral("Work in progress"));
  VZ_WAIT_TRUE(window_->Document().IsModified());
  window_->WriteRecoveryCopy();
  EXPECT_EQ(CopiesIn(folder), 1);

  // A second program sees the copy of a running one and does not offer it.
  TRecoveryStore other(folder);
  EXPECT_TRUE(other.FindOrphans().empty());

  Answer(TMsgDlgBtn::No);
  EXPECT_TRUE(window_->close());
  EXPECT_EQ(CopiesIn(folder), 0);
}

// The end of the session (SIGTERM at logout, SIGHUP, Ctrl+C) asks nothing: unsaved work stays
// as the copy the next start offers; without unsaved work the program ends as after a close.
TEST_F(MainWindowRecoveryTest, EndOfSessionKeepsUnsavedWorkAsTheCopyAndAsksNothing) {
  struct TCase {
    int Signal;
    bool Unsaved;
  };
  for (const TCase& c : {TCase{SIGTERM, true}, TCase{SIGHUP, true}, TCase{SIGTERM, false}}) {
    SCOPED_TRACE(testing::Message() << "signal " << c.Signal << (c.Unsaved ? " unsaved" : ""));
    const QString folder = TempPath(
        ("recovery-end-" + std::to_string(c.Signal) + (c.Unsaved ? "-unsaved" : "")).c_str());
    window_.reset();
    messages_.clear();
    Open({}, folder);
    const auto endSignals = HandleEndSignals([this] { window_->EndSession(); });
    if (c.Unsaved) {
      TypeCompany(QStringLiteral("Work at logout"));
      VZ_WAIT_TRUE(window_->Document().IsModified());
    }
    ASSERT_TRUE(window_->isVisible());
    ASSERT_EQ(::raise(c.Signal), 0);
    VZ_WAIT_TRUE(!window_->isVisible());
    EXPECT_TRUE(messages_.empty()) << messages_[0].Text.toStdString();
    EXPECT_EQ(CopiesIn(folder), c.Unsaved ? 1 : 0);
    if (!c.Unsaved) continue;

    // The next start offers the copy.
    window_.reset();
    Answer(TMsgDlgBtn::Yes);
    Open({}, folder);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(window_->Document().Project().Text(PF::Company), "Work at logout");
  }
}

TEST_F(MainWindowRecoveryTest, DecliningTheRestoreDiscardsTheCopy) {
  const QString folder = TempPath("recovery-declined");
  {
    // A copy whose program is gone: the store is destroyed without removing its copy.
    TRecoveryStore crashed(folder);
    crashed.Write(std::vector<std::uint8_t>{1, 2, 3}, QStringLiteral("/jobs/roof.dia"));
  }
  ASSERT_EQ(CopiesIn(folder), 1);
  Answer(TMsgDlgBtn::No);
  Open({}, folder);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].Text.contains(QStringLiteral("roof.dia")));
  EXPECT_FALSE(window_->Document().IsModified());
  EXPECT_EQ(CopiesIn(folder), 0);
}

}  // namespace
}  // namespace vzdia::test
