// Fastener strength, fastener flexibility, warping constant and nominal tensile resistance
// equations of the SDI method.

#include <cmath>
#include <numbers>

#include "engine/DesignCalc.h"
#include "engine/FloatOps.h"

namespace vzdia {

using fp::Div;
using fp::Pow;

namespace {

// NaN marks a value an equation cannot form; it is returned, not raised, and raises only where
// later arithmetic or a comparison reaches it.
const double kNaN = std::nan("");

// Equations with a thin-deck branch below 0.028 in. and a thick-deck branch up to 0.06 in.;
// NaN above.
template <typename Thick>
double TwoRegime(double t, double thinFactor, Thick thick) {
  // A thickness of exactly 0.028 takes the thick branch. Example: t = 0.025 with thinFactor 33.2
  // gives 33.2 × 0.025 × 1.5 = 1.245 kip.
  if (fp::Lt(t, 0.028)) return thinFactor * t * (1.0 + 20.0 * t);
  if (fp::Le(t, 0.06)) return thick(t);
  return kNaN;
}

}  // namespace

double FastenerStrength(const TFastener* fastener, const TDeckPanel* panel, double t) {
  // An absent fastener gives NaN for every equation; an absent panel makes only the equations that
  // use F_u or F_y (4 to 7 and 16) NaN.
  if (fastener == nullptr) return kNaN;
  const double d = fastener->d;
  const double Fu = panel != nullptr ? panel->F_uLimit : kNaN;
  const double Fy = panel != nullptr ? panel->F_yLimit : kNaN;
  switch (fastener->EqFastStrength_ID) {
    case 1:
      return 56.0 * t * (1.0 - t);
    case 2:
      return 52.0 * t * (1.0 - t);
    case 3:
      return 61.1 * t * (1.0 - 4.0 * t);
    case 4:
      return 2.2 * t * Fu * (0.5 - t);
    case 5:
      return 2.2 * t * Fu * (0.625 - t);
    case 6:
      return 2.2 * t * Fu * (0.75 - t);
    case 7:
      return 1.25 * t * Fy * (1.0 - 0.005 * Fy);
    case 8:
      return 62.5 * t * (1.0 - 5.0 * t);
    case 9:
      return 59.0 * t * (1.0 - 5.0 * t);
    case 10:
      return TwoRegime(t, 33.2, [](double x) { return 55.0 * x * (1.0 - 2.0 * x); });
    case 11:
      return TwoRegime(t, 37.5, [](double x) { return 42.4 * x * Pow(Div(x - 0.006, 4.95), 0.6); });
    case 12:
      return TwoRegime(t, 37.7, [](double x) { return 42.4 * x * Pow(Div(x - 0.018, 2.45), 0.6); });
    case 13:
      return TwoRegime(t, 32.1, [](double x) { return 55.0 * x * (1.0 + 4.0 * x); });
    case 14:
      return 47.0 * t * (1.0 - t);
    case 15:
      return 115.0 * d * t;
    case 16:
      return 1.65 * Fu * t * (d - t);
    case 17:
      return 240.0 * (t * t);
    // An unknown strength equation gives NaN rather than zero.
    default:
      return kNaN;
  }
}

double FastenerFlexibility(const TFastener* fastener, double t) {
  if (fastener == nullptr) return kNaN;
  switch (fastener->EqFlexFactor_ID) {
    case 1:
      // Example: t = 0.0625 gives 0.00075 / 0.25 = 0.003 in./kip.
      return Div(0.00075, fp::Sqrt(t));
    case 2:
      return Div(0.00125, fp::Sqrt(t));
    case 3:
      return Div(0.00115, fp::Sqrt(t));
    case 4:
      return Div(0.0013, fp::Sqrt(t));
    case 5:
      return Div(0.0025, fp::Sqrt(t));
    case 6:
      return Div(0.003, fp::Sqrt(t));
    case 7:
      // Unlike the other cases, this flexibility falls exponentially with t instead of with its
      // square root.
      return 0.0916 * Pow(2.357e-33, t);
    case 8:
      return Div(0.03, fp::Sqrt(t));
    default:
      return kNaN;
  }
}

namespace {

struct WarpingTerms {
  double D1, D2, D3, D4;
};

// The warping terms D1..D4 of a profile (pitch d, depth D, dimensions e, f, w, developed
// width s) at thickness t: fasteners in every valley, every second, third and fourth valley.
WarpingTerms WarpingTermsOf(const TDeckPanel& panel, double t) {
  const double d = panel.CorrPitch, D = panel.Depth, e = panel.Dim_E, f = panel.Dim_F;
  const double w = panel.Dim_W, s = panel.s;

  const double Pf = 4.0 * (f * f) * (f + w);
  const double Pe = 16.0 * (e * e) * (2.0 * e + w);
  // Every term is scaled by c = t^-1.5, so halving t multiplies each D by about 2.83.
  const double c = Div(1.0, Pow(t, 1.5));
  const double beta = Div(2.0 * e, f);

  const double M = Div(D * D, 3.0) * (2.0 * w + 3.0 * f);
  const double m = M / 2.0;
  const double Y = Div(D * D, 12.0 * (d * d)) *
                   ((4.0 * (e * e) - 2.0 * e * f + f * f) * s + (d * d) * (3.0 * f + 2.0 * w));

  // Each denominator goes through Div, so a zero one such as Y = m/2 is handled by the fp division
  // rather than by plain arithmetic.
  const double g1 = Div(1.0, Y - m / 2.0);
  const double g2 = Div(1.0, Y + Div(m * e, f));
  const double g3 = Div(1.0, Y + (0.5 + beta) * m);
  const double g4 = Div(1.0, Y + (0.5 + beta) * M + m / 2.0);
  const double g5 = Div(1.0, Y + (1.0 + 1.5 * beta) * m);
  const double g6 = Div(1.0, Y + (1.0 + 1.5 * beta) * M + (1.0 + 0.5 * beta) * m);

  const double d1 = Div(beta, m + Div(M * e, f));
  const double d2 = Div(beta, m + (0.5 + beta) * M);
  const double d3 = Div(beta, m + (1.0 + 1.5 * beta) * M);
  const double d4 = Div(beta, (1.0 + 2.0 * beta) * M + 2.0 * m);

  auto F = [&](double g) { return Div(Pow(Div(g, Pf), 0.25) * 24.0 * f, g); };
  auto H = [&](double dl) { return Div(Pow(Div(dl, Pe), 0.25) * 48.0 * e, dl); };

  // Evaluated term by term, left to right, so that the first failing term raises.
  const double S1 = F(g1);
  // Separate statements are used because C++ leaves the evaluation order of the operands of +
  // unspecified.
  double S2 = 2.0 * F(g2);
  S2 += beta * H(d1);
  double S3 = 2.0 * F(g3);
  S3 += F(g4);
  S3 += 2.0 * beta * H(d2);
  // F5, F6 and H3 are named before S4 for the same reason; only H(d4) remains to be called within
  // its expression.
  const double F5 = F(g5);
  const double F6 = F(g6);
  const double H3 = H(d3);
  const double S4 = 2.0 * (F5 + F6) + beta * (2.0 * H3 + H(d4));

  // The n-th sum is scaled by f / (n d), that is f/d, f/2d, f/3d and f/4d, and then by c.
  return {Div(f, d) * S1 * c, Div(f, 2.0 * d) * S2 * c, Div(f, 3.0 * d) * S3 * c,
          Div(f, 4.0 * d) * S4 * c};
}

}  // namespace

double WarpingConstant(const TDeckPanel* panel, const TFastenerPattern* pattern, double t) {
  if (panel == nullptr || pattern == nullptr) return kNaN;
  // All four terms are formed before the switch, so a term that raises stops the calculation even
  // when the pattern's equation does not use it.
  const auto [D1, D2, D3, D4] = WarpingTermsOf(*panel, t);
  switch (pattern->EqWarpingConst_ID) {
    case 1:
      return D1;
    case 2:
      return D2;
    case 3:
      return D3;
    case 4:
      return D4;
    case 5:
      // Cases 5 to 11 blend two terms with weights that sum to one; for example, case 5 takes one
      // third of D1 and two thirds of D2.
      return D1 / 3.0 + 2.0 * D2 / 3.0;
    case 6:
      return 0.4 * D1 + 0.6 * D3;
    case 7:
      return 0.4 * D2 + 0.6 * D3;
    case 8:
      return 4.0 * D2 / 7.0 + 3.0 * D3 / 7.0;
    case 9:
      return 6.0 * D3 / 7.0 + D2 / 7.0;
    case 10:
      return 3.0 * D3 / 7.0 + 4.0 * D4 / 7.0;
    case 11:
      return 4.0 * D2 / 7.0 + 3.0 * D3 / 7.0;
    default:
      // An unknown pattern equation gives a warping constant of 0, not NaN as the fastener
      // equations do.
      return 0.0;
  }
}

namespace {

// A diameter of 0.5 in. or more counts as 0.5 in.
double CappedDiameter(double diameter) {
  // Example: 0.625 in. becomes 0.5 in., while 0.375 in. stays 0.375 in.
  return fp::Ge(diameter, 0.5) ? 0.5 : diameter;
}

}  // namespace

double NominalTensileResistance(const TDiaDesignInput& input) {
  // Only Tnf is returned, but all the terms are still formed, so a missing frame fastener raises
  // here too.
  return NominalTensileResistanceTerms(input).Tnf;
}

TTensileResistanceTerms NominalTensileResistanceTerms(const TDiaDesignInput& input) {
  const TFrameFastener* fastener = input.FrameFastener;
  // Unlike the other equations, a missing frame fastener raises here, while a missing panel only
  // leaves F_u and F_y NaN.
  if (fastener == nullptr) throw EArgumentError("The design input has no frame fastener");
  const double t = input.Thickness;
  const double d = fastener->d;
  const double Fu = input.Panel != nullptr ? input.Panel->F_uLimit : kNaN;
  const double Fy = input.Panel != nullptr ? input.Panel->F_yLimit : kNaN;
  TTensileResistanceTerms terms;
  switch (fastener->EqNomTensileRes_ID) {
    case 1: {
      // Example: d = 0.75 and t = 0.03 give min(0.4125, 0.525 − 0.045 = 0.48) = 0.4125 in.
      const double dp = fp::Min(0.55 * d, 0.7 * d - 1.5 * t);
      const double da = d - t;
      const double ratio = Div(Fu, Fy);
      terms.EffectiveDiameter = dp;
      terms.DiameterLessThickness = da;
      // The first bound multiplies an area in in.² by the weld metal strength in psi; the second
      // multiplies by 1000, so F_u is taken in ksi and both bounds are in lb.
      terms.Tnf = fp::Min(std::numbers::pi * (kWeldMetalStrength / 4.0) * (dp * dp),
                          0.8 * (ratio * ratio) * t * da * Fu * 1000.0);
      break;
    }
    case 2: {
      // The larger of d and d_h, capped at 0.5 in., bears on the deck, while pull-out uses the
      // plain d against the support steel.
      const double dPrime = CappedDiameter(fp::Max(d, fastener->d_h));
      terms.BearingDiameter = dPrime;
      terms.PullOut = 0.85 * input.SupportThickness * d * kSupportSteelStrength;
      terms.PullOver = 1.5 * t * dPrime * Fu * 1000.0;
      // Tnf is the smaller of the two modes; the terms keep both values, so a caller can see which
      // one governs.
      terms.Tnf = fp::Min(terms.PullOut, terms.PullOver);
      break;
    }
    case 3:
      terms.BearingDiameter = CappedDiameter(fastener->d_w);
      terms.Tnf = 1.7 * t * terms.BearingDiameter * Fu * 1000.0;
      break;
    default:
      // An unknown equation leaves Tnf at 0 and every term NaN.
      break;
  }
  return terms;
}

}  // namespace vzdia
