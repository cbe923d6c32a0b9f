/*
 * Checks the free engine equations against hand-worked numbers for every equation id: fastener
 * strength, fastener flexibility, the deck warping constant and nominal tensile resistance with
 * its report terms. Each fastener is a bare record from FastenerWith, whose ids select the
 * equations, and the wide rib panel supplies Fu and Fy. Unknown ids and null records give NaN,
 * except the tensile equations, which give 0. Invalid arithmetic, such as a NaN or zero thickness,
 * throws instead. Most tolerances are relative to the expected value.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/DesignCalc.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

using testing::kNaN;

// A flexibility id of 0 selects no equation, and the default diameter of 0.19 in. is the #10
// screw's.
TFastener FastenerWith(int strengthId, int flexId = 0, double d = 0.19) {
  TFastener f;
  f.EqFastStrength_ID = strengthId;
  f.EqFlexFactor_ID = flexId;
  f.d = d;
  return f;
}

// Hand-worked values at 20 gauge (t = 0.0358 in.), Fu 45 ksi, Fy 33 ksi, d = 0.19 in.
TEST(FastenerStrength, EveryEquationAtTwentyGauge) {
  const TDeckPanel panel = testing::WideRibPanel();
  const struct {
    int id;
    double kip;
  } table[] = {{1, 1.93302816},
               {2, 1.79495472},
               {3, 1.874147184},
               {4, 1.64521764},
               {5, 2.08824264},
               {6, 2.53126764},
               {7, 1.23308625},
               {8, 1.8369875},
               {9, 1.7341162},
               {10, 1.8280196},
               {11, 0.070634279954019788},
               {12, 0.079068087463523687},
               {13, 2.2509608},
               {14, 1.62236292},
               {15, 0.78223},
               {16, 0.40988673},
               {17, 0.3075936}};
  for (const auto& row : table) {
    const TFastener f = FastenerWith(row.id);
    // The tolerance scales with the value, about 12 significant digits.
    EXPECT_NEAR(FastenerStrength(&f, &panel, 0.0358), row.kip, 1e-12 * row.kip) << row.id;
  }
}

// Equations 10 to 13 have a thin branch below 0.028 in. and a thick branch from 0.028 in. They are
// defined up to 0.06 in. inclusive and give NaN above it. For example, equation 10 at 0.028 gives
// 55 * 0.028 * 0.944 = 1.45376.
TEST(FastenerStrength, TwoRegimeEquationsSwitchAtThickness0028AndEndAt006) {
  const TDeckPanel panel = testing::WideRibPanel();
  const struct {
    int id;
    double thin;      // at t = 0.02
    double atSwitch;  // thick branch at t = 0.028
  } table[] = {{10, 0.9296, 55 * 0.028 * (1 - 0.056)},
               {11, 1.05, 0.0},
               {12, 1.0556, 0.0},
               {13, 0.8988, 55 * 0.028 * (1 + 0.112)}};
  for (const auto& row : table) {
    const TFastener f = FastenerWith(row.id);
    EXPECT_NEAR(FastenerStrength(&f, &panel, 0.02), row.thin, 1e-12) << row.id;
    // For 11 and 12, atSwitch is 0, which skips the check at the switch.
    if (row.atSwitch > 0) {
      EXPECT_NEAR(FastenerStrength(&f, &panel, 0.028), row.atSwitch, 1e-12);
    }
    EXPECT_FALSE(std::isnan(FastenerStrength(&f, &panel, 0.06))) << row.id;
    EXPECT_TRUE(std::isnan(FastenerStrength(&f, &panel, 0.0601))) << row.id;
  }
  // The thick-deck branch of 11 starts far below the thin-deck value: kept as the catalog
  // never assigns it.
  const TFastener eq11 = FastenerWith(11);
  EXPECT_LT(FastenerStrength(&eq11, &panel, 0.028), 0.1);
}

TEST(FastenerStrength, UnknownEquationOrNoFastenerGivesNaN) {
  const TDeckPanel panel = testing::WideRibPanel();
  // These ids lie outside the defined range of 1 to 17.
  for (int id : {0, 18, -1}) {
    const TFastener f = FastenerWith(id);
    EXPECT_TRUE(std::isnan(FastenerStrength(&f, &panel, 0.0358))) << id;
  }
  EXPECT_TRUE(std::isnan(FastenerStrength(nullptr, &panel, 0.0358)));
  const TFastener eq10 = FastenerWith(10);
  // A NaN thickness throws EInvalidOp instead of passing NaN through.
  EXPECT_THROW(FastenerStrength(&eq10, &panel, kNaN), EInvalidOp);
}

TEST(FastenerFlexibility, EveryEquationAtTwentyGauge) {
  const struct {
    int id;
    double inPerKip;
  } table[] = {{1, 0.0039638731693626746}, {2, 0.0066064552822711247}, {3, 0.006077938859689434},
               {4, 0.0068707134935619687}, {5, 0.013212910564542249},  {6, 0.015855492677450699},
               {7, 0.0062205093430864429}, {8, 0.15855492677450697}};
  for (const auto& row : table) {
    const TFastener f = FastenerWith(0, row.id);
    EXPECT_NEAR(FastenerFlexibility(&f, 0.0358), row.inPerKip, 1e-13 * row.inPerKip) << row.id;
  }
  const TFastener none = FastenerWith(0, 0);
  EXPECT_TRUE(std::isnan(FastenerFlexibility(&none, 0.0358)));
  EXPECT_TRUE(std::isnan(FastenerFlexibility(nullptr, 0.0358)));
  const TFastener eq1 = FastenerWith(0, 1);
  // A zero thickness throws EZeroDivide and a negative one throws EInvalidOp.
  EXPECT_THROW(FastenerFlexibility(&eq1, 0.0), EZeroDivide);
  EXPECT_THROW(FastenerFlexibility(&eq1, -0.01), EInvalidOp);
}

// AISI S310 gives D = 1235 in. (22 ga) and 924 in. (20 ga) for a 1.5 in. wide rib deck with
// fasteners in every valley; the method's warping constant must lie within 1 %.
TEST(WarpingConstant, WideRibDeckMatchesPublishedValues) {
  const TDeckPanel panel = testing::WideRibPanel();
  const TFastenerPattern pattern = testing::Pattern36_7();
  // The tolerances are 1 % of the published values. The third check pins the method's exact
  // result, 10.24 below 1235.
  EXPECT_NEAR(WarpingConstant(&panel, &pattern, 0.0295), 1235, 12.35);
  EXPECT_NEAR(WarpingConstant(&panel, &pattern, 0.0358), 924, 9.24);
  EXPECT_NEAR(WarpingConstant(&panel, &pattern, 0.0295), 1224.7627131896713, 1e-9);
}

TEST(WarpingConstant, CombinationsUseExactFractions) {
  const TDeckPanel panel = testing::WideRibPanel();
  TFastenerPattern pattern = testing::Pattern36_7();
  double D[5];
  // D is indexed by equation id, and D[0] stays unused.
  for (int id = 1; id <= 4; ++id) {
    pattern.EqWarpingConst_ID = id;
    D[id] = WarpingConstant(&panel, &pattern, 0.0358);
  }
  const struct {
    int id;
    double expected;
  } table[] = {{5, D[1] / 3 + 2 * D[2] / 3},
               {6, 0.4 * D[1] + 0.6 * D[3]},
               {7, 0.4 * D[2] + 0.6 * D[3]},
               {8, 4 * D[2] / 7 + 3 * D[3] / 7},
               {9, 6 * D[3] / 7 + D[2] / 7},
               {10, 3 * D[3] / 7 + 4 * D[4] / 7},
               {11, 4 * D[2] / 7 + 3 * D[3] / 7},
               {0, 0.0},
               {12, 0.0}};
  for (const auto& row : table) {
    pattern.EqWarpingConst_ID = row.id;
    EXPECT_DOUBLE_EQ(WarpingConstant(&panel, &pattern, 0.0358), row.expected) << row.id;
  }
  // Every second, third, fourth valley: each sparser pattern warps more.
  EXPECT_LT(D[1], D[2]);
  EXPECT_LT(D[2], D[3]);
  EXPECT_LT(D[3], D[4]);
  // A missing panel or pattern gives NaN.
  EXPECT_TRUE(std::isnan(WarpingConstant(nullptr, &pattern, 0.0358)));
  EXPECT_TRUE(std::isnan(WarpingConstant(&panel, nullptr, 0.0358)));
}

TEST(NominalTensileResistance, EquationsByFastener) {
  testing::DesignCase c;
  c.input.Thickness = 0.0358;

  c.frame.EqNomTensileRes_ID = 1;  // weld, d = 0.625
  EXPECT_NEAR(NominalTensileResistance(c.input), 1412.0348429752062, 1e-9);

  // The bearing diameter is max(0.145, 0.6) capped at 0.5. Pull-over 1.5 * 0.0358 * 0.5 * 45 *
  // 1000 = 1208.25 is below pull-out 0.85 * 0.25 * 0.145 * 65000 = 2002.8, so pull-over governs.
  c.frame.EqNomTensileRes_ID = 2;  // screw: d' = max(d, d_h), at most 0.5
  c.frame.d = 0.145;
  c.frame.d_h = 0.6;
  EXPECT_NEAR(NominalTensileResistance(c.input), 1.5 * 0.0358 * 0.5 * 45 * 1000, 1e-9);
  // With a 0.05 in. support, pull-out falls to 400.5625 and governs.
  c.input.SupportThickness = 0.05;
  EXPECT_NEAR(NominalTensileResistance(c.input), 0.85 * 0.05 * 0.145 * 65000, 1e-9);

  c.frame.EqNomTensileRes_ID = 3;  // washer diameter, at most 0.5
  c.frame.d_w = 0.472;
  EXPECT_NEAR(NominalTensileResistance(c.input), 1292.6664, 1e-9);
  c.frame.d_w = 0.75;
  // 1369.35 is 1292.6664 * 0.5 / 0.472: the resistance scales with the washer diameter, which is
  // capped at 0.5.
  EXPECT_NEAR(NominalTensileResistance(c.input), 1369.35, 1e-9);

  // Ids outside 1 to 3 give 0, not NaN.
  for (int id : {0, 4}) {
    c.frame.EqNomTensileRes_ID = id;
    EXPECT_EQ(NominalTensileResistance(c.input), 0.0);
  }
}

// The terms the report prints are those the resistance is formed from.
TEST(NominalTensileResistance, TermsOfEachEquation) {
  testing::DesignCase c;
  c.input.Thickness = 0.0358;
  c.frame.EqNomTensileRes_ID = 1;  // weld, d = 0.625
  TTensileResistanceTerms weld = NominalTensileResistanceTerms(c.input);
  EXPECT_EQ(weld.Tnf, NominalTensileResistance(c.input));
  EXPECT_DOUBLE_EQ(weld.EffectiveDiameter, 0.55 * 0.625);
  EXPECT_DOUBLE_EQ(weld.DiameterLessThickness, 0.625 - 0.0358);
  // The terms that an equation does not use are NaN, so the report can tell which terms to print.
  EXPECT_TRUE(std::isnan(weld.BearingDiameter));
  EXPECT_TRUE(std::isnan(weld.PullOut));

  c.frame.EqNomTensileRes_ID = 2;
  c.frame.d = 0.145;
  c.frame.d_h = 0.6;
  c.input.SupportThickness = 0.05;
  TTensileResistanceTerms screw = NominalTensileResistanceTerms(c.input);
  EXPECT_EQ(screw.BearingDiameter, 0.5);
  EXPECT_DOUBLE_EQ(screw.PullOut, 0.85 * 0.05 * 0.145 * kSupportSteelStrength);
  EXPECT_DOUBLE_EQ(screw.PullOver, 1.5 * 0.0358 * 0.5 * 45 * 1000);
  // The screw resistance is the smaller of pull-out and pull-over.
  EXPECT_EQ(screw.Tnf, std::min(screw.PullOut, screw.PullOver));
  EXPECT_TRUE(std::isnan(screw.EffectiveDiameter));

  c.frame.EqNomTensileRes_ID = 3;
  c.frame.d_w = 0.472;
  TTensileResistanceTerms washer = NominalTensileResistanceTerms(c.input);
  EXPECT_EQ(washer.BearingDiameter, 0.472);
  EXPECT_EQ(washer.Tnf, NominalTensileResistance(c.input));
  EXPECT_TRUE(std::isnan(washer.PullOver));
}

}  // namespace
}  // namespace vzdia
