/*
 * Tests zone splitting, deleting and resizing in TArea, how zone lengths keep their sum, which
 * setters discard zone solutions, and the deflection values an area derives from its chords, loads
 * and zone stiffness. Each test builds a fresh TDiaProject, or the RichProject fixture whose zones
 * already hold solutions. It changes one thing, then reads zone lengths, HasSolution or the
 * computed values. ZoneLengths and AreaWithZones are the helpers the length tests share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ModelFixtures.h"

namespace vzdia {
namespace {

using test::NotificationLog;

// Collects each zone's Length in index order, so a whole layout compares against one vector
// literal.
std::vector<double> ZoneLengths(const TArea& area) {
  std::vector<double> lengths;
  for (int i = 0; i < area.ZoneCount(); ++i) lengths.push_back(area.Zones(i).Length());
  return lengths;
}

// An area 100 ft long with zones along x of the given lengths.
TArea& AreaWithZones(TDiaProject& project, std::vector<double> lengths) {
  TDeck& deck = project.Deck();
  // The test on orientation shows this area's width is 50, so zones along the 100 ft length start
  // as one 100 ft zone.
  TArea& area = deck.Areas(deck.AddArea(255, 100, 50, 0, 0));
  while (area.ZoneCount() < static_cast<int>(lengths.size())) area.SplitZone(0);
  // SetLength moves the difference into a neighbour, so the given lengths must sum to 100 to come
  // out as asked. For {20, 30, 50}, setting zone 0 to 20 turns 25/25/50 into 20/30/50.
  for (std::size_t i = 0; i < lengths.size(); ++i)
    area.Zones(static_cast<int>(i)).SetLength(lengths[i]);
  // Setting every zone one by one passes through other sums; set them again in order.
  for (std::size_t i = 0; i < lengths.size(); ++i)
    area.Zones(static_cast<int>(i)).SetLength(lengths[i]);
  return area;
}

// One zone of 100 splits into 50/50, and the new zone points back to its area. The count stops at
// five: a split at the cap is ignored rather than failing.
TEST(Area, SplitHalvesAZoneAndStopsAtFive) {
  TDiaProject project;
  TArea& area = project.Deck().Areas(project.Deck().AddArea(255, 100, 40, 0, 0));
  ASSERT_EQ(area.ZoneCount(), 1);
  EXPECT_EQ(area.Zones(0).Length(), 100);
  area.SplitZone(0);
  EXPECT_EQ(ZoneLengths(area), (std::vector<double>{50, 50}));
  EXPECT_EQ(area.Zones(1).Area(), &area);
  // Three more splits take the count from 2 to 5.
  for (int i = 0; i < 3; ++i) area.SplitZone(0);
  EXPECT_EQ(area.ZoneCount(), 5);
  area.SplitZone(4);
  EXPECT_EQ(area.ZoneCount(), 5);
}

// The new zone copies the solution, cost and length of the one split, but receives its own design
// result object rather than sharing the pointer.
TEST(Area, SplitZoneCopiesTheConfiguration) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(0);
  const TZone& first = area.Zones(0);
  const int before = area.ZoneCount();
  area.SplitZone(0);
  ASSERT_EQ(area.ZoneCount(), before + 1);
  const TZone& copy = area.Zones(1);
  EXPECT_TRUE(copy.HasSolution());
  EXPECT_EQ(copy.TotalCost(), first.TotalCost());
  ASSERT_NE(copy.DesignResult(), nullptr);
  EXPECT_NE(copy.DesignResult(), first.DesignResult());
  EXPECT_EQ(copy.Length(), first.Length());
}

// The freed length goes to the zone before, or to the next zone when zone 0 is deleted: deleting
// 20 from {20, 30, 50} gives {50, 50}, and deleting 50 gives 30 + 50 = 80. The only zone of an
// area is never deleted.
TEST(Area, DeleteZoneGivesItsLengthToTheNeighbourBefore) {
  TDiaProject project;
  TArea& first = AreaWithZones(project, {20, 30, 50});
  first.DeleteZone(0);
  EXPECT_EQ(ZoneLengths(first), (std::vector<double>{50, 50}));

  TArea& last = AreaWithZones(project, {20, 30, 50});
  last.DeleteZone(2);
  EXPECT_EQ(ZoneLengths(last), (std::vector<double>{20, 80}));

  TArea& single = project.Deck().Areas(project.Deck().AddArea(255, 10, 10, 0, 0));
  single.DeleteZone(0);
  EXPECT_EQ(single.ZoneCount(), 1);
}

// A new length for the middle zone of {20, 30, 50}, and the three lengths expected afterwards.
struct LengthCase {
  double newLength;
  std::vector<double> expected;
};

class ZoneLengthTest : public ::testing::TestWithParam<LengthCase> {};

// The following zone absorbs the change, and neither zone drops below 0.01 ft. At 85 the last zone
// would reach -5, so it is held at 0.01 and zone 1 gets 79.99. At 0, zone 1 is raised to 0.01 and
// the last zone gets 79.99.
TEST_P(ZoneLengthTest, NeighbourKeepsTheSumAndZonesStayAtLeastAHundredthFoot) {
  TDiaProject project;
  TArea& area = AreaWithZones(project, {20, 30, 50});
  area.Zones(1).SetLength(GetParam().newLength);
  const auto lengths = ZoneLengths(area);
  ASSERT_EQ(lengths.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // The tolerance is needed because 79.99 has no exact binary value. Streaming i names the
    // failing index.
    EXPECT_NEAR(lengths[i], GetParam().expected[i], 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(SecondOfThree, ZoneLengthTest,
                         ::testing::Values(LengthCase{40, {20, 40, 40}},
                                           LengthCase{85, {20, 79.99, 0.01}},
                                           LengthCase{0, {20, 0.01, 79.99}}),
                         [](const ::testing::TestParamInfo<LengthCase>& param) {
                           // This builds the names To40, To85 and To0 from the integer part, which
                           // must stay unique across the cases.
                           return "To" + std::to_string(static_cast<int>(param.param.newLength));
                         });

// The last zone has no following zone, so the one before absorbs the change: 50 to 60 takes 10
// from 30.
TEST(Area, LastZoneChangeAdjustsTheZoneBeforeIt) {
  TDiaProject project;
  TArea& area = AreaWithZones(project, {20, 30, 50});
  area.Zones(2).SetLength(60);
  EXPECT_EQ(ZoneLengths(area), (std::vector<double>{20, 20, 60}));
}

// The fixture's area 1 has five zones, and one is deleted to leave four. SetLength along the zones
// shares the length equally, 120 / 4 = 30, and drops every solution.
TEST(Area, LengthAlongTheZonesSharesItAndDiscardsSolutions) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);  // five zones along x
  area.DeleteZone(4);
  ASSERT_EQ(area.ZoneCount(), 4);
  ASSERT_TRUE(area.Zones(0).HasSolution());
  area.SetLength(120);
  EXPECT_EQ(ZoneLengths(area), (std::vector<double>{30, 30, 30, 30}));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(area.Zones(i).HasSolution());
}

TEST(Area, LengthAcrossTheZonesKeepsThemButDiscardsSolutions) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);
  area.SetZoneOrientation(zoAlongWidth);
  area.SplitZone(0);
  // The zone gets a solution here, so the final check shows that the length change discarded it.
  test::Configure(area.Zones(0), rich.catalog, 2, 1);
  const auto before = ZoneLengths(area);
  area.SetLength(area.Length() + 20);
  EXPECT_EQ(ZoneLengths(area), before);
  EXPECT_FALSE(area.Zones(0).HasSolution());
}

// The three zones along the length become one zone spanning the area's other extent, 50.
TEST(Area, OrientationReplacesZonesByOneAcrossTheOtherExtent) {
  TDiaProject project;
  TArea& area = AreaWithZones(project, {20, 30, 50});
  area.SetZoneOrientation(zoAlongWidth);
  ASSERT_EQ(area.ZoneCount(), 1);
  EXPECT_EQ(area.Zones(0).Length(), 50);  // the width
}

// Spacing range setters leave solutions in place, while a sidelap count setter discards them.
TEST(Area, SpacingRangeKeepsSolutionsCountRangeDiscardsThem) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);
  area.SetSidelapSpacingFrom(9);
  area.SetSidelapSpacingTo(40);
  area.SetSidelapSpacingIncrement(1.5);
  EXPECT_TRUE(area.Zones(0).HasSolution());
  area.SetSidelapsTo(12);
  EXPECT_FALSE(area.Zones(0).HasSolution());
}

TEST(Area, SidelapCountsBelowOneAreStoredAsOne) {
  TDiaProject project;
  TArea& area = project.Deck().Areas(project.Deck().AddArea(255, 10, 10, 0, 0));
  // Setting 4 first shows that -2 is clamped to 1 rather than ignored, which would have left 4.
  area.SetSidelapsFrom(4);
  area.SetSidelapsFrom(-2);
  area.SetSidelapsIncrement(0);
  EXPECT_EQ(area.SidelapsFrom(), 1);
  EXPECT_EQ(area.SidelapsIncrement(), 1);
}

// The clamped value is compared with the stored one, so an edit that changes nothing discards
// nothing.
TEST(Area, SettingTheSameClampedValueKeepsSolutions) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);
  area.SetSidelapsIncrement(1);
  ASSERT_TRUE(area.Zones(0).HasSolution());
  area.SetSidelapsIncrement(0);  // stored as 1, which it already is
  EXPECT_TRUE(area.Zones(0).HasSolution());
}

TEST(Area, PanelMomentChangeDiscardsSolutions) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);
  area.PanelMoments().SetMoment(22, 0.3);
  EXPECT_FALSE(area.Zones(0).HasSolution());
}

TEST(Area, DeckPanelCopiesItsWidth) {
  TDiaProject project;
  TArea& area = project.Deck().Areas(project.Deck().AddArea(255, 10, 10, 0, 0));
  TDeckPanel panel;
  panel.ID = 3;
  panel.Width = 30;
  area.SetDeckPanel(&panel);
  EXPECT_EQ(area.PanelWidth(), 30);
}

// The fixture gave zone 3 a net uplift of 20.5 + 3 = 23.5. Concrete fill zeroes it and drops the
// solution, and switching back to steel deck does not restore it.
TEST(Deck, ConcreteFilledDeckZeroesUpliftForGood) {
  test::RichProject rich;
  TDeck& deck = rich.project->Deck();
  deck.SetConstruction(dcConcreteFilled);
  EXPECT_EQ(deck.Areas(1).Zones(3).NetUplift(), 0);
  EXPECT_FALSE(deck.Areas(1).Zones(3).HasSolution());
  deck.SetConstruction(dcSteelDeck);
  EXPECT_EQ(deck.Areas(1).Zones(3).NetUplift(), 0);
}

// Zone 1's fix flags go to the other zones in one notification. Only the values whose flag is set,
// thickness and sidelap fastener, are copied too. Pattern is unfixed on the source, so the target
// keeps its own pattern pointer.
TEST(Area, CopyRestrictionsCopiesFlagsAndFixedValues) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);
  TZone& source = area.Zones(1);
  source.SetFixDeckThickness(true);
  source.SetFixPattern(false);
  source.SetFixSidelapFastener(true);
  TZone& target = area.Zones(3);
  target.SetFixPattern(true);
  const auto* targetPattern = target.Pattern();
  NotificationLog log;
  log.Watch(area);
  area.CopyRestrictions(1);
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_TRUE(target.FixDeckThickness());
  EXPECT_FALSE(target.FixPattern());
  EXPECT_TRUE(target.FixSidelapFastener());
  EXPECT_EQ(target.DeckThickness(), source.DeckThickness());
  EXPECT_EQ(target.SidelapFastener(), source.SidelapFastener());
  EXPECT_EQ(target.Pattern(), targetPattern);
}

TEST(Area, DeflectionValues) {
  TDiaProject project;
  TArea& area = project.Deck().Areas(project.Deck().AddArea(255, 200, 100, 0, 0));
  area.SetChordArea(4);
  area.SetSeismicLineLoad(500);
  // The moment of inertia is 2 * 4 * (6 * 100)^2 = 8 * 360000.
  EXPECT_EQ(area.MomentOfInertia(), 2880000);
  // 5 w L^4 12 / (I K), K = 236000000/3
  const double expected = 5 * 500 * std::pow(200.0, 4) * 12 / (2880000 * (236000000.0 / 3));
  EXPECT_NEAR(area.FlexuralDeflection(true), expected, 1e-12);
  // No wind line load has been set, so the wind deflection is 0.
  EXPECT_EQ(area.FlexuralDeflection(false), 0);  // no wind load
  // With no zone results the minimum stiffness is infinity, and the web deflection is NaN.
  EXPECT_EQ(area.MinStiffness(), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(area.WebDeflection(true)));

  area.SplitZone(0);
  TStubProductCatalog catalog;
  test::Configure(area.Zones(0), catalog, 1, 0);
  EXPECT_TRUE(std::isnan(area.WebDeflection(true)));  // the second zone has no solution
  test::Configure(area.Zones(1), catalog, 1, 7);
  // The fixture sets G = 12.5 + seed / 7, giving 12.5 and 13.5, so g is 12.5. The web deflection
  // is then 500 * 40000 / (8 * 100 * 12.5 * 1000) = 2.
  const double g = std::min(area.Zones(0).DesignResult()->G, area.Zones(1).DesignResult()->G);
  EXPECT_EQ(area.MinStiffness(), g);
  EXPECT_NEAR(area.WebDeflection(true), 500 * 200.0 * 200 / (8 * 100 * g * 1000), 1e-12);
  EXPECT_EQ(area.TotalCost(), area.Zones(0).TotalCost() + area.Zones(1).TotalCost());

  // A zero width gives NaN, not the 0 that a zero chord area gives further down.
  area.SetWidth(0);
  EXPECT_TRUE(std::isnan(area.MomentOfInertia()));
  EXPECT_TRUE(std::isnan(area.FlexuralDeflection(true)));
}

// Worked by hand: A = 4 in.^2, seismic 500 plf, wind 300 plf, an area 200 ft x 100 ft.
// Zones along x: span L = 200 ft, depth b = 100 ft; along y: L = 100 ft, b = 200 ft.
//   I = 2 * 4 * (6 b)^2: 2880000 (b = 100), 11520000 (b = 200) in.^4
//   flange 5 w L^4 12 / (I * 236000000/3): 4.8e13 / 2.2656e14 = 0.2118644 in. (seismic, along x)
//   web w L^2 / (8 b G' 1000) with G' = 8 kips/in. (the smaller of 12 and 8):
//     500 * 40000 / 6400000 = 3.125 in. (seismic, along x)
TEST(Area, DeflectionValuesWorkedByHand) {
  // One orientation with its expected inertia and its flange and web deflections under each load,
  // as worked in the comment above.
  struct Case {
    TZoneOrientation orientation;
    double inertia, flangeSeismic, flangeWind, webSeismic, webWind;
  };
  const Case cases[] = {
      {zoAlongLength, 2880000, 0.2118644068, 0.1271186441, 3.125, 1.875},
      {zoAlongWidth, 11520000, 0.0033103814, 0.0019862288, 0.390625, 0.234375},
  };
  for (const Case& c : cases) {
    // This relies on zoAlongLength being 0.
    SCOPED_TRACE(::testing::Message() << "zones along " << (c.orientation == 0 ? "x" : "y"));
    TDiaProject project;
    TArea& area = project.Deck().Areas(project.Deck().AddArea(255, 200, 100, 0, 0));
    area.SetZoneOrientation(c.orientation);
    area.SplitZone(0);
    area.SetChordArea(4);
    area.SetSeismicLineLoad(500);
    area.SetWindLineLoad(300);
    // The two zones get stiffness 12 and 8, so every web value uses the minimum 8.
    const double stiffness[] = {12, 8};
    for (int i = 0; i < 2; ++i) {
      TDiaSolution solution;
      solution.Result = std::make_unique<TDiaDesignResultSDI>();
      solution.Result->G = stiffness[i];
      // Only Result is filled, which is enough for each zone to carry a design result with the
      // chosen G.
      area.Zones(i).ApplySolution(&solution);
    }
    EXPECT_DOUBLE_EQ(area.MomentOfInertia(), c.inertia);
    EXPECT_NEAR(area.FlexuralDeflection(true), c.flangeSeismic, 1e-10);
    EXPECT_NEAR(area.FlexuralDeflection(false), c.flangeWind, 1e-10);
    EXPECT_EQ(area.MinStiffness(), 8);
    EXPECT_DOUBLE_EQ(area.WebDeflection(true), c.webSeismic);
    EXPECT_DOUBLE_EQ(area.WebDeflection(false), c.webWind);
    // Without chord area the chords have no moment of inertia: no flange deflection.
    area.SetChordArea(0);
    // Inertia falls to 0 while the web deflection is unchanged, since it depends only on loads,
    // extents and G.
    EXPECT_EQ(area.MomentOfInertia(), 0);
    EXPECT_TRUE(std::isnan(area.FlexuralDeflection(true)));
    EXPECT_DOUBLE_EQ(area.WebDeflection(true), c.webSeismic);
  }
}

}  // namespace
}  // namespace vzdia
