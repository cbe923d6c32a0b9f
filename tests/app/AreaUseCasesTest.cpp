/*
 * Tests of the area page's use cases that edit an area and its zones. They cover sharing an area
 * side among its zones, range and support editors with unit conversion and limits, and zone cells
 * that are clamped and re-priced. They also cover choosing and resetting solutions, restrictions,
 * drop-down choices, split, delete and copy commands, deflection availability and refused zone
 * lengths. Each test starts from a new project over the fake catalog with every zone's shear load
 * at 400, and optimizes the first area where a solution is needed. A true imperial flag takes
 * feet, inches, plf and psf. A false flag takes SI values, which the tests convert back with
 * 0.3048, 25.4 and 304.8.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "DecimalSeparatorScope.h"
#include "app/AreaUseCases.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "data/UnitConv.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

class AreaPageTest : public ::testing::Test {
 protected:
  AreaPageTest() {
    for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(400);
  }
  void Optimize() { OptimizeArea(*project, area, catalog); }

  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TArea& area = project->Deck().Areas(0);
  TZone& zone = area.Zones(0);
};

TEST_F(AreaPageTest, AreaLengthAlongTheZonesIsSharedInTwoDecimalParts) {
  // 100 ft over three zones gives 33.33 to each of the first two, and the last takes the remainder
  // 33.34, so the sum stays exactly 100.
  EXPECT_EQ(SetAreaSide(area, TAreaSide::Length, 100, true), 100);
  EXPECT_EQ(zone.Length(), 33.33);
  EXPECT_EQ(area.Zones(1).Length(), 33.33);
  EXPECT_NEAR(area.Zones(2).Length(), 33.34, 1e-9);

  // A zero length is raised to 0.03 for the three zones and a zero width to 0.01; the return value
  // is what was stored.
  EXPECT_DOUBLE_EQ(SetAreaSide(area, TAreaSide::Length, 0, true), 0.03);
  EXPECT_DOUBLE_EQ(SetAreaSide(area, TAreaSide::Width, 0, true), 0.01);
  // In SI the area's own equal division applies, without rounding.
  SetAreaSide(area, TAreaSide::Length, 10, false);
  // 10 m is 10 / 0.3048 ft, split evenly over the three zones.
  EXPECT_NEAR(zone.Length(), 10 / 0.3048 / 3, 1e-12);
}

TEST_F(AreaPageTest, AreaEditorsConvertAndLimit) {
  // An increment of 0 is raised to 1. A To value of 900 mm is stored as 900 / 25.4 in. but
  // returned in mm. From 60 is capped at 50.
  EXPECT_EQ(SetSidelapRange(area, TRangeField::Increment, 0, true, true), 1);
  EXPECT_EQ(area.SidelapSpacingIncrement(), 1);
  EXPECT_EQ(SetSidelapRange(area, TRangeField::To, 900, false, true), 900);
  EXPECT_NEAR(area.SidelapSpacingTo(), 900 / 25.4, 1e-12);
  EXPECT_EQ(SetSidelapRange(area, TRangeField::From, 60, true, false), 50);
  EXPECT_EQ(area.SidelapsFrom(), 50);
  EXPECT_EQ(SetSupportSpacing(area, 1500, false), 1500);
  EXPECT_NEAR(area.SupportSpacing(), 1500 / 304.8, 1e-12);
  // A thickness of 200 is capped at 100. A moment of 0 is refused and the previous 0.155 stays.
  EXPECT_EQ(SetSupportThickness(area, 200, true), 100);
  EXPECT_FALSE(SetPanelMoment(area, 22, 0, true));
  EXPECT_EQ(area.PanelMoments().Moment(22), 0.155);
  EXPECT_TRUE(SetPanelMoment(area, 22, 0.2, true));
  EXPECT_EQ(area.PanelMoments().Moment(22), 0.2);
}

TEST_F(AreaPageTest, ZoneCellsAreLimitedAndRecalculated) {
  // On steel deck, shear is capped at 6000 and uplift at 1500. Concrete-filled deck raises the
  // shear cap to 8000 and makes uplift read-only.
  EXPECT_EQ(EditZoneCell(*project, zone, TZoneRow::Shear, 9000, true, catalog), 6000);
  EXPECT_EQ(zone.DesignShearLoad(), 6000);
  EXPECT_EQ(EditZoneCell(*project, zone, TZoneRow::Uplift, 2000, true, catalog), 1500);
  project->Deck().SetConstruction(dcConcreteFilled);
  EditZoneCell(*project, zone, TZoneRow::Shear, 9000, true, catalog);
  EXPECT_EQ(zone.DesignShearLoad(), 8000);
  EXPECT_FALSE(IsZoneCellEditable(*project, zone, TZoneRow::Uplift));
  EXPECT_TRUE(IsZoneCellEditable(*project, zone, TZoneRow::Shear));
  // SI shear in N/mm.
  EXPECT_NEAR(EditZoneCell(*project, zone, TZoneRow::Shear, 10, false, catalog), 10, 1e-9);
  EXPECT_NEAR(zone.DesignShearLoad(), 685.2, 0.1);
}

// Lengthening a zone shortens its neighbour: both are re-priced for their new areas. The same
// configuration on 70 ft instead of 50 ft costs 1.4 times as much.
TEST_F(AreaPageTest, ZoneLengthEditRepricesTheNeighbourToo) {
  Optimize();
  TZone& neighbour = area.Zones(1);
  ASSERT_EQ(neighbour.Length(), 50);
  const double neighbourCost = neighbour.TotalCost();
  const double neighbourBest = neighbour.BestSolution()->TotalCost;
  // Zone 1 goes to 80 ft, and the 20 ft it gives up make the neighbour 70 ft instead of 50 ft.
  EditZoneCell(*project, zone, TZoneRow::Length, 80, true, catalog);
  EXPECT_EQ(zone.Length(), 80);
  ASSERT_EQ(neighbour.Length(), 70);
  EXPECT_NEAR(neighbour.TotalCost(), neighbourCost * 1.4, 1e-9 * neighbourCost);
  EXPECT_NEAR(neighbour.BestSolution()->TotalCost, neighbourBest * 1.4, 1e-9 * neighbourBest);
  // The applied cost and the best cost are scaled by the same 1.4, so the neighbour still counts
  // as having its best solution applied.
  EXPECT_TRUE(neighbour.IsBestSolutionApplied());
}

// The other solutions are priced for the zone's present length too: choosing one after a length
// change must not bring back the price of the old length.
TEST_F(AreaPageTest, OtherSolutionsFollowTheZoneLength) {
  Optimize();
  TZone& neighbour = area.Zones(1);
  ASSERT_GE(neighbour.OtherSolutions()->Count(), 3);
  std::vector<double> before;
  for (int k = 0; k < neighbour.OtherSolutions()->Count(); ++k) {
    before.push_back(neighbour.OtherSolutions()->Items(k)->TotalCost);
  }
  EditZoneCell(*project, zone, TZoneRow::Length, 80, true, catalog);  // neighbour 50 -> 70 ft
  for (int k = 0; k < neighbour.OtherSolutions()->Count(); ++k) {
    EXPECT_NEAR(neighbour.OtherSolutions()->Items(k)->TotalCost, before[k] * 1.4, 1e-9 * before[k])
        << k;
  }
  // Choosing entry 2 takes its re-priced cost. Entry 0 is the best solution, so choosing it brings
  // the ratio back to 1.
  ChooseSolution(neighbour, 2);
  EXPECT_NEAR(neighbour.TotalCost(), before[2] * 1.4, 1e-9 * before[2]);
  ChooseSolution(neighbour, 0);
  EXPECT_TRUE(neighbour.IsBestSolutionApplied());
  EXPECT_DOUBLE_EQ(neighbour.CostRatio(), 1);

  // An entry whose pattern the catalog no longer has keeps its price.
  TDiaSolution& orphan = *neighbour.OtherSolutions()->Items(1);
  // Re-pricing skips an entry without a pattern and does not throw. Zone 1 at 100 ft puts the
  // neighbour back at 50 ft, so entry 2 returns to its first price.
  orphan.Pattern = nullptr;
  const double orphanCost = orphan.TotalCost;
  EXPECT_NO_THROW(EditZoneCell(*project, zone, TZoneRow::Length, 100, true, catalog));
  EXPECT_EQ(orphan.TotalCost, orphanCost);
  EXPECT_NEAR(neighbour.OtherSolutions()->Items(2)->TotalCost, before[2], 1e-9 * before[2]);
}

TEST_F(AreaPageTest, SidelapCellFollowsTheSidelapDefinition) {
  Optimize();
  zone.SetFixSidelapSpacing(true);
  EXPECT_TRUE(IsZoneCellEditable(*project, zone, TZoneRow::Sidelaps));
  // In SI, a spacing of 3000 mm is capped at 2540 mm, which is stored as 100 in.
  EXPECT_EQ(EditZoneCell(*project, zone, TZoneRow::Sidelaps, 3000, false, catalog), 2540);
  EXPECT_NEAR(zone.SidelapSpacing(), 100, 1e-9);
  // Under sidelaps by number the cell is read-only, yet an edit still clamps the count, here from
  // 80 to 50.
  project->DesignSettings().SetSidelapsBySpacing(false);
  EXPECT_FALSE(IsZoneCellEditable(*project, zone, TZoneRow::Sidelaps));
  EXPECT_EQ(EditZoneCell(*project, zone, TZoneRow::Sidelaps, 80, true, catalog), 50);
  EXPECT_EQ(zone.SidelapsPerSpan(), 50);
}

TEST_F(AreaPageTest, ManualChangeIsRepricedAgainstTheRepricedOptimum) {
  Optimize();
  const TFastenerPattern* before = zone.Pattern();
  // Takes whichever of the first two pattern choices is not the current one.
  const TFastenerPattern* other = PatternChoices(catalog, area)[0] == before
                                      ? PatternChoices(catalog, area)[1]
                                      : PatternChoices(catalog, area)[0];
  zone.SetFixPattern(true);
  ChoosePattern(*project, zone, other, catalog);
  EXPECT_EQ(zone.Pattern(), other);
  EXPECT_FALSE(zone.IsBestSolutionApplied());
  // The zone's result and cost belong to the new configuration.
  const auto input = zone.CreateDesignInput();
  TRSMeansCostEstimator estimator;
  PrepareEstimator(*project, catalog, estimator);
  estimator.AreaFactor = ZoneArea(zone);
  EXPECT_DOUBLE_EQ(zone.TotalCost(), estimator.Estimate(*input, zone.DesignResult()));
  EXPECT_DOUBLE_EQ(zone.CostRatio(), zone.TotalCost() / zone.BestSolution()->TotalCost);
  EXPECT_TRUE(CanResetSolution(zone));
  ResetToBestSolution(zone);
  EXPECT_TRUE(zone.IsBestSolutionApplied());
  EXPECT_FALSE(CanResetSolution(zone));
}

// Hand-worked prices, open shop (labor x 0.75), zip 103 (factors 1), span 4 ft, pattern with
// N = 2 on 36 in. panels (6 frame fasteners per panel and support), PAF 0.36 / share 0.12,
// screw 0.08 / share 0.15, per sq. ft:
//   22 ga, 4 connectors per span: 0.6*2.05 + 0.36*0.5 + 0.08*4/12 + 0.5*0.495 + 0.495*0.5*0.12
//     + 0.495*4/12*0.15 = 1.73861667
//   20 ga, 2 connectors per span: 0.6*2.35 + 0.36*0.5 + 0.08*2/12 + 0.5*0.525 + 0.525*0.5*0.12
//     + 0.525*2/12*0.15 = 1.91045833
// Zone 1 is 100 ft along x in an area 100 ft wide: 10000 sq. ft.
TEST_F(AreaPageTest, RecalculationPricesTheZoneAndItsBestSolutionByHand) {
  struct Case {
    bool bySpacing;
    double zoneSpacing, bestSpacing;    // in.
    std::int32_t zoneCount, bestCount;  // connectors per span
  };
  // By spacing the count follows from the spacing (4 ft x 12 / 12 in. = 4, / 24 in. = 2), so the
  // stored counts 9 and 7 must not be used; by number the stored counts are used.
  const Case cases[] = {{true, 12, 24, 9, 7}, {false, 99, 99, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bySpacing ? "by spacing" : "by number");
    project->DesignSettings().SetSidelapsBySpacing(c.bySpacing);
    project->DesignSettings().SetLaborType(1);
    auto solution = [&](int gauge, double spacing, std::int32_t count) {
      TDiaSolution s;
      s.DeckThickness = TDeckPanel::GaugeToThickness(gauge);
      s.Pattern = catalog.steelPatterns[1].get();
      s.FrameFastener = catalog.paf.get();
      s.SidelapFastener = catalog.screw.get();
      s.SidelapSpacing = spacing;
      s.SidelapsPerSpan = count;
      return s;
    };
    const TDiaSolution applied = solution(22, c.zoneSpacing, c.zoneCount);
    // Both solutions use catalog pattern 1 with PAF and screw. Recalculation prices them at 22 ga
    // and 20 ga as the header works out, times 10000 sq. ft.
    zone.ApplySolution(&applied);
    zone.SetBestSolution(solution(20, c.bestSpacing, c.bestCount).Clone());

    RecalculateZone(*project, zone, catalog);
    EXPECT_EQ(catalog.loadedZip, "103");
    EXPECT_NEAR(zone.TotalCost(), 17386.1667, 1e-4);
    EXPECT_NEAR(zone.BestSolution()->TotalCost, 19104.5833, 1e-4);
    EXPECT_NEAR(zone.CostRatio(), 17386.1667 / 19104.5833, 1e-8);
  }
}

TEST_F(AreaPageTest, BestSolutionWithoutSpacingFromAFileIsRepricedByItsCount) {
  Optimize();
  auto best = zone.BestSolution()->Clone();
  // With a spacing of 0, the best solution must be priced by its stored count and still come out
  // finite and positive.
  best->SidelapSpacing = 0;
  zone.SetBestSolution(std::move(best));
  RecalculateZone(*project, zone, catalog);
  EXPECT_TRUE(std::isfinite(zone.BestSolution()->TotalCost));
  EXPECT_GT(zone.BestSolution()->TotalCost, 0);
}

TEST_F(AreaPageTest, ChooseAnotherSolution) {
  Optimize();
  ASSERT_GE(zone.OtherSolutions()->Count(), 3);
  ChooseSolution(zone, 2);
  EXPECT_EQ(zone.TotalCost(), zone.OtherSolutions()->Items(2)->TotalCost);
  EXPECT_TRUE(CanResetSolution(zone));
  // An index past the end of the list throws EIndexOutOfBounds.
  EXPECT_THROW(ChooseSolution(zone, 99), EIndexOutOfBounds);
}

TEST_F(AreaPageTest, RestrictionsOnlyWhileTheZoneHasASolution) {
  // Before optimization the restriction is refused and the flag stays off.
  EXPECT_FALSE(SetRestriction(*project, zone, TZoneRow::Pattern, true));
  EXPECT_FALSE(zone.FixPattern());
  Optimize();
  // Restricting the sidelaps row fixes the spacing and leaves the count free, and the cell becomes
  // editable.
  EXPECT_TRUE(SetRestriction(*project, zone, TZoneRow::Sidelaps, true));
  EXPECT_TRUE(zone.FixSidelapSpacing());
  EXPECT_FALSE(zone.FixSidelapCount());
  EXPECT_TRUE(IsZoneCellEditable(*project, zone, TZoneRow::Sidelaps));
}

TEST_F(AreaPageTest, DropDownChoices) {
  EXPECT_EQ(GaugeChoices(dcSteelDeck), (std::vector<int>{16, 18, 20, 22}));
  // Concrete-filled deck adds gauges 24, 26 and 28 to the steel-deck list.
  EXPECT_EQ(GaugeChoices(dcConcreteFilled), (std::vector<int>{16, 18, 20, 22, 24, 26, 28}));
  EXPECT_EQ(PatternChoices(catalog, area).size(), 2u);  // the 24 in. wide pattern is left out
  EXPECT_EQ(PanelWidthChoices(catalog, area), (std::vector<double>{36, 24}));
  EXPECT_EQ(SidelapConnectorChoices(catalog, area),
            std::vector<const TSidelapFastener*>{catalog.screw.get()});
  // Interlocking panels swap the screw for the punch as the only sidelap connector.
  area.SetPanelType(ptInterlocking);
  EXPECT_EQ(SidelapConnectorChoices(catalog, area),
            std::vector<const TSidelapFastener*>{catalog.punch.get()});
  EXPECT_EQ(FrameFastenerChoices(catalog, area).size(), 3u);
}

TEST_F(AreaPageTest, ZoneCommands) {
  EXPECT_TRUE(CanSplitZone(area, 0));
  // Index 3 names no zone in a three-zone area.
  EXPECT_FALSE(CanSplitZone(area, 3));
  SplitZone(*project, area, 0, catalog);
  SplitZone(*project, area, 0, catalog);
  EXPECT_EQ(area.ZoneCount(), 5);
  EXPECT_FALSE(CanSplitZone(area, 0));
  zone.SetLength(0.01);
  EXPECT_FALSE(CanSplitZone(area, 0));
  while (CanDeleteZone(area)) DeleteZone(*project, area, 0, catalog);
  EXPECT_EQ(area.ZoneCount(), 1);
  EXPECT_FALSE(CanCopyRestrictions(area, 0));
}

TEST_F(AreaPageTest, CopyRestrictionsRecalculatesEveryZone) {
  Optimize();
  // The gauge is restricted and set to 16. Copying then gives zone 3 the restriction and the
  // gauge, and its recalculated result matches zone 1's design shear.
  SetRestriction(*project, zone, TZoneRow::DeckThickness, true);
  ChooseGauge(*project, zone, 16, catalog);
  EXPECT_EQ(zone.Gauge(), 16);
  ASSERT_TRUE(CanCopyRestrictions(area, 0));
  CopyRestrictions(*project, area, 0, catalog);
  const TZone& other = area.Zones(2);
  EXPECT_TRUE(other.FixDeckThickness());
  EXPECT_EQ(other.Gauge(), 16);
  EXPECT_EQ(other.DesignResult()->DesignShear, zone.DesignResult()->DesignShear);
}

TEST_F(AreaPageTest, DeckPanelChoiceLoadsOrResetsMoments) {
  // Choosing the steel panel reloads catalog moments over the hand-set 9. Choosing the filled
  // panel on concrete-filled deck sets the moments to 0.
  area.PanelMoments().SetMoment(22, 9);
  SetAreaDeckPanel(area, catalog.steelPanel.get(), catalog);
  EXPECT_EQ(area.PanelMoments().Moment(22), 0.155);
  project->Deck().SetConstruction(dcConcreteFilled);
  SetAreaDeckPanel(area, catalog.filledPanel.get(), catalog);
  EXPECT_EQ(area.PanelMoments().Moment(22), 0);
}

TEST_F(AreaPageTest, DeflectionNeedsSteelDeckAndSolutionsEverywhere) {
  // Deflection needs a solution in every zone and steel deck construction.
  EXPECT_FALSE(CanCalculateDeflection(area));
  Optimize();
  EXPECT_TRUE(CanCalculateDeflection(area));
  project->Deck().SetConstruction(dcConcreteFilled);
  EXPECT_FALSE(CanCalculateDeflection(area));
}

// A length that leaves the zone or the neighbour that gives the difference without length is
// refused, and nothing changes.
TEST_F(AreaPageTest, AZoneLengthThatLeavesAZoneWithoutLengthIsRefused) {
  // The point separator fixes how FormatFixed writes the lengths in the refusal texts.
  const test::TDecimalSeparatorScope point(".");
  ASSERT_EQ(area.IndexOfZone(&zone), 0);
  const double first = zone.Length(), second = area.Zones(1).Length();
  // The combined length of both zones, or more, leaves zone 2 with nothing. 0 and 0.004 are both
  // refused as not greater than 0. One hundredth less than the sum is accepted, leaving 0.01 ft to
  // zone 2.
  const std::string empties = " ft long: zone 2 of the area would have no length left.";
  const struct {
    double Typed;
    std::string Refusal;
  } cases[] = {
      {first + second, "Zone 1 cannot be " + FormatFixed(first + second, 2) + empties},
      {first + second + 5, "Zone 1 cannot be " + FormatFixed(first + second + 5, 2) + empties},
      {0, "Zone 1 needs a length greater than 0."},
      {0.004, "Zone 1 needs a length greater than 0."},
      {first + second - 0.01, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    EXPECT_EQ(ZoneLengthRefusal(zone, c.Typed, true, KeyAsText), c.Refusal);
    if (c.Refusal.empty()) continue;
    // A refused length makes the edit throw invalid_argument, and both zone lengths stay as they
    // were.
    EXPECT_THROW(EditZoneCell(*project, zone, TZoneRow::Length, c.Typed, true, catalog),
                 std::invalid_argument);
    EXPECT_EQ(zone.Length(), first);
    EXPECT_EQ(area.Zones(1).Length(), second);
  }
}

}  // namespace
}  // namespace vzdia
