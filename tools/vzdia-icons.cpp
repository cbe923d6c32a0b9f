// vzdia-icons ICON.svg FOLDER SIZE...: renders the program's icon as FOLDER/SIZExSIZE/apps/NAME.png
// for each size, the hicolor icon theme's folders, so that desktops without SVG icons show it.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
  // The application object must exist before arguments() is read from it; args[0] is the program
  // itself.
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  // At least one size must follow the SVG file and the folder.
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: vzdia-icons ICON.svg FOLDER SIZE...\n");
    return 1;
  }
  QSvgRenderer renderer(args[1]);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "vzdia-icons: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  // The PNG takes the SVG's name up to its last dot, e.g. "app.svg" becomes "app.png".
  const QString name = QFileInfo(args[1]).completeBaseName() + QStringLiteral(".png");
  for (qsizetype i = 3; i < args.size(); ++i) {
    bool ok = false;
    const int size = args[i].toInt(&ok);
    // A non-numeric or non-positive size stops the run with exit code 1; sizes already rendered
    // stay on disk.
    if (!ok || size <= 0) {
      std::fprintf(stderr, "vzdia-icons: bad size %s\n", qPrintable(args[i]));
      return 1;
    }
    // A transparent premultiplied ARGB canvas keeps the area outside the drawing clear; render
    // scales the SVG to the whole image.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      renderer.render(&painter);
    }
    // %2 appears twice and both take the size, e.g. "FOLDER/48x48/apps".
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
    if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name)) {
      std::fprintf(stderr, "vzdia-icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
