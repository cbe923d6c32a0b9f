/*
 * Computes the SDI diaphragm design of one configuration: shear strength and stiffness, then
 * uplift and the shear-uplift interaction, for steel deck (Construction 0) or concrete-filled deck
 * (Construction 1). The steel-deck path is a template over a values object. TDirectValues computes
 * each intermediate value on demand for a single Calculate. TRunValues, used by TSDIRunCalc over a
 * run of configurations, memoizes each value on the input fields it depends on. StartInput must be
 * called before each steel-deck configuration, so that memos are dropped when a field outside
 * their keys changes. Steel deck fills a tested result from correlation data and a calculated
 * result from fastener formulas, then picks one of them.
 */
#include "engine/DesignCalc.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

using fp::Div;
using fp::Pow;

namespace {

// Checks the records in this order and throws on the first missing one; the calculations below
// dereference all five without further checks.
void RequireCompleteInput(const TDiaDesignInput& input) {
  if (input.Panel == nullptr) throw EArgumentError("The design input has no deck panel");
  if (input.Pattern == nullptr) throw EArgumentError("The design input has no fastener pattern");
  if (input.FrameFastener == nullptr)
    throw EArgumentError("The design input has no frame fastener");
  if (input.SidelapFastener == nullptr) {
    throw EArgumentError("The design input has no sidelap connector");
  }
  if (input.SafetyFactors == nullptr) {
    throw EArgumentError("The design input has no safety factor table");
  }
}

double ConnectionFactor(const TDiaDesignInput& input) {
  return input.SafetyFactors->GetFactor(input.RelevantLoads, input.FrameFastener->IsWeld,
                                        input.Construction);
}

// K1 = (E t Sf / w) 24 / (2 a1 + 2 a2 + 2 ns Sf / Ss), the same for both deck types.
double StiffnessK1(const TDiaDesignInput& input, double Sf, double Ss, double ns) {
  const TFastenerPattern& p = *input.Pattern;
  return Div(Div(kSteelModulus * input.Thickness * Sf, p.PanelWidth) * 24.0,
             2.0 * p.XEW_alph1 + 2.0 * p.XPW_alph2 + Div(2.0 * ns * Sf, Ss));
}

// Both deck types share this, so a change here moves steel-deck and concrete-filled results
// together.
double ParameterB(const TFastenerPattern& p, double ns, double Qs, double Qf) {
  return Div(ns * Qs, Qf) + 4.0 * p.XPW_2 + 4.0 * p.XEW_2;
}

// The connector's range is inclusive at both ends: with FromGauge 18 and ToGauge 22, gauge 22
// passes and gauge 24 fails.
bool SidelapGaugeFails(int gauge, const TSidelapFastener& sidelap) {
  return gauge < sidelap.FromGauge || gauge > sidelap.ToGauge;
}

// A new result of the calculation: every field 0 but the loads of the input.
void StartResult(TDiaDesignResultSDI& result, const TDiaDesignInput& input) {
  // Assigning a fresh object clears everything an earlier configuration left, which matters
  // because TSDIRunCalc reuses its tested and calculated results.
  result = TDiaDesignResultSDI();
  result.DiaphragmShear = input.DiaphragmShear;
  result.NetUplift = input.NetUplift;
}

struct TCorrelationAnswer {
  bool Found = false;
  double Qf = 0, Qs = 0, Factor = 0, Tensile = 0, MinSpacing = 0;
};

// Reuses the last Dn when the thickness, the listed panel dimensions and the pattern's warping id
// all compare equal by value, so a different panel record with the same dimensions still reuses
// it. The memo is written only after WarpingConstant returns, so a throw keeps the previous entry.
double WarpingOf(TWarpingMemo& m, const TDeckPanel& panel, const TFastenerPattern& pattern,
                 double t) {
  if (m.valid && m.t == t && m.d == panel.CorrPitch && m.D == panel.Depth && m.e == panel.Dim_E &&
      m.f == panel.Dim_F && m.w == panel.Dim_W && m.s == panel.s &&
      m.id == pattern.EqWarpingConst_ID) {
    return m.Dn;
  }
  const double Dn = WarpingConstant(&panel, &pattern, t);
  m = {true,        t,       panel.CorrPitch,           panel.Depth, panel.Dim_E, panel.Dim_F,
       panel.Dim_W, panel.s, pattern.EqWarpingConst_ID, Dn};
  return Dn;
}

// The values of the steel-deck calculation that depend on only some fields of its input, each
// computed when asked: the calculation of one configuration.
class TDirectValues {
 public:
  // The warping memo is borrowed by reference. TDiaDesignCalcSDI passes its own, so Dn survives
  // across Calculate calls, and TRunValues passes its member.
  TDirectValues(const IVZCDataProvider* correlation, const ISDIScopeChecker* scope,
                TWarpingMemo& warping)
      : correlation_(correlation), scope_(scope), warping_(warping) {}

  // Dereferences the provider, and is only reached when CalculateSteelDeck was told that a
  // provider exists.
  bool Correlation(const TDiaDesignInput& in, TCorrelationAnswer& a) {
    a.Found = correlation_->GetVZCData(in, a.Qf, a.Qs, a.Factor, a.Tensile, a.MinSpacing);
    return a.Found;
  }
  double FrameStrength(const TDiaDesignInput& in) {
    return FastenerStrength(in.FrameFastener, in.Panel, in.Thickness);
  }
  double SidelapStrength(const TDiaDesignInput& in) {
    return FastenerStrength(in.SidelapFastener, in.Panel, in.Thickness);
  }
  double FrameFlexibility(const TDiaDesignInput& in) {
    return FastenerFlexibility(in.FrameFastener, in.Thickness);
  }
  double SidelapFlexibility(const TDiaDesignInput& in) {
    return FastenerFlexibility(in.SidelapFastener, in.Thickness);
  }
  double Tensile(const TDiaDesignInput& in) { return NominalTensileResistance(in); }
  bool Scope(const TDiaDesignInput& in, double& minSpacing) {
    return scope_->CheckSDIScope(in, minSpacing);
  }
  double Warping(const TDiaDesignInput& in) {
    return WarpingOf(warping_, *in.Panel, *in.Pattern, in.Thickness);
  }
  // lambda of the interior panel strength, at least 0.7.
  static double Lambda(const TDiaDesignInput& in) {
    // For example, Depth 1.5, Span 6 and t 0.0358 give 240 × 0.1892 = 45.41 and 9 / 45.41 = 0.198,
    // so lambda = 0.802. A result of 0.7 or less is replaced by 0.7.
    const double lambda = 1.0 - Div(in.Panel->Depth * in.Span, 240.0 * fp::Sqrt(in.Thickness));
    return fp::Le(lambda, 0.7) ? 0.7 : lambda;
  }
  // Snb by the SDI formula, klf.
  static double SdiBuckling(const TDiaDesignInput& in) {
    const TDeckPanel& panel = *in.Panel;
    const double t = in.Thickness, I = in.PanelMoment, L = in.Span;
    return Div(3250.0, L * L) *
           Pow(Div((I * I * I) * (t * t * t) * panel.CorrPitch, panel.s), 0.25);
  }
  static double Factor(const TDiaDesignInput& in) { return ConnectionFactor(in); }
  static int Gauge(const TDiaDesignInput& in) { return TDeckPanel::ThicknessToGauge(in.Thickness); }
  static double UpliftPower(double u) { return Pow(u, kWeldInteractionExponent); }

 private:
  const IVZCDataProvider* correlation_;
  const ISDIScopeChecker* scope_;
  TWarpingMemo& warping_;
};

// Doubles are keyed by bit pattern, so 0.0 and -0.0 are different keys, and a NaN equals only an
// identical NaN.
std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}
// Records are keyed by address. A record edited in place does not invalidate a memo, while an
// equal copy at another address is computed again.
std::uint64_t Bits(const void* record) {
  return reinterpret_cast<std::uintptr_t>(record);
}

// The value of the last key; computed again when the key changes. A computation that throws
// leaves the memo empty.
template <std::size_t N, typename Value>
class TMemo {
 public:
  using Key = std::array<std::uint64_t, N>;

  template <typename Compute>
  const Value& Get(const Key& key, Compute&& compute) {
    // valid_ is cleared before compute runs, so if compute throws, the memo holds nothing rather
    // than the old value under the new key.
    if (!valid_ || key != key_) {
      valid_ = false;
      value_ = compute();
      key_ = key;
      valid_ = true;
    }
    return value_;
  }
  void Clear() { valid_ = false; }

 private:
  bool valid_ = false;
  Key key_{};
  Value value_{};
};

// The values of the steel-deck calculation kept over the configurations of a run, each computed
// at the same point as the direct calculation computes it. The input's fields that a run does
// not vary are compared on every call; when one of them changes, everything is computed again.
class TRunValues {
 public:
  // The correlation answer is memoized only when the provider ignores the sidelap count, because
  // the memo key leaves out SidelapsPerSpan; otherwise every call asks the provider.
  TRunValues(const IVZCDataProvider* correlation, const ISDIScopeChecker* scope)
      : direct_(correlation, scope, warping_),
        correlation_(correlation),
        scope_(scope),
        correlationPerConfiguration_(correlation != nullptr && correlation->IgnoresSidelapCount()) {
  }

  void StartInput(const TDiaDesignInput& in) {
    // These are the fields a run holds fixed, and a change in any of them clears every memo.
    // warping_ is not cleared here, because WarpingOf compares its own inputs.
    const std::array<std::uint64_t, 7> zone{
        Bits(in.Panel),  Bits(in.SafetyFactors), Bits(in.Span),        Bits(in.SupportThickness),
        in.Construction, in.RelevantLoads,       in.InterlockingPanels};
    if (zone == zone_) return;
    zone_ = zone;
    correlationMemo_.Clear();
    frameStrength_.Clear();
    sidelapStrength_.Clear();
    frameFlexibility_.Clear();
    sidelapFlexibility_.Clear();
    tensile_.Clear();
    scopeRule_.Clear();
    warpingMemo_.Clear();
    lambda_.Clear();
    sdiBuckling_.Clear();
    factor_.Clear();
    gauge_.Clear();
    upliftPower_.Clear();
  }

  bool Correlation(const TDiaDesignInput& in, TCorrelationAnswer& a) {
    if (!correlationPerConfiguration_) return direct_.Correlation(in, a);
    a = correlationMemo_.Get(
        {Bits(in.Thickness), Bits(in.Pattern), Bits(in.FrameFastener), Bits(in.SidelapFastener)},
        [&] {
          TCorrelationAnswer answer;
          direct_.Correlation(in, answer);
          return answer;
        });
    return a.Found;
  }
  double FrameStrength(const TDiaDesignInput& in) {
    return frameStrength_.Get(FrameKey(in), [&] { return direct_.FrameStrength(in); });
  }
  double SidelapStrength(const TDiaDesignInput& in) {
    return sidelapStrength_.Get(SidelapKey(in), [&] { return direct_.SidelapStrength(in); });
  }
  double FrameFlexibility(const TDiaDesignInput& in) {
    return frameFlexibility_.Get(FrameKey(in), [&] { return direct_.FrameFlexibility(in); });
  }
  double SidelapFlexibility(const TDiaDesignInput& in) {
    return sidelapFlexibility_.Get(SidelapKey(in), [&] { return direct_.SidelapFlexibility(in); });
  }
  double Tensile(const TDiaDesignInput& in) {
    return tensile_.Get(FrameKey(in), [&] { return direct_.Tensile(in); });
  }
  bool Scope(const TDiaDesignInput& in, double& minSpacing) {
    // A provider that returns no rule switches the run permanently to CheckSDIScope; StartInput
    // does not reset this flag.
    if (!scopeWithoutRules_) {
      const std::optional<TSDIScopeRule>& rule =
          scopeRule_.Get({Bits(in.Thickness), Bits(in.Pattern), Bits(in.FrameFastener)},
                         [&] { return scope_->ScopeRule(in); });
      if (rule) return rule->Check(in, minSpacing);
      scopeWithoutRules_ = true;
    }
    return direct_.Scope(in, minSpacing);
  }
  double Warping(const TDiaDesignInput& in) {
    return warpingMemo_.Get({Bits(in.Thickness), Bits(in.Pattern)},
                            [&] { return direct_.Warping(in); });
  }
  double Lambda(const TDiaDesignInput& in) {
    return lambda_.Get({Bits(in.Thickness)}, [&] { return TDirectValues::Lambda(in); });
  }
  double SdiBuckling(const TDiaDesignInput& in) {
    return sdiBuckling_.Get({Bits(in.Thickness), Bits(in.PanelMoment)},
                            [&] { return TDirectValues::SdiBuckling(in); });
  }
  double Factor(const TDiaDesignInput& in) {
    // Keyed only on the weld flag, because the other inputs of ConnectionFactor (the loads, the
    // construction and the factor table) are part of the zone.
    return factor_.Get({in.FrameFastener->IsWeld}, [&] { return TDirectValues::Factor(in); });
  }
  int Gauge(const TDiaDesignInput& in) {
    return gauge_.Get({Bits(in.Thickness)}, [&] { return TDirectValues::Gauge(in); });
  }
  // A weld configuration asks for the same u twice, so the second call reuses the first.
  double UpliftPower(double u) {
    return upliftPower_.Get({Bits(u)}, [&] { return TDirectValues::UpliftPower(u); });
  }

 private:
  static std::array<std::uint64_t, 2> FrameKey(const TDiaDesignInput& in) {
    return {Bits(in.Thickness), Bits(in.FrameFastener)};
  }
  static std::array<std::uint64_t, 2> SidelapKey(const TDiaDesignInput& in) {
    return {Bits(in.Thickness), Bits(in.SidelapFastener)};
  }

  // Declared before direct_, which keeps a reference to it.
  TWarpingMemo warping_;
  TDirectValues direct_;
  const IVZCDataProvider* correlation_;
  const ISDIScopeChecker* scope_;
  const bool correlationPerConfiguration_;
  bool scopeWithoutRules_ = false;
  std::array<std::uint64_t, 7> zone_{};

  TMemo<4, TCorrelationAnswer> correlationMemo_;
  TMemo<2, double> frameStrength_, sidelapStrength_, frameFlexibility_, sidelapFlexibility_,
      tensile_;
  TMemo<3, std::optional<TSDIScopeRule>> scopeRule_;
  TMemo<2, double> warpingMemo_;
  TMemo<1, double> lambda_;
  TMemo<2, double> sdiBuckling_;
  TMemo<1, double> factor_;
  TMemo<1, int> gauge_;
  TMemo<1, double> upliftPower_;
};

// Design uplift strength of steel deck, then the shear-uplift interaction.
template <typename Values>
void CalculateUpliftAndInteraction(const TDiaDesignInput& input, Values& values,
                                   TDiaDesignResultSDI& r) {
  const TFastenerPattern& p = *input.Pattern;
  const std::uint8_t isWeld = input.FrameFastener->IsWeld;
  const double k = isWeld == 0 ? p.k_nail_screw : p.k_weld;
  // Divides by the panel width in feet times the span: a 36 in. panel over a 6 ft span divides k
  // Tnf by 18.
  r.Tn = Div(k * r.Tnf, (p.PanelWidth / 12.0) * input.Span);
  r.DesignUplift =
      ApplyFactor(r.Tn, input.SafetyFactors->GetUpliftFactor(isWeld), input.DesignMethod);

  // The interaction applies only when both shear and uplift are positive; otherwise UtilInter is 0
  // and DesignShear stays as computed.
  r.Interaction = fp::Gt(r.DiaphragmShear, 0.0) && fp::Gt(r.NetUplift, 0.0);
  if (!r.Interaction) {
    r.UtilInter = 0.0;
    return;
  }
  const double u = Div(r.NetUplift, r.DesignUplift);
  const double v = Div(r.DiaphragmShear, r.DesignShear);
  if (isWeld == 0) {
    r.UtilInter = 0.85 * v + u;
  } else {
    const double shearPower = Pow(v, kWeldInteractionExponent);
    r.UtilInter = shearPower + values.UpliftPower(u);
  }
  // When uplift alone reaches the uplift strength, no shear remains: DesignShear becomes 0 and
  // Interaction stays true. UtilInter was already computed with the earlier shear strength.
  if (fp::Ge(u, 1.0)) {
    r.DesignShear = 0.0;
    return;
  }
  // Otherwise Interaction is decided again by whether the uplift term exceeds
  // kInteractionUpliftLimit. The term is u itself for non-weld fasteners and u raised to the weld
  // exponent for welds.
  r.Interaction = isWeld == 0 ? fp::Gt(u, kInteractionUpliftLimit)
                              : fp::Gt(values.UpliftPower(u), kInteractionUpliftLimit);
}

// Shear strength and stiffness of steel deck with n sidelap connectors per span; Qf, Qs, Sf
// and Ss are already in the result.
template <typename Values>
void CalculateShear(const TDiaDesignInput& input, Values& values, TDiaDesignResultSDI& r,
                    double n) {
  const TDeckPanel& panel = *input.Panel;
  const TFastenerPattern& p = *input.Pattern;
  const double t = input.Thickness;
  const double L = input.Span;
  const double ell = EdgeLength(L);
  const double a1 = p.XEW_alph1;
  const double a2 = p.XPW_alph2;

  r.Dn = values.Warping(input);
  r.K2 = kSteelModulus * t;
  // The same count sets n_s and n_e. n is the possibly reduced count CalculateSteelDeck passes,
  // not always SidelapsPerSpan.
  r.n_s = kSpansPerEdgeLength * n;
  r.n_e = r.n_s;
  r.K1 = StiffnessK1(input, r.Sf, r.Ss, r.n_s);
  const double profileTerm = Div(2.6 * panel.s, panel.CorrPitch);
  const double warpingTerm = Div(0.9 * r.Dn, 12.0 * ell);
  // The profile, warping and K1 terms add in the denominator, so a larger Dn or K1 lowers G.
  r.G = Div(r.K2, profileTerm + warpingTerm + r.K1 * ell);
  r.Sne = Div((2.0 * a1 + 2.0 * a2 + r.n_e) * r.Qf, ell);

  r.Lambda = values.Lambda(input);

  r.B = ParameterB(p, r.n_s, r.Qs, r.Qf);
  // Sni needs Lambda and B, so both are set first; a Lambda below 1 reduces the first term.
  r.Sni = Div((2.0 * p.A * (r.Lambda - 1.0) + r.B) * r.Qf, ell);
  r.Snc = r.Qf * fp::Sqrt(Div((p.N * p.N) * (r.B * r.B), (ell * ell) * (p.N * p.N) + r.B * r.B));

  const double I = input.PanelMoment;
  // Correlation results always use 1000 I / L² for buckling. Calculated results use it only when
  // the panel asks for it, and otherwise use the SDI formula.
  if (r.CorrelationUsed || panel.UseTriServicesBuckling) {
    r.Snb = Div(1000.0 * I, L * L);
    r.TriServBucklingUsed = true;
  } else {
    r.Snb = values.SdiBuckling(input);
    r.TriServBucklingUsed = false;
  }

  // The smallest of Sne, Sni and Snc governs, and the correlation factor scales only the tested
  // result.
  r.Sn = fp::Min(fp::Min(r.Sne, r.Sni), r.Snc);
  if (r.CorrelationUsed) r.Sn = r.Sn * r.CorrelationFactor;

  const double phi = values.Factor(input);
  const double phiB = input.SafetyFactors->GetBucklingFactor();
  // The governing strength is multiplied by 1000, so DesignShear is in lb/ft where the strengths
  // are in klf.
  r.DesignShear =
      1000.0 * ShearDesignStrengths(r.Sn, r.Snb, phi, phiB, input.DesignMethod).Governing;
}

// The steel-deck calculation into two results: tested (filled when correlation data exist)
// and calculated. Returns the one that is the result.
template <typename Values>
TDiaDesignResultSDI* CalculateSteelDeck(const TDiaDesignInput& input, bool withCorrelation,
                                        const ISDIScopeChecker* scopeChecker, Values& values,
                                        TDiaDesignResultSDI& tested,
                                        TDiaDesignResultSDI& calculated) {
  RequireCompleteInput(input);
  if (scopeChecker == nullptr) throw EArgumentError("No SDI scope checker for steel deck");

  // tested is written only when the provider finds a row; otherwise it keeps whatever it held, and
  // only calculated is used.
  bool hasTested = false;
  double minSpacingTested = 0.0;
  if (withCorrelation) {
    TCorrelationAnswer answer;
    if (values.Correlation(input, answer)) {
      hasTested = true;
      minSpacingTested = answer.MinSpacing;
      StartResult(tested, input);
      tested.CorrelationUsed = true;
      tested.Qf = answer.Qf;
      tested.Qs = answer.Qs;
      tested.Sf = values.FrameFlexibility(input);
      tested.Ss = values.SidelapFlexibility(input);
      tested.Tnf = answer.Tensile;
      tested.CorrelationFactor = answer.Factor;
      tested.MinSidelapSpacing = minSpacingTested;
    }
  }

  // calculated is always filled, so a throw from the fastener formulas or the scope check aborts
  // the calculation even when the tested result would have been chosen.
  StartResult(calculated, input);
  calculated.CorrelationUsed = false;
  calculated.Qf = values.FrameStrength(input);
  calculated.Qs = values.SidelapStrength(input);
  calculated.Sf = values.FrameFlexibility(input);
  calculated.Ss = values.SidelapFlexibility(input);
  calculated.Tnf = values.Tensile(input);

  double minSpacingSDI = 0.0;
  const bool inScope = values.Scope(input, minSpacingSDI);
  calculated.SDIScopeFailed = !inScope;
  // A recommended minimum spacing is met by designing with fewer connectors, not a failure.
  if (fp::Gt(minSpacingSDI, 0.0)) calculated.SDIScopeFailed = false;
  calculated.MinSidelapSpacing = minSpacingSDI;

  const double spacing = input.SidelapSpacing();
  const double n = input.SidelapsPerSpan;
  const double twelveL = 12.0 * input.Span;
  // Below the SDI minimum spacing, the count is cut to 12L / minSpacing: a 6 ft span with a 24 in.
  // minimum gives 72 / 24 = 3. A minimum of 0 keeps n.
  auto effectiveCount = [&](double minSpacing) {
    return fp::Ge(spacing, minSpacing) ? n : Div(twelveL, minSpacing);
  };

  TDiaDesignResultSDI* result;
  // When the spacing meets the tested minimum, the tested result is used with the actual count,
  // and calculated keeps the shear fields StartResult set. Below that minimum, both results are
  // designed with reduced counts and the larger DesignShear wins; a tie goes to calculated.
  if (hasTested && fp::Ge(spacing, minSpacingTested)) {
    CalculateShear(input, values, tested, n);
    result = &tested;
  } else if (hasTested) {
    CalculateShear(input, values, tested, Div(twelveL, minSpacingTested));
    CalculateShear(input, values, calculated, effectiveCount(minSpacingSDI));
    result = fp::Gt(tested.DesignShear, calculated.DesignShear) ? &tested : &calculated;
  } else {
    CalculateShear(input, values, calculated, effectiveCount(minSpacingSDI));
    result = &calculated;
  }

  // The gauge check and the uplift run only on the chosen result.
  result->SidelapGaugeFailed = SidelapGaugeFails(values.Gauge(input), *input.SidelapFastener);
  CalculateUpliftAndInteraction(input, values, *result);
  return result;
}

std::unique_ptr<TDiaDesignResultSDI> CalculateConcreteFilled(const TDiaDesignInput& input) {
  RequireCompleteInput(input);
  const TDeckPanel& panel = *input.Panel;
  const TFastenerPattern& p = *input.Pattern;
  const double t = input.Thickness;
  const double ell = EdgeLength(input.Span);
  const double dc = input.FillMatThickness;
  const double fc = input.FillMatCompStrength;

  // The factor is looked up with construction 1, whatever input.Construction holds.
  const double phi =
      input.SafetyFactors->GetFactor(input.RelevantLoads, input.FrameFastener->IsWeld, 1);
  auto r = std::make_unique<TDiaDesignResultSDI>();
  StartResult(*r, input);
  r->Qf = FastenerStrength(input.FrameFastener, input.Panel, t);
  r->Sf = FastenerFlexibility(input.FrameFastener, t);
  r->Qs = FastenerStrength(input.SidelapFastener, input.Panel, t);
  r->Ss = FastenerFlexibility(input.SidelapFastener, t);
  r->K2 = kSteelModulus * t;
  r->K3 = 3.5 * dc * Pow(fc, 0.7);

  // A shear within 1e-12 of zero gives PerimeterDist 0 instead of dividing by it. Design methods
  // above 2 also give 0, and any result is capped at kMaxPerimeterDist.
  if (fp::Le(std::fabs(input.DiaphragmShear), 1e-12)) {
    r->PerimeterDist = 0.0;
  } else {
    r->PerimeterDist =
        input.DesignMethod <= 2
            ? Div(12.0 * ApplyFactor(r->Qf, phi, input.DesignMethod), input.DiaphragmShear / 1000.0)
            : 0.0;
    if (fp::Gt(r->PerimeterDist, kMaxPerimeterDist)) r->PerimeterDist = kMaxPerimeterDist;
  }

  r->n_s = kSpansPerEdgeLength * input.SidelapsPerSpan;
  r->n_e = r->n_s;
  r->K1 = StiffnessK1(input, r->Sf, r->Ss, r->n_s);
  r->B = ParameterB(p, r->n_s, r->Qs, r->Qf);

  // For example, fill(145) with fc 3000 and dc 2.5 gives 145^1.5 = 1746.0 and √3000 = 54.77, so
  // 1746.0 × 54.77 × 2.5 / 48750 = 4.90.
  auto connections = [&] { return Div(r->B * r->Qf, ell); };
  auto fill = [&](double density) { return Div(Pow(density, 1.5) * fp::Sqrt(fc) * dc, 48750.0); };
  switch (input.FillMat) {
    case 0:
      r->Sn = connections() + 0.447;
      break;  // Type I insulating concrete
    case 1:
      r->Sn = connections() + 0.716;
      break;  // Type II insulating concrete
    case 2:   // lightweight concrete, 110 pcf
      r->Sn = fill(110.0);
      r->Sn += connections();
      break;
    case 3:  // normal weight concrete, 145 pcf
      r->Sn = fill(145.0);
      r->Sn += connections();
      break;
    // An unknown FillMat gives Sn 0 rather than an error.
    default:
      r->Sn = 0.0;
      break;
  }
  r->DesignShear = 1000.0 * ApplyFactor(r->Sn, phi, input.DesignMethod);
  const double profileTerm = Div(2.6 * panel.s, panel.CorrPitch);
  // Unlike steel deck, there is no warping term, and K3 adds to the stiffness directly.
  r->G = r->K3 + Div(r->K2, profileTerm + r->K1 * ell);
  r->SidelapGaugeFailed =
      SidelapGaugeFails(TDeckPanel::ThicknessToGauge(input.Thickness), *input.SidelapFastener);
  return r;
}

// The run calculation of any calculation: Calculate of that object for every configuration.
class TForwardingRunCalc final : public TDiaRunCalc {
 public:
  explicit TForwardingRunCalc(TDiaDesignCalc& calc) : calc_(calc) {}
  // The returned pointer stays valid until the next Calculate or TakeResult.
  const TDiaDesignResult* Calculate(const TDiaDesignInput& input) override {
    result_ = calc_.Calculate(&input);
    return result_.get();
  }
  std::unique_ptr<TDiaDesignResult> TakeResult() override { return std::move(result_); }

 private:
  TDiaDesignCalc& calc_;
  std::unique_ptr<TDiaDesignResult> result_;
};

class TSDIRunCalc final : public TDiaRunCalc {
 public:
  TSDIRunCalc(const IVZCDataProvider* correlation, const ISDIScopeChecker* scope)
      : correlation_(correlation), scope_(scope), values_(correlation, scope) {}

  const TDiaDesignResult* Calculate(const TDiaDesignInput& input) override {
    // Both are reset first, so a Construction other than 0 or 1 returns null, and TakeResult then
    // returns nothing.
    owned_.reset();
    last_ = nullptr;
    switch (input.Construction) {
      case 0:
        values_.StartInput(input);
        // Steel-deck results live in tested_ and calculated_ and are overwritten by the next
        // configuration; the returned pointer points into them.
        last_ = CalculateSteelDeck(input, correlation_ != nullptr, scope_, values_, tested_,
                                   calculated_);
        break;
      case 1:
        owned_ = CalculateConcreteFilled(input);
        last_ = owned_.get();
        break;
      default:
        break;
    }
    return last_;
  }

  // A concrete-filled result is moved out. A steel-deck result is copied because its storage is
  // reused, and last_ is then cleared, so a second call returns null.
  std::unique_ptr<TDiaDesignResult> TakeResult() override {
    if (owned_) return std::move(owned_);
    if (last_ == nullptr) return nullptr;
    auto result = std::make_unique<TDiaDesignResultSDI>(*last_);
    last_ = nullptr;
    return result;
  }

 private:
  const IVZCDataProvider* correlation_;
  const ISDIScopeChecker* scope_;
  TRunValues values_;
  TDiaDesignResultSDI tested_, calculated_;
  std::unique_ptr<TDiaDesignResultSDI> owned_;
  const TDiaDesignResultSDI* last_ = nullptr;
};

}  // namespace

TShearDesignStrengths ShearDesignStrengths(double sn, double snb, double connectionFactor,
                                           double bucklingFactor, std::uint8_t designMethod) {
  TShearDesignStrengths strengths;
  strengths.Connection = ApplyFactor(sn, connectionFactor, designMethod);
  strengths.Buckling = ApplyFactor(snb, bucklingFactor, designMethod);
  strengths.Governing = fp::Min(strengths.Connection, strengths.Buckling);
  // Written as not-less-than, so a tie, or a NaN in either strength, reports buckling as
  // governing.
  strengths.BucklingGoverns = !(strengths.Connection < strengths.Buckling);
  return strengths;
}

// Recomputes the split from the result's stored Sn and Snb; for a tested result, Sn already
// includes the correlation factor.
TShearDesignStrengths ShearDesignStrengths(const TDiaDesignInput& input,
                                           const TDiaDesignResultSDI& result) {
  if (input.FrameFastener == nullptr) {
    throw EArgumentError("The design input has no frame fastener");
  }
  if (input.SafetyFactors == nullptr) {
    throw EArgumentError("The design input has no safety factor table");
  }
  return ShearDesignStrengths(result.Sn, result.Snb, ConnectionFactor(input),
                              input.SafetyFactors->GetBucklingFactor(), input.DesignMethod);
}

// A calculation without its own run object forwards each configuration to Calculate.
std::unique_ptr<TDiaRunCalc> TDiaDesignCalc::NewRunCalc() {
  return std::make_unique<TForwardingRunCalc>(*this);
}

std::unique_ptr<TDiaRunCalc> TDiaDesignCalcSDI::NewRunCalc() {
  // The run object holds the same provider and checker pointers as this calculation.
  return std::make_unique<TSDIRunCalc>(CorrelationProvider, SDIScopeChecker);
}

std::unique_ptr<TDiaDesignResult> TDiaDesignCalcSDI::Calculate(const TDiaDesignInput* input) {
  return CalculateSDI(input);
}

std::unique_ptr<TDiaDesignResultSDI> TDiaDesignCalcSDI::CalculateSDI(const TDiaDesignInput* input) {
  // A null input returns null, and so does an unknown Construction.
  if (input == nullptr) return nullptr;
  switch (input->Construction) {
    case 0: {
      // A fresh values object is built for each call, but on warpingMemo_, so only Dn carries over
      // between calls.
      TDirectValues values(CorrelationProvider, SDIScopeChecker, warpingMemo_);
      TDiaDesignResultSDI tested, calculated;
      TDiaDesignResultSDI* result = CalculateSteelDeck(*input, CorrelationProvider != nullptr,
                                                       SDIScopeChecker, values, tested, calculated);
      // The chosen result lives on the stack, so it is copied out.
      return std::make_unique<TDiaDesignResultSDI>(*result);
    }
    case 1:
      return CalculateConcreteFilled(*input);
    default:
      return nullptr;
  }
}

}  // namespace vzdia
