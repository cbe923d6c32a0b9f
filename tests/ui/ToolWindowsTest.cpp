// The project notepad, the about box and the disclaimer.

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "app/AboutInfo.h"
#include "app/ProjectUseCases.h"
#include "ui/FrmAbout.h"
#include "ui/FrmDisclaimer.h"
#include "ui/FrmProjectNotepad.h"
#include "ui/ProjectDocument.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

// Each test gets a notepad bound to a document of its own rather than to the main window's, and a
// plain widget, other_, whose only job is to take the activation away from the notepad.
class ProjectNotepadTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    document_ = std::make_unique<TProjectDocument>(data_->Catalog());
    document_->Replace(NewProject(*data_, true, 46000), QString());
    // The notes are set before the notepad exists, so the editor's first text comes from the
    // project and not from a change it heard about.
    document_->Project().SetText(PF::Notes, "first notes");
    // Lets any queued reaction to the replacement and the new text run before the notepad is built
    // on the document.
    QCoreApplication::processEvents();
    notepad_ = std::make_unique<TFrmProjectNotepad>(localization_, *document_);
    // other_ must be shown for Deactivate to be able to activate it.
    other_.show();
    notepad_->show();
    notepad_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notepad_.get()));
  }
  void TearDown() override {
    // The notepad was built on *document_, so it is destroyed first.
    notepad_.reset();
    document_.reset();
    MainWindowTest::TearDown();
  }
  QPlainTextEdit* Editor() {
    return notepad_->findChild<QPlainTextEdit*>(QStringLiteral("TntMemoNotes"));
  }
  // Waits until the notepad has really lost the activation, then runs the events that follow,
  // among them the store that losing the activation sets off.
  void Deactivate() {
    other_.activateWindow();
    VZ_WAIT_TRUE(!notepad_->isActiveWindow());
    QCoreApplication::processEvents();
  }
  // The number of commands on the document's undo stack; the tests compare it with a count taken
  // before typing.
  int Steps() const { return document_->UndoStack()->count(); }

  std::unique_ptr<TProjectDocument> document_;
  std::unique_ptr<TFrmProjectNotepad> notepad_;
  QWidget other_;
};

TEST_F(ProjectNotepadTest, StoresTheTextOnlyWhenItLosesTheActivationAsOneStep) {
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->toPlainText(), u"first notes");
  const int steps = Steps();
  Editor()->setFocus();
  Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(Editor(), QStringLiteral(" and more"));
  QCoreApplication::processEvents();
  // Typing alone stores nothing: the project still holds the old notes until the window is
  // deactivated.
  EXPECT_EQ(document_->Project().Text(PF::Notes), "first notes");
  Deactivate();
  EXPECT_EQ(document_->Project().Text(PF::Notes), "first notes and more");
  EXPECT_EQ(Steps(), steps + 1);
  // Nothing typed: deactivating again changes nothing.
  notepad_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(notepad_.get()));
  Deactivate();
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(ProjectNotepadTest, FollowsTheProjectAndItsChanges) {
  document_->Project().SetText(PF::Notes, "changed elsewhere");
  EXPECT_EQ(Editor()->toPlainText(), u"changed elsewhere");
  // A fresh project has no notes, so the editor empties with it.
  document_->Replace(NewProject(*data_, true, 46000), QString());
  EXPECT_EQ(Editor()->toPlainText(), u"");
  EXPECT_EQ(notepad_->windowTitle(), localization_.GetText("G_ProjNoteWnd_FrmTitle"));
}

// Without a window manager the notepad has no title bar to close it with: Escape and its own
// Close button close it, and what was typed is stored as it closes.
TEST_F(ProjectNotepadTest, EscapeAndTheCloseButtonCloseItAndStoreTheText) {
  auto* close = notepad_->findChild<QPushButton*>(QStringLiteral("TntBtnClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), QStringLiteral("Close"));
  const int steps = Steps();
  // Both ways of closing are tried in turn on the same notepad; before is read after typing, so
  // the check is that exactly the typed text was added as it closed.
  for (const char* how : {"Escape", "Close button"}) {
    SCOPED_TRACE(how);
    notepad_->show();
    notepad_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notepad_.get()));
    Editor()->setFocus();
    Editor()->moveCursor(QTextCursor::End);
    const std::string typed = std::string(", ") + how;
    QTest::keyClicks(Editor(), QString::fromStdString(typed));
    const std::string before = document_->Project().Text(PF::Notes);
    // The first letter tells "Escape" from "Close button".
    if (how[0] == 'E') {
      QTest::keyClick(Editor(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(close, Qt::LeftButton);
    }
    EXPECT_FALSE(notepad_->isVisible());
    EXPECT_EQ(document_->Project().Text(PF::Notes), before + typed);
  }
  // One step per close. The wait allows for a commit that reaches the stack through the event
  // loop.
  VZ_WAIT_EQ(Steps(), steps + 2);
  // Changing the locale retranslates the button that is already shown.
  localization_.SetLocaleByName("DE-DE");
  EXPECT_EQ(close->text(), QStringLiteral("Schließen"));
}

TEST(AboutInfo, VersionLineAndLibraries) {
  EXPECT_EQ(AboutVersionLine("2.0.5.17"), "ORVEL TARVIK VZ Diaphragm 2.0.5 (Build 17)");
  // rfind with position 0 is a prefix test: it finds the text only at the start.
  EXPECT_EQ(AboutVersionLine(ProgramFileVersion()).rfind("ORVEL TARVIK VZ Diaphragm 2.", 0), 0u);
  const QString libraries = LibraryVersions();
  EXPECT_TRUE(libraries.startsWith(QStringLiteral("Qt 6."))) << libraries.toStdString();
  EXPECT_TRUE(libraries.contains(QRegularExpression(QStringLiteral("SQLCipher [0-9]+\\.[0-9]+"))))
      << libraries.toStdString();
}

TEST(FrmAbout, HotSpotsOpenTheirAddressesWithAHandCursor) {
  EnsureApplication();
  TLocalizationManager texts;
  TFrmAbout about(texts, QUrl(QStringLiteral("https://maker.example")),
                  QUrl(QStringLiteral("https://developer.example")));
  std::vector<QUrl> opened;
  // The recorder takes the place of opening the address, so the test sees which addresses the
  // clicks open and in what order.
  about.OpenUrl = [&](const QUrl& url) { opened.push_back(url); };
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(about.size(), TFrmAbout::kPictureSize);
  QTest::mouseMove(&about, QPoint(90, 287));
  EXPECT_EQ(about.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(&about, QPoint(300, 200));
  EXPECT_EQ(about.cursor().shape(), Qt::ArrowCursor);
  // Of the four clicks, (300, 200) lies outside every hot spot, (26, 273) opens the first address
  // and (620, 405) the second; (621, 406), one pixel further each way, opens nothing.
  QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(26, 273));
  QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(620, 405));
  QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(621, 406));  // just outside
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].host(), u"maker.example");
  EXPECT_EQ(opened[1].host(), u"developer.example");
}

TEST(FrmDisclaimer, ShowsTheTextReadOnlyAndCloses) {
  EnsureApplication();
  TLocalizationManager texts;
  TFrmDisclaimer disclaimer(texts);
  disclaimer.show();
  auto* text = disclaimer.findChild<QPlainTextEdit*>(QStringLiteral("TntMemoDisclaimer"));
  ASSERT_NE(text, nullptr);
  // With no locale database the text shown is its key.
  EXPECT_EQ(text->toPlainText(), u"G_Disclaimer");
  EXPECT_TRUE(text->isReadOnly());
  QTest::mouseClick(disclaimer.findChild<QPushButton*>(QStringLiteral("TntBtnClose")),
                    Qt::LeftButton);
  EXPECT_FALSE(disclaimer.isVisible());
}

}  // namespace
}  // namespace vzdia::test
