#include "report/Report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextObjectInterface>
#include <QTextTable>

#include <cmath>

#include "engine/Exceptions.h"
#include "report/FormulaPictures.h"
#include "report/ReportBuilder.h"

namespace vzdia {

using namespace report_detail;

namespace {

void DrawText(QPainter& p, const QRectF& rect, const QString& text, double size, bool bold,
              int flags = Qt::AlignLeft | Qt::AlignTop) {
  p.setFont(TBuilder::Font(size, bold));
  p.drawText(rect, flags | Qt::TextSingleLine, text);
}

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

void DrawHeader(QPainter& p, const TPageTexts& t, const QRectF& r, double mm, int page, int pages) {
  p.save();
  p.setPen(Qt::black);
  DrawLogo(p, QRectF(r.left(), r.top(), 28 * mm, 14 * mm));
  const double x = r.left() + 32 * mm;
  const double w = r.width() - 32 * mm;
  const double line = 3.6 * mm;
  // The title in at most 12 pt, smaller where a long translation needs it.
  const QRectF titleBox(x, r.top(), r.width() * 0.62 - x, 6 * mm);
  double titleSize = 12;
  while (titleSize > 7 &&
         QFontMetricsF(TBuilder::Font(titleSize, true), p.device()).horizontalAdvance(t.Title) >
             titleBox.width()) {
    titleSize -= 0.5;
  }
  DrawText(p, titleBox, t.Title, titleSize, true);
  double y = r.top() + 6 * mm;
  for (const QString& text :
       {t.Company + (t.Address.isEmpty() ? QString() : QStringLiteral(", ") + t.Address),
        t.PhoneFax, t.EMail, t.Contact}) {
    DrawText(p, QRectF(x, y, w * 0.62, line), text, 7.5, false);
    y += line;
  }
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
  p.setPen(QPen(QColor(0x1f, 0x3a, 0x68), 0.4 * mm));
  p.drawLine(QPointF(r.left(), r.bottom() - 1 * mm), QPointF(r.right(), r.bottom() - 1 * mm));
  p.restore();
}

void DrawFooter(QPainter& p, const TPageTexts& t, const QRectF& r, double mm) {
  p.save();
  p.setPen(QPen(Qt::black, 0.25 * mm));
  p.drawLine(QPointF(r.left(), r.top() + 1 * mm), QPointF(r.right(), r.top() + 1 * mm));
  p.setFont(TBuilder::Font(7.5, true));
  p.drawText(QRectF(r.left(), r.top() + 2 * mm, r.width(), 7 * mm),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t.FooterWarning);
  DrawText(p, QRectF(r.left(), r.bottom() - 3.5 * mm, r.width(), 3.5 * mm), t.ProductLine, 7,
           false);
  p.restore();
}

QString DateText(const QDate& date) {
  return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

}  // namespace

namespace report_detail {

TPageTexts PageTexts(const TDiaProject& project, const TReportOptions& options,
                     const char* titleKey) {
  using F = TDiaProject::Field;
  auto text = [&](F field) { return QString::fromStdString(project.Text(field)); };
  auto key = [&](const char* k) { return ReportVariable(QString::fromLatin1(k), options.Text); };
  TPageTexts t;
  t.Title = key(titleKey);
  t.Company = text(F::Company);
  t.Address = text(F::Address).replace(QLatin1Char('\n'), QStringLiteral(", "));
  QStringList phone;
  if (!text(F::Phone).isEmpty()) phone << key("R_Phone") + QStringLiteral(" ") + text(F::Phone);
  if (!text(F::Fax).isEmpty()) phone << key("R_Fax") + QStringLiteral(" ") + text(F::Fax);
  t.PhoneFax = phone.join(QStringLiteral(" / "));
  t.EMail = text(F::EMail);
  t.Contact = text(F::Contact);
  t.ProjectNumber = text(F::ProjectNumber);
  t.ProjectName = text(F::ProjectTitle);
  t.Date = DateText(ProjectDate(project.Date()));
  t.PageWord = key("R_Page");
  t.OfWord = key("R_PageOf");
  t.FooterWarning = key("R_Footer_Warning");
  t.ProductLine = options.ProductLine;
  return t;
}

}  // namespace report_detail

TReport::TReport(std::unique_ptr<Private> d) : d_(std::move(d)) {}
TReport::~TReport() = default;

QPageLayout TReport::PageLayout() {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(20, 10, 10, 10),
                     QPageLayout::Millimeter);
}

std::unique_ptr<TReport> TReport::Calculation(const TDiaProject& project,
                                              const TReportOptions& options) {
  auto d = std::make_unique<Private>();
  d->text = options.Text;
  d->page = PageTexts(project, options, "R_ReportTitle");
  std::unique_ptr<TReport> report(new TReport(std::move(d)));
  report->data_ = BuildReportData(project, options.LongReport, options.Imperial, options.Sources);
  const TReportData* data = &report->data_;
  const TDiaProject* p = &project;
  report->d_->build = [p, data, options](TBuilder& b) {
    BuildCalculationBody(b, *p, *data, options);
  };
  report->title_ = QString::fromStdString(project.Text(TDiaProject::Field::ProjectTitle));
  report->author_ = QString::fromStdString(project.Text(TDiaProject::Field::Company));
  report->creator_ = options.ApplicationTitle;
  report->fileName_ = ReportFileName(project.Text(TDiaProject::Field::ProjectTitle));
  return report;
}

int TReport::Print(QPagedPaintDevice& device) const {
  device.setPageLayout(PageLayout());
  QPainter painter;
  if (!painter.begin(&device)) throw Exception("The report cannot be printed on this device");
  const double mm = PxPerMm(&device);
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double width = paint.width();
  const double header = kHeaderMm * mm;
  const double footer = kFooterMm * mm;
  const double body = paint.height() - header - footer - kGapMm * mm;

  QTextDocument doc;
  doc.documentLayout()->setPaintDevice(&device);
  doc.setDocumentMargin(0);
  doc.setDefaultFont(TBuilder::Font(9, false));
  doc.setPageSize(QSizeF(width, body));
  std::vector<TPainterFn> painters;
  TPictureHandler handler(&painters);
  doc.documentLayout()->registerHandler(kPictureObject, &handler);
  doc.setUndoRedoEnabled(false);
  {
    // One layout pass at the end instead of one per insertion.
    QTextCursor batch(&doc);
    batch.beginEditBlock();
    TBuilder builder(doc, painters, d_->text);
    d_->build(builder);
    batch.endEditBlock();
  }

  const int pages = std::max(1, doc.pageCount());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) device.newPage();
    DrawHeader(painter, d_->page, QRectF(0, 0, width, header), mm, i + 1, pages);
    painter.save();
    painter.translate(0, header);
    const QRectF clip(0, i * body, width, body);
    painter.translate(0, -i * body);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
    DrawFooter(painter, d_->page, QRectF(0, paint.height() - footer, width, footer), mm);
  }
  painter.end();
  return pages;
}

void TReport::WritePdf(const QString& path) const {
  QPdfWriter writer(path);
  writer.setResolution(300);
  writer.setTitle(title_);
  writer.setCreator(creator_);
  writer.setDocumentXmpMetadata(QByteArray());
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
  // Author and subject go into the document information through the XMP metadata.
  const QString xmp =
      QStringLiteral(
          "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
          "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
          "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
          "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
          "xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
          "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
          "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
          "<dc:description><rdf:Alt><rdf:li "
          "xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:description>"
          "<xmp:CreatorTool>%3</xmp:CreatorTool>"
          "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
          .arg(title_.toHtmlEscaped(), author_.toHtmlEscaped(), creator_.toHtmlEscaped());
  writer.setDocumentXmpMetadata(xmp.toUtf8());
  Print(writer);
}

QString ReportVariable(const QString& name, const TTextLookup& text) {
  if (name.startsWith(QStringLiteral("SC_"))) {
    if (name.contains(QStringLiteral("Alpha"))) return QString(QChar(0x03B1));
    if (name.contains(QStringLiteral("Lambda"))) return QString(QChar(0x03BB));
    if (name.contains(QStringLiteral("Omega"))) return QString(QChar(0x03A9));
    return QString(QChar(0x03A6));
  }
  if (name.startsWith(QStringLiteral("R_"))) {
    return QString::fromStdString(text ? text(name.toStdString()) : name.toStdString());
  }
  return {};
}

}  // namespace vzdia
