#include "app/DisplayUnits.h"

#include <cmath>

namespace vzdia {

namespace {

// Unit indexes of the unit families.
constexpr int kM = 0, kMM = 1, kIn = 4, kFt = 5;
constexpr int kNPerMM = 2, kPlf = 4;
constexpr int kNPerMM2 = 1, kKNPerM2 = 3, kPsi = 4, kPsf = 6;
constexpr int kAreaMM2 = 1, kAreaIn2 = 4;
constexpr int kInertiaMM4 = 0, kInertiaIn4 = 3;
constexpr int kMM4PerMM = 1, kIn4PerFt = 4;

TDisplayQuantity Quantity(TUnitFamily family, int model, bool imperial, int imperialUnit,
                          int imperialDecimals, int siUnit, int siDecimals) {
  return imperial ? TDisplayQuantity{family, model, imperialUnit, imperialDecimals}
                  : TDisplayQuantity{family, model, siUnit, siDecimals};
}

}  // namespace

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
  return Quantity(TUnitFamily::Length, kFt, imperial_, kFt, 2, kM, 2);
}
TDisplayQuantity TDisplayUnits::SidelapSpacing() const {
  return Quantity(TUnitFamily::Length, kIn, imperial_, kIn, 0, kMM, 0);
}
TDisplayQuantity TDisplayUnits::SupportSpacing() const {
  return Quantity(TUnitFamily::Length, kFt, imperial_, kFt, 2, kMM, 0);
}
TDisplayQuantity TDisplayUnits::Thickness() const {
  return Quantity(TUnitFamily::Length, kIn, imperial_, kIn, 3, kMM, 0);
}
TDisplayQuantity TDisplayUnits::Shear() const {
  return Quantity(TUnitFamily::ForcePerLength, kPlf, imperial_, kPlf, 0, kNPerMM, 1);
}
TDisplayQuantity TDisplayUnits::Uplift() const {
  return Quantity(TUnitFamily::Stress, kPsf, imperial_, kPsf, 0, kKNPerM2, 2);
}
TDisplayQuantity TDisplayUnits::TableSpan() const {
  return Quantity(TUnitFamily::Length, kFt, imperial_, kFt, 2, kMM, 0);
}
TDisplayQuantity TDisplayUnits::ChordArea() const {
  return Quantity(TUnitFamily::Area, kAreaIn2, imperial_, kAreaIn2, 3, kAreaMM2, 1);
}
TDisplayQuantity TDisplayUnits::Inertia() const {
  return Quantity(TUnitFamily::Inertia, kInertiaIn4, imperial_, kInertiaIn4, 3, kInertiaMM4, 0);
}
TDisplayQuantity TDisplayUnits::Deflection() const {
  return Quantity(TUnitFamily::Length, kIn, imperial_, kIn, 3, kMM, 2);
}
TDisplayQuantity TDisplayUnits::PanelMoment() const {
  return Quantity(TUnitFamily::InertiaPerLength, kIn4PerFt, imperial_, kIn4PerFt, 3, kMM4PerMM, 3);
}
TDisplayQuantity TDisplayUnits::FillStrength() const {
  return Quantity(TUnitFamily::Stress, kPsi, imperial_, kPsi, 0, kNPerMM2, 1);
}

}  // namespace vzdia
