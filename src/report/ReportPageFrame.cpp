/*
 * Draws the header and footer bands of a report page and gathers the texts they show. PageTexts
 * fills a TPageTexts from the project's fields and the report's text lookup, and DrawHeader and
 * DrawFooter paint it into bands given in device units, with mm converting millimetres to those
 * units. Each drawing function saves and restores the painter, so pen, brush and font changes stay
 * local.
 */
#include "report/ReportPageFrame.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>

#include "app/ProjectDates.h"
#include "report/ReportBuilder.h"

namespace vzdia::report_detail {

namespace {

// TextSingleLine keeps the text on one line: text wider than rect is not wrapped onto a second
// line.
void DrawText(QPainter& p, const QRectF& rect, const QString& text, double size, bool bold,
              int flags = Qt::AlignLeft | Qt::AlignTop) {
  p.setFont(TBuilder::Font(size, bold));
  p.drawText(rect, flags | Qt::TextSingleLine, text);
}

// The upper word ends 35% of the box height above its bottom and the lower one starts at 62% of
// the height, so they sit one above the other with a gap.
void DrawLogo(QPainter& p, const QRectF& box) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x3a, 0x68));
  p.drawRoundedRect(box, box.height() * 0.12, box.height() * 0.12);
  p.setPen(Qt::white);
  QFont font = TBuilder::Font(11, true);
  p.setFont(font);
  p.drawText(box.adjusted(0, 0, 0, -box.height() * 0.35), Qt::AlignHCenter | Qt::AlignBottom,
             QStringLiteral("TARVIK"));
  p.setFont(TBuilder::Font(7, true));
  p.drawText(box.adjusted(0, box.height() * 0.62, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("VZ DIAPHRAGM"));
  p.restore();
}

}  // namespace

void DrawHeader(QPainter& p, const TPageTexts& t, const QRectF& r, double mm, int page, int pages) {
  p.save();
  p.setPen(Qt::black);
  // The logo is 28 mm wide and the text column starts 4 mm past it, at 32 mm.
  DrawLogo(p, QRectF(r.left(), r.top(), 28 * mm, 14 * mm));
  const double x = r.left() + 32 * mm;
  const double w = r.width() - 32 * mm;
  const double line = 3.6 * mm;
  // The title in at most 12 pt, smaller where a long translation needs it.
  const QRectF titleBox(x, r.top(), r.width() * 0.62 - x, 6 * mm);
  // Shrinks in 0.5 pt steps and stops at 7 pt even if the title still overruns; a title too wide
  // at 7.5 pt is drawn at 7 pt.
  double titleSize = 12;
  while (titleSize > 7 &&
         QFontMetricsF(TBuilder::Font(titleSize, true), p.device()).horizontalAdvance(t.Title) >
             titleBox.width()) {
    titleSize -= 0.5;
  }
  DrawText(p, titleBox, t.Title, titleSize, true);
  double y = r.top() + 6 * mm;
  // Four lines of 3.6 mm below the title; an empty one still takes its slot, and the address joins
  // the company only when present.
  for (const QString& text :
       {t.Company + (t.Address.isEmpty() ? QString() : QStringLiteral(", ") + t.Address),
        t.PhoneFax, t.EMail, t.Contact}) {
    DrawText(p, QRectF(x, y, w * 0.62, line), text, 7.5, false);
    y += line;
  }
  // The right column covers the last 40% of the band, its texts aligned right; page and count read
  // as PageWord, page, OfWord, pages.
  const QRectF right(r.left() + r.width() * 0.6, r.top(), r.width() * 0.4, r.height());
  DrawText(p, QRectF(right.left(), r.top() + 1 * mm, right.width(), line),
           QStringLiteral("%1 %2 %3 %4").arg(t.PageWord).arg(page).arg(t.OfWord).arg(pages), 8,
           true, Qt::AlignRight | Qt::AlignTop);
  DrawText(p, QRectF(right.left(), r.top() + 1 * mm + line, right.width(), line), t.Date, 8, false,
           Qt::AlignRight | Qt::AlignTop);
  DrawText(p, QRectF(right.left(), r.top() + 6 * mm + 2 * line, right.width(), line),
           t.ProjectNumber, 8, false, Qt::AlignRight | Qt::AlignTop);
  DrawText(p, QRectF(right.left(), r.top() + 6 * mm + 3 * line, right.width(), line), t.ProjectName,
           8, true, Qt::AlignRight | Qt::AlignTop);
  // The rule lies 1 mm above the band's bottom and is 0.4 mm thick.
  p.setPen(QPen(QColor(0x1f, 0x3a, 0x68), 0.4 * mm));
  p.drawLine(QPointF(r.left(), r.bottom() - 1 * mm), QPointF(r.right(), r.bottom() - 1 * mm));
  p.restore();
}

void DrawFooter(QPainter& p, const TPageTexts& t, const QRectF& r, double mm) {
  p.save();
  p.setPen(QPen(Qt::black, 0.25 * mm));
  p.drawLine(QPointF(r.left(), r.top() + 1 * mm), QPointF(r.right(), r.top() + 1 * mm));
  p.setFont(TBuilder::Font(7.5, true));
  // Only the warning wraps, within a 7 mm box; the product line takes the band's last 3.5 mm.
  p.drawText(QRectF(r.left(), r.top() + 2 * mm, r.width(), 7 * mm),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t.FooterWarning);
  DrawText(p, QRectF(r.left(), r.bottom() - 3.5 * mm, r.width(), 3.5 * mm), t.ProductLine, 7,
           false);
  p.restore();
}

TPageTexts PageTexts(const TDiaProject& project, const TReportOptions& options,
                     const char* titleKey) {
  using F = TDiaProject::Field;
  auto text = [&](F field) { return QString::fromStdString(project.Text(field)); };
  auto key = [&](const char* k) { return ReportVariable(QString::fromLatin1(k), options.Text); };
  TPageTexts t;
  t.Title = key(titleKey);
  t.Company = text(F::Company);
  // Line breaks become commas so the address fits the header's single line.
  t.Address = text(F::Address).replace(QLatin1Char('\n'), QStringLiteral(", "));
  QStringList phone;
  // Each number gets its translated label and appears only when set; the " / " separator shows
  // only when both are present.
  if (!text(F::Phone).isEmpty()) phone << key("R_Phone") + QStringLiteral(" ") + text(F::Phone);
  if (!text(F::Fax).isEmpty()) phone << key("R_Fax") + QStringLiteral(" ") + text(F::Fax);
  t.PhoneFax = phone.join(QStringLiteral(" / "));
  t.EMail = text(F::EMail);
  t.Contact = text(F::Contact);
  t.ProjectNumber = text(F::ProjectNumber);
  t.ProjectName = text(F::ProjectTitle);
  t.Date = QString::fromStdString(ProjectDateToText(project.Date()));
  t.PageWord = key("R_Page");
  t.OfWord = key("R_PageOf");
  t.FooterWarning = key("R_Footer_Warning");
  t.ProductLine = options.ProductLine;
  return t;
}

}  // namespace vzdia::report_detail
