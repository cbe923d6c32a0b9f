/*
 * Exercises TDiaOptimizer by wiring it to two scripted parts. The calculation records every
 * configuration it receives and reports each one admissible or not. The estimator hands out costs
 * in the order it is asked. The fixture sets Span to 4, so spacings and counts convert through a
 * length of 48 (spacing 12 gives 4 per span). SingleConfigurationWithCounts leaves the sidelap
 * count as the only axis with more than one value. The tests check enumeration order, which
 * solutions are kept and in what cost order, progress and cancellation, one run with the real SDI
 * calculation and estimator, and solution copying.
 */
#include "engine/Optimizer.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

using testing::kNaN;

// A calculation that records each configuration and admits it when `admit` says so.
struct ScriptedCalc : TDiaDesignCalc {
  // Admits every configuration unless a test replaces it; the calculation signals the choice only
  // through the sign of DesignShear.
  std::function<bool(const TDiaDesignInput&)> admit = [](const TDiaDesignInput&) { return true; };
  std::vector<TDiaDesignInput> seen;
  std::unique_ptr<TDiaDesignResult> Calculate(const TDiaDesignInput* input) override {
    seen.push_back(*input);
    auto result = std::make_unique<TDiaDesignResultSDI>();
    // A DesignShear of 1 against a DiaphragmShear of 0 is a configuration the optimizer prices and
    // keeps, and -1 is one it skips, as OnlyAdmissibleConfigurationsArePriced checks.
    result->DesignShear = admit(*input) ? 1.0 : -1.0;
    result->DiaphragmShear = 0.0;
    return result;
  }
};

// Costs in the order the estimates are asked for.
struct ScriptedEstimator : TDiaCostEstimator {
  std::vector<double> costs;
  std::size_t next = 0;
  double Estimate(const TDiaDesignInput&, const TDiaDesignResult*) override {
    // at() throws once the script runs out, so a test also fails if the optimizer asks for more
    // estimates than costs were listed; tests that run twice reset next.
    return costs.at(next++);
  }
};

class Optimizer : public ::testing::Test {
 protected:
  Optimizer() {
    optimizer.Calc = &calc;
    optimizer.Estimator = &estimator;
    // Span 4 is what turns a spacing of 12 into 4 connectors per span and a count of 3 into a
    // spacing of 16 in the tests below.
    optimizer.Input->Span = 4;
  }
  // One value on every axis but the counts.
  void SingleConfigurationWithCounts(std::initializer_list<std::uint16_t> counts) {
    auto& p = *optimizer.Params;
    p.AddThickness(0.0295);
    p.AddPattern(&patterns[0]);
    p.AddFrameFastener(&frames[0]);
    p.AddSidelapFastener(&sidelaps[0]);
    for (auto n : counts) p.AddSidelapCount(n);
  }
  std::vector<double> Costs(const TDiaSolutions& list) {
    std::vector<double> costs;
    for (int i = 0; i < list.Count(); ++i) costs.push_back(list.Items(i)->TotalCost);
    return costs;
  }

  TFastenerPattern patterns[2];
  TFrameFastener frames[2];
  TSidelapFastener sidelaps[2];
  ScriptedCalc calc;
  ScriptedEstimator estimator;
  TDiaOptimizer optimizer;
};

TEST_F(Optimizer, EnumeratesLikeAnOdometerWithTheLastAxisFastest) {
  auto& p = *optimizer.Params;
  p.AddThickness(0.0295);
  p.AddThickness(0.0358);
  p.SetPanelMoment(1, 0.2);
  p.AddPattern(&patterns[0]);
  p.AddPattern(&patterns[1]);
  p.AddFrameFastener(&frames[0]);
  p.AddSidelapFastener(&sidelaps[0]);
  p.AddSidelapFastener(&sidelaps[1]);
  p.AddSidelapCount(2);
  p.AddSidelapCount(5);
  // The axes give 2 thicknesses × 2 patterns × 1 frame fastener × 2 sidelap fasteners × 2 counts =
  // 16 configurations; rejecting them all tests enumeration alone, so the estimator needs no
  // costs.
  calc.admit = [](const TDiaDesignInput&) { return false; };
  std::vector<long long> progress;
  optimizer.OnProgress = [&](TDiaOptimizer&, long long current, long long total) {
    EXPECT_EQ(total, 16);
    progress.push_back(current);
    return true;
  };
  EXPECT_EQ(optimizer.Run()->Count(), 0);

  std::vector<std::string> order;
  for (const auto& in : calc.seen) {
    // Each code reads thickness, pattern, sidelap fastener, count; the count changes on every step
    // and the thickness only once, after eight.
    order.push_back(std::to_string(in.Thickness == 0.0358) +
                    std::to_string(in.Pattern == &patterns[1]) +
                    std::to_string(in.SidelapFastener == &sidelaps[1]) +
                    std::to_string(int(in.SidelapsPerSpan)));
  }
  const std::vector<std::string> expected{"0002", "0005", "0012", "0015", "0102", "0105",
                                          "0112", "0115", "1002", "1005", "1012", "1015",
                                          "1102", "1105", "1112", "1115"};
  EXPECT_EQ(order, expected);
  // Configuration 8 is the first with the second thickness, so it carries the moment set for
  // thickness index 1, while the one before keeps the default 0.
  EXPECT_EQ(calc.seen[8].PanelMoment, 0.2);
  EXPECT_EQ(calc.seen[7].PanelMoment, 0.0);
  // Progress is reported once per configuration, counting from 1 up to the total.
  EXPECT_EQ(progress.size(), 16u);
  EXPECT_EQ(progress.front(), 1);
  EXPECT_EQ(progress.back(), 16);
}

TEST_F(Optimizer, KeepsTheCheapestSolutionsInCostOrder) {
  SingleConfigurationWithCounts({1, 2, 3, 4});
  optimizer.MaxSolutions = 2;
  // Costs 5, 3, 4, 1 go to counts 1 to 4; only the two cheapest survive, 1 (count 4) and 3 (count
  // 2), cheapest first.
  estimator.costs = {5, 3, 4, 1};
  auto list = optimizer.Run();
  EXPECT_EQ(Costs(*list), (std::vector<double>{1, 3}));
  EXPECT_EQ(list->Items(0)->SidelapsPerSpan, 4);
  EXPECT_EQ(list->Items(1)->SidelapsPerSpan, 2);
}

TEST_F(Optimizer, EqualCostsKeepEnumerationOrderAndAFullListRejectsATie) {
  SingleConfigurationWithCounts({1, 2, 3});
  optimizer.MaxSolutions = 2;
  // With three equal costs and room for two, the earlier configurations stay in order and the
  // third cannot displace either.
  estimator.costs = {7, 7, 7};
  auto list = optimizer.Run();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Items(0)->SidelapsPerSpan, 1);
  EXPECT_EQ(list->Items(1)->SidelapsPerSpan, 2);

  // Resetting next is needed because the first run used up all three costs.
  optimizer.MaxSolutions = 0;  // unlimited
  estimator.next = 0;
  EXPECT_EQ(optimizer.Run()->Count(), 3);
}

TEST_F(Optimizer, OnlyAdmissibleConfigurationsArePriced) {
  SingleConfigurationWithCounts({1, 2, 3, 4});
  // Only counts 3 and 4 pass, so just two estimates are asked for, 10 then 9, and the list
  // reorders them by cost.
  calc.admit = [](const TDiaDesignInput& in) { return in.SidelapsPerSpan >= 3; };
  estimator.costs = {10, 9};
  auto list = optimizer.Run();
  EXPECT_EQ(estimator.next, 2u);
  EXPECT_EQ(Costs(*list), (std::vector<double>{9, 10}));
}

TEST_F(Optimizer, SpacingsGiveFractionalCountsRoundedInTheSolution) {
  auto& p = *optimizer.Params;
  // With UseSpacing the count axis comes from spacings: 48 / 12 = 4, 48 / 18 ≈ 2.67 and 48 / 96 =
  // 0.5 per span.
  p.UseSpacing = true;
  p.AddThickness(0.0295);
  p.AddPattern(&patterns[0]);
  p.AddFrameFastener(&frames[0]);
  p.AddSidelapFastener(&sidelaps[0]);
  p.AddSidelapSpacing(12);
  p.AddSidelapSpacing(18);
  p.AddSidelapSpacing(96);  // 0.5 per span rounds to 0 (half to even)
  estimator.costs = {1, 2, 3};
  auto list = optimizer.Run();
  ASSERT_EQ(calc.seen.size(), 3u);
  EXPECT_EQ(calc.seen[0].SidelapsPerSpan, 4);
  // The calculation sees the exact fractional count; only the stored solution rounds it, 2.67 to
  // 3.
  EXPECT_DOUBLE_EQ(calc.seen[1].SidelapsPerSpan, 48.0 / 18);
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Items(0)->SidelapsPerSpan, 4);
  EXPECT_EQ(list->Items(0)->SidelapSpacing, 12);
  EXPECT_EQ(list->Items(1)->SidelapsPerSpan, 3);
  EXPECT_EQ(list->Items(1)->SidelapSpacing, 18);
  EXPECT_EQ(list->Items(2)->SidelapsPerSpan, 0);
}

TEST_F(Optimizer, CountsStoreTheDerivedSpacing) {
  // Count 3 is stored with spacing 48 / 3 = 16, and count 0 with the full 48.
  SingleConfigurationWithCounts({3, 0});
  estimator.costs = {1, 2};
  auto list = optimizer.Run();
  EXPECT_EQ(list->Items(0)->SidelapSpacing, 16);  // 12 * 4 / 3
  EXPECT_EQ(list->Items(1)->SidelapSpacing, 48);  // no connectors: one span
  EXPECT_EQ(list->Items(0)->DeckThickness, 0.0295);
  EXPECT_EQ(list->Items(0)->Pattern, &patterns[0]);
  EXPECT_EQ(list->Items(0)->FrameFastener, &frames[0]);
  EXPECT_EQ(list->Items(0)->SidelapFastener, &sidelaps[0]);
  ASSERT_NE(list->Items(0)->Result, nullptr);
}

TEST_F(Optimizer, AnEmptyListCalculatesNothing) {
  // An empty count list makes the product of the axis sizes 0, so neither the calculation nor the
  // progress handler runs.
  SingleConfigurationWithCounts({});
  int progressCalls = 0;
  optimizer.OnProgress = [&](TDiaOptimizer&, long long, long long) {
    ++progressCalls;
    return true;
  };
  EXPECT_EQ(optimizer.Params->NumCombinations(), 0);
  EXPECT_EQ(optimizer.Run()->Count(), 0);
  EXPECT_TRUE(calc.seen.empty());
  EXPECT_EQ(progressCalls, 0);
}

TEST_F(Optimizer, NaNCostsFailOnlyWhenCompared) {
  SingleConfigurationWithCounts({1});
  estimator.costs = {kNaN};
  auto list = optimizer.Run();
  // A single NaN cost is kept because nothing is ever compared with it.
  ASSERT_EQ(list->Count(), 1);
  EXPECT_TRUE(std::isnan(list->Items(0)->TotalCost));

  // The count list now holds 1 and 2, so the second NaN must be ordered against the first, which
  // raises EInvalidOp.
  optimizer.Params->AddSidelapCount(2);
  estimator.costs = {kNaN, kNaN};
  estimator.next = 0;
  EXPECT_THROW(optimizer.Run(), EInvalidOp);
}

TEST_F(Optimizer, ProgressHandlerCanCancel) {
  SingleConfigurationWithCounts({1, 2, 3});
  estimator.costs = {1, 2, 3};
  // The handler returns true for 1 and false for 2, so the second configuration is calculated
  // before EOptimizationCancelled is raised, and the third never is.
  optimizer.OnProgress = [](TDiaOptimizer&, long long current, long long) { return current < 2; };
  EXPECT_THROW(optimizer.Run(), EOptimizationCancelled);
  EXPECT_EQ(calc.seen.size(), 2u);
}

// The real calculation and estimator over a zone: every kept solution is admissible and the
// list is sorted by cost.
TEST(OptimizerWithSdiCalculation, FindsTheCheapestAdmissibleConfiguration) {
  testing::DesignCase c;
  c.input.DiaphragmShear = 600;
  c.input.NetUplift = 20;
  // Reports every configuration in SDI scope with no minimum sidelap spacing, so only the strength
  // check decides admissibility.
  struct : ISDIScopeChecker {
    bool CheckSDIScope(const TDiaDesignInput&, double& m) const override {
      m = 0;
      return true;
    }
  } scope;
  TDiaDesignCalcSDI calc(nullptr, &scope);
  TRSMeansCostEstimator estimator;
  estimator.AreaFactor = 1000;
  estimator.LaborFactor = estimator.MaterialFactor = 1;
  // Deck cost values fall by 0.2 every two gauges, from 3.0 at 16 to 2.4 at 22.
  for (int gauge : {16, 18, 20, 22})
    estimator.SetDeckCosts(gauge, 3.0 - 0.2 * (gauge - 16) / 2, 1.0);
  estimator.SetFrameFastenerCosts(c.frame.ID, 0.3, 0.04);
  estimator.SetSidelapCosts(c.sidelap.ID, 0.05, 0.01);

  TDiaOptimizer optimizer;
  *optimizer.Input = c.input;
  optimizer.Calc = &calc;
  optimizer.Estimator = &estimator;
  optimizer.MaxSolutions = 20;
  auto& p = *optimizer.Params;
  const std::pair<double, double> gauges[] = {
      {0.0598, 0.34}, {0.0474, 0.27}, {0.0358, 0.20}, {0.0295, 0.16}};
  // AddThickness returns the new index, which pairs each thickness with its panel moment; with
  // counts 0 to 8 this gives 36 configurations, more than the 20 kept.
  for (const auto& [t, moment] : gauges) p.SetPanelMoment(p.AddThickness(t), moment);
  p.AddPattern(&c.pattern);
  p.AddFrameFastener(&c.frame);
  p.AddSidelapFastener(&c.sidelap);
  for (std::uint16_t n = 0; n <= 8; ++n) p.AddSidelapCount(n);

  auto list = optimizer.Run();
  ASSERT_GT(list->Count(), 0);
  ASSERT_LE(list->Count(), 20);
  for (int i = 0; i < list->Count(); ++i) {
    const TDiaSolution& s = *list->Items(i);
    EXPECT_TRUE(s.Result->IsOk());
    EXPECT_GE(s.Result->DesignShear, 600);
    if (i > 0) {
      EXPECT_LE(list->Items(i - 1)->TotalCost, s.TotalCost);
    }
  }
  // 22 gauge with the fewest admissible connectors is the cheapest here.
  EXPECT_EQ(list->Items(0)->DeckThickness, 0.0295);
}

TEST(Solution, AssignClonesTheResult) {
  TDiaSolution source;
  source.Result = std::make_unique<TDiaDesignResultSDI>();
  source.Result->DesignShear = 812;
  source.TotalCost = 99;
  // Copy construction gives the copy its own Result with the same values rather than sharing the
  // pointer.
  TDiaSolution copy(source);
  ASSERT_NE(copy.Result, nullptr);
  EXPECT_NE(copy.Result.get(), source.Result.get());
  EXPECT_EQ(copy.Result->DesignShear, 812);
  EXPECT_EQ(copy.TotalCost, 99);
  source.Result.reset();
  // Assigning from a solution whose Result is null leaves the copy's Result null as well.
  copy = source;
  EXPECT_EQ(copy.Result, nullptr);
}

}  // namespace
}  // namespace vzdia
