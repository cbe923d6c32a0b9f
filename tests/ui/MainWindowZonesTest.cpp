// The main window's part in the zones: Optimize All Areas, the zone dialogs' commands of the
// area pages, and the window's size and splitter kept between runs.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTabWidget>
#include <QUndoStack>

#include <functional>
#include <memory>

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

// The four zone buttons of an area page, as a user presses them in the window: each opens its
// dialog over the main window, for the page's area and the current zone.
TEST_F(MainWindowZonesTest, EveryZoneButtonOfTheAreaPageOpensItsDialog) {
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse-designed.dia").string())});
  TFrameArea* page = window.AreaPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(window.Document().Project().Deck().Areas(1).Zones(0).HasSolution());
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page->parentWidget());
  page->ZonesGrid()->setCurrentIndex(page->ZonesModel()->index(2, TZonesGridModel::ValueColumn(0)));

  struct TSeen {
    QString ClassName, Title;
  };
  const auto openedBy = [](const std::function<void()>& press) {
    auto seen = std::make_shared<TSeen>();
    QTimer::singleShot(0, [seen] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        seen->ClassName = QString::fromLatin1(dialog->metaObject()->className());
        seen->Title = dialog->windowTitle();
        dialog->reject();
      }
    });
    press();
    return *seen;
  };
  // The result table and the product information name the zone in their title.
  const struct {
    const char* Action;
    const char* ClassName;
    bool ZoneInTitle;
  } zoneCommands[] = {
      {"AcOtherSolutions", "vzdia::TFrmChooseSolutionDlg", false},
      {"AcResultTable", "vzdia::TFrmResultTableDlg", true},
      {"AcProductInfo", "vzdia::TFrmProductInfo", true},
  };
  for (const auto& [name, className, zoneInTitle] : zoneCommands) {
    QAction* action = page->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    const TSeen seen = openedBy([action] { action->trigger(); });
    EXPECT_EQ(seen.ClassName.toStdString(), className) << name;
    EXPECT_FALSE(seen.Title.isEmpty()) << name;
    EXPECT_EQ(seen.Title.endsWith(QStringLiteral(" B-1")), zoneInTitle) << seen.Title.toStdString();
  }
  auto* deflection = page->findChild<QPushButton*>(QStringLiteral("TntBtnDeflection"));
  ASSERT_NE(deflection, nullptr);
  ASSERT_TRUE(deflection->isEnabled());
  const TSeen seen = openedBy([deflection] { QTest::mouseClick(deflection, Qt::LeftButton); });
  EXPECT_EQ(seen.ClassName.toStdString(), "vzdia::TFrmDeflectionCalcDlg");
  EXPECT_FALSE(seen.Title.isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(window.Document().IsModified());  // closing the dialogs changed nothing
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

// At the size it opens with on a 1600 x 1000 screen, an area page shows five designed zones
// side by side without scrolling.
TEST_F(MainWindowZonesTest, FiveZonesFitTheDefaultSize) {
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse-designed.dia").string())});
  window.resize(DefaultWindowSize({1600, 1000}, window.minimumSize()));
  TFrameArea* page = window.AreaPage(0);
  ASSERT_NE(page, nullptr);
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page->parentWidget());
  QAction* split = page->findChild<QAction*>(QStringLiteral("AcSplitZone"));
  ASSERT_NE(split, nullptr);
  while (page->ZonesModel()->ZoneCount() < 5) {
    page->ZonesGrid()->setCurrentIndex(
        page->ZonesModel()->index(2, TZonesGridModel::ValueColumn(0)));
    ASSERT_TRUE(split->isEnabled());
    split->trigger();
    QTest::qWait(0);
  }
  window.findChild<QAction*>(QStringLiteral("AcOptimizeAll"))->trigger();
  QTest::qWait(50);
  ASSERT_TRUE(window.Document().Project().Deck().Areas(0).Zones(4).HasSolution());
  QTableView* grid = page->ZonesGrid();
  if (const QByteArray dir = qgetenv("VZDIA_SCREENSHOT_DIR"); !dir.isEmpty())
    window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/MainWindow_FiveZones.png"));
  int needed = 0;
  for (int c = 0; c < grid->model()->columnCount(); ++c) needed += grid->columnWidth(c);
  EXPECT_LE(needed, grid->viewport()->width());
}

TEST(MainWindowZonesRules, DefaultSizeFitsFiveZonesOrMostOfASmallerScreen) {
  const QSize minimum(1024, 756);
  EXPECT_EQ(DefaultWindowSize({1600, 1000}, minimum), QSize(1584, 960));
  EXPECT_EQ(DefaultWindowSize({1366, 728}, minimum), QSize(1366, 756));
  EXPECT_EQ(DefaultWindowSize({2560, 1400}, minimum), QSize(1584, 960));

  TMainWindowState state;
  state.HasProject = true;
  state.AreaCommandsAvailable = true;
  EXPECT_FALSE(ComputeActionEnabling(state).OptimizeAll);
  state.AreaCount = 2;
  EXPECT_TRUE(ComputeActionEnabling(state).OptimizeAll);
}

}  // namespace
}  // namespace vzdia::test
