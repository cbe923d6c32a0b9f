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

namespace vzdia::report_detail {

inline const QString kFont = QStringLiteral("Liberation Sans");
constexpr double kHeaderMm = 30.0;
constexpr double kFooterMm = 13.0;
constexpr double kGapMm = 3.0;
constexpr int kPictureObject = QTextFormat::UserObject + 1;
constexpr int kPictureIndex = QTextFormat::UserProperty + 1;
constexpr int kPictureWidthMm = QTextFormat::UserProperty + 2;
constexpr int kPictureHeightMm = QTextFormat::UserProperty + 3;
// The level (1, 2) of a heading's block.
constexpr int kHeadingLevel = QTextFormat::UserProperty + 4;
// On the first cell of a table row: the row stays on the page of the row below it.
constexpr int kKeepWithNext = QTextFormat::UserProperty + 5;

using TPainterFn = std::function<void(QPainter&, const QRectF&)>;

inline double PxPerMm(const QPaintDevice* device) {
  return device ? device->logicalDpiX() / 25.4 : 72.0 / 25.4;
}

// Pictures inside the text: each object character refers to a painter by index and carries
// its size in millimetres.
class TPictureHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  explicit TPictureHandler(const std::vector<TPainterFn>* painters) : painters_(painters) {}

  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    const double px = PxPerMm(doc->documentLayout()->paintDevice());
    return {format.doubleProperty(kPictureWidthMm) * px,
            format.doubleProperty(kPictureHeightMm) * px};
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                  const QTextFormat& format) override {
    const int index = format.intProperty(kPictureIndex);
    if (index < 0 || index >= static_cast<int>(painters_->size())) return;
    const TPainterFn& paint = (*painters_)[static_cast<std::size_t>(index)];
    if (!paint) return;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    paint(*painter, rect);
    painter->restore();
  }

 private:
  const std::vector<TPainterFn>* painters_;
};

// A drawing decoded once per content: the same picture on many pages is the same image to
// the PDF writer, which then embeds it once.
inline QImage DecodedImage(const QByteArray& bytes) {
  static QHash<QByteArray, QImage> cache;
  auto found = cache.constFind(bytes);
  if (found != cache.constEnd()) return *found;
  QImage image;
  image.loadFromData(bytes);
  cache.insert(bytes, image);
  return image;
}

// Paints a JPEG drawing into the rectangle, keeping its aspect ratio.
inline TPainterFn ImagePainter(const QByteArray& jpeg) {
  const QImage image = DecodedImage(jpeg);
  return [image](QPainter& p, const QRectF& r) {
    if (image.isNull()) return;
    QSizeF size = image.size();
    size.scale(r.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(r.topLeft(), size), image);
  };
}

// Text from the project as HTML: markup escaped, line breaks kept, other control characters
// (which also mark the picture placeholders) dropped.
inline QString HtmlEscape(const QString& text) {
  QString plain;
  for (QChar c : text) {
    if (c == QLatin1Char('\n') || (!c.isNonCharacter() && c.unicode() >= 0x20)) plain += c;
  }
  return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Text of the model or of the program's documents as HTML, as HtmlEscape.
inline QString HtmlEscape(const std::string& text) {
  return HtmlEscape(QString::fromStdString(text));
}

// Rows of cells (HTML) of a table.
using TRows = std::vector<std::vector<QString>>;

// Builds the body of a report into a document, with the conveniences the templates need.
class TBuilder {
 public:
  TBuilder(QTextDocument& doc, std::vector<TPainterFn>& painters, const TTextLookup& text,
           bool imperial = true)
      : cursor_(&doc), painters_(painters), text_(text), imperial_(imperial) {}

  QString T(const char* key) const { return ReportVariable(QString::fromLatin1(key), text_); }

  void PageBreak() { pageBreakNext_ = true; }

  void Heading(const QString& title, int level = 1) {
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

  void Paragraph(const QString& html, bool bold = false, double size = 9) {
    QTextBlockFormat block;
    block.setTopMargin(2);
    TakePageBreak(block);
    NewBlock(block);
    cursor_.setCharFormat(Chars(size, bold));
    InsertWithPictures(cursor_, html, size, bold, pictures_);
  }

  // A table of rows of cells (HTML); the first `headerRows` rows repeat after a page break.
  // widths: percentages of the body width, one per column.
  QTextTable* Table(const std::vector<std::vector<QString>>& rows,
                    const std::vector<double>& widths, int headerRows = 0, bool grid = false) {
    if (rows.empty()) return nullptr;
    QTextTableFormat format;
    format.setCellPadding(grid ? 2 : 1.2);
    format.setCellSpacing(0);
    format.setBorder(grid ? 0.5 : 0);
    format.setBorderBrush(QColor(0x80, 0x80, 0x80));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(headerRows);
    QList<QTextLength> constraints;
    for (double w : widths) constraints << QTextLength(QTextLength::PercentageLength, w);
    format.setColumnWidthConstraints(constraints);
    format.setTopMargin(2);
    QTextBlockFormat block;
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
    cursor_.movePosition(QTextCursor::End);
    return table;
  }

  // Rows first to last of the table stay together on one page where they fit on one.
  static void KeepRowsTogether(QTextTable* table, int first, int last) {
    for (int r = first; r < last; ++r) {
      QTextTableCell cell = table->cellAt(r, 0);
      QTextTableCellFormat format = cell.format().toTableCellFormat();
      format.setProperty(kKeepWithNext, true);
      cell.setFormat(format);
    }
  }

  // Column widths (percentages of the body width) that fit the rows' texts at table size: no
  // column narrower than its widest word (a word is never broken), the rest of the width
  // shared by how much more each column's longest text needs. Rows with fewer cells than the
  // first row (merged cells) are left out. share: the percentage of the body width the
  // columns have (the rest holds other columns, such as a picture's).
  static std::vector<double> FittedWidths(const std::vector<std::vector<QString>>& rows,
                                          int headerRows = 1, double share = 100.0) {
    if (rows.empty() || rows.front().empty()) return {};
    const std::size_t columns = rows.front().size();
    const double body = TReport::NarrowestBodyWidthMm() * share / 100.0;
    constexpr double kPaddingMm = 2.5;
    std::vector<double> least(columns, kPaddingMm), full(columns, kPaddingMm);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].size() != columns) continue;
      const QFontMetricsF metrics = PointMetrics(Font(8.5, static_cast<int>(r) < headerRows));
      for (std::size_t c = 0; c < columns; ++c) {
        const QString text = QTextDocumentFragment::fromHtml(rows[r][c])
                                 .toPlainText()
                                 .replace(QChar::LineSeparator, QLatin1Char('\n'));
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

  // A formula picture in the report's unit system at its natural size (9 pt text), empty for
  // none.
  QString Formula(const QString& formula, double scale = 1.0) {
    const QString name = FormulaInUnits(formula, imperial_);
    if (name.isEmpty() || !HasFormulaPicture(name)) return {};
    formulas_ << name;
    const QSizeF em = FormulaSizeEm(name);
    const double emMm = 9.0 * 25.4 / 72.0 * 1.15 * scale;
    return Picture([name](QPainter& p, const QRectF& r) { PaintFormula(p, name, r); },
                   em.width() * emMm, em.height() * emMm);
  }

  // Inserts html that may hold picture placeholders at the cursor.
  static void InsertWithPictures(QTextCursor& cursor, const QString& html, double size, bool bold,
                                 const std::vector<std::tuple<int, double, double>>& pictures) {
    qsizetype from = 0;
    while (true) {
      const qsizetype start = html.indexOf(QStringLiteral("\x01PIC"), from);
      if (start < 0) break;
      const qsizetype end = html.indexOf(QChar(2), start);
      bool ok = false;
      const int id = end < 0 ? -1 : html.mid(start + 4, end - start - 4).toInt(&ok);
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
      from = end + 1;
    }
    if (from < html.size()) cursor.insertHtml(Span(html.mid(from), size, bold));
  }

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
  static QFontMetricsF PointMetrics(const QFont& font) {
    static QImage device = [] {
      QImage image(1, 1, QImage::Format_RGB32);
      image.setDotsPerMeterX(qRound(72 / 0.0254));
      image.setDotsPerMeterY(qRound(72 / 0.0254));
      return image;
    }();
    return QFontMetricsF(font, &device);
  }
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

// What the page header and footer show.
struct TPageTexts {
  QString Title, Company, Address, PhoneFax, EMail, Contact, ProjectNumber, ProjectName, Date;
  QString PageWord, OfWord, FooterWarning, ProductLine;
};

using TBodyBuilder = std::function<void(TBuilder&)>;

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

TPageTexts PageTexts(const TDiaProject& project, const TReportOptions& options,
                     const char* titleKey);
}  // namespace vzdia::report_detail

namespace vzdia {

struct TReport::Private {
  report_detail::TPageTexts page;
  TTextLookup text;
  bool imperial = true;
  TPaper paper = TPaper::Letter;
  report_detail::TBodyBuilder build;
};

}  // namespace vzdia

namespace vzdia::report_detail {

// The body of the calculation report over its data.
void BuildCalculationBody(TBuilder& b, const TDiaProject& project, const TReportData& data,
                          const TReportOptions& options);

// The body of the load table report.
void BuildLoadTableBody(TBuilder& b, const TDiaProject& project, const TReportData& data,
                        const TReportOptions& options);

// The deck schedule as a table: the deck schedule document and the short report's project
// summary print it.
void DeckScheduleTable(TBuilder& b, const TDeckSchedule& schedule);

}  // namespace vzdia::report_detail
