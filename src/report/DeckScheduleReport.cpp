// The deck schedule: one row per zone with what is installed there and the values it is
// designed for.

#include "report/ReportBodies.h"
#include "report/ReportBuilder.h"

namespace vzdia {

namespace report_detail {

void DeckScheduleTable(TBuilder& b, const TDeckSchedule& schedule) {
  TRows rows{{}};
  for (const std::string& header : schedule.Headers) rows.front().push_back(HtmlEscape(header));
  for (const TDeckScheduleRow& row : schedule.Rows) {
    std::vector<QString> cells;
    for (const TScheduleCell& cell : row.Cells()) cells.push_back(HtmlEscape(cell.Text));
    cells.front() = QStringLiteral("<b>%1</b>").arg(cells.front());
    rows.push_back(std::move(cells));
  }
  // The headers wrap at every blank, so that the widths follow the cells' texts; a zone
  // without a solution says so across its configuration columns, which the widths leave out.
  TRows fitted{{}};
  for (const std::string& header : schedule.Headers) {
    fitted.front().push_back(HtmlEscape(header).replace(QLatin1Char(' '), QStringLiteral("<br>")));
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (schedule.Rows[r - 1].HasSolution) fitted.push_back(rows[r]);
  }
  QTextTable* table = b.Table(rows, TBuilder::FittedWidths(fitted), 1, true);
  if (table == nullptr) return;
  for (int r = 0; r < static_cast<int>(schedule.Rows.size()); ++r) {
    if (!schedule.Rows[static_cast<std::size_t>(r)].HasSolution) {
      table->mergeCells(r + 1, kScheduleConfigColumn, 1, kScheduleConfigColumns);
    }
  }
}

}  // namespace report_detail

std::unique_ptr<TReport> TReport::DeckSchedule(const TDiaProject& project,
                                               const TDeckSchedule& schedule,
                                               const TReportOptions& options) {
  return WithBody(project, options, "R_DeckSchedule", [schedule](report_detail::TBuilder& b) {
    b.Heading(QString::fromStdString(schedule.Title));
    report_detail::DeckScheduleTable(b, schedule);
  });
}

}  // namespace vzdia
