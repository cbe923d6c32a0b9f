#pragma once

// The display units of the windows and the command line: US customary (imperial) or SI, with
// the decimals each value is shown with, and conversion between display and model units.
// Model units: plan lengths ft, thicknesses and spacings in., shear plf, uplift psf.

#include <string>

#include "data/UnitConv.h"

namespace vzdia {

// One displayed quantity: its unit family, the model unit, the display unit and decimals.
struct TDisplayQuantity {
  TUnitFamily Family;
  int ModelUnit;
  int DisplayUnit;
  int Decimals;

  double ToModel(double displayValue) const;
  double ToDisplay(double modelValue) const;
  // The model value in display units with its decimals, "-" for NaN; with the unit label
  // behind a blank when withUnit.
  std::string Format(double modelValue, bool withUnit = true) const;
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

 private:
  bool imperial_;
};

}  // namespace vzdia
