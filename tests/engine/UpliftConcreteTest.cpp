/*
 * Checks how the SDI calculation gets uplift strength from a fastener's tensile resistance and
 * combines uplift with shear. It also checks concrete-filled deck against hand-worked values. The
 * Uplift fixture fixes a 5 ft span and both uplift factors at 0.5. Each Calc call sets the weld
 * flag and the loads, then builds a new calculator over a provider that always returns the same
 * tested data. The concrete fixture describes one filled-deck case, which each test varies one
 * input at a time.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/DesignCalc.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

using testing::DesignCase;

struct NoScope : ISDIScopeChecker {
  bool CheckSDIScope(const TDiaDesignInput&, double& MinSidelapSpacing) const override {
    MinSidelapSpacing = 0;
    return true;
  }
};

// Tested data with a tensile resistance of 1000 lb: with k = 6, a 36 in. panel and a 5 ft span
// the nominal uplift strength is 6 * 1000 / (3 * 5) = 400 psf, designed (factor 0.5) 200 psf.
struct TensileData : IVZCDataProvider {
  bool GetVZCData(const TDiaDesignInput&, double& Q_f, double& Q_s, double& CorrelationFactor,
                  double& NomTensileResistance, double& MinSidelapSpacing) const override {
    Q_f = 1.8;
    Q_s = 0.7;
    CorrelationFactor = 1.0;
    NomTensileResistance = 1000;
    MinSidelapSpacing = 0;
    return true;
  }
};

class Uplift : public ::testing::Test {
 protected:
  Uplift() {
    c.input.Span = 5;
    c.factors.SetUpliftFactor(0, 0.5);
    c.factors.SetUpliftFactor(1, 0.5);
  }
  std::unique_ptr<TDiaDesignResultSDI> Calc(double shear, double uplift, std::uint8_t isWeld) {
    c.frame.IsWeld = isWeld;
    c.input.DiaphragmShear = shear;
    c.input.NetUplift = uplift;
    TDiaDesignCalcSDI calc(&tensile, &scope);
    return calc.CalculateSDI(&c.input);
  }
  DesignCase c;
  TensileData tensile;
  NoScope scope;
};

TEST_F(Uplift, DesignUpliftFromTensileResistance) {
  auto r = Calc(0, 0, 0);
  EXPECT_EQ(r->Tnf, 1000);
  EXPECT_DOUBLE_EQ(r->Tn, 400);
  EXPECT_DOUBLE_EQ(r->DesignUplift, 200);
  // Welded, k_weld 3 gives 3 * 1000 / 15 = 200 psf nominal and 100 psf designed.
  c.pattern.k_weld = 3;
  EXPECT_DOUBLE_EQ(Calc(0, 0, 1)->DesignUplift, 100);
}

TEST_F(Uplift, InteractionThresholdForMechanicalFasteners) {
  const struct {
    double uplift;
    bool interaction;
  } table[] = {{30.0, false}, {30.02, true}, {10.0, false}};
  for (const auto& row : table) {
    auto r = Calc(300, row.uplift, 0);
    EXPECT_EQ(r->Interaction, row.interaction) << row.uplift;
    // The combined ratio 0.85 v + u is reported even when the case is not flagged as interaction.
    EXPECT_DOUBLE_EQ(r->UtilInter, 0.85 * 300 / r->DesignShear + row.uplift / 200) << row.uplift;
  }
}

TEST_F(Uplift, WeldedInteractionUsesPowersOfOneAndAHalf) {
  auto r = Calc(300, 60, 1);
  const double u = 60.0 / 200, v = 300 / r->DesignShear;
  EXPECT_DOUBLE_EQ(r->UtilInter, std::pow(v, 1.5) + std::pow(u, 1.5));
  EXPECT_TRUE(r->Interaction);                  // 0.3^1.5 = 0.164 > 0.15
  EXPECT_FALSE(Calc(300, 50, 1)->Interaction);  // 0.25^1.5 = 0.125
}

TEST_F(Uplift, FullUpliftUtilizationZeroesTheShearStrength) {
  // An uplift of 200 equals the design uplift, so u = 1, and that uses up the whole welded shear
  // strength.
  auto r = Calc(300, 200, 1);
  EXPECT_EQ(r->DesignShear, 0);
  EXPECT_TRUE(r->Interaction);
  EXPECT_FALSE(r->IsOk());
}

TEST_F(Uplift, NoInteractionWithoutUpliftOrShear) {
  for (const auto& [shear, uplift] : {std::pair{500.0, 0.0}, std::pair{0.0, 150.0}}) {
    auto r = Calc(shear, uplift, 0);
    EXPECT_FALSE(r->Interaction);
    // With only one of the two loads, the ratio stays 0 instead of being taken from the single
    // term.
    EXPECT_EQ(r->UtilInter, 0);
  }
}

TEST_F(Uplift, InteractionAboveOneFailsButKeepsTheShearStrength) {
  auto alone = Calc(0, 0, 0);
  auto r = Calc(alone->DesignShear * 0.9, 100, 0);  // 0.85 * 0.9 + 0.5 > 1
  EXPECT_GT(r->UtilInter, 1);
  // A ratio above 1 fails the check but does not reduce the design shear.
  EXPECT_EQ(r->DesignShear, alone->DesignShear);
  EXPECT_FALSE(r->IsOk());
}

TEST(UpliftWithoutTensileEquation, GivesZeroAndDividesByZeroUnderLoad) {
  DesignCase c;
  c.frame.EqNomTensileRes_ID = 7;
  NoScope scope;
  TDiaDesignCalcSDI calc(nullptr, &scope);
  auto r = calc.CalculateSDI(&c.input);
  // Equation 7 with no provider gives no tensile resistance, so all uplift values come out 0
  // without error.
  EXPECT_EQ(r->Tnf, 0);
  EXPECT_EQ(r->Tn, 0);
  EXPECT_EQ(r->DesignUplift, 0);
  c.input.DiaphragmShear = 200;
  c.input.NetUplift = 20;
  // Under load, u = 20 / 0 is formed, and the zero design uplift throws.
  EXPECT_THROW(calc.CalculateSDI(&c.input), EZeroDivide);
}

// Concrete-filled deck: 20 ga wide rib with 2.5 in. of normal weight concrete (f'c 3000 psi)
// over the top, a power-actuated fastener, three #10 screws per 8 ft span, LRFD 0.70.
class ConcreteFilled : public ::testing::Test {
 protected:
  ConcreteFilled() {
    c.frame = testing::PowderActuated();
    c.input.Construction = 1;
    c.input.Thickness = 0.0358;
    c.input.Span = 8;
    c.input.SidelapsPerSpan = 3;
    c.input.FillMat = 3;
    c.input.FillMatThickness = 2.5;
    c.input.FillMatCompStrength = 3000;
    c.input.DiaphragmShear = 1500;
  }
  std::unique_ptr<TDiaDesignResultSDI> Calc() {
    TDiaDesignCalcSDI calc(nullptr, nullptr);  // neither lookup is asked
    return calc.CalculateSDI(&c.input);
  }
  DesignCase c;
};

TEST_F(ConcreteFilled, MatchesHandWorkedValues) {
  auto r = Calc();
  // The tolerances only absorb rounding of the hand-worked values.
  EXPECT_NEAR(r->K3, 2376.801600956683, 1e-9);
  EXPECT_NEAR(r->PerimeterDist, 10.23690976, 1e-12);
  EXPECT_NEAR(r->K1, 0.22326647755540907, 1e-14);
  EXPECT_NEAR(r->B, 10.073600501351299, 1e-12);
  EXPECT_NEAR(r->Sn, 5.6715919879076235, 1e-12);
  EXPECT_NEAR(r->DesignShear, 3970.1143915353364, 1e-9);
  EXPECT_NEAR(r->G, 2494.4956998178964, 1e-9);
  EXPECT_EQ(r->n_s, 9);
  // A filled deck leaves every steel-deck quantity at 0.
  for (double steelOnly : {r->Dn, r->Lambda, r->Sne, r->Sni, r->Snc, r->Snb, r->Tnf, r->Tn,
                           r->UtilInter, r->DesignUplift, r->MinSidelapSpacing}) {
    EXPECT_EQ(steelOnly, 0);
  }
  EXPECT_FALSE(r->CorrelationUsed);
  EXPECT_FALSE(r->TriServBucklingUsed);
  EXPECT_TRUE(r->IsOk());
}

TEST_F(ConcreteFilled, FillMaterialsAddTheirConcreteShear) {
  const struct {
    std::uint8_t fill;
    double sn;
  } table[] = {{0, 1.2142807982933332},
               {1, 1.2142807982933332 - 0.447 + 0.716},
               {2, 4.007803316853247},
               {4, 0.0}};
  for (const auto& row : table) {
    c.input.FillMat = row.fill;
    EXPECT_NEAR(Calc()->Sn, row.sn, 1e-12) << int(row.fill);
  }
}

TEST_F(ConcreteFilled, PerimeterSpacingLimits) {
  c.input.DiaphragmShear = 0;
  EXPECT_EQ(Calc()->PerimeterDist, 0);
  c.input.DiaphragmShear = 100;  // 12 * 1.28 / 0.1 = 153 in.
  // The computed spacing is capped at 30 in.
  EXPECT_EQ(Calc()->PerimeterDist, 30);
  // Design method 5 gives no perimeter spacing even under load.
  c.input.DesignMethod = 5;
  c.input.DiaphragmShear = 1500;
  EXPECT_EQ(Calc()->PerimeterDist, 0);
}

TEST_F(ConcreteFilled, AnyUpliftFailsTheConfiguration) {
  c.input.NetUplift = 5;
  auto r = Calc();
  // A filled deck has no uplift strength, so any net uplift fails the check.
  EXPECT_EQ(r->DesignUplift, 0);
  EXPECT_FALSE(r->IsOk());
}

}  // namespace
}  // namespace vzdia
