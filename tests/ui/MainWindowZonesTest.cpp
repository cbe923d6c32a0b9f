// The main window's part in the zones: Optimize All Areas, the zone dialogs' commands of the
// area pages, and the window's size and splitter kept between runs.

#include <QAction>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "ui/FrameArea.h"
#include "ui/MainWindowState.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

using MainWindowZonesTest = MainWindowTest;

TEST_F(MainWindowZonesTest, OptimizeAllAreasDesignsEveryZoneInOneUndoStep) {
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse.dia").string())});
  const TDiaProject& project = window.Document().Project();
  ASSERT_GT(project.Deck().AreaCount(), 1);
  QAction* optimizeAll = window.Action("AcOptimizeAll");
  ASSERT_NE(optimizeAll, nullptr);
  EXPECT_TRUE(optimizeAll->isEnabled());
  EXPECT_FALSE(window.Document().CanUndo());
  optimizeAll->trigger();
  QTest::qWait(0);
  int designed = 0, zones = 0;
  for (int a = 0; a < window.Document().Project().Deck().AreaCount(); ++a) {
    const TArea& area = window.Document().Project().Deck().Areas(a);
    for (int z = 0; z < area.ZoneCount(); ++z, ++zones) {
      if (area.Zones(z).HasSolution()) ++designed;
    }
  }
  EXPECT_GT(designed, 0);
  EXPECT_EQ(designed, zones);  // the example's loads can all be carried
  ASSERT_TRUE(window.Document().CanUndo());
  window.Document().Undo();  // one step takes back the whole run
  EXPECT_FALSE(window.Document().CanUndo());
  EXPECT_FALSE(window.Document().Project().Deck().Areas(1).Zones(0).HasSolution());

  // The zone commands of the area page open their windows now.
  window.Document().Redo();
  TFrameArea* page = window.AreaPage(0);
  ASSERT_NE(page, nullptr);
  page->ZonesGrid()->setCurrentIndex(page->ZonesModel()->index(2, 1));
  for (const char* name : {"AcOtherSolutions", "AcResultTable", "AcProductInfo"}) {
    QAction* action = page->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    EXPECT_TRUE(action->isEnabled()) << name;
  }
}

TEST_F(MainWindowZonesTest, SizeAndSplitterAreKeptBetweenRuns) {
  {
    TFrmMain& window = Open();
    window.resize(1300, 900);
    auto* splitter = Find<QSplitter>("SplitterDeck");
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({200, 1000});
    ASSERT_TRUE(window.close());
  }
  window_ = std::make_unique<TFrmMain>(Context());
  window_->RestoreWindowLayout();
  EXPECT_EQ(window_->size(), QSize(1300, 900));
  EXPECT_FALSE(Settings()->value(QStringLiteral("Window/DeckSplitter")).toByteArray().isEmpty());
}

TEST(MainWindowZonesRules, DefaultSizeFitsFiveZonesOrMostOfASmallerScreen) {
  const QSize minimum(1024, 756);
  EXPECT_EQ(DefaultWindowSize({1600, 1000}, minimum), QSize(1480, 960));
  EXPECT_EQ(DefaultWindowSize({1366, 728}, minimum), QSize(1366, 756));
  EXPECT_EQ(DefaultWindowSize({2560, 1400}, minimum), QSize(1480, 960));

  TMainWindowState state;
  state.HasProject = true;
  state.AreaCommandsAvailable = true;
  EXPECT_FALSE(ComputeActionEnabling(state).OptimizeAll);
  state.AreaCount = 2;
  EXPECT_TRUE(ComputeActionEnabling(state).OptimizeAll);
}

}  // namespace
}  // namespace vzdia::test
