// An optimizer run as the area page starts it: the run calculation keeps values over the
// configurations and several threads share them out, and neither may change a single result.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "EngineFixtures.h"
#include "engine/CorrelationTables.h"
#include "engine/CostEstimator.h"
#include "engine/DesignCalc.h"
#include "engine/Optimizer.h"

namespace vzdia {
namespace {

// Equal as stored: the same bits, so that NaN equals NaN and 0 differs from -0.
void ExpectSame(double a, double b, const std::string& what) {
  // Comparing bit patterns makes two NaNs with the same payload equal and keeps 0 distinct from
  // -0, which == would not.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b))
      << what << ": " << a << " vs " << b;
}

void ExpectSameResult(const TDiaDesignResultSDI& a, const TDiaDesignResultSDI& b,
                      const std::string& where) {
  // Pointers to members let one loop compare every double field bitwise. The flags follow and are
  // compared by value.
  const std::pair<const char*, double TDiaDesignResultSDI::*> fields[] = {
      {"DesignShear", &TDiaDesignResultSDI::DesignShear},
      {"DesignUplift", &TDiaDesignResultSDI::DesignUplift},
      {"DiaphragmShear", &TDiaDesignResultSDI::DiaphragmShear},
      {"NetUplift", &TDiaDesignResultSDI::NetUplift},
      {"B", &TDiaDesignResultSDI::B},
      {"Dn", &TDiaDesignResultSDI::Dn},
      {"CorrelationFactor", &TDiaDesignResultSDI::CorrelationFactor},
      {"G", &TDiaDesignResultSDI::G},
      {"K1", &TDiaDesignResultSDI::K1},
      {"K2", &TDiaDesignResultSDI::K2},
      {"K3", &TDiaDesignResultSDI::K3},
      {"Lambda", &TDiaDesignResultSDI::Lambda},
      {"MinSidelapSpacing", &TDiaDesignResultSDI::MinSidelapSpacing},
      {"n_e", &TDiaDesignResultSDI::n_e},
      {"n_s", &TDiaDesignResultSDI::n_s},
      {"PerimeterDist", &TDiaDesignResultSDI::PerimeterDist},
      {"Qf", &TDiaDesignResultSDI::Qf},
      {"Qs", &TDiaDesignResultSDI::Qs},
      {"Sf", &TDiaDesignResultSDI::Sf},
      {"Sn", &TDiaDesignResultSDI::Sn},
      {"Snb", &TDiaDesignResultSDI::Snb},
      {"Snc", &TDiaDesignResultSDI::Snc},
      {"Sne", &TDiaDesignResultSDI::Sne},
      {"Sni", &TDiaDesignResultSDI::Sni},
      {"Ss", &TDiaDesignResultSDI::Ss},
      {"Tn", &TDiaDesignResultSDI::Tn},
      {"Tnf", &TDiaDesignResultSDI::Tnf},
      {"UtilInter", &TDiaDesignResultSDI::UtilInter},
  };
  for (const auto& [name, field] : fields) ExpectSame(a.*field, b.*field, where + " " + name);
  EXPECT_EQ(a.SidelapGaugeFailed, b.SidelapGaugeFailed) << where;
  EXPECT_EQ(a.SDIScopeFailed, b.SDIScopeFailed) << where;
  EXPECT_EQ(a.Interaction, b.Interaction) << where;
  EXPECT_EQ(a.CorrelationUsed, b.CorrelationUsed) << where;
  EXPECT_EQ(a.TriServBucklingUsed, b.TriServBucklingUsed) << where;
}

void ExpectSameSolutions(const TDiaSolutions& a, const TDiaSolutions& b, const std::string& run) {
  // ASSERT stops the helper before indexing past the shorter list.
  ASSERT_EQ(a.Count(), b.Count()) << run;
  for (int i = 0; i < a.Count(); ++i) {
    const TDiaSolution& x = *a.Items(i);
    const TDiaSolution& y = *b.Items(i);
    const std::string where = run + " solution " + std::to_string(i);
    ExpectSame(x.DeckThickness, y.DeckThickness, where + " DeckThickness");
    EXPECT_EQ(x.Pattern, y.Pattern) << where;
    EXPECT_EQ(x.FrameFastener, y.FrameFastener) << where;
    EXPECT_EQ(x.SidelapFastener, y.SidelapFastener) << where;
    ExpectSame(x.SidelapSpacing, y.SidelapSpacing, where + " SidelapSpacing");
    EXPECT_EQ(x.SidelapsPerSpan, y.SidelapsPerSpan) << where;
    ExpectSame(x.TotalCost, y.TotalCost, where + " TotalCost");
    // Both results must exist before they are dereferenced. The ASSERT returns only from this
    // helper.
    ASSERT_TRUE(x.Result && y.Result) << where;
    ExpectSameResult(*x.Result, *y.Result, where);
  }
}

// A large zone with everything that keeps values over a run: four gauges and a thickness that
// is no gauge, patterns of every warping equation, welds (interaction by powers), power-actuated
// fasteners under the SDI recommendation (minimum spacings, outside rows) and screws, sidelap
// connectors of several gauge ranges, tested correlation rows with minimum spacings, and
// spacings below and above every minimum.
class LargeZone : public ::testing::Test {
 protected:
  LargeZone() {
    panel = testing::WideRibPanel();
    factors = testing::LrfdFactors();
    // Each thickness is paired with its panel moment; AddThickness returns the index that
    // SetPanelMoment takes.
    const std::pair<double, double> thicknesses[] = {
        {0.0474, 0.27}, {0.0358, 0.20}, {0.031, 0.18}, {0.0295, 0.16}, {0.0239, 0.12}};
    for (const auto& [t, moment] : thicknesses) {
      params.SetPanelMoment(params.AddThickness(t), moment);
    }
    for (int id = 1; id <= 6; ++id) {
      auto p = std::make_unique<TFastenerPattern>(testing::Pattern36_7());
      p->ID = id;
      // Even ids have 7 fasteners and odd ids 5. N is 1, 1.5, 1.5, 2, 2, 2.5 for ids 1 to 6, and A
      // cycles 1, 2, 0.
      p->NumFasteners = id % 2 == 0 ? 7 : 5;
      p->XPW_alph2 = 1.0 + 0.2 * id;
      p->N = 1.0 + 0.5 * (id / 2);  // pairs of patterns of the same cost
      p->A = id % 3;
      // The odd warping equations 1, 3, ..., 11, six patterns in all.
      p->EqWarpingConst_ID = id * 2 - 1;  // 1, 3, ..., 11
      params.AddPattern(p.get());
      patterns.push_back(std::move(p));
    }
    struct Frame {
      std::int32_t id;
      std::uint8_t weld;
      std::int32_t strength, flexibility, tensile;
    };
    // The fields are id, weld flag, strength, flexibility and tensile equations. Tensile equation
    // 3 marks the power-actuated fasteners, here ids 2, 3 and 9.
    for (const Frame& f : {Frame{1, 1, 5, 3, 1}, Frame{2, 0, 10, 1, 3}, Frame{3, 0, 11, 2, 3},
                           Frame{7, 0, 16, 4, 2}, Frame{9, 0, 12, 1, 3}, Frame{12, 1, 6, 7, 1}}) {
      auto frame = std::make_unique<TFrameFastener>(testing::PowderActuated());
      frame->ID = f.id;
      frame->IsWeld = f.weld;
      // Welds get 0.625 in.; other fasteners get 0.157 + 0.01 * id, for example 0.247 in. for id
      // 9.
      frame->d = f.weld ? 0.625 : 0.157 + 0.01 * f.id;
      frame->d_h = 0.3;
      frame->EqFastStrength_ID = f.strength;
      frame->EqFlexFactor_ID = f.flexibility;
      frame->EqNomTensileRes_ID = f.tensile;
      params.AddFrameFastener(frame.get());
      frames.push_back(std::move(frame));
    }
    // Gauge ranges for sidelap ids 20 to 23, with strength equations 14 to 17 and flexibility
    // equations 5 to 8.
    const std::int32_t ranges[][2] = {{16, 28}, {18, 22}, {16, 24}, {20, 26}};
    for (int i = 0; i < 4; ++i) {
      auto sidelap = std::make_unique<TSidelapFastener>(testing::SidelapScrew10());
      sidelap->ID = 20 + i;
      sidelap->EqFastStrength_ID = 14 + i;
      sidelap->EqFlexFactor_ID = 5 + i;
      sidelap->FromGauge = ranges[i][0];
      sidelap->ToGauge = ranges[i][1];
      params.AddSidelapFastener(sidelap.get());
      sidelaps.push_back(std::move(sidelap));
    }
    // 17 spacings from 4 to 36 in.
    for (double spacing = 4; spacing <= 36; spacing += 2) params.AddSidelapSpacing(spacing);
    params.UseSpacing = true;

    // 3 frames * 3 sidelaps * 3 gauges = 27 rows. Sidelap 23 and gauges outside 20 to 24 have no
    // row, so the calculation also meets configurations without tested values.
    for (int frame : {2, 3, 9}) {
      for (int s = 0; s < 3; ++s) {
        for (int gauge : {20, 22, 24}) {
          TVZCRow row;
          row.FrameFastener_ID = frame;
          row.Panel_ID = panel.ID;
          row.SidelapFastener_ID = 20 + s;
          row.PanelThicknessGauge = gauge;
          row.SupportThicknessFrom = 0.125;
          row.SupportThicknessTo = 0.375;
          row.Pattern_PanelWidth = 36;
          // Rows for frame 9 need the 5-fastener patterns; rows for the other frames need the
          // 7-fastener ones.
          row.Pattern_NumFasteners = frame == 9 ? 5 : 7;
          row.MinSpan = 3;
          // For example, frame 2, sidelap 20 and gauge 22 give Q_f = 1800 - 440 = 1360. Minimum
          // spacings are 6, 12 and 18 in.
          row.Q_f = 1800.0 + 100 * s - 20 * gauge;
          row.Q_s = 600.0 + 50 * s;
          row.CorrelationFactor = 0.9 + 0.02 * s;
          row.NomTensileResistance = 1200.0 + 10 * gauge;
          row.MinSidelapSpacing = 6.0 * (1 + s);
          correlation.AddRow(row);
        }
      }
    }
    // 4 frames * 4 gauges * 2 fastener counts = 32 scope rows.
    for (int frame : {1, 2, 3, 9}) {
      for (int gauge : {18, 20, 22, 24}) {
        for (int fasteners : {5, 7}) {
          TSDIScopeRow row;
          row.FrameFastener_ID = frame;
          row.PanelThicknessGauge = gauge;
          row.SupportThicknessFrom = 0.125;
          row.SupportThicknessTo = 0.375;
          row.Pattern_PanelWidth = 36;
          row.Pattern_NumFasteners = fasteners;
          // The minimum is left empty when the sum is divisible by 4, for example frame 1, gauge
          // 20 and 7 fasteners (28). Otherwise gauge 22 gives 4 + 2 * 3 = 10 in.
          if ((frame + gauge + fasteners) % 4 != 0) row.MinSidelapSpacing = 4.0 + gauge % 5 * 3;
          scope.AddRow(row);
        }
      }
    }

    estimator.AreaFactor = 2400;
    estimator.LaborType = 0;
    estimator.LaborFactor = 1.02;
    estimator.MaterialFactor = 0.98;
    // For example, 22 ga costs 3.2 - 2.2 = 1.0 and 24 ga costs 0.8.
    for (int gauge : {16, 18, 20, 22, 24}) estimator.SetDeckCosts(gauge, 3.2 - 0.1 * gauge, 0.6);
    // Power-actuated fasteners of one price and connectors of one price, so that equal costs
    // occur.
    for (const auto& frame : frames) {
      const bool powderActuated = frame->EqNomTensileRes_ID == 3;
      estimator.SetFrameFastenerCosts(frame->ID, powderActuated ? 0.12 : 0.3 + 0.05 * frame->ID,
                                      powderActuated ? 0.004 : 0.002 * frame->ID);
    }
    // Sidelap ids 20 and 21 cost 0.04, ids 22 and 23 cost 0.05.
    for (int i = 0; i < 4; ++i) estimator.SetSidelapCosts(20 + i, 0.04 + 0.01 * (i / 2), 0.003);

    input.Construction = 0;
    input.DesignMethod = 0;
    input.RelevantLoads = 1;
    input.DiaphragmShear = 450;
    input.NetUplift = 18;
    input.Panel = &panel;
    input.SafetyFactors = &factors;
    input.Span = 6;
    input.SupportThickness = 0.25;
  }

  // The optimizer over the zone, ready to run.
  std::unique_ptr<TDiaOptimizer> NewOptimizer(int jobs, int maxSolutions) {
    // Input and Params are copied into the optimizer's own objects, while the calculation and
    // estimator are shared by pointer with the fixture.
    auto optimizer = std::make_unique<TDiaOptimizer>();
    *optimizer->Input = input;
    *optimizer->Params = params;
    optimizer->Calc = &calc;
    optimizer->Estimator = &estimator;
    optimizer->MaxSolutions = maxSolutions;
    optimizer->Jobs = jobs;
    return optimizer;
  }

  TDeckPanel panel;
  TDiaSafetyFactorTable factors;
  std::vector<std::unique_ptr<TFastenerPattern>> patterns;
  std::vector<std::unique_ptr<TFrameFastener>> frames;
  std::vector<std::unique_ptr<TSidelapFastener>> sidelaps;
  TDiaOptimizerParams params;
  TVZCTable correlation;
  TSDIScopeTable scope;
  // The calculation reads the fixture's correlation and scope tables.
  TDiaDesignCalcSDI calc{&correlation, &scope};
  TRSMeansCostEstimator estimator;
  TDiaDesignInput input;
};

// The optimizer only walks the configurations here. A fresh calculation gives each expected
// result, and the run calculation, which keeps values from one configuration to the next, must
// give the same bits.
TEST_F(LargeZone, RunCalculationGivesEveryResultOfTheCalculation) {
  const auto optimizer = NewOptimizer(1, 0);
  const auto run = calc.NewRunCalc();
  TDiaDesignCalcSDI plain(&correlation, &scope);
  int correlated = 0, outside = 0, gaugeFailed = 0, admissible = 0;
  for (optimizer->Reset(); optimizer->HasMore(); optimizer->Next()) {
    const auto expected = plain.CalculateSDI(optimizer->Input.get());
    const auto* actual =
        dynamic_cast<const TDiaDesignResultSDI*>(run->Calculate(*optimizer->Input));
    ASSERT_TRUE(expected && actual);
    ExpectSameResult(*actual, *expected, "configuration " + std::to_string(optimizer->Current()));
    correlated += expected->CorrelationUsed;
    outside += expected->SDIScopeFailed;
    gaugeFailed += expected->SidelapGaugeFailed;
    admissible += expected->IsOk();
  }
  // The zone reaches every path it is meant to.
  EXPECT_GT(correlated, 0);
  EXPECT_GT(outside, 0);
  EXPECT_GT(gaugeFailed, 0);
  // The counters prove that the zone reaches correlated rows, scope failures, gauge failures and
  // more than 100 admissible configurations.
  EXPECT_GT(admissible, 100);
}

TEST_F(LargeZone, OneThreadKeepsTheCheapestInEnumerationOrder) {
  // The cheapest admissible configurations by a stable sort of all of them.
  struct Priced {
    double cost;
    long long number;
  };
  // Cost and configuration number of every admissible configuration. A stable sort by cost keeps
  // equal costs in enumeration order, and that is the order one thread must keep.
  std::vector<Priced> all;
  const auto enumeration = NewOptimizer(1, 0);
  TDiaDesignCalcSDI plain(&correlation, &scope);
  for (enumeration->Reset(); enumeration->HasMore(); enumeration->Next()) {
    const auto result = plain.CalculateSDI(enumeration->Input.get());
    if (result->IsOk()) {
      all.push_back(
          {estimator.Estimate(*enumeration->Input, result.get()), enumeration->Current()});
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Priced& a, const Priced& b) { return a.cost < b.cost; });

  const auto optimizer = NewOptimizer(1, 20);
  const auto list = optimizer->Run();
  ASSERT_EQ(list->Count(), 20);
  for (int i = 0; i < 20; ++i) {
    // The configuration of each solution, found again by its number.
    TDiaOptimizer position;
    *position.Params = params;
    *position.Input = input;
    position.Reset();
    while (position.Current() < all[i].number) position.Next();
    const TDiaSolution& s = *list->Items(i);
    EXPECT_EQ(s.TotalCost, all[i].cost) << i;
    EXPECT_EQ(s.DeckThickness, position.Input->Thickness) << i;
    EXPECT_EQ(s.Pattern, position.Input->Pattern) << i;
    EXPECT_EQ(s.FrameFastener, position.Input->FrameFastener) << i;
    EXPECT_EQ(s.SidelapFastener, position.Input->SidelapFastener) << i;
  }
  // The zone has equal costs among the kept ones.
  EXPECT_TRUE(
      std::adjacent_find(all.begin(), all.begin() + 20, [](const Priced& a, const Priced& b) {
        return a.cost == b.cost;
      }) != all.begin() + 20);
}

TEST_F(LargeZone, SeveralThreadsGiveTheSolutionsOfOneThread) {
  // For a limit of 20 and for 0, runs on 2, 3 and 8 threads must give the same solutions as one
  // thread.
  for (int maxSolutions : {20, 0}) {
    const auto single = NewOptimizer(1, maxSolutions);
    long long singleCalls = 0;
    // Progress must come in order, 1, 2, 3, ..., one call per configuration.
    single->OnProgress = [&](TDiaOptimizer&, long long current, long long) {
      EXPECT_EQ(current, ++singleCalls);
      return true;
    };
    const auto expected = single->Run();
    for (int jobs : {2, 3, 8}) {
      const auto parallel = NewOptimizer(jobs, maxSolutions);
      long long calls = 0;
      parallel->OnProgress = [&](TDiaOptimizer&, long long current, long long total) {
        EXPECT_EQ(current, ++calls);
        // The total reported is the number of combinations of the parameters.
        EXPECT_EQ(total, params.NumCombinations());
        return true;
      };
      const auto actual = parallel->Run();
      const std::string run =
          std::to_string(jobs) + " jobs, at most " + std::to_string(maxSolutions);
      ExpectSameSolutions(*actual, *expected, run);
      EXPECT_EQ(calls, singleCalls) << run;
      // After the run, the optimizer's position and the input it leaves behind must also match the
      // single-thread run.
      EXPECT_EQ(parallel->Current(), single->Current()) << run;
      ExpectSame(parallel->Input->SidelapsPerSpan, single->Input->SidelapsPerSpan, run);
    }
  }
}

TEST_F(LargeZone, CancelStopsARunOnSeveralThreads) {
  const auto optimizer = NewOptimizer(2, 20);
  long long calls = 0;
  optimizer->OnProgress = [&](TDiaOptimizer&, long long current, long long) {
    ++calls;
    // Returning false at the 1000th call cancels the run. Exactly 1000 calls must have been made,
    // and Run throws EOptimizationCancelled.
    return current < 1000;
  };
  EXPECT_THROW(optimizer->Run(), EOptimizationCancelled);
  EXPECT_EQ(calls, 1000);
}

// A calculation and an estimator that may run on several threads, scripted by the sidelap
// count of a configuration: what it admits, what that costs and where it fails.
struct ScriptedZone {
  // Each configuration is known only by its sidelap count n. admit, cost and the two failure
  // counts decide what happens to it, and -1 means never fail.
  std::function<bool(int)> admit = [](int) { return true; };
  std::function<double(int)> cost = [](int n) { return n; };
  int failAt = -1;
  int costFailsAt = -1;

  struct Calc : TDiaDesignCalc {
    const ScriptedZone* zone;
    std::unique_ptr<TDiaDesignResult> Calculate(const TDiaDesignInput* input) override {
      const int n = static_cast<int>(input->SidelapsPerSpan);
      // The calculation throws at the scripted count, so error handling can be tested at a chosen
      // configuration.
      if (n == zone->failAt) throw EZeroDivide();
      auto result = std::make_unique<TDiaDesignResultSDI>();
      // admit(n) chooses DesignShear 1.0 or -1.0, the only difference between admitted and
      // rejected results here. Qf records n.
      result->DesignShear = zone->admit(n) ? 1.0 : -1.0;
      result->Qf = n;
      return result;
    }
    bool RunsInParallel() const override { return true; }
  } calc;
  struct Estimator : TDiaCostEstimator {
    const ScriptedZone* zone;
    double Estimate(const TDiaDesignInput& input, const TDiaDesignResult*) override {
      const int n = static_cast<int>(input.SidelapsPerSpan);
      if (n == zone->costFailsAt) throw EArgumentError("no cost");
      return zone->cost(n);
    }
    bool RunsInParallel() const override { return true; }
  } estimator;

  TFastenerPattern pattern;
  TFrameFastener frame;
  TSidelapFastener sidelap;

  // The solutions' counts of a run over the counts 0 ... 2999, or the name of the error; then
  // the progress calls made.
  std::string Run(int jobs, int maxSolutions) {
    // The nested calculation and estimator reach the script through these pointers, so they are
    // set before each run.
    calc.zone = this;
    estimator.zone = this;
    TDiaOptimizer optimizer;
    optimizer.Calc = &calc;
    optimizer.Estimator = &estimator;
    optimizer.MaxSolutions = maxSolutions;
    optimizer.Jobs = jobs;
    optimizer.Input->Span = 4;
    auto& p = *optimizer.Params;
    p.AddThickness(0.0295);
    p.AddPattern(&pattern);
    p.AddFrameFastener(&frame);
    p.AddSidelapFastener(&sidelap);
    // One thickness, pattern, frame and sidelap record, so the 3000 configurations differ only in
    // n = 0 to 2999.
    for (int n = 0; n < 3000; ++n) p.AddSidelapCount(static_cast<std::uint16_t>(n));
    long long calls = 0;
    optimizer.OnProgress = [&calls](TDiaOptimizer&, long long current, long long) {
      // A progress call out of order returns false and cancels the run, so the outcome string
      // shows it.
      return current == ++calls;
    };
    std::string outcome;
    try {
      const auto list = optimizer.Run();
      for (int i = 0; i < list->Count(); ++i) {
        outcome += std::to_string(list->Items(i)->SidelapsPerSpan) + " ";
      }
    } catch (const std::exception& e) {
      // An error becomes its type name, so runs are compared by which error they raise.
      outcome = typeid(e).name();
    }
    // The outcome string also holds the number of progress calls made.
    return outcome + "; " + std::to_string(calls) + " progress calls";
  }
};

// For each script, with a limit of 3 and of 0, runs on 2 and 5 threads must produce the same
// string as one thread: the same solutions in the same order, or the same error, and the same
// number of progress calls.
TEST(OptimizerOnSeveralThreads, RaisesAndKeepsWhatOneThreadRaisesAndKeeps) {
  static const double nan = testing::kNaN;
  struct Case {
    const char* name;
    std::function<bool(int)> admit;
    std::function<double(int)> cost;
    int failAt;
    int costFailsAt = -1;
  };
  // The cases place NaN costs, calculation errors and estimator errors before, after and among the
  // admissible configurations, and at the start and end of the range of counts.
  const Case cases[] = {
      {"equal costs in every block", [](int) { return true; }, [](int n) { return n % 7; }, -1},
      {"a NaN cost alone", [](int n) { return n == 2500; }, [](int) { return nan; }, -1},
      {"a NaN cost first, another admissible in a later block",
       [](int n) { return n == 100 || n == 2900; }, [](int n) { return n == 100 ? nan : 1.0; }, -1},
      {"a NaN cost first, another admissible in its block",
       [](int n) { return n == 1500 || n == 1501; }, [](int n) { return n == 1500 ? nan : 1.0; },
       -1},
      {"a NaN cost after the first admissible", [](int n) { return n % 500 == 3; },
       [](int n) { return n == 2003 ? nan : 10.0 - n % 9; }, -1},
      {"an error in a later block", [](int) { return true; }, [](int n) { return n % 13; }, 2700},
      {"an error before a NaN cost", [](int n) { return n > 10; },
       [](int n) { return n == 2000 ? nan : 5.0; }, 1200},
      {"a NaN cost before an error", [](int n) { return n > 10; },
       [](int n) { return n == 900 ? nan : 5.0; }, 1200},
      {"nothing admissible", [](int) { return false; }, [](int) { return 1.0; }, -1},
      {"the estimator failing in a later block", [](int) { return true; },
       [](int n) { return n % 11; }, -1, 2100},
      {"a NaN cost first, the estimator failing at the next admissible",
       [](int n) { return n == 100 || n == 1800; }, [](int) { return nan; }, -1, 1800},
      {"a NaN cost first, the calculation failing at the next admissible",
       [](int n) { return n == 100 || n == 1800; }, [](int) { return nan; }, 1800},
  };
  for (const Case& c : cases) {
    for (int maxSolutions : {3, 0}) {
      ScriptedZone zone;
      zone.admit = c.admit;
      zone.cost = c.cost;
      zone.failAt = c.failAt;
      zone.costFailsAt = c.costFailsAt;
      const std::string expected = zone.Run(1, maxSolutions);
      for (int jobs : {2, 5}) {
        EXPECT_EQ(zone.Run(jobs, maxSolutions), expected)
            << c.name << ", " << jobs << " jobs, at most " << maxSolutions;
      }
    }
  }
}

}  // namespace
}  // namespace vzdia
