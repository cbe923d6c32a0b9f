/*
 * Answers correlation and SDI spacing lookups from rows held in memory. AddRow appends a row and
 * records its position under a hash key built from the row's exact-match columns. A lookup builds
 * the same key from the design input and rounds its numeric filter values to 15 significant
 * digits. It then walks only that key's positions, in insertion order, and returns the first row
 * that passes the range and equality tests. Clear must drop rows and index together, because the
 * index holds positions into the row vector.
 */
#include "engine/CorrelationTables.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Combines value into seed; the mix depends on order, so each key hashes its fields in one fixed
// order.
std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Prints value in general format with 15 significant digits and parses the text back, so digits
// beyond the 15th are dropped. For example, 0.1 + 0.2 is stored as 0.30000000000000004, prints as
// 0.3 and returns 0.3.
double RoundUncached(double value) {
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  double parsed = 0.0;
  std::from_chars(text, written.ptr, parsed);
  return parsed;
}

// A value placed in a filter must be a finite number.
double FilterValue(double value) {
  // NaN or infinity is rejected before rounding, and the callers compute filter values before the
  // bucket search, so a bad span or width raises even when no row could match.
  if (!std::isfinite(value)) fp::ThrowInvalidOp();
  return RoundToFilterPrecision(value);
}

// A null value column in the first matching row raises instead of returning false, so the lookup
// never falls through to a later row.
double NotNull(const std::optional<double>& value) {
  if (!value) {
    throw EVariantTypeCastError("Could not convert variant of type (Null) into type (Double)");
  }
  return *value;
}

// All four records are dereferenced to build the key and the filter values, so each must be
// present before anything else runs.
void RequireRecords(const TDiaDesignInput& input) {
  if (input.FrameFastener == nullptr || input.Panel == nullptr || input.Pattern == nullptr ||
      input.SidelapFastener == nullptr) {
    throw EArgumentError("The design input is incomplete for a correlation lookup");
  }
}

// The support thickness as the filter compares it: inches, or millimetres in SI mode.
double SupportThicknessForFilter(const TDiaDesignInput& input, bool imperialUnits) {
  const double t =
      imperialUnits ? input.SupportThickness : input.SupportThickness * kMillimetresPerInch;
  return FilterValue(t);
}

template <typename Row>
bool SupportInRange(const Row& row, double t, bool imperialUnits) {
  if (imperialUnits) {
    return fp::Le(row.SupportThicknessFrom, t) && fp::Ge(row.SupportThicknessTo, t);
  }
  return fp::Le(row.SupportThicknessFromMM, t) && fp::Ge(row.SupportThicknessToMM, t);
}

}  // namespace

double RoundToFilterPrecision(double value) {
  // Non-finite values pass through unchanged and are never cached.
  if (!std::isfinite(value)) return value;
  // Lookups repeat the same few values (thickness, span, pattern width) many times.
  struct Entry {
    std::uint64_t bits;
    double rounded;
    bool valid;
  };
  // Each thread has its own sixteen entries, so threads never share a slot. A different value that
  // maps to an occupied slot replaces it, which only costs a recomputation later.
  thread_local Entry cache[16] = {};
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Entry& entry = cache[(bits ^ (bits >> 29) ^ (bits >> 41)) & 15];
  if (entry.valid && entry.bits == bits) return entry.rounded;
  entry = {bits, RoundUncached(value), true};
  return entry.rounded;
}

std::size_t TVZCTable::KeyHash::operator()(const Key& k) const noexcept {
  std::size_t h = std::hash<std::int32_t>()(k.frameFastener);
  h = Mix(h, static_cast<std::size_t>(k.panel));
  h = Mix(h, static_cast<std::size_t>(k.sidelapFastener));
  h = Mix(h, static_cast<std::size_t>(k.gauge));
  return Mix(h, k.interlocking ? 1 : 0);
}

// The position is taken from RowCount before the push_back, so it is the index the new row
// receives. Buckets therefore list rows in insertion order, and the first match in table order
// wins.
void TVZCTable::AddRow(const TVZCRow& row) {
  index_[{row.FrameFastener_ID, row.Panel_ID, row.SidelapFastener_ID, row.PanelThicknessGauge,
          row.InterlockingPanels}]
      .push_back(RowCount());
  rows_.push_back(row);
}

void TVZCTable::Clear() {
  rows_.clear();
  index_.clear();
}

bool TVZCTable::GetVZCData(const TDiaDesignInput& input, double& Q_f, double& Q_s,
                           double& CorrelationFactor, double& NomTensileResistance,
                           double& MinSidelapSpacing) const {
  RequireRecords(input);
  // Every output is NaN unless a row matches, so a false return never leaves values from an
  // earlier call.
  Q_f = Q_s = CorrelationFactor = NomTensileResistance = MinSidelapSpacing = std::nan("");

  const Key key{input.FrameFastener->ID, input.Panel->ID, input.SidelapFastener->ID,
                TDeckPanel::ThicknessToGauge(input.Thickness), input.InterlockingPanels == 1};
  const double support = SupportThicknessForFilter(input, ImperialUnits);
  const double width = FilterValue(input.Pattern->PanelWidth);
  const double span = FilterValue(input.Span);

  const auto bucket = index_.find(key);
  if (bucket == index_.end()) return false;
  for (int i : bucket->second) {
    const TVZCRow& row = rows_[i];
    if (!SupportInRange(row, support, ImperialUnits)) continue;
    // This is an exact comparison: the input width is rounded to 15 digits, while the row's width
    // is used as stored.
    if (row.Pattern_PanelWidth != width) continue;
    if (row.Pattern_NumFasteners != input.Pattern->NumFasteners) continue;
    // Only a lower span bound exists; the row applies to every span from MinSpan up.
    if (!fp::Le(row.MinSpan, span)) continue;
    // Row values are in lb; for example, 2500 lb becomes 2.5 kip.
    Q_f = NotNull(row.Q_f) / 1000.0;
    Q_s = NotNull(row.Q_s) / 1000.0;
    CorrelationFactor = NotNull(row.CorrelationFactor);
    NomTensileResistance = NotNull(row.NomTensileResistance);
    MinSidelapSpacing = NotNull(row.MinSidelapSpacing);
    return true;
  }
  return false;
}

std::size_t TSDIScopeTable::KeyHash::operator()(const Key& k) const noexcept {
  return Mix(std::hash<std::int32_t>()(k.frameFastener), static_cast<std::size_t>(k.gauge));
}

void TSDIScopeTable::AddRow(const TSDIScopeRow& row) {
  index_[{row.FrameFastener_ID, row.PanelThicknessGauge}].push_back(RowCount());
  rows_.push_back(row);
}

void TSDIScopeTable::Clear() {
  rows_.clear();
  index_.clear();
}

bool TSDIScopeTable::IsSubjectToScope(std::int32_t frameFastenerId) {
  return frameFastenerId == 1 || frameFastenerId == 2 || frameFastenerId == 3 ||
         frameFastenerId == 9;
}

bool TSDIScopeTable::CheckSDIScope(const TDiaDesignInput& input, double& MinSidelapSpacing) const {
  MinSidelapSpacing = 0.0;
  return ScopeRule(input)->Check(input, MinSidelapSpacing);
}

std::optional<TSDIScopeRule> TSDIScopeTable::ScopeRule(const TDiaDesignInput& input) const {
  TSDIScopeRule rule;
  // Only the frame fastener decides whether the table applies. The pattern is checked after that,
  // so a fastener outside the scope list gets its rule even without a pattern.
  if (input.FrameFastener == nullptr) {
    throw EArgumentError("The design input has no frame fastener");
  }
  if (!IsSubjectToScope(input.FrameFastener->ID)) return rule;
  if (input.Pattern == nullptr) throw EArgumentError("The design input has no fastener pattern");

  const Key key{input.FrameFastener->ID, TDeckPanel::ThicknessToGauge(input.Thickness)};
  const double support = SupportThicknessForFilter(input, ImperialUnits);
  const double width = FilterValue(input.Pattern->PanelWidth);

  const auto bucket = index_.find(key);
  if (bucket == index_.end()) return rule;
  for (int i : bucket->second) {
    const TSDIScopeRow& row = rows_[i];
    if (!SupportInRange(row, support, ImperialUnits)) continue;
    if (row.Pattern_PanelWidth != width) continue;
    if (row.Pattern_NumFasteners != input.Pattern->NumFasteners) continue;
    // A null minimum marks the matching row as outside the recommendation; a value sets the
    // minimum spacing the rule carries.
    if (!row.MinSidelapSpacing) {
      rule.Kind = TSDIScopeRule::kOutside;
    } else {
      rule.Kind = TSDIScopeRule::kMinimumSpacing;
      rule.MinSidelapSpacing = *row.MinSidelapSpacing;
    }
    return rule;
  }
  return rule;
}

}  // namespace vzdia
