// The enabling rules and texts of the main window, without windows.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "ui/MainWindowState.h"

namespace vzdia {
namespace {

TEST(MainWindowRules, SaveFollowsTheModifiedFlagAndAreaCommandsTheirConditions) {
  struct TCase {
    const char* Name;
    TMainWindowState State;
    bool Save, AddArea, EditArea, DelArea, Reports;
  };
  TMainWindowState base;
  base.HasProject = true;
  base.AreaCommandsAvailable = true;
  base.ReportsAvailable = true;
  auto with = [&](auto change) {
    TMainWindowState s = base;
    change(s);
    return s;
  };
  const TCase cases[] = {
      {"unmodified", with([](auto& s) { s.AreaCount = 1; }), false, true, false, false, true},
      {"modified", with([](auto& s) { s.Modified = true; }), true, true, false, false, true},
      {"four areas", with([](auto& s) { s.AreaCount = 4; }), false, true, false, false, true},
      {"five areas", with([](auto& s) { s.AreaCount = 5; }), false, false, false, false, true},
      {"one selected", with([](auto& s) { s.SelectedAreas = 1; }), false, true, true, true, true},
      {"two selected", with([](auto& s) { s.SelectedAreas = 2; }), false, true, false, true, true},
      {"windows missing", with([](auto& s) {
         s.AreaCommandsAvailable = false;
         s.ReportsAvailable = false;
         s.SelectedAreas = 1;
       }),
       false, false, false, false, false},
      {"no project", with([](auto& s) {
         s.HasProject = false;
         s.Modified = true;
       }),
       false, false, false, false, false},
  };
  for (const TCase& c : cases) {
    const TActionEnabling e = ComputeActionEnabling(c.State);
    EXPECT_EQ(e.Save, c.Save) << c.Name;
    EXPECT_EQ(e.AddArea, c.AddArea) << c.Name;
    EXPECT_EQ(e.EditArea, c.EditArea) << c.Name;
    EXPECT_EQ(e.DelArea, c.DelArea) << c.Name;
    EXPECT_EQ(e.ShortReport, c.Reports) << c.Name;
    EXPECT_EQ(e.ImportCad, c.State.HasProject) << c.Name;  // whatever else is missing
  }
}

TEST(MainWindowRules, UndoRedoAndRecentFilesFollowTheirState) {
  TMainWindowState s;
  s.HasProject = true;
  EXPECT_FALSE(ComputeActionEnabling(s).Undo);
  EXPECT_FALSE(ComputeActionEnabling(s).RecentFiles);
  s.CanUndo = true;
  s.RecentFileCount = 1;
  EXPECT_TRUE(ComputeActionEnabling(s).Undo);
  EXPECT_FALSE(ComputeActionEnabling(s).Redo);
  EXPECT_TRUE(ComputeActionEnabling(s).RecentFiles);
}

TEST(MainWindowRules, CaptionShowsTheFileNameWithoutFolder) {
  const QString title = QStringLiteral("ORVEL TARVIK VZ Diaphragm for Steel Decks V2");
  EXPECT_EQ(MainWindowCaption(title, QString()), title);
  EXPECT_EQ(MainWindowCaption(title, QStringLiteral("/home/eng/jobs/Roof A.dia")),
            title + QStringLiteral(" - Roof A.dia"));
}

TEST(MainWindowRules, RecentFilesPutTheLatestFirstWithoutDuplicatesAndKeepEight) {
  QStringList recent;
  for (int i = 0; i < 8; ++i) recent = AddRecentFile(recent, QStringLiteral("/p/%1.dia").arg(i));
  ASSERT_EQ(recent.size(), 8);
  EXPECT_EQ(recent.front(), QStringLiteral("/p/7.dia"));

  recent = AddRecentFile(recent, QStringLiteral("/p/3.dia"));
  EXPECT_EQ(recent.size(), 8);
  EXPECT_EQ(recent.front(), QStringLiteral("/p/3.dia"));
  EXPECT_EQ(recent.count(QStringLiteral("/p/3.dia")), 1);

  recent = AddRecentFile(recent, QStringLiteral("/p/new.dia"));
  EXPECT_EQ(recent.size(), 8);
  EXPECT_FALSE(recent.contains(QStringLiteral("/p/0.dia")));  // the oldest went

  // A relative name is kept as the absolute path it names.
  recent = AddRecentFile(recent, QStringLiteral("rel.dia"));
  EXPECT_EQ(recent.front(), QDir::current().absoluteFilePath(QStringLiteral("rel.dia")));
}

}  // namespace
}  // namespace vzdia
