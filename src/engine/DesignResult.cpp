/*
 * Implements the pass test, cloning and copying of design results. The SDI result adds the
 * interaction limit to the base checks. Its Assign copies the SDI fields only when the source is
 * itself an SDI result, so assigning a plain base result keeps this object's existing SDI values.
 */
#include "engine/DesignResult.h"

#include "engine/FloatOps.h"

namespace vzdia {

bool TDiaDesignResult::IsOk() const {
  if (fp::Gt(DiaphragmShear, DesignShear)) return false;
  if (fp::Gt(NetUplift, DesignUplift)) return false;
  if (SidelapGaugeFailed) return false;
  if (SDIScopeFailed) return false;
  return true;
}

// Creates a base object, so TDiaDesignResultSDI overrides this through CloneSDI to keep its own
// fields.
std::unique_ptr<TDiaDesignResult> TDiaDesignResult::Clone() const {
  auto copy = std::make_unique<TDiaDesignResult>();
  copy->Assign(*this);
  return copy;
}

void TDiaDesignResult::Assign(const TDiaDesignResult& source) {
  DesignShear = source.DesignShear;
  DesignUplift = source.DesignUplift;
  DiaphragmShear = source.DiaphragmShear;
  NetUplift = source.NetUplift;
  SidelapGaugeFailed = source.SidelapGaugeFailed;
  SDIScopeFailed = source.SDIScopeFailed;
}

bool TDiaDesignResultSDI::IsOk() const {
  // Because && stops at the first false, UtilInter is compared only after every base check passes.
  return TDiaDesignResult::IsOk() && fp::Le(UtilInter, kInteractionLimit);
}

// Returns the SDI copy through a base pointer, so a caller that holds only a base result still
// gets every field.
std::unique_ptr<TDiaDesignResult> TDiaDesignResultSDI::Clone() const {
  return CloneSDI();
}

std::unique_ptr<TDiaDesignResultSDI> TDiaDesignResultSDI::CloneSDI() const {
  auto copy = std::make_unique<TDiaDesignResultSDI>();
  copy->Assign(*this);
  return copy;
}

void TDiaDesignResultSDI::Assign(const TDiaDesignResult& source) {
  TDiaDesignResult::Assign(source);
  const auto* sdi = dynamic_cast<const TDiaDesignResultSDI*>(&source);
  if (sdi == nullptr) return;
  B = sdi->B;
  Dn = sdi->Dn;
  CorrelationFactor = sdi->CorrelationFactor;
  G = sdi->G;
  Interaction = sdi->Interaction;
  K1 = sdi->K1;
  K2 = sdi->K2;
  K3 = sdi->K3;
  Lambda = sdi->Lambda;
  MinSidelapSpacing = sdi->MinSidelapSpacing;
  n_e = sdi->n_e;
  n_s = sdi->n_s;
  PerimeterDist = sdi->PerimeterDist;
  Qf = sdi->Qf;
  Qs = sdi->Qs;
  Sf = sdi->Sf;
  Sn = sdi->Sn;
  Snb = sdi->Snb;
  Snc = sdi->Snc;
  Sne = sdi->Sne;
  Sni = sdi->Sni;
  Ss = sdi->Ss;
  Tn = sdi->Tn;
  Tnf = sdi->Tnf;
  CorrelationUsed = sdi->CorrelationUsed;
  TriServBucklingUsed = sdi->TriServBucklingUsed;
  UtilInter = sdi->UtilInter;
}

}  // namespace vzdia
