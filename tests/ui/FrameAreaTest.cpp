/*
 * Drives the area page (TFrameArea) through keys, mouse clicks and tool bar actions, and checks
 * the zones grid model, the area editors, the progress window and the project behind them. Each
 * test gets a fresh fixture: a new project on a fake catalog, installed in a TCountingDocument and
 * bound at area 0 of the page. TCountingDocument counts each outermost edit batch as one undo
 * step, so tests compare `session.steps` before and after a command. Many checks use the VZ_WAIT_
 * macros because the page shows a command's changes on a later turn of the event loop. The
 * optimization tests set the progress window's static hooks to watch the worker, and the fixture's
 * destructor clears them.
 */
#include "ui/FrameArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "UiWait.h"

#include "../app/AppFixtures.h"
#include "app/AreaPageRules.h"
#include "app/AreaUseCases.h"
#include "app/ProjectUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "graphics/LoadDistributionGraphic.h"
#include "model/ProjectFile.h"
#include "ui/ProjectDocument.h"
#include "ui/FrmOptiProgress.h"
#include "ui/GuiApplication.h"
#include "ui/LocMessageForm.h"
#include "ui/ZonesGridModel.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// The open document; counts the undo steps the page asks for: one per outermost batch.
class TCountingDocument : public TProjectDocument {
 public:
  using TProjectDocument::TProjectDocument;
  // Nested batches raise depth further. Only the outermost one counts as a step when it ends.
  void BeginBatch() override {
    ++depth;
    TProjectDocument::BeginBatch();
  }
  void EndBatch() override {
    // A step is counted when depth returns to 0. A depth of 0 after a command therefore shows that
    // every batch it began was ended.
    if (--depth == 0) ++steps;
    TProjectDocument::EndBatch();
  }
  // The project of the document.
  TDiaProject* Install(std::unique_ptr<TDiaProject> project) {
    // The document takes the project. The pointer returned refers to the document's copy and stays
    // valid while the document holds it.
    Replace(std::move(project), QString());
    return &Project();
  }
  // Number of batches currently open.
  int depth = 0;
  // Outermost batches completed since the document was made.
  int steps = 0;
};

class FrameAreaTest : public ::testing::Test {
 protected:
  // Creates the program's own application class once for the suite. argc and argv are static
  // because Qt keeps referring to them.
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "ui_tests";
      static char* argv[] = {name, nullptr};
      new vzdia::TGuiApplication(argc, argv);
    }
  }

  FrameAreaTest() {
    // Each zone gets a shear load of 400 before binding, which is why the grid shows "400 plf"
    // cells.
    for (int i = 0; i < area().ZoneCount(); ++i) area().Zones(i).SetDesignShearLoad(400);
    frame.resize(1000, 640);
    frame.BindArea(project, 0);
    frame.show();
    // Waiting for exposure makes later clicks and key presses reach a painted widget.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }
  ~FrameAreaTest() override {
    // Unbinding first stops the page from following the project. The hooks are static and shared
    // by all tests, and are reset so that lambdas capturing a finished test's locals are never
    // called.
    frame.BindArea(nullptr);
    TFrmOptiProgress::CreatedHook() = nullptr;
    TFrmOptiProgress::WorkerHook() = nullptr;
  }

  TArea& area() { return project->Deck().Areas(0); }
  TZone& zone(int i) { return area().Zones(i); }
  QTableView* grid() { return frame.ZonesGrid(); }
  TZonesGridModel* model() { return frame.ZonesModel(); }
  QModelIndex cell(int row, int column) { return model()->index(row, column); }
  QString text(int row, int column) { return cell(row, column).data().toString(); }
  template <class W>
  W* find(const char* name) {
    // A missing child is recorded as a failure naming it, and null is returned.
    W* w = frame.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QAction* action(const char* name) { return find<QAction>(name); }

  // Types into an area editor and leaves it with Return.
  void TypeInto(const char* editor, const QString& value) {
    auto* box = find<QDoubleSpinBox>(editor);
    box->setFocus();
    // Selecting all makes the typed value replace the shown one instead of being inserted into it.
    box->selectAll();
    QTest::keyClicks(box, value);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Types into a grid cell: typing starts the editor, Return commits.
  void TypeIntoCell(int row, int column, const QString& value) {
    grid()->setFocus();
    // The focus and the current cell are set before the first key, so that key opens that cell's
    // editor. The editor then holds the focus and takes the rest of the text.
    grid()->setCurrentIndex(cell(row, column));
    QTest::keyClick(grid(), value.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid());
    QTest::keyClicks(editor, value.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  void ClickOptimize() { QTest::mouseClick(find<QPushButton>("TntBtnOptimize"), Qt::LeftButton); }
  unsigned BackgroundOf(int row, int column) {
    // The alpha byte is masked off so colors compare as 0xRRGGBB with kRestrictionColumnRgb and
    // ZoneShadeRgb.
    return cell(row, column).data(Qt::BackgroundRole).value<QBrush>().color().rgb() & 0xFFFFFFu;
  }

  TFakeCatalog catalog;
  TLocalization localization;  // no database: texts are their keys
  TAppOptions options;
  // Members are built in declaration order. The catalog comes before the document, the document
  // before the project Install puts into it, and the page last, because its context points at all
  // of them.
  TCountingDocument session{catalog.Catalog()};
  TDiaProject* project = session.Install(NewProject(catalog, true, 0));
  TFrameArea frame{TPageContext{&session, &localization, &options, &catalog}};
};

TEST_F(FrameAreaTest, BindingShowsTheAreaAndNoAreaLeavesThePageInert) {
  // Seven columns are one label column plus a value column and a restriction column for each of
  // the three zones: 1 + 2 × 3.
  EXPECT_EQ(model()->columnCount(), 7);
  EXPECT_EQ(text(0, 1), QStringLiteral("G_ColHdr_Zone 1"));
  EXPECT_EQ(text(1, 1), QStringLiteral("100.00 ft "));
  EXPECT_EQ(text(2, 3), QStringLiteral("400 plf "));
  // A zone's header spans both of its columns.
  EXPECT_EQ(grid()->columnSpan(0, 1), 2);
  EXPECT_EQ(grid()->rowHeight(4), 5);
  EXPECT_EQ(find<QDoubleSpinBox>("AdvEdAreaLength")->text(), QStringLiteral("200.00 ft"));
  EXPECT_EQ(find<QLineEdit>("AdvEdPanelMoments")->text(),
            QStringLiteral("0.366; 0.284; 0.201; 0.155"));
  EXPECT_EQ(text(9, 0), QStringLiteral("Sidelap Spacing"));

  frame.BindArea(nullptr);
  EXPECT_EQ(frame.Area(), nullptr);
  // With no area, the model falls back to three columns, and the grid and editors are disabled.
  EXPECT_EQ(model()->columnCount(), 3);
  EXPECT_FALSE(grid()->isEnabled());
  EXPECT_FALSE(find<QDoubleSpinBox>("AdvEdAreaLength")->isEnabled());
  // Changing the old area after unbinding must not reach the page, so the column count stays at 3.
  area().Zones(0).SetDesignShearLoad(700);  // no registration left
  EXPECT_EQ(model()->columnCount(), 3);
  // An index past the last area leaves Project() null as well as Area().
  frame.BindArea(project, 7);  // no such area: inert too
  EXPECT_EQ(frame.Project(), nullptr);
}

TEST_F(FrameAreaTest, AreaLengthTypedIsLimitedAndSharedAmongTheZones) {
  // 100 ft over three zones is cut to hundredths: 33.33 and 33.33, with the last zone taking the
  // rest, 33.34, so the sum stays 100.
  TypeInto("AdvEdAreaLength", QStringLiteral("100"));
  EXPECT_EQ(zone(0).Length(), 33.33);
  EXPECT_EQ(zone(1).Length(), 33.33);
  EXPECT_NEAR(zone(2).Length(), 33.34, 1e-9);
  VZ_WAIT_EQ(text(1, 5), QStringLiteral("33.34 ft "));

  TypeInto("AdvEdAreaLength", QStringLiteral("0"));
  // Zero is raised to a minimum. With zones along x the length stops at 3 × 0.01 = 0.03, and the
  // width across them stops at 0.01.
  EXPECT_DOUBLE_EQ(area().Length(), 0.03);  // three zones along x
  EXPECT_EQ(find<QDoubleSpinBox>("AdvEdAreaLength")->value(), 0.03);
  TypeInto("AdvEdAreaWidth", QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(area().Width(), 0.01);

  // Zones along y: one zone, split twice through the tool bar, then the width is the side.
  auto* direction = find<QComboBox>("TntCbZoneDir");
  direction->setFocus();
  // Down on the focused combo picks its second entry, orientation 1, zones along y.
  QTest::keyClick(direction, Qt::Key_Down);
  EXPECT_EQ(area().ZoneOrientation(), 1);
  TypeInto("AdvEdAreaWidth", QStringLiteral("50"));
  // Split acts on the zone of the current cell. Column 1 is zone 0's value column.
  grid()->setCurrentIndex(cell(1, 1));
  action("AcSplitZone")->trigger();
  action("AcSplitZone")->trigger();
  ASSERT_EQ(area().ZoneCount(), 3);
  TypeInto("AdvEdAreaWidth", QStringLiteral("0"));
  // With zones along y the limits swap: the width stops at 3 × 0.01 and the length at 0.01.
  EXPECT_DOUBLE_EQ(area().Width(), 0.03);
  TypeInto("AdvEdAreaLength", QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(area().Length(), 0.01);
}

TEST_F(FrameAreaTest, LeavingAnEditorWithoutTypingStoresNothing) {
  options.SetImperialUnits(false);
  // 200 ft shows as 60.96 m; leaving the editor must not store 60.96 m = 199.9999 ft.
  auto* width = find<QDoubleSpinBox>("AdvEdSidelapsFrom");
  width->setFocus();
  // Focus enters and leaves the editors with no key pressed. The exact equality checks show that
  // no converted value was written back.
  find<QDoubleSpinBox>("AdvEdAreaLength")->setFocus();
  EXPECT_EQ(area().Length(), 200);
  const double from = area().SidelapSpacingFrom();
  width->setFocus();
  grid()->setFocus();
  EXPECT_EQ(area().SidelapSpacingFrom(), from);
}

TEST_F(FrameAreaTest, ShearTypedIntoTheGridIsCappedByConstruction) {
  // 9000 plf typed into zone 0's shear cell is cut to 6000 plf under the default construction.
  TypeIntoCell(2, 1, QStringLiteral("9000"));
  VZ_WAIT_EQ(zone(0).DesignShearLoad(), 6000.0);
  VZ_WAIT_EQ(text(2, 1), QStringLiteral("6000 plf "));

  project->Deck().SetConstruction(dcConcreteFilled);
  // After the switch to concrete-filled deck, the same input in zone 1's value column is cut to
  // 8000 plf.
  TypeIntoCell(2, 3, QStringLiteral("9000"));
  VZ_WAIT_EQ(zone(1).DesignShearLoad(), 8000.0);
  // No uplift on concrete-filled deck: the cell takes no editor.
  EXPECT_FALSE(model()->flags(cell(3, 1)) & Qt::ItemIsEditable);
  grid()->setCurrentIndex(cell(3, 1));
  // Keys on a cell that is not editable open no line editor, and the uplift stays 0.
  QTest::keyClicks(grid(), QStringLiteral("25"));
  EXPECT_EQ(grid()->findChild<QLineEdit*>(QStringLiteral("ZonesGridEdit")), nullptr);
  EXPECT_EQ(zone(0).NetUplift(), 0);
}

TEST_F(FrameAreaTest, ZoneWithoutSolutionShowsTheSplitTextAndNoCheckBoxes) {
  // Never designed: not "no admissible solution", which only a run can find.
  EXPECT_EQ(text(7, 1), QStringLiteral("Not designed "));
  EXPECT_EQ(text(8, 1), QStringLiteral("yet"));
  // Without a solution, row 10 is empty. The restriction cell of row 6 has no check box and
  // refuses a check state, so FixPattern stays false, while the cell keeps the restriction
  // column's background.
  EXPECT_EQ(text(10, 1), QString());
  EXPECT_FALSE(model()->flags(cell(6, 2)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model()->setData(cell(6, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(zone(0).FixPattern());
  EXPECT_EQ(BackgroundOf(6, 2), kRestrictionColumnRgb);
}

TEST_F(FrameAreaTest, SplitAndDeleteFollowTheZonesAndAreEachOneUndoStep) {
  QAction* split = action("AcSplitZone");
  QAction* remove = action("AcDeleteZone");
  // Column 0 holds the row labels, so no zone is current and split is disabled.
  grid()->setCurrentIndex(cell(1, 0));  // header column: no zone
  EXPECT_FALSE(split->isEnabled());
  grid()->setCurrentIndex(cell(5, 2));  // the restriction column belongs to zone 1
  EXPECT_EQ(frame.CurrentZone(), 0);
  EXPECT_TRUE(split->isEnabled());
  const int before = session.steps;
  // The page shows a command's changes once, on the next turn of the event loop.
  split->trigger();
  // The first split makes four zones, 1 + 2 × 4 = 9 columns. The second makes five zones, 11
  // columns, and each split is one undo step.
  VZ_WAIT_EQ(model()->columnCount(), 9);
  split->trigger();
  EXPECT_EQ(area().ZoneCount(), 5);
  VZ_WAIT_EQ(model()->columnCount(), 11);
  EXPECT_EQ(session.steps, before + 2);
  // With five zones, split is no longer enabled here.
  EXPECT_FALSE(split->isEnabled());
  // Zones are deleted until the action turns itself off. After each deletion the test waits for
  // the grid to lose two columns, ending at one zone.
  while (remove->isEnabled()) {
    const int zones = area().ZoneCount();
    remove->trigger();
    VZ_WAIT_EQ(model()->columnCount(), 1 + 2 * (zones - 1));
  }
  EXPECT_EQ(area().ZoneCount(), 1);
  // 0.015 is less than two zones of the 0.01 minimum seen above, so split turns off once the page
  // catches up.
  area().SetLength(0.015);  // the one zone follows the area
  VZ_WAIT_TRUE(!split->isEnabled());
}

TEST_F(FrameAreaTest, OptimizedZonesAreGreenChangedBlueAndResetGreenAgain) {
  EXPECT_FALSE(action("AcOtherSolutions")->isEnabled());  // its dialog is elsewhere
  const int before = session.steps;
  // One click on Start Optimization runs the whole area as one undo step.
  ClickOptimize();
  EXPECT_EQ(session.steps, before + 1);
  ASSERT_TRUE(zone(0).HasSolution());
  // Row 5 of zone 0's value column takes the BestApplied shade.
  EXPECT_EQ(BackgroundOf(5, 1), ZoneShadeRgb(TZoneShade::BestApplied));
  EXPECT_NE(text(13, 1), QString());
  EXPECT_TRUE(
      cell(10, 1).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("G_ZoneTip_Ok")));

  grid()->setCurrentIndex(cell(10, 1));
  // Choosing a solution directly on the zone, outside the page, still reaches the grid: the shade
  // turns to Changed and reset becomes enabled.
  ChooseSolution(zone(0), 1);
  VZ_WAIT_EQ(BackgroundOf(5, 1), ZoneShadeRgb(TZoneShade::Changed));
  QAction* reset = action("AcResetSolution");
  VZ_WAIT_TRUE(reset->isEnabled());
  // The repeated check stops the test here if the wait above ran out.
  ASSERT_TRUE(reset->isEnabled());
  reset->trigger();
  VZ_WAIT_EQ(BackgroundOf(5, 1), ZoneShadeRgb(TZoneShade::BestApplied));
  VZ_WAIT_TRUE(!reset->isEnabled());

  // Only after dialog commands are made available can the action emit OtherSolutionsRequested,
  // here with current zone 0.
  frame.SetDialogCommandsAvailable(true);
  EXPECT_TRUE(action("AcOtherSolutions")->isEnabled());
  int requested = -1;
  QObject::connect(&frame, &TFrameArea::OtherSolutionsRequested,
                   [&](TArea*, int zoneIndex) { requested = zoneIndex; });
  action("AcOtherSolutions")->trigger();
  EXPECT_EQ(requested, 0);
}

TEST_F(FrameAreaTest, ManualPatternChangeIsComparedWithTheRepricedOptimum) {
  // The second 36 in. pattern takes more fasteners, so the two patterns cost differently.
  catalog.steelPatterns[1]->NumFasteners = 12;
  catalog.steelPatterns[1]->N = 4;
  ClickOptimize();
  // The restriction box moves the current cell to the value cell of its row.
  ASSERT_TRUE(model()->setData(cell(6, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(zone(0).FixPattern());
  EXPECT_EQ(grid()->currentIndex(), cell(6, 1));
  // Once checked, the restriction cell shows no text.
  EXPECT_EQ(text(6, 2), QString());

  grid()->setFocus();
  // F2 opens the pattern combo, which offers the two patterns in the catalog.
  QTest::keyClick(grid(), Qt::Key_F2);
  auto* combo = grid()->findChild<QComboBox*>(QStringLiteral("ZonesGridCombo"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  // Picks whichever of the two patterns is not current.
  const int other = combo->currentIndex() == 0 ? 1 : 0;
  const std::string otherName = combo->itemText(other).toStdString();
  combo->setCurrentIndex(other);
  // setCurrentIndex does not emit activated, which Qt raises only for a user's choice, so the test
  // emits it to commit the pattern.
  emit combo->activated(other);
  VZ_WAIT_EQ(zone(0).Pattern()->Pattern, otherName);
  VZ_WAIT_TRUE(BackgroundOf(6, 1) == ZoneShadeRgb(TZoneShade::Changed) ||
               BackgroundOf(6, 1) == ZoneShadeRgb(TZoneShade::NotOk));
  // Row 12 shows the zone's cost ratio and its share of the area cost, each to two decimals. Since
  // the two patterns cost differently, the ratio is not 1.00.
  const double share = zone(0).TotalCost() / area().TotalCost();
  VZ_WAIT_EQ(text(12, 1).toStdString(),
             FormatNumber(zone(0).CostRatio(), 2) + " / " + FormatNumber(share, 2));
  EXPECT_NE(text(12, 1).left(4), QStringLiteral("1.00"));
}

TEST_F(FrameAreaTest, PanelMomentsGridRefusesZeroAndStoresPositiveValues) {
  // The button opens the popup grid of panel moments.
  QTest::mouseClick(find<QWidget>("LMDDockBtnPanelMoments"), Qt::LeftButton);
  auto* moments = find<QTableWidget>("AdvStrGrPanelMoments");
  ASSERT_TRUE(moments->isVisible());
  EXPECT_EQ(moments->item(0, 0)->text(), QStringLiteral("0.366"));
  // 0, and then -1, are refused: the stored moment stays 0.155 and the cell shows it again.
  moments->item(3, 0)->setText(QStringLiteral("0"));
  EXPECT_EQ(area().PanelMoments().Moment(22), 0.155);
  EXPECT_EQ(moments->item(3, 0)->text(), QStringLiteral("0.155"));
  moments->item(3, 0)->setText(QStringLiteral("-1"));
  EXPECT_EQ(area().PanelMoments().Moment(22), 0.155);
  // A positive value is stored and shown to three decimals. The line editor lists all four moments
  // separated by semicolons.
  moments->item(3, 0)->setText(QStringLiteral("0.5"));
  EXPECT_EQ(area().PanelMoments().Moment(22), 0.5);
  EXPECT_EQ(moments->item(3, 0)->text(), QStringLiteral("0.500"));
  VZ_WAIT_EQ(find<QLineEdit>("AdvEdPanelMoments")->text(),
             QStringLiteral("0.366; 0.284; 0.201; 0.500"));

  project->Deck().SetConstruction(dcConcreteFilled);
  // On concrete-filled deck the moments button is disabled.
  VZ_WAIT_TRUE(!find<QWidget>("LMDDockBtnPanelMoments")->isEnabled());
}

TEST_F(FrameAreaTest, FixedWeldZoneIsLeftAsItWas) {
  ClickOptimize();
  // Checking zone 1's restriction cell in row 7 fixes its fastener. The weld is then picked by its
  // position among the cell's choice texts.
  ASSERT_TRUE(model()->setData(cell(7, 4), Qt::Checked, Qt::CheckStateRole));
  const QStringList fasteners = model()->ChoiceTexts(cell(7, 3));
  const int weld = static_cast<int>(fasteners.indexOf(QString::fromStdString(catalog.weld->Name)));
  ASSERT_GE(weld, 0);
  ASSERT_TRUE(model()->setData(cell(7, 3), weld, Qt::EditRole));
  ASSERT_EQ(zone(1).FrameFastener(), catalog.weld.get());
  const double cost = zone(1).TotalCost();
  const double thickness = zone(1).DeckThickness();
  zone(0).SetDesignShearLoad(800);  // discards zone 1's solution only
  ClickOptimize();
  EXPECT_TRUE(zone(0).HasSolution());
  // After the second run, the fixed zone keeps its fastener, cost and thickness exactly.
  EXPECT_EQ(zone(1).FrameFastener(), catalog.weld.get());
  EXPECT_EQ(zone(1).TotalCost(), cost);
  EXPECT_EQ(zone(1).DeckThickness(), thickness);
}

// Counts the paint events of a widget and the values a progress bar showed when painted.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Each paint of the bar is counted and its value recorded. Returning false lets the bar paint
    // as usual.
    if (watched == bar_ && event->type() == QEvent::Paint) {
      ++paints;
      values.insert(bar_->value());
    }
    return false;
  }
  int paints = 0;
  // A set keeps distinct values only, so its size is the number of different values painted.
  std::set<int> values;

 private:
  QProgressBar* bar_;
};

// The run on a worker: the window keeps painting while the worker calculates (slowed down
// here between configurations), the project is changed only when the results arrive, on the
// GUI thread, as one undo step, and the results are those of the engine run directly.
TEST_F(FrameAreaTest, TheRunOnAWorkerKeepsTheWindowPaintingAndGivesTheEnginesResults) {
  // A copy is made by saving and reopening the project before the run. It is optimized directly at
  // the end for comparison.
  auto reference = OpenProjectFromBytes(SaveProjectToBytes(*project), catalog.Catalog()).Project;
  const std::vector<std::uint8_t> before = SaveProjectToBytes(*project);
  std::unique_ptr<TPaintCounter> counter;
  TFrmOptiProgress* shown = nullptr;
  // The hook receives the progress window when it is made, and the counter is attached to its
  // configuration bar.
  TFrmOptiProgress::CreatedHook() = [&](TFrmOptiProgress& window) {
    shown = &window;
    counter = std::make_unique<TPaintCounter>(window.ConfigurationBar());
  };
  std::atomic<bool> onGuiThread{false};
  std::atomic<bool> touched{false};
  const QThread* gui = QThread::currentThread();
  // Called on each progress report. It records whether it ran on the GUI thread, and at zone 2's
  // first configuration it compares the project's bytes with those saved before the run.
  TFrmOptiProgress::WorkerHook() = [&](const TOptimizationProgress& p) {
    if (QThread::currentThread() == gui) onGuiThread = true;
    // The project stays as it was while the worker runs.
    if (p.Zone == 2 && p.Done == 1 && SaveProjectToBytes(*project) != before) touched = true;
    // 1.5 ms per report slows the run so the GUI thread gets time to paint.
    std::this_thread::sleep_for(std::chrono::microseconds(1500));
  };
  const int steps = session.steps;
  ClickOptimize();
  // The checks that follow rely on ClickOptimize returning only after the results were applied.
  TFrmOptiProgress::WorkerHook() = nullptr;

  EXPECT_FALSE(onGuiThread);
  EXPECT_FALSE(touched);
  ASSERT_NE(counter, nullptr);
  // About 0.9 s of work: the bar was painted again and again, showing different values.
  EXPECT_GE(counter->paints, 5);
  EXPECT_GE(counter->values.size(), 3u);
  EXPECT_EQ(session.steps, steps + 1);
  EXPECT_EQ(session.depth, 0);
  // No wait cursor or modal window is left behind.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  (void)shown;

  OptimizeArea(*reference, reference->Deck().Areas(0), catalog);
  // Byte-equal saves show that the worker produced the same results as the engine run directly.
  EXPECT_EQ(SaveProjectToBytes(*project), SaveProjectToBytes(*reference));
  EXPECT_TRUE(zone(2).HasSolution());
}

TEST_F(FrameAreaTest, CancelEndsTheRunWithinABlockAndLeavesTheProjectAsItWas) {
  const std::vector<std::uint8_t> before = SaveProjectToBytes(*project);
  std::atomic<int> reports{0};
  int reportsAtCancel = -1;
  // When the window reports zone 1 of area 0 starting, the test records the report count and
  // clicks Cancel.
  TFrmOptiProgress::CreatedHook() = [&](TFrmOptiProgress& window) {
    QObject::connect(&window, &TFrmOptiProgress::ZoneStarted, &window,
                     [&](int areaIndex, int zoneIndex) {
                       if (areaIndex == 0 && zoneIndex == 1 && window.isVisible()) {
                         reportsAtCancel = reports;
                         QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
                       }
                     });
  };
  TFrmOptiProgress::WorkerHook() = [&](const TOptimizationProgress&) {
    // Reports are counted atomically because the hook runs on the worker.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++reports;
  };
  const int steps = session.steps;
  ClickOptimize();
  TFrmOptiProgress::WorkerHook() = nullptr;
  ASSERT_GT(reportsAtCancel, 0);
  // The worker stopped at its next configuration (one more may have been on its way).
  EXPECT_LE(reports - reportsAtCancel, 2);
  EXPECT_LT(reports, 3 * 192);
  // After a cancel the project is unchanged and no undo step was made.
  EXPECT_EQ(SaveProjectToBytes(*project), before);
  EXPECT_FALSE(zone(0).HasSolution());
  EXPECT_EQ(session.steps, steps);
  EXPECT_EQ(session.depth, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FrameAreaTest, ProgressWindowTextsAndSteps) {
  TFrmOptiProgress window(localization);
  // SetRun takes area indices and their zone counts, here areas 2 and 4 with 3 and 2 zones, so the
  // zone bar runs to 5. SetZone(4, 1, 1234) is area E (index 4), zone 2 (index 1), with 1234
  // configurations.
  window.SetRun({2, 4}, {3, 2});
  window.SetZone(4, 1, 1234);
  EXPECT_EQ(window.ProgressLabel()->text(),
            QStringLiteral("Optimizing Area E, Zone 2 (1234 configurations)..."));
  EXPECT_EQ(window.ZoneBar()->value(), 3 + 1);  // after the three zones of area C
  EXPECT_EQ(window.ZoneBar()->maximum(), 5);
  // The bar showed 0 at 9 and 10 at 10, and the final count of 1234 as given.
  window.SetConfigurations(9, 1234);
  EXPECT_EQ(window.ConfigurationBar()->value(), 0);
  window.SetConfigurations(10, 1234);
  EXPECT_EQ(window.ConfigurationBar()->value(), 10);
  window.SetConfigurations(1234, 1234);
  EXPECT_EQ(window.ConfigurationBar()->value(), 1234);
  // Escape sets the cancel request.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.CancelRequested());
}

TEST_F(FrameAreaTest, GraphicsFollowTheAreaAndTheGridCopiesAsText) {
  ASSERT_NE(frame.LateralGraphic(), nullptr);
  EXPECT_GT(frame.LateralGraphic()->Width(), 0);
  const QImage before = frame.LateralGraphic()->CreatePicture();
  // 1200 plf typed into zone 2's value column changes the lateral graphic's picture once the page
  // updates.
  TypeIntoCell(2, 5, QStringLiteral("1200"));
  VZ_WAIT_EQ(zone(2).DesignShearLoad(), 1200.0);
  VZ_WAIT_TRUE(frame.LateralGraphic()->Picture() != before);
  EXPECT_EQ(frame.UpliftGraphic()->Style().Load, QColor(255, 0, 0));

  grid()->setFocus();
  grid()->setCurrentIndex(cell(1, 1));
  // Copy puts tab-separated text on the clipboard: the header row starts with an empty label cell
  // and then the first zone's header.
  QTest::keySequence(grid(), QKeySequence::Copy);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("\tG_ColHdr_Zone 1\t"))) << copied.toStdString();
  EXPECT_TRUE(copied.contains(QStringLiteral("1200 plf"))) << copied.toStdString();
}

TEST_F(FrameAreaTest, DeletedAreaIsDroppedWithoutTouchingIt) {
  project->Deck().AddArea(0xFF, 50, 50, 0, 0);
  frame.BindArea(project, 1);
  // Deleting the bound area unbinds it, and the page falls back to three columns.
  project->Deck().DeleteArea(&project->Deck().Areas(1));
  EXPECT_EQ(frame.Area(), nullptr);
  EXPECT_EQ(model()->columnCount(), 3);
}

TEST_F(FrameAreaTest, KeyboardMovesEditsAndCancels) {
  grid()->setFocus();
  grid()->setCurrentIndex(cell(2, 1));
  // Two steps right from column 1 end in column 3, zone 1's value column, and Up returns to row 2.
  QTest::keyClick(grid(), Qt::Key_Right);
  QTest::keyClick(grid(), Qt::Key_Right);
  EXPECT_EQ(grid()->currentIndex(), cell(2, 3));
  QTest::keyClick(grid(), Qt::Key_Down);
  EXPECT_EQ(grid()->currentIndex(), cell(3, 3));
  QTest::keyClick(grid(), Qt::Key_Up);

  // Typing starts the editor with the typed digit; Escape leaves the zone as it was.
  QTest::keyClick(grid(), Qt::Key_7);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid());
  EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("7"));
  // Escape cancels the edit. processEvents lets the editor close before the zone is checked.
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(zone(1).DesignShearLoad(), 400);
  EXPECT_EQ(text(2, 3), QStringLiteral("400 plf "));

  // The editor takes the number only and no sign.
  QTest::keyClick(grid(), Qt::Key_F2);
  editor = QApplication::focusWidget();
  auto* edit = qobject_cast<QLineEdit*>(editor);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("400"));
  edit->selectAll();
  // The editor drops the minus sign, so "-250" becomes "250".
  QTest::keyClicks(edit, QStringLiteral("-250"));
  EXPECT_EQ(edit->text(), QStringLiteral("250"));
  QTest::keyClick(edit, Qt::Key_Return);
  VZ_WAIT_EQ(zone(1).DesignShearLoad(), 250.0);
}

TEST_F(FrameAreaTest, ClickingARestrictionBoxSetsItOnlyWithASolution) {
  auto clickBox = [&](int row, int column) {
    const QRect rect = grid()->visualRect(cell(row, column));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
  };
  // Before any run, clicking the box changes nothing.
  clickBox(5, 2);
  EXPECT_FALSE(zone(0).FixDeckThickness());
  ClickOptimize();
  // With a solution, the click fixes deck thickness, moves the current cell to its value cell,
  // makes that cell editable and enables copying restrictions.
  clickBox(5, 2);
  EXPECT_TRUE(zone(0).FixDeckThickness());
  EXPECT_EQ(grid()->currentIndex(), cell(5, 1));
  EXPECT_TRUE(model()->flags(cell(5, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(action("AcCopyZoneRestr")->isEnabled());
}

TEST_F(FrameAreaTest, PanelWidthChoiceKeepsThePanelShown) {
  auto* panel = find<QComboBox>("TntCbDeckPanel");
  auto* width = find<QComboBox>("TntCbPanelWidth");
  ASSERT_EQ(width->count(), 2);
  EXPECT_EQ(width->currentText(), QStringLiteral("36.000 in."));
  EXPECT_EQ(panel->currentIndex(), 0);
  EXPECT_EQ(panel->toolTip().toStdString(), catalog.steelPanel->PanelType);
  ClickOptimize();
  width->setFocus();
  // Down picks 24 in. The panel combo stays on its first entry.
  QTest::keyClick(width, Qt::Key_Down);
  EXPECT_EQ(area().PanelWidth(), 24);
  EXPECT_FALSE(zone(0).HasSolution());  // a new width discards the solutions
  EXPECT_EQ(width->currentText(), QStringLiteral("24.000 in."));
  EXPECT_EQ(panel->currentIndex(), 0);
  // Only the 24 in. pattern is offered now.
  EXPECT_EQ(PatternChoices(catalog, area()).size(), 1u);
}

TEST_F(FrameAreaTest, SidelapDefinitionAndUnitsRelabelThePage) {
  // Counting sidelaps per span changes the label key and row 9's text, and removes the editor's
  // suffix.
  project->DesignSettings().SetSidelapsBySpacing(false);
  VZ_WAIT_EQ(find<QLabel>("LbSidelapsFrom")->text(), QStringLiteral("G_Lb_SidelapsFrom_Number"));
  EXPECT_EQ(text(9, 0), QStringLiteral("Sidelap Connectors per Span"));
  auto* from = find<QDoubleSpinBox>("AdvEdSidelapsFrom");
  EXPECT_EQ(from->suffix(), QString());
  // 70 is limited to 50.
  TypeInto("AdvEdSidelapsFrom", QStringLiteral("70"));
  EXPECT_EQ(area().SidelapsFrom(), 50);
  EXPECT_EQ(from->value(), 50);

  // In SI units the suffixes change and values are converted: 400 plf shows as 5.8 N/mm.
  options.SetImperialUnits(false);
  EXPECT_EQ(find<QDoubleSpinBox>("AdvEdAreaLength")->suffix(), QStringLiteral(" m"));
  EXPECT_EQ(text(2, 1), QStringLiteral("5.8 N/mm "));  // 400 plf
  EXPECT_EQ(find<QDoubleSpinBox>("AdvEdSuppConstThick")->text(), QStringLiteral("6 mm"));
}

// Cost data that cannot be read: every optimization fails.
class TNoCostCatalog : public TFakeCatalog {
 public:
  void LoadCostData(TRSMeansCostEstimator&, const std::string&) const override {
    // Thrown on every call, so each optimization on this catalog fails.
    throw EArgumentError("no cost data for the location");
  }
};

TEST_F(FrameAreaTest, FailedOptimizationIsReportedAndLeavesTheZones) {
  // A separate catalog, document, project and page, so the fixture's page is not involved.
  TNoCostCatalog broken;
  TCountingDocument brokenSession{broken.Catalog()};
  TDiaProject* brokenProject = brokenSession.Install(NewProject(broken, true, 0));
  TFrameArea page(TPageContext{&brokenSession, &localization, &options, &broken});
  page.BindArea(brokenProject, 0);
  page.show();
  // Answers the message box once it is up (the progress window is modal before it).
  QString shown;
  // The timer checks every 10 ms for the message form and accepts it, recording its text.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<TLocMessageForm*>(QApplication::activeModalWidget())) {
      shown = box->MessageText();
      box->accept();
    }
  });
  answer.start(10);
  const int before = brokenSession.steps;
  QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("TntBtnOptimize")), Qt::LeftButton);
  EXPECT_EQ(shown, QStringLiteral("no cost data for the location"));
  EXPECT_FALSE(brokenProject->Deck().Areas(0).Zones(0).HasSolution());
  EXPECT_EQ(brokenSession.depth, 0);
  // The failed run still counts as one undo step, and the zone gets no solution.
  EXPECT_EQ(brokenSession.steps, before + 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  page.BindArea(nullptr);
}

// A zone without a solution says in its tooltip why: not designed since its last change, or
// the last run found nothing admissible, with the configuration that came closest.
TEST_F(FrameAreaTest, NoSolutionTooltipSaysWhichCaseItIs) {
  const auto tip = [&](int zoneIndex) {
    // Reads the tooltip of a zone's row 7 value cell.
    return cell(7, TZonesGridModel::ValueColumn(zoneIndex)).data(Qt::ToolTipRole).toString();
  };
  const QString notDesigned =
      QStringLiteral("Not designed since its last change: press Start Optimization");
  EXPECT_EQ(tip(0), notDesigned);
  zone(1).SetDesignShearLoad(6000);  // more than any configuration carries
  ClickOptimize();
  ASSERT_TRUE(zone(0).HasSolution());
  ASSERT_FALSE(zone(1).HasSolution());
  EXPECT_FALSE(tip(0).contains(notDesigned));  // designed: its configuration's tooltip
  const QString none = tip(1);
  EXPECT_TRUE(none.startsWith(
      QStringLiteral("The last optimization found no admissible configuration\nclosest: ")))
      << none.toStdString();
  EXPECT_TRUE(none.contains(QStringLiteral(": Design Shear Strength ")) &&
              none.endsWith(QStringLiteral(" plf < 6000 plf")))
      << none.toStdString();
  // Row 8 carries the same tooltip as row 7.
  EXPECT_EQ(cell(8, TZonesGridModel::ValueColumn(1)).data(Qt::ToolTipRole).toString(), none);
  const auto cells = [&](int zoneIndex) {
    return cell(7, TZonesGridModel::ValueColumn(zoneIndex)).data().toString() +
           cell(8, TZonesGridModel::ValueColumn(zoneIndex)).data().toString();
  };
  // The message is split across rows 7 and 8, so the two cells are read together.
  EXPECT_EQ(cells(1), QStringLiteral("No admissible solution found for this zone"));  // the run

  // A new load: not designed since.
  zone(1).SetDesignShearLoad(5900);
  // The tooltip turns back to "not designed" at once. The cell texts follow on a later event loop
  // turn.
  EXPECT_EQ(tip(1), notDesigned);
  VZ_WAIT_EQ(cells(1), QStringLiteral("Not designed yet"));
}

}  // namespace
}  // namespace vzdia
