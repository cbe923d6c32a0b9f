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

bool KeepsWithNext(QTextTable* table, int row) {
  return row + 1 < table->rows() && table->cellAt(row, 0).format().boolProperty(kKeepWithNext);
}

// The last row of the rows kept together from `row` on.
int RunEnd(QTextTable* table, int row) {
  while (KeepsWithNext(table, row)) ++row;
  return row;
}

// The extent of rows first to last.
TRowExtent RunExtent(QTextDocument& doc, QTextTable* table, int first, int last) {
  TRowExtent run;
  for (int r = first; r <= last; ++r) {
    const TRowExtent e = RowExtent(doc, table, r);
    if (!e.Valid) continue;
    run.Top = run.Valid ? std::min(run.Top, e.Top) : e.Top;
    run.Bottom = run.Valid ? std::max(run.Bottom, e.Bottom) : e.Bottom;
    run.Valid = true;
  }
  return run;
}

// Rows, and rows kept together, crossing a page break, in the order of the document. Rows kept
// together that do not fit on one page are taken one by one.
std::vector<TRowBand> RowsAcross(QTextDocument& doc) {
  const double page = doc.pageSize().height();
  std::vector<TRowBand> rows;
  if (page <= 0) return rows;
  std::vector<QTextTable*> tables;
  CollectTables(doc.rootFrame(), tables);
  // A hair of tolerance: a row that ends exactly on the break is on its page.
  auto crosses = [&](const TRowExtent& e) {
    return std::floor(e.Top / page) != std::floor((e.Bottom - 0.5) / page);
  };
  for (QTextTable* table : tables) {
    for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
      const int last = RunEnd(table, r);
      const TRowExtent run = RunExtent(doc, table, r, last);
      if (last > r && run.Valid && run.Bottom - run.Top <= page * 0.9) {
        if (crosses(run)) rows.push_back({table, r, run.Top, run.Bottom});
        r = last;
        continue;
      }
      const TRowExtent e = RowExtent(doc, table, r);
      if (!e.Valid || e.Bottom - e.Top > page * 0.9) continue;
      if (crosses(e)) rows.push_back({table, r, e.Top, e.Bottom});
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

namespace {

// A heading and what follows it up to the next heading, in document coordinates. A heading
// directly followed by another heading takes the next one's content along.
struct TKeepBlock {
  QTextBlock Heading;
  double Top = 0, HeadingBottom = 0, Bottom = 0;
  // The bottom of the first thing below the heading (of a table: its first rows kept together).
  double FirstBottom = 0;
};

double ItemBottom(QAbstractTextDocumentLayout* layout, const QTextFrame::iterator& it) {
  if (QTextFrame* frame = it.currentFrame()) return layout->frameBoundingRect(frame).bottom();
  const QTextBlock block = it.currentBlock();
  return block.isValid() ? layout->blockBoundingRect(block).bottom() : 0;
}

std::vector<TKeepBlock> KeepBlocks(QTextDocument& doc) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  std::vector<TKeepBlock> blocks;
  bool contentSinceHeading = true;
  for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
    const QTextBlock block = it.currentFrame() ? QTextBlock() : it.currentBlock();
    if (block.isValid() && block.blockFormat().hasProperty(kHeadingLevel)) {
      const QRectF rect = layout->blockBoundingRect(block);
      if (blocks.empty() || contentSinceHeading) {
        blocks.push_back({block, rect.top(), rect.bottom(), rect.bottom()});
      } else {
        blocks.back().HeadingBottom = rect.bottom();
        blocks.back().Bottom = rect.bottom();
      }
      contentSinceHeading = false;
      continue;
    }
    const double bottom = ItemBottom(layout, it);
    if (it.currentFrame() == nullptr && block.isValid() && block.length() <= 1) continue;
    if (!contentSinceHeading && !blocks.empty()) {
      double first = bottom;
      if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
        const int from = table->format().headerRowCount();
        const TRowExtent run = RunExtent(doc, table, 0, RunEnd(table, from));
        if (run.Valid) first = run.Bottom;
      }
      blocks.back().FirstBottom = first;
    }
    contentSinceHeading = true;
    if (!blocks.empty()) blocks.back().Bottom = std::max(blocks.back().Bottom, bottom);
  }
  return blocks;
}

// The first heading that should start the next page: its block fits on one page but crosses
// a break, or it stands at the foot of a page with less than `minimum` of its content below.
const TKeepBlock* FirstBlockToMove(const std::vector<TKeepBlock>& blocks, double page,
                                   double minimum) {
  for (const TKeepBlock& b : blocks) {
    if (b.Heading.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
    const double pageEnd = (std::floor(b.Top / page) + 1) * page;
    if (b.Bottom <= pageEnd + 0.5) continue;
    // Already at the top of its page: moving it gains nothing.
    if (b.Top - std::floor(b.Top / page) * page < 1.0) continue;
    const bool fitsOnAPage = b.Bottom - b.Top <= page * 0.97;
    // A heading stays with the first thing below it.
    const bool firstBelow = b.FirstBottom > pageEnd + 0.5 && b.FirstBottom - b.Top <= page * 0.97;
    if (fitsOnAPage || firstBelow || pageEnd - b.HeadingBottom < minimum) return &b;
  }
  return nullptr;
}

}  // namespace

int KeepRowsOnOnePage(QTextDocument& doc) {
  const double page = doc.pageSize().height();
  const QPaintDevice* device = doc.documentLayout()->paintDevice();
  // Paddings and margins are given in 1/96 inch and scaled to the device by the layout.
  const double scale = device != nullptr ? device->logicalDpiY() / 96.0 : 1.0;
  // What a heading keeps below it on its page when its block does not fit on one page:
  // three lines of body text.
  const double minimum =
      3 * QFontMetricsF(TBuilder::Font(9, false), const_cast<QPaintDevice*>(device)).lineSpacing();
  int moved = 0;
  // Rows the layout keeps split whatever is done (left as they are rather than looping), and
  // the rows moved so far with the number of tries.
  std::vector<std::pair<QTextTable*, int>> kept;
  std::map<std::pair<QTextTable*, int>, int> tries;
  // Each pass mends the first place in the document where a block or a row crosses a break:
  // what follows moves with it.
  for (int pass = 0; pass < 2000; ++pass) {
    const std::vector<TKeepBlock> blocks = KeepBlocks(doc);
    const TKeepBlock* keep = page > 0 ? FirstBlockToMove(blocks, page, minimum) : nullptr;
    const std::vector<TRowBand> rows = RowsAcross(doc);
    const auto next = std::find_if(rows.begin(), rows.end(), [&](const TRowBand& b) {
      return std::find(kept.begin(), kept.end(), std::make_pair(b.Table, b.Row)) == kept.end();
    });
    if (keep != nullptr && (next == rows.end() || keep->Top <= next->Top)) {
      QTextCursor cursor(keep->Heading);
      QTextBlockFormat format = keep->Heading.blockFormat();
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      cursor.setBlockFormat(format);
      ++moved;
      continue;
    }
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

QPageLayout TReport::PageLayout(TPaper paper) {
  return QPageLayout(QPageSize(paper == TPaper::A4 ? QPageSize::A4 : QPageSize::Letter),
                     QPageLayout::Portrait, QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter);
}

QPageLayout TReport::Layout() const {
  return PageLayout(d_->paper);
}

double TReport::NarrowestBodyWidthMm() {
  return std::min(PageLayout(TPaper::A4).paintRect(QPageLayout::Millimeter).width(),
                  PageLayout(TPaper::Letter).paintRect(QPageLayout::Millimeter).width());
}

std::unique_ptr<TReport> TReport::Calculation(const TDiaProject& project,
                                              const TReportOptions& options) {
  std::unique_ptr<TReport> report(new TReport(std::make_unique<Private>()));
  report->SetProjectTexts(project, options, "R_ReportTitle");
  report->data_ = BuildReportData(project, options.LongReport, options.Imperial, options.Sources);
  const TReportData* data = &report->data_;
  const TDiaProject* p = &project;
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
  if (datedToday && !IsProjectDate(project.Date())) {
    report->d_->page.Date = QString::fromStdString(ProjectDateToText(TodayAsProjectDate()));
  }
  report->d_->build = std::move(build);
  return report;
}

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
  fileName_ = ReportFileName(project.Text(F::ProjectTitle));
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
    TBuilder builder(doc, painters, d_->text, d_->imperial);
    d_->build(builder);
    batch.endEditBlock();
  }
  return KeepRowsOnOnePage(doc);
}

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
  std::vector<std::map<long, bool>> lines(static_cast<std::size_t>(std::max(1, doc.pageCount())));
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.length() <= 1 || block.layout() == nullptr) continue;
    const bool heading = block.blockFormat().hasProperty(kHeadingLevel);
    const double top = layout->blockBoundingRect(block).top();
    for (int l = 0; l < block.layout()->lineCount(); ++l) {
      const QTextLine line = block.layout()->lineAt(l);
      const double y = top + line.y() + line.height() / 2;
      const auto index = static_cast<std::size_t>(std::max(0.0, std::floor(y / page)));
      if (index >= lines.size()) lines.resize(index + 1);
      // Cells of one row differ by their padding by a few pixels at most.
      const long key = std::lround(y / (page / 400.0));
      lines[index][key] = lines[index][key] || heading;
    }
  }
  std::vector<TReport::TPageLines> pages;
  for (const auto& page_lines : lines) {
    TReport::TPageLines p;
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

TReport::TPageBreaks TReport::PageBreaks(QPagedPaintDevice& device) const {
  device.setPageLayout(Layout());
  const double mm = PxPerMm(&device);
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double body = paint.height() - (kHeaderMm + kFooterMm + kGapMm) * mm;
  QTextDocument doc;
  std::vector<TPainterFn> painters;
  TPictureHandler handler(&painters);
  TPageBreaks breaks;
  breaks.RowsMoved = LayOut(doc, painters, handler, device, QSizeF(paint.width(), body));
  breaks.Pages = PageLines(doc, body);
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
  device.setPageLayout(Layout());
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
  auto write = [this]() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setTitle(metadata_.Title);
    writer.setCreator(metadata_.Creator);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer.setDocumentXmpMetadata(PdfXmpMetadata(metadata_));
    Print(writer);
    return buffer.data();
  };
  QByteArray pdf;
  {
    // Every formula once in the file, however often the pages show it; should the writer
    // have stored a placeholder otherwise than expected, the formulas are painted in place.
    TPdfFormulaForms forms;
    pdf = write();
    if (!forms.Apply(pdf)) pdf.clear();
  }
  if (pdf.isEmpty()) pdf = write();
  AppendPdfInfo(pdf, metadata_);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    throw Exception("The PDF file cannot be written: " + path.toStdString());
  }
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
