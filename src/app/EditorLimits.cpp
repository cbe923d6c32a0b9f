/*
 * Clamps values typed into numeric editors to ranges chosen by unit system, deck construction or
 * design method, and turns a kept limit into a note for the user. Every range check goes through
 * Clamp, so a NaN becomes the low end of its range instead of passing through. RoundTo serves both
 * SplitEvenly, which rounds zone shares to 2 decimals, and EditorLimitNote, which compares typed
 * and kept values at the shown decimals before building its text with LimitNote.
 */
#include "app/EditorLimits.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/UnitConv.h"

namespace vzdia {

namespace {

double Clamp(double value, double low, double high) {
  // std::clamp returns a NaN unchanged because both of its comparisons fail, so NaN is mapped to
  // low here; std::clamp also needs low <= high, which every caller below keeps.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

double ClampByUnits(double value, bool imperial, double imperialLow, double imperialHigh,
                    double siLow, double siHigh) {
  return imperial ? Clamp(value, imperialLow, imperialHigh) : Clamp(value, siLow, siHigh);
}

// Clamps first, then rounds half away from zero: 2.5 gives 3, 0.4 in a 1 to 50 range gives 1, and
// NaN gives low.
std::int32_t WholeNumber(double value, std::int32_t low, std::int32_t high) {
  return static_cast<std::int32_t>(std::lround(Clamp(value, low, high)));
}

}  // namespace

double LimitAreaSide(double value, bool imperial, int zoneCount, bool zonesAlongThisSide) {
  if (!imperial) return Clamp(value, 0.01, 609.6);
  // Example: 4 zones along this side give a minimum of 0.04 ft, while a zoneCount of 0 or less
  // still gives 0.01.
  const double minimum = zonesAlongThisSide ? std::max(zoneCount, 1) * 0.01 : 0.01;
  return Clamp(value, minimum, 2000);
}

double LimitSidelapRangeSpacing(double value, bool imperial) {
  return ClampByUnits(value, imperial, 1, 1000, 25, 25400);
}

std::int32_t LimitSidelapCount(double value) {
  return WholeNumber(value, 1, 50);
}

double LimitSupportSpacing(double value, bool imperial) {
  return ClampByUnits(value, imperial, 0.1, 100, 30, 30480);
}

double LimitSupportThickness(double value, bool imperial) {
  return ClampByUnits(value, imperial, 0.001, 100, 1, 2540);
}

bool IsValidPanelMoment(double value) {
  return value > 0;
}

double LimitDesignShearLoad(double plf, TDeckConstruction construction) {
  return Clamp(plf, 0, construction == dcConcreteFilled ? 8000 : 6000);
}

double LimitNetUplift(double psf) {
  return Clamp(psf, 0, 1500);
}

double LimitZoneSidelapSpacing(double value, bool imperial) {
  return ClampByUnits(value, imperial, 1, 1000, 25, 2540);
}

double LimitSafetyFactor(double value, TDesignMethod designMethod) {
  // Exactly 0.01 also returns 0.01; ASD gets no upper cut.
  if (std::isnan(value) || value <= 0.01) return 0.01;
  if ((designMethod == dmLRFD || designMethod == dmLSD) && value >= 1) return 1;
  return value;
}

double LimitFillThickness(double inches) {
  return Clamp(inches, 2, 6);
}

// The table's spans, counts and spacings take the limits of the area's editors.
double LimitTableSpan(double value, bool imperial) {
  return LimitSupportSpacing(value, imperial);
}

std::int32_t LimitTableSidelapCount(double value) {
  return LimitSidelapCount(value);
}

double LimitTableSidelapSpacing(double value, bool imperial) {
  return LimitSidelapRangeSpacing(value, imperial);
}

double LimitAreaDialogSize(double value, bool imperial) {
  // 0 (typed, or an editor tabbed through) stays 0: the dialog's OK refuses it with its
  // message instead of making an area of 0.01 that nobody asked for.
  if (value == 0) return 0;
  return ClampByUnits(value, imperial, 0.01, 2000, 0.01, 609.6);
}

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::vector<double> SplitEvenly(double total, int count) {
  std::vector<double> lengths;
  if (count < 1) return lengths;
  // Example: total 10 and count 3 give a share of 3.33 and lengths 3.33, 3.33, 3.34, because the
  // last length takes whatever the rounding left over. Count 1 returns total itself.
  const double share = RoundTo(total / count, 2);
  double rest = total;
  for (int i = 0; i + 1 < count; ++i) {
    lengths.push_back(share);
    rest -= share;
  }
  lengths.push_back(rest);
  return lengths;
}

std::string LimitNote(const std::string& what, const std::string& limit, TLimitReason reason,
                      const TTextLookup& text) {
  const TKeyedText keyed =
      reason == TLimitReason::CatalogMost
          ? TKeyedText{"G_Msg_LimitCatalog", "%1 limited to %2, the most the catalog covers"}
      : reason == TLimitReason::Most
          ? TKeyedText{"G_Msg_LimitMost", "%1 limited to %2, the largest value allowed"}
          : TKeyedText{"G_Msg_LimitLeast", "%1 limited to %2, the smallest value allowed"};
  std::string note = LookupText(text, keyed);
  // Each mark is replaced once, at its first occurrence, %1 before %2; a looked-up text without a
  // mark keeps its other words.
  for (const auto& [mark, value] :
       {std::pair<std::string, std::string>{"%1", what}, {"%2", limit}}) {
    const std::size_t at = note.find(mark);
    if (at != std::string::npos) note.replace(at, mark.size(), value);
  }
  return note;
}

std::string EditorLimitNote(const std::string& what, double typed, double kept, int decimals,
                            const std::string& unit, const TTextLookup& text) {
  // The values are compared as shown: typed 6000.4 and kept 6000 with 0 decimals give no note,
  // while typed 7000 and kept 6000 give a Most note. This function never produces CatalogMost.
  if (RoundTo(typed, decimals) == RoundTo(kept, decimals)) return {};
  std::string limit = FormatFixed(kept, decimals);
  if (!unit.empty()) limit += " " + unit;
  return LimitNote(what, limit, typed < kept ? TLimitReason::Least : TLimitReason::Most, text);
}

}  // namespace vzdia
