#include "report/ReportPagination.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "report/ReportBuilder.h"
#include "report/ReportFormat.h"

namespace vzdia::report_detail {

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

}  // namespace vzdia::report_detail
