// The optimization run on a worker's own copy of the project, and the solutions chosen by hand
// that a run may keep.

#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/AreaUseCases.h"
#include "app/OptimizationJob.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "model/ProjectFile.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// Builds a project with two areas whose zones carry different shear loads and the same uplift. The
// tests work on twins opened from its saved bytes, so each case starts from equal projects.
class OptimizationJobTest : public ::testing::Test {
 protected:
  OptimizationJobTest() {
    TAreaRequest request;
    request.Length = 60;
    request.Width = 40;
    // Adds a second area next to the project's first, so the loop below covers areas 0 and 1.
    AddArea(*project, request, catalog, true);
    for (int a = 0; a < 2; ++a) {
      TArea& area = project->Deck().Areas(a);
      for (int i = 0; i < area.ZoneCount(); ++i) {
        // Loads differ by zone and by area, for example 250 + 200 + 50 = 500 for area 1, zone 2,
        // so their results can be told apart.
        area.Zones(i).SetDesignShearLoad(250 + 100 * i + 50 * a);
        area.Zones(i).SetNetUplift(20);
      }
    }
  }

  // An independent project with the same contents.
  std::unique_ptr<TDiaProject> Twin() const {
    // Twins and Bytes both go through the project file format, so two twins start byte-equal.
    return OpenProjectFromBytes(SaveProjectToBytes(*project), catalog).Project;
  }
  static std::vector<std::uint8_t> Bytes(const TDiaProject& p) { return SaveProjectToBytes(p); }
  TArea& area(int a = 0) { return project->Deck().Areas(a); }

  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
};

// The job runs on another thread and never touches the project; taken into it, the project is
// byte for byte what the run on the project itself makes, on one thread or several, for an
// area or the whole project, with a zone kept or none.
TEST_F(OptimizationJobTest, TakenIntoTheProjectItEqualsTheRunOnTheProject) {
  // This load is past what any configuration carries, so the runs have to report the zone through
  // Closest.
  area(0).Zones(1).SetDesignShearLoad(6000);  // no admissible configuration: a closest one
  OptimizeArea(*project, area(1), catalog);
  // Area 1 is optimized first so that solution index 3 exists to choose. The cases that keep {1,
  // 0} check that this choice survives the run.
  ChooseSolution(area(1).Zones(0), 3);  // chosen by hand
  const struct {
    std::vector<int> Areas;
    TZoneSet Keep;
    int Jobs;
  } cases[] = {
      {{0}, {}, 1}, {{0, 1}, {}, 1}, {{0, 1}, {}, 2}, {{1, 0}, {{1, 0}}, 2}, {{1}, {{1, 0}}, 1},
  };
  // Each case gives the areas to run in that order, the zones to keep as chosen by hand, and the
  // thread count; {1, 0} runs area 1 before area 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "areas " << c.Areas.size() << ", jobs " << c.Jobs
                                      << ", kept " << c.Keep.size());
    auto direct = Twin();
    // The reference is the same run applied directly to a separate twin.
    const auto expected = RunOptimization(*direct, catalog, c.Areas, c.Keep, {}, c.Jobs);

    auto live = Twin();
    const auto before = Bytes(*live);
    TOptimizationJob job(*live, catalog.Catalog(), c.Areas, c.Keep);
    // The worker is joined before any check, so the test never reads job or live while the run is
    // going.
    std::thread worker([&] { job.Run(catalog, {}, c.Jobs); });
    worker.join();
    EXPECT_TRUE(job.Finished());
    EXPECT_EQ(Bytes(*live), before) << "the run changed the project itself";

    // TakeInto applies the finished run to live and returns the per-area outcomes, which must then
    // match the direct run.
    const auto runs = job.TakeInto(*live);
    EXPECT_EQ(Bytes(*live), Bytes(*direct));
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
      EXPECT_EQ(runs[r].Area, expected[r].Area);
      EXPECT_EQ(runs[r].Zones, expected[r].Zones);
      EXPECT_EQ(runs[r].Configurations, expected[r].Configurations);
      ASSERT_EQ(runs[r].Closest.size(), expected[r].Closest.size());
      for (std::size_t z = 0; z < runs[r].Closest.size(); ++z) {
        // Closest holds pointers: both must be null or both set before their contents are
        // compared.
        ASSERT_EQ(!runs[r].Closest[z], !expected[r].Closest[z]);
        if (!runs[r].Closest[z]) continue;
        EXPECT_EQ(runs[r].Closest[z]->Pattern, expected[r].Closest[z]->Pattern);
        EXPECT_EQ(runs[r].Closest[z]->DeckThickness, expected[r].Closest[z]->DeckThickness);
      }
    }
  }
}

TEST_F(OptimizationJobTest, ACancelledJobLeavesTheProjectAsItWas) {
  for (int jobs : {1, 2}) {
    SCOPED_TRACE(jobs);
    auto live = Twin();
    const auto before = Bytes(*live);
    TOptimizationJob job(*live, catalog.Catalog(), {0, 1});
    int afterCancel = 0;
    bool cancel = false;
    job.Run(
        catalog,
        [&](const TOptimizationProgress& p) {
          if (cancel) ++afterCancel;
          // cancel becomes true at area 1, zone 1, three configurations done, and stays true, so
          // the handler returns false from then on.
          cancel = cancel || (p.Area == 1 && p.Zone == 1 && p.Done == 3);
          return !cancel;
        },
        jobs);
    EXPECT_TRUE(job.Cancelled());
    EXPECT_EQ(afterCancel, 0);  // the run asks no further once told to stop
    // Outcome() can still be read after cancelling; zone 0 of the last area run had finished
    // before the stop.
    EXPECT_EQ(job.Outcome().back().Zones[0], TZoneRunOutcome::Optimized);
    job.TakeInto(*live);
    EXPECT_EQ(Bytes(*live), before);  // not even the areas finished before
  }
}

TEST_F(OptimizationJobTest, AnErrorReachesTheTakingAndTheZonesBeforeKeepTheirSolutions) {
  for (int jobs : {1, 2}) {
    SCOPED_TRACE(jobs);
    auto live = Twin();
    TOptimizationJob job(*live, catalog.Catalog(), {0});
    // Run itself does not throw; the handler's exception comes out of TakeInto instead.
    EXPECT_NO_THROW(job.Run(
        catalog,
        [](const TOptimizationProgress& p) -> bool {
          if (p.Zone == 2) throw std::runtime_error("database gone");
          return true;
        },
        jobs));
    EXPECT_THROW(job.TakeInto(*live), std::runtime_error);
    const TArea& taken = live->Deck().Areas(0);
    // Although TakeInto throws, zones 0 and 1 have already taken their solutions, while zone 2,
    // where the handler threw, has none.
    EXPECT_TRUE(taken.Zones(0).HasSolution());
    EXPECT_TRUE(taken.Zones(1).HasSolution());
    EXPECT_FALSE(taken.Zones(2).HasSolution());
  }
}

TEST_F(OptimizationJobTest, AZoneChosenByHandIsKeptWhenAskedAndReplacedOtherwise) {
  OptimizeArea(*project, area(0), catalog);
  TZone& chosen = area(0).Zones(1);
  // Index 4 picks the fifth solution of the zone's list. Its copy, picked, is compared after the
  // re-runs.
  ChooseSolution(chosen, 4);
  const TDiaSolution picked = *chosen.OtherSolutions()->Items(4);
  // The hand choice is found as the pair {area 0, zone 1}.
  ASSERT_EQ(HandChosenZones(*project, {0, 1}), (TZoneSet{{0, 1}}));

  for (int jobs : {1, 2}) {
    SCOPED_TRACE(jobs);
    // Keeping {0, 1} leaves that zone with the picked solution while the other zones of the area
    // are optimized again, on one thread and on two.
    const auto runs = RunOptimization(*project, catalog, {0}, {{0, 1}}, {}, jobs);
    EXPECT_EQ(runs[0].Zones[1], TZoneRunOutcome::KeptByUser);
    EXPECT_EQ(runs[0].Zones[2], TZoneRunOutcome::Optimized);
    EXPECT_EQ(chosen.TotalCost(), picked.TotalCost);
    EXPECT_EQ(chosen.SidelapSpacing(), picked.SidelapSpacing);
    EXPECT_EQ(chosen.Pattern(), picked.Pattern);
    EXPECT_TRUE(HasHandChosenSolution(chosen));
  }
  // A run with no keep set replaces the hand choice with the zone's best solution.
  RunOptimization(*project, catalog, {0}, {}, {}, 1);
  EXPECT_FALSE(HasHandChosenSolution(chosen));
  EXPECT_TRUE(chosen.IsBestSolutionApplied());
}

// What counts as chosen by hand: a configuration that is not the first solution of the zone's
// last run.
TEST_F(OptimizationJobTest, HandChosenMeansNotTheFirstSolutionOfTheLastRun) {
  // The cases run in order on the same zone, so each one starts from the state the one before it
  // left.
  TZone& zone = area(0).Zones(0);
  EXPECT_FALSE(HasHandChosenSolution(zone));  // not designed
  OptimizeArea(*project, area(0), catalog);
  const struct {
    const char* Change;
    std::function<void()> Do;
    bool HandChosen;
  } cases[] = {
      {"optimized", [] {}, false},
      {"third solution", [&] { ChooseSolution(zone, 2); }, true},
      {"first solution again", [&] { ChooseSolution(zone, 0); }, false},
      {"gauge cell",
       [&] {
         SetRestriction(*project, zone, TZoneRow::DeckThickness, true);
         // With the thickness restricted, this switches to whichever of 16 and 18 ga the zone does
         // not have.
         ChooseGauge(*project, zone, zone.Gauge() == 16 ? 18 : 16, catalog);
       },
       true},
      {"optimized again with the restriction", [&] { OptimizeArea(*project, area(0), catalog); },
       false},
      {"optimum brought back over the restricted run", [&] { ResetToBestSolution(zone); }, true},
      {"a new load", [&] { zone.SetDesignShearLoad(700); }, false},
  };
  for (const auto& c : cases) {
    c.Do();
    EXPECT_EQ(HasHandChosenSolution(zone), c.HandChosen) << c.Change;
  }
  // A zone the run leaves alone anyway is never asked about.
  OptimizeArea(*project, area(0), catalog);
  // A later solution alone would count as chosen by hand, but a fixed weld frame fastener makes
  // the run skip the zone, so it is not reported.
  ChooseSolution(zone, 1);
  zone.SetFixFrameFastener(true);
  zone.SetFrameFastener(catalog.weld.get());
  EXPECT_FALSE(HasHandChosenSolution(zone));
}

TEST_F(OptimizationJobTest, TheQuestionNamesTheZonesByAreaAndNumber) {
  // Zone indices are shown from 1 and area indices as letters: {0, 1} reads Area A, Zone 2 and {1,
  // 0} reads Area B, Zone 1. Only the start of the question is checked.
  const std::string question = KeepHandChosenQuestion({{0, 1}, {1, 0}}, KeyAsText);
  EXPECT_EQ(question.rfind("Solutions chosen by hand: Area A, Zone 2; Area B, Zone 1.\n", 0), 0u)
      << question;
}

}  // namespace
}  // namespace vzdia
