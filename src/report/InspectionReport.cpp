// The inspection worksheet: the deck plan, then per area and zone the configuration to check,
// each item with a box to tick "as designed" and room for notes, and the inspector's sign-off.

#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

using report_detail::HtmlEscape;
using report_detail::TRows;

void CheckBox(QPainter& p, const QRectF& r) {
  const double side = std::min(r.width(), r.height());
  p.setPen(QPen(Qt::black, side * 0.08));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r.left(), r.top(), side, side)
                 .adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1));
}

// Lines to write on, across the rectangle.
void WritingLines(QPainter& p, const QRectF& r, int lines) {
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), r.height() / lines * 0.02));
  for (int i = 1; i <= lines; ++i) {
    const double y = r.top() + r.height() * i / lines - 1;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

void BuildInspectionBody(report_detail::TBuilder& b, const TDiaProject& project,
                         const TInspectionWorksheet& sheet, const TReportOptions& options) {
  b.Paragraph(HtmlEscape(sheet.Intro));
  b.Heading(b.T("R_DeckLayout"), 2);
  b.Paragraph(b.DeckPlan(project.Deck(), options.Pictures.DeckPlan, 180, 120));
  for (const TInspectionArea& area : sheet.Areas) {
    b.Heading(HtmlEscape(area.Title) + QStringLiteral(": ") + HtmlEscape(area.Location));
    for (const TInspectionZone& zone : area.Zones) {
      b.Heading(HtmlEscape(zone.Title) + QStringLiteral(": ") + HtmlEscape(zone.Location), 2);
      if (!zone.HasSolution) {
        b.Paragraph(HtmlEscape(sheet.NoSolution));
        continue;
      }
      TRows rows{{QString(), QString(), HtmlEscape(sheet.AsDesigned), HtmlEscape(sheet.Notes)}};
      for (const TInspectionItem& item : zone.Items) {
        rows.push_back({HtmlEscape(item.Label), HtmlEscape(item.Value),
                        b.Picture(CheckBox, 4.5, 4.5), QString()});
      }
      b.Table(rows, {27, 33, 12, 28}, 1, true);
    }
  }
  b.Heading(HtmlEscape(sheet.Notes));
  b.Paragraph(b.Picture([](QPainter& p, const QRectF& r) { WritingLines(p, r, 6); }, 180, 48));
  TRows signature;
  for (const std::string& label : sheet.SignatureLabels) {
    signature.push_back(
        {HtmlEscape(label),
         b.Picture([](QPainter& p, const QRectF& r) { WritingLines(p, r, 1); }, 120, 9)});
  }
  b.Table(signature, {25, 75});
}

}  // namespace

std::unique_ptr<TReport> TReport::InspectionWorksheet(const TDiaProject& project,
                                                      const TInspectionWorksheet& sheet,
                                                      const TReportOptions& options) {
  const TDiaProject* p = &project;
  return WithBody(project, options, "R_Insp_Title",
                  [p, sheet, options](report_detail::TBuilder& b) {
                    BuildInspectionBody(b, *p, sheet, options);
                  });
}

}  // namespace vzdia
