// vzdia-catalog-drawings: draws the catalog pictures from the catalog geometry, one JPEG per
// frame fastener, sidelap connector and fastener pattern (imperial and metric), stored the way
// the product database keeps pictures: a short container header, then the JPEG.
//
//   vzdia-catalog-drawings CATALOG_DIR OUT_DIR     writes OUT_DIR/drawings/*.jpg

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "data/CatalogCsv.h"
#include "data/CatalogPatterns.h"

namespace {

using vzdia::TCatalogCsvTable;

// Draws catalog pictures as JPEG files from the catalog CSV tables and writes each one behind a
// small header. DrawAll reads the panel profiles and optional pattern layouts, then draws two
// pictures per matching layout, an imperial one and a metric one. It then draws one sketch per
// frame fastener row and one per sidelap connector row. Every drawing routine paints onto a white
// QImage, ends its painter and hands the image to Save, which encodes it and prepends
// ContainerHeader. Any read, encode or write failure throws, and main reports it with exit code 1.
struct TProfile {
  double pitch = 0, depth = 0, e = 0, f = 0, width = 0;
};

const QColor kSteel(70, 90, 120);
const QColor kSupport(150, 150, 150);
const QColor kFastener(200, 30, 30);

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QImage NewImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The header the database keeps in front of a picture: a tag and the picture's length.
QByteArray ContainerHeader(qsizetype jpegSize) {
  // The length follows the tag as four bytes, least significant first: a size of 0x00012345 is
  // appended as 45 23 01 00. It counts only the JPEG bytes, not the header.
  QByteArray header("VZDIA-JPEG");
  auto size = static_cast<std::uint32_t>(jpegSize);
  for (int i = 0; i < 4; ++i) header.append(static_cast<char>((size >> (8 * i)) & 0xFF));
  return header;
}

void Save(const QImage& image, const QString& file) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // The JPEG is encoded into memory first, at quality 85, because the header needs its final
  // length before anything is written.
  if (!image.save(&buffer, "JPG", 85)) throw vzdia::ECatalogSourceError("JPEG encoding failed");
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    throw vzdia::ECatalogSourceError("Cannot write " + file.toStdString());
  out.write(ContainerHeader(jpeg.size()) + jpeg);
}

// x of the panel centre at 0, valleys (bottom flanges) at the sidelaps and every pitch.
QPolygonF ProfileLine(const TProfile& p, double scale, QPointF origin) {
  // Catalog y grows upward and image y grows downward, so point() negates y, and the bottom
  // flanges sit on origin.y().
  QPolygonF line;
  const double half = p.width / 2;
  // Each pitch holds a valley flange of 2e, two webs and a top flange f, so web is the horizontal
  // run of one web. With pitch 6, e 1 and f 3.5, web is (6 - 2 - 3.5) / 2 = 0.75.
  const double web = (p.pitch - 2 * p.e - p.f) / 2;
  auto point = [&](double x, double y) { return origin + QPointF(x * scale, -y * scale); };
  // Valleys start at the left panel edge and repeat every pitch, and the 1e-9 tolerance keeps a
  // valley exactly at the right edge despite rounding. With width 36 and pitch 6, valleys fall at
  // -18, -12, …, 18, seven in all. The break stops after the last valley, so no rib rises past the
  // edge.
  for (double valley = -half; valley <= half + 1e-9; valley += p.pitch) {
    line << point(valley - p.e, 0) << point(valley + p.e, 0);
    if (valley + p.pitch > half + 1e-9) break;
    line << point(valley + p.e + web, p.depth) << point(valley + p.e + web + p.f, p.depth);
  }
  return line;
}

void DrawPattern(const TProfile& profile, const vzdia::TPatternLayout& layout, bool metric,
                 const QString& file) {
  QImage image = NewImage(560, 260);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The panel width is stretched over 480 px and centred on x = 280, so it spans x 40 to 520 of
  // the 560 px image.
  const double scale = 480.0 / layout.PanelWidth;
  const QPointF origin(280, 170);

  painter.setPen(QPen(kSupport, 10));
  painter.drawLine(QPointF(20, origin.y() + 8), QPointF(540, origin.y() + 8));
  painter.setPen(QPen(kSteel, 3));
  painter.drawPolyline(ProfileLine(profile, scale, origin));

  // Fasteners at the same position are counted by exact value. Each group is drawn as a row of
  // dots 9 px apart, centred on the position, so a count of 3 gives offsets of -9, 0 and 9 px. A
  // group of more than one also gets a label such as "3x".
  std::map<double, int> fastenersAt;
  for (double x : layout.Positions) ++fastenersAt[x];
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  for (const auto& [x, count] : fastenersAt) {
    QPointF at = origin + QPointF(x * scale, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFastener);
    for (int i = 0; i < count; ++i)
      painter.drawEllipse(at + QPointF((i - (count - 1) / 2.0) * 9, -4), 4.5, 4.5);
    if (count > 1) {
      painter.setPen(kFastener);
      painter.drawText(at + QPointF(-6, 28), QStringLiteral("%1x").arg(count));
    }
  }

  auto c = vzdia::ComputePatternConstants(layout.PanelWidth, profile.pitch, layout.Positions);
  // Widths and pitches are in inches, and the metric picture shows them rounded to whole
  // millimetres, so 36 in. becomes 914 mm.
  const QString width = metric ? QStringLiteral("%1 mm").arg(std::round(layout.PanelWidth * 25.4))
                               : QStringLiteral("%1 in.").arg(layout.PanelWidth);
  const QString pitch = metric ? QStringLiteral("%1 mm").arg(std::round(profile.pitch * 25.4))
                               : QStringLiteral("%1 in.").arg(profile.pitch);
  painter.setPen(Qt::black);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
  painter.drawText(QPointF(20, 36), Q(metric ? c.PatternMM : c.Pattern));
  // Symbols and numbers only, no words of a language: the pictures serve every language.
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  painter.drawText(
      QPointF(20, 58),
      QStringLiteral("w = %1,  d = %2,  n = %3").arg(width, pitch).arg(c.NumFasteners));
  // The width dimension line spans exactly the drawn panel, from origin.x() minus half the scaled
  // width to origin.x() plus half.
  painter.drawLine(QPointF(origin.x() - layout.PanelWidth / 2 * scale, 225),
                   QPointF(origin.x() + layout.PanelWidth / 2 * scale, 225));
  painter.drawText(QRectF(0, 228, 560, 20), Qt::AlignHCenter, width);
  painter.end();
  Save(image, file);
}

void DrawCaption(QPainter& painter, const std::string& name) {
  painter.setPen(Qt::black);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  painter.drawText(QRectF(8, 236, 304, 40), Qt::AlignHCenter | Qt::TextWordWrap, Q(name));
}

void DrawDeckOnSupport(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSupport);
  painter.drawRect(QRectF(40, 150, 240, 26));
  painter.setBrush(kSteel);
  painter.drawRect(QRectF(30, 142, 260, 8));
}

enum class TFastenerSketch { Weld, Screw, Nail, ButtonPunch, SeamWeld };

void DrawFastener(TFastenerSketch sketch, const std::string& name, const QString& file) {
  QImage image = NewImage(320, 280);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawDeckOnSupport(painter);
  painter.setBrush(kFastener);
  painter.setPen(QPen(kFastener.darker(), 2));
  switch (sketch) {
    case TFastenerSketch::Weld:
      // Qt angles are in sixteenths of a degree, so 0 to 180 * 16 fills the upper half of the
      // ellipse as a bead on the deck.
      painter.drawChord(QRectF(120, 124, 80, 36), 0, 180 * 16);
      break;
    case TFastenerSketch::SeamWeld:
      painter.drawRoundedRect(QRectF(90, 132, 140, 12), 6, 6);
      break;
    case TFastenerSketch::ButtonPunch:
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(QRectF(130, 128, 60, 30));
      break;
    case TFastenerSketch::Screw:
    case TFastenerSketch::Nail: {
      // Screw and nail share one sketch. The screw has a longer shank, a longer tip and white
      // diagonal thread lines every 7 px along the shank.
      const bool screw = sketch == TFastenerSketch::Screw;
      painter.drawRect(QRectF(130, 112, 60, 14));               // head / washer
      painter.drawRect(QRectF(152, 126, 16, screw ? 66 : 60));  // shank
      QPolygonF tip({QPointF(152, screw ? 192 : 186), QPointF(168, screw ? 192 : 186),
                     QPointF(160, screw ? 206 : 204)});
      painter.drawPolygon(tip);
      if (screw) {
        painter.setPen(QPen(Qt::white, 1.5));
        for (double y = 132; y < 190; y += 7)
          painter.drawLine(QPointF(152, y), QPointF(168, y + 4));
      }
      break;
    }
  }
  DrawCaption(painter, name);
  painter.end();
  Save(image, file);
}

TFastenerSketch FrameFastenerSketch(const TCatalogCsvTable& table, int row) {
  // A nonzero IsWeld decides first. Among the other rows, only an EqNomTensileRes_ID of 2 gives a
  // screw, and every other value gives a nail.
  if (table.Integer(row, "IsWeld") != 0) return TFastenerSketch::Weld;
  return table.Integer(row, "EqNomTensileRes_ID") == 2 ? TFastenerSketch::Screw
                                                       : TFastenerSketch::Nail;
}

TFastenerSketch SidelapSketch(const TCatalogCsvTable& table, int row) {
  // Only the EqFastStrength_ID values 16 and 17 get their own sketch, and every other value is
  // drawn as a screw.
  switch (table.Integer(row, "EqFastStrength_ID")) {
    case 16:
      return TFastenerSketch::SeamWeld;
    case 17:
      return TFastenerSketch::ButtonPunch;
    default:
      return TFastenerSketch::Screw;
  }
}

std::map<int, TProfile> ReadProfiles(const TCatalogCsvTable& panels) {
  std::map<int, TProfile> profiles;
  // Rows are keyed by ID, so a later row with the same ID replaces an earlier one.
  for (int row = 0; row < panels.RowCount(); ++row)
    profiles[panels.Integer(row, "ID")] = {
        panels.Number(row, "CorrPitch"), panels.Number(row, "Depth"), panels.Number(row, "Dim_E"),
        panels.Number(row, "Dim_F"), panels.Number(row, "Width")};
  return profiles;
}

void DrawAll(const std::string& catalogDir, const QString& outDir) {
  QDir().mkpath(outDir + QStringLiteral("/drawings"));
  auto path = [&](const std::string& relative) { return outDir + QLatin1Char('/') + Q(relative); };

  // Without layouts (a converted vendor catalog) the pattern tables carry their own pictures.
  const std::string layoutsFile = catalogDir + "/layouts/PatternLayouts.csv";
  std::vector<vzdia::TPatternLayout> layouts;
  // Without a layouts file the list stays empty, so no pattern pictures are drawn, but the
  // fastener pictures still are.
  if (QFile::exists(Q(layoutsFile)))
    layouts = vzdia::ReadPatternLayouts(TCatalogCsvTable::FromFile(layoutsFile));
  for (std::string deck : {"Steel", "Composite"}) {
    auto profiles =
        ReadProfiles(TCatalogCsvTable::FromFile(catalogDir + "/Panels_" + deck + ".csv"));
    for (const auto& layout : layouts) {
      if (layout.Deck != deck) continue;
      // at() throws std::out_of_range when a layout names a panel missing from its deck's table;
      // main catches it and exits with code 1.
      const auto& profile = profiles.at(layout.Panel_ID);
      for (bool metric : {false, true})
        DrawPattern(profile, layout, metric,
                    path(vzdia::PatternDrawingFile(deck, layout.Panel_ID, layout.ID, metric)));
    }
  }

  auto frame = TCatalogCsvTable::FromFile(catalogDir + "/Frame_Fastener.csv");
  for (int row = 0; row < frame.RowCount(); ++row)
    DrawFastener(
        FrameFastenerSketch(frame, row), frame.Text(row, "Name"),
        path("drawings/frame-fastener-" + std::to_string(frame.Integer(row, "ID")) + ".jpg"));
  auto sidelap = TCatalogCsvTable::FromFile(catalogDir + "/Sidelap_Fastener.csv");
  for (int row = 0; row < sidelap.RowCount(); ++row)
    DrawFastener(
        SidelapSketch(sidelap, row), sidelap.Text(row, "Name"),
        path("drawings/sidelap-fastener-" + std::to_string(sidelap.Integer(row, "ID")) + ".jpg"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vzdia-catalog-drawings CATALOG_DIR OUT_DIR\n";
    return 2;
  }
  // The offscreen platform is set before QGuiApplication is constructed, so fonts and painting
  // work without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    DrawAll(argv[1], QString::fromLocal8Bit(argv[2]));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vzdia-catalog-drawings: " << e.what() << "\n";
    return 1;
  }
}
