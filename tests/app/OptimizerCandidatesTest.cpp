/*
 * Tests BuildCandidates, which fills a TDiaOptimizerParams with the lists the optimizer tries:
 * deck thicknesses with their panel moments, patterns, frame and sidelap fasteners, and sidelap
 * spacings or counts. It builds these from area settings, zone restrictions and a fake catalog.
 * The fixture sets up a steel-deck area, and each test changes the area or zone before calling
 * BuildCandidates and reading the lists back. NumCombinations is checked as the product of the
 * list sizes, so an empty list gives zero. The optional TCandidateNotes reports dropped
 * restrictions and non-positive increments.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/OptimizerCandidates.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// Each test gets a fresh fixture, so changes to area, zone or the catalog objects last only for
// that test.
class OptimizerCandidatesTest : public ::testing::Test {
 protected:
  OptimizerCandidatesTest() {
    area.Panel = catalog.steelPanel.get();
    // The width of 36 selects the catalog patterns used as candidates; the free-zone test expects
    // only "36/7" and "36/4".
    area.PanelWidth = 36;
    area.SupportThickness = 0.25;
    // With spacing on, the spacing list is filled and the count list stays empty, and UseSpacing
    // is set true.
    area.SidelapsBySpacing = true;
    // The range 3 to 36 in steps of 3 includes both ends, giving 12 spacings: 3, 6, ..., 36.
    area.SpacingFrom = 3;
    area.SpacingTo = 36;
    area.SpacingIncrement = 3;
    // By number, 1 to 10 in steps of 1 gives 10 counts.
    area.CountFrom = 1;
    area.CountTo = 10;
    area.CountIncrement = 1;
    // Gauge 22 maps to 0.155 and any other gauge to gauge/100, so gauge 20 gives 0.20 and gauge 16
    // gives 0.16.
    area.PanelMoment = [](int gauge) { return gauge == 22 ? 0.155 : gauge / 100.0; };
  }

  // Converts each candidate thickness back to a gauge, so expectations can use whole gauge
  // numbers.
  std::vector<int> Gauges() const {
    std::vector<int> gauges;
    for (int i = 0; i < params.ThicknessCount(); ++i) {
      gauges.push_back(TDeckPanel::ThicknessToGauge(params.Thickness(i)));
    }
    return gauges;
  }
  // Reads the panel moment stored with each candidate thickness, in list order.
  std::vector<double> Moments() const {
    std::vector<double> moments;
    for (int i = 0; i < params.ThicknessCount(); ++i) moments.push_back(params.PanelMoment(i));
    return moments;
  }

  TFakeCatalog catalog;
  TAreaCandidateSettings area;
  TZoneRestrictions zone;
  TDiaOptimizerParams params;
};

TEST_F(OptimizerCandidatesTest, FreeZoneOnSteelDeckTriesEveryAdmissibleValue) {
  TCandidateNotes notes;
  BuildCandidates(area, zone, catalog, params, &notes);

  EXPECT_TRUE(params.UseSpacing);
  ASSERT_EQ(params.SidelapSpacingCount(), 12);
  EXPECT_DOUBLE_EQ(params.SidelapSpacing(11), 36);
  EXPECT_EQ(params.SidelapCountCount(), 0);
  EXPECT_EQ(Gauges(), (std::vector<int>{22, 20, 18, 16}));
  // Each thickness carries the moment of its own gauge.
  EXPECT_EQ(Moments(), (std::vector<double>{0.155, 0.20, 0.18, 0.16}));
  // Only the fasteners marked for optimization, in catalog order.
  ASSERT_EQ(params.FrameFastenerCount(), 2);
  EXPECT_EQ(params.FrameFastener(0), catalog.paf.get());
  EXPECT_EQ(params.FrameFastener(1), catalog.weld.get());
  ASSERT_EQ(params.SidelapFastenerCount(), 1);
  EXPECT_EQ(params.SidelapFastener(0), catalog.screw.get());
  // Patterns of the panel with the area's panel width only.
  ASSERT_EQ(params.PatternCount(), 2);
  EXPECT_EQ(params.Pattern(0)->Pattern, "36/7");
  EXPECT_EQ(params.Pattern(1)->Pattern, "36/4");
  EXPECT_FALSE(notes.NonPositiveIncrement);
  // 12 spacings times 4 gauges times 2 patterns times 1 sidelap fastener times 2 frame fasteners
  // gives 192.
  EXPECT_EQ(params.NumCombinations(), 12LL * 4 * 2 * 1 * 2);
}

TEST_F(OptimizerCandidatesTest, ConcreteFilledDeckAddsThinGaugesWithoutPanelMoment) {
  area.Construction = dcConcreteFilled;
  area.Panel = catalog.filledPanel.get();
  BuildCandidates(area, zone, catalog, params);
  EXPECT_EQ(Gauges(), (std::vector<int>{28, 26, 24, 22, 20, 18, 16}));
  // The three added thin gauges 28, 26 and 24 carry NaN instead of a moment value.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(params.PanelMoment(i))) << i;
  const std::vector<double> moments = Moments();
  EXPECT_EQ(std::vector<double>(moments.begin() + 3, moments.end()),
            (std::vector<double>{0.155, 0.20, 0.18, 0.16}));
  ASSERT_EQ(params.PatternCount(), 1);
  EXPECT_EQ(params.Pattern(0)->Panel_ID, 1);
}

TEST_F(OptimizerCandidatesTest, RestrictionsReduceEachListToTheZoneValue) {
  zone.FixDeckThickness = true;
  zone.DeckThickness = TDeckPanel::GaugeToThickness(20);
  zone.FixPattern = true;
  zone.Pattern = catalog.steelPatterns[2].get();  // another width: a fixed pattern is kept
  zone.FixFrameFastener = true;
  // notForOpti is used here even though it is not marked for optimization, to show that the zone
  // value is taken as it is.
  zone.FrameFastener = catalog.notForOpti.get();
  zone.FixSidelapFastener = true;
  zone.SidelapFastener = catalog.punch.get();
  zone.FixSidelapSpacing = true;
  zone.SidelapSpacing = 18;
  BuildCandidates(area, zone, catalog, params);

  EXPECT_EQ(Gauges(), std::vector<int>{20});
  EXPECT_DOUBLE_EQ(params.PanelMoment(0), 0.20);
  ASSERT_EQ(params.PatternCount(), 1);
  EXPECT_EQ(params.Pattern(0), zone.Pattern);
  EXPECT_EQ(params.FrameFastener(0), zone.FrameFastener);
  EXPECT_EQ(params.SidelapFastener(0), zone.SidelapFastener);
  ASSERT_EQ(params.SidelapSpacingCount(), 1);
  EXPECT_DOUBLE_EQ(params.SidelapSpacing(0), 18);
  // Every list holds one entry, so there is exactly one combination.
  EXPECT_EQ(params.NumCombinations(), 1);
}

// A restriction whose value is gone (a project file that kept the flag without the value) is
// left out with a note: its list is filled as for a free zone, never with 0 or none.
TEST_F(OptimizerCandidatesTest, RestrictionWithoutValueIsLeftOutWithANote) {
  // This baseline uses the default zone, and each broken restriction below must reproduce its
  // combination count.
  TDiaOptimizerParams free;
  BuildCandidates(area, zone, catalog, free);
  struct Case {
    const char* name;
    void (*restrict)(TZoneRestrictions&);
    // This is the expected value of notes.DroppedRestrictions: the single rs flag for the
    // restriction that had no usable value.
    unsigned dropped;
  } cases[] = {
      {"thickness 0", [](TZoneRestrictions& z) { z.FixDeckThickness = true; }, rsDeckThickness},
      {"thickness no gauge",
       [](TZoneRestrictions& z) {
         z.FixDeckThickness = true;
         // A thickness of 0.05 has no matching gauge, so this restriction has no usable value.
         z.DeckThickness = 0.05;
       },
       rsDeckThickness},
      {"pattern none", [](TZoneRestrictions& z) { z.FixPattern = true; }, rsPattern},
      {"frame fastener none", [](TZoneRestrictions& z) { z.FixFrameFastener = true; },
       rsFrameFastener},
      {"connector none", [](TZoneRestrictions& z) { z.FixSidelapFastener = true; },
       rsSidelapFastener},
      {"spacing 0", [](TZoneRestrictions& z) { z.FixSidelapSpacing = true; }, rsSidelapSpacing},
      {"spacing NaN",
       [](TZoneRestrictions& z) {
         z.FixSidelapSpacing = true;
         z.SidelapSpacing = std::nan("");
       },
       rsSidelapSpacing},
  };
  for (const Case& c : cases) {
    // A new restriction set for each case, so only the one flag the case sets is active.
    TZoneRestrictions restricted;
    c.restrict(restricted);
    TCandidateNotes notes;
    BuildCandidates(area, restricted, catalog, params, &notes);
    EXPECT_EQ(notes.DroppedRestrictions, c.dropped) << c.name;
    EXPECT_EQ(params.NumCombinations(), free.NumCombinations()) << c.name;
  }

  // By number a count below 1 is gone; 1 is a value.
  area.SidelapsBySpacing = false;
  TZoneRestrictions counted;
  // SidelapsPerSpan keeps its default, which counts as no value, so the list falls back to the
  // area's 10 counts.
  counted.FixSidelapCount = true;
  TCandidateNotes notes;
  BuildCandidates(area, counted, catalog, params, &notes);
  EXPECT_EQ(notes.DroppedRestrictions, unsigned(rsSidelapCount));
  EXPECT_EQ(params.SidelapCountCount(), 10);
  counted.SidelapsPerSpan = 1;
  // The same notes object is passed again, and its flags come back as rsNone, so BuildCandidates
  // clears earlier notes.
  BuildCandidates(area, counted, catalog, params, &notes);
  EXPECT_EQ(notes.DroppedRestrictions, unsigned(rsNone));
  EXPECT_EQ(params.SidelapCountCount(), 1);
}

// The connectors tried are those the grid offers for the panel type that are marked for
// optimization; a connector the zone fixes is kept whatever the panel type.
TEST_F(OptimizerCandidatesTest, SidelapConnectorsFollowThePanelType) {
  // Marking punch for optimization lets it appear beside screw when the panel type offers it.
  catalog.punch->Used_for_Opti = true;
  struct Case {
    TPanelType panelType;
    bool screwInterlocking;
    std::vector<const TSidelapFastener*> expected;
  };
  const Case cases[] = {
      {ptNestable, false, {catalog.screw.get()}},
      {ptInterlocking, false, {catalog.punch.get()}},
      {ptInterlocking, true, {catalog.screw.get(), catalog.punch.get()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "panel type " << int(c.panelType) << ", screw "
                                      << (c.screwInterlocking ? "also interlocking" : "nestable"));
    // Marking the screw as interlocking makes it valid for both panel types, which gives the
    // two-connector case.
    catalog.screw->Interlocking = c.screwInterlocking;
    area.PanelType = c.panelType;
    zone.FixSidelapFastener = false;
    BuildCandidates(area, zone, catalog, params);
    std::vector<const TSidelapFastener*> tried;
    for (int i = 0; i < params.SidelapFastenerCount(); ++i) {
      tried.push_back(params.SidelapFastener(i));
    }
    EXPECT_EQ(tried, c.expected);
    // SidelapConnectorsFor must return the same list, in the same order, that BuildCandidates puts
    // into the params.
    EXPECT_EQ(SidelapConnectorsFor(catalog, c.panelType), c.expected);

    zone.FixSidelapFastener = true;
    // Picks punch when the panel type value is 0 and screw otherwise; the single fixed connector
    // must then be kept whatever the type offers.
    zone.SidelapFastener = c.panelType == 0 ? catalog.punch.get() : catalog.screw.get();
    BuildCandidates(area, zone, catalog, params);
    ASSERT_EQ(params.SidelapFastenerCount(), 1);
    EXPECT_EQ(params.SidelapFastener(0), zone.SidelapFastener);
  }
}

TEST_F(OptimizerCandidatesTest, SidelapCountsByNumber) {
  area.SidelapsBySpacing = false;
  BuildCandidates(area, zone, catalog, params);
  // By number, UseSpacing is false and only the count list is filled.
  EXPECT_FALSE(params.UseSpacing);
  EXPECT_EQ(params.SidelapCountCount(), 10);
  EXPECT_EQ(params.SidelapSpacingCount(), 0);

  zone.FixSidelapCount = true;
  zone.SidelapsPerSpan = 4;
  zone.FixSidelapSpacing = true;  // the spacing flag does not apply by number
  BuildCandidates(area, zone, catalog, params);
  ASSERT_EQ(params.SidelapCountCount(), 1);
  EXPECT_EQ(params.SidelapCount(0), 4);
}

TEST_F(OptimizerCandidatesTest, EmptyOrBrokenRangesFromAFile) {
  area.SpacingFrom = 36;
  // A reversed range yields no spacings, and the empty list makes the combination count zero.
  area.SpacingTo = 3;
  BuildCandidates(area, zone, catalog, params);
  EXPECT_EQ(params.SidelapSpacingCount(), 0);
  EXPECT_EQ(params.NumCombinations(), 0);

  TCandidateNotes notes;
  area.SpacingFrom = 6;
  area.SpacingTo = 36;
  // A zero step yields only the From value instead of looping forever, and the note records it.
  area.SpacingIncrement = 0;
  BuildCandidates(area, zone, catalog, params, &notes);
  ASSERT_EQ(params.SidelapSpacingCount(), 1);
  EXPECT_DOUBLE_EQ(params.SidelapSpacing(0), 6);
  EXPECT_TRUE(notes.NonPositiveIncrement);

  area.SidelapsBySpacing = false;
  area.CountFrom = -2;
  area.CountTo = 1;
  area.CountIncrement = 1;
  BuildCandidates(area, zone, catalog, params);
  EXPECT_EQ(params.SidelapCountCount(), 2);  // 0 and 1; negative counts are left out
}

TEST_F(OptimizerCandidatesTest, RebuildingReplacesThePreviousLists) {
  BuildCandidates(area, zone, catalog, params);
  const long long first = params.NumCombinations();
  // Building again into the same params must give the same count, which shows the lists are
  // replaced and not appended.
  BuildCandidates(area, zone, catalog, params);
  EXPECT_EQ(params.NumCombinations(), first);
}

}  // namespace
}  // namespace vzdia
