/*
 * Keeps two parallel vectors, gauges and moments, whose entries at the same index form one row.
 * Every change goes through both, so their counts stay equal.
 */
#include "model/PanelMomentTable.h"

#include <array>
#include <limits>

#include "model/BxSDFElement.h"

namespace vzdia {

namespace {

constexpr std::array<std::int32_t, 4> kDefaultGauges{22, 20, 18, 16};

}  // namespace

TPanelMomentTable::TPanelMomentTable() {
  for (const auto gauge : kDefaultGauges) {
    gauges_.Add(gauge);
    moments_.Add(0.0);
  }
}

int TPanelMomentTable::IndexOfGauge(std::int32_t gauge) const {
  for (int i = 0; i < gauges_.Count(); ++i) {
    // Linear search that returns the first match. Rows read from a file are not checked for
    // duplicate gauges, so a later row with the same gauge is never found.
    if (gauges_.Get(i) == gauge) return i;
  }
  return -1;
}

double TPanelMomentTable::Moment(std::int32_t gauge) const {
  const int index = IndexOfGauge(gauge);
  return index >= 0 ? moments_.Get(index) : std::numeric_limits<double>::quiet_NaN();
}

void TPanelMomentTable::SetMoment(std::int32_t gauge, double moment) {
  const int index = IndexOfGauge(gauge);
  if (index < 0) {
    gauges_.Add(gauge);
    moments_.Add(moment);
    Changed();
  } else if (moments_.Get(index) != moment) {
    moments_.Put(index, moment);
    Changed();
  }
}

void TPanelMomentTable::ResetDefaults() {
  // Clear sends no notification. Each SetMoment then appends a new row, so the table ends with the
  // four defaults and four notifications.
  Clear();
  for (const auto gauge : kDefaultGauges) SetMoment(gauge, 0.0);
}

void TPanelMomentTable::Clear() {
  gauges_.Clear();
  moments_.Clear();
}

void TPanelMomentTable::LoadFromElement(const TBxSDFElement& element) {
  Clear();
  for (const TBxSDFElement* row : element.FindElements("ITM")) {
    // A row without DG or M reads 0 for it.
    gauges_.Add(static_cast<std::int32_t>(row->ReadInteger("DG", 0)));
    moments_.Add(row->ReadFloat("M", 0));
  }
}

void TPanelMomentTable::SaveToElement(TBxSDFElement& element) const {
  for (int i = 0; i < RowCount(); ++i) {
    auto& row = element.AddElement("ITM");
    TBxSDFLongint::AddTo(row, "DG", gauges_.Get(i));
    TBxSDFDouble::AddTo(row, "M", moments_.Get(i));
  }
}

}  // namespace vzdia
