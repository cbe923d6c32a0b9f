#include "graphics/DeckView.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "FakeCad.h"

namespace vzdia {
namespace {

class DeckViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "graphics_tests";
      static char* argv[] = {name, nullptr};
      new QGuiApplication(argc, argv);
    }
  }

  // An area in feet.
  TArea& Add(double x, double y, double length, double width, std::int32_t color = 0x0000FF) {
    return deck_.Areas(deck_.AddArea(color, length, width, x, y));
  }

  static int CountPixels(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
    }
    return count;
  }

  TDeck deck_;
};

TEST_F(DeckViewTest, At96DpiA100FootAreaIsAbout115PixelsAndEveryGridPointGetsADot) {
  TDeckView view;
  view.SetDpi(96);
  ASSERT_DOUBLE_EQ(view.Zoom(), 0.001);
  EXPECT_DOUBLE_EQ(view.PixelsPerUnit(), 0.096);
  const TArea& area = Add(0, 0, 100, 100);
  EXPECT_NEAR(AreaPlanRect(area).Width() * view.PixelsPerUnit(), 115, 0.5);
  EXPECT_EQ(GridStep(view.PixelsPerUnit(), 120), 1);  // 11.52 pixels apart

  // Grid alone (an empty deck): one black pixel per grid point in view, 0 to 25 each way.
  TDeck empty;
  const QImage image = RenderDeckView(&empty, view, QSize(300, 300));
  EXPECT_EQ(CountPixels(image, Qt::black), 26 * 26);        // 25 * 11.52 = 288 is the last in view
  EXPECT_EQ(image.pixelColor(0, 299), QColor(Qt::black));   // grid point (0, 0)
  EXPECT_EQ(image.pixelColor(12, 299), QColor(Qt::black));  // (120, 0): 11.52 pixels
  EXPECT_EQ(image.pixelColor(12, 287), QColor(Qt::black));  // (120, 120)
  EXPECT_EQ(image.pixelColor(5, 299), QColor(Qt::white));
}

TEST_F(DeckViewTest, GridDotsThinOutToAtLeastTwoPixelsApartAndStopAtThePlan) {
  EXPECT_EQ(GridStep(0.0096, 120), 2);    // 1.152 pixels: every second point
  EXPECT_EQ(GridStep(1.0 / 60, 120), 1);  // exactly 2 pixels
  EXPECT_EQ(GridStep(0.001, 120), 17);
  EXPECT_EQ(GridStep(0.1, 0), 0);

  TDeckView view;
  view.SetGridSpacing(1200, 1200);  // 100 ft
  view.SetZoom(0.01);               // P = 0.96: dots 1152 pixels apart, plan 23040 pixels
  view.SetOrigin(23000, 0);         // the plan ends 960 pixels from the left edge
  TDeck empty;
  QImage image(1500, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintDeckView(painter, image.size(), &empty, view);
  painter.end();
  // Grid columns at 22800 (left of the view) and 24000 (the plan's edge) only: one dot, at x
  // (24000 - 23000) * 0.96 = 960, and nothing drawn beyond the plan.
  EXPECT_EQ(CountPixels(image, Qt::black), 1);
  EXPECT_EQ(image.pixelColor(960, 9), QColor(Qt::black));
  EXPECT_NE(image.pixelColor(1200, 9), QColor(Qt::white));  // outside the plan
}

TEST_F(DeckViewTest, SnappingGoesToTheNearestGridLineHalfDownAndStaysInThePlan) {
  const std::vector<std::tuple<int, int>> cases = {
      {0, 0},     {59, 0},    {60, 0},        {61, 120},      {120, 120},
      {179, 120}, {181, 240}, {23990, 24000}, {24100, 24000}, {-5, -5},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(SnapCoordinate(value, 120, 24000), expected) << value;
  }
  TPlanGrid grid;
  EXPECT_EQ(SnapPoint(grid, {61, 59}), (TPlanPoint{120, 0}));
  grid.SnapToGrid = false;
  EXPECT_EQ(SnapPoint(grid, {61, 59}), (TPlanPoint{61, 59}));
  grid = {};
  grid.SpacingY = 0;  // no snapping at all with a spacing of 0 in either direction
  EXPECT_EQ(SnapPoint(grid, {61, 59}), (TPlanPoint{61, 59}));
}

TEST_F(DeckViewTest, HitTestTakesTheLastAreaAndExcludesTheRightAndTopEdges) {
  TArea& a = Add(0, 0, 10, 10);  // 0..120
  TArea& b = Add(5, 5, 10, 10);  // 60..180
  EXPECT_EQ(AreaAtPoint(deck_, 0, 0), &a);
  EXPECT_EQ(AreaAtPoint(deck_, 70, 70), &b);  // both: the later one
  EXPECT_EQ(AreaAtPoint(deck_, 119, 30), &a);
  EXPECT_EQ(AreaAtPoint(deck_, 120, 30), nullptr);
  EXPECT_EQ(AreaAtPoint(deck_, 30, 120), nullptr);
  EXPECT_EQ(AreaAtPoint(deck_, 179, 179), &b);
  EXPECT_EQ(AreaAtPoint(deck_, 180, 179), nullptr);
  EXPECT_EQ(AreaAtPoint(deck_, -1, 0), nullptr);
}

TEST_F(DeckViewTest, AreaRectangleRoundsHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
  const TArea& area = Add(10.0 / 12 / 4, 0, 0.5 / 12 + 0.5 / 12, 1);  // 0.625 in., 1 in.
  EXPECT_EQ(AreaPlanRect(area), (TPlanRect{2, 0, 4, 12}));            // 2.5 -> 2, 3.5 -> 4
}

TEST_F(DeckViewTest, MovesClampAtBothPlanEdgesAndSnapWithoutLeavingThePlan) {
  TPlanGrid grid;
  const TArea& area = Add(10, 10, 100, 50);  // 120, 120; 1200 x 600
  EXPECT_EQ(MovedAreaCorner(grid, area, -5000, -5000), (TPlanPoint{0, 0}));
  EXPECT_EQ(MovedAreaCorner(grid, area, 50000, 50000), (TPlanPoint{22800, 23400}));
  EXPECT_EQ(MovedAreaCorner(grid, area, 170, 50), (TPlanPoint{240, 120}));
  grid.SnapToGrid = false;
  EXPECT_EQ(MovedAreaCorner(grid, area, 170, 50), (TPlanPoint{290, 170}));
  // 4 ft long: the last position 23952 would snap up to 24000, past the edge.
  grid.SnapToGrid = true;
  const TArea& narrow = Add(0, 0, 4, 4);
  const TPlanPoint corner = MovedAreaCorner(grid, narrow, 50000, 0);
  EXPECT_EQ(corner.X, 23880);
  EXPECT_LE(corner.X + AreaPlanRect(narrow).Width(), 24000);
}

TEST_F(DeckViewTest, LabelSizeContrastAndColours) {
  EXPECT_EQ(LabelFontSize(3), 12);
  EXPECT_EQ(LabelFontSize(1), 0);
  EXPECT_EQ(LabelFontSize(10), 24);  // round(2.5) = 2
  EXPECT_EQ(LabelFontSize(100), 300);
  EXPECT_FALSE(IsLightColor(0x0000FF));  // red: 76.5
  EXPECT_TRUE(IsLightColor(0x00FFFF));   // yellow
  EXPECT_TRUE(IsLightColor(0xFFFFCC));
  EXPECT_EQ(ColorFromModel(0x00CC99), QColor(0x99, 0xCC, 0x00));
  EXPECT_EQ(ModelFromColor(QColor(0x99, 0xCC, 0x00)), 0x00CC99);

  EXPECT_EQ(NextAreaColor(deck_), 0x0000FF);
  Add(0, 0, 1, 1, 0x0000FF);
  Add(0, 0, 1, 1, 0x00CCFF);
  EXPECT_EQ(NextAreaColor(deck_), 0x00CC99);
  Add(0, 0, 1, 1, 0x00CC99);
  Add(0, 0, 1, 1, 0xFFFFCC);
  Add(0, 0, 1, 1, 0xFF00FF);
  EXPECT_EQ(NextAreaColor(deck_), 0x0000FF);  // all used: red
}

TEST_F(DeckViewTest, ZoomIsLimitedSoThatPNeverBecomesZeroOrHuge) {
  TDeckView view;
  view.SetZoom(0);
  EXPECT_GT(view.PixelsPerUnit(), 0);
  view.SetZoom(std::numeric_limits<double>::quiet_NaN());
  EXPECT_GT(view.PixelsPerUnit(), 0);
  view.SetZoom(1e12);
  EXPECT_LE(view.PixelsPerUnit(), kMaxPixelsPerUnit);
  for (int i = 0; i < 200; ++i) view.ZoomOut();
  EXPECT_GT(view.PixelsPerUnit(), 0);

  // Zero-size areas: the fit neither divides by zero nor leaves P at zero.
  Add(50, 50, 0, 0);
  view.SetDeck(&deck_);
  view.ZoomToAreas(QSize(400, 300));
  EXPECT_GT(view.PixelsPerUnit(), 0);
  EXPECT_TRUE(std::isfinite(view.Zoom()));
  view.SetDeck(nullptr);
}

TEST_F(DeckViewTest, ZoomToAreasFramesTheAreasAndFitPlanTheWholePlan) {
  Add(100, 200, 200, 100);
  Add(300, 200, 100, 50);
  TDeckView view;
  view.SetDeck(&deck_);
  int zooms = 0;
  view.OnZoom = [&] { ++zooms; };
  view.ZoomToAreas(QSize(600, 300));  // bounds 1200..4800 x 2400..3600: 3600 x 1200 units
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(view.OriginX(), 1200);
  EXPECT_EQ(view.OriginY(), 2400);
  EXPECT_DOUBLE_EQ(view.Zoom(), 600.0 / 3600 / 96);
  view.FitPlan(QSize(481, 1000));
  EXPECT_DOUBLE_EQ(view.Zoom(), 480.0 / 24000 / 96);
  view.SetDeck(nullptr);
}

TEST_F(DeckViewTest, ScrollBarsFollowTheZoomAndRunDownwardInY) {
  // P = 0.1: a 500 x 400 pixel view shows 5000 x 4000 units.
  TScrollBars bars = ComputeScrollBars(24000, 24000, 500, 400, 0.1, 1000, 2000);
  EXPECT_TRUE(bars.HorizontalVisible);
  EXPECT_EQ(bars.HorizontalMaximum, 19000);
  EXPECT_EQ(bars.HorizontalPosition, 1000);
  EXPECT_TRUE(bars.VerticalVisible);
  EXPECT_EQ(bars.VerticalMaximum, 20000);
  EXPECT_EQ(bars.VerticalPosition, 18000);
  EXPECT_EQ(OriginFromScrollBars(bars), (TPlanPoint{1000, 2000}));
  // The whole plan in view: no bars, the origin back at 0, 0.
  bars = ComputeScrollBars(24000, 24000, 500, 400, 0.01, 1000, 2000);
  EXPECT_FALSE(bars.HorizontalVisible);
  EXPECT_FALSE(bars.VerticalVisible);
  EXPECT_EQ(OriginFromScrollBars(bars), (TPlanPoint{0, 0}));
}

// Mouse handling through the view, in plan units.
class DeckViewMouseTest : public DeckViewTest {
 protected:
  void SetUp() override {
    view_.SetDeck(&deck_);
    view_.OnAreaDrawn = [this](std::int32_t color, double l, double w, double x, double y) {
      drawn_.push_back({color, l, w, x, y});
    };
    // The view hands moves and deletions on; the deck page runs the use cases.
    view_.OnAreasMoved = [this](const std::vector<TAreaMove>& moves) {
      ++handedOn_;
      MoveAreas(deck_, moves);
    };
    view_.OnDeleteAreas = [this](const std::vector<TArea*>& areas) {
      ++handedOn_;
      DeleteAreas(deck_, areas);
    };
  }
  void TearDown() override { view_.SetDeck(nullptr); }

  void Drag(TPlanPoint from, TPlanPoint to, bool shift = false) {
    view_.MouseDown(from, true, shift);
    view_.MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    view_.MouseMove(to);
    view_.MouseUp(to);
  }

  struct TDrawn {
    std::int32_t Color;
    double Length, Width, X, Y;
  };
  TDeckView view_;
  std::vector<TDrawn> drawn_;
  int handedOn_ = 0;  // moves and deletions handed to the page

 public:
  int* changes_ = nullptr;  // counted by the deck observer of a test
};

TEST_F(DeckViewMouseTest, DrawingReportsTheSnappedRectangleInFeetWithTheFirstFreeColour) {
  Add(0, 0, 10, 10, 0x0000FF);
  view_.SetMode(TDeckViewMode::Draw);
  Drag({1210, 2390}, {250, 1195});  // snaps to 1200, 2400 and 240, 1200
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].Color, 0x00CC99);
  EXPECT_DOUBLE_EQ(drawn_[0].Length, 80);
  EXPECT_DOUBLE_EQ(drawn_[0].Width, 100);
  EXPECT_DOUBLE_EQ(drawn_[0].X, 20);
  EXPECT_DOUBLE_EQ(drawn_[0].Y, 100);
  EXPECT_FALSE(view_.Dragging());
  EXPECT_EQ(deck_.AreaCount(), 1);  // the view only reports; the page adds the area
}

TEST_F(DeckViewMouseTest, ZeroSizeRectangleAndASixthAreaCreateNothing) {
  view_.SetMode(TDeckViewMode::Draw);
  int asked = 0;
  view_.OnCanDraw = [&] {
    ++asked;
    return deck_.AreaCount() < 5;
  };
  Drag({1200, 1200}, {2400, 1230});  // the height snaps to 0
  Drag({1200, 1200}, {1200, 2400});
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(drawn_.empty());

  for (int i = 0; i < 5; ++i) Add(i * 20, 0, 10, 10);
  Drag({1200, 1200}, {2400, 2400});
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(drawn_.empty());
}

TEST_F(DeckViewMouseTest, ShiftClickTogglesAndAPlainClickOnASelectedAreaKeepsTheSelection) {
  TArea& a = Add(0, 0, 10, 10);
  TArea& b = Add(20, 0, 10, 10);
  view_.MouseDown({60, 60}, true, false);
  view_.MouseUp({60, 60});
  EXPECT_EQ(view_.Selection(), std::vector<TArea*>{&a});
  view_.MouseDown({300, 60}, true, true);
  view_.MouseUp({300, 60});
  EXPECT_EQ(view_.Selection(), (std::vector<TArea*>{&a, &b}));
  view_.MouseDown({60, 60}, true, false);  // keeps both, to move them together
  view_.MouseUp({60, 60});
  EXPECT_EQ(view_.SelectedCount(), 2);
  view_.MouseDown({60, 60}, true, true);  // toggles a off
  view_.MouseUp({60, 60});
  EXPECT_EQ(view_.Selection(), std::vector<TArea*>{&b});
  view_.MouseDown({1000, 1000}, true, false);  // empty plan
  view_.MouseUp({1000, 1000});
  EXPECT_EQ(view_.SelectedCount(), 0);
  EXPECT_EQ(handedOn_, 0);  // clicks move nothing
}

TEST_F(DeckViewMouseTest, DraggingMovesTheSelectedAreasOnReleaseOnlyAndClampsAtTheEdges) {
  TArea& a = Add(10, 10, 10, 10);   // 120..240
  TArea& b = Add(100, 10, 50, 10);  // 1200..1800
  view_.Select(&a);
  view_.Select(&b, true);
  int changes = 0;
  deck_.AddObserver(this, {this, [](void* self, TBxObservedObject*) {
                             ++*static_cast<DeckViewMouseTest*>(self)->changes_;
                           }});
  changes_ = &changes;
  view_.MouseDown({150, 150}, true, false);
  view_.MouseMove({-4000, 700});
  EXPECT_EQ(changes, 0);  // nothing changes while dragging
  const std::vector<TPlanRect> outlines = view_.DragOutlines();
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0].Left, 0);
  view_.MouseUp({-4000, 700});
  EXPECT_DOUBLE_EQ(a.PositionX(), 0);  // stopped at the left edge
  EXPECT_DOUBLE_EQ(b.PositionX(), 0);
  EXPECT_DOUBLE_EQ(a.PositionY(), 60);  // 120 + 550 = 670, snapped to 720
  EXPECT_GT(changes, 0);

  view_.MouseDown({10, 730}, true, false);
  view_.MouseUp({90000, 730});
  EXPECT_DOUBLE_EQ(b.PositionX(), 2000 - 50);  // stopped at the right edge
  EXPECT_DOUBLE_EQ(a.PositionX(), 2000 - 10);
  deck_.RemoveObservers(this);
}

TEST_F(DeckViewMouseTest, DeleteAsksFirstThenRemovesTheSelectionInOneNotification) {
  Add(0, 0, 10, 10);
  TArea& b = Add(20, 0, 10, 10);
  Add(40, 0, 10, 10);
  view_.Select(&b);
  int changes = 0, asked = 0;
  changes_ = &changes;
  deck_.AddObserver(this, {this, [](void* self, TBxObservedObject*) {
                             ++*static_cast<DeckViewMouseTest*>(self)->changes_;
                           }});
  view_.OnDeleteSelected = [&] {
    ++asked;
    EXPECT_EQ(deck_.AreaCount(), 3);
  };
  view_.DeleteSelected();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(handedOn_, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(deck_.AreaCount(), 2);
  EXPECT_EQ(view_.SelectedCount(), 0);
  deck_.RemoveObservers(this);
}

TEST_F(DeckViewMouseTest, TheViewItselfNeverChangesTheDeck) {
  TArea& a = Add(10, 10, 10, 10);
  std::vector<TAreaMove> moved;
  std::vector<TArea*> deleted;
  view_.OnAreasMoved = [&](const std::vector<TAreaMove>& moves) { moved = moves; };
  view_.OnDeleteAreas = [&](const std::vector<TArea*>& areas) { deleted = areas; };
  view_.Select(&a);
  Drag({150, 150}, {630, 270});  // 480 and 120 units: 40 ft right, 10 ft up
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].Area, &a);
  EXPECT_DOUBLE_EQ(moved[0].X, 50);
  EXPECT_DOUBLE_EQ(moved[0].Y, 20);
  EXPECT_DOUBLE_EQ(a.PositionX(), 10);  // the owner did not apply it
  view_.Select(&a);
  view_.DeleteSelected();
  EXPECT_EQ(deleted, std::vector<TArea*>{&a});
  EXPECT_EQ(deck_.AreaCount(), 1);
}

TEST_F(DeckViewMouseTest, AreasRemovedBehindTheViewLeaveTheSelection) {
  TArea& a = Add(0, 0, 10, 10);
  view_.Select(&a);
  EXPECT_EQ(deck_.Observers().Count(), 0);  // a painter never observes the model
  deck_.DeleteArea(&a);
  EXPECT_EQ(view_.SelectedCount(), 1);  // not heard before it is told
  view_.ModelChanged(&deck_);           // as the deck page passes the document's change on
  EXPECT_EQ(view_.SelectedCount(), 0);
  view_.MouseDown({60, 60}, true, false);  // no stale pointer is dragged
  view_.MouseUp({600, 600});
  EXPECT_EQ(deck_.AreaCount(), 0);
}

TEST_F(DeckViewTest, BadAreasArePaintedWithoutHarmAndTheGoodOnesWhereTheyLie) {
  Add(-50, -50, 100, 100, 0x0000FF);  // partly outside the plan; red
  Add(1990, 1990, 100, 100);          // beyond the upper right corner
  Add(10, 10, 0, 0);                  // no size
  Add(20, 20, 50, 50, 0xFF0000);      // blue
  Add(30, 30, 50, 50, 0x00FFFF);      // overlapping it, yellow
  TDeckView view;
  view.SetDeck(&deck_);
  view.Style().AreaBrushStyle = Qt::SolidPattern;
  view.SetGridVisible(false);
  view.Select(&deck_.Areas(0));
  view.Select(&deck_.Areas(2), true);
  for (double zoom : {0.0, 0.05, 1e9, 0.001}) {
    view.SetZoom(zoom);
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    PaintDeckView(painter, image.size(), &deck_, view);
    painter.end();
    if (zoom != 0.001) continue;
    // 96 dpi at zoom 0.001: 1.152 pixels a foot, the plan's origin at the bottom left pixel.
    const auto pixel = [&image](double xFeet, double yFeet) {
      return image.pixelColor(static_cast<int>(xFeet * 1.152),
                              149 - static_cast<int>(yFeet * 1.152));
    };
    EXPECT_EQ(pixel(13, 40), QColor(Qt::red));     // the first area's part in the plan
    EXPECT_EQ(pixel(24, 24), QColor(Qt::blue));    // painted over the first
    EXPECT_EQ(pixel(75, 75), QColor(Qt::yellow));  // the later of the overlapping ones on top
    EXPECT_EQ(pixel(60, 35), QColor(Qt::yellow));
    EXPECT_EQ(pixel(150, 100), QColor(Qt::white));  // the plan beyond the areas
    // The selected areas' corner handles, the one without size included.
    EXPECT_EQ(pixel(50, 50), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(pixel(10, 10), QColor(0x00, 0xFF, 0x00));
    EXPECT_NE(pixel(20, 70), QColor(0x00, 0xFF, 0x00));  // not selected: no handle
  }
  TDeckPlanPictureOptions options;
  options.AreaBrushStyle = Qt::SolidPattern;
  const QImage fitted = RenderDeckPlan(deck_, QSize(300, 200), options);
  ASSERT_EQ(fitted.size(), QSize(300, 200));
  // Fitted to every area, the one far beyond the plan included: the small ones are a few
  // pixels near the lower left corner.
  EXPECT_GT(CountPixels(fitted, Qt::red), 0);
  EXPECT_GT(CountPixels(fitted, Qt::yellow), 0);
  view.SetDeck(nullptr);
}

TEST_F(DeckViewTest, FittedPlanPutsTheAreaOutlinesOnThePictureEdges) {
  Add(0, 0, 200, 100, 0x00FFFF);
  TDeckPlanPictureOptions options;
  options.AreaBrushStyle = Qt::SolidPattern;
  const QImage image = RenderDeckPlan(deck_, QSize(201, 101), options);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(200, 100), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::yellow));
  // The letter is black on yellow, in the middle.
  int dark = 0;
  for (int x = 80; x < 120; ++x) {
    for (int y = 30; y < 70; ++y) dark += image.pixelColor(x, y).lightness() < 100;
  }
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace vzdia

namespace vzdia {
namespace {

using test::TFakeCadReader;

TEST_F(DeckViewTest, CadBackgroundIsPlacedFromTheOriginAndKeptWithinTheDrawing) {
  // One drawing unit is 12 plan units (a foot); P = 0.1.
  TCadPlacement placement = PlaceCadBackground({0, 0, 1000, 500}, 12, 1200, 0, 0.1, {400, 300});
  ASSERT_TRUE(placement.Visible);
  EXPECT_EQ(placement.Target, QRectF(0, 0, 400, 300));
  EXPECT_DOUBLE_EQ(placement.Source.left(), 100);
  EXPECT_DOUBLE_EQ(placement.Source.width(), 400 / 1.2);
  EXPECT_DOUBLE_EQ(placement.Source.height(), 250);
  // Near the drawing's right end only the rest of it is drawn, at the left of the client.
  placement = PlaceCadBackground({0, 0, 1000, 500}, 12, 11000, 0, 0.1, {400, 300});
  EXPECT_NEAR(placement.Target.width(), 12 * (1000 - 11000 / 12.0) * 0.1, 1e-9);
  EXPECT_FALSE(PlaceCadBackground({0, 0, 1000, 500}, 12, 13000, 0, 0.1, {400, 300}).Visible);
  EXPECT_FALSE(PlaceCadBackground({0, 0, 1000, 500}, 0, 0, 0, 0.1, {400, 300}).Visible);

  // Painted under the areas through the style's hook, with that placement.
  TFakeCadReader reader({0, 0, 1000, 500});
  deck_.SetCadReader(&reader);
  deck_.SetCadScale(12);
  const std::vector<std::uint8_t> bytes{'0'};
  deck_.LoadCadStream(bytes, "DXF");
  ASSERT_NE(deck_.CadDrawing(), nullptr);
  TDeckView view;
  view.SetZoom(0.1 / 96);
  int calls = 0;
  view.Style().PaintCad = [&](QPainter& painter, const ICadImage&, const QRectF& source,
                              const QRectF& target) {
    ++calls;
    EXPECT_DOUBLE_EQ(source.left(), 0);
    painter.fillRect(target, Qt::blue);
  };
  Add(10, 10, 10, 10, 0x00FFFF);
  view.Style().AreaBrushStyle = Qt::SolidPattern;
  QImage image(400, 300, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintDeckView(painter, image.size(), &deck_, view);
  painter.end();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(image.pixelColor(300, 50), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(20, 285), QColor(Qt::yellow));  // the area lies above it
  // The background's key changes with the view and with the deck itself, not with its areas.
  view.SetDeck(&deck_);
  const TDeckBackgroundKey key = DeckBackgroundKey(image.size(), &deck_, view);
  deck_.Areas(0).SetPositionX(20);
  view.ModelChanged(&deck_.Areas(0));
  EXPECT_EQ(DeckBackgroundKey(image.size(), &deck_, view), key);
  deck_.SetCadScale(24);
  view.ModelChanged(&deck_);
  EXPECT_NE(DeckBackgroundKey(image.size(), &deck_, view), key);
  view.SetDeck(nullptr);
}

}  // namespace
}  // namespace vzdia
