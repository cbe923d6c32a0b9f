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
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/ProjectDates.h"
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
  t.Date = QString::fromStdString(ProjectDateToText(project.Date()));
  t.PageWord = key("R_Page");
  t.OfWord = key("R_PageOf");
  t.FooterWarning = key("R_Footer_Warning");
  t.ProductLine = options.ProductLine;
  return t;
}

namespace {

// Marks the empty line that lengthens a row up to a page break.
constexpr int kRowSpacer = QTextFormat::UserProperty + 10;

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
    CollectTables(child, tables);
  }
}

// The vertical extent of a row's text and the height of the shortest first line of its cells.
struct TRowExtent {
  double Top = 0, Bottom = 0, FirstLine = 0;
  bool Valid = false;
};

TRowExtent RowExtent(QTextDocument& doc, QTextTable* table, int row) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  TRowExtent extent;
  for (int c = 0; c < table->columns(); ++c) {
    const QTextTableCell cell = table->cellAt(row, c);
    if (cell.row() != row || cell.column() != c) continue;
    bool firstBlock = true;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
      const QTextBlock block = it.currentBlock();
      if (!block.isValid() || block.blockFormat().boolProperty(kRowSpacer)) continue;
      const QRectF rect = layout->blockBoundingRect(block);
      if (firstBlock && block.layout() != nullptr && block.layout()->lineCount() > 0) {
        const double line = block.layout()->lineAt(0).height();
        extent.FirstLine = extent.Valid ? std::min(extent.FirstLine, line) : line;
      }
      firstBlock = false;
      extent.Top = extent.Valid ? std::min(extent.Top, rect.top()) : rect.top();
      extent.Bottom = extent.Valid ? std::max(extent.Bottom, rect.bottom()) : rect.bottom();
      extent.Valid = true;
    }
  }
  return extent;
}

// Rows crossing a page break, in the order of the document.
std::vector<TRowBand> RowsAcross(QTextDocument& doc) {
  const double page = doc.pageSize().height();
  std::vector<TRowBand> rows;
  if (page <= 0) return rows;
  std::vector<QTextTable*> tables;
  CollectTables(doc.rootFrame(), tables);
  for (QTextTable* table : tables) {
    for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
      const TRowExtent e = RowExtent(doc, table, r);
      if (!e.Valid || e.Bottom - e.Top > page * 0.9) continue;
      // A hair of tolerance: a row that ends exactly on the break is on its page.
      if (std::floor(e.Top / page) != std::floor((e.Bottom - 0.5) / page)) {
        rows.push_back({table, r, e.Top, e.Bottom});
      }
    }
  }
  std::sort(rows.begin(), rows.end(),
            [](const TRowBand& a, const TRowBand& b) { return a.Top < b.Top; });
  return rows;
}

}  // namespace

std::vector<TRowBand> RowsAcrossPages(QTextDocument& doc) {
  return RowsAcross(doc);
}

int KeepRowsOnOnePage(QTextDocument& doc) {
  const double page = doc.pageSize().height();
  const QPaintDevice* device = doc.documentLayout()->paintDevice();
  // Paddings and margins are given in 1/96 inch and scaled to the device by the layout.
  const double scale = device != nullptr ? device->logicalDpiY() / 96.0 : 1.0;
  int moved = 0;
  // Rows the layout keeps split whatever is done (left as they are rather than looping), and
  // the rows moved so far with the number of tries.
  std::vector<std::pair<QTextTable*, int>> kept;
  std::map<std::pair<QTextTable*, int>, int> tries;
  // Each pass moves the first row across a break: the rows after it move with it.
  for (int pass = 0; pass < 1000; ++pass) {
    const std::vector<TRowBand> rows = RowsAcross(doc);
    const auto next = std::find_if(rows.begin(), rows.end(), [&](const TRowBand& b) {
      return std::find(kept.begin(), kept.end(), std::make_pair(b.Table, b.Row)) == kept.end();
    });
    if (next == rows.end()) break;
    const TRowBand& band = *next;
    if (++tries[{band.Table, band.Row}] > 3) {
      kept.emplace_back(band.Table, band.Row);
      continue;
    }
    const TRowExtent e = RowExtent(doc, band.Table, band.Row);
    const double pageEnd = (std::floor(e.Top / page) + 1) * page;
    QTextTable* table = band.Table;
    const QTextTableFormat tableFormat = table->format();
    auto topPadding = [&](const QTextTableCellFormat& format) {
      return format.hasProperty(QTextFormat::TableCellTopPadding) ? format.topPadding()
                                                                  : tableFormat.cellPadding();
    };
    // Where the row starts: above its text by the top padding of its tallest cell.
    double rowTop = e.Top;
    for (int c = 0; c < table->columns(); ++c) {
      const QTextTableCell cell = table->cellAt(band.Row, c);
      rowTop = std::min(rowTop, e.Top - topPadding(cell.format().toTableCellFormat()) * scale);
    }
    // A row that starts below the page's last line position goes to the next page (below the
    // repeated header rows). The row above it grows to the break by an empty line of no height
    // at the end of each of its cells (the same in every cell, so its text keeps its place);
    // the first row of a table takes the table along through the bottom margin of the
    // paragraph above it.
    const double grow = pageEnd + 1 - rowTop;
    if (grow <= 0) {
      kept.emplace_back(table, band.Row);
      continue;
    }
    auto growBelow = [&](const QTextBlock& block) {
      QTextCursor cursor(block);
      QTextBlockFormat format = block.blockFormat();
      format.setBottomMargin(format.bottomMargin() + grow / scale);
      cursor.setBlockFormat(format);
    };
    const int headerRows = tableFormat.headerRowCount();
    // The cells change in one edit: one layout pass instead of one per cell.
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    if (band.Row > headerRows) {
      const int above = band.Row - 1;
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(above, c);
        if (cell.row() + cell.rowSpan() - 1 != above || cell.column() != c) continue;
        QTextCursor cursor = cell.lastCursorPosition();
        QTextBlockFormat format = cursor.blockFormat();
        if (format.boolProperty(kRowSpacer)) {
          format.setTopMargin(format.topMargin() + grow / scale);
          cursor.setBlockFormat(format);
        } else {
          // An empty line of no height under the text, the margin above it reaching the break.
          QTextBlockFormat spacer;
          spacer.setProperty(kRowSpacer, true);
          spacer.setTopMargin(grow / scale);
          spacer.setLineHeight(0, QTextBlockFormat::FixedHeight);
          cursor.insertBlock(spacer);
        }
      }
    } else {
      QTextBlock before;
      for (QTextFrame::iterator it = table->parentFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame() == table) break;
        if (it.currentBlock().isValid()) before = it.currentBlock();
      }
      if (!before.isValid()) {
        edit.endEditBlock();
        kept.emplace_back(table, band.Row);
        continue;
      }
      growBelow(before);
    }
    edit.endEditBlock();
    ++moved;
  }
  return moved;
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

int TReport::LayOut(QTextDocument& doc, std::vector<report_detail::TPainterFn>& painters,
                    report_detail::TPictureHandler& handler, QPaintDevice& device,
                    const QSizeF& body) const {
  doc.documentLayout()->setPaintDevice(&device);
  doc.setDocumentMargin(0);
  doc.setDefaultFont(TBuilder::Font(9, false));
  doc.setPageSize(body);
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
  return KeepRowsOnOnePage(doc);
}

TReport::TPageBreaks TReport::PageBreaks(QPagedPaintDevice& device) const {
  device.setPageLayout(PageLayout());
  const double mm = PxPerMm(&device);
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double body = paint.height() - (kHeaderMm + kFooterMm + kGapMm) * mm;
  QTextDocument doc;
  std::vector<TPainterFn> painters;
  TPictureHandler handler(&painters);
  TPageBreaks breaks;
  breaks.RowsMoved = LayOut(doc, painters, handler, device, QSizeF(paint.width(), body));
  for (const TRowBand& row : RowsAcrossPages(doc)) {
    QStringList texts;
    for (int c = 0; c < row.Table->columns(); ++c) {
      const QTextTableCell cell = row.Table->cellAt(row.Row, c);
      QTextCursor cursor = cell.firstCursorPosition();
      cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      texts << cursor.selectedText()
                   .replace(QChar::ObjectReplacementCharacter, QStringLiteral("[picture]"))
                   .simplified();
    }
    breaks.RowsAcross << QStringLiteral("page %1: %2")
                             .arg(static_cast<int>(row.Top / body) + 1)
                             .arg(texts.join(QStringLiteral(" | ")));
  }
  return breaks;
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
  std::vector<TPainterFn> painters;
  TPictureHandler handler(&painters);
  LayOut(doc, painters, handler, device, QSizeF(width, body));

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
