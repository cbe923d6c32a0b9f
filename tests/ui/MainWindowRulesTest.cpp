// The enabling rules and texts of the main window, without windows.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "ui/MainWindowState.h"

namespace vzdia {
namespace {

// Add, Redefine and Delete Area are the deck layout's (DeckLayoutRules).
TEST(MainWindowRules, SaveFollowsTheModifiedFlagAndReportsTheirWindows) {
  // Each case names itself for failure messages and gives the window state with the expected
  // enabling of Save and of the reports, checked through ShortReport.
  struct TCase {
    const char* Name;
    TMainWindowState State;
    bool Save, Reports;
  };
  // The base has a project and both windows available and is unmodified, so each case differs only
  // in what its lambda changes.
  TMainWindowState base;
  base.HasProject = true;
  base.AreaCommandsAvailable = true;
  base.ReportsAvailable = true;
  // Copies base before changing it, so no case sees another case's changes.
  auto with = [&](auto change) {
    TMainWindowState s = base;
    change(s);
    return s;
  };
  const TCase cases[] = {
      {"unmodified", with([](auto& s) { s.AreaCount = 1; }), false, true},
      {"modified", with([](auto& s) { s.Modified = true; }), true, true},
      {"windows missing", with([](auto& s) {
         // Without these windows the reports go off, and Save stays off because nothing is
         // modified.
         s.AreaCommandsAvailable = false;
         s.ReportsAvailable = false;
       }),
       false, false},
      {"no project", with([](auto& s) {
         // Modified yet without a project, Save still goes off, so the project outweighs the
         // modified flag.
         s.HasProject = false;
         s.Modified = true;
       }),
       false, false},
  };
  for (const TCase& c : cases) {
    const TActionEnabling e = ComputeActionEnabling(c.State);
    EXPECT_EQ(e.Save, c.Save) << c.Name;
    EXPECT_EQ(e.ShortReport, c.Reports) << c.Name;
    EXPECT_EQ(e.ImportCad, c.State.HasProject) << c.Name;  // whatever else is missing
  }
}

TEST(MainWindowRules, UndoRedoAndRecentFilesFollowTheirState) {
  TMainWindowState s;
  s.HasProject = true;
  // A project alone enables neither Undo nor the recent files list.
  EXPECT_FALSE(ComputeActionEnabling(s).Undo);
  EXPECT_FALSE(ComputeActionEnabling(s).RecentFiles);
  s.CanUndo = true;
  s.RecentFileCount = 1;
  EXPECT_TRUE(ComputeActionEnabling(s).Undo);
  // Redo stays off because only undo was made possible.
  EXPECT_FALSE(ComputeActionEnabling(s).Redo);
  EXPECT_TRUE(ComputeActionEnabling(s).RecentFiles);
}

TEST(MainWindowRules, CaptionShowsTheFileNameWithoutFolderAndWhereUnsavedChangesShow) {
  const QString title = QStringLiteral("ORVEL TARVIK VZ Diaphragm for Steel Decks V2");
  // With no file name only the title and Qt's [*] placeholder remain, which a Qt window shows as a
  // mark while it is marked modified.
  EXPECT_EQ(MainWindowCaption(title, QString()), title + QStringLiteral("[*]"));
  EXPECT_EQ(MainWindowCaption(title, QStringLiteral("/home/eng/jobs/Roof A.dia")),
            title + QStringLiteral(" - Roof A.dia[*]"));
}

// The notepad's frame beside a 1000 x 700 main window at (100, 50): right of it, else left of
// it, else over its right edge below its menu and tool bars (pages from y = 110).
TEST(MainWindowRules, ToolWindowOpensBesideTheMainWindow) {
  // The main window spans x 100 to 1100 and y 50 to 750. In the over-the-edge case a 420 wide
  // frame ends at the window's right edge, 1100 - 420 = 680. On an 800 wide screen it ends at the
  // screen's edge instead, 800 - 420 = 380.
  const QRect main(100, 50, 1000, 700);
  const struct {
    const char* name;
    QRect available;
    QSize tool;
    QPoint expected;
  } cases[] = {
      {"right", QRect(0, 0, 1920, 1040), QSize(420, 320), QPoint(1100, 50)},
      {"right, exactly fits", QRect(0, 0, 1520, 1040), QSize(420, 320), QPoint(1100, 50)},
      {"left", QRect(0, 0, 1150, 1040), QSize(100, 320), QPoint(0, 50)},
      {"left of a second screen", QRect(-200, 0, 1300, 1040), QSize(300, 320), QPoint(-200, 50)},
      {"neither: over the right edge", QRect(0, 0, 1280, 1000), QSize(420, 320), QPoint(680, 110)},
      {"neither, main window beyond the screen", QRect(0, 0, 800, 600), QSize(420, 320),
       QPoint(380, 110)},
      {"right, moved up to stay on the screen", QRect(0, 0, 1920, 300), QSize(420, 320),
       QPoint(1100, 0)},
      {"right, moved down onto the screen", QRect(0, 80, 1920, 1000), QSize(420, 320),
       QPoint(1100, 80)},
      {"neither, screen too low for the pages' top", QRect(0, 0, 1280, 400), QSize(420, 320),
       QPoint(680, 80)},
  };
  for (const auto& c : cases) {
    // 110 is the pages' top. On a 400 high screen 110 + 320 = 430 overflows, so the frame moves up
    // to 400 - 320 = 80.
    EXPECT_EQ(ToolWindowPosition(main, 110, c.tool, c.available), c.expected) << c.name;
  }
}

TEST(MainWindowRules, RecentFilesPutTheLatestFirstWithoutDuplicatesAndKeepEight) {
  QStringList recent;
  // Eight distinct files fill the list, the last one added first.
  for (int i = 0; i < 8; ++i) recent = AddRecentFile(recent, QStringLiteral("/p/%1.dia").arg(i));
  ASSERT_EQ(recent.size(), 8);
  EXPECT_EQ(recent.front(), QStringLiteral("/p/7.dia"));

  // Adding a listed file again moves it to the front without growing the list.
  recent = AddRecentFile(recent, QStringLiteral("/p/3.dia"));
  EXPECT_EQ(recent.size(), 8);
  EXPECT_EQ(recent.front(), QStringLiteral("/p/3.dia"));
  EXPECT_EQ(recent.count(QStringLiteral("/p/3.dia")), 1);

  // A ninth distinct file pushes the oldest off the end.
  recent = AddRecentFile(recent, QStringLiteral("/p/new.dia"));
  EXPECT_EQ(recent.size(), 8);
  EXPECT_FALSE(recent.contains(QStringLiteral("/p/0.dia")));  // the oldest went

  // A relative name is kept as the absolute path it names.
  recent = AddRecentFile(recent, QStringLiteral("rel.dia"));
  EXPECT_EQ(recent.front(), QDir::current().absoluteFilePath(QStringLiteral("rel.dia")));
}

}  // namespace
}  // namespace vzdia
