#pragma once

// Moments of inertia of an area's deck panel by deck gauge (in.^4 per foot of width).

#include <cstdint>
#include <utility>

#include "engine/Vectors.h"
#include "model/BxObservedObject.h"

namespace vzdia {

class TBxSDFElement;

class TPanelMomentTable : public TBxObservedObject {
 public:
  // The four rows 22, 20, 18, 16 with moment 0.
  TPanelMomentTable();

  // The moment of the first row of the gauge; NaN when there is none.
  double Moment(std::int32_t gauge) const;
  // Appends the row when the gauge has none, replaces a different moment; notifies on change.
  void SetMoment(std::int32_t gauge, double moment);
  // Empties the table and sets the default rows, one notification per row.
  void ResetDefaults();
  void Clear();

  int RowCount() const { return gauges_.Count(); }
  // (gauge, moment)
  std::pair<std::int32_t, double> Rows(int index) const {
    return {gauges_.Get(index), moments_.Get(index)};
  }

  // Replaces the rows by the ITM children, without notifications (a file without ITM gives
  // an empty table).
  void LoadFromElement(const TBxSDFElement& element);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  int IndexOfGauge(std::int32_t gauge) const;

  TIntVector gauges_;
  TDoubleVector moments_;
};

}  // namespace vzdia
