#include "graphics/CadDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vzdia {

namespace {

// The drawing is cut into this many regions in each direction; a paint draws only the regions
// its window touches.
constexpr int kTiles = 16;
// Texts smaller than this many pixels are not drawn.
constexpr double kMinTextPixels = 4.0;
// Polylines smaller than this many pixels are drawn as one point.
constexpr double kMinShapePixels = 3.0;

// The size class of a polyline: sizes from 2^c to 2^(c+1) drawing units.
int SizeClass(double size) {
  if (!(size > 0)) return -1000;
  return static_cast<int>(std::floor(std::log2(size)));
}
constexpr double kLineSpacing = 5.0 / 3.0;  // of the text height, as CAD programs space lines

// A text's outline in drawing units relative to the lower left extents corner.
QPainterPath TextPath(const TCadText& text, double originX, double originY) {
  static const QFont font = [] {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(100);
    return f;
  }();
  static const QFontMetricsF metrics(font);
  const double capHeight = metrics.capHeight() > 0 ? metrics.capHeight() : metrics.ascent() * 0.7;
  const double s = text.Height / capHeight;
  const QStringList lines =
      QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size()))
          .split(QLatin1Char('\n'));
  const double spacing = text.Height * kLineSpacing;
  const double total = text.Height + (lines.size() - 1) * spacing;
  double firstBaseline = 0;
  switch (text.VAlign) {
    case 1:
      firstBaseline = (lines.size() - 1) * spacing + metrics.descent() * s;
      break;
    case 2:
      firstBaseline = total / 2 - text.Height;
      break;
    case 3:
      firstBaseline = -text.Height;
      break;
    default:
      break;
  }
  QPainterPath glyphs;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    QPainterPath line;
    line.addText(0, 0, font, lines[i]);
    const double width = metrics.horizontalAdvance(lines[i]) * s * text.WidthFactor;
    // Font units (y down) to text units (y up), aligned.
    QTransform place;
    place.translate(-width * text.HAlign / 2, firstBaseline - i * spacing);
    place.scale(s * text.WidthFactor, -s);
    glyphs.addPath(place.map(line));
  }
  QTransform toDrawing;
  toDrawing.translate(text.Position.X - originX, text.Position.Y - originY);
  toDrawing.rotate(text.Rotation);
  return toDrawing.map(glyphs);
}

}  // namespace

struct TCadDrawing::TTile {
  double Left = INFINITY, Bottom = INFINITY, Right = -INFINITY, Top = -INFINITY;
  double MaxTextHeight = 0;
  // Polylines by size class and colour, with the centres that stand for them when small.
  struct TShapes {
    QPainterPath Path;
    QPolygonF Centres;
  };
  std::map<int, std::map<std::uint32_t, TShapes>> Lines;
  std::map<std::uint32_t, QPainterPath> Texts;
  std::map<std::uint32_t, QPolygonF> Points;

  void Include(double x0, double y0, double x1, double y1) {
    Left = std::min(Left, x0);
    Bottom = std::min(Bottom, y0);
    Right = std::max(Right, x1);
    Top = std::max(Top, y1);
  }
  bool Touches(const QRectF& window) const {
    return Left <= window.x() + window.width() && Right >= window.x() &&
           Bottom <= window.y() + window.height() && Top >= window.y();
  }
};

TCadDrawing::TCadDrawing(TCadKind kind, TCadModel model) : kind_(kind), model_(std::move(model)) {}

TCadDrawing::~TCadDrawing() = default;

QColor TCadDrawing::PaintColor(std::uint32_t rgb) const {
  const QColor color = QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
  if (!gray_) return color;
  // Dark colours stay dark, light ones stay visible on the white plan.
  const int luma = qGray(color.rgb());
  const int level = 64 + luma * 112 / 255;
  return QColor(level, level, level);
}

void TCadDrawing::BuildTiles() const {
  built_ = true;
  tiles_.assign(kTiles * kTiles, {});
  const TCadExtents& e = model_.Extents;
  const double width = std::max(e.MaxX - e.MinX, 1e-12), height = std::max(e.MaxY - e.MinY, 1e-12);
  const auto tileOf = [&](double x, double y) -> TTile& {
    const int column = std::clamp(static_cast<int>((x - e.MinX) / width * kTiles), 0, kTiles - 1);
    const int row = std::clamp(static_cast<int>((y - e.MinY) / height * kTiles), 0, kTiles - 1);
    return tiles_[static_cast<std::size_t>(row * kTiles + column)];
  };
  for (const TCadPolyline& line : model_.Polylines) {
    if (line.Points.empty()) continue;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.Points.size() + 1));
    for (const TCadPoint& p : line.Points) {
      x0 = std::min(x0, p.X);
      y0 = std::min(y0, p.Y);
      x1 = std::max(x1, p.X);
      y1 = std::max(y1, p.Y);
      polygon.append(QPointF(p.X - e.MinX, p.Y - e.MinY));
    }
    if (line.Closed && line.Points.size() > 2) polygon.append(polygon.front());
    TTile& tile = tileOf((x0 + x1) / 2, (y0 + y1) / 2);
    tile.Include(x0 - e.MinX, y0 - e.MinY, x1 - e.MinX, y1 - e.MinY);
    TTile::TShapes& shapes = tile.Lines[SizeClass(std::max(x1 - x0, y1 - y0))][line.Rgb];
    shapes.Path.addPolygon(polygon);
    shapes.Centres.append(QPointF((x0 + x1) / 2 - e.MinX, (y0 + y1) / 2 - e.MinY));
  }
  for (const TCadPolyline& point : model_.Points) {
    const TCadPoint& p = point.Points.front();
    TTile& tile = tileOf(p.X, p.Y);
    tile.Include(p.X - e.MinX, p.Y - e.MinY, p.X - e.MinX, p.Y - e.MinY);
    tile.Points[point.Rgb].append(QPointF(p.X - e.MinX, p.Y - e.MinY));
  }
  for (const TCadText& text : model_.Texts) {
    const QPainterPath path = TextPath(text, e.MinX, e.MinY);
    if (path.isEmpty()) continue;
    const QRectF box = path.boundingRect();
    TTile& tile = tileOf(text.Position.X, text.Position.Y);
    tile.Include(box.left(), box.top(), box.right(), box.bottom());
    tile.MaxTextHeight = std::max(tile.MaxTextHeight, text.Height);
    tile.Texts[text.Rgb].addPath(path);
  }
}

void TCadDrawing::Paint(QPainter& painter, const QRectF& source, const QRectF& target) const {
  if (!(source.width() > 0) || !(target.width() > 0) || !(target.height() > 0)) return;
  const double k = target.width() / source.width();
  if (!std::isfinite(k) || k <= 0) return;
  if (!built_) BuildTiles();
  // x_pixel = k x + dx, y_pixel = -k y + dy: y runs upward in the drawing. As on the plan,
  // the bottom edge lies on the target's last pixel row, and the right and top edges are drawn
  // on the pixels just beyond the target.
  const QTransform map(k, 0, 0, -k, target.left() - source.x() * k,
                       target.top() + target.height() - 1 + source.y() * k);
  painter.save();
  painter.setClipRect(target.adjusted(0, -1, 1, 0), Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setWorldTransform(map, true);
  painter.setBrush(Qt::NoBrush);
  QPen pen;
  pen.setWidth(0);  // one pixel at every scale
  pen.setCosmetic(true);
  for (const TTile& tile : tiles_) {
    if (!tile.Touches(source)) continue;
    for (const auto& [sizeClass, byColour] : tile.Lines) {
      // The largest of the class is 2^(class + 1) units.
      const bool small = std::ldexp(k, sizeClass + 1) < kMinShapePixels;
      for (const auto& [rgb, shapes] : byColour) {
        pen.setColor(PaintColor(rgb));
        painter.setPen(pen);
        if (small) {
          painter.drawPoints(shapes.Centres);
        } else {
          painter.drawPath(shapes.Path);
        }
      }
    }
    for (const auto& [rgb, points] : tile.Points) {
      pen.setColor(PaintColor(rgb));
      painter.setPen(pen);
      painter.drawPoints(points);
    }
    if (tile.MaxTextHeight * k >= kMinTextPixels) {
      painter.setPen(Qt::NoPen);
      for (const auto& [rgb, path] : tile.Texts) painter.fillPath(path, PaintColor(rgb));
    }
  }
  painter.restore();
}

void PaintCadImage(QPainter& painter, const ICadImage& image, const QRectF& source,
                   const QRectF& target) {
  if (const auto* drawing = dynamic_cast<const TCadDrawing*>(&image))
    drawing->Paint(painter, source, target);
}

void PaintCadFitted(QPainter& painter, const ICadImage& image, const QRectF& rect) {
  const TCadExtents e = image.Extents();
  const double width = e.MaxX - e.MinX, height = e.MaxY - e.MinY;
  if (!(width > 0) && !(height > 0)) return;
  const double k = std::min(width > 0 ? rect.width() / width : INFINITY,
                            height > 0 ? rect.height() / height : INFINITY);
  if (!std::isfinite(k) || k <= 0) return;
  const QSizeF size(std::max(width, 1e-9) * k, std::max(height, 1e-9) * k);
  const QRectF target(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2,
                      size.width(), size.height());
  PaintCadImage(painter, image, QRectF(0, 0, size.width() / k, size.height() / k), target);
}

}  // namespace vzdia
