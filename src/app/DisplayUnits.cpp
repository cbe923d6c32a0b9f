/*
 * Converts quantities between the model's units and the display units of the chosen system and
 * formats them as text. A TDisplayQuantity carries a unit family, a model unit, a display unit and
 * a decimal count. TDisplayUnits builds one per named quantity through Choose, which is given the
 * units and decimals for both systems. Format, FormatPrecise and FormatMarkup turn a model value
 * into text through Convert. Unit labels from UnitLabel may hold <sup> markup, which PlainLabel
 * rewrites with Unicode superscripts. A few compound quantities are formatted directly with their
 * own conversion factors.
 */
#include "app/DisplayUnits.h"

#include <cmath>
#include <sstream>

namespace vzdia {

double TDisplayQuantity::ToModel(double displayValue) const {
  return static_cast<double>(Convert(Family, DisplayUnit, ModelUnit, displayValue));
}

double TDisplayQuantity::ToDisplay(double modelValue) const {
  return static_cast<double>(Convert(Family, ModelUnit, DisplayUnit, modelValue));
}

// NaN reads "-"; otherwise the converted value is rounded to Decimals, with the plain label
// appended only when asked. The deck schedule calls this without the unit and reads the text back
// as its number.
std::string TDisplayQuantity::Format(double modelValue, bool withUnit) const {
  if (std::isnan(modelValue)) return "-";
  std::string text = FormatFixed(Convert(Family, ModelUnit, DisplayUnit, modelValue), Decimals);
  if (withUnit) text += " " + PlainLabel();
  return text;
}

// Six significant digits through FormatSignificant instead of Decimals, followed by the plain
// label.
std::string TDisplayQuantity::FormatPrecise(double modelValue) const {
  if (std::isnan(modelValue)) return "-";
  return FormatSignificant(ToDisplay(modelValue)) + " " + PlainLabel();
}

// As Format with the unit, except that the label keeps its <sup> markup.
std::string TDisplayQuantity::FormatMarkup(double modelValue) const {
  if (std::isnan(modelValue)) return "-";
  return FormatFixed(Convert(Family, ModelUnit, DisplayUnit, modelValue), Decimals) + " " + Label();
}

const std::string& TDisplayQuantity::Label() const {
  return UnitLabel(Family, DisplayUnit);
}

// Example: "in.<sup>4</sup>" gives "in.⁴"; any power other than 2, 3 or 4 is written after a
// caret, so "m<sup>-1</sup>" gives "m^-1". The 5 and 6 are the lengths of "<sup>" and "</sup>".
std::string TDisplayQuantity::PlainLabel() const {
  const std::string& label = Label();
  const auto open = label.find("<sup>");
  if (open == std::string::npos) return label;
  // Without a closing tag, everything after <sup> is taken as the power and nothing follows it.
  const auto close = label.find("</sup>", open);
  const std::string power =
      label.substr(open + 5, close == std::string::npos ? std::string::npos : close - open - 5);
  // What follows the superscript stays ("in.<sup>4</sup>/ft" reads "in.⁴/ft").
  const std::string rest = close == std::string::npos ? "" : label.substr(close + 6);
  const std::string plain = label.substr(0, open);
  if (power == "2") return plain + "\u00B2" + rest;
  if (power == "3") return plain + "\u00B3" + rest;
  if (power == "4") return plain + "\u2074" + rest;
  return plain + "^" + power + rest;
}

// Each quantity below chooses its units and decimals for both systems. Changing a decimal count
// changes the text of everything formatted through that quantity, including the decimals of the
// deck schedule's XLSX cells.
TDisplayQuantity TDisplayUnits::PlanLength() const {
  return Choose(luFt, luFt, 2, luM, 2);
}
TDisplayQuantity TDisplayUnits::SidelapSpacing() const {
  return Choose(luIn, luIn, 0, luMM, 0);
}
TDisplayQuantity TDisplayUnits::SupportSpacing() const {
  return Choose(luFt, luFt, 2, luMM, 0);
}
TDisplayQuantity TDisplayUnits::Thickness() const {
  return Choose(luIn, luIn, 3, luMM, 0);
}
TDisplayQuantity TDisplayUnits::Shear() const {
  return Choose(flPlf, flPlf, 0, flNPerMM, 1);
}
TDisplayQuantity TDisplayUnits::Uplift() const {
  return Choose(suPsf, suPsf, 0, suKNPerM2, 2);
}
TDisplayQuantity TDisplayUnits::TableSpan() const {
  return Choose(luFt, luFt, 2, luMM, 0);
}
TDisplayQuantity TDisplayUnits::ChordArea() const {
  return Choose(auIn2, auIn2, 3, auMM2, 1);
}
TDisplayQuantity TDisplayUnits::Inertia() const {
  return Choose(iuIn4, iuIn4, 3, iuMM4, 0);
}
TDisplayQuantity TDisplayUnits::Deflection() const {
  return Choose(luIn, luIn, 3, luMM, 2);
}
TDisplayQuantity TDisplayUnits::PanelMoment() const {
  return Choose(ilIn4PerFt, ilIn4PerFt, 3, ilMM4PerMM, 3);
}
TDisplayQuantity TDisplayUnits::FillStrength() const {
  return Choose(suPsi, suPsi, 0, suNPerMM2, 1);
}
TDisplayQuantity TDisplayUnits::DeckArea() const {
  return Choose(auFt2, auFt2, 0, auM2, 1);
}

TDisplayQuantity TDisplayUnits::DetailThickness() const {
  return Choose(luIn, luIn, 4, luMM, 2);
}
TDisplayQuantity TDisplayUnits::SteelStrength() const {
  return Choose(suKsi, suKsi, 0, suNPerMM2, 0);
}
TDisplayQuantity TDisplayUnits::DetailFillThickness() const {
  return Choose(luIn, luIn, 2, luMM, 0);
}
TDisplayQuantity TDisplayUnits::DetailFillStrength() const {
  return Choose(suPsi, suPsi, 0, suNPerMM2, 1);
}
TDisplayQuantity TDisplayUnits::DetailSpan() const {
  return Choose(luFt, luFt, 2, luM, 3);
}
TDisplayQuantity TDisplayUnits::DetailSpacing() const {
  return Choose(luIn, luIn, 2, luMM, 0);
}
TDisplayQuantity TDisplayUnits::DetailShear() const {
  return Choose(flPlf, flPlf, 1, flNPerMM, 2);
}
TDisplayQuantity TDisplayUnits::DetailUplift() const {
  return Choose(suPsf, suPsf, 1, suKNPerM2, 3);
}
TDisplayQuantity TDisplayUnits::NominalShear() const {
  return Choose(flKipPerFt, flKipPerFt, 3, flNPerMM, 2);
}
TDisplayQuantity TDisplayUnits::FastenerStrength() const {
  return Choose(fuKip, fuKip, 3, fuKN, 2);
}
TDisplayQuantity TDisplayUnits::FastenerFlexibility() const {
  return Choose(xuInPerKip, xuInPerKip, 4, xuMMPerKN, 4);
}
TDisplayQuantity TDisplayUnits::Stiffness() const {
  return Choose(flKipPerIn, flKipPerIn, 2, flKNPerMM, 3);
}

// These differ from the quantities above only in the units or decimals they pass to Choose; for
// example, SpanAlt pairs ft with in. where TableSpan displays ft.
TDisplayQuantity TDisplayUnits::ZoneLength() const {
  return Choose(luFt, luFt, 2, luM, 2);
}
TDisplayQuantity TDisplayUnits::SpanAlt() const {
  return Choose(luFt, luIn, 2, luM, 3);
}
TDisplayQuantity TDisplayUnits::DeflectionSpan() const {
  return Choose(luFt, luIn, 0, luMM, 0);
}
TDisplayQuantity TDisplayUnits::CoverWidth() const {
  return Choose(luIn, luFt, 2, luMM, 0);
}
TDisplayQuantity TDisplayUnits::CoverWidthAlt() const {
  return Choose(luIn, luIn, 2, luM, 3);
}
TDisplayQuantity TDisplayUnits::Diameter() const {
  return Choose(luIn, luIn, 3, luMM, 2);
}
TDisplayQuantity TDisplayUnits::SteelStrengthAlt() const {
  return Choose(suKsi, suPsi, 0, suNPerMM2, 0);
}
TDisplayQuantity TDisplayUnits::SteelModulusAlt() const {
  return Choose(suKsi, suPsi, 0, suKNPerMM2, 2);
}
TDisplayQuantity TDisplayUnits::MaterialStrength() const {
  return Choose(suPsi, suPsi, 0, suNPerMM2, 0);
}
TDisplayQuantity TDisplayUnits::PanelMomentTable() const {
  return Choose(ilIn4PerFt, ilIn4PerFt, 3, ilMM4PerMM, 1);
}
TDisplayQuantity TDisplayUnits::ZonePanelMoment() const {
  return Choose(ilIn4PerFt, ilIn4PerFt, 3, ilMM4PerMM, 2);
}
TDisplayQuantity TDisplayUnits::LineLoad() const {
  return Choose(flPlf, flLbPerIn, 2, flNPerMM, 1);
}
TDisplayQuantity TDisplayUnits::ShearStiffness() const {
  return Choose(flKipPerIn, flLbPerIn, 2, flNPerMM, 0);
}
TDisplayQuantity TDisplayUnits::ShearStiffnessAlt() const {
  return Choose(flKipPerIn, flKipPerIn, 1, flKNPerMM, 1);
}
TDisplayQuantity TDisplayUnits::ShearStrength() const {
  return Choose(flKipPerFt, flPlf, 0, flNPerMM, 1);
}
TDisplayQuantity TDisplayUnits::ShearStrengthAlt() const {
  return Choose(flKipPerFt, flKipPerFt, 3, flKNPerM, 1);
}
TDisplayQuantity TDisplayUnits::FastenerForce() const {
  return Choose(fuKip, fuLb, 0, fuN, 0);
}
TDisplayQuantity TDisplayUnits::FastenerForceAlt() const {
  return Choose(fuKip, fuKip, 3, fuKN, 3);
}
TDisplayQuantity TDisplayUnits::TensileForce() const {
  return Choose(fuLb, fuLb, 0, fuKN, 3);
}
TDisplayQuantity TDisplayUnits::Flexibility() const {
  return Choose(xuInPerKip, xuInPerKip, 4, xuMMPerKN, 4);
}

namespace {

// A number with its unit, "-" alone for a value that is not a finite number.
std::string WithUnit(double value, int decimals, const char* unit) {
  // Infinity reads "-" as well as NaN, whereas Format tests only for NaN.
  if (!std::isfinite(value)) return "-";
  return FormatNumber(value, decimals) + " " + unit;
}

}  // namespace

// A per-foot value is shown per metre by dividing by 0.3048: 1 ft⁻¹ reads 3.281 m⁻¹.
std::string TDisplayUnits::FormatPerLength(double perFoot) const {
  return imperial_ ? WithUnit(perFoot, 3, "ft<sup>-1</sup>")
                   : WithUnit(perFoot / 0.3048, 3, "m<sup>-1</sup>");
}

std::string TDisplayUnits::FormatStiffnessFactor(double k1PerFoot) const {
  return imperial_ ? WithUnit(k1PerFoot / 12.0, 4, "in<sup>-1</sup>")
                   : WithUnit(k1PerFoot / 304.8, 5, "mm<sup>-1</sup>");
}

// The flexibility is the reciprocal of the stiffness g, and a g of zero divides to infinity, which
// WithUnit shows as "-". Example: g = 10 gives 100.0 micro-in./lb or 571.0 mm x 10⁻⁶/N.
std::string TDisplayUnits::FormatFlexibilityOfStiffness(double g) const {
  // 1 in./kip = 1000 micro-in./lb = 5710.14666 x 10^-6 mm/N.
  return imperial_ ? WithUnit(1000.0 / g, 1, "micro-in./lb")
                   : WithUnit(5710.14666 / g, 1, "mm x 10<sup>-6</sup>/N");
}

// A value that is not finite reads "-", whatever the decimals.
std::string FormatNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  return FormatFixed(value, decimals);
}

// Six significant digits in the stream's default notation: 0.0295 stays "0.0295", while 1234567
// becomes "1.23457e+06".
std::string FormatSignificant(double value) {
  if (!std::isfinite(value)) return "-";
  std::ostringstream text;
  text.precision(6);
  text << value;
  return text.str();
}

}  // namespace vzdia
