#pragma once

// Conversion and formatting of physical quantities between US customary and SI units.
//
// Each family is an ordered list of units; callers pass the unit indexes below. Factors are
// the size of a unit in the family's base unit, held in long double (x87 extended here):
//   Length (m):                 0 m, 1 mm, 2 cm, 3 km, 4 in., 5 ft
//   Force (N):                  0 N, 1 kN, 2 lb, 3 kip
//   ForcePerLength (N/m):       0 N/m, 1 kN/m, 2 N/mm, 3 kN/mm, 4 plf, 5 kip/ft, 6 kip/in., 7
//   lb/in. Stress (N/m²):              0 N/m², 1 N/mm², 2 MPa, 3 kN/m², 4 psi, 5 ksi, 6 psf, 7 ksf,
//   8 kN/mm² Area (m²):                  0 m², 1 mm², 2 cm², 3 km², 4 in.², 5 ft² Inertia (mm⁴): 0
//   mm⁴, 1 cm⁴, 2 m⁴, 3 in.⁴, 4 ft⁴ InertiaPerLength (mm⁴/m):   0 mm⁴/m, 1 mm⁴/mm, 2 cm⁴/m, 3 m⁴/m,
//   4 in.⁴/ft, 5 ft⁴/ft, 6 in.⁴/in. Flexibility (mm/N):         0 mm/N, 1 mm/kN, 2 in./lb, 3
//   in./kip
// Labels are constant UTF-8 with HTML superscripts ("m<sup>2</sup>"); a display that cannot
// render the markup shows the plain form of app/DisplayUnits.h. An index outside a family
// throws EArgumentError.
//
// Formatting writes fixed-point text with exactly the given decimals (at most 18 significant
// digits, rounded half away from zero from the exact value, no thousands separators) with
// the user's decimal separator; NaN is written "-".

#include <string>
#include <string_view>

namespace vzdia {

enum class TUnitFamily {
  Length,
  Force,
  ForcePerLength,
  Stress,
  Area,
  Inertia,
  InertiaPerLength,
  Flexibility
};

// The units of each family by name; the values are the unit indexes above.
enum TLengthUnit : int { luM = 0, luMM = 1, luCM = 2, luKM = 3, luIn = 4, luFt = 5 };
enum TForceUnit : int { fuN = 0, fuKN = 1, fuLb = 2, fuKip = 3 };
enum TForcePerLengthUnit : int {
  flNPerM = 0,
  flKNPerM = 1,
  flNPerMM = 2,
  flKNPerMM = 3,
  flPlf = 4,
  flKipPerFt = 5,
  flKipPerIn = 6,
  flLbPerIn = 7,
};
enum TStressUnit : int {
  suNPerM2 = 0,
  suNPerMM2 = 1,
  suMPa = 2,
  suKNPerM2 = 3,
  suPsi = 4,
  suKsi = 5,
  suPsf = 6,
  suKsf = 7,
  suKNPerMM2 = 8,
};
enum TAreaUnit : int { auM2 = 0, auMM2 = 1, auCM2 = 2, auKM2 = 3, auIn2 = 4, auFt2 = 5 };
enum TInertiaUnit : int { iuMM4 = 0, iuCM4 = 1, iuM4 = 2, iuIn4 = 3, iuFt4 = 4 };
enum TInertiaPerLengthUnit : int {
  ilMM4PerM = 0,
  ilMM4PerMM = 1,
  ilCM4PerM = 2,
  ilM4PerM = 3,
  ilIn4PerFt = 4,
  ilFt4PerFt = 5,
  ilIn4PerIn = 6,
};
enum TFlexibilityUnit : int { xuMMPerN = 0, xuMMPerKN = 1, xuInPerLb = 2, xuInPerKip = 3 };

// The family of a named unit.
constexpr TUnitFamily FamilyOf(TLengthUnit) {
  return TUnitFamily::Length;
}
constexpr TUnitFamily FamilyOf(TForceUnit) {
  return TUnitFamily::Force;
}
constexpr TUnitFamily FamilyOf(TForcePerLengthUnit) {
  return TUnitFamily::ForcePerLength;
}
constexpr TUnitFamily FamilyOf(TStressUnit) {
  return TUnitFamily::Stress;
}
constexpr TUnitFamily FamilyOf(TAreaUnit) {
  return TUnitFamily::Area;
}
constexpr TUnitFamily FamilyOf(TInertiaUnit) {
  return TUnitFamily::Inertia;
}
constexpr TUnitFamily FamilyOf(TInertiaPerLengthUnit) {
  return TUnitFamily::InertiaPerLength;
}
constexpr TUnitFamily FamilyOf(TFlexibilityUnit) {
  return TUnitFamily::Flexibility;
}

int UnitCount(TUnitFamily family);
long double UnitFactor(TUnitFamily family, int unit);

// value × factor[from] / factor[to]; from = to returns the value unchanged.
long double Convert(TUnitFamily family, int from, int to, long double value);
const std::string& UnitLabel(TUnitFamily family, int unit);
std::string UnitLabelBr(TUnitFamily family, int unit);
std::string Format(TUnitFamily family, int unit, int decimals, bool withUnit, long double value,
                   bool withSpace);
std::string FormatConv(TUnitFamily family, int from, int to, int decimals, long double value,
                       bool withUnit, bool withSpace);
// Default decimals exist for Length and InertiaPerLength only (EArgumentError otherwise).
int DefaultDecimals(TUnitFamily family, int unit);
std::string FormatDef(TUnitFamily family, int unit, bool withUnit, bool withSpace,
                      long double value);
std::string FormatConvDef(TUnitFamily family, int from, int to, bool withUnit, bool withSpace,
                          long double value);

// Plain number formatting used above: fixed point, `decimals` digits (0..18).
std::string FormatFixed(long double value, int decimals);

// The user's decimal separator; taken from the system locale until set. The windows, the
// reports, the readable command output and the exported CSV tables write numbers with it;
// JSON, the product database's filters and the project file keep ".".
const std::string& DecimalSeparator();
void SetDecimalSeparator(const std::string& separator);

// A number as the user types it: an optional sign, digits with at most one decimal separator
// (the user's or "."), no thousands separators and no exponent; blanks around it are ignored.
// False, with value untouched, for anything else.
bool ParseDecimal(std::string_view text, double& value);

// The named per-family functions. N = Length, Force, ForcePerLength, Stress, Area, Inertia,
// InertiaPerLength, Flexibility.
#define VZDIA_UNIT_FAMILY_FUNCTIONS(N)                                                   \
  inline long double Convert##N(int from, int to, long double value) {                   \
    return Convert(TUnitFamily::N, from, to, value);                                     \
  }                                                                                      \
  inline const std::string& UnitLabel##N(int unit) {                                     \
    return UnitLabel(TUnitFamily::N, unit);                                              \
  }                                                                                      \
  inline std::string Format##N(int unit, int decimals, bool withUnit, long double value, \
                               bool withSpace) {                                         \
    return Format(TUnitFamily::N, unit, decimals, withUnit, value, withSpace);           \
  }                                                                                      \
  inline std::string FormatConv##N(int from, int to, int decimals, long double value,    \
                                   bool withUnit, bool withSpace) {                      \
    return FormatConv(TUnitFamily::N, from, to, decimals, value, withUnit, withSpace);   \
  }

VZDIA_UNIT_FAMILY_FUNCTIONS(Length)
VZDIA_UNIT_FAMILY_FUNCTIONS(Force)
VZDIA_UNIT_FAMILY_FUNCTIONS(ForcePerLength)
VZDIA_UNIT_FAMILY_FUNCTIONS(Stress)
VZDIA_UNIT_FAMILY_FUNCTIONS(Area)
VZDIA_UNIT_FAMILY_FUNCTIONS(Inertia)
VZDIA_UNIT_FAMILY_FUNCTIONS(InertiaPerLength)
VZDIA_UNIT_FAMILY_FUNCTIONS(Flexibility)
#undef VZDIA_UNIT_FAMILY_FUNCTIONS

inline std::string UnitLabelBrLength(int unit) {
  return UnitLabelBr(TUnitFamily::Length, unit);
}
inline std::string UnitLabelBrForcePerLength(int unit) {
  return UnitLabelBr(TUnitFamily::ForcePerLength, unit);
}
inline std::string UnitLabelBrStress(int unit) {
  return UnitLabelBr(TUnitFamily::Stress, unit);
}
inline std::string UnitLabelBrInertiaPerLength(int unit) {
  return UnitLabelBr(TUnitFamily::InertiaPerLength, unit);
}

inline std::string FormatDefLength(int unit, bool withUnit, bool withSpace, long double value) {
  return FormatDef(TUnitFamily::Length, unit, withUnit, withSpace, value);
}
inline std::string FormatConvDefLength(int from, int to, bool withUnit, bool withSpace,
                                       long double value) {
  return FormatConvDef(TUnitFamily::Length, from, to, withUnit, withSpace, value);
}
inline std::string FormatDefInertiaPerLength(int unit, bool withUnit, bool withSpace,
                                             long double value) {
  return FormatDef(TUnitFamily::InertiaPerLength, unit, withUnit, withSpace, value);
}
inline std::string FormatConvDefInertiaPerLength(int from, int to, bool withUnit, bool withSpace,
                                                 long double value) {
  return FormatConvDef(TUnitFamily::InertiaPerLength, from, to, withUnit, withSpace, value);
}

}  // namespace vzdia
