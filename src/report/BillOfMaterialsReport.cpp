// The bill of materials: the quantities and costs per zone, then the totals by material.

#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

using report_detail::HtmlEscape;
using report_detail::TRows;

// Escapes each cell's text for HTML before it goes into the table, and wraps it in bold when
// asked. Only the total row passes bold = true, so it stands out from the item rows above it.
std::vector<QString> Cells(const TBomRow& row, bool bold = false) {
  std::vector<QString> cells;
  for (const TBomCell& cell : row) {
    const QString text = HtmlEscape(cell.Text);
    cells.push_back(bold ? QStringLiteral("<b>%1</b>").arg(text) : text);
  }
  return cells;
}

void BuildBillOfMaterialsBody(report_detail::TBuilder& b, const TBomTexts& t) {
  b.Heading(b.T("R_BOM_Zones"));
  // The header is table row 0, so zone row r lands on table row r + 1. The merge loop below relies
  // on that offset.
  TRows zones{Cells(t.ZoneHeader)};
  for (const TBomRow& row : t.ZoneRows) zones.push_back(Cells(row));
  const int columns = static_cast<int>(t.ZoneHeader.size());
  // Table returns nullptr when no table was made. The merge loop checks for that before touching
  // any cell.
  QTextTable* table = b.Table(zones, report_detail::TBuilder::FittedWidths(zones), 1, true);
  // A zone without a solution says so across its configuration columns.
  for (int r = 0; r < static_cast<int>(t.ZoneRows.size()); ++r) {
    // A zone row with exactly four cells has no configuration values. Its fourth cell is stretched
    // from column 3 to the last column. With a 7-column header, the merge covers columns 3 to 6,
    // which is 7 - 3 = 4 columns.
    if (table != nullptr && static_cast<int>(t.ZoneRows[r].size()) == 4) {
      table->mergeCells(r + 1, 3, 1, columns - 3);
    }
  }
  b.Heading(b.T("R_BOM_Totals"));
  TRows items{Cells(t.ItemHeader)};
  for (const TBomRow& row : t.ItemRows) items.push_back(Cells(row));
  // The total row goes last, after every item row, and all its cells are bold.
  items.push_back(Cells(t.TotalRow, true));
  b.Table(items, report_detail::TBuilder::FittedWidths(items), 1, true);
  b.Paragraph(HtmlEscape(t.Note), false, 8);
}

}  // namespace

std::unique_ptr<TReport> TReport::BillOfMaterials(const TDiaProject& project,
                                                  const TBomTexts& texts,
                                                  const TReportOptions& options) {
  return WithBody(project, options, "R_BOM_Title",
                  [texts](report_detail::TBuilder& b) { BuildBillOfMaterialsBody(b, texts); });
}

}  // namespace vzdia
