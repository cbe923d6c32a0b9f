// Renders a Markdown document into a PDF (US Letter, page numbers in the footer): the
// documents of the program's doc/ folder are written as Markdown and built into PDF files.
//
//   vzdia-md2pdf INPUT.md OUTPUT.pdf [IMAGE_DIR[:IMAGE_DIR...]]
//
// A paragraph that is only a picture, `![caption](file.png)`, shows the picture from the first
// IMAGE_DIR that holds it (else the input's folder) as wide as the page allows with its caption
// below it. An SVG picture (the report's formulas) is drawn at its own size, sharp. A picture that
// cannot be read fails the build: a document never goes out with a picture missing.

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Puts the caption of every picture paragraph below it, in italics.
QString WithCaptions(const QString& markdown) {
  static const QRegularExpression picture(QStringLiteral("^!\\[([^\\]]*)\\]\\(([^)]+)\\)\\s*$"));
  QStringList lines;
  for (const QString& line : markdown.split(QLatin1Char('\n'))) {
    lines.append(line);
    const QRegularExpressionMatch match = picture.match(line);
    if (match.hasMatch() && !match.captured(1).trimmed().isEmpty()) {
      lines.append(QString());
      lines.append(QStringLiteral("*%1*").arg(match.captured(1).trimmed()));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Loads every picture of the document from dir and sizes it to the page: 120 pixels to the
// inch, never wider than the text (width in device pixels at resolution). False (after the
// message) when one cannot be read.
bool LoadPictures(QTextDocument& document, const QList<QDir>& dirs, double resolution,
                  double width) {
  struct TPicture {
    int Position, Length;
    QTextImageFormat Format;
  };
  std::vector<TPicture> found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid() && fragment.charFormat().isImageFormat())
        found.push_back(
            {fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
    }
  }
  for (TPicture& picture : found) {
    QString path = dirs.front().filePath(picture.Format.name());
    for (const QDir& dir : dirs) {
      if (dir.exists(picture.Format.name())) {
        path = dir.filePath(picture.Format.name());
        break;
      }
    }
    // A drawing is read four times its own size and shown at its own size.
    const bool drawing = path.endsWith(QLatin1String(".svg"));
    const double density = drawing ? 4 / 1.4 : 96.0 / 120.0;
    QImageReader reader(path);
    if (drawing && reader.size().isValid()) reader.setScaledSize(reader.size() * 4.0);
    const QImage image = reader.read();
    if (image.isNull()) {
      std::fprintf(stderr, "vzdia-md2pdf: cannot read the picture %s\n", qPrintable(path));
      return false;
    }
    document.addResource(QTextDocument::ImageResource, QUrl(picture.Format.name()), image);
    // The layout takes a picture's size in pixels of 96 to the inch, whatever the device.
    const double scale =
        std::min(drawing ? 1 / density : density, width / resolution * 96.0 / image.width());
    picture.Format.setWidth(image.width() * scale);
    picture.Format.setHeight(image.height() * scale);
    QTextCursor cursor(&document);
    cursor.setPosition(picture.Position);
    cursor.setPosition(picture.Position + picture.Length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(picture.Format);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 3 && args.size() != 4) {
    std::fprintf(stderr, "usage: vzdia-md2pdf INPUT.md OUTPUT.pdf [IMAGE_DIR[:IMAGE_DIR...]]\n");
    return 1;
  }
  QFile input(args[1]);
  if (!input.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "vzdia-md2pdf: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  const QString markdown = QString::fromUtf8(input.readAll());

  QPdfWriter writer(args[2]);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
  writer.setCreator(QStringLiteral("TARVIK VZ Diaphragm"));
  // The first heading is the document's title.
  for (const QString& line : markdown.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("# "))) {
      writer.setTitle(line.mid(2).trimmed());
      break;
    }
  }

  QTextDocument document;
  document.documentLayout()->setPaintDevice(&writer);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
  document.setMarkdown(WithCaptions(markdown));
  // Code blocks (a command's help) in a smaller type, so that a line of 110 characters fits.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (!block.blockFormat().hasProperty(QTextFormat::BlockCodeFence) &&
        !block.blockFormat().nonBreakableLines())
      continue;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat small;
    small.setFontPointSize(7.5);
    cursor.mergeCharFormat(small);
  }

  const QRectF paper = writer.pageLayout().paintRectPixels(writer.resolution());
  const double footer = writer.resolution() * 0.35;  // inches
  const QSizeF body(paper.width(), paper.height() - footer);
  QList<QDir> pictures;
  if (args.size() == 4) {
    for (const QString& dir : args[3].split(QLatin1Char(':'), Qt::SkipEmptyParts))
      pictures.append(QDir(dir));
  }
  if (pictures.isEmpty()) pictures.append(QDir(QFileInfo(args[1]).absolutePath()));
  if (!LoadPictures(document, pictures, writer.resolution(),
                    body.width() - 2 * document.documentMargin()))
    return 1;
  document.setPageSize(body);

  QPainter painter;
  if (!painter.begin(&writer)) {
    std::fprintf(stderr, "vzdia-md2pdf: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  const int pages = document.pageCount();
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    painter.save();
    painter.translate(0, -page * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    QFont small = font;
    small.setPointSizeF(8);
    painter.setFont(small);
    painter.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignCenter,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
  }
  painter.end();
  return 0;
}
