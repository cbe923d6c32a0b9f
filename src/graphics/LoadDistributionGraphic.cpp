/*
 * Lays out and paints a bar chart of the per-zone loads of an area, either net uplift or design
 * shear, and keeps it as a cached image. LayoutLoadDistribution turns the area, a pixel size and
 * text metrics into positions for the baseline, zone marks, labels and bars. PaintLoadDistribution
 * draws that layout with a style. TLoadDistributionGraphic holds the area, mode, size and style,
 * and paints into picture_ through Redraw. It repaints only when the flat vector of all inputs
 * differs from paintedFrom_, and calls OnChange after each Redraw when it is set.
 */
#include "graphics/LoadDistributionGraphic.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vzdia {

namespace {

// To the nearest integer, halves to the even one.
int RoundEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// Uplift mode reads NetUplift; every other kind reads DesignShearLoad.
double ZoneLoad(const TZone& zone, TLoadKind kind) {
  return kind == TLoadKind::Uplift ? zone.NetUplift() : zone.DesignShearLoad();
}

TLoadTextMetrics MetricsOf(const QFont& font) {
  const QFontMetrics fm(font);
  TLoadTextMetrics metrics;
  metrics.XWidth = fm.horizontalAdvance(QStringLiteral("X"));
  metrics.LHeight = fm.height();
  // ZeroHeight takes the full line height, so the band B reserved under the chart is one and a
  // half lines.
  metrics.ZeroHeight = fm.height();
  // The lambda holds its own copy of the metrics, so TextWidth stays usable after this function
  // returns.
  metrics.TextWidth = [fm](const QString& text) { return fm.horizontalAdvance(text); };
  return metrics;
}

}  // namespace

TLoadDistributionLayout LayoutLoadDistribution(const TArea* area, TLoadKind kind, QSize size,
                                               const TLoadTextMetrics& metrics) {
  TLoadDistributionLayout layout;
  // The negated comparisons also reject NaN sizes; the layout is returned before Empty is cleared.
  if (!area || !(area->Length() > 0) || !(area->Width() > 0)) return layout;
  const double extent = area->ZoneExtent();
  const int W = size.width(), H = size.height();
  // For example, a line height of 13 gives B = 13 + 6 = 19 px for the labels under the baseline.
  const int B = metrics.LHeight + metrics.ZeroHeight / 2;
  const int wX = metrics.XWidth;
  layout.Empty = false;
  layout.BaseY = H - B - 5;
  layout.BaseRight = W - wX - 8;
  layout.MarkTop = H - B - 10;
  layout.MarkBottom = H - B;
  layout.Axis = area->ZoneOrientation() == zoAlongWidth ? QStringLiteral("Y") : QStringLiteral("X");
  layout.AxisAt = QPoint(W - wX, H - B - B / 2 - 3);
  // Maps the whole zone extent onto the width left of the axis letter and an 8 px margin; W 200,
  // wX 8 and extent 12 give 184 / 12 ≈ 15.3 px per unit.
  layout.Scale = (W - wX - 8) / extent;

  double maxLoad = 0;
  for (int i = 0; i < area->ZoneCount(); ++i) {
    maxLoad = std::max(maxLoad, ZoneLoad(area->Zones(i), kind));
  }
  const int barBottom = H - B - 15;
  const int lWidth = metrics.TextWidth ? metrics.TextWidth(QStringLiteral("L")) : 0;
  int x = 0;
  for (int i = 0; i < area->ZoneCount(); ++i) {
    const TZone& zone = area->Zones(i);
    TLoadZoneShape shape;
    const int w = RoundEven(zone.Length() * layout.Scale);
    // A zone that would reach the right edge is pulled left so it ends at W - 1; W 200, x 190 and
    // w 15 give x = 184, overlapping the zone before it.
    if (x + w >= W) x = W - w - 1;
    shape.Left = x;
    shape.Width = w;
    shape.Number = QString::number(i + 1);
    const int T = metrics.TextWidth ? metrics.TextWidth(QStringLiteral("L") + shape.Number) : 0;
    // Centres "L" plus the zone number under the zone, using the combined text width T.
    shape.LabelAt = QPoint(RoundEven(x + w / 2.0 - T / 2.0), H - B);
    // The number follows the "L", half a zero height lower, as a subscript.
    shape.NumberAt = QPoint(shape.LabelAt.x() + lWidth, H - B + metrics.ZeroHeight / 2);
    const double load = ZoneLoad(zone, kind);
    // Zones with zero or negative load, or charts whose loads are all non-positive, get no bar.
    if (maxLoad > 0 && load > 0) {
      shape.HasBar = true;
      // The largest load reaches the top of the picture; load 3 against a maximum of 6 with
      // barBottom 150 gives top = 150 - 75 = 75.
      const int top = barBottom - RoundEven(load * barBottom / maxLoad);
      shape.Bar = QRect(QPoint(x, top), QPoint(x + w, barBottom));
    }
    layout.Zones.push_back(shape);
    x += w;
  }
  return layout;
}

QFont TLoadDistributionStyle::DefaultFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

TLoadDistributionStyle TLoadDistributionStyle::For(TLoadKind kind) {
  TLoadDistributionStyle style;
  // Uplift bars are red; other kinds keep the style's default load colour.
  if (kind == TLoadKind::Uplift) style.Load = QColor(255, 0, 0);
  return style;
}

namespace {

// Diagonal hatching at a spacing of 1.8 mm and lines of 0.25 mm on the painter's device, so
// that it reads as hatching on a screen, in a PDF viewed at 50 to 150 dpi and in print alike
// (a brush pattern is drawn in device pixels and becomes a fine mesh at print resolution).
void PaintHatching(QPainter& painter, const QRect& rect, const QColor& color) {
  const QPaintDevice* device = painter.device();
  // Without a device 96 dpi is assumed, giving about 3.78 px per mm, a step of about 6.8 px and a
  // 1 px pen.
  const double perMm = (device != nullptr ? device->logicalDpiX() : 96) / 25.4;
  const double step = std::max(4.0, 1.8 * perMm);
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setPen(QPen(color, std::max(1.0, 0.25 * perMm)));
  const double h = rect.height();
  // Starting one height left of the rectangle lets the 45° lines also cover its lower-left corner;
  // the clip trims what lies outside.
  for (double x = rect.left() - h; x <= rect.right() + step; x += step) {
    painter.drawLine(QPointF(x, rect.bottom() + 1), QPointF(x + h + 1, rect.top()));
  }
  painter.restore();
}

}  // namespace

void PaintLoadDistribution(QPainter& painter, const TArea* area, TLoadKind kind, const QRect& rect,
                           const TLoadDistributionStyle& style) {
  painter.save();
  // Layout coordinates start at the picture's origin, so they are shifted to the rectangle's
  // corner.
  painter.translate(rect.topLeft());
  painter.fillRect(QRect(QPoint(0, 0), rect.size()), style.Background);
  painter.setFont(style.Font);
  const TLoadDistributionLayout layout =
      LayoutLoadDistribution(area, kind, rect.size(), MetricsOf(painter.font()));
  if (!layout.Empty) {
    const QFontMetrics fm(painter.font());
    const QPen linePen(style.Line, 0);
    painter.setPen(linePen);
    painter.drawLine(0, layout.BaseY, layout.BaseRight, layout.BaseY);
    painter.drawLine(0, layout.MarkTop, 0, layout.MarkBottom);
    // Layout points are top-left corners; adding the ascent turns them into the baseline drawText
    // expects, and the line pen is restored afterwards.
    auto text = [&](QPoint topLeft, const QString& s) {
      painter.setPen(style.Text);
      painter.drawText(topLeft + QPoint(0, fm.ascent()), s);
      painter.setPen(linePen);
    };
    text(layout.AxisAt, layout.Axis);
    for (const TLoadZoneShape& zone : layout.Zones) {
      const int markX = zone.Left + zone.Width;
      painter.drawLine(markX, layout.MarkTop, markX, layout.MarkBottom);
      text(zone.LabelAt, QStringLiteral("L"));
      text(zone.NumberAt, zone.Number);
      if (zone.HasBar) {
        // The rectangle covers [left, right) x [top, bottom) as the picture's pixel grid.
        const QRect bar = zone.Bar.adjusted(0, 0, -1, -1);
        PaintHatching(painter, bar, style.Load);
        painter.setPen(QPen(style.Load, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar);
        painter.setPen(linePen);
      }
    }
  }
  painter.restore();
}

TLoadDistributionGraphic::TLoadDistributionGraphic(TArea* area, TLoadKind kind)
    : kind_(kind), style_(TLoadDistributionStyle::For(kind)) {
  SetArea(area);
  if (!area) Redraw();
}

TLoadDistributionGraphic::~TLoadDistributionGraphic() = default;

void TLoadDistributionGraphic::SetArea(TArea* area) {
  area_ = area;
  Redraw();
}

void TLoadDistributionGraphic::ForgetArea() {
  area_ = nullptr;
  Redraw();
}

void TLoadDistributionGraphic::SetMode(TLoadKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  Redraw();
}

void TLoadDistributionGraphic::SetWidth(int width) {
  SetSize(QSize(width, size_.height()));
}

void TLoadDistributionGraphic::SetHeight(int height) {
  SetSize(QSize(size_.width(), height));
}

void TLoadDistributionGraphic::SetSize(QSize size) {
  // Negative sizes are clamped to zero, and an unchanged size does not repaint.
  size = size.expandedTo(QSize(0, 0));
  if (size == size_) return;
  size_ = size;
  Redraw();
}

void TLoadDistributionGraphic::SetColor(int which, const QColor& color) {
  // 0 selects the background, 1 the load colour and any other value the line colour; the text
  // colour is not reachable here.
  QColor& target = which == 0 ? style_.Background : which == 1 ? style_.Load : style_.Line;
  target = color;
  Redraw();
}

void TLoadDistributionGraphic::Draw(QPainter& painter) const {
  painter.drawImage(QPoint(0, 0), picture_);
}

std::vector<double> TLoadDistributionGraphic::PictureInputs() const {
  // Every value the picture depends on, flattened to doubles; 32-bit rgba values are exact in a
  // double, so comparing vectors catches any change.
  std::vector<double> inputs = {double(size_.width()),           double(size_.height()),
                                double(static_cast<int>(kind_)), double(style_.Background.rgba()),
                                double(style_.Load.rgba()),      double(style_.Line.rgba()),
                                double(style_.Text.rgba())};
  if (area_) {
    inputs.insert(inputs.end(), {area_->Length(), area_->Width(), double(area_->ZoneOrientation()),
                                 double(area_->ZoneCount())});
    for (int i = 0; i < area_->ZoneCount(); ++i) {
      const TZone& zone = area_->Zones(i);
      inputs.insert(inputs.end(), {zone.Length(), ZoneLoad(zone, kind_)});
    }
  }
  return inputs;
}

void TLoadDistributionGraphic::Refresh() {
  // Picks up area changes made without a setter call, repainting only when some input differs.
  if (PictureInputs() != paintedFrom_) Redraw();
}

void TLoadDistributionGraphic::Redraw() {
  std::vector<double> inputs = PictureInputs();
  // A zero width or height drops the image, and Draw then has nothing to show.
  if (size_.isEmpty()) {
    picture_ = QImage();
  } else if (inputs != paintedFrom_ || picture_.isNull()) {
    // The image is reallocated only when the size changes; otherwise the background fill paints
    // over the old picture.
    if (picture_.size() != size_) picture_ = QImage(size_, QImage::Format_RGB32);
    QPainter painter(&picture_);
    PaintLoadDistribution(painter, area_, kind_, QRect(QPoint(0, 0), size_), style_);
  }
  paintedFrom_ = std::move(inputs);
  if (OnChange) OnChange(*this);
}

}  // namespace vzdia
