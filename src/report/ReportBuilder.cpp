/*
 * Appends report content to the document at cursor_: headings, paragraphs and tables, each block
 * taking any pending page break. Cell and paragraph text may hold picture markers made of
 * "\x01PIC", a number and a terminating char 2. InsertWithPictures splits the text at these
 * markers and inserts each indexed entry of pictures_ as an object character. FittedWidths
 * measures cell text at 72 dpi so that widths come out in points and then millimetres. Formula
 * records each formula name it turns into a picture, in the order it is called.
 */
#include "report/ReportBuilder.h"

#include <QTextDocumentFragment>

#include "report/FormulaPictures.h"

namespace vzdia::report_detail {

// kHeadingLevel marks the block so that page-line counting can recognise headings. The pending
// break is taken before NewBlock so that it applies to this heading.
void TBuilder::Heading(const QString& title, int level) {
  QTextBlockFormat block;
  block.setTopMargin(level == 1 ? 10 : 6);
  block.setBottomMargin(3);
  block.setProperty(kHeadingLevel, level);
  TakePageBreak(block);
  NewBlock(block);
  QTextCharFormat chars;
  chars.setFont(Font(level == 1 ? 12.5 : 10.5, true));
  if (level == 1) chars.setForeground(QColor(0x1f, 0x3a, 0x68));
  cursor_.insertText(title, chars);
}

void TBuilder::Paragraph(const QString& html, bool bold, double size) {
  QTextBlockFormat block;
  block.setTopMargin(2);
  TakePageBreak(block);
  NewBlock(block);
  cursor_.setCharFormat(Chars(size, bold));
  InsertWithPictures(cursor_, html, size, bold, pictures_);
}

// An empty row list returns nullptr, so callers must check the result. The column count comes from
// widths: extra cells in a row are dropped, and missing ones stay empty.
QTextTable* TBuilder::Table(const std::vector<std::vector<QString>>& rows,
                            const std::vector<double>& widths, int headerRows, bool grid) {
  if (rows.empty()) return nullptr;
  QTextTableFormat format;
  format.setCellPadding(grid ? 2 : 1.2);
  format.setCellSpacing(0);
  format.setBorder(grid ? 0.5 : 0);
  format.setBorderBrush(QColor(0x80, 0x80, 0x80));
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  // Qt repeats these header rows at the top of each page the table continues on.
  format.setHeaderRowCount(headerRows);
  QList<QTextLength> constraints;
  for (double w : widths) constraints << QTextLength(QTextLength::PercentageLength, w);
  format.setColumnWidthConstraints(constraints);
  format.setTopMargin(2);
  QTextBlockFormat block;
  // A pending break goes on the table format rather than a block, and is consumed here.
  if (pageBreakNext_) {
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    pageBreakNext_ = false;
  }
  EnsureBlock();
  const int columns = static_cast<int>(widths.size());
  QTextTable* table = cursor_.insertTable(static_cast<int>(rows.size()), columns, format);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < columns && c < static_cast<int>(rows[r].size()); ++c) {
      QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
      const bool bold = r < headerRows;
      QTextCharFormat cellFormat = table->cellAt(r, c).format();
      cellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
      if (bold) cellFormat.setBackground(QColor(0xEE, 0xEE, 0xEE));
      table->cellAt(r, c).setFormat(cellFormat);
      cell.setCharFormat(Chars(8.5, bold));
      InsertWithPictures(cell, rows[r][c], 8.5, bold, pictures_);
    }
  }
  // The cursor leaves the table so that the next insertion follows it.
  cursor_.movePosition(QTextCursor::End);
  return table;
}

// Marks rows first to last − 1, using the cell in column 0, so each is kept with the row after it.
// For example, first = 2 and last = 5 marks rows 2, 3 and 4, which ties rows 2 to 5 together.
void TBuilder::KeepRowsTogether(QTextTable* table, int first, int last) {
  for (int r = first; r < last; ++r) {
    QTextTableCell cell = table->cellAt(r, 0);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setProperty(kKeepWithNext, true);
    cell.setFormat(format);
  }
}

// For each column, least is the widest word plus padding and full is the widest line plus padding.
// Widths are percentages of the whole body width.
std::vector<double> TBuilder::FittedWidths(const std::vector<std::vector<QString>>& rows,
                                           int headerRows, double share) {
  if (rows.empty() || rows.front().empty()) return {};
  const std::size_t columns = rows.front().size();
  const double body = TReport::NarrowestBodyWidthMm() * share / 100.0;
  constexpr double kPaddingMm = 2.5;
  std::vector<double> least(columns, kPaddingMm), full(columns, kPaddingMm);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows with a different cell count are not measured.
    if (rows[r].size() != columns) continue;
    const QFontMetricsF metrics = PointMetrics(Font(8.5, static_cast<int>(r) < headerRows));
    for (std::size_t c = 0; c < columns; ++c) {
      // The raw text keeps no-break spaces (an amount and its currency, a number and its unit
      // stay on one line, so they count as one word).
      const QString text = QTextDocumentFragment::fromHtml(rows[r][c])
                               .toRawText()
                               .replace(QChar::LineSeparator, QLatin1Char('\n'))
                               .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
      for (const QString& line : text.split(QLatin1Char('\n'))) {
        full[c] = std::max(full[c], MmOfPoints(metrics.horizontalAdvance(line)) + kPaddingMm);
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          least[c] = std::max(least[c], MmOfPoints(metrics.horizontalAdvance(word)) + kPaddingMm);
        }
      }
    }
  }
  double leastSum = 0, fullSum = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    leastSum += least[c];
    fullSum += full[c];
  }
  std::vector<double> widths(columns);
  for (std::size_t c = 0; c < columns; ++c) {
    // If every column fits whole, widths are in proportion to the full widths. If only the words
    // fit, each column gets its least width plus its share of the spare room. Example: body 180,
    // full 50 and 150, least 20 and 30. Spare room is 130, the rooms are 0.2 and 0.8, and the
    // widths are 46 and 134 mm, or 25.6% and 74.4%. If not even the words fit, widths are in
    // proportion to the least widths.
    if (fullSum <= body) {
      widths[c] = full[c] / fullSum * 100.0;
    } else if (leastSum < body) {
      const double room = (full[c] - least[c]) / (fullSum - leastSum);
      widths[c] = (least[c] + room * (body - leastSum)) / body * 100.0;
    } else {
      widths[c] = least[c] / leastSum * 100.0;
    }
    widths[c] *= share / 100.0;
  }
  return widths;
}

// The deck is captured by address and must outlive painting. The plan is drawn inset 3% inside a
// grey frame and is skipped when unset.
QString TBuilder::DeckPlan(const TDeck& deck,
                           const std::function<void(QPainter&, const TDeck&, const QRectF&)>& plan,
                           double widthMm, double heightMm) {
  const TDeck* d = &deck;
  return Picture(
      [d, plan](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (plan) {
          plan(p, *d,
               r.adjusted(r.width() * 0.03, r.height() * 0.03, -r.width() * 0.03,
                          -r.height() * 0.03));
        }
      },
      widthMm, heightMm);
}

QString TBuilder::Formula(const QString& formula, double scale) {
  const QString name = FormulaInUnits(formula, imperial_);
  // An unknown formula returns an empty string and is not recorded.
  if (name.isEmpty() || !HasFormulaPicture(name)) return {};
  formulas_ << name;
  const QSizeF em = FormulaSizeEm(name);
  // At scale 1, 9 pt × 25.4 / 72 gives 3.175 mm, and ×1.15 gives about 3.65 mm per em.
  const double emMm = 9.0 * 25.4 / 72.0 * 1.15 * scale;
  return Picture([name](QPainter& p, const QRectF& r) { PaintFormula(p, name, r); },
                 em.width() * emMm, em.height() * emMm);
}

void TBuilder::InsertWithPictures(QTextCursor& cursor, const QString& html, double size, bool bold,
                                  const std::vector<std::tuple<int, double, double>>& pictures) {
  qsizetype from = 0;
  while (true) {
    const qsizetype start = html.indexOf(QStringLiteral("\x01PIC"), from);
    if (start < 0) break;
    const qsizetype end = html.indexOf(QChar(2), start);
    bool ok = false;
    const int id = end < 0 ? -1 : html.mid(start + 4, end - start - 4).toInt(&ok);
    // A marker with no terminator, a bad number or an id out of range stops parsing. The rest of
    // the text, marker included, is then inserted as HTML below.
    if (!ok || id < 0 || id >= static_cast<int>(pictures.size())) break;
    if (start > from) cursor.insertHtml(Span(html.mid(from, start - from), size, bold));
    const auto& [index, w, h] = pictures[static_cast<std::size_t>(id)];
    QTextCharFormat object;
    object.setObjectType(kPictureObject);
    object.setProperty(kPictureIndex, index);
    object.setProperty(kPictureWidthMm, w);
    object.setProperty(kPictureHeightMm, h);
    object.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    // This skips past the terminating char 2.
    from = end + 1;
  }
  if (from < html.size()) cursor.insertHtml(Span(html.mid(from), size, bold));
}

QFontMetricsF TBuilder::PointMetrics(const QFont& font) {
  // A static 1×1 image at 72 dpi (about 2835 dots per metre), so that one pixel equals one point.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(72 / 0.0254));
    image.setDotsPerMeterY(qRound(72 / 0.0254));
    return image;
  }();
  return QFontMetricsF(font, &device);
}

}  // namespace vzdia::report_detail
