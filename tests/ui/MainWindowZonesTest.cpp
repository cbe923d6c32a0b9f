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
#include <QTableWidget>
#include <QTabWidget>
#include <QUndoStack>

#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "ui/FrameArea.h"
#include "ui/LocMessageForm.h"
#include "ui/MainWindowState.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

using MainWindowZonesTest = MainWindowTest;

// Opens the example without solutions and runs Optimize All Areas once. It checks that every zone
// of every area gets a solution, that a single Undo removes all of them, and that nothing is left
// to undo afterwards.
TEST_F(MainWindowZonesTest, OptimizeAllAreasDesignsEveryZoneInOneUndoStep) {
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse.dia").string())});
  const TDiaProject& project = window.Document().Project();
  // More than one area, so the single undo step has to cover a run that spans several areas.
  ASSERT_GT(project.Deck().AreaCount(), 1);
  QAction* optimizeAll = window.Action("AcOptimizeAll");
  ASSERT_NE(optimizeAll, nullptr);
  EXPECT_TRUE(optimizeAll->isEnabled());
  EXPECT_FALSE(window.Document().CanUndo());
  optimizeAll->trigger();
  // qWait(0) lets events queued by the action run before the zones are counted.
  QTest::qWait(0);
  int designed = 0, zones = 0;
  for (int a = 0; a < window.Document().Project().Deck().AreaCount(); ++a) {
    const TArea& area = window.Document().Project().Deck().Areas(a);
    // The increment counts every zone, designed or not, so designed == zones means no zone was
    // left without a solution.
    for (int z = 0; z < area.ZoneCount(); ++z, ++zones) {
      if (area.Zones(z).HasSolution()) ++designed;
    }
  }
  EXPECT_GT(designed, 0);
  EXPECT_EQ(designed, zones);  // the example's loads can all be carried
  ASSERT_TRUE(window.Document().CanUndo());
  window.Document().Undo();  // one step takes back the whole run
  EXPECT_FALSE(window.Document().CanUndo());
  // Zone 0 of area 1 serves as a sample: after the undo it is back to having no solution.
  EXPECT_FALSE(window.Document().Project().Deck().Areas(1).Zones(0).HasSolution());

  // The zone commands of the area page open their windows now.
  window.Document().Redo();
  // After the Redo the solutions are back, so the zone commands of area page 0 are expected to be
  // enabled for the cell chosen next.
  TFrameArea* page = window.AreaPage(0);
  ASSERT_NE(page, nullptr);
  // Selecting a cell of the grid gives the page a current zone, which the zone commands need
  // before they are enabled.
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
  // The designed example already holds solutions, so the zone commands are enabled without
  // optimizing first.
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse-designed.dia").string())});
  TFrameArea* page = window.AreaPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(window.Document().Project().Deck().Areas(1).Zones(0).HasSolution());
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page->parentWidget());
  // ValueColumn(0) maps zone index 0 to its grid column. With row 2 on area page 1, the dialogs
  // that name the zone end their title with " B-1".
  page->ZonesGrid()->setCurrentIndex(page->ZonesModel()->index(2, TZonesGridModel::ValueColumn(0)));

  // TSeen carries what the timer saw inside the dialog's modal loop back out to the test.
  struct TSeen {
    QString ClassName, Title;
  };
  // openedBy reports the dialog that a press opens. The single-shot timer fires inside that
  // dialog's modal event loop, records its class and title, and rejects it so that press()
  // returns. If no modal dialog is active, the record stays empty and the class check fails.
  const auto openedBy = [](const std::function<void()>& press) {
    // A shared_ptr, so the copy of the lambda held by the timer and the function that reads the
    // result after press() both use one record.
    auto seen = std::make_shared<TSeen>();
    QTimer::singleShot(0, [seen] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        // The meta-object's class name includes the namespace, as in the table below.
        seen->ClassName = QString::fromLatin1(dialog->metaObject()->className());
        seen->Title = dialog->windowTitle();
        // Rejecting closes the dialog without applying anything, which the IsModified check at the
        // end depends on.
        dialog->reject();
      }
    });
    press();
    return *seen;
  };
  // The result table and the product information name the zone in their title.
  const struct {
    // Object name of the page's QAction to trigger.
    const char* Action;
    const char* ClassName;
    // Whether the title must end with " B-1". It is compared both ways, so Other Solutions must
    // not name the zone.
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
    // Triggering runs the dialog's modal loop synchronously, so the timer set in openedBy sees the
    // dialog.
    const TSeen seen = openedBy([action] { action->trigger(); });
    EXPECT_EQ(seen.ClassName.toStdString(), className) << name;
    EXPECT_FALSE(seen.Title.isEmpty()) << name;
    EXPECT_EQ(seen.Title.endsWith(QStringLiteral(" B-1")), zoneInTitle) << seen.Title.toStdString();
  }
  // The deflection dialog is opened by a push button rather than a QAction, so it is clicked with
  // the mouse.
  auto* deflection = page->findChild<QPushButton*>(QStringLiteral("TntBtnDeflection"));
  ASSERT_NE(deflection, nullptr);
  ASSERT_TRUE(deflection->isEnabled());
  const TSeen seen = openedBy([deflection] { QTest::mouseClick(deflection, Qt::LeftButton); });
  EXPECT_EQ(seen.ClassName.toStdString(), "vzdia::TFrmDeflectionCalcDlg");
  EXPECT_FALSE(seen.Title.isEmpty());
  // All four dialogs were rejected, so no modal window is left open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(window.Document().IsModified());  // closing the dialogs changed nothing
}

// A solution chosen by hand in Other Solutions survives Start Optimization from another zone
// when the user answers Keep, and gives way to the optimum after Replace. The real dialogs,
// answered with the mouse.
TEST_F(MainWindowZonesTest, StartOptimizationAsksBeforeReplacingASolutionChosenByHand) {
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse-designed.dia").string())});
  // An empty hook lets the real message box appear; the previous hook is kept in testHook and put
  // back at the end.
  const TMessageHook testHook = SetMessageHook({});  // the real message box this time
  TFrameArea* page = window.AreaPage(0);
  ASSERT_NE(page, nullptr);
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page->parentWidget());
  // zone(i) reads the zone through the document on every call, so it always sees the project as
  // the last command left it.
  const auto zone = [&](int i) -> const TZone& {
    return window.Document().Project().Deck().Areas(0).Zones(i);
  };
  // goTo focuses the grid and selects row 2 of the given zone's value column; Other Solutions and
  // Optimize act on that current zone.
  const auto goTo = [&](int zoneIndex) {
    page->ZonesGrid()->setFocus();
    page->ZonesGrid()->setCurrentIndex(
        page->ZonesModel()->index(2, TZonesGridModel::ValueColumn(zoneIndex)));
  };
  const auto press = [&](const char* name) {
    QAction* action = page->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
  };

  // Zone 2 takes the 30 in. solution in Other Solutions.
  goTo(1);
  // Answers the Other Solutions dialog from inside its modal loop. It selects the first row with a
  // cell starting with "30.0" and clicks OK; if there is no such row it rejects, and the spacing
  // check after the press fails.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* rows = dialog->findChild<QTableWidget*>(QStringLiteral("AdvStrGrSolutions"));
    ASSERT_NE(rows, nullptr);
    for (int r = 0; r < rows->rowCount(); ++r) {
      for (int c = 0; c < rows->columnCount(); ++c) {
        if (rows->item(r, c) && rows->item(r, c)->text().startsWith(QStringLiteral("30.0"))) {
          rows->selectRow(r);
          QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("TntBtnOk")),
                            Qt::LeftButton);
          return;
        }
      }
    }
    dialog->reject();
  });
  press("AcOtherSolutions");
  // A spacing of 30 shows the hand-picked row was applied.
  ASSERT_EQ(zone(1).SidelapSpacing(), 30);
  // The cost and the fastener pointer are kept to show that Keep leaves the hand-chosen solution
  // untouched.
  const double cost = zone(1).TotalCost();
  const TSidelapFastener* connector = zone(1).SidelapFastener();

  // Start Optimization from zone 3: the question names zone 2; answered with a button.
  struct TAnswer {
    // The button of the message box to click.
    TMsgDlgBtn Button;
    // The message text and the button caption, read before the click.
    QString Message, Caption;
  };
  // The box appears only after the Optimize click has started and blocks inside its own modal
  // loop, so a 10 ms timer polls for it. On the first hit the timer stops, records the text and
  // caption, and clicks the button.
  const auto optimizeAnswering = [&](TMsgDlgBtn button) {
    TAnswer answer{button, {}, {}};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&answer, &poll] {
      auto* box = qobject_cast<TLocMessageForm*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      poll.stop();
      answer.Message = box->MessageText();
      answer.Caption = box->Button(answer.Button)->text();
      QTest::mouseClick(box->Button(answer.Button), Qt::LeftButton);
    });
    poll.start(10);
    // Zone index 2 (shown as Zone 3) becomes current, so the question concerns another zone: index
    // 1, shown as Zone 2.
    goTo(2);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("TntBtnOptimize")),
                      Qt::LeftButton);
    // Stops the timer in case no box appeared, before poll and answer go out of scope.
    poll.stop();
    return answer;
  };
  // No is the button captioned "&Keep".
  const TAnswer keep = optimizeAnswering(TMsgDlgBtn::No);
  EXPECT_TRUE(keep.Message.contains(QStringLiteral("Area A, Zone 2.")))
      << keep.Message.toStdString();
  EXPECT_FALSE(keep.Message.contains(QStringLiteral("Zone 3"))) << keep.Message.toStdString();
  EXPECT_EQ(keep.Caption, QStringLiteral("&Keep"));
  EXPECT_EQ(zone(1).SidelapSpacing(), 30);
  EXPECT_EQ(zone(1).TotalCost(), cost);
  EXPECT_EQ(zone(1).SidelapFastener(), connector);
  // Even with Keep, the zone the optimization started from receives its optimum.
  EXPECT_TRUE(zone(2).IsBestSolutionApplied());

  const TAnswer replace = optimizeAnswering(TMsgDlgBtn::Yes);
  EXPECT_EQ(replace.Caption, QStringLiteral("&Replace"));
  EXPECT_TRUE(zone(1).IsBestSolutionApplied());
  // After Replace the zone's cost equals item 0 of its other solutions and is lower than the
  // hand-chosen cost.
  EXPECT_EQ(zone(1).TotalCost(), zone(1).OtherSolutions()->Items(0)->TotalCost);
  EXPECT_LT(zone(1).TotalCost(), cost);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // After the run the Optimize button's tooltip is the plain localized hint again.
  EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("TntBtnOptimize"))->toolTip(),
            localization_.GetText("G_Btn_Optimize_Hint"));
  SetMessageHook(testHook);
}

// Resizes the window, moves the splitter and closes the window. A fresh window built from the same
// context must get the size back from the stored layout.
TEST_F(MainWindowZonesTest, SizeAndSplitterAreKeptBetweenRuns) {
  {
    TFrmMain& window = Open();
    window.resize(1300, 900);
    auto* splitter = Find<QSplitter>("SplitterDeck");
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({200, 1000});
    ASSERT_TRUE(window.close());
  }
  // Built directly instead of through Open, so only RestoreWindowLayout sets the size.
  window_ = std::make_unique<TFrmMain>(Context());
  window_->RestoreWindowLayout();
  EXPECT_EQ(window_->size(), QSize(1300, 900));
  // The splitter is checked only as a non-empty stored value under Window/DeckSplitter.
  EXPECT_FALSE(Settings()->value(QStringLiteral("Window/DeckSplitter")).toByteArray().isEmpty());
}

// At the size it opens with on a 1600 x 1000 screen, an area page shows five designed zones
// side by side without scrolling.
TEST_F(MainWindowZonesTest, FiveZonesFitTheDefaultSize) {
  TFrmMain& window = Open({QString::fromStdString(ExampleFile("warehouse-designed.dia").string())});
  // For a 1600 x 1000 screen this gives 1584 x 960, as the rules test below pins down.
  window.resize(DefaultWindowSize({1600, 1000}, window.minimumSize()));
  TFrameArea* page = window.AreaPage(0);
  ASSERT_NE(page, nullptr);
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page->parentWidget());
  QAction* split = page->findChild<QAction*>(QStringLiteral("AcSplitZone"));
  ASSERT_NE(split, nullptr);
  // Before each split the current cell is set to zone 0, so every split acts on zone 0 until the
  // area has five zones.
  while (page->ZonesModel()->ZoneCount() < 5) {
    page->ZonesGrid()->setCurrentIndex(
        page->ZonesModel()->index(2, TZonesGridModel::ValueColumn(0)));
    ASSERT_TRUE(split->isEnabled());
    split->trigger();
    QTest::qWait(0);
  }
  window.findChild<QAction*>(QStringLiteral("AcOptimizeAll"))->trigger();
  // The 50 ms wait lets the run and the refresh finish before the fifth zone, index 4, is checked.
  QTest::qWait(50);
  ASSERT_TRUE(window.Document().Project().Deck().Areas(0).Zones(4).HasSolution());
  QTableView* grid = page->ZonesGrid();
  if (const QByteArray dir = qgetenv("VZDIA_SCREENSHOT_DIR"); !dir.isEmpty())
    window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/MainWindow_FiveZones.png"));
  int needed = 0;
  // If the column widths add up to no more than the viewport width, all columns are visible
  // without horizontal scrolling.
  for (int c = 0; c < grid->model()->columnCount(); ++c) needed += grid->columnWidth(c);
  EXPECT_LE(needed, grid->viewport()->width());
}

// Given the pinned sizes, 1600 x 1000 and 2560 x 1400 both give 1584 x 960. For 1366 x 728 the
// width stays at the screen's 1366 while the height rises to the minimum of 756.
TEST(MainWindowZonesRules, DefaultSizeFitsFiveZonesOrMostOfASmallerScreen) {
  const QSize minimum(1024, 756);
  EXPECT_EQ(DefaultWindowSize({1600, 1000}, minimum), QSize(1584, 960));
  EXPECT_EQ(DefaultWindowSize({1366, 728}, minimum), QSize(1366, 756));
  EXPECT_EQ(DefaultWindowSize({2560, 1400}, minimum), QSize(1584, 960));

  TMainWindowState state;
  state.HasProject = true;
  state.AreaCommandsAvailable = true;
  // With AreaCount at its default, Optimize All stays disabled even though a project is open and
  // the area commands are available; two areas enable it.
  EXPECT_FALSE(ComputeActionEnabling(state).OptimizeAll);
  state.AreaCount = 2;
  EXPECT_TRUE(ComputeActionEnabling(state).OptimizeAll);
}

}  // namespace
}  // namespace vzdia::test
