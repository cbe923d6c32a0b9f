#pragma once

// The display units of the windows, the reports and the command line: US customary
// (imperial) or SI, with the decimals each value is shown with, and conversion between
// display and model units. Model units: plan lengths ft, thicknesses and spacings in., shear
// plf, uplift psf. Units are named by the enumerations of data/UnitConv.h.
//
// Number formatting: FormatNumber (fixed decimals) and FormatSignificant (six significant
// digits) are the two ways a bare number is written; both write "-" for a value that is not a
// finite number.

#include <string>

#include "data/UnitConv.h"

namespace vzdia {

// One displayed quantity: its unit family, the model unit, the display unit and decimals.
struct TDisplayQuantity {
  TUnitFamily Family;
  int ModelUnit;
  int DisplayUnit;
  int Decimals;

  // A quantity by named units of one family.
  template <class TUnit>
  static TDisplayQuantity Of(TUnit modelUnit, TUnit displayUnit, int decimals) {
    return {FamilyOf(modelUnit), modelUnit, displayUnit, decimals};
  }

  double ToModel(double displayValue) const;
  double ToDisplay(double modelValue) const;
  // The model value in display units with its decimals, "-" for NaN; with the unit label
  // behind a blank when withUnit.
  std::string Format(double modelValue, bool withUnit = true) const;
  // The model value in display units with six significant digits and the unit label, "-"
  // for NaN (summaries that show stored values as they are).
  std::string FormatPrecise(double modelValue) const;
  // As Format with the unit, the label as the unit tables write it (superscripts as <sup>
  // markup) for the reports, which render the markup; "-" for NaN.
  std::string FormatMarkup(double modelValue) const;
  const std::string& Label() const;
  // The label as plain text: "in.<sup>2</sup>" reads "in.²", other superscripts "^n".
  std::string PlainLabel() const;
};

class TDisplayUnits {
 public:
  explicit TDisplayUnits(bool imperial) : imperial_(imperial) {}
  bool Imperial() const { return imperial_; }

  TDisplayQuantity PlanLength() const;      // ft, 2 dec. / m, 2 dec.
  TDisplayQuantity SidelapSpacing() const;  // in. / mm, 0 dec.
  TDisplayQuantity SupportSpacing() const;  // ft, 2 dec. / mm, 0 dec.
  TDisplayQuantity Thickness() const;       // in., 3 dec. / mm, 0 dec.
  TDisplayQuantity Shear() const;           // plf, 0 dec. / N/mm, 1 dec.
  TDisplayQuantity Uplift() const;          // psf, 0 dec. / kN/m², 2 dec.
  TDisplayQuantity TableSpan() const;       // ft, 2 dec. / mm, 0 dec.
  TDisplayQuantity ChordArea() const;       // in.², 3 dec. / mm², 1 dec.
  TDisplayQuantity Inertia() const;         // in.⁴, 3 dec. / mm⁴, 0 dec.
  TDisplayQuantity Deflection() const;      // in., 3 dec. / mm, 2 dec.
  TDisplayQuantity PanelMoment() const;     // in.⁴/ft, 3 dec. / mm⁴/mm, 3 dec.
  TDisplayQuantity FillStrength() const;    // psi, 0 dec. / N/mm², 1 dec.
  TDisplayQuantity DeckArea() const;        // ft², 0 dec. / m², 1 dec. (model ft²)

  // The design details of one configuration (the design summary), with more decimals:
  TDisplayQuantity DetailThickness() const;      // in., 4 dec. / mm, 2 dec.
  TDisplayQuantity SteelStrength() const;        // ksi, 0 dec. / N/mm², 0 dec. (model ksi)
  TDisplayQuantity DetailFillThickness() const;  // in., 2 dec. / mm, 0 dec.
  TDisplayQuantity DetailFillStrength() const;   // psi, 0 dec. / N/mm², 1 dec.
  TDisplayQuantity DetailSpan() const;           // ft, 2 dec. / m, 3 dec.
  TDisplayQuantity DetailSpacing() const;        // in., 2 dec. / mm, 0 dec.
  TDisplayQuantity DetailShear() const;          // plf, 1 dec. / N/mm, 2 dec.
  TDisplayQuantity DetailUplift() const;         // psf, 1 dec. / kN/m², 3 dec.
  TDisplayQuantity NominalShear() const;         // kip/ft, 3 dec. / N/mm, 2 dec. (model kip/ft)
  TDisplayQuantity FastenerStrength() const;     // kip, 3 dec. / kN, 2 dec. (model kip)
  TDisplayQuantity FastenerFlexibility() const;  // in./kip, 4 dec. / mm/kN, 4 dec.
  TDisplayQuantity Stiffness() const;            // kip/in., 2 dec. / kN/mm, 3 dec. (model kip/in.)

  // The calculation report's further quantities. The report shows some values twice, the
  // second time in another unit (...Alt).
  TDisplayQuantity ZoneLength() const;         // ft, 2 dec. / m, 2 dec. (grid and report)
  TDisplayQuantity SpanAlt() const;            // in., 2 dec. / m, 3 dec. (model ft)
  TDisplayQuantity DeflectionSpan() const;     // in., 0 dec. / mm, 0 dec. (model ft)
  TDisplayQuantity CoverWidth() const;         // ft, 2 dec. / mm, 0 dec. (model in.)
  TDisplayQuantity CoverWidthAlt() const;      // in., 2 dec. / m, 3 dec. (model in.)
  TDisplayQuantity Diameter() const;           // in., 3 dec. / mm, 2 dec.
  TDisplayQuantity SteelStrengthAlt() const;   // psi, 0 dec. / N/mm², 0 dec. (model ksi)
  TDisplayQuantity SteelModulusAlt() const;    // psi, 0 dec. / kN/mm², 2 dec. (model ksi)
  TDisplayQuantity MaterialStrength() const;   // psi, 0 dec. / N/mm², 0 dec. (model psi)
  TDisplayQuantity PanelMomentTable() const;   // in.⁴/ft, 3 dec. / mm⁴/mm, 1 dec.
  TDisplayQuantity ZonePanelMoment() const;    // in.⁴/ft, 3 dec. / mm⁴/mm, 2 dec.
  TDisplayQuantity LineLoad() const;           // lb/in., 2 dec. / N/mm, 1 dec. (model plf)
  TDisplayQuantity ShearStiffness() const;     // lb/in., 2 dec. / N/mm, 0 dec. (model kip/in.)
  TDisplayQuantity ShearStiffnessAlt() const;  // kip/in., 1 dec. / kN/mm, 1 dec. (model kip/in.)
  TDisplayQuantity ShearStrength() const;      // plf, 0 dec. / N/mm, 1 dec. (model kip/ft)
  TDisplayQuantity ShearStrengthAlt() const;   // kip/ft, 3 dec. / kN/m, 1 dec. (model kip/ft)
  TDisplayQuantity FastenerForce() const;      // lb, 0 dec. / N, 0 dec. (model kip)
  TDisplayQuantity FastenerForceAlt() const;   // kip, 3 dec. / kN, 3 dec. (model kip)
  TDisplayQuantity TensileForce() const;       // lb, 0 dec. / kN, 3 dec. (model lb)
  TDisplayQuantity Flexibility() const;        // in./kip, 4 dec. / mm/kN, 4 dec. (model in./kip)
  // Texts with markup of quantities outside the unit families: fasteners per length (model
  // per ft) as ft⁻¹ / m⁻¹ with 3 decimals; the stiffness factor K1 (model per ft) as in⁻¹ with
  // 4 decimals / mm⁻¹ with 5; the flexibility F = 1 / G' (model G' in kip/in.) as micro-in./lb
  // / mm x 10⁻⁶/N with 1 decimal. "-" for a value that is not a finite number.
  std::string FormatPerLength(double perFoot) const;
  std::string FormatStiffnessFactor(double k1PerFoot) const;
  std::string FormatFlexibilityOfStiffness(double g) const;

 private:
  template <class TUnit>
  TDisplayQuantity Choose(TUnit model, TUnit imperialUnit, int imperialDecimals, TUnit siUnit,
                          int siDecimals) const {
    return imperial_ ? TDisplayQuantity::Of(model, imperialUnit, imperialDecimals)
                     : TDisplayQuantity::Of(model, siUnit, siDecimals);
  }

  bool imperial_;
};

// Fixed point with the given decimals, "-" for a value that is not a finite number.
std::string FormatNumber(double value, int decimals);
// Six significant digits (shortest form, as printf's %g), "-" for a value that is not a
// finite number.
std::string FormatSignificant(double value);

}  // namespace vzdia
