// The inspection worksheet: the deck plan, then per area and zone the configuration to check,
// each item with a box to tick "as designed" and room for notes, and the inspector's sign-off.

#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

using TRows = std::vector<std::vector<QString>>;

QString Html(const std::string& text) {
  return report_detail::HtmlEscape(QString::fromStdString(text));
}

void CheckBox(QPainter& p, const QRectF& r) {
  const double side = std::min(r.width(), r.height());
  p.setPen(QPen(Qt::black, side * 0.08));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r.left(), r.top(), side, side).adjusted(side * 0.1, side * 0.1,
                                                            -side * 0.1, -side * 0.1));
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
  b.Paragraph(Html(sheet.Intro));
  b.Heading(b.T("R_DeckLayout"), 2);
  const TDeck* deck = &project.Deck();
  auto plan = options.Pictures.DeckPlan;
  b.Paragraph(b.Picture(
      [deck, plan](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (plan)
          plan(p, *deck,
               r.adjusted(r.width() * 0.03, r.height() * 0.03, -r.width() * 0.03,
                          -r.height() * 0.03));
      },
      180, 120));
  for (const TInspectionArea& area : sheet.Areas) {
    b.Heading(Html(area.Title) + QStringLiteral(": ") + Html(area.Location));
    for (const TInspectionZone& zone : area.Zones) {
      b.Heading(Html(zone.Title) + QStringLiteral(": ") + Html(zone.Location), 2);
      if (!zone.HasSolution) {
        b.Paragraph(Html(sheet.NoSolution));
        continue;
      }
      TRows rows{{QString(), QString(), Html(sheet.AsDesigned), Html(sheet.Notes)}};
      for (const TInspectionItem& item : zone.Items) {
        rows.push_back({Html(item.Label), Html(item.Value), b.Picture(CheckBox, 4.5, 4.5),
                        QString()});
      }
      b.Table(rows, {27, 33, 12, 28}, 1, true);
    }
  }
  b.Heading(Html(sheet.Notes));
  b.Paragraph(b.Picture([](QPainter& p, const QRectF& r) { WritingLines(p, r, 6); }, 180, 48));
  TRows signature;
  for (const std::string& label : sheet.SignatureLabels) {
    signature.push_back(
        {Html(label),
         b.Picture([](QPainter& p, const QRectF& r) { WritingLines(p, r, 1); }, 120, 9)});
  }
  b.Table(signature, {25, 75});
}

}  // namespace

std::unique_ptr<TReport> TReport::InspectionWorksheet(const TDiaProject& project,
                                                      const TInspectionWorksheet& sheet,
                                                      const TReportOptions& options) {
  std::unique_ptr<TReport> report(new TReport(std::make_unique<Private>()));
  report->SetProjectTexts(project, options, "R_Insp_Title");
  const TDiaProject* p = &project;
  report->d_->build = [p, sheet, options](report_detail::TBuilder& b) {
    BuildInspectionBody(b, *p, sheet, options);
  };
  return report;
}

}  // namespace vzdia
