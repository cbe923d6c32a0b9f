/*
 * Builds the value lists of from/to/increment ranges for doubles and 32-bit integers. Each
 * function first marks the optional note Normal, then returns an empty list for a reversed or NaN
 * range, or the "from" value alone for an unusable increment.
 */
#include "app/Ranges.h"

#include <algorithm>
#include <cmath>

namespace vzdia {

namespace {

void SetNote(TRangeNote* note, TRangeNote value) {
  if (note) *note = value;
}

}  // namespace

std::vector<double> FillRange(double from, double to, double increment, TRangeNote* note) {
  SetNote(note, TRangeNote::Normal);
  std::vector<double> values;
  if (std::isnan(from) || std::isnan(to) || from > to) return values;
  if (!(increment > 0)) {
    SetNote(note, TRangeNote::NonPositiveIncrement);
    values.push_back(from);
    return values;
  }
  // The limit sits slightly above "to", scaled by the larger magnitude. For example, 0.1 to 0.3
  // step 0.1 forms 0.30000000000000004 as its third value; it still passes the limit and is stored
  // clamped to 0.3 by the min below.
  const double limit = to + 1e-9 * std::max(std::fabs(to), std::fabs(increment));
  for (long long i = 0;; ++i) {
    const double value = from + static_cast<double>(i) * increment;
    if (value > limit || !std::isfinite(value)) break;
    values.push_back(std::min(value, std::max(to, from)));
  }
  return values;
}

std::vector<std::int32_t> FillRange(std::int32_t from, std::int32_t to, std::int32_t increment,
                                    TRangeNote* note) {
  SetNote(note, TRangeNote::Normal);
  std::vector<std::int32_t> values;
  if (from > to) return values;
  if (increment <= 0) {
    SetNote(note, TRangeNote::NonPositiveIncrement);
    values.push_back(from);
    return values;
  }
  // Counting in 64 bits keeps value += increment from overflowing when "to" is near the int32
  // maximum, so the loop still ends.
  for (std::int64_t value = from; value <= to; value += increment) {
    values.push_back(static_cast<std::int32_t>(value));
  }
  return values;
}

}  // namespace vzdia
