/*
 * Builds reports and paints them page by page. Each factory fills the page texts, PDF metadata and
 * file name, and stores a closure that writes the body. LayOutFor builds that body into a
 * QTextDocument whose page size is the body area of the device, so the document's page count is
 * the report's. The resulting TReportPages then paints each band of the document between a drawn
 * header and footer. WritePdf paints into an in-memory QPdfWriter, then appends the information
 * update, then saves the bytes in one commit.
 */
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
#include <QSaveFile>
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
#include "report/PdfFormulaForms.h"
#include "report/PdfInfo.h"
#include "report/ReportBodies.h"
#include "report/ReportBuilder.h"
#include "report/ReportPagination.h"

namespace vzdia {

using namespace report_detail;

TReport::TReport(std::unique_ptr<Private> d) : d_(std::move(d)) {}
TReport::~TReport() = default;

// QMarginsF takes left, top, right, bottom, so only the left margin is 20 mm. Any paper other than
// A4 gets Letter.
QPageLayout TReport::PageLayout(TPaper paper) {
  return QPageLayout(QPageSize(paper == TPaper::A4 ? QPageSize::A4 : QPageSize::Letter),
                     QPageLayout::Portrait, QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter);
}

QPageLayout TReport::Layout() const {
  return PageLayout(d_->paper);
}

// A4 gives 210 − 30 = 180 mm and Letter gives 215.9 − 30 = 185.9 mm, so tables fitted to this
// width fit on either paper.
double TReport::NarrowestBodyWidthMm() {
  return std::min(PageLayout(TPaper::A4).paintRect(QPageLayout::Millimeter).width(),
                  PageLayout(TPaper::Letter).paintRect(QPageLayout::Millimeter).width());
}

// The report data is built once, here. The body closure then reads it through a pointer into the
// heap-allocated report, so the project must outlive the report.
std::unique_ptr<TReport> TReport::Calculation(const TDiaProject& project,
                                              const TReportOptions& options) {
  std::unique_ptr<TReport> report(new TReport(std::make_unique<Private>()));
  report->SetProjectTexts(project, options, "R_ReportTitle");
  report->data_ = BuildReportData(project, options.LongReport, options.Imperial, options.Sources);
  const TReportData* data = &report->data_;
  const TDiaProject* p = &project;
  // The options are captured by value; the project and the data are captured only by address.
  report->d_->build = [p, data, options](TBuilder& b) {
    BuildCalculationBody(b, *p, *data, options);
  };
  return report;
}

std::unique_ptr<TReport> TReport::WithBody(const TDiaProject& project,
                                           const TReportOptions& options, const char* titleKey,
                                           std::function<void(TBuilder&)> build, bool datedToday) {
  std::unique_ptr<TReport> report(new TReport(std::make_unique<Private>()));
  report->SetProjectTexts(project, options, titleKey);
  // Only reports asking for it, and only when the project's own date is not a valid project date,
  // get today's date in the header.
  if (datedToday && !IsProjectDate(project.Date())) {
    report->d_->page.Date = QString::fromStdString(ProjectDateToText(TodayAsProjectDate()));
  }
  report->d_->build = std::move(build);
  return report;
}

// The join helper drops empty parts so that no separator is left dangling. For example, a title
// "Report" with an empty project title gives "Report", not "Report - ".
void TReport::SetProjectTexts(const TDiaProject& project, const TReportOptions& options,
                              const char* titleKey) {
  using F = TDiaProject::Field;
  auto text = [&](F field) { return QString::fromStdString(project.Text(field)).trimmed(); };
  auto join = [](const QStringList& parts, const QString& separator) {
    QStringList present;
    for (const QString& part : parts) {
      if (!part.isEmpty()) present << part;
    }
    return present.join(separator);
  };
  d_->text = options.Text;
  d_->imperial = options.Imperial;
  d_->paper = options.Paper;
  d_->page = PageTexts(project, options, titleKey);
  const QString documentTitle = d_->page.Title;
  metadata_.Title = join({documentTitle, text(F::ProjectTitle)}, QStringLiteral(" - "));
  metadata_.Author = join({text(F::DesignedBy), text(F::Company)}, QStringLiteral(", "));
  metadata_.Subject = join({text(F::ProjectTitle), text(F::ProjectNumber)}, QStringLiteral(", "));
  metadata_.Keywords = join({documentTitle, QStringLiteral("SDI Diaphragm Design Manual"),
                             QStringLiteral("steel deck diaphragm"), text(F::ProjectNumber)},
                            QStringLiteral("; "));
  metadata_.Creator =
      options.ApplicationTitle + QLatin1Char(' ') + QString::fromStdString(ProgramVersion());
  // The file name is made from the untrimmed project title.
  fileName_ = ReportFileName(project.Text(F::ProjectTitle));
}

int TReport::LayOut(QTextDocument& doc, std::vector<report_detail::TPainterFn>& painters,
                    report_detail::TPictureHandler& handler, QPaintDevice& device,
                    const QSizeF& body) const {
  // The paint device is set before anything is laid out so that font metrics and line breaks come
  // from the device's resolution. The body page size makes the document paginate exactly like the
  // painted pages.
  doc.documentLayout()->setPaintDevice(&device);
  doc.setDocumentMargin(0);
  doc.setDefaultFont(TBuilder::Font(9, false));
  doc.setPageSize(body);
  // The handler must be registered before the body is built, or the picture objects would lay out
  // with no size.
  doc.documentLayout()->registerHandler(kPictureObject, &handler);
  doc.setUndoRedoEnabled(false);
  {
    // One layout pass at the end instead of one per insertion.
    QTextCursor batch(&doc);
    batch.beginEditBlock();
    TBuilder builder(doc, painters, d_->text, d_->imperial);
    d_->build(builder);
    batch.endEditBlock();
  }
  // Rows are kept whole only after the complete body exists; the count of moved rows is returned.
  return KeepRowsOnOnePage(doc);
}

// Builds into a throwaway document with no device, only so that the builder collects each formula
// name as Formula is called.
QStringList TReport::FormulaPictures() const {
  QTextDocument doc;
  std::vector<TPainterFn> painters;
  TBuilder builder(doc, painters, d_->text, d_->imperial);
  d_->build(builder);
  return builder.Formulas();
}

namespace {

// The lines of body text on each page (lines side by side in a table row count once) and
// whether the lowest line of a page is a heading.
std::vector<TReport::TPageLines> PageLines(QTextDocument& doc, double page) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  // There is one map per page, with at least one page. The key is the line's quantized height on
  // the page, so lines sitting side by side in table cells share a key.
  std::vector<std::map<long, bool>> lines(static_cast<std::size_t>(std::max(1, doc.pageCount())));
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    // A length of 1 means the block holds only its separator, which is an empty paragraph.
    if (block.length() <= 1 || block.layout() == nullptr) continue;
    const bool heading = block.blockFormat().hasProperty(kHeadingLevel);
    const double top = layout->blockBoundingRect(block).top();
    for (int l = 0; l < block.layout()->lineCount(); ++l) {
      const QTextLine line = block.layout()->lineAt(l);
      const double y = top + line.y() + line.height() / 2;
      // The line's middle decides its page. With a page of 3000 px, a middle at 4500 px gives
      // index 1, the second page. Negative heights clamp to page 0.
      const auto index = static_cast<std::size_t>(std::max(0.0, std::floor(y / page)));
      if (index >= lines.size()) lines.resize(index + 1);
      // Cells of one row differ by their padding by a few pixels at most.
      const long key = std::lround(y / (page / 400.0));
      // A key counts as a heading if any line at that height is one.
      lines[index][key] = lines[index][key] || heading;
    }
  }
  std::vector<TReport::TPageLines> pages;
  for (const auto& page_lines : lines) {
    TReport::TPageLines p;
    // Keys one step apart are treated as one row of text. Keys 10, 11 and 20 count as 2 lines. The
    // value −1000 makes the first key always count. The maps are ordered by height, so the last
    // key seen is the lowest line.
    long previous = -1000;
    for (const auto& [key, heading] : page_lines) {
      if (key - previous > 1) ++p.Lines;
      previous = key;
      p.LastIsHeading = heading;
    }
    pages.push_back(p);
  }
  return pages;
}

}  // namespace

namespace {
// The resolution reports are laid out and written at as PDF.
constexpr int kPdfResolution = 300;
}  // namespace

// The state of pages laid out once. Members are destroyed in reverse order, so the document goes
// before the writer that is its layout's paint device, and the handler goes before the painters it
// points to.
struct TReportPages::Private {
  // The metrics device of pages laid out as for the PDF (never painted).
  std::unique_ptr<QBuffer> buffer;
  std::unique_ptr<QPdfWriter> writer;
  std::vector<TPainterFn> painters;
  std::unique_ptr<TPictureHandler> handler;
  std::unique_ptr<QTextDocument> doc;
  TPageTexts page;
  QPageLayout layout;
  double mm = 1;     // device pixels per millimetre of the layout
  double width = 0;  // of the body, in those pixels
  double body = 0;   // height of the body on one page
  // This is always at least 1.
  int pages = 1;
  int rowsMoved = 0;  // table rows and headed blocks moved to the next page
};

// Lays the report out for the device exactly as Print would, then inspects the resulting document.
TReport::TPageBreaks TReport::PageBreaks(QPagedPaintDevice& device) const {
  const std::unique_ptr<TReportPages> pages = LayOutFor(device);
  QTextDocument& doc = *pages->d_->doc;
  const double body = pages->d_->body;
  TPageBreaks breaks;
  breaks.RowsMoved = pages->d_->rowsMoved;
  breaks.Pages = PageLines(doc, body);
  for (const TRowBand& row : RowsAcrossPages(doc)) {
    QStringList texts;
    for (int c = 0; c < row.Table->columns(); ++c) {
      const QTextTableCell cell = row.Table->cellAt(row.Row, c);
      QTextCursor cursor = cell.firstCursorPosition();
      // Selects the whole cell. Picture objects show as "[picture]" so that the row remains
      // readable as text.
      cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      texts << cursor.selectedText()
                   .replace(QChar::ObjectReplacementCharacter, QStringLiteral("[picture]"))
                   .simplified();
    }
    // The page number comes from the row's top. With a body of 3000 px, a top at 4200 px is on
    // page 2.
    breaks.RowsAcross << QStringLiteral("page %1: %2")
                             .arg(static_cast<int>(row.Top / body) + 1)
                             .arg(texts.join(QStringLiteral(" | ")));
  }
  return breaks;
}

TReportPages::TReportPages(std::unique_ptr<Private> d) : d_(std::move(d)) {}
TReportPages::~TReportPages() = default;

int TReportPages::PageCount() const {
  return d_->pages;
}

// The body stays in layout pixels and is scaled to the device. If the device has twice the
// layout's pixels per millimetre, the scale is 2. The header and footer are drawn directly at
// device pixels.
int TReportPages::Paint(QPagedPaintDevice& device) const {
  device.setPageLayout(d_->layout);
  QPainter painter;
  if (!painter.begin(&device)) throw Exception("The report cannot be printed on this device");
  const double mm = PxPerMm(&device);
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double width = paint.width();
  const double header = kHeaderMm * mm;
  const double footer = kFooterMm * mm;
  // The body as laid out, scaled to the device; the header and footer are drawn at its own
  // resolution.
  const double scale = mm / d_->mm;
  const double body = d_->body;
  for (int i = 0; i < d_->pages; ++i) {
    // painter.begin has already opened the first page, so only later pages need newPage.
    if (i > 0) device.newPage();
    DrawHeader(painter, d_->page, QRectF(0, 0, width, header), mm, i + 1, d_->pages);
    // Save and restore keep the scale and clip away from the header and footer.
    painter.save();
    painter.translate(0, header);
    painter.scale(scale, scale);
    // Page i shows the document band from i × body to (i + 1) × body. The translation moves that
    // band to just below the header.
    const QRectF clip(0, i * body, d_->width, body);
    painter.translate(0, -i * body);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    d_->doc->documentLayout()->draw(&painter, context);
    painter.restore();
    // The footer sits at the bottom of the paint rectangle, whatever the body height.
    DrawFooter(painter, d_->page, QRectF(0, paint.height() - footer, width, footer), mm);
  }
  painter.end();
  return d_->pages;
}

std::unique_ptr<TReportPages> TReport::LayOutFor(QPagedPaintDevice& device) const {
  // The page layout is set first so that paintRectPixels reflects the report's paper and margins.
  device.setPageLayout(Layout());
  auto d = std::make_unique<TReportPages::Private>();
  d->page = d_->page;
  d->layout = Layout();
  d->mm = PxPerMm(&device);
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  d->width = paint.width();
  // The body is the paint height minus the header, footer and gap, converted from millimetres into
  // device pixels.
  d->body = paint.height() - (kHeaderMm + kFooterMm + kGapMm) * d->mm;
  // The handler keeps a pointer to d->painters, so the painters must stay in this Private.
  d->handler = std::make_unique<TPictureHandler>(&d->painters);
  d->doc = std::make_unique<QTextDocument>();
  d->rowsMoved = LayOut(*d->doc, d->painters, *d->handler, device, QSizeF(d->width, d->body));
  d->pages = std::max(1, d->doc->pageCount());
  return std::unique_ptr<TReportPages>(new TReportPages(std::move(d)));
}

// The writer only serves as the metrics device and is never painted. It and its buffer move into
// the pages because the document's layout keeps referring to it.
std::unique_ptr<TReportPages> TReport::LayOutPages() const {
  auto buffer = std::make_unique<QBuffer>();
  buffer->open(QIODevice::WriteOnly);
  auto writer = std::make_unique<QPdfWriter>(buffer.get());
  writer->setResolution(kPdfResolution);
  auto pages = LayOutFor(*writer);
  pages->d_->writer = std::move(writer);
  pages->d_->buffer = std::move(buffer);
  return pages;
}

// Lays the report out again on every call.
int TReport::Print(QPagedPaintDevice& device) const {
  return LayOutFor(device)->Paint(device);
}

void TReport::WritePdf(const QString& path, const TReportPages* pages) const {
  // Renders the whole PDF into memory. The title, creator and XMP are set before painting starts.
  auto write = [this, pages]() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(metadata_.Title);
    writer.setCreator(metadata_.Creator);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer.setDocumentXmpMetadata(PdfXmpMetadata(metadata_));
    if (pages != nullptr) {
      pages->Paint(writer);
    } else {
      Print(writer);
    }
    return buffer.data();
  };
  QByteArray pdf;
  {
    // Every formula once in the file, however often the pages show it; should the writer
    // have stored a placeholder otherwise than expected, the formulas are painted in place.
    TPdfFormulaForms forms;
    pdf = write();
    // A failed Apply clears the bytes. The second write below then happens after forms has left
    // scope.
    if (!forms.Apply(pdf)) pdf.clear();
  }
  if (pdf.isEmpty()) pdf = write();
  // The update is appended to the final bytes, after any rewrite. It raises Exception when the
  // trailer is missing.
  AppendPdfInfo(pdf, metadata_);
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, so a failed or short write leaves any existing
  // file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    throw Exception("The PDF file cannot be written: " + path.toStdString());
  }
}

// The tests run in order: "SC_AlphaOmega" gives α. Any other "SC_" name gives Φ. An "R_" name
// without a lookup returns itself.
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
