// The Tools and Help commands of the main window open their windows.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "MainWindowFixture.h"
#include "TestHttpServer.h"
#include "ui/FrmAbout.h"
#include "ui/FrmDisclaimer.h"
#include "ui/FrmOnlineUpdate.h"
#include "ui/FrmOptionsDlg.h"
#include "ui/FrmProjectNotepad.h"
#include "ui/MainWindowTools.h"

namespace vzdia::test {
namespace {

class MainWindowToolsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    previousExec_ = TMainWindowTools::ExecHook();
    TMainWindowTools::ExecHook() = [this](QDialog& dialog) {
      dialogs_.push_back(dialog.objectName());
      return answer_ ? answer_(dialog) : static_cast<int>(QDialog::Rejected);
    };
  }
  void TearDown() override {
    TMainWindowTools::ExecHook() = previousExec_;
    MainWindowTest::TearDown();
  }
  void Trigger(const char* action) {
    QAction* command = window_->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(command, nullptr) << action;
    EXPECT_TRUE(command->isEnabled()) << action;
    command->trigger();
  }

  std::function<int(QDialog&)> previousExec_;
  std::function<int(QDialog&)> answer_;
  std::vector<QString> dialogs_;
};

TEST_F(MainWindowToolsTest, OptionsChangeTheUnitsAtOnceAndAreSaved) {
  Open();
  answer_ = [](QDialog& dialog) {
    dialog.findChild<QRadioButton*>(QStringLiteral("TntRdBtnSIUnits"))->click();
    dialog.accept();
    return static_cast<int>(QDialog::Accepted);
  };
  Trigger("AcOptions");
  ASSERT_EQ(dialogs_, std::vector<QString>{QStringLiteral("FrmOptionsDlg")});
  EXPECT_FALSE(options_.ImperialUnits());
  EXPECT_EQ(Settings()->value(QStringLiteral("Options/ImperialUnits")).toInt(), 0);
}

TEST_F(MainWindowToolsTest, HelpWindowsAndTheNotepadOpen) {
  Open();
  Trigger("AcAbout");
  Trigger("AcDisclaimer");
  EXPECT_EQ(dialogs_,
            (std::vector<QString>{QStringLiteral("FrmAbout"), QStringLiteral("FrmDisclaimer")}));
  Trigger("AcProjectNotepad");
  auto* notepad = window_->findChild<TFrmProjectNotepad*>();
  ASSERT_NE(notepad, nullptr);
  EXPECT_TRUE(notepad->isVisible());
}

// At start the disclaimer shows when the option says so, and only then.
TEST_F(MainWindowToolsTest, TheDisclaimerShowsAtStartWhenTheOptionIsSet) {
  for (bool show : {true, false}) {
    SCOPED_TRACE(show);
    options_.SetShowDisclaimer(show);
    Open();
    dialogs_.clear();
    window_->ShowStartDisclaimer();
    EXPECT_EQ(dialogs_, show ? std::vector<QString>{QStringLiteral("FrmDisclaimer")}
                             : std::vector<QString>{});
    window_.reset();
  }
}

// The notepad opens beside the main window, never over its menu and tool bars: on the small
// offscreen screen over the window's right edge, on a wide screen right of it.
TEST_F(MainWindowToolsTest, TheNotepadOpensBesideTheMainWindowBelowItsCommands) {
  Open();
  window_->move(0, 0);
  Trigger("AcProjectNotepad");
  auto* notepad = window_->findChild<TFrmProjectNotepad*>();
  ASSERT_NE(notepad, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(notepad));
  const QRect frame = notepad->frameGeometry();
  const QRect main = window_->frameGeometry();
  const QRect screen = window_->screen()->availableGeometry();
  const int pagesTop = window_->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
  ASSERT_GT(pagesTop, main.top());
  const QRect commands(main.left(), main.top(), main.width(), pagesTop - main.top());
  EXPECT_FALSE(frame.intersects(commands)) << frame.x() << "," << frame.y();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
  if (frame.intersects(main)) {
    EXPECT_EQ(frame.right(), std::min(main.right(), screen.right()));
  }
  // Moved by the user, it opens where it was left.
  notepad->move(frame.topLeft() + QPoint(0, 10));
  notepad->close();
  Trigger("AcProjectNotepad");
  EXPECT_EQ(notepad->frameGeometry().topLeft(), frame.topLeft() + QPoint(0, 10));
}

// The notepad in each language: its title and its Close button whole. With
// VZDIA_SCREENSHOT_DIR set, pictures of the notepad and of the screen with both windows are
// written there for a look:
//   xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb VZDIA_SCREENSHOT_DIR=/tmp
//     tests/ui_tests --gtest_filter='MainWindowToolsTest.TheNotepadIn*'
TEST_F(MainWindowToolsTest, TheNotepadInEachLanguage) {
  const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    SCOPED_TRACE(locale);
    localization_.SetLocaleByName(locale);
    Open();
    window_->move(0, 0);
    Trigger("AcProjectNotepad");
    auto* notepad = window_->findChild<TFrmProjectNotepad*>();
    ASSERT_NE(notepad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notepad));
    EXPECT_EQ(notepad->windowTitle(), localization_.GetText("G_ProjNoteWnd_FrmTitle"));
    auto* close = notepad->findChild<QPushButton*>(QStringLiteral("TntBtnClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), localization_.GetText("G_Dlg_Btn_Close"));
    EXPECT_GE(close->width(), close->sizeHint().width());
    if (!pictures.isEmpty()) {
      QTest::qWait(200);
      const QString name = QString::fromLatin1(locale);
      EXPECT_TRUE(notepad->grab().save(pictures + QStringLiteral("/notepad-%1.png").arg(name)));
      const QPixmap screen = window_->screen()->grabWindow(0);
      if (!screen.isNull()) {
        EXPECT_TRUE(screen.save(pictures + QStringLiteral("/notepad-screen-%1.png").arg(name)));
      }
    }
    window_.reset();
  }
}

TEST_F(MainWindowToolsTest, OnlineUpdateWithoutAddressSaysSoAndTheAutomaticCheckIsSilent) {
  options_.SetAutoSearchUpdate(true);
  Open();
  QTest::qWait(50);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(messages_.empty());
  QString status;
  answer_ = [&](QDialog& dialog) {
    status = dialog.findChild<QLabel*>(QStringLiteral("TntLbStatus"))->text();
    return static_cast<int>(QDialog::Rejected);
  };
  Trigger("AcOnlineUpdate");
  ASSERT_EQ(dialogs_, std::vector<QString>{QStringLiteral("FrmOnlineUpdate")});
  EXPECT_EQ(status, localization_.GetText("G_UpdateDlg_Lb_Status_NoAddress"));
}

// An update replaces the program: unsaved work is offered for saving first, and Cancel leaves
// the update window unopened.
TEST_F(MainWindowToolsTest, OnlineUpdateAsksToSaveUnsavedWorkFirst) {
  Open();
  auto* company = Find<QLineEdit>("TntEdCompany");
  ASSERT_NE(company, nullptr);
  company->setFocus();
  QTest::keyClicks(company, QStringLiteral("Unsaved"));
  QTest::keyClick(company, Qt::Key_Return);
  VZ_WAIT_TRUE(window_->Document().IsModified());

  Answer(TMsgDlgBtn::Cancel);
  Trigger("AcOnlineUpdate");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Text, localization_.GetText("G_Msg_AskSaveProject"));
  EXPECT_TRUE(dialogs_.empty());

  Answer(TMsgDlgBtn::No);
  Trigger("AcOnlineUpdate");
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(dialogs_, std::vector<QString>{QStringLiteral("FrmOnlineUpdate")});
  EXPECT_TRUE(window_->Document().IsModified());
}

QByteArray ReadUpdateFixture(const char* name) {
  QFile file(QStringLiteral(VZDIA_TEST_DATA_DIR "/update/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The automatic check asks the server while the main window comes up; the update window
// follows the first activation with what the server offers (here a control file signed with
// the maker's key, so the built-in key accepts it).
TEST_F(MainWindowToolsTest, TheAutomaticCheckShowsANewerVersionAfterTheWindowIsUp) {
  TTestHttpServer server;
  server.Set(QStringLiteral("update.json"), {200, ReadUpdateFixture("update.json")});
  server.Set(QStringLiteral("update.json.sig"), {200, ReadUpdateFixture("update.json.sig")});
  options_.SetUpdateAddress(server.Url(QStringLiteral("update.json")).toString());
  options_.SetAutoSearchUpdate(true);
  QString status, notes;
  bool mainWindowShown = false;
  answer_ = [&](QDialog& dialog) {
    mainWindowShown = window_->isVisible();
    status = dialog.findChild<QLabel*>(QStringLiteral("TntLbStatus"))->text();
    notes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoWhatsNew"))->toPlainText();
    return static_cast<int>(QDialog::Rejected);
  };
  Open();
  VZ_WAIT_EQ(dialogs_, std::vector<QString>{QStringLiteral("FrmOnlineUpdate")});
  EXPECT_TRUE(mainWindowShown);
  EXPECT_EQ(status, localization_.GetText("G_UpdateDlg_Lb_Status_NewUp"));
  EXPECT_TRUE(notes.startsWith(QStringLiteral("Signed with the maker's update key")))
      << notes.toStdString();
  EXPECT_EQ(server.Requests().size(), 2);  // the control file and its signature, once
  QTest::qWait(50);
  EXPECT_EQ(dialogs_.size(), 1u);
}

// Before it has been answered the check holds up neither the main window nor its work.
TEST_F(MainWindowToolsTest, AStalledUpdateServerDoesNotHoldUpTheMainWindow) {
  TTestHttpServer server;
  server.Set(QStringLiteral("update.json"),
             {200, QByteArray(100, ' '), TTestHttpServer::TSend::Stall, 10});
  options_.SetUpdateAddress(server.Url(QStringLiteral("update.json")).toString());
  options_.SetAutoSearchUpdate(true);
  Open();
  VZ_WAIT_TRUE(!server.Requests().isEmpty());
  EXPECT_TRUE(window_->isActiveWindow());
  Trigger("AcAbout");
  EXPECT_EQ(dialogs_, std::vector<QString>{QStringLiteral("FrmAbout")});
  // Asked for from the menu, the window shows at once and says that it is looking.
  QString status;
  answer_ = [&](QDialog& dialog) {
    status = dialog.findChild<QLabel*>(QStringLiteral("TntLbStatus"))->text();
    return static_cast<int>(QDialog::Rejected);
  };
  Trigger("AcOnlineUpdate");
  EXPECT_EQ(dialogs_.back(), QStringLiteral("FrmOnlineUpdate"));
  EXPECT_EQ(status, localization_.GetText("G_UpdateDlg_Lb_Status_Checking"));
  EXPECT_TRUE(status.startsWith(QStringLiteral("Looking for a newer version")))
      << status.toStdString();
}

}  // namespace
}  // namespace vzdia::test
