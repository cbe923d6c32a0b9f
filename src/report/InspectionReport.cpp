// The inspection worksheet: the plan of the zones with their marks and the origin and axes of
// their coordinates, then per area a table of the items to check in each of its zones, each
// value with a box to tick "as designed", and the inspector's notes and sign-off.

#include <algorithm>

#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

using report_detail::HtmlEscape;
using report_detail::TRows;

// Draws a square whose side is the rectangle's shorter side, at the rectangle's top-left corner,
// inset by a tenth of the side all round, with a pen 8% of the side wide. For the 3.2 × 3.2 box
// used in the tables, the drawn square is 2.56 wide with a pen of 0.256.
void CheckBox(QPainter& p, const QRectF& r) {
  const double side = std::min(r.width(), r.height());
  p.setPen(QPen(Qt::black, side * 0.08));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r.left(), r.top(), side, side)
                 .adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1));
}

// Lines to write on, across the rectangle.
void WritingLines(QPainter& p, const QRectF& r, int lines) {
  // The pen is 2% of the spacing between lines. Line i sits at i/lines of the height, one unit
  // above that mark, so the last line stays inside the rectangle instead of on its bottom edge.
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), r.height() / lines * 0.02));
  for (int i = 1; i <= lines; ++i) {
    const double y = r.top() + r.height() * i / lines - 1;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

// The zone plan of the worksheet (plan inches, y upward) with the zones' marks and the origin
// and axes of the coordinates, fitted into the rectangle; widthMm: its width on paper.
void PaintZonesPlan(QPainter& p, const QRectF& r, const TInspectionWorksheet& sheet,
                    double widthMm) {
  // Painter units per millimetre of paper, so that margins, pens, fonts and arrows below can be
  // given in millimetres whatever the resolution of the target.
  const double mm = r.width() / widthMm;
  const TZonePlan& plan = sheet.Plan;
  // The origin is always on the plan.
  const double x0 = std::min(0.0, plan.Extents.Left), y0 = std::min(0.0, plan.Extents.Bottom);
  const double x1 = std::max(0.0, plan.Extents.Right), y1 = std::max(0.0, plan.Extents.Top);
  // An empty plan, or extents that collapse to zero width or height, paints nothing; this also
  // keeps the divisions by the extents below from dividing by zero.
  if (plan.Empty() || x1 - x0 <= 0 || y1 - y0 <= 0) return;
  const double margin = 9 * mm;
  // One scale for both axes keeps the plan's shape, and the smaller of the two fits it. Example
  // with mm = 1 in a 180 × 85 rectangle: 162 × 67 remain inside the margins, and extents 0..540 ×
  // 0..120 give min(162/540, 67/120) = 0.3.
  const double scale =
      std::min((r.width() - 2 * margin) / (x1 - x0), (r.height() - 2 * margin) / (y1 - y0));
  const double left = r.left() + margin, bottom = r.bottom() - margin;
  // Maps plan coordinates to the painter, flipping y: the lowest plan y (y0) lands on the bottom
  // margin and larger y goes up the page.
  auto at = [&](double x, double y) {
    return QPointF(left + (x - x0) * scale, bottom - (y - y0) * scale);
  };
  // Left/Top to Right/Bottom, because after the y flip the plan's top edge is the upper edge on
  // the page.
  auto box = [&](const TPlanBox& b) { return QRectF(at(b.Left, b.Top), at(b.Right, b.Bottom)); };
  QFont font = report_detail::TBuilder::Font(8, true);
  // The mark font is 3.2 mm high on paper, never less than one pixel.
  font.setPixelSize(std::max(1, static_cast<int>(3.2 * mm)));
  p.setFont(font);
  for (const TZonePlanArea& area : plan.Areas) {
    for (const TZonePlanZone& zone : area.Zones) {
      const QRectF rect = box(zone.Box);
      p.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.25 * mm, Qt::DashLine));
      // Zones with a solution are tinted blue-grey and the others plain grey, both with a dashed
      // grey border.
      p.setBrush(zone.HasSolution ? QColor(0xF2, 0xF6, 0xFC) : QColor(0xF4, 0xF4, 0xF4));
      p.drawRect(rect);
      p.setPen(QPen(Qt::black));
      const QPointF centre = at(zone.MarkAt.X, zone.MarkAt.Y);
      // The mark is centred on MarkAt, in a box the size of the zone, so it may sit off the zone's
      // centre.
      p.drawText(QRectF(centre - QPointF(rect.width() / 2, rect.height() / 2), rect.size()),
                 Qt::AlignCenter, QString::fromStdString(zone.Mark));
    }
    // Each area's outline is drawn after its zones, so the solid border lies over their dashed
    // edges.
    p.setPen(QPen(Qt::black, 0.45 * mm));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box(area.Box));
  }
  // The origin and the axes, x to the right and y upward.
  const QPointF origin = at(0, 0);
  const double arrow = 12 * mm, head = 1.6 * mm;
  p.setPen(QPen(QColor(0xB0, 0x00, 0x00), 0.35 * mm));
  p.setBrush(QColor(0xB0, 0x00, 0x00));
  p.drawEllipse(origin, 0.9 * mm, 0.9 * mm);
  const QPointF xEnd = origin + QPointF(arrow, 0), yEnd = origin - QPointF(0, arrow);
  p.drawLine(origin, xEnd);
  p.drawLine(origin, yEnd);
  p.drawPolygon(
      QPolygonF({xEnd, xEnd + QPointF(-head, -head / 2), xEnd + QPointF(-head, head / 2)}));
  p.drawPolygon(QPolygonF({yEnd, yEnd + QPointF(-head / 2, head), yEnd + QPointF(head / 2, head)}));
  const QSizeF label(5 * mm, 4 * mm);
  p.drawText(QRectF(xEnd + QPointF(0.5 * mm, -label.height() / 2), label),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("x"));
  p.drawText(QRectF(yEnd - QPointF(label.width() / 2, label.height() + 0.3 * mm), label),
             Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("y"));
  // The "0" is right-aligned in a box just left of and below the origin, clear of both axes.
  p.drawText(QRectF(origin - QPointF(label.width() + 0.8 * mm, -0.5 * mm), label),
             Qt::AlignRight | Qt::AlignTop, QStringLiteral("0"));
}

// The table of an area: a row per item, a column per zone, each value with its check box.
void AreaTable(report_detail::TBuilder& b, const TInspectionArea& area,
               const TInspectionWorksheet& sheet) {
  const int zones = static_cast<int>(area.Zones.size());
  // An area without zones gets no table at all, not even its item labels.
  if (zones == 0) return;
  // The zone columns share 74% of the width and the label column takes the other 26; for example,
  // 4 zones get 18.5% each.
  const double zoneWidth = 74.0 / zones;
  const double boxMm = 3.2;
  // The first header cell is the legend: an empty box followed by the "as designed" text.
  TRows rows{{b.Picture(CheckBox, boxMm, boxMm) + QStringLiteral("&nbsp;= ") +
              HtmlEscape(sheet.AsDesigned)}};
  for (const TInspectionZone& zone : area.Zones) {
    rows.front().push_back(
        QStringLiteral("<b>%1</b><br>%2").arg(HtmlEscape(zone.Mark), HtmlEscape(zone.Location)));
  }
  for (std::size_t i = 0; i < area.ItemLabels.size(); ++i) {
    std::vector<QString> row{HtmlEscape(area.ItemLabels[i])};
    for (const TInspectionZone& zone : area.Zones) {
      // A zone without a solution shows the NoSolution text only in the first item row and leaves
      // the rest of its column blank.
      if (!zone.HasSolution) {
        row.push_back(i == 0 ? HtmlEscape(sheet.NoSolution) : QString());
        continue;
      }
      // Items past the end of the zone's list, and empty values, get an empty cell with no check
      // box.
      const std::string& value = i < zone.Items.size() ? zone.Items[i].Value : std::string();
      row.push_back(value.empty() ? QString()
                                  : b.Picture(CheckBox, boxMm, boxMm) + QStringLiteral("&nbsp;") +
                                        HtmlEscape(value));
    }
    rows.push_back(row);
  }
  std::vector<QString> notes{HtmlEscape(sheet.Notes)};
  // The writing lines fill a zone column on the narrowest page body minus 4 mm, and are never
  // narrower than 10 mm; for example, a 180 mm body and 4 zones give 180 × 18.5 / 100 − 4 = 29.3
  // mm.
  const double lineMm = std::max(10.0, TReport::NarrowestBodyWidthMm() * zoneWidth / 100.0 - 4.0);
  for (int z = 0; z < zones; ++z) {
    notes.push_back(
        b.Picture([](QPainter& p, const QRectF& r) { WritingLines(p, r, 2); }, lineMm, 9));
  }
  rows.push_back(notes);
  std::vector<double> widths{26};
  widths.resize(static_cast<std::size_t>(zones) + 1, zoneWidth);
  b.Table(rows, widths, 1, true);
}

void BuildInspectionBody(report_detail::TBuilder& b, const TInspectionWorksheet& sheet) {
  b.Paragraph(HtmlEscape(sheet.Intro));
  b.Heading(b.T("R_DeckLayout"), 2);
  // The plan picture keeps a pointer to the worksheet, so the worksheet must stay alive for as
  // long as the picture may be painted.
  const TInspectionWorksheet* plan = &sheet;
  // The plan's width on paper is passed as 180 mm, matching the 180 × 85 mm size of the picture it
  // fills.
  b.Paragraph(b.Picture([plan](QPainter& p, const QRectF& r) { PaintZonesPlan(p, r, *plan, 180); },
                        180, 85));
  b.Paragraph(HtmlEscape(sheet.PlanLegend), false, 8);
  for (const TInspectionArea& area : sheet.Areas) {
    b.Heading(HtmlEscape(area.Title) + QStringLiteral(": ") + HtmlEscape(area.Location));
    AreaTable(b, area, sheet);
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
  // The worksheet is copied into the builder, so the body can be built after the caller's
  // worksheet is gone.
  return WithBody(project, options, "R_Insp_Title",
                  [sheet](report_detail::TBuilder& b) { BuildInspectionBody(b, sheet); });
}

}  // namespace vzdia
