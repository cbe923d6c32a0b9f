#include <bit>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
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

// A zone without length (as an older file may hold) covers no deck: a run neither designs nor
// prices it and clears the configuration it had, on one thread and on several.
TEST_F(OptimizationRunTest, ZoneWithoutLengthIsNeitherDesignedNorPriced) {
  for (int jobs : {1, 2}) {
    SCOPED_TRACE(jobs);
    OptimizeArea(*project, area, catalog);
    TZone& empty = area.Zones(1);
    ASSERT_TRUE(empty.HasSolution());
    {
      // Past the area's own rule, as a file can hold it.
      TBxSilentScope silence(area);
      empty.SetLength(0);
    }
    ASSERT_EQ(empty.Length(), 0);
    const TAreaOptimization run = OptimizeArea(*project, area, catalog, {}, 0, 1, jobs);
    EXPECT_EQ(run.Zones[1], TZoneRunOutcome::SkippedNoLength);
    EXPECT_FALSE(empty.HasSolution());
    EXPECT_EQ(run.Zones[0], TZoneRunOutcome::Optimized);
    EXPECT_EQ(run.Zones[2], TZoneRunOutcome::Optimized);
    EXPECT_DOUBLE_EQ(area.TotalCost(), area.Zones(0).TotalCost() + area.Zones(2).TotalCost());
    TBxSilentScope silence(area);
    empty.SetLength(50);
  }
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

// The zones of a project shared out to several threads, many small ones or one large zone split
// into blocks among small ones: every solution, its order and cost, every outcome, note and
// progress call are those of the run on one thread, and so are the zones kept when the run is
// cancelled or fails.
class ParallelZonesTest : public ::testing::Test {
 protected:
  // Calculations fail for a zone of this shear (for the configurations `failing` picks, when
  // set); every calculation notes its thread.
  class TRecordingScope : public ISDIScopeChecker {
   public:
    bool CheckSDIScope(const TDiaDesignInput& input, double& minSpacing) const override {
      if (input.DiaphragmShear == kFailingShear && (!failing || failing(input))) {
        throw std::runtime_error("scope table gone");
      }
      {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      minSpacing = 0;
      return true;
    }
    std::function<bool(const TDiaDesignInput&)> failing;
    mutable std::mutex mutex;
    mutable std::set<std::thread::id> threads;
  };
  // Reading the cost data fails for the area with this number (from 0) in the run.
  class TRecordingCatalog : public TFakeCatalog {
   public:
    const ISDIScopeChecker* ScopeChecker() const override { return &recording; }
    void LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const override {
      if (costLoads++ == failingCostLoad) throw std::runtime_error("cost data gone");
      TFakeCatalog::LoadCostData(estimator, zip);
    }
    TRecordingScope recording;
    mutable int costLoads = 0;
    int failingCostLoad = -1;
  };
  static constexpr double kFailingShear = 777;

  // Four areas of five zones each with their own loads: a zone no configuration carries, a
  // fixed weld, a restriction that lost its value, a restricted zone.
  std::unique_ptr<TDiaProject> ManyZones() {
    auto project = NewProject(catalog, true, 0);
    TAreaRequest request;
    request.Length = 60;
    request.Width = 40;
    for (int a = 1; a < 4; ++a) AddArea(*project, request, catalog, true);
    TDeck& deck = project->Deck();
    for (int a = 0; a < deck.AreaCount(); ++a) {
      TArea& area = deck.Areas(a);
      while (area.ZoneCount() < 5) SplitZone(*project, area, 0, catalog);
      for (int z = 0; z < area.ZoneCount(); ++z) {
        area.Zones(z).SetDesignShearLoad(150 + 70 * a + 45 * z);
        area.Zones(z).SetNetUplift(10 + 5 * z);
      }
    }
    deck.Areas(1).Zones(3).SetDesignShearLoad(1e6);  // no solution
    TZone& welded = deck.Areas(2).Zones(1);
    welded.SetFrameFastener(catalog.weld.get());
    welded.SetFixFrameFastener(true);
    deck.Areas(2).Zones(4).SetFixSidelapSpacing(true);  // no spacing: dropped
    TZone& restricted = deck.Areas(3).Zones(0);
    restricted.SetDeckThicknessByGauge(20);
    restricted.SetFixDeckThickness(true);
    return project;
  }

  // Zone A-3 tries every sidelap spacing from 3 to 36 in. by 0.025 in., more configurations
  // than all the others together; the other zones of its area keep their spacing.
  static void OneLargeZone(TDiaProject& project) {
    TArea& area = project.Deck().Areas(0);
    area.SetSidelapSpacingFrom(3);
    area.SetSidelapSpacingTo(36);
    area.SetSidelapSpacingIncrement(0.025);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      area.Zones(z).SetDesignShearLoad(150 + 45 * z);
      area.Zones(z).SetNetUplift(10 + 5 * z);
      if (z == kLargeZone) continue;
      area.Zones(z).SetSidelapSpacing(12);
      area.Zones(z).SetFixSidelapSpacing(true);
    }
  }
  static constexpr int kLargeZone = 2;

  struct TShape {
    const char* name;
    std::function<void(TDiaProject&)> change;
  };
  inline static const TShape kShapes[] = {{"many small zones", {}},
                                          {"one large zone among small ones", OneLargeZone}};

  struct TOutcome {
    std::vector<TAreaOptimization> runs;
    std::vector<std::tuple<int, int, int, int, long long, long long>> calls;
    std::string error;
    std::vector<std::uint8_t> saved;
    std::vector<const TDiaSolutions*> solutions;  // of every zone, owned by the project
  };

  // Optimizes a new many-zone project with the given jobs; the handler may cancel or throw.
  TOutcome Optimize(int jobs, const std::function<bool(const TOptimizationProgress&)>& handler,
                    const std::function<void(TDiaProject&)>& shape = {},
                    const std::function<void(TDiaProject&)>& change = {}) {
    auto project = ManyZones();
    if (shape) shape(*project);
    if (change) change(*project);
    TOutcome outcome;
    catalog.costLoads = 0;
    try {
      outcome.runs = OptimizeProject(
          *project, catalog,
          [&](const TOptimizationProgress& p) {
            outcome.calls.emplace_back(p.Area, p.AreaCount, p.Zone, p.ZoneCount, p.Done, p.Total);
            return handler(p);
          },
          jobs);
    } catch (const std::exception& e) {
      outcome.error = e.what();
    }
    outcome.saved = SaveProjectToBytes(*project);
    for (int a = 0; a < project->Deck().AreaCount(); ++a) {
      const TArea& area = project->Deck().Areas(a);
      for (int z = 0; z < area.ZoneCount(); ++z) {
        outcome.solutions.push_back(area.Zones(z).OtherSolutions());
      }
    }
    projects.push_back(std::move(project));
    return outcome;
  }

  static void ExpectSameSolution(const TDiaSolution& a, const TDiaSolution& b,
                                 const std::string& where) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.TotalCost), std::bit_cast<std::uint64_t>(b.TotalCost))
        << where;
    EXPECT_EQ(a.DeckThickness, b.DeckThickness) << where;
    EXPECT_EQ(a.Pattern, b.Pattern) << where;
    EXPECT_EQ(a.FrameFastener, b.FrameFastener) << where;
    EXPECT_EQ(a.SidelapFastener, b.SidelapFastener) << where;
    EXPECT_EQ(a.SidelapSpacing, b.SidelapSpacing) << where;
    EXPECT_EQ(a.SidelapsPerSpan, b.SidelapsPerSpan) << where;
    ASSERT_EQ(a.Result != nullptr, b.Result != nullptr) << where;
    if (a.Result) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a.Result->DesignShear),
                std::bit_cast<std::uint64_t>(b.Result->DesignShear))
          << where;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a.Result->DesignUplift),
                std::bit_cast<std::uint64_t>(b.Result->DesignUplift))
          << where;
    }
  }

  void ExpectSame(const TOutcome& one, const TOutcome& many, const std::string& what) {
    EXPECT_EQ(one.error, many.error) << what;
    EXPECT_EQ(one.calls, many.calls) << what;
    EXPECT_TRUE(one.saved == many.saved) << what << ": the projects differ";
    ASSERT_EQ(one.runs.size(), many.runs.size()) << what;
    for (std::size_t r = 0; r < one.runs.size(); ++r) {
      const TAreaOptimization& a = one.runs[r];
      const TAreaOptimization& b = many.runs[r];
      const std::string where = what + ", area " + std::to_string(a.Area);
      EXPECT_EQ(a.Area, b.Area) << where;
      EXPECT_EQ(a.Zones, b.Zones) << where;
      EXPECT_EQ(a.Cancelled, b.Cancelled) << where;
      EXPECT_EQ(a.NonPositiveIncrement, b.NonPositiveIncrement) << where;
      EXPECT_EQ(a.Configurations, b.Configurations) << where;
      ASSERT_EQ(a.DroppedRestrictions.size(), b.DroppedRestrictions.size()) << where;
      for (std::size_t d = 0; d < a.DroppedRestrictions.size(); ++d) {
        EXPECT_EQ(a.DroppedRestrictions[d].Zone, b.DroppedRestrictions[d].Zone) << where;
        EXPECT_EQ(a.DroppedRestrictions[d].Restrictions, b.DroppedRestrictions[d].Restrictions)
            << where;
      }
      ASSERT_EQ(a.Closest.size(), b.Closest.size()) << where;
      for (std::size_t z = 0; z < a.Closest.size(); ++z) {
        ASSERT_EQ(a.Closest[z] != nullptr, b.Closest[z] != nullptr) << where;
        if (a.Closest[z]) ExpectSameSolution(*a.Closest[z], *b.Closest[z], where + " closest");
      }
    }
    // The kept solutions of every zone, field by field.
    ASSERT_EQ(one.solutions.size(), many.solutions.size()) << what;
    for (std::size_t z = 0; z < one.solutions.size(); ++z) {
      const TDiaSolutions* a = one.solutions[z];
      const TDiaSolutions* b = many.solutions[z];
      const std::string where = what + ", zone " + std::to_string(z);
      ASSERT_EQ(a != nullptr, b != nullptr) << where;
      if (!a) continue;
      ASSERT_EQ(a->Count(), b->Count()) << where;
      for (int k = 0; k < a->Count(); ++k) ExpectSameSolution(*a->Items(k), *b->Items(k), where);
    }
  }

  TRecordingCatalog catalog;
  std::vector<std::unique_ptr<TDiaProject>> projects;
};

// The configurations of a zone as the progress calls give them.
long long ZoneTotal(const std::vector<std::tuple<int, int, int, int, long long, long long>>& calls,
                    int area, int zone) {
  for (const auto& call : calls) {
    if (std::get<0>(call) == area && std::get<2>(call) == zone) return std::get<5>(call);
  }
  return 0;
}

TEST_F(ParallelZonesTest, ZonesOnSeveralThreadsGiveTheResultsOfOne) {
  const auto always = [](const TOptimizationProgress&) { return true; };
  for (const TShape& shape : kShapes) {
    const TOutcome one = Optimize(1, always, shape.change);
    for (int jobs : {2, 3}) {
      catalog.recording.threads.clear();
      const TOutcome many = Optimize(jobs, always, shape.change);
      ExpectSame(one, many, std::string(shape.name) + ", " + std::to_string(jobs) + " jobs");
      // The zones were calculated on the workers, none on the calling thread.
      EXPECT_FALSE(catalog.recording.threads.empty());
      EXPECT_EQ(catalog.recording.threads.count(std::this_thread::get_id()), 0u);
    }
    // The fixture covers what it is meant to.
    ASSERT_EQ(one.runs.size(), 4u);
    EXPECT_EQ(one.runs[1].Zones[3], TZoneRunOutcome::NoSolution);
    EXPECT_TRUE(one.runs[1].Closest[3]);
    EXPECT_EQ(one.runs[2].Zones[1], TZoneRunOutcome::SkippedFixedWeld);
    ASSERT_EQ(one.runs[2].DroppedRestrictions.size(), 1u);
    EXPECT_EQ(one.runs[2].Zones[4], TZoneRunOutcome::Optimized);
    EXPECT_EQ(one.runs[3].Zones[0], TZoneRunOutcome::Optimized);
    EXPECT_EQ(one.runs[0].Zones[kLargeZone], TZoneRunOutcome::Optimized);
  }
  // The large zone outweighs the others together.
  const TOutcome large = Optimize(1, always, OneLargeZone);
  long long others = 0;
  for (const TAreaOptimization& run : large.runs) others += run.Configurations;
  const long long largest = ZoneTotal(large.calls, 0, kLargeZone);
  others -= largest;
  EXPECT_GT(largest, others);
  EXPECT_GT(largest, 4000);
}

// Cancelled at the start of a zone, within it, at its last configuration, about the end of the
// large zone's first block on two threads (1410 configurations); a handler that throws.
TEST_F(ParallelZonesTest, CancellingOrFailingKeepsTheZonesOfTheRunOnOneThread) {
  const long long last = -1;  // the zone's last configuration
  const struct {
    int shape;
    int area, zone;
    long long done;
    bool raise;
  } cases[] = {
      {0, 0, 0, 0, false},    {0, 0, 2, 7, false},    {0, 1, 4, 0, false},
      {0, 2, 2, 192, false},  {0, 2, 4, 1, false},    {0, 3, 4, 100, false},
      {0, 1, 1, 3, true},     {0, 3, 0, 0, true},     {1, 0, 2, 0, false},
      {1, 0, 2, 1, false},    {1, 0, 2, 1409, false}, {1, 0, 2, 1410, false},
      {1, 0, 2, 1411, false}, {1, 0, 2, last, false}, {1, 0, 3, 1, false},
      {1, 1, 0, 5, false},    {1, 0, 2, 13333, true}, {1, 0, 4, 0, true},
  };
  for (const auto& c : cases) {
    const TShape& shape = kShapes[c.shape];
    long long done = c.done;
    if (done == last) {
      done = ZoneTotal(Optimize(
                           1, [](const TOptimizationProgress&) { return true; }, shape.change)
                           .calls,
                       c.area, c.zone);
    }
    const auto stopAt = [&](const TOptimizationProgress& p) {
      if (p.Area == c.area && p.Zone == c.zone && p.Done == done) {
        if (c.raise) throw std::runtime_error("window closed");
        return false;
      }
      return true;
    };
    const std::string what = std::string(shape.name) + ": stop at " + std::to_string(c.area) + "/" +
                             std::to_string(c.zone) + "/" + std::to_string(done);
    const TOutcome one = Optimize(1, stopAt, shape.change);
    const TOutcome many = Optimize(2, stopAt, shape.change);
    if (c.raise) {
      EXPECT_EQ(one.error, "window closed") << what;
    } else {
      ASSERT_FALSE(one.runs.empty()) << what;
      EXPECT_TRUE(one.runs.back().Cancelled) << what;
    }
    ExpectSame(one, many, what);
  }
}

TEST_F(ParallelZonesTest, AnErrorOfTheCalculationEndsTheRunAsOnOneThread) {
  const auto always = [](const TOptimizationProgress&) { return true; };
  // A small zone failing at its first configuration; the large zone failing within a block, at
  // its second pattern on a heavier deck.
  const struct {
    int shape;
    int area, zone;
    bool laterPattern;
  } cases[] = {{0, 2, 2, false}, {1, 2, 2, false}, {1, 0, kLargeZone, true}};
  for (const auto& c : cases) {
    const TShape& shape = kShapes[c.shape];
    const auto failing = [&](TDiaProject& project) {
      TZone& zone = project.Deck().Areas(c.area).Zones(c.zone);
      zone.SetDesignShearLoad(kFailingShear);
      catalog.recording.failing = nullptr;
      if (c.laterPattern) {
        const TFastenerPattern* second = catalog.GetPatterns(0, zone.Area()->DeckPanel()->ID).at(1);
        catalog.recording.failing = [second](const TDiaDesignInput& input) {
          return input.Pattern == second && input.Thickness > 0.04;
        };
      }
    };
    const std::string what = std::string(shape.name) + ": failing zone " + std::to_string(c.area) +
                             "/" + std::to_string(c.zone);
    const TOutcome one = Optimize(1, always, shape.change, failing);
    EXPECT_EQ(one.error, "scope table gone") << what;
    for (int jobs : {2, 3}) ExpectSame(one, Optimize(jobs, always, shape.change, failing), what);
    if (c.laterPattern) {
      // The error comes within the zone, well after its first blocks.
      EXPECT_GT(std::get<4>(one.calls.back()), 2000) << what;
      EXPECT_LT(std::get<4>(one.calls.back()), ZoneTotal(one.calls, c.area, c.zone)) << what;
    }
  }
  catalog.recording.failing = nullptr;

  // The cost data of the third area cannot be read: the first two keep their solutions.
  catalog.failingCostLoad = 2;
  for (const TShape& shape : kShapes) {
    const TOutcome noCosts = Optimize(1, always, shape.change);
    EXPECT_EQ(noCosts.error, "cost data gone") << shape.name;
    ExpectSame(noCosts, Optimize(2, always, shape.change), shape.name);
  }
}

}  // namespace
}  // namespace vzdia
