#pragma once

// Internal to the report layer: building a report body into a QTextDocument (headings,
// paragraphs, tables that repeat their header rows, inline vector pictures).

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "app/Texts.h"
#include "report/FormulaPictures.h"
#include "report/Report.h"
#include "report/ReportFormat.h"
#include "report/ReportHtml.h"
#include "report/ReportPictureObjects.h"

namespace vzdia::report_detail {

// Builds the body of a report into a document, with the conveniences the templates need.
class TBuilder {
 public:
  TBuilder(QTextDocument& doc, std::vector<TPainterFn>& painters, const TTextLookup& text,
           bool imperial = true)
      : cursor_(&doc), painters_(painters), text_(text), imperial_(imperial) {}

  QString T(const char* key) const { return ReportVariable(QString::fromLatin1(key), text_); }

  void PageBreak() { pageBreakNext_ = true; }

  void Heading(const QString& title, int level = 1);

  void Paragraph(const QString& html, bool bold = false, double size = 9);

  // A table of rows of cells (HTML); the first `headerRows` rows repeat after a page break.
  // widths: percentages of the body width, one per column.
  QTextTable* Table(const std::vector<std::vector<QString>>& rows,
                    const std::vector<double>& widths, int headerRows = 0, bool grid = false);

  // Rows first to last of the table stay together on one page where they fit on one.
  static void KeepRowsTogether(QTextTable* table, int first, int last);

  // Column widths (percentages of the body width) that fit the rows' texts at table size: no
  // column narrower than its widest word (a word is never broken), the rest of the width
  // shared by how much more each column's longest text needs. Rows with fewer cells than the
  // first row (merged cells) are left out. share: the percentage of the body width the
  // columns have (the rest holds other columns, such as a picture's).
  static std::vector<double> FittedWidths(const std::vector<std::vector<QString>>& rows,
                                          int headerRows = 1, double share = 100.0);

  // Label / value rows in two or three columns.
  void Values(const std::vector<std::vector<QString>>& rows,
              std::vector<double> widths = {45, 55}) {
    Table(rows, widths);
  }

  // An inline picture of the given size (mm) painted by paint.
  QString Picture(TPainterFn paint, double widthMm, double heightMm) {
    painters_.push_back(std::move(paint));
    pictures_.push_back({static_cast<int>(painters_.size()) - 1, widthMm, heightMm});
    // Placeholders in HTML are replaced by objects when the cells are written.
    return QStringLiteral("\x01PIC%1\x02").arg(pictures_.size() - 1);
  }

  // The deck plan of the deck (painted by `plan`, empty without) in a light grey frame.
  QString DeckPlan(const TDeck& deck,
                   const std::function<void(QPainter&, const TDeck&, const QRectF&)>& plan,
                   double widthMm, double heightMm);

  // A formula picture in the report's unit system at its natural size (9 pt text), empty for
  // none.
  QString Formula(const QString& formula, double scale = 1.0);

  // Inserts html that may hold picture placeholders at the cursor.
  static void InsertWithPictures(QTextCursor& cursor, const QString& html, double size, bool bold,
                                 const std::vector<std::tuple<int, double, double>>& pictures);

  const std::vector<std::tuple<int, double, double>>& Pictures() const { return pictures_; }
  // The formula pictures placed, in order.
  const QStringList& Formulas() const { return formulas_; }

  QTextCharFormat Chars(double size, bool bold) const {
    QTextCharFormat chars;
    chars.setFont(Font(size, bold));
    return chars;
  }

  static QFont Font(double size, bool bold) {
    QFont font(kFont);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
  }

  static QString Span(const QString& html, double size, bool bold) {
    return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt;%3\">%4</span>")
        .arg(kFont)
        .arg(size)
        .arg(bold ? QStringLiteral(" font-weight:bold;") : QString())
        .arg(html);
  }

  QTextCursor& Cursor() { return cursor_; }

 private:
  // Metrics of the font in points (72 per inch).
  static QFontMetricsF PointMetrics(const QFont& font);
  static double MmOfPoints(double points) { return points * 25.4 / 72.0; }

  void TakePageBreak(QTextBlockFormat& block) {
    if (pageBreakNext_) {
      block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      pageBreakNext_ = false;
    }
  }
  void NewBlock(const QTextBlockFormat& block) {
    if (first_) {
      cursor_.setBlockFormat(block);
      first_ = false;
    } else {
      cursor_.insertBlock(block);
    }
  }
  void EnsureBlock() {
    if (first_) first_ = false;
  }

  QTextCursor cursor_;
  std::vector<TPainterFn>& painters_;
  std::vector<std::tuple<int, double, double>> pictures_;
  const TTextLookup& text_;
  bool imperial_ = true;
  QStringList formulas_;
  bool pageBreakNext_ = false;
  bool first_ = true;
};

}  // namespace vzdia::report_detail
