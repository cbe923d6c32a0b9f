// vzdia-config-drawings: draws the configuration drawings of the calculation report from the
// catalog geometry: a section of the deck on its support (bar joist or structural steel
// member) with the frame fastener in a valley and the sidelap connector at the side lap, each
// named by its catalog name; no words of a language (the report gives the support
// construction in the report's language). One JPEG per configuration the program delivers:
//
//   vzdia-config-drawings CATALOG_DIR OUT_DIR     writes
//   OUT_DIR/CFG_<support>_<panel>_<frame>_<sidelap>.jpg

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <array>
#include <iostream>
#include <map>
#include <string>

#include "data/CatalogCsv.h"

namespace {

using vzdia::TCatalogCsvTable;

struct TConfig {
  int support, panel, frame, sidelap;
};

// The configurations the program delivers drawings for.
constexpr std::array<TConfig, 12> kConfigs{{{0, 3, 2, 9},
                                            {0, 3, 2, 13},
                                            {0, 3, 3, 9},
                                            {0, 3, 3, 13},
                                            {0, 10, 2, 9},
                                            {0, 10, 2, 13},
                                            {0, 10, 3, 9},
                                            {0, 10, 3, 13},
                                            {1, 3, 1, 9},
                                            {1, 3, 1, 13},
                                            {1, 10, 1, 9},
                                            {1, 10, 1, 13}}};

const QColor kSteel(70, 90, 120);
const QColor kSupport(150, 150, 150);
const QColor kFastener(200, 30, 30);

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

struct TProfile {
  std::string name;
  double pitch = 6, depth = 1.5, e = 1, f = 3.5;
};

// One rib pitch of the profile from x0, scale px per inch, bottom flange at y.
QPolygonF Ribs(const TProfile& p, double x0, double y, double scale, int pitches) {
  QPolygonF line;
  const double web = (p.pitch - 2 * p.e - p.f) / 2;
  for (int i = 0; i < pitches; ++i) {
    const double x = x0 + i * p.pitch * scale;
    line << QPointF(x, y) << QPointF(x + p.e * scale, y)
         << QPointF(x + (p.e + web) * scale, y - p.depth * scale)
         << QPointF(x + (p.e + web + p.f) * scale, y - p.depth * scale)
         << QPointF(x + (2 * p.e + 2 * web + p.f) * scale, y) << QPointF(x + p.pitch * scale, y);
  }
  return line;
}

void Draw(const TConfig& c, const TProfile& profile, const std::string& frame,
          const std::string& sidelap, const QString& file) {
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double scale = 40;  // px per inch
  const double y = 250;     // bottom flange of the deck

  // The support below the deck.
  p.setPen(Qt::NoPen);
  p.setBrush(kSupport);
  if (c.support == 1) {
    p.drawRect(QRectF(40, y + 2, 560, 16));   // top flange of a steel member
    p.drawRect(QRectF(312, y + 18, 16, 90));  // web
  } else {
    p.drawRect(QRectF(40, y + 2, 560, 8));  // top chord angles of a bar joist
    p.drawRect(QRectF(40, y + 10, 560, 6));
    p.setBrush(kSupport.lighter(120));
    p.drawPolygon(QPolygonF({QPointF(200, y + 16), QPointF(215, y + 16), QPointF(330, y + 120),
                             QPointF(315, y + 120)}));
  }

  // Two panels meeting at a side lap over the support.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kSteel, 4));
  const QPolygonF left = Ribs(profile, 20, y, scale, 2);
  const QPolygonF right = Ribs(profile, 20 + 2 * profile.pitch * scale - 6, y - 4, scale, 2);
  p.drawPolyline(left);
  p.drawPolyline(right);

  // Frame fastener in the first valley, sidelap connector through the overlap.
  const double valley = 20 + profile.pitch * scale;
  p.setPen(QPen(kFastener.darker(), 2));
  p.setBrush(kFastener);
  p.drawRect(QRectF(valley - 10, y - 12, 20, 8));
  p.drawRect(QRectF(valley - 3, y - 4, 6, 24));
  const double lap = 20 + 2 * profile.pitch * scale - 3;
  p.drawRect(QRectF(lap - 8, y - 16, 16, 6));
  p.drawRect(QRectF(lap - 2.5, y - 10, 5, 18));

  // Names with leader lines.
  p.setPen(QPen(Qt::black, 1));
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  p.drawLine(QPointF(valley, y - 12), QPointF(valley - 40, 110));
  p.drawText(QRectF(20, 70, 300, 40), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, Q(frame));
  p.drawLine(QPointF(lap, y - 16), QPointF(lap + 20, 110));
  p.drawText(QRectF(lap - 40, 70, 300, 40), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
             Q(sidelap));
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
  p.drawText(QRectF(20, 16, 600, 24), Qt::AlignLeft, Q(profile.name));
  // No words of a language: the report names the support construction in its own.
  p.end();
  if (!image.save(file, "JPG", 88)) throw std::runtime_error("cannot write " + file.toStdString());
}

void DrawAll(const std::string& catalogDir, const QString& outDir) {
  QDir().mkpath(outDir);
  std::map<int, TProfile> profiles;
  const auto panels = TCatalogCsvTable::FromFile(catalogDir + "/Panels_Steel.csv");
  for (int row = 0; row < panels.RowCount(); ++row) {
    profiles[panels.Integer(row, "ID")] = {
        panels.Text(row, "PanelType"), panels.Number(row, "CorrPitch"), panels.Number(row, "Depth"),
        panels.Number(row, "Dim_E"), panels.Number(row, "Dim_F")};
  }
  auto names = [&](const std::string& file) {
    std::map<int, std::string> byId;
    const auto table = TCatalogCsvTable::FromFile(catalogDir + "/" + file);
    for (int row = 0; row < table.RowCount(); ++row)
      byId[table.Integer(row, "ID")] = table.Text(row, "Name");
    return byId;
  };
  const auto frames = names("Frame_Fastener.csv");
  const auto sidelaps = names("Sidelap_Fastener.csv");
  int written = 0;
  for (const TConfig& c : kConfigs) {
    // A catalog without these records (a converted vendor catalog) gets no drawing.
    if (!profiles.count(c.panel) || !frames.count(c.frame) || !sidelaps.count(c.sidelap)) continue;
    const QString name =
        QStringLiteral("CFG_%1_%2_%3_%4").arg(c.support).arg(c.panel).arg(c.frame).arg(c.sidelap);
    Draw(c, profiles.at(c.panel), frames.at(c.frame), sidelaps.at(c.sidelap),
         outDir + QLatin1Char('/') + name + QStringLiteral(".jpg"));
    ++written;
  }
  std::cout << written << " configuration drawings\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vzdia-config-drawings CATALOG_DIR OUT_DIR\n";
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    DrawAll(argv[1], QString::fromLocal8Bit(argv[2]));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vzdia-config-drawings: " << e.what() << "\n";
    return 1;
  }
}
