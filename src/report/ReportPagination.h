#pragma once

// Internal to the report layer: where a laid-out report body breaks into pages, and the moves
// that keep headings with their content and table rows whole.

#include <QTextDocument>
#include <QTextTable>

#include <vector>

namespace vzdia::report_detail {

// A table row of a laid-out document: its table, its index and the vertical extent of its
// cells' text (document coordinates, pages stacked one below the other).
struct TRowBand {
  QTextTable* Table = nullptr;
  int Row = 0;
  double Top = 0;
  double Bottom = 0;
};

// The rows of every table of the laid-out document whose text crosses a page break although
// the row would fit on one page (header rows, which repeat, are left to the layout).
std::vector<TRowBand> RowsAcrossPages(QTextDocument& doc);

// Keeps the pages readable, in the order of the document: a heading and what follows it up
// to the next heading start a new page when they fit on one page but not in what is left of
// the present one (a heading whose block is longer than a page starts a new page when less
// than three lines of its content would follow it); every table row that crosses a page
// break moves whole to the next page, by growing the row above it until the row starts below
// the break (below the repeated header rows of its table). Returns the number of blocks and
// rows moved.
int KeepRowsOnOnePage(QTextDocument& doc);

}  // namespace vzdia::report_detail
