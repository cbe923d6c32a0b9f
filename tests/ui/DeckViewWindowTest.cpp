#include "ui/DeckViewWindow.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <span>
#include <vector>

#include "DeckTestSupport.h"
#include "FakeCad.h"

namespace vzdia {
namespace {

// P = 0.1 pixel per plan unit: one pixel is 10 inches, 12 pixels one grid step of 10 ft.
class DeckViewWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    deck_.AddArea(0x0000FF, 50, 30, 10, 10);  // plan 120..720 x 120..480
    session_.Restart();
    window_.resize(600, 400);
    window_.View().SetDpi(96);
    window_.SetDeck(&deck_);
    window_.RunCommand = [this](const std::function<void()>& command) {
      TEditBatch batch(&session_);
      command();
      return true;
    };
    window_.View().SetZoom(0.1 / 96);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    canvas_ = window_.findChild<TDeckViewCanvas*>(QStringLiteral("DeckView"));
    ASSERT_NE(canvas_, nullptr);
  }
  void TearDown() override { window_.SetDeck(nullptr); }

  // The pixel of a plan point in the canvas.
  QPoint Pixel(int x, int y) const {
    return window_.View().PlanToPixel(x, y, canvas_->height()).toPoint();
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(canvas_, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(canvas_, (from + to) / 2);
    QTest::mouseMove(canvas_, to);
    QTest::mouseRelease(canvas_, Qt::LeftButton, modifiers, to);
  }

  TDeck deck_;
  test::TSnapshotSession session_{deck_};
  TDeckViewWindow window_;
  TDeckViewCanvas* canvas_ = nullptr;
};

TEST_F(DeckViewWindowTest, DraggingAnAreaMovesItOnceOnReleaseAndUndoPutsItBack) {
  const TArea& area = deck_.Areas(0);
  QSignalSpy selection(&window_, &TDeckViewWindow::SelectionChanged);
  const QPoint from = Pixel(300, 300);
  QTest::mouseMove(canvas_, Pixel(3000, 3000));  // over empty plan
  EXPECT_EQ(canvas_->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(canvas_, from);  // over the area: the flat hand
  EXPECT_EQ(canvas_->cursor().shape(), Qt::OpenHandCursor);
  QTest::mousePress(canvas_, Qt::LeftButton, {}, from);
  EXPECT_EQ(canvas_->cursor().shape(), Qt::ClosedHandCursor);
  QTest::mouseMove(canvas_, from + QPoint(60, 0));
  QTest::mouseMove(canvas_, from + QPoint(120, -24));
  EXPECT_DOUBLE_EQ(area.PositionX(), 10);  // nothing moves before the release
  QTest::mouseRelease(canvas_, Qt::LeftButton, {}, from + QPoint(120, -24));
  EXPECT_DOUBLE_EQ(area.PositionX(), 110);  // 120 pixels = 1200 units = 100 ft
  EXPECT_DOUBLE_EQ(area.PositionY(), 30);   // 24 pixels up = 20 ft
  EXPECT_EQ(window_.View().SelectedCount(), 1);
  EXPECT_GE(selection.count(), 1);
  EXPECT_EQ(session_.Steps(), 1);
  EXPECT_NE(canvas_->cursor().shape(), Qt::ClosedHandCursor);

  // Past the left edge it stops at 0 (the area is at 1320..1920 x 360..720 now).
  Drag(Pixel(1500, 500), Pixel(1500, 500) - QPoint(400, 0));
  EXPECT_DOUBLE_EQ(deck_.Areas(0).PositionX(), 0);
  EXPECT_EQ(session_.Steps(), 2);

  session_.Undo();
  EXPECT_DOUBLE_EQ(deck_.Areas(0).PositionX(), 110);
  session_.Undo();
  EXPECT_DOUBLE_EQ(deck_.Areas(0).PositionX(), 10);
}

TEST_F(DeckViewWindowTest, DrawModeReportsTheRectangleAndRespectsCanDraw) {
  QSignalSpy drawn(&window_, &TDeckViewWindow::AreaDrawn);
  QSignalSpy pointer(&window_, &TDeckViewWindow::PointerMoved);
  window_.SetMode(TDeckViewMode::Draw);
  EXPECT_EQ(canvas_->cursor().shape(), Qt::CrossCursor);
  Drag(Pixel(1920, 960), Pixel(3120, 2160));
  ASSERT_EQ(drawn.count(), 1);
  EXPECT_EQ(drawn[0][0].toInt(), 0x00CC99);  // red is used by the first area
  EXPECT_DOUBLE_EQ(drawn[0][1].toDouble(), 100);
  EXPECT_DOUBLE_EQ(drawn[0][2].toDouble(), 100);
  EXPECT_DOUBLE_EQ(drawn[0][3].toDouble(), 160);
  EXPECT_DOUBLE_EQ(drawn[0][4].toDouble(), 80);
  // While drawing the pointer and the start corner were reported.
  ASSERT_GE(pointer.count(), 2);
  EXPECT_EQ(pointer.last()[2].toInt(), 1920);

  window_.CanDraw = [] { return false; };
  Drag(Pixel(1920, 960), Pixel(3120, 2160));
  EXPECT_EQ(drawn.count(), 1);
  Drag(Pixel(1920, 960), Pixel(3120, 960));  // no height
  EXPECT_EQ(drawn.count(), 1);
  EXPECT_EQ(session_.Steps(), 0);
}

TEST_F(DeckViewWindowTest, DeleteKeyRemovesTheSelectedAreasAsOneStep) {
  deck_.AddArea(0x00CC99, 20, 20, 100, 100);
  session_.Restart();
  QSignalSpy deleting(&window_, &TDeckViewWindow::DeletingSelected);
  QTest::mouseClick(canvas_, Qt::LeftButton, {}, Pixel(300, 300));
  QTest::mouseClick(canvas_, Qt::LeftButton, Qt::ShiftModifier, Pixel(1300, 1300));
  EXPECT_EQ(window_.View().SelectedCount(), 2);
  QTest::keyClick(canvas_, Qt::Key_Delete);
  EXPECT_EQ(deleting.count(), 1);
  EXPECT_EQ(deck_.AreaCount(), 0);
  EXPECT_EQ(session_.Steps(), 1);
  session_.Undo();
  EXPECT_EQ(deck_.AreaCount(), 2);
}

TEST_F(DeckViewWindowTest, ScrollBarsFollowZoomAndMoveTheOrigin) {
  EXPECT_TRUE(window_.HorizontalBar()->isVisible());
  EXPECT_TRUE(window_.VerticalBar()->isVisible());
  EXPECT_EQ(window_.HorizontalBar()->singleStep(), 120);
  EXPECT_EQ(window_.HorizontalBar()->pageStep(), 1200);
  // The vertical bar runs downward: at its end the plan's bottom is in view.
  EXPECT_EQ(window_.VerticalBar()->value(), window_.VerticalBar()->maximum());
  window_.HorizontalBar()->setValue(2400);
  EXPECT_EQ(window_.View().OriginX(), 2400);
  window_.VerticalBar()->setValue(window_.VerticalBar()->maximum() - 1200);
  EXPECT_EQ(window_.View().OriginY(), 1200);

  // The wheel scrolls up: the vertical bar runs toward 0, the plan's top.
  const int before = window_.VerticalBar()->value();
  QWheelEvent wheel(QPointF(50, 50), canvas_->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas_, &wheel);
  EXPECT_EQ(window_.VerticalBar()->value(), before - 360);
  EXPECT_EQ(window_.View().OriginY(), 1560);

  window_.FitPlan();  // the whole plan: no bars, the origin back at the corner
  EXPECT_FALSE(window_.HorizontalBar()->isVisible());
  EXPECT_FALSE(window_.VerticalBar()->isVisible());
  EXPECT_EQ(window_.View().OriginX(), 0);
  EXPECT_EQ(window_.View().OriginY(), 0);
  EXPECT_EQ(canvas_->size(), window_.size());
}

}  // namespace
}  // namespace vzdia

namespace vzdia {
namespace {

using test::TFakeCadReader;

TEST_F(DeckViewWindowTest, TheCadBackgroundIsPaintedAgainOnlyWhenTheViewChanges) {
  TFakeCadReader reader({0, 0, 1000, 1000});
  deck_.SetCadReader(&reader);
  deck_.SetCadScale(12);
  const std::vector<std::uint8_t> bytes{'0'};
  deck_.LoadCadStream(bytes, "DXF");
  int paints = 0;
  window_.View().Style().PaintCad = [&paints](QPainter&, const ICadImage&, const QRectF&,
                                              const QRectF&) { ++paints; };
  window_.View().SetZoom(0.11 / 96);
  canvas_->grab();
  EXPECT_EQ(paints, 1);
  // Selecting and moving an area repaints the areas over the kept background.
  Drag(Pixel(300, 300), Pixel(300, 300) + QPoint(48, 0));
  EXPECT_DOUBLE_EQ(deck_.Areas(0).PositionX(), 50);
  canvas_->grab();
  EXPECT_EQ(paints, 1);
  window_.ZoomIn();
  canvas_->grab();
  EXPECT_EQ(paints, 2);
  deck_.ClearCad();
  deck_.SetCadReader(nullptr);
}

}  // namespace
}  // namespace vzdia
