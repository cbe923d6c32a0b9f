#include "engine/DesignCalc.h"

#include <cmath>

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

using fp::Div;
using fp::Pow;

namespace {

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

double ParameterB(const TFastenerPattern& p, double ns, double Qs, double Qf) {
  return Div(ns * Qs, Qf) + 4.0 * p.XPW_2 + 4.0 * p.XEW_2;
}

bool SidelapGaugeFails(const TDiaDesignInput& input) {
  const int gauge = TDeckPanel::ThicknessToGauge(input.Thickness);
  return gauge < input.SidelapFastener->FromGauge || gauge > input.SidelapFastener->ToGauge;
}

std::unique_ptr<TDiaDesignResultSDI> NewResult(const TDiaDesignInput& input) {
  auto result = std::make_unique<TDiaDesignResultSDI>();
  result->DiaphragmShear = input.DiaphragmShear;
  result->NetUplift = input.NetUplift;
  return result;
}

// Design uplift strength of steel deck, then the shear-uplift interaction.
void CalculateUpliftAndInteraction(const TDiaDesignInput& input, TDiaDesignResultSDI& r) {
  const TFastenerPattern& p = *input.Pattern;
  const std::uint8_t isWeld = input.FrameFastener->IsWeld;
  const double k = isWeld == 0 ? p.k_nail_screw : p.k_weld;
  r.Tn = Div(k * r.Tnf, (p.PanelWidth / 12.0) * input.Span);
  r.DesignUplift =
      ApplyFactor(r.Tn, input.SafetyFactors->GetUpliftFactor(isWeld), input.DesignMethod);

  r.Interaction = fp::Gt(r.DiaphragmShear, 0.0) && fp::Gt(r.NetUplift, 0.0);
  if (!r.Interaction) {
    r.UtilInter = 0.0;
    return;
  }
  const double u = Div(r.NetUplift, r.DesignUplift);
  const double v = Div(r.DiaphragmShear, r.DesignShear);
  r.UtilInter = isWeld == 0 ? 0.85 * v + u : Pow(v, 1.5) + Pow(u, 1.5);
  if (fp::Ge(u, 1.0)) {
    r.DesignShear = 0.0;
    return;
  }
  r.Interaction = isWeld == 0 ? fp::Gt(u, 0.15) : fp::Gt(Pow(u, 1.5), 0.15);
}

}  // namespace

std::unique_ptr<TDiaDesignResult> TDiaDesignCalcSDI::Calculate(const TDiaDesignInput* input) {
  return CalculateSDI(input);
}

std::unique_ptr<TDiaDesignResultSDI> TDiaDesignCalcSDI::CalculateSDI(const TDiaDesignInput* input) {
  if (input == nullptr) return nullptr;
  switch (input->Construction) {
    case 0:
      return CalculateSteelDeck(*input);
    case 1:
      return CalculateConcreteFilled(*input);
    default:
      return nullptr;
  }
}

double TDiaDesignCalcSDI::MemoWarpingConstant(const TDeckPanel& panel,
                                              const TFastenerPattern& pattern, double t) {
  WarpingMemo& m = warpingMemo_;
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

// Shear strength and stiffness of steel deck with n sidelap connectors per span; Qf, Qs, Sf
// and Ss are already in the result.
void TDiaDesignCalcSDI::CalculateShear(const TDiaDesignInput& input, TDiaDesignResultSDI& r,
                                       double n) {
  const TDeckPanel& panel = *input.Panel;
  const TFastenerPattern& p = *input.Pattern;
  const double t = input.Thickness;
  const double L = input.Span;
  const double ell = 3.0 * L;
  const double a1 = p.XEW_alph1;
  const double a2 = p.XPW_alph2;

  r.Dn = MemoWarpingConstant(panel, p, t);
  r.K2 = kSteelModulus * t;
  r.n_s = 3.0 * n;
  r.n_e = r.n_s;
  r.K1 = StiffnessK1(input, r.Sf, r.Ss, r.n_s);
  const double profileTerm = Div(2.6 * panel.s, panel.CorrPitch);
  const double warpingTerm = Div(0.9 * r.Dn, 12.0 * ell);
  r.G = Div(r.K2, profileTerm + warpingTerm + r.K1 * ell);
  r.Sne = Div((2.0 * a1 + 2.0 * a2 + r.n_e) * r.Qf, ell);

  r.Lambda = 1.0 - Div(panel.Depth * L, 240.0 * fp::Sqrt(t));
  if (fp::Le(r.Lambda, 0.7)) r.Lambda = 0.7;

  r.B = ParameterB(p, r.n_s, r.Qs, r.Qf);
  r.Sni = Div((2.0 * p.A * (r.Lambda - 1.0) + r.B) * r.Qf, ell);
  r.Snc = r.Qf * fp::Sqrt(Div((p.N * p.N) * (r.B * r.B), (ell * ell) * (p.N * p.N) + r.B * r.B));

  const double I = input.PanelMoment;
  if (r.CorrelationUsed || panel.UseTriServicesBuckling) {
    r.Snb = Div(1000.0 * I, L * L);
    r.TriServBucklingUsed = true;
  } else {
    r.Snb =
        Div(3250.0, L * L) * Pow(Div((I * I * I) * (t * t * t) * panel.CorrPitch, panel.s), 0.25);
    r.TriServBucklingUsed = false;
  }

  r.Sn = fp::Min(fp::Min(r.Sne, r.Sni), r.Snc);
  if (r.CorrelationUsed) r.Sn = r.Sn * r.CorrelationFactor;

  const double phi = ConnectionFactor(input);
  const double phiB = input.SafetyFactors->GetBucklingFactor();
  const double connectionStrength = ApplyFactor(r.Sn, phi, input.DesignMethod);
  const double bucklingStrength = ApplyFactor(r.Snb, phiB, input.DesignMethod);
  r.DesignShear = 1000.0 * fp::Min(connectionStrength, bucklingStrength);
}

std::unique_ptr<TDiaDesignResultSDI> TDiaDesignCalcSDI::CalculateSteelDeck(
    const TDiaDesignInput& input) {
  RequireCompleteInput(input);
  if (SDIScopeChecker == nullptr) throw EArgumentError("No SDI scope checker for steel deck");
  const double t = input.Thickness;

  std::unique_ptr<TDiaDesignResultSDI> tested;
  double minSpacingTested = 0.0;
  if (CorrelationProvider != nullptr) {
    double Qf, Qs, factor, tensile;
    if (CorrelationProvider->GetVZCData(input, Qf, Qs, factor, tensile, minSpacingTested)) {
      tested = NewResult(input);
      tested->CorrelationUsed = true;
      tested->Qf = Qf;
      tested->Qs = Qs;
      tested->Sf = FastenerFlexibility(input.FrameFastener, t);
      tested->Ss = FastenerFlexibility(input.SidelapFastener, t);
      tested->Tnf = tensile;
      tested->CorrelationFactor = factor;
      tested->MinSidelapSpacing = minSpacingTested;
    }
  }

  auto calculated = NewResult(input);
  calculated->CorrelationUsed = false;
  calculated->Qf = FastenerStrength(input.FrameFastener, input.Panel, t);
  calculated->Qs = FastenerStrength(input.SidelapFastener, input.Panel, t);
  calculated->Sf = FastenerFlexibility(input.FrameFastener, t);
  calculated->Ss = FastenerFlexibility(input.SidelapFastener, t);
  calculated->Tnf = NominalTensileResistance(input);

  double minSpacingSDI = 0.0;
  const bool inScope = SDIScopeChecker->CheckSDIScope(input, minSpacingSDI);
  calculated->SDIScopeFailed = !inScope;
  // A recommended minimum spacing is met by designing with fewer connectors, not a failure.
  if (fp::Gt(minSpacingSDI, 0.0)) calculated->SDIScopeFailed = false;
  calculated->MinSidelapSpacing = minSpacingSDI;

  const double spacing = input.SidelapSpacing();
  const double n = input.SidelapsPerSpan;
  const double twelveL = 12.0 * input.Span;
  auto effectiveCount = [&](double minSpacing) {
    return fp::Ge(spacing, minSpacing) ? n : Div(twelveL, minSpacing);
  };

  std::unique_ptr<TDiaDesignResultSDI> result;
  if (tested && fp::Ge(spacing, minSpacingTested)) {
    CalculateShear(input, *tested, n);
    result = std::move(tested);
  } else if (tested) {
    CalculateShear(input, *tested, Div(twelveL, minSpacingTested));
    CalculateShear(input, *calculated, effectiveCount(minSpacingSDI));
    result = fp::Gt(tested->DesignShear, calculated->DesignShear) ? std::move(tested)
                                                                  : std::move(calculated);
  } else {
    CalculateShear(input, *calculated, effectiveCount(minSpacingSDI));
    result = std::move(calculated);
  }

  result->SidelapGaugeFailed = SidelapGaugeFails(input);
  CalculateUpliftAndInteraction(input, *result);
  return result;
}

std::unique_ptr<TDiaDesignResultSDI> TDiaDesignCalcSDI::CalculateConcreteFilled(
    const TDiaDesignInput& input) {
  RequireCompleteInput(input);
  const TDeckPanel& panel = *input.Panel;
  const TFastenerPattern& p = *input.Pattern;
  const double t = input.Thickness;
  const double ell = 3.0 * input.Span;
  const double dc = input.FillMatThickness;
  const double fc = input.FillMatCompStrength;

  const double phi =
      input.SafetyFactors->GetFactor(input.RelevantLoads, input.FrameFastener->IsWeld, 1);
  auto r = NewResult(input);
  r->Qf = FastenerStrength(input.FrameFastener, input.Panel, t);
  r->Sf = FastenerFlexibility(input.FrameFastener, t);
  r->Qs = FastenerStrength(input.SidelapFastener, input.Panel, t);
  r->Ss = FastenerFlexibility(input.SidelapFastener, t);
  r->K2 = kSteelModulus * t;
  r->K3 = 3.5 * dc * Pow(fc, 0.7);

  if (fp::Le(std::fabs(input.DiaphragmShear), 1e-12)) {
    r->PerimeterDist = 0.0;
  } else {
    r->PerimeterDist =
        input.DesignMethod <= 2
            ? Div(12.0 * ApplyFactor(r->Qf, phi, input.DesignMethod), input.DiaphragmShear / 1000.0)
            : 0.0;
    if (fp::Gt(r->PerimeterDist, kMaxPerimeterDist)) r->PerimeterDist = kMaxPerimeterDist;
  }

  r->n_s = 3.0 * input.SidelapsPerSpan;
  r->n_e = r->n_s;
  r->K1 = StiffnessK1(input, r->Sf, r->Ss, r->n_s);
  r->B = ParameterB(p, r->n_s, r->Qs, r->Qf);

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
    default:
      r->Sn = 0.0;
      break;
  }
  r->DesignShear = 1000.0 * ApplyFactor(r->Sn, phi, input.DesignMethod);
  const double profileTerm = Div(2.6 * panel.s, panel.CorrPitch);
  r->G = r->K3 + Div(r->K2, profileTerm + r->K1 * ell);
  r->SidelapGaugeFailed = SidelapGaugeFails(input);
  return r;
}

}  // namespace vzdia
