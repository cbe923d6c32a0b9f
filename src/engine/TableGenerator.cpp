/*
 * Builds a load table. It holds value lists for six parameter kinds, writes the chosen row and
 * column values into one shared design input, and collects one calculator result per cell. Each
 * append or clear drops the existing results, so stored results never outlive the axes they were
 * built from. Generate applies the row value once per row and the column value once per cell, and
 * Result reads the cells back in row-major order.
 */
#include "engine/TableGenerator.h"

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

void TDiaTableGenerator::AddSpan(double span) {
  spans_.Add(span);
  ClearResults();
}

void TDiaTableGenerator::AddSidelapCount(std::uint16_t count) {
  sidelapCounts_.push_back(count);
  ClearResults();
}

void TDiaTableGenerator::AddSidelapSpacing(double spacing) {
  sidelapSpacings_.Add(spacing);
  ClearResults();
}

// Thickness and panel moment are appended together, so one index addresses both in ApplyValue.
void TDiaTableGenerator::AddThickness(double thickness, double panelMoment) {
  thicknesses_.Add(thickness);
  panelMoments_.Add(panelMoment);
  ClearResults();
}

void TDiaTableGenerator::AddPattern(const TFastenerPattern* pattern) {
  patterns_.push_back(pattern);
  ClearResults();
}

void TDiaTableGenerator::AddSidelapFastener(const TSidelapFastener* fastener) {
  sidelapFasteners_.push_back(fastener);
  ClearResults();
}

void TDiaTableGenerator::ClearAxes() {
  spans_.Clear();
  sidelapCounts_.clear();
  sidelapSpacings_.Clear();
  thicknesses_.Clear();
  panelMoments_.Clear();
  patterns_.clear();
  sidelapFasteners_.clear();
  ClearResults();
}

void TDiaTableGenerator::ClearSpans() {
  spans_.Clear();
  ClearResults();
}

void TDiaTableGenerator::ClearSidelapCounts() {
  sidelapCounts_.clear();
  ClearResults();
}

void TDiaTableGenerator::ClearSidelapSpacings() {
  sidelapSpacings_.Clear();
  ClearResults();
}

void TDiaTableGenerator::ClearThicknesses() {
  thicknesses_.Clear();
  panelMoments_.Clear();
  ClearResults();
}

void TDiaTableGenerator::ClearPatterns() {
  patterns_.clear();
  ClearResults();
}

void TDiaTableGenerator::ClearSidelapFasteners() {
  sidelapFasteners_.clear();
  ClearResults();
}

// Unknown kinds count as 0, which leaves Generate with no cells along that axis.
int TDiaTableGenerator::AxisCount(std::uint8_t kind) const {
  switch (kind) {
    case kParamSpan:
      return SpanCount();
    case kParamSidelapCount:
      return SidelapCountCount();
    case kParamSidelapSpacing:
      return SidelapSpacingCount();
    case kParamThickness:
      return ThicknessCount();
    case kParamPattern:
      return PatternCount();
    case kParamSidelapFastener:
      return SidelapFastenerCount();
    default:
      return 0;
  }
}

std::uint16_t TDiaTableGenerator::SidelapCount(int i) const {
  return CheckedItem(sidelapCounts_, i);
}

const TFastenerPattern* TDiaTableGenerator::Pattern(int i) const {
  return CheckedItem(patterns_, i);
}

const TSidelapFastener* TDiaTableGenerator::SidelapFastener(int i) const {
  return CheckedItem(sidelapFasteners_, i);
}

// Writes one axis value into the shared input; any field not written here keeps what an earlier
// row, an earlier column or the owner put there.
void TDiaTableGenerator::ApplyValue(std::uint8_t kind, int index) {
  TDiaDesignInput& in = *Input;
  switch (kind) {
    case kParamSpan:
      in.Span = Span(index);
      break;
    case kParamSidelapCount:
      in.SidelapsPerSpan = SidelapCount(index);
      break;
    case kParamSidelapSpacing:
      // Turns a spacing in inches into connectors per span, using the span already in the input: a
      // 6 ft span at 24 in. gives 72 / 24 = 3.
      in.SidelapsPerSpan = fp::Div(in.Span * 12.0, SidelapSpacing(index));
      break;
    case kParamThickness:
      in.Thickness = Thickness(index);
      in.PanelMoment = PanelMoment(index);
      break;
    case kParamPattern:
      in.Pattern = Pattern(index);
      break;
    case kParamSidelapFastener:
      in.SidelapFastener = SidelapFastener(index);
      break;
    default:
      break;
  }
}

void TDiaTableGenerator::Generate() {
  if (ColParam == RowParam) throw Exception("Same parameter for columns and rows");
  // Sidelap count and sidelap spacing both write SidelapsPerSpan, so pairing them would let the
  // column value silently overwrite the row value.
  const bool countAndSpacing =
      (ColParam == kParamSidelapCount && RowParam == kParamSidelapSpacing) ||
      (ColParam == kParamSidelapSpacing && RowParam == kParamSidelapCount);
  if (countAndSpacing) throw Exception("Invalid combination of parameters");

  ClearResults();
  const int rows = RowCount();
  const int cols = ColCount();
  try {
    for (int row = 0; row < rows; ++row) {
      ApplyValue(RowParam, row);
      for (int col = 0; col < cols; ++col) {
        ApplyValue(ColParam, col);
        // The row's spacing holds for the span of each column.
        if (ColParam == kParamSpan && RowParam == kParamSidelapSpacing) {
          Input->SidelapsPerSpan = fp::Div(Input->Span * 12.0, SidelapSpacing(row));
        }
        results_.push_back(Calc->CalculateSDI(Input.get()));
      }
    }
  } catch (...) {
    // Drops the cells already calculated, so a failed run leaves an empty table, and then rethrows
    // the original exception.
    ClearResults();
    throw;
  }
}

const TDiaDesignResultSDI* TDiaTableGenerator::Result(int col, int row) const {
  // Row-major order: with 3 columns, the cell at col 1, row 2 is result 1 + 2 * 3 = 7. The
  // operands are widened before the multiply.
  const long long index = static_cast<long long>(col) + static_cast<long long>(row) * ColCount();
  if (col < 0 || row < 0 || index >= ResultCount()) return nullptr;
  return results_[index].get();
}

}  // namespace vzdia
