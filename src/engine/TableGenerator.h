#pragma once

// Load tables: the design result of a configuration while two of its parameters vary, one
// along the columns and one along the rows.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CatalogRecords.h"
#include "engine/DesignCalc.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"
#include "engine/Vectors.h"

namespace vzdia {

// Parameter kinds of an axis.
enum : std::uint8_t {
  kParamSpan = 0,            // ft
  kParamSidelapCount = 1,    // connectors per span
  kParamSidelapSpacing = 2,  // in.
  kParamThickness = 3,       // in., with a panel moment each
  kParamPattern = 4,
  kParamSidelapFastener = 5,
};

class TDiaTableGenerator {
 public:
  explicit TDiaTableGenerator(TDiaDesignCalcSDI* calc)
      : Calc(calc), Input(std::make_unique<TDiaDesignInput>()) {}

  std::uint8_t ColParam = kParamSpan;
  std::uint8_t RowParam = kParamSidelapCount;
  TDiaDesignCalcSDI* Calc;                 // not owned
  std::unique_ptr<TDiaDesignInput> Input;  // owned; the owner fills what no axis sets

  // Appending a value discards the generated results.
  void AddSpan(double span);
  void AddSidelapCount(std::uint16_t count);
  void AddSidelapSpacing(double spacing);
  void AddThickness(double thickness, double panelMoment);
  void AddPattern(const TFastenerPattern* pattern);
  void AddSidelapFastener(const TSidelapFastener* fastener);

  void ClearAxes();
  void ClearSpans();
  void ClearSidelapCounts();
  void ClearSidelapSpacings();
  void ClearThicknesses();
  void ClearPatterns();
  void ClearSidelapFasteners();

  void SetColParam(std::uint8_t kind) { ColParam = kind; }
  void SetRowParam(std::uint8_t kind) { RowParam = kind; }
  int ColCount() const { return AxisCount(ColParam); }
  int RowCount() const { return AxisCount(RowParam); }
  int AxisCount(std::uint8_t kind) const;

  int SpanCount() const { return spans_.Count(); }
  int SidelapCountCount() const { return static_cast<int>(sidelapCounts_.size()); }
  int SidelapSpacingCount() const { return sidelapSpacings_.Count(); }
  int ThicknessCount() const { return thicknesses_.Count(); }
  int PatternCount() const { return static_cast<int>(patterns_.size()); }
  int SidelapFastenerCount() const { return static_cast<int>(sidelapFasteners_.size()); }

  double Span(int i) const { return spans_.Get(i); }
  std::uint16_t SidelapCount(int i) const;
  double SidelapSpacing(int i) const { return sidelapSpacings_.Get(i); }
  double Thickness(int i) const { return thicknesses_.Get(i); }
  double PanelMoment(int i) const { return panelMoments_.Get(i); }
  const TFastenerPattern* Pattern(int i) const;
  const TSidelapFastener* SidelapFastener(int i) const;

  // Calculates every cell, rows in axis order with the column varying fastest. Raises
  // Exception("Same parameter for columns and rows") or ("Invalid combination of
  // parameters") without touching the results; a calculation error leaves no results.
  void Generate();
  // The result of a cell; none beyond the results, and none for a cell that the calculation
  // left without result.
  const TDiaDesignResultSDI* Result(int col, int row) const;
  int ResultCount() const { return static_cast<int>(results_.size()); }

 private:
  void ApplyValue(std::uint8_t kind, int index);
  void ClearResults() { results_.clear(); }

  TDoubleVector spans_;
  std::vector<std::uint16_t> sidelapCounts_;
  TDoubleVector sidelapSpacings_;
  TDoubleVector thicknesses_;
  TDoubleVector panelMoments_;
  std::vector<const TFastenerPattern*> patterns_;
  std::vector<const TSidelapFastener*> sidelapFasteners_;
  std::vector<std::unique_ptr<TDiaDesignResultSDI>> results_;
};

}  // namespace vzdia
