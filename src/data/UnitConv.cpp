/*
 * Holds one unit table per family and converts values between units through their factors. It
 * writes values as fixed-point text with a process-wide decimal separator and reads typed numbers
 * back. Every public call goes through Unit(), which picks the family's table and checks the
 * index, so a bad index throws EArgumentError before any arithmetic. FormatConv converts first;
 * FormatFixed then rounds from the exact decimal expansion of the long double, and Format appends
 * the label. The separator comes from the system locale on first use until SetDecimalSeparator
 * replaces it; FormatFixed and ParseDecimal both read the current one.
 */
#include "data/UnitConv.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/Exceptions.h"

namespace vzdia {

namespace {

// One unit of a family: its label, its size in the family's base unit, and the decimals FormatDef
// uses.
struct TUnit {
  std::string Label;
  long double Factor;
  int DefaultDecimals;  // -1: none
};

// A unit's position in each vector is its index in the header's enums, so inserting or reordering
// entries changes what every caller's index means. Each family's first entry has factor 1 and is
// its base unit.
struct TUnitTables {
  std::vector<TUnit> Length{{"m", 1.0L, 3},     {"mm", 0.001L, 0},   {"cm", 0.01L, 1},
                            {"km", 1000.0L, 6}, {"in.", 0.0254L, 2}, {"ft", 0.3048L, 3}};
  std::vector<TUnit> Force{
      {"N", 1.0L, -1}, {"kN", 1000.0L, -1}, {"lb", 4.44822L, -1}, {"kip", 4448.22L, -1}};
  std::vector<TUnit> ForcePerLength{{"N/m", 1.0L, -1},           {"kN/m", 1000.0L, -1},
                                    {"N/mm", 1000.0L, -1},       {"kN/mm", 1000000.0L, -1},
                                    {"plf", 14.5939L, -1},       {"kip/ft", 14593.9L, -1},
                                    {"kip/in.", 175126.77L, -1}, {"lb/in.", 175.126L, -1}};
  std::vector<TUnit> Stress{{"N/m<sup>2</sup>", 1.0L, -1},
                            {"N/mm<sup>2</sup>", 1000000.0L, -1},
                            {"MPa", 1000000.0L, -1},
                            {"kN/m<sup>2</sup>", 1000.0L, -1},
                            {"psi", 6894.7548L, -1},
                            {"ksi", 6894754.8L, -1},
                            {"psf", 47.88L, -1},
                            {"ksf", 47880.0L, -1},
                            {"kN/mm<sup>2</sup>", 1000000000.0L, -1}};
  std::vector<TUnit> Area{
      {"m<sup>2</sup>", 1.0L, -1},          {"mm<sup>2</sup>", 0.000001L, -1},
      {"cm<sup>2</sup>", 0.0001L, -1},      {"km<sup>2</sup>", 1000000.0L, -1},
      {"in.<sup>2</sup>", 0.00064516L, -1}, {"ft<sup>2</sup>", 0.09290304L, -1}};
  std::vector<TUnit> Inertia{{"mm<sup>4</sup>", 1.0L, -1},
                             {"cm<sup>4</sup>", 10000.0L, -1},
                             {"m<sup>4</sup>", 1000000000000.0L, -1},
                             {"in.<sup>4</sup>", 416231.426L, -1},
                             {"ft<sup>4</sup>", 8630974841.0L, -1}};
  std::vector<TUnit> InertiaPerLength{
      {"mm<sup>4</sup>/m", 1.0L, 0},           {"mm<sup>4</sup>/mm", 1000.0L, 2},
      {"cm<sup>4</sup>/m", 10000.0L, 3},       {"m<sup>4</sup>/m", 1000000000000.0L, 12},
      {"in.<sup>4</sup>/ft", 1365588.67L, 3},  {"ft<sup>4</sup>/ft", 28316846590.0L, 5},
      {"in.<sup>4</sup>/in.", 16387064.05L, 3}};
  std::vector<TUnit> Flexibility{{"mm/N", 1.0L, -1},
                                 {"mm/kN", 0.001L, -1},
                                 {"in./lb", 5.7101492L, -1},
                                 {"in./kip", 0.0057101492L, -1}};
};

// Built once on the first call and returned every time after, so the label references that
// UnitLabel hands out stay valid for the run.
const TUnitTables& Tables() {
  static const TUnitTables tables;
  return tables;
}

const std::vector<TUnit>& FamilyUnits(TUnitFamily family) {
  const auto& t = Tables();
  switch (family) {
    case TUnitFamily::Length:
      return t.Length;
    case TUnitFamily::Force:
      return t.Force;
    case TUnitFamily::ForcePerLength:
      return t.ForcePerLength;
    case TUnitFamily::Stress:
      return t.Stress;
    case TUnitFamily::Area:
      return t.Area;
    case TUnitFamily::Inertia:
      return t.Inertia;
    case TUnitFamily::InertiaPerLength:
      return t.InertiaPerLength;
    case TUnitFamily::Flexibility:
      return t.Flexibility;
  }
  // Reached only for a value outside the listed families, such as one made by a cast.
  throw EArgumentError("Unknown unit family");
}

const TUnit& Unit(TUnitFamily family, int unit) {
  auto& units = FamilyUnits(family);
  // Valid indexes are 0 to size - 1; for Length that is 0 to 5.
  if (unit < 0 || unit >= static_cast<int>(units.size()))
    throw EArgumentError("Unknown unit index " + std::to_string(unit));
  return units[static_cast<std::size_t>(unit)];
}

std::string& SeparatorStorage() {
  // Read from the system locale the first time DecimalSeparator or SetDecimalSeparator runs; after
  // that only SetDecimalSeparator changes it.
  static std::string separator = QLocale::system().decimalPoint().toStdString();
  return separator;
}

// Significant decimal digits of a positive finite value and its decimal exponent, so that
// value = 0.d1d2d3... × 10^exponent. glibc prints the exact binary value, so the digits
// beyond the few that are kept are exact for every magnitude that can show at 18 decimals.
void DecimalDigits(long double value, std::string& digits, int& exponent) {
  char buffer[256];
  // The 150 fraction digits plus the leading one give far more digits than FormatFixed keeps, so
  // the digit after the kept ones is always there for the rounding test.
  std::snprintf(buffer, sizeof buffer, "%.150Le", value);
  std::string text = buffer;
  auto e = text.find('e');
  // Drops the point of "d.ddd": 1.25 gives "1250..." and exponent 1, read as 0.125... × 10^1,
  // which is why one is added to the printed exponent.
  digits = text.substr(0, 1) + text.substr(2, e - 2);
  exponent = std::stoi(text.substr(e + 1)) + 1;
}

// Adds one to a string of decimal digits, growing it on overflow ("99" → "100").
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Every digit was 9 and is now 0. An empty string becomes "1", which FormatFixed uses when a
  // value below its last place rounds up.
  digits.insert(digits.begin(), '1');
}

}  // namespace

int UnitCount(TUnitFamily family) {
  return static_cast<int>(FamilyUnits(family).size());
}

long double UnitFactor(TUnitFamily family, int unit) {
  return Unit(family, unit).Factor;
}

long double Convert(TUnitFamily family, int from, int to, long double value) {
  const auto& source = Unit(family, from);
  const auto& target = Unit(family, to);
  // Both indexes are checked before this shortcut, so an invalid index throws even when from
  // equals to.
  if (from == to) return value;
  // Goes through the base unit: 12 in. to ft is 12 × 0.0254 / 0.3048 = 1.
  return value * source.Factor / target.Factor;
}

const std::string& UnitLabel(TUnitFamily family, int unit) {
  return Unit(family, unit).Label;
}

std::string UnitLabelBr(TUnitFamily family, int unit) {
  return "[" + UnitLabel(family, unit) + "]";
}

std::string FormatFixed(long double value, int decimals) {
  if (std::isnan(value)) return "-";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Out-of-range requests are clamped: -1 writes no fraction and 25 writes 18 places.
  decimals = std::clamp(decimals, 0, 18);

  // The value rounded to `decimals` places (at most 18 significant digits) is
  // kept × 10^scale with scale ≥ -decimals.
  std::string kept = "0";
  int scale = -decimals;
  if (value != 0) {
    std::string digits;
    int exponent = 0;
    DecimalDigits(std::fabs(value), digits, exponent);
    // Keeps digits up to the last decimal place, capped at 18 significant ones. For 1.25 at 1
    // decimal, exponent 1 gives keep = 2 and kept = "12"; the next digit '5' rounds it to "13",
    // with scale -1.
    int keep = std::min(18, exponent + decimals);
    // keep < 0 means the value is below a tenth of the last place, so 0.0004 at 2 decimals stays
    // "0". keep = 0 still rounds on the first digit, so 0.006 at 2 decimals becomes "1" × 10^-2.
    if (keep >= 0) {
      kept = digits.substr(0, static_cast<std::size_t>(keep));
      scale = exponent - keep;
      if (digits[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(kept);
      if (kept.empty()) kept = "0";
    }
  }

  // Pads with zeros out to the last decimal place. scale + decimals is never negative, because the
  // 18-digit cap only raises scale.
  std::string number = kept + std::string(static_cast<std::size_t>(scale + decimals), '0');
  // Left-pads so at least one integer digit exists: "1" at 2 decimals becomes "001", written 0.01.
  if (number.size() <= static_cast<std::size_t>(decimals))
    number.insert(0, static_cast<std::size_t>(decimals) + 1 - number.size(), '0');
  std::size_t intDigits = number.size() - static_cast<std::size_t>(decimals);
  std::size_t firstNonZero = number.find_first_not_of('0');
  // Strips the leading zeros of the integer part but always keeps its last digit.
  std::size_t strip = std::min(firstNonZero, intDigits - 1);
  std::string integerPart = number.substr(strip, intDigits - strip);
  std::string text = integerPart;
  if (decimals > 0) text += DecimalSeparator() + number.substr(intDigits);
  bool isZero = firstNonZero == std::string::npos;
  // A result that is all zeros loses its sign, so -0.004 at 2 decimals and negative zero both
  // write 0.00 rather than -0.00.
  return (std::signbit(value) && !isZero) ? "-" + text : text;
}

std::string Format(TUnitFamily family, int unit, int decimals, bool withUnit, long double value,
                   bool withSpace) {
  const auto& u = Unit(family, unit);
  std::string text = FormatFixed(value, decimals);
  if (withUnit) text += (withSpace ? " " : "") + u.Label;
  return text;
}

std::string FormatConv(TUnitFamily family, int from, int to, int decimals, long double value,
                       bool withUnit, bool withSpace) {
  return Format(family, to, decimals, withUnit, Convert(family, from, to, value), withSpace);
}

int DefaultDecimals(TUnitFamily family, int unit) {
  int decimals = Unit(family, unit).DefaultDecimals;
  // A -1 in the table marks a unit that has no default decimals.
  if (decimals < 0) throw EArgumentError("No default decimals for this unit family");
  return decimals;
}

std::string FormatDef(TUnitFamily family, int unit, bool withUnit, bool withSpace,
                      long double value) {
  return Format(family, unit, DefaultDecimals(family, unit), withUnit, value, withSpace);
}

std::string FormatConvDef(TUnitFamily family, int from, int to, bool withUnit, bool withSpace,
                          long double value) {
  // The decimals follow the target unit, so converting mm to m writes 3 places.
  return FormatConv(family, from, to, DefaultDecimals(family, to), value, withUnit, withSpace);
}

const std::string& DecimalSeparator() {
  return SeparatorStorage();
}

void SetDecimalSeparator(const std::string& separator) {
  // Replaces the stored text; text already formatted keeps the old separator.
  SeparatorStorage() = separator;
}

bool ParseDecimal(std::string_view text, double& value) {
  // The cast keeps isspace defined for bytes above 127, such as UTF-8 lead bytes.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // The number with "." as its separator, in the C locale's form that from_chars reads.
  std::string plain;
  const std::string& separator = DecimalSeparator();
  bool sign = false, point = false, digit = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      digit = true;
      ++i;
    } else if ((c == '-' || c == '+') && i == 0) {
      // A leading '+' is accepted but dropped; a sign at any later position falls through to
      // rejection.
      if (c == '-') plain += c;
      sign = true;
      ++i;
    } else if (c == '.' || (!separator.empty() && text.substr(i, separator.size()) == separator)) {
      if (point) return false;
      plain += '.';
      point = true;
      i += c == '.' ? 1 : separator.size();
    } else {
      return false;
    }
  }
  (void)sign;
  // A bare sign or point, or a text that is empty after trimming, has no digit and is rejected.
  if (!digit) return false;
  double parsed = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // Rejects anything from_chars cannot read whole, including a magnitude outside double's range;
  // value is written only after this check passes.
  if (error != std::errc() || end != plain.data() + plain.size()) return false;
  value = parsed;
  return true;
}

}  // namespace vzdia
