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

std::string TDisplayQuantity::Format(double modelValue, bool withUnit) const {
  if (std::isnan(modelValue)) return "-";
  std::string text = FormatFixed(Convert(Family, ModelUnit, DisplayUnit, modelValue), Decimals);
  if (withUnit) text += " " + PlainLabel();
  return text;
}

std::string TDisplayQuantity::FormatPrecise(double modelValue) const {
  if (std::isnan(modelValue)) return "-";
  return FormatSignificant(ToDisplay(modelValue)) + " " + PlainLabel();
}

const std::string& TDisplayQuantity::Label() const {
  return UnitLabel(Family, DisplayUnit);
}

std::string TDisplayQuantity::PlainLabel() const {
  const std::string& label = Label();
  const auto open = label.find("<sup>");
  if (open == std::string::npos) return label;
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

std::string FormatNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  return FormatFixed(value, decimals);
}

std::string FormatSignificant(double value) {
  if (!std::isfinite(value)) return "-";
  std::ostringstream text;
  text.precision(6);
  text << value;
  return text.str();
}

}  // namespace vzdia
