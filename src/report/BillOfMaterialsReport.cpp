// The bill of materials: the quantities and costs per zone, then the totals by material.

#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

using TRows = std::vector<std::vector<QString>>;

std::vector<QString> Cells(const TBomRow& row, bool bold = false) {
  std::vector<QString> cells;
  for (const TBomCell& cell : row) {
    const QString text = report_detail::HtmlEscape(QString::fromStdString(cell.Text));
    cells.push_back(bold ? QStringLiteral("<b>%1</b>").arg(text) : text);
  }
  return cells;
}

void BuildBillOfMaterialsBody(report_detail::TBuilder& b, const TBomTexts& t) {
  b.Heading(b.T("R_BOM_Zones"));
  TRows zones{Cells(t.ZoneHeader)};
  for (const TBomRow& row : t.ZoneRows) zones.push_back(Cells(row));
  const int columns = static_cast<int>(t.ZoneHeader.size());
  QTextTable* table = b.Table(zones, {5, 5, 13, 9, 10, 17, 8.5, 15, 8.5, 9}, 1, true);
  // A zone without a solution says so across its configuration columns.
  for (int r = 0; r < static_cast<int>(t.ZoneRows.size()); ++r) {
    if (table != nullptr && static_cast<int>(t.ZoneRows[r].size()) == 4) {
      table->mergeCells(r + 1, 3, 1, columns - 3);
    }
  }
  b.Heading(b.T("R_BOM_Totals"));
  TRows items{Cells(t.ItemHeader)};
  for (const TBomRow& row : t.ItemRows) items.push_back(Cells(row));
  items.push_back(Cells(t.TotalRow, true));
  b.Table(items, {22, 38, 14, 10, 16}, 1, true);
  b.Paragraph(report_detail::HtmlEscape(QString::fromStdString(t.Note)), false, 8);
}

}  // namespace

std::unique_ptr<TReport> TReport::BillOfMaterials(const TDiaProject& project,
                                                  const TBomTexts& texts,
                                                  const TReportOptions& options) {
  std::unique_ptr<TReport> report(new TReport(std::make_unique<Private>()));
  report->SetProjectTexts(project, options, "R_BOM_Title");
  report->d_->build = [texts](report_detail::TBuilder& b) { BuildBillOfMaterialsBody(b, texts); };
  return report;
}

}  // namespace vzdia
