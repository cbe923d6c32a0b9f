// The zone plan every plan drawing is made from: areas and zones at their places in plan
// inches, marks centred, lines between zones, dimensions inside the areas and the span arrow
// along the zone orientation.

#include "app/ZonePlan.h"

#include <gtest/gtest.h>

#include "model/Deck.h"

namespace vzdia {
namespace {

// A at (10, 20) ft, 30 x 12 ft, zones 7.5, 7.5 and 15 ft along x; B at (40, 0) ft, 20 x 40 ft,
// zones 20 and 20 ft along y.
class ZonePlanTest : public ::testing::Test {
 protected:
  ZonePlanTest() {
    TArea& a = deck_.Areas(deck_.AddArea(0x0000FF, 30, 12, 10, 20));
    a.SplitZone(0);
    a.SplitZone(0);
    TArea& b = deck_.Areas(deck_.AddArea(0x00CC99, 20, 40, 40, 0));
    b.SetZoneOrientation(zoAlongWidth);
    b.SplitZone(0);
  }
  TDeck deck_;
};

TEST_F(ZonePlanTest, ZonesTileTheirAreasInPlanInchesWithTheirMarksCentred) {
  const TZonePlan plan = BuildZonePlan(deck_);
  ASSERT_EQ(plan.Areas.size(), 2u);
  EXPECT_EQ(plan.ZoneCount(), 5);
  EXPECT_EQ(plan.Extents, (TPlanBox{120, 0, 720, 480}));

  struct TExpected {
    std::size_t Area, Zone;
    const char* Mark;
    TPlanBox Box;
  };
  const TExpected expected[] = {
      {0, 0, "A1", {120, 240, 210, 384}}, {0, 1, "A2", {210, 240, 300, 384}},
      {0, 2, "A3", {300, 240, 480, 384}}, {1, 0, "B1", {480, 0, 720, 240}},
      {1, 1, "B2", {480, 240, 720, 480}},
  };
  for (const TExpected& e : expected) {
    SCOPED_TRACE(e.Mark);
    const TZonePlanZone& zone = plan.Areas[e.Area].Zones[e.Zone];
    EXPECT_EQ(zone.Mark, e.Mark);
    EXPECT_EQ(zone.Box, e.Box);
    EXPECT_DOUBLE_EQ(zone.MarkAt.X, (e.Box.Left + e.Box.Right) / 2);
    EXPECT_DOUBLE_EQ(zone.MarkAt.Y, (e.Box.Bottom + e.Box.Top) / 2);
    EXPECT_FALSE(zone.HasSolution);
  }
  EXPECT_EQ(plan.Areas[0].Letter, "A");
  EXPECT_EQ(plan.Areas[1].Box, (TPlanBox{480, 0, 720, 480}));
  EXPECT_DOUBLE_EQ(plan.Areas[1].WidthFeet, 40);

  // The lines between zones run across the area: two upright in A, one level in B.
  ASSERT_EQ(plan.Areas[0].ZoneBoundaries.size(), 2u);
  EXPECT_EQ(plan.Areas[0].ZoneBoundaries[1].From, (TPlanXY{300, 240}));
  EXPECT_EQ(plan.Areas[0].ZoneBoundaries[1].To, (TPlanXY{300, 384}));
  ASSERT_EQ(plan.Areas[1].ZoneBoundaries.size(), 1u);
  EXPECT_EQ(plan.Areas[1].ZoneBoundaries[0].From, (TPlanXY{480, 240}));
  EXPECT_EQ(plan.Areas[1].ZoneBoundaries[0].To, (TPlanXY{720, 240}));
}

TEST_F(ZonePlanTest, DimensionsMeasureTheAreaAndTheSpanArrowFollowsTheZoneOrientation) {
  const TZonePlan plan = BuildZonePlan(deck_, PlanTextHeights(true));
  for (const TZonePlanArea& area : plan.Areas) {
    SCOPED_TRACE(area.Letter);
    const TPlanDimension& length = area.LengthDimension;
    const TPlanDimension& width = area.WidthDimension;
    EXPECT_DOUBLE_EQ(length.Value, area.Box.Width());
    EXPECT_DOUBLE_EQ(width.Value, area.Box.Height());
    EXPECT_DOUBLE_EQ(length.To.X - length.From.X, area.Box.Width());
    EXPECT_DOUBLE_EQ(width.To.Y - width.From.Y, area.Box.Height());
    EXPECT_EQ(length.Ticks.size(), 2u);
    EXPECT_EQ(width.TextAngle, 90);
    // Inside the area, a text height from its edges.
    EXPECT_DOUBLE_EQ(length.From.Y, area.Box.Bottom + 9);
    EXPECT_DOUBLE_EQ(width.From.X, area.Box.Left + 9);

    const TPlanSegment& shaft = area.Span.Shaft;
    if (area.ZonesAlongX) {
      EXPECT_DOUBLE_EQ(shaft.From.Y, shaft.To.Y);
      EXPECT_DOUBLE_EQ(shaft.To.X - shaft.From.X, area.Box.Width() / 2);
    } else {
      EXPECT_DOUBLE_EQ(shaft.From.X, shaft.To.X);
      EXPECT_DOUBLE_EQ(shaft.To.Y - shaft.From.Y, area.Box.Height() / 2);
    }
    // Each head is a triangle with its tip at an end of the shaft.
    EXPECT_EQ(area.Span.Heads[0].size(), 3u);
    EXPECT_EQ(area.Span.Heads[0].front(), shaft.From);
    EXPECT_EQ(area.Span.Heads[1].front(), shaft.To);
  }
  EXPECT_TRUE(plan.Areas[0].ZonesAlongX);
  EXPECT_FALSE(plan.Areas[1].ZonesAlongX);
}

TEST(ZonePlanHeightsTest, TextsReadAtAnEighthInchToTheFootOrOneToAHundred) {
  // 1/8 in. and 3/32 in. on paper at 1/8 in. = 1 ft; 3 mm and 2.5 mm at 1:100.
  EXPECT_DOUBLE_EQ(PlanTextHeights(true).Mark, 0.125 * 96);
  EXPECT_DOUBLE_EQ(PlanTextHeights(true).Text, 3.0 / 32 * 96);
  EXPECT_NEAR(PlanTextHeights(false).Mark * 25.4, 3 * 100, 1e-9);
  EXPECT_NEAR(PlanTextHeights(false).Text * 25.4, 2.5 * 100, 1e-9);
}

TEST(ZonePlanEmptyTest, ADeckWithoutAreasHasAnEmptyPlan) {
  const TDeck deck;
  const TZonePlan plan = BuildZonePlan(deck);
  EXPECT_TRUE(plan.Empty());
  EXPECT_EQ(plan.ZoneCount(), 0);
  EXPECT_EQ(plan.Extents, TPlanBox{});
}

}  // namespace
}  // namespace vzdia
