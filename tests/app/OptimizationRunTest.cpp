#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/AreaUseCases.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "app/ResultTexts.h"
#include "app/ZoneDialogs.h"
#include "model/ProjectFile.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

class OptimizationRunTest : public ::testing::Test {
 protected:
  OptimizationRunTest() {
    for (int i = 0; i < area.ZoneCount(); ++i) {
      area.Zones(i).SetDesignShearLoad(300 + 100 * i);
      area.Zones(i).SetNetUplift(20);
    }
  }

  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TArea& area = project->Deck().Areas(0);
};

TEST_F(OptimizationRunTest, EveryZoneTakesItsCheapestAdmissibleConfiguration) {
  const TAreaOptimization run = OptimizeArea(*project, area, catalog);
  EXPECT_FALSE(run.Cancelled);
  EXPECT_EQ(catalog.loadedZip, "103");
  ASSERT_EQ(run.Zones.size(), 3u);
  for (int i = 0; i < area.ZoneCount(); ++i) {
    const TZone& zone = area.Zones(i);
    ASSERT_EQ(run.Zones[i], TZoneRunOutcome::Optimized) << i;
    ASSERT_TRUE(zone.HasSolution());
    const TDiaSolutions& solutions = *zone.OtherSolutions();
    ASSERT_GE(solutions.Count(), 1);
    EXPECT_LE(solutions.Count(), kMaxSolutions);
    for (int k = 1; k < solutions.Count(); ++k) {
      EXPECT_LE(solutions.Items(k - 1)->TotalCost, solutions.Items(k)->TotalCost);
    }
    EXPECT_TRUE(zone.IsBestSolutionApplied());
    EXPECT_EQ(zone.TotalCost(), solutions.Items(0)->TotalCost);
    EXPECT_GE(zone.DesignResult()->DesignShear, zone.DesignShearLoad());
    EXPECT_GT(zone.TotalCost(), 0);
  }
  // 12 spacings x 4 gauges x 2 patterns x 2 frame fasteners x 1 connector per zone.
  EXPECT_EQ(run.Configurations, 3 * 12 * 4 * 2 * 2);
}

// The button punch is the cheaper connector but fits interlocking side laps only.
TEST_F(OptimizationRunTest, SolutionsUseOnlyConnectorsForThePanelType) {
  catalog.punch->Used_for_Opti = true;
  for (TPanelType panelType : {ptNestable, ptInterlocking}) {
    area.SetPanelType(panelType);
    OptimizeArea(*project, area, catalog);
    const TSidelapFastener* fitting =
        panelType == ptNestable ? catalog.screw.get() : catalog.punch.get();
    for (int i = 0; i < area.ZoneCount(); ++i) {
      const TDiaSolutions& solutions = *area.Zones(i).OtherSolutions();
      ASSERT_GE(solutions.Count(), 1);
      for (int k = 0; k < solutions.Count(); ++k) {
        EXPECT_EQ(solutions.Items(k)->SidelapFastener, fitting)
            << "panel type " << int(panelType) << ", zone " << i << ", solution " << k;
      }
    }
  }
}

TEST_F(OptimizationRunTest, ZoneWithAFixedWeldIsLeftAsItWas) {
  OptimizeArea(*project, area, catalog);
  TZone& welded = area.Zones(1);
  welded.SetFrameFastener(catalog.weld.get());
  welded.SetFixFrameFastener(true);
  welded.SetTotalCost(12345);
  const TAreaOptimization run = OptimizeArea(*project, area, catalog);
  EXPECT_EQ(run.Zones[1], TZoneRunOutcome::SkippedFixedWeld);
  EXPECT_EQ(welded.TotalCost(), 12345);
  EXPECT_EQ(run.Zones[0], TZoneRunOutcome::Optimized);
  EXPECT_EQ(run.Zones[2], TZoneRunOutcome::Optimized);
}

TEST_F(OptimizationRunTest, RestrictedReRunKeepsTheUnrestrictedOptimumAsReference) {
  OptimizeArea(*project, area, catalog);
  TZone& zone = area.Zones(0);
  const double optimum = zone.BestSolution()->TotalCost;
  // Fix the deck to the thickest gauge: dearer than the optimum.
  zone.SetDeckThicknessByGauge(16);
  zone.SetFixDeckThickness(true);
  OptimizeArea(*project, area, catalog);
  EXPECT_EQ(zone.Gauge(), 16);
  EXPECT_EQ(zone.BestSolution()->TotalCost, optimum);
  EXPECT_GT(zone.CostRatio(), 1.0);
  EXPECT_FALSE(zone.IsBestSolutionApplied());

  // A zone whose first optimization already has restrictions takes the restricted optimum.
  TZone& fresh = area.Zones(2);
  fresh.SetDesignShearLoad(450);  // resets the zone
  fresh.SetFixDeckThickness(true);
  fresh.SetDeckThicknessByGauge(16);
  OptimizeArea(*project, area, catalog);
  EXPECT_EQ(fresh.Gauge(), 16);
  EXPECT_TRUE(fresh.IsBestSolutionApplied());
}

TEST_F(OptimizationRunTest, NoAdmissibleConfigurationLeavesTheZoneUnchanged) {
  area.Zones(1).SetDesignShearLoad(6000);
  const TAreaOptimization run = OptimizeArea(*project, area, catalog);
  EXPECT_EQ(run.Zones[1], TZoneRunOutcome::NoSolution);
  EXPECT_FALSE(area.Zones(1).HasSolution());
  EXPECT_EQ(run.Zones[2], TZoneRunOutcome::Optimized);
  // The configuration that came closest: the strongest shear strength of all tried, below 6000.
  ASSERT_EQ(run.Closest.size(), 3u);
  EXPECT_EQ(run.Closest[2], nullptr);
  ASSERT_NE(run.Closest[1], nullptr);
  const TDiaSolution& closest = *run.Closest[1];
  EXPECT_EQ(closest.Result->DiaphragmShear, 6000);
  EXPECT_LT(closest.Result->DesignShear, 6000);
  EXPECT_EQ(LargestUtilization(*closest.Result), 6000 / closest.Result->DesignShear);
  const TDiaSolutions& other = *area.Zones(2).OtherSolutions();
  for (int k = 0; k < other.Count(); ++k) {
    EXPECT_LE(other.Items(k)->Result->DesignShear, closest.Result->DesignShear + 1e-9);
  }
  const std::string hint = NoSolutionHint(false, &closest, true, true, {});
  EXPECT_EQ(hint.rfind("The last optimization found no admissible configuration\nclosest: ", 0), 0u)
      << hint;
  EXPECT_NE(hint.find(GaugeText(closest.DeckThickness) + ", " + closest.Pattern->Pattern + ", " +
                      closest.FrameFastener->Name),
            std::string::npos)
      << hint;
  EXPECT_TRUE(hint.ends_with(": Design Shear Strength " +
                             FormatNumber(closest.Result->DesignShear, 0) + " plf < 6000 plf"))
      << hint;
  EXPECT_EQ(NoSolutionHint(true, nullptr, true, true, {}),
            "Not designed since its last change: press Start Optimization");
}

TEST_F(OptimizationRunTest, ProgressReportsZonesAndConfigurations) {
  std::vector<TOptimizationProgress> calls;
  OptimizeArea(*project, area, catalog, [&](const TOptimizationProgress& p) {
    calls.push_back(p);
    return true;
  });
  const long long perZone = 12 * 4 * 2 * 2;
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(3 * (perZone + 1)));
  EXPECT_EQ(calls.front().Zone, 0);
  EXPECT_EQ(calls.front().Done, 0);
  EXPECT_EQ(calls.front().Total, perZone);
  EXPECT_EQ(calls.back().Zone, 2);
  EXPECT_EQ(calls.back().ZoneCount, 3);
  EXPECT_EQ(calls.back().Done, perZone);
}

TEST_F(OptimizationRunTest, CancellingKeepsFinishedZonesAndLeavesTheCurrentOne) {
  const TAreaOptimization run =
      OptimizeArea(*project, area, catalog,
                   [](const TOptimizationProgress& p) { return !(p.Zone == 1 && p.Done == 5); });
  EXPECT_TRUE(run.Cancelled);
  EXPECT_EQ(run.Zones[0], TZoneRunOutcome::Optimized);
  EXPECT_EQ(run.Zones[1], TZoneRunOutcome::NotRun);
  EXPECT_EQ(run.Zones[2], TZoneRunOutcome::NotRun);
  EXPECT_TRUE(area.Zones(0).HasSolution());
  EXPECT_FALSE(area.Zones(1).HasSolution());
  EXPECT_FALSE(area.Zones(2).HasSolution());
}

TEST_F(OptimizationRunTest, AnErrorEndsTheRunAndEarlierZonesKeepTheirResults) {
  EXPECT_THROW(OptimizeArea(*project, area, catalog,
                            [](const TOptimizationProgress& p) -> bool {
                              if (p.Zone == 2) throw std::runtime_error("database gone");
                              return true;
                            }),
               std::runtime_error);
  EXPECT_TRUE(area.Zones(0).HasSolution());
  EXPECT_TRUE(area.Zones(1).HasSolution());
  EXPECT_FALSE(area.Zones(2).HasSolution());
}

TEST_F(OptimizationRunTest, ZeroIncrementFromAFileTriesTheFromValueAlone) {
  area.SetSidelapSpacingIncrement(0);
  const TAreaOptimization run = OptimizeArea(*project, area, catalog);
  EXPECT_TRUE(run.NonPositiveIncrement);
  EXPECT_EQ(run.Configurations, 3 * 1 * 4 * 2 * 2);
  EXPECT_EQ(area.Zones(0).SidelapSpacing(), 3);
}

// A zone restricted before its first design (as `vzdia new --from` with "fix" values makes it)
// goes through save and reopen with its restriction; a restriction that lost its value in a
// file is dropped with a note instead of reaching the engine.
TEST_F(OptimizationRunTest, RestrictionsOutliveSaveAndReopenOrAreDroppedWithANote) {
  TZone& restricted = area.Zones(0);
  restricted.SetDeckThicknessByGauge(18);
  restricted.SetFixDeckThickness(true);
  TZone& lost = area.Zones(2);
  lost.SetFixDeckThickness(true);  // no thickness: what an older file gives
  lost.SetFixSidelapSpacing(true);

  TOpenedProject opened = OpenProjectFromBytes(SaveProjectToBytes(*project), catalog);
  ASSERT_TRUE(opened.Project);
  TArea& reopened = opened.Project->Deck().Areas(0);
  EXPECT_EQ(reopened.Zones(0).Gauge(), 18);
  const TAreaOptimization run = OptimizeArea(*opened.Project, reopened, catalog);

  for (int i = 0; i < 3; ++i) EXPECT_EQ(run.Zones[i], TZoneRunOutcome::Optimized) << i;
  EXPECT_TRUE(reopened.Zones(0).FixDeckThickness());
  EXPECT_EQ(reopened.Zones(0).Gauge(), 18);
  for (int k = 0; k < reopened.Zones(0).OtherSolutions()->Count(); ++k) {
    EXPECT_EQ(reopened.Zones(0).OtherSolutions()->Items(k)->DeckThickness,
              TDeckPanel::GaugeToThickness(18));
  }
  ASSERT_EQ(run.DroppedRestrictions.size(), 1u);
  EXPECT_EQ(run.DroppedRestrictions[0].Zone, 2);
  EXPECT_EQ(run.DroppedRestrictions[0].Restrictions, unsigned(rsDeckThickness | rsSidelapSpacing));
  EXPECT_FALSE(reopened.Zones(2).HasRestrictions());
  EXPECT_EQ(DroppedRestrictionsNote(run.Area, 2, run.DroppedRestrictions[0].Restrictions, {}),
            "zone A-3: a restriction had lost its value (Deck Thickness, Sidelap Connector "
            "Spacing); the zone was optimized without it");
}

TEST_F(OptimizationRunTest, EstimatorUsesTheZoneArea) {
  EXPECT_EQ(ZoneArea(area.Zones(0)), 100 * 100);
  area.SetZoneOrientation(zoAlongWidth);
  EXPECT_EQ(ZoneArea(area.Zones(0)), 100 * 200);
}

// The run prices like the zone recalculation, whose prices are worked by hand in the area page
// tests: same cost data, labor type and zone area (zones of 100 and 50 ft here).
TEST_F(OptimizationRunTest, RunPricesAsTheZoneRecalculation) {
  project->DesignSettings().SetLaborType(1);
  for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(300);
  OptimizeArea(*project, area, catalog);
  for (int i = 0; i < area.ZoneCount(); ++i) {
    TZone& zone = area.Zones(i);
    ASSERT_TRUE(zone.HasSolution()) << i;
    const double optimized = zone.TotalCost();
    RecalculateZone(*project, zone, catalog);
    EXPECT_NEAR(zone.TotalCost(), optimized, 1e-9 * optimized) << i;
    EXPECT_TRUE(zone.IsBestSolutionApplied()) << i;
  }
  EXPECT_NEAR(area.Zones(0).TotalCost(), 2 * area.Zones(1).TotalCost(),
              1e-9 * area.Zones(0).TotalCost());
}

TEST_F(OptimizationRunTest, ProjectRunCoversEveryArea) {
  TAreaRequest request;
  request.Length = 60;
  request.Width = 40;
  AddArea(*project, request, catalog, true);
  TArea& second = project->Deck().Areas(1);
  for (int i = 0; i < second.ZoneCount(); ++i) second.Zones(i).SetDesignShearLoad(250);
  for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(250);
  const auto runs = OptimizeProject(*project, catalog);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].Area, 1);
  EXPECT_TRUE(second.Zones(2).HasSolution());
}

TEST_F(OptimizationRunTest, ChosenAreasOnlyInTheGivenOrder) {
  TAreaRequest request;
  request.Length = 60;
  request.Width = 40;
  AddArea(*project, request, catalog, true);
  TArea& second = project->Deck().Areas(1);
  for (int i = 0; i < second.ZoneCount(); ++i) second.Zones(i).SetDesignShearLoad(250);
  const auto runs = OptimizeAreas(*project, catalog, {1});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Area, 1);
  EXPECT_TRUE(second.Zones(0).HasSolution());
  EXPECT_FALSE(area.Zones(0).HasSolution());

  // An index outside the deck is refused before any area changes.
  EXPECT_THROW(OptimizeAreas(*project, catalog, {0, 5}), EArgumentError);
  EXPECT_FALSE(area.Zones(0).HasSolution());
  EXPECT_EQ(ZoneRunOutcomeText(runs[0].Zones[0]), std::string("optimized"));
}

}  // namespace
}  // namespace vzdia
