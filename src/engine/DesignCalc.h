#pragma once

// The SDI diaphragm calculation (SDI Diaphragm Design Manual, 3rd edition) of one fastening
// configuration: shear strength and stiffness of steel deck with tested correlation data and
// the SDI sidelap spacing rule, uplift and shear-uplift interaction, and concrete-filled deck.
//
// The calculation raises no errors of its own: values it cannot form stay NaN. A NaN that
// reaches a comparison, an invalid operation or a division by zero raises EInvalidOp or
// EZeroDivide and no result is returned. An incomplete input (no panel, pattern, fastener or
// safety factor table) raises EArgumentError.

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/CatalogRecords.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"

namespace vzdia {

// Constants of the calculation.
inline constexpr double kSteelModulus = 29500.0;          // E of the deck steel, ksi
inline constexpr double kWeldMetalStrength = 70000.0;     // Fxx of an arc spot weld, psi
inline constexpr double kSupportSteelStrength = 65000.0;  // F_u2 of the support steel, psi
inline constexpr double kMaxPerimeterDist = 30.0;         // largest perimeter spacing, in.

// The design rules that the reports and the windows state with the calculation's values.

// The edge fasteners n_e and the sidelap connectors n_s are counted over the length ℓ of three
// spans.
inline constexpr double kSpansPerEdgeLength = 3.0;
// Shear and uplift interact only above this uplift utilization (of a weld: its 1.5th power).
inline constexpr double kInteractionUpliftLimit = 0.15;
// A weld's shear and uplift utilizations enter its interaction raised to this power.
inline constexpr double kWeldInteractionExponent = 1.5;

// ℓ (ft) of a support spacing L (ft).
inline double EdgeLength(double span) {
  return kSpansPerEdgeLength * span;
}
// The sidelap connectors per span that a count over ℓ (n_e or n_s) stands for.
inline double CountPerSpan(double countOverEdgeLength) {
  return countOverEdgeLength / kSpansPerEdgeLength;
}
// The sidelap spacing (in.) that a count over ℓ stands for at the support spacing L (ft).
inline double SpacingOfCount(double span, double countOverEdgeLength) {
  return EdgeLength(span) * 12.0 / countOverEdgeLength;
}
// α_s = Qs / Qf, the sidelap connector's strength relative to the frame fastener's.
inline double SidelapStrengthRatio(const TDiaDesignResultSDI& result) {
  return result.Qs / result.Qf;
}
// Sn as the SDI equations give it, before a tested correlation factor multiplies it.
inline double UncorrelatedShearStrength(const TDiaDesignResultSDI& result) {
  return result.CorrelationUsed ? result.Sn / result.CorrelationFactor : result.Sn;
}

// The design shear strength of steel deck (klf): the smaller of the connection strength Sn and
// the panel buckling strength Snb, each with its resistance factor (LRFD, LSD) or safety factor
// (ASD). The design shear strength of a result is 1000 times Governing (plf).
struct TShearDesignStrengths {
  double Connection = 0;         // φ Sn or Sn / Ω
  double Buckling = 0;           // φ Snb or Snb / Ω
  double Governing = 0;          // the smaller of the two
  bool BucklingGoverns = false;  // Buckling <= Connection
};
// EInvalidOp when a strength is not a number.
TShearDesignStrengths ShearDesignStrengths(double sn, double snb, double connectionFactor,
                                           double bucklingFactor, std::uint8_t designMethod);
// Of a steel-deck result calculated from the input, with the factors of its table;
// EArgumentError without a frame fastener or a table.
TShearDesignStrengths ShearDesignStrengths(const TDiaDesignInput& input,
                                           const TDiaDesignResultSDI& result);

// The calculation of many configurations of one zone on one thread, as an optimizer run does
// it. While it lives, the records, the safety factor table and the providers its inputs refer to
// stay unchanged, so it may keep values that depend on only some of the varied fields (deck
// thickness and panel moment, pattern, frame fastener, sidelap connector, sidelap count).
class TDiaRunCalc {
 public:
  virtual ~TDiaRunCalc() = default;
  // The result of the input's configuration, owned by this object and valid until the next
  // call; nullptr when the calculation gives none. Errors as TDiaDesignCalc::Calculate.
  virtual const TDiaDesignResult* Calculate(const TDiaDesignInput& input) = 0;
  // The result of the last Calculate, handed to the caller.
  virtual std::unique_ptr<TDiaDesignResult> TakeResult() = 0;
};

class TDiaDesignCalc {
 public:
  virtual ~TDiaDesignCalc() = default;
  // A new result owned by the caller, or none.
  virtual std::unique_ptr<TDiaDesignResult> Calculate(const TDiaDesignInput* input) = 0;
  // A run calculation of this calculation; the default one calls Calculate.
  virtual std::unique_ptr<TDiaRunCalc> NewRunCalc();
  // True when run calculations of this object may work on several threads at once.
  virtual bool RunsInParallel() const { return false; }
};

// The last warping constant of a calculation, kept while the profile, the pattern's equation
// and the thickness stay the same.
struct TWarpingMemo {
  bool valid = false;
  double t, d, D, e, f, w, s;
  int id;
  double Dn;
};

class TDiaDesignCalcSDI : public TDiaDesignCalc {
 public:
  // Neither interface is owned. The correlation provider may be absent; the scope checker is
  // required for steel deck. Their const operations may be called from several threads.
  TDiaDesignCalcSDI(const IVZCDataProvider* correlationProvider,
                    const ISDIScopeChecker* scopeChecker)
      : CorrelationProvider(correlationProvider), SDIScopeChecker(scopeChecker) {}

  // Construction 0: steel deck; 1: concrete-filled deck; anything else or no input: none.
  std::unique_ptr<TDiaDesignResult> Calculate(const TDiaDesignInput* input) override;
  std::unique_ptr<TDiaDesignResultSDI> CalculateSDI(const TDiaDesignInput* input);
  // Keeps, per combination of the fields they depend on, the fastener strengths and
  // flexibilities, the tensile resistance, the warping constant, the correlation and SDI
  // scope answers and the buckling strength: the results are those of Calculate.
  std::unique_ptr<TDiaRunCalc> NewRunCalc() override;
  bool RunsInParallel() const override { return true; }

  const IVZCDataProvider* CorrelationProvider;
  const ISDIScopeChecker* SDIScopeChecker;

 private:
  TWarpingMemo warpingMemo_;
};

// Strength of one fastener by its EqFastStrength_ID, kip. NaN for an absent fastener or an
// unknown equation.
double FastenerStrength(const TFastener* fastener, const TDeckPanel* panel, double t);
// Flexibility of one fastener by its EqFlexFactor_ID, in./kip.
double FastenerFlexibility(const TFastener* fastener, double t);
// Warping constant Dn by the pattern's EqWarpingConst_ID.
double WarpingConstant(const TDeckPanel* panel, const TFastenerPattern* pattern, double t);
// Nominal tensile resistance of the input's frame fastener by its EqNomTensileRes_ID, lb.
double NominalTensileResistance(const TDiaDesignInput& input);

// The nominal tensile resistance with the terms of its equation; a term the equation does not
// use is NaN. Raises EArgumentError for an input without frame fastener.
struct TTensileResistanceTerms {
  double Tnf = 0;                               // lb; 0 for an unknown equation
  double EffectiveDiameter = std::nan("");      // weld (equation 1): d_e, in.
  double DiameterLessThickness = std::nan("");  // weld (equation 1): d_a = d - t, in.
  double BearingDiameter = std::nan("");        // equations 2 and 3: d_w, at most 0.5 in.
  double PullOut = std::nan("");                // equation 2: pull-out from the support, lb
  double PullOver = std::nan("");               // equation 2: pull-over of the deck, lb
};
TTensileResistanceTerms NominalTensileResistanceTerms(const TDiaDesignInput& input);

}  // namespace vzdia
