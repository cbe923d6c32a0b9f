#pragma once

// One fastening configuration of one zone, as the calculation, the optimizer and the load
// table generator see it. The input refers to catalog records and the safety factor table
// without owning them.
//
// Units: Thickness, SupportThickness, FillMatThickness in.; Span ft; DiaphragmShear plf;
// NetUplift psf; PanelMoment in.^4/ft; FillMatCompStrength psi.

#include <cstdint>
#include <optional>

#include "engine/CatalogRecords.h"
#include "engine/SafetyFactors.h"

namespace vzdia {

class TDiaDesignInput {
 public:
  std::uint8_t Construction = 0;  // 0 steel deck, 1 concrete-filled deck
  double Thickness = 0;
  std::uint8_t DesignMethod = 0;
  double DiaphragmShear = 0;
  const TFastenerPattern* Pattern = nullptr;
  double FillMatCompStrength = 0;
  std::uint8_t FillMat = 0;
  double FillMatThickness = 0;
  const TFrameFastener* FrameFastener = nullptr;
  double NetUplift = 0;
  const TDeckPanel* Panel = nullptr;
  double PanelMoment = 0;               // NaN when the panel moment table has no value
  std::uint8_t InterlockingPanels = 0;  // 0 nestable, 1 interlocking
  std::uint8_t RelevantLoads = 0;       // 0 seismic, 1 wind, 2 other
  const TDiaSafetyFactorTable* SafetyFactors = nullptr;
  const TSidelapFastener* SidelapFastener = nullptr;
  double SidelapsPerSpan = 0;  // may be fractional when derived from a spacing
  double Span = 0;
  double SupportThickness = 0;

  // 12 * Span / SidelapsPerSpan when SidelapsPerSpan > 0, else 12 * Span (in.).
  double SidelapSpacing() const;
};

// Tested correlation values of a configuration (the product database's correlation view).
class IVZCDataProvider {
 public:
  virtual ~IVZCDataProvider() = default;
  // True when tested data exist. Q_f and Q_s in kip, NomTensileResistance in lb,
  // MinSidelapSpacing in in.; all NaN when no data exist.
  virtual bool GetVZCData(const TDiaDesignInput& input, double& Q_f, double& Q_s,
                          double& CorrelationFactor, double& NomTensileResistance,
                          double& MinSidelapSpacing) const = 0;
  // True when the answer does not depend on the input's number of sidelap connectors (the
  // correlation view has no such column): a run of many configurations then asks once for all
  // the counts or spacings of one configuration.
  virtual bool IgnoresSidelapCount() const { return false; }
};

// The SDI recommendation that applies to a configuration, before its connector spacing is
// compared with it.
struct TSDIScopeRule {
  enum TKind : std::uint8_t {
    kNotApplicable,  // no recommendation applies
    kOutside,        // the configuration lies outside the recommendation
    kMinimumSpacing  // MinSidelapSpacing (in.) is recommended
  };
  TKind Kind = kNotApplicable;
  double MinSidelapSpacing = 0;

  // CheckSDIScope's answer for the input's sidelap spacing.
  bool Check(const TDiaDesignInput& input, double& minSidelapSpacing) const;
};

// The SDI recommended minimum sidelap spacing.
class ISDIScopeChecker {
 public:
  virtual ~ISDIScopeChecker() = default;
  // True when the recommended minimum spacing is met or none applies; MinSidelapSpacing is the
  // recommended minimum (in.), 0 when none applies.
  virtual bool CheckSDIScope(const TDiaDesignInput& input, double& MinSidelapSpacing) const = 0;
  // The rule CheckSDIScope applies to the input, found without its connector spacing; none
  // when this checker cannot tell it (a run then asks CheckSDIScope for every configuration).
  virtual std::optional<TSDIScopeRule> ScopeRule(const TDiaDesignInput&) const {
    return std::nullopt;
  }
};

}  // namespace vzdia
