// The Tools and Help commands of the main window open their windows.

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "MainWindowFixture.h"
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
  EXPECT_EQ(dialogs_, (std::vector<QString>{QStringLiteral("FrmAbout"), QStringLiteral("FrmDisclaimer")}));
  Trigger("AcProjectNotepad");
  auto* notepad = window_->findChild<TFrmProjectNotepad*>();
  ASSERT_NE(notepad, nullptr);
  EXPECT_TRUE(notepad->isVisible());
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

}  // namespace
}  // namespace vzdia::test
