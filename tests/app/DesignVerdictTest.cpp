/*
 * Checks how a steel deck design result is judged: the verdict, the failed checks and their text,
 * each load's ratio to its strength, the limit texts a report prints, and which strength governs.
 * Most cases start from PassingResult and change one or two fields, so each expected failure
 * follows from that change alone. The limit texts read the process-wide decimal separator, which
 * the test saves and puts back. GoverningStrength reads the input's construction and a pointer to
 * its safety factor table along with the result.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/DesignVerdict.h"
#include "data/UnitConv.h"
#include "engine/DesignCodes.h"

namespace vzdia {
namespace {

// A steel deck result that passes every check: 600 plf of 700, 20 psf of 40, interaction 0.5.
TDiaDesignResultSDI PassingResult() {
  TDiaDesignResultSDI result;
  result.DiaphragmShear = 600;
  result.DesignShear = 700;
  result.NetUplift = 20;
  result.DesignUplift = 40;
  result.UtilInter = 0.5;
  return result;
}

TEST(DesignVerdict, VerdictAndReasonsOfEachFailingCheck) {
  // Each case holds a captureless lambda, stored as a plain function pointer, that spoils a copy
  // of the passing result; reasons is the expected text, empty when every check passes.
  struct TCase {
    const char* what;
    void (*change)(TDiaDesignResultSDI&);
    TVerdict verdict;
    const char* reasons;
  };
  const TCase cases[] = {
      {"passing", [](TDiaDesignResultSDI&) {}, TVerdict::Ok, ""},
      {"equality passes",
       [](TDiaDesignResultSDI& r) {
         // Strength equal to load and an interaction of exactly 1 still pass, so a check fails
         // only when the load goes beyond its limit.
         r.DesignShear = r.DiaphragmShear;
         r.UtilInter = 1;
       },
       TVerdict::Ok, ""},
      {"shear", [](TDiaDesignResultSDI& r) { r.DesignShear = 599; }, TVerdict::NotOk, "shear"},
      {"uplift", [](TDiaDesignResultSDI& r) { r.DesignUplift = 19; }, TVerdict::NotOk, "uplift"},
      {"interaction", [](TDiaDesignResultSDI& r) { r.UtilInter = 1.01; }, TVerdict::NotOk,
       "interaction"},
      {"sidelap gauge", [](TDiaDesignResultSDI& r) { r.SidelapGaugeFailed = true; },
       TVerdict::NotOk, "sidelap gauge"},
      {"SDI scope", [](TDiaDesignResultSDI& r) { r.SDIScopeFailed = true; }, TVerdict::NotOk,
       "SDI scope"},
      {"shear and uplift",
       [](TDiaDesignResultSDI& r) {
         // Two failures are named in one text, shear before uplift, joined by a comma and a space.
         r.DesignShear = 1;
         r.DesignUplift = 1;
       },
       TVerdict::NotOk, "shear, uplift"},
      {"strength not a number", [](TDiaDesignResultSDI& r) { r.DesignShear = std::nan(""); },
       TVerdict::Invalid, "shear"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDiaDesignResultSDI result = PassingResult();
    // Each case changes its own copy, so no change carries over to the next case.
    c.change(result);
    EXPECT_EQ(DesignVerdict(&result), c.verdict);
    const TFailureReasons reasons = FailureReasons(result);
    EXPECT_EQ(FailureReasonsText(reasons, KeyAsText), c.reasons);
    EXPECT_EQ(reasons.Any(), std::string(c.reasons) != "");
  }
  EXPECT_EQ(DesignVerdict(nullptr), TVerdict::NoResult);
}

TEST(DesignVerdict, WordsOfTheVerdict) {
  EXPECT_EQ(VerdictWord(TVerdict::Ok), "OK");
  EXPECT_EQ(VerdictWord(TVerdict::NotOk), "NOT OK");
  EXPECT_EQ(VerdictWord(TVerdict::NoResult), "-");
  EXPECT_EQ(VerdictWord(TVerdict::Invalid), "-");
  EXPECT_EQ(VerdictReportText(TVerdict::Ok, KeyAsText), "Design OK");
  EXPECT_EQ(VerdictReportText(TVerdict::NotOk, [](std::string_view) { return "NICHT"; }), "NICHT");
}

// A strength of 0 gives no ratio, whatever the load: "-" on every screen, and the verdict
// says that the check fails.
TEST(DesignVerdict, UtilizationOfAStrengthByItsLoad) {
  const double nan = std::nan("");
  const struct {
    double load, strength;
    const char* text;
  } cases[] = {
      {600, 700, "0.857"}, {0, 700, "0.000"}, {800, 700, "1.143"}, {600, 0, "-"},
      {0, 0, "-"},         {600, -5, "-"},    {nan, 700, "-"},     {600, nan, "-"},
  };
  // Utilization divides load by strength and prints three decimals (600 / 700 gives 0.857, 800 /
  // 700 gives 1.143); a strength of 0 or below, or a NaN on either side, prints "-".
  for (const auto& c : cases) {
    EXPECT_EQ(UtilizationText(Utilization(c.load, c.strength)), c.text)
        << c.load << " / " << c.strength;
  }
  TDiaDesignResultSDI result = PassingResult();
  EXPECT_DOUBLE_EQ(ShearUtilization(result), 600.0 / 700.0);
  EXPECT_DOUBLE_EQ(UpliftUtilization(result), 0.5);
  result.DesignShear = 0;
  // A zero strength gives a NaN ratio yet the verdict NotOk, unlike a NaN strength, which the
  // table above judges Invalid.
  EXPECT_TRUE(std::isnan(ShearUtilization(result)));
  EXPECT_EQ(DesignVerdict(&result), TVerdict::NotOk);
}

// The interaction limits and a weld's exponent, as a report writes them beside the numbers of
// the calculation: with the user's separator, so that a German line never mixes "0,983" and "1.0".
TEST(DesignVerdict, InteractionLimitsWithTheUsersSeparator) {
  // The separator is shared by every test in the process, so it is restored after both separators
  // are tried.
  const std::string saved = DecimalSeparator();
  for (const std::string separator : {".", ","}) {
    SetDecimalSeparator(separator);
    EXPECT_EQ(InteractionLimitText(), "1" + separator + "0");
    EXPECT_EQ(InteractionUpliftLimitText(), "0" + separator + "15");
    EXPECT_EQ(WeldInteractionExponentText(), "1" + separator + "5");
  }
  SetDecimalSeparator(saved);
}

TEST(GoverningStrength, TheSmallestStrengthAfterItsFactorGoverns) {
  TFrameFastener screw;
  TDiaSafetyFactorTable factors;
  // For wind on a steel deck under LRFD the connection strengths are multiplied by 0.5 and the
  // buckling strength Snb by 0.8; the smallest product governs.
  factors.SetFactor(ltWind, ctMechanical, dcSteelDeck, 0.5);
  factors.SetBucklingFactor(0.8);
  TDiaDesignInput input;
  input.Construction = dcSteelDeck;
  input.DesignMethod = dmLRFD;
  input.RelevantLoads = ltWind;
  input.FrameFastener = &screw;
  input.SafetyFactors = &factors;

  struct TCase {
    const char* what;
    double sne, sni, snc, sn, snb;
    bool correlation;
    std::string expected;
  };
  const TCase cases[] = {
      {"edge", 1.0, 2.0, 3.0, 1.0, 9.0, false, "Sne, edge panel"},
      {"interior", 2.0, 1.0, 3.0, 1.0, 9.0, false, "Sni, interior panel"},
      {"corner with correlation", 2.0, 1.5, 1.0, 1.0, 9.0, true,
       "Snc, corner fasteners, times the correlation factor"},
      // 0.8 x 0.6 = 0.48 below 0.5 x 1.0: buckling governs.
      {"buckling", 1.0, 2.0, 3.0, 1.0, 0.6, false, "Snb, panel buckling"},
  };
  for (const TCase& c : cases) {
    TDiaDesignResultSDI result = PassingResult();
    result.Sne = c.sne;
    result.Sni = c.sni;
    result.Snc = c.snc;
    result.Sn = c.sn;
    result.Snb = c.snb;
    // CorrelationUsed adds the correlation factor to the name of the corner strength.
    result.CorrelationUsed = c.correlation;
    EXPECT_EQ(GoverningStrengthText(GoverningStrength(input, result), KeyAsText), c.expected)
        << c.what;
  }

  TDiaDesignResultSDI exhausted = PassingResult();
  // No shear strength left and a net uplift equal to its design value give UpliftExhausted instead
  // of one of the named strengths.
  exhausted.Interaction = true;
  exhausted.DesignShear = 0;
  exhausted.NetUplift = exhausted.DesignUplift;
  EXPECT_EQ(GoverningStrength(input, exhausted).Strength, TGoverningStrength::UpliftExhausted);
  // A concrete-filled deck reports FilledDeck even for a result that passes.
  input.Construction = dcConcreteFilled;
  EXPECT_EQ(GoverningStrength(input, PassingResult()).Strength, TGoverningStrength::FilledDeck);
}

}  // namespace
}  // namespace vzdia
