// The deck layout, the area pages and the reports inside the main window, used as a user uses
// them: pages bound to their areas across delete, add, undo, New and Open, the area commands'
// enabling, and the report preview.

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include "MainWindowFixture.h"
#include "ui/DeckViewWindow.h"
#include "ui/FrameArea.h"
#include "ui/FrameDeckLayout.h"
#include "ui/FrmAreaEdit.h"
#include "ui/FrmReport.h"
#include "ui/MainWindowState.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

// Area tabs start after three fixed pages; index 2 is the Deck page that ClickArea shows.
constexpr int kFirstAreaTab = 3;

class MainWindowHostedTest : public MainWindowTest {
 protected:
  QString Example(const char* name) const {
    return QString::fromStdString(ExampleFile(name).string());
  }
  TDiaProject& Project() { return window_->Document().Project(); }
  QTabWidget* Pages() { return Find<QTabWidget>("TntPgCtrlProject"); }
  // Found by the object name FrameArea<i>; nullptr when no such page exists.
  TFrameArea* Page(int i) {
    return Find<TFrameArea>(qPrintable(QStringLiteral("FrameArea%1").arg(i)));
  }
  bool TabVisible(int i) { return Pages()->isTabVisible(kFirstAreaTab + i); }

  // Every area has its visible page bound to it, captioned in the current language; every
  // other area tab is hidden and its page bound to nothing.
  void ExpectPagesFollowTheAreas() {
    const TDeck& deck = Project().Deck();
    // Captions use one letter of "ABCDE" per area, so this check covers at most five areas.
    for (int i = 0; i < deck.AreaCount(); ++i) {
      SCOPED_TRACE(testing::Message() << "area " << i);
      TFrameArea* page = Page(i);
      ASSERT_NE(page, nullptr);
      EXPECT_TRUE(TabVisible(i));
      EXPECT_EQ(page->Project(), &Project());
      EXPECT_EQ(page->Area(), &deck.Areas(i));
      // Each page sits in its own host, AreaPageHost<i>.
      EXPECT_EQ(page->parentWidget(),
                Find<QWidget>(qPrintable(QStringLiteral("AreaPageHost%1").arg(i))));
      EXPECT_EQ(
          Pages()->tabText(kFirstAreaTab + i),
          localization_.GetText("G_Page_Area") + QLatin1Char(' ') + QStringLiteral("ABCDE").at(i));
    }
    // Tabs past the area count must be hidden, and any page they hold has no area.
    for (int i = deck.AreaCount(); i < Pages()->count() - kFirstAreaTab; ++i) {
      SCOPED_TRACE(testing::Message() << "hidden tab " << i);
      EXPECT_FALSE(TabVisible(i));
      if (TFrameArea* page = Page(i)) {
        EXPECT_EQ(page->Area(), nullptr);
      }
    }
    // Checked after New and Open too, since both replace the project the view must show.
    EXPECT_EQ(Find<TFrameDeckLayout>("FrameDeckLayout")->ViewWindow()->View().Deck(),
              &Project().Deck());
  }

  // Shows the Deck page and clicks the middle of an area in the deck view.
  void ClickArea(int index) {
    Pages()->setCurrentIndex(2);
    auto* layout = Find<TFrameDeckLayout>("FrameDeckLayout");
    auto* canvas = layout->ViewWindow()->findChild<QWidget*>(QStringLiteral("DeckView"));
    ASSERT_NE(canvas, nullptr);
    // The canvas must be exposed before its size means anything; FitPlan then makes the area's
    // position map to visible pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
    layout->ViewWindow()->FitPlan();
    const TArea& area = Project().Deck().Areas(index);
    // The area's centre in plan units (feet times kPlanUnitsPerFoot); the canvas height is passed
    // to the conversion.
    const QPoint point =
        layout->ViewWindow()
            ->View()
            .PlanToPixel((area.PositionX() + area.Length() / 2) * kPlanUnitsPerFoot,
                         (area.PositionY() + area.Width() / 2) * kPlanUnitsPerFoot,
                         canvas->height())
            .toPoint();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, point);
  }

  // Answers the next area dialog: fill it, then OK.
  void AnswerAreaDialog(std::function<void(TFrmAreaEdit&)> fill) {
    // trigger blocks inside the modal dialog, so a zero timer runs once its event loop starts;
    // with no area dialog active, the flag is set and nothing is clicked.
    QTimer::singleShot(0, [this, fill] {
      auto* dialog = qobject_cast<TFrmAreaEdit*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        dialogMissing_ = true;
        return;
      }
      fill(*dialog);
      dialog->findChild<QPushButton*>(QStringLiteral("TntBtnOk"))->click();
    });
  }

  // Set by AnswerAreaDialog's timer when no area dialog was active.
  bool dialogMissing_ = false;
};

TEST_F(MainWindowHostedTest, WarehouseShowsOneBoundPagePerAreaAndTheDeckLayout) {
  Open({Example("warehouse.dia")});
  ASSERT_EQ(Project().Deck().AreaCount(), 5);
  ExpectPagesFollowTheAreas();
  auto* layout = Find<TFrameDeckLayout>("FrameDeckLayout");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->parentWidget(), Find<QWidget>("DeckLayoutHost"));
  EXPECT_TRUE(Find<QWidget>("TntTbShtDeck")->isAncestorOf(layout));

  // One action per command, enabled by the main window's rules.
  for (const char* name : {"AcAddArea", "AcEditArea", "AcDelArea", "AcImportCAD"}) {
    const auto found = window_->findChildren<QAction*>(QString::fromLatin1(name));
    ASSERT_EQ(found.size(), 1) << name;
    EXPECT_EQ(found.front(), window_->Action(name)) << name;
  }
  EXPECT_FALSE(window_->Action("AcAddArea")->isEnabled());  // five areas: no more fit
  EXPECT_FALSE(window_->Action("AcEditArea")->isEnabled());
  EXPECT_FALSE(window_->Action("AcDelArea")->isEnabled());
  // Selecting one area enables Edit and Delete.
  ClickArea(1);
  ASSERT_EQ(layout->ViewWindow()->View().SelectedCount(), 1);
  EXPECT_TRUE(window_->Action("AcEditArea")->isEnabled());
  EXPECT_TRUE(window_->Action("AcDelArea")->isEnabled());
  EXPECT_TRUE(window_->Action("AcShortReport")->isEnabled());
  EXPECT_TRUE(window_->Action("AcLongReport")->isEnabled());
  for (const char* name :
       {"AcProjectNotepad", "AcOptions", "AcOnlineUpdate", "AcDisclaimer", "AcAbout"})
    EXPECT_TRUE(window_->Action(name)->isEnabled()) << name;
  EXPECT_TRUE(window_->Action("AcImportCAD")->isEnabled());

  // The captions follow the language.
  localization_.SetLocaleByName("DE-DE");
  ExpectPagesFollowTheAreas();
  EXPECT_EQ(window_->Action("AcAddArea")->toolTip(),
            localization_.GetText("G_ToolBtn_AddArea_Hint"));
  EXPECT_EQ(Find<QLabel>("LbDeckLayout")->text(), localization_.GetText("G_Lb_DeckLayout"));

  // The units follow the options.
  auto* length = Page(0)->findChild<QDoubleSpinBox*>(QStringLiteral("AdvEdAreaLength"));
  ASSERT_NE(length, nullptr);
  EXPECT_TRUE(length->text().endsWith(QStringLiteral(" ft"))) << length->text().toStdString();
  options_.SetImperialUnits(false);
  EXPECT_TRUE(length->text().endsWith(QStringLiteral(" m"))) << length->text().toStdString();
  EXPECT_FALSE(layout->AreaDialog()->Imperial());
}

TEST_F(MainWindowHostedTest, DeletingAreaBHidesTheLastPageAndPageBShowsTheFormerAreaC) {
  Open({Example("warehouse.dia")});
  TArea* formerC = &Project().Deck().Areas(2);
  const double lengthC = formerC->Length();
  ClickArea(1);
  ASSERT_TRUE(window_->Action("AcDelArea")->isEnabled());
  window_->Action("AcDelArea")->trigger();
  ASSERT_EQ(Project().Deck().AreaCount(), 4);
  EXPECT_FALSE(TabVisible(4));
  EXPECT_EQ(Page(4)->Area(), nullptr);
  // Areas after the deleted one shift down by one, so page B now holds the former C object.
  EXPECT_EQ(Page(1)->Area(), formerC);
  EXPECT_DOUBLE_EQ(Page(1)->Area()->Length(), lengthC);
  ExpectPagesFollowTheAreas();
  // Nothing is selected any more.
  EXPECT_FALSE(window_->Action("AcDelArea")->isEnabled());
  EXPECT_TRUE(window_->Action("AcAddArea")->isEnabled());

  // One undo step brings area B back onto page B; page E shows area E again.
  QApplication::processEvents();
  window_->Action("AcUndo")->trigger();
  ASSERT_EQ(Project().Deck().AreaCount(), 5);
  ExpectPagesFollowTheAreas();
}

TEST_F(MainWindowHostedTest, AddAreaAddsAPageAndOneUndoStepRemovesIt) {
  Open();
  ASSERT_EQ(Project().Deck().AreaCount(), 1);
  ASSERT_TRUE(window_->Action("AcAddArea")->isEnabled());
  const TArea& first = Project().Deck().Areas(0);
  // The new area starts 10 ft past the first area's right edge.
  const double x = first.PositionX() + first.Length() + 10;
  AnswerAreaDialog([x](TFrmAreaEdit& dialog) {
    TAreaRequest request;
    request.X = x;
    request.Length = 60;
    request.Width = 40;
    request.Color = 0x00FF00;
    dialog.SetRequest(request);
  });
  window_->Action("AcAddArea")->trigger();
  ASSERT_FALSE(dialogMissing_);
  ASSERT_EQ(Project().Deck().AreaCount(), 2);
  ExpectPagesFollowTheAreas();
  TFrameArea* pageB = Page(1);

  QApplication::processEvents();  // the snapshot
  window_->Action("AcUndo")->trigger();
  ASSERT_EQ(Project().Deck().AreaCount(), 1);
  ExpectPagesFollowTheAreas();
  // Undo hides page B but keeps the same widget, bound to nothing; Redo binds that widget again.
  EXPECT_EQ(Page(1), pageB);
  EXPECT_EQ(pageB->Area(), nullptr);

  window_->Action("AcRedo")->trigger();
  ASSERT_EQ(Project().Deck().AreaCount(), 2);
  ExpectPagesFollowTheAreas();
  EXPECT_EQ(Page(1), pageB);
}

TEST_F(MainWindowHostedTest, UndoOfAZoneLoadTypedOnAnAreaPageShowsTheFormerValue) {
  Open({Example("warehouse.dia")});
  Pages()->setCurrentIndex(kFirstAreaTab);
  TFrameArea* page = Page(0);
  QTableView* grid = page->ZonesGrid();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  // The test expects this cell to hold the first zone's design shear load.
  const QModelIndex cell = page->ZonesModel()->index(2, 1);
  const double before = Project().Deck().Areas(0).Zones(0).DesignShearLoad();
  const QString shownBefore = cell.data().toString();

  grid->setFocus();
  grid->setCurrentIndex(cell);
  // F2 opens the cell editor, which then has the focus.
  QTest::keyClick(grid, Qt::Key_F2);
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("123"));
  QTest::keyClick(edit, Qt::Key_Return);
  // Waits, since the commit may reach the project through the event loop.
  VZ_WAIT_EQ(Project().Deck().Areas(0).Zones(0).DesignShearLoad(), 123.0);
  VZ_WAIT_TRUE(window_->Action("AcUndo")->isEnabled());

  window_->Action("AcUndo")->trigger();
  EXPECT_DOUBLE_EQ(Project().Deck().Areas(0).Zones(0).DesignShearLoad(), before);
  ExpectPagesFollowTheAreas();
  // The display must equal the former text, so the model is refreshed by Undo.
  EXPECT_EQ(page->ZonesModel()->index(2, 1).data().toString(), shownBefore);

  window_->Action("AcRedo")->trigger();
  EXPECT_DOUBLE_EQ(Project().Deck().Areas(0).Zones(0).DesignShearLoad(), 123.0);
  // Only the start is compared, as the shown value may carry more after the number.
  EXPECT_TRUE(page->ZonesModel()->index(2, 1).data().toString().startsWith(QStringLiteral("123")));
}

TEST_F(MainWindowHostedTest, NewAndOpenReplaceTheProjectWithThePagesRebound) {
  Open({Example("warehouse.dia")});
  ExpectPagesFollowTheAreas();
  ASSERT_TRUE(window_->NewProjectCommand());
  ASSERT_EQ(Project().Deck().AreaCount(), 1);
  ExpectPagesFollowTheAreas();
  ASSERT_TRUE(window_->OpenFile(Example("warehouse.dia")));
  ExpectPagesFollowTheAreas();
  ASSERT_TRUE(window_->OpenFile(Example("office-floor.dia")));
  ExpectPagesFollowTheAreas();
}

TEST_F(MainWindowHostedTest, ShortAndLongReportOpenThePreviewOfTheProject) {
  Open({Example("warehouse.dia")});
  for (const char* command : {"AcShortReport", "AcLongReport"}) {
    SCOPED_TRACE(command);
    int pagesShown = -1;
    // The preview is modal, so this runs inside it: it waits up to 60 s for the pages, lays them
    // out, counts them and rejects to end the modal call; pagesShown stays -1 when no preview came
    // or its pages never became ready.
    QTimer::singleShot(0, [&pagesShown] {
      auto* preview = qobject_cast<TFrmReport*>(QApplication::activeModalWidget());
      if (preview == nullptr) return;
      if (!QTest::qWaitFor([preview] { return preview->PagesReady(); }, 60000)) return;
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      widget->updatePreview();
      pagesShown = widget->pageCount();
      preview->reject();
    });
    window_->Action(command)->trigger();
    EXPECT_GT(pagesShown, 0);
  }
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace vzdia::test

namespace vzdia::test {
namespace {

// Opening the warehouse project fits all of its areas into the deck view, filling most of it.
TEST_F(MainWindowHostedTest, OpeningAProjectShowsEveryAreaOfItsPlan) {
  Open({Example("warehouse.dia")});
  Pages()->setCurrentIndex(2);
  auto* layout = Find<TFrameDeckLayout>("FrameDeckLayout");
  auto* canvas = layout->ViewWindow()->findChild<QWidget*>(QStringLiteral("DeckView"));
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
  const TDeckView& view = layout->ViewWindow()->View();
  const QRectF client(QPointF(0, 0), QSizeF(canvas->size()));
  const TDeck& deck = Project().Deck();
  QRectF all;
  for (int i = 0; i < deck.AreaCount(); ++i) {
    const TArea& area = deck.Areas(i);
    const QPointF lowerLeft =
        view.PlanToPixel(area.PositionX() * kPlanUnitsPerFoot, area.PositionY() * kPlanUnitsPerFoot,
                         canvas->height());
    const QPointF upperRight =
        view.PlanToPixel((area.PositionX() + area.Length()) * kPlanUnitsPerFoot,
                         (area.PositionY() + area.Width()) * kPlanUnitsPerFoot, canvas->height());
    // Normalized, as the two corners may come out in either order.
    const QRectF rect = QRectF(lowerLeft, upperRight).normalized();
    EXPECT_TRUE(client.contains(rect))
        << "area " << i << ": " << rect.x() << " " << rect.y() << " " << rect.width() << " "
        << rect.height() << " in " << client.width() << " x " << client.height();
    // The union is the plan's extent; only one side must exceed 80 %, since the plan and the
    // canvas can differ in shape.
    all = all.united(rect);
  }
  // The plan fills most of the view instead of a corner of it.
  EXPECT_GT(std::max(all.width() / client.width(), all.height() / client.height()), 0.8);
}

}  // namespace
}  // namespace vzdia::test
