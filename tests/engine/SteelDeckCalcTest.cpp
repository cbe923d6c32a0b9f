/*
 * Runs TDiaDesignCalcSDI on DesignCase inputs, with fakes standing in for the SDI scope check and
 * the tested-connection data. It compares the results with hand-worked values and with the rules
 * for which strength governs. CalcResult builds a fresh calculation per call and, when no scope
 * checker is passed, supplies one that always reports the input in scope with no minimum spacing.
 * The tests edit a case's panel, fasteners and factors after building it and expect its input to
 * see those changes. Further tests cover the correlation choice, minimum sidelap spacing, gauge
 * limits, buckling, exceptions on bad input, and reuse of one calculation object.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/DesignCalc.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

using testing::DesignCase;
using testing::kNaN;

struct FakeScope : ISDIScopeChecker {
  bool ok = true;
  double minSpacing = 0;
  // Mutable because CheckSDIScope is const; it lets tests count how often the calculation asks.
  mutable int calls = 0;
  bool CheckSDIScope(const TDiaDesignInput&, double& MinSidelapSpacing) const override {
    ++calls;
    MinSidelapSpacing = minSpacing;
    return ok;
  }
};

struct FakeCorrelation : IVZCDataProvider {
  bool found = true;
  double qf = 0, qs = 0, factor = 1, tensile = 0, minSpacing = 0;
  bool GetVZCData(const TDiaDesignInput&, double& Q_f, double& Q_s, double& CorrelationFactor,
                  double& NomTensileResistance, double& MinSidelapSpacing) const override {
    // A missing record fills every output with NaN, so a calculation that ignored the false return
    // would carry NaN forward.
    if (!found) {
      Q_f = Q_s = CorrelationFactor = NomTensileResistance = MinSidelapSpacing = kNaN;
      return false;
    }
    Q_f = qf;
    Q_s = qs;
    CorrelationFactor = factor;
    NomTensileResistance = tensile;
    MinSidelapSpacing = minSpacing;
    return true;
  }
};

std::unique_ptr<TDiaDesignResultSDI> CalcResult(const TDiaDesignInput& input,
                                                const IVZCDataProvider* correlation = nullptr,
                                                const ISDIScopeChecker* scope = nullptr) {
  FakeScope noScope;
  TDiaDesignCalcSDI calc(correlation, scope != nullptr ? scope : &noScope);
  return calc.CalculateSDI(&input);
}

void ExpectRelative(double actual, double expected, const char* name) {
  // The tolerance is relative, 1e-12 of the expected value, so an expected 0 would have to match
  // exactly.
  EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)) << name;
}

// Hand-worked values (SDI DDM03 equations evaluated independently) for 1.5 in. wide rib deck,
// 36/7 pattern: 22 ga with 5/8 in. welds and four #10 screws per 6 ft span, LRFD; and 20 ga with
// a power-actuated fastener and two screws per 7.5 ft span, ASD.
TEST(SteelDeckCalc, MatchesHandWorkedValues) {
  DesignCase lrfd;
  auto r = CalcResult(lrfd.input);
  ASSERT_NE(r, nullptr);
  ExpectRelative(r->Qf, 1.7391577500000002, "Qf");
  ExpectRelative(r->Qs, 0.644575, "Qs");
  ExpectRelative(r->Sf, 0.006695558862005193, "Sf");
  ExpectRelative(r->Ss, 0.01746667529218746, "Ss");
  ExpectRelative(r->Dn, 1224.7627131896713, "Dn");
  ExpectRelative(r->K1, 0.22584535270000075, "K1");
  ExpectRelative(r->K2, 29500 * 0.0295, "K2");
  ExpectRelative(r->G, 68.07730835601903, "G");
  ExpectRelative(r->Sne, 1.9323975, "Sne");
  ExpectRelative(r->Sni, 0.988733477281748, "Sni");
  ExpectRelative(r->Snc, 0.9884239884977792, "Snc");
  ExpectRelative(r->Snb, 1.4971234930051533, "Snb");
  ExpectRelative(r->Lambda, 0.7816665588476568, "Lambda");
  ExpectRelative(r->B, 10.669897646490089, "B");
  ExpectRelative(r->Sn, 0.9884239884977792, "Sn");
  ExpectRelative(r->DesignShear, 691.8967919484454, "DesignShear");
  // n_s comes out as three times the connectors per span throughout these tests: 4 gives 12, 6
  // gives 18, 12 gives 36.
  EXPECT_EQ(r->n_s, 12);
  EXPECT_EQ(r->n_e, 12);
  EXPECT_FALSE(r->CorrelationUsed);
  EXPECT_FALSE(r->TriServBucklingUsed);
  EXPECT_EQ(r->K3, 0);
  EXPECT_EQ(r->PerimeterDist, 0);

  DesignCase asd;
  asd.frame = testing::PowderActuated();
  asd.input.Thickness = 0.0358;
  asd.input.Span = 7.5;
  asd.input.SidelapsPerSpan = 2;
  asd.input.PanelMoment = 0.20;
  asd.input.DesignMethod = 1;
  // In the ASD case, method 1 divides the connection strength by 2.35, and the buckling factor 2.0
  // is set separately.
  asd.factors.SetFactor(1, 0, 0, 2.35);
  asd.factors.SetBucklingFactor(2.0);
  auto a = CalcResult(asd.input);
  ASSERT_NE(a, nullptr);
  ExpectRelative(a->Qf, 1.8280196, "Qf");
  ExpectRelative(a->Dn, 916.1370355429024, "Dn");
  ExpectRelative(a->G, 85.3264196025888, "G");
  ExpectRelative(a->Sni, 0.6738797523711718, "Sni");
  ExpectRelative(a->Snc, 0.7008898196158944, "Snc");
  ExpectRelative(a->Snb, 1.309682025462866, "Snb");
  ExpectRelative(a->DesignShear, 286.75734143454116, "DesignShear");
}

TEST(SteelDeckCalc, LambdaIsRaisedToItsFloor) {
  DesignCase c;
  c.panel.Depth = 3.0;
  c.input.Thickness = 0.0358;
  auto r = CalcResult(c.input);
  // 1 − 18 / (240 × √0.0358) is about 0.60, below 0.7, so Lambda is clamped up to 0.7.
  EXPECT_LT(1 - 3.0 * 6 / (240 * std::sqrt(0.0358)), 0.7);
  EXPECT_EQ(r->Lambda, 0.7);
}

TEST(SteelDeckCalc, CorrelationDataMetByEqualSpacingUseTheInputCount) {
  DesignCase c;
  c.input.SidelapsPerSpan = 6;  // 12 in. at 6 ft
  FakeCorrelation tested;
  tested.qf = 2.0;
  tested.qs = 0.9;
  tested.factor = 0.95;
  tested.tensile = 1500;
  // The tested minimum of 12 equals the 12 in. spacing, so the input count of 6 stands and n_s is
  // 18.
  tested.minSpacing = 12;
  auto r = CalcResult(c.input, &tested);
  EXPECT_TRUE(r->CorrelationUsed);
  EXPECT_EQ(r->n_s, 18);
  EXPECT_EQ(r->Qf, 2.0);
  EXPECT_EQ(r->Tnf, 1500);
  EXPECT_EQ(r->MinSidelapSpacing, 12);
  EXPECT_TRUE(r->TriServBucklingUsed);  // whatever the panel says
  EXPECT_DOUBLE_EQ(r->Snb, 1000 * 0.16 / 36);
  // The correlation factor 0.95 scales the smallest of the three connection strengths.
  EXPECT_DOUBLE_EQ(r->Sn, std::fmin(std::fmin(r->Sne, r->Sni), r->Snc) * 0.95);
}

TEST(SteelDeckCalc, CorrelationTieKeepsTheCalculatedResult) {
  DesignCase c;
  c.panel.UseTriServicesBuckling = true;  // both results buckle alike
  c.input.SidelapsPerSpan = 8;            // 9 in., below both minimums
  FakeScope scope;
  scope.minSpacing = 12;
  FakeCorrelation tested;
  tested.minSpacing = 12;
  tested.factor = 1.0;
  // When the tested strengths equal the calculated ones, the calculated result is kept; the 9 in.
  // spacing is below 12, so the count drops to 6 per span.
  tested.qf = 1.7391577500000002;  // the calculated strengths
  tested.qs = 0.644575;
  auto r = CalcResult(c.input, &tested, &scope);
  EXPECT_FALSE(r->CorrelationUsed);
  EXPECT_EQ(r->n_s, 18);  // 12 * 6 / 12 connectors per span

  // Raising qf by 1 % makes the tested result stronger, so it replaces the calculated one.
  tested.qf *= 1.01;  // a stronger tested connection wins
  auto stronger = CalcResult(c.input, &tested, &scope);
  EXPECT_TRUE(stronger->CorrelationUsed);
  EXPECT_GT(stronger->DesignShear, r->DesignShear);
}

TEST(SteelDeckCalc, SDIMinimumSpacingReducesTheConnectorCount) {
  DesignCase c;
  c.input.SidelapsPerSpan = 18;  // 4 in. at 6 ft
  FakeScope scope;
  scope.ok = false;  // 4 in. < 6 in.
  scope.minSpacing = 6;
  auto r = CalcResult(c.input, nullptr, &scope);
  // The 6 in. minimum allows 72 / 6 = 12 connectors per span, giving n_s 36. A scope failure that
  // a minimum spacing resolves is not reported as SDIScopeFailed, and the checker is asked only
  // once.
  EXPECT_EQ(r->n_s, 3 * 12.0);
  EXPECT_EQ(r->MinSidelapSpacing, 6);
  EXPECT_FALSE(r->SDIScopeFailed);
  EXPECT_EQ(scope.calls, 1);
}

TEST(SteelDeckCalc, OutsideTheSDIRecommendationFails) {
  DesignCase c;
  FakeScope scope;
  scope.ok = false;
  // With no minimum spacing to fall back on, the out-of-scope result counts as a setting failure
  // and IsOk is false.
  scope.minSpacing = 0;
  auto r = CalcResult(c.input, nullptr, &scope);
  EXPECT_TRUE(r->SDIScopeFailed);
  EXPECT_TRUE(r->HasSettingFailure());
  EXPECT_FALSE(r->IsOk());
}

TEST(SteelDeckCalc, SidelapGaugeRange) {
  DesignCase c;
  c.sidelap.FromGauge = 16;
  c.sidelap.ToGauge = 22;
  const struct {
    double thickness;
    bool fails;
  } table[] = {{0.0598, false}, {0.0295, false}, {0.0239, true}, {0.036, true}};
  for (const auto& row : table) {
    c.input.Thickness = row.thickness;
    EXPECT_EQ(CalcResult(c.input)->SidelapGaugeFailed, row.fails) << row.thickness;
  }
}

TEST(SteelDeckCalc, BucklingGoverns) {
  DesignCase c;
  c.input.PanelMoment = 0.0;
  auto zero = CalcResult(c.input);
  // A zero panel moment makes buckling strength 0, so the design shear is 0 however strong the
  // connections are.
  EXPECT_EQ(zero->Snb, 0.0);
  EXPECT_EQ(zero->DesignShear, 0.0);

  c.input.PanelMoment = 0.05;
  auto low = CalcResult(c.input);
  // At moment 0.05, 0.80 × Snb is below 0.70 × Sn, so buckling sets the design shear.
  EXPECT_DOUBLE_EQ(low->DesignShear, 1000 * low->Snb * 0.80);
  EXPECT_LT(low->Snb * 0.80, low->Sn * 0.70);
}

// The design strengths that the reports state name the one the calculation took.
TEST(SteelDeckCalc, DesignStrengthsNameTheGoverningOne) {
  struct Case {
    std::uint8_t method;
    double moment;
    bool bucklingGoverns;
  };
  const Case cases[] = {{0, 0.155, false}, {0, 0.05, true}, {1, 1.0, false}, {1, 0.01, true}};
  for (const Case& k : cases) {
    DesignCase c;
    c.input.DesignMethod = k.method;
    c.input.PanelMoment = k.moment;
    auto r = CalcResult(c.input);
    ASSERT_NE(r, nullptr);
    const TShearDesignStrengths s = ShearDesignStrengths(c.input, *r);
    EXPECT_EQ(s.BucklingGoverns, k.bucklingGoverns) << int(k.method) << " " << k.moment;
    EXPECT_EQ(s.Governing, k.bucklingGoverns ? s.Buckling : s.Connection);
    // DesignShear is exactly 1000 times the governing strength, with no separate rounding.
    EXPECT_EQ(1000.0 * s.Governing, r->DesignShear);
    // The strict inequality means the two candidate strengths differ in every case, so Governing
    // must be the smaller one.
    EXPECT_LT(s.Governing, std::fmax(s.Connection, s.Buckling));
  }
}

TEST(SteelDeckCalc, NoResultForUnknownConstructionOrNoInput) {
  DesignCase c;
  // Construction 2 is not handled, so the calculation returns null rather than raising; a null
  // input does the same.
  c.input.Construction = 2;
  EXPECT_EQ(CalcResult(c.input), nullptr);
  FakeScope scope;
  TDiaDesignCalcSDI calc(nullptr, &scope);
  EXPECT_EQ(calc.Calculate(nullptr), nullptr);
}

TEST(SteelDeckCalc, FloatingPointErrorsEndTheCalculation) {
  DesignCase spanZero;
  spanZero.input.Span = 0;
  // Each case surfaces as an exception: a zero span divides by zero, while a NaN moment, an
  // unknown fastener-strength equation id and a negative thickness each give an invalid operation.
  EXPECT_THROW(CalcResult(spanZero.input), EZeroDivide);

  DesignCase nanMoment;
  nanMoment.input.PanelMoment = kNaN;
  EXPECT_THROW(CalcResult(nanMoment.input), EInvalidOp);

  DesignCase unknownEquation;
  unknownEquation.frame.EqFastStrength_ID = 99;
  EXPECT_THROW(CalcResult(unknownEquation.input), EInvalidOp);

  DesignCase negativeThickness;
  negativeThickness.input.Thickness = -0.03;
  EXPECT_THROW(CalcResult(negativeThickness.input), EInvalidOp);
}

TEST(SteelDeckCalc, IncompleteInputRaisesArgumentError) {
  DesignCase c;
  c.input.Pattern = nullptr;
  // A missing reference, such as a null pattern or a null scope checker, raises EArgumentError
  // instead of returning null.
  EXPECT_THROW(CalcResult(c.input), EArgumentError);
  DesignCase noScope;
  TDiaDesignCalcSDI calc(nullptr, nullptr);
  EXPECT_THROW(calc.Calculate(&noScope.input), EArgumentError);
}

TEST(SteelDeckCalc, RepeatedCalculationsGiveIdenticalResults) {
  DesignCase c;
  FakeScope scope;
  // One calculation object is reused: changing the profile must change Dn, and restoring it must
  // reproduce the first result exactly.
  TDiaDesignCalcSDI calc(nullptr, &scope);
  auto first = calc.CalculateSDI(&c.input);
  c.input.Thickness = 0.0358;
  calc.CalculateSDI(&c.input);
  c.input.Thickness = 0.0295;
  c.panel.Dim_W = 1.6;  // a changed profile must not reuse the cached warping constant
  auto changed = calc.CalculateSDI(&c.input);
  EXPECT_NE(changed->Dn, first->Dn);
  c.panel.Dim_W = 1.546;
  auto again = calc.CalculateSDI(&c.input);
  EXPECT_EQ(again->Dn, first->Dn);
  EXPECT_EQ(again->DesignShear, first->DesignShear);
}

}  // namespace
}  // namespace vzdia
