#pragma once

// Design results. Units: DesignShear and DiaphragmShear plf; DesignUplift, NetUplift, Tn psf;
// Sn, Sne, Sni, Snc, Snb klf; Qf, Qs kip; Sf, Ss in./kip; Tnf lb; G, K1, K2, K3 kip/in.;
// MinSidelapSpacing, PerimeterDist in.

#include <memory>

namespace vzdia {

// The largest admissible shear-uplift interaction utilization.
inline constexpr double kInteractionLimit = 1.0;

class TDiaDesignResult {
 public:
  virtual ~TDiaDesignResult() = default;

  double DesignShear = 0;
  double DesignUplift = 0;
  double DiaphragmShear = 0;
  double NetUplift = 0;
  bool SidelapGaugeFailed = false;
  bool SDIScopeFailed = false;

  // False when the required shear or uplift exceeds the strength or a setting check failed
  // (equality passes). Conditions are evaluated left to right; a NaN reaching one raises.
  virtual bool IsOk() const;
  virtual std::unique_ptr<TDiaDesignResult> Clone() const;
  virtual void Assign(const TDiaDesignResult& source);
  bool HasSettingFailure() const { return SidelapGaugeFailed || SDIScopeFailed; }
};

class TDiaDesignResultSDI : public TDiaDesignResult {
 public:
  double B = 0;
  double Dn = 0;
  double CorrelationFactor = 0;
  double G = 0;
  bool Interaction = false;
  double K1 = 0;
  double K2 = 0;
  double K3 = 0;
  double Lambda = 0;
  double MinSidelapSpacing = 0;
  double n_e = 0;
  double n_s = 0;
  double PerimeterDist = 0;
  double Qf = 0;
  double Qs = 0;
  double Sf = 0;
  double Sn = 0;
  double Snb = 0;
  double Snc = 0;
  double Sne = 0;
  double Sni = 0;
  double Ss = 0;
  double Tn = 0;
  double Tnf = 0;
  bool CorrelationUsed = false;
  bool TriServBucklingUsed = false;
  double UtilInter = 0;

  // The base checks, then UtilInter <= kInteractionLimit.
  bool IsOk() const override;
  std::unique_ptr<TDiaDesignResult> Clone() const override;
  void Assign(const TDiaDesignResult& source) override;
  std::unique_ptr<TDiaDesignResultSDI> CloneSDI() const;
};

}  // namespace vzdia
