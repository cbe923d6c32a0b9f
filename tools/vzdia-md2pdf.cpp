// Renders a Markdown document into a PDF (US Letter, page numbers in the footer): the
// documents of the program's doc/ folder are written as Markdown and built into PDF files.
//
//   vzdia-md2pdf INPUT.md OUTPUT.pdf

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: vzdia-md2pdf INPUT.md OUTPUT.pdf\n");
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
  document.setMarkdown(markdown);

  const QRectF paper = writer.pageLayout().paintRectPixels(writer.resolution());
  const double footer = writer.resolution() * 0.35;  // inches
  const QSizeF body(paper.width(), paper.height() - footer);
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
