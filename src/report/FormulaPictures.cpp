/*
 * Loads formula pictures from compiled-in SVG resources and keeps one renderer per name. Lookups,
 * measurements and painting all go through Renderer under one recursive mutex. PaintFormula either
 * renders directly or, while a TPdfFormulaForms is current, hands the formula to it as a
 * placeholder. FormulaPdfContent renders a picture once onto an outline device, whose engine
 * records every fill and stroke as paths. It then writes those paths as PDF path operators in a
 * unit square and caches the text per name.
 */
#include "report/FormulaPictures.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRecursiveMutex>
#include <QSvgRenderer>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "report/PdfFormulaForms.h"

// The formula resources are compiled into this library (formulas.qrc); registering them here
// links them into exactly the programs that draw formulas.
static void RegisterFormulaResources() {
  // Kept in a plain function outside the namespace, because Qt's resource macro must be called
  // outside any namespace.
  Q_INIT_RESOURCE(formulas);
}

namespace vzdia {

namespace {

// Guards the renderers: reports may be laid out and painted on any thread. Held while a
// renderer is looked up, measured or renders.
QRecursiveMutex& RendererMutex() {
  static QRecursiveMutex mutex;
  return mutex;
}

// Loaded SVG renderers by name; none for a name without a resource. The caller holds
// RendererMutex.
QSvgRenderer* Renderer(const QString& name) {
  // A function-local static runs the registration only once, before the first resource lookup.
  static const bool registered = (RegisterFormulaResources(), true);
  (void)registered;
  // Names without a valid resource are cached as null, so a missing picture is probed only once.
  static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
  auto found = cache.find(name);
  if (found == cache.end()) {
    std::shared_ptr<QSvgRenderer> renderer;
    const QString path = QStringLiteral(":/formulas/") + name + QStringLiteral(".svg");
    if (!name.isEmpty() && QFile::exists(path)) {
      renderer = std::make_shared<QSvgRenderer>(path);
      // An SVG that fails to parse is treated the same as a missing one.
      if (!renderer->isValid()) renderer.reset();
    }
    found = cache.insert(name, renderer);
  }
  return found->get();
}

// A paint device that keeps what is painted on it as filled outlines in device coordinates
// (strokes as the outlines of the stroke).
class TOutlineEngine : public QPaintEngine {
 public:
  // Claims every feature, so QPainter passes paths, fills and transforms to this engine instead of
  // emulating them.
  TOutlineEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  // Keeps only the transform, brush and pen; the later draw calls map and colour their paths with
  // these.
  void updateState(const QPaintEngineState& changed) override {
    const QPaintEngine::DirtyFlags flags = changed.state();
    if (flags & DirtyTransform) transform_ = changed.transform();
    if (flags & DirtyBrush) brush_ = changed.brush();
    if (flags & DirtyPen) pen_ = changed.pen();
  }
  // A path with a brush becomes a filled outline; the pen then adds its own outline or hairline on
  // top.
  void drawPath(const QPainterPath& path) override {
    if (brush_.style() != Qt::NoBrush)
      Outlines.push_back({transform_.map(path), brush_.color(), false, QRectF()});
    Stroke(path);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 2) return;
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    // A polyline is only stroked, never filled, so it skips closing the subpath.
    if (mode == PolylineMode) {
      Stroke(path);
      return;
    }
    path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(path);
  }
  // Rectangles stay rectangles (viewers keep a thin one, a fraction bar, visible).
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      QPainterPath path;
      path.addRect(rects[i]);
      // Only a transform that at most scales and translates keeps a rectangle axis-aligned, so
      // only then is its mapped extent recorded. A rotated or sheared one goes through drawPath as
      // a plain path.
      if (brush_.style() != Qt::NoBrush && transform_.type() <= QTransform::TxScale) {
        Outlines.push_back({transform_.map(path), brush_.color(), false,
                            transform_.mapRect(rects[i]).normalized()});
        Stroke(path);
      } else {
        drawPath(path);
      }
    }
  }
  // Raster images leave no outline, so they are absent from the PDF content.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

  // A filled outline, or a hairline (the thinnest line the device draws) along the path.
  struct TOutline {
    QPainterPath Path;
    QColor Colour;
    bool Hairline = false;
    QRectF Rect;  // a filled rectangle: its extent
  };
  std::vector<TOutline> Outlines;

 private:
  // A zero-width or cosmetic pen has no area to outline and is kept as a hairline path instead. A
  // wider pen is turned into its filled stroke shape, using the winding rule so that overlapping
  // parts stay filled.
  void Stroke(const QPainterPath& path) {
    if (pen_.style() == Qt::NoPen) return;
    if (pen_.widthF() <= 0 || pen_.isCosmetic()) {
      Outlines.push_back({transform_.map(path), pen_.color(), true, QRectF()});
      return;
    }
    QPainterPath stroke = QPainterPathStroker(pen_).createStroke(path);
    stroke.setFillRule(Qt::WindingFill);
    Outlines.push_back({transform_.map(stroke), pen_.color(), false, QRectF()});
  }

  QTransform transform_;
  QBrush brush_;
  QPen pen_;
};

class TOutlineDevice : public QPaintDevice {
 public:
  explicit TOutlineDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  TOutlineEngine& Engine() { return engine_; }

 protected:
  // Reports 72 dots per inch, so one device unit is one point. For example, a width of 1000 is
  // reported as 353 mm.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        return qRound(size_.width() * 25.4 / 72);
      case PdmHeightMM:
        return qRound(size_.height() * 25.4 / 72);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 72;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  QSize size_;
  mutable TOutlineEngine engine_;
};

QByteArray PdfNumber(double value) {
  QByteArray text = QByteArray::number(value, 'f', 5);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text == "-0" ? QByteArray("0") : text;
}

}  // namespace

// For example, "FOR_B" with SI units becomes "FOR_B_SI" only if that picture exists; otherwise the
// unitless name is kept.
QString FormulaInUnits(const QString& name, bool imperial) {
  if (imperial || name.isEmpty() || name.endsWith(QStringLiteral("_SI"))) return name;
  const QString twin = name + QStringLiteral("_SI");
  return HasFormulaPicture(twin) ? twin : name;
}

bool HasFormulaPicture(const QString& name) {
  const QMutexLocker lock(&RendererMutex());
  return Renderer(name) != nullptr;
}

// The viewbox is read in thousandths, so a viewbox 2400 by 800 gives 2.4 by 0.8. An unknown name
// gives an empty size.
QSizeF FormulaSizeEm(const QString& name) {
  const QMutexLocker lock(&RendererMutex());
  QSvgRenderer* renderer = Renderer(name);
  if (renderer == nullptr) return {};
  const QRectF box = renderer->viewBoxF();
  return {box.width() / 1000.0, box.height() / 1000.0};
}

void PaintFormula(QPainter& painter, const QString& name, const QRectF& rect) {
  QMutexLocker lock(&RendererMutex());
  QSvgRenderer* renderer = Renderer(name);
  if (renderer == nullptr || rect.isEmpty()) return;
  const QRectF box = renderer->viewBoxF();
  if (box.isEmpty()) return;
  // The picture fits inside rect with its aspect ratio kept, left-aligned and vertically centred.
  // For example, rect 100 by 50 with viewbox 2000 by 500 gives scale 0.05, size 100 by 25 and a
  // top offset of 12.5.
  const double scale = std::min(rect.width() / box.width(), rect.height() / box.height());
  const QSizeF size(box.width() * scale, box.height() * scale);
  const QRectF target(QPointF(rect.left(), rect.top() + (rect.height() - size.height()) / 2), size);
  if (TPdfFormulaForms* forms = TPdfFormulaForms::Current()) {
    lock.unlock();  // the forms take the formula's content, which renders
    forms->PaintPlaceholder(painter, name, target);
    return;
  }
  renderer->render(&painter, target);
}

QByteArray FormulaPdfContent(const QString& name) {
  // A cache separate from the renderers, holding one entry per name, including an empty one for a
  // missing picture. It is locked before RendererMutex.
  static QMutex mutex;
  static QHash<QString, QByteArray> cache;
  const QMutexLocker lock(&mutex);
  const auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  QByteArray content;
  const QMutexLocker rendering(&RendererMutex());
  QSvgRenderer* renderer = Renderer(name);
  const QRectF box = renderer != nullptr ? renderer->viewBoxF() : QRectF();
  if (!box.isEmpty()) {
    // Rendered at the viewbox's own size, so recorded coordinates run from 0 to the viewbox width
    // and height.
    TOutlineDevice device(box.size().toSize() + QSize(1, 1));
    {
      QPainter painter(&device);
      renderer->render(&painter, QRectF(QPointF(0, 0), box.size()));
    }
    // "q" and "Q" save and restore the graphics state, and "0 w" sets the thinnest line width for
    // the hairlines.
    content = "q\n0 w\n";
    // Fill ("rg") and stroke ("RG") colours are tracked separately and written only when they
    // change from the previous outline of the same kind.
    QColor fillColour, strokeColour;
    auto colour = [](const QColor& c, const char* op) {
      return PdfNumber(c.redF()) + ' ' + PdfNumber(c.greenF()) + ' ' + PdfNumber(c.blueF()) + ' ' +
             op + '\n';
    };
    for (const auto& outline : device.Engine().Outlines) {
      const QPainterPath& path = outline.Path;
      if (path.isEmpty()) continue;
      QColor& current = outline.Hairline ? strokeColour : fillColour;
      if (outline.Colour != current) {
        current = outline.Colour;
        content += colour(current, outline.Hairline ? "RG" : "rg");
      }
      auto point = [&](const QPointF& p) {
        // Divides by the viewbox size and flips y, so the picture occupies the unit square with
        // PDF's upward y axis.
        return PdfNumber(p.x() / box.width()) + ' ' + PdfNumber(1.0 - p.y() / box.height());
      };
      if (!outline.Rect.isEmpty()) {
        const QRectF& r = outline.Rect;
        // Qt's bottomLeft is the corner with the largest y, which after the flip becomes the
        // lower-left corner that "re" expects.
        content += point(r.bottomLeft()) + ' ' + PdfNumber(r.width() / box.width()) + ' ' +
                   PdfNumber(r.height() / box.height()) + " re\nf\n";
        continue;
      }
      for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
          content += point(e) + " m\n";
        } else if (e.isLineTo()) {
          content += point(e) + " l\n";
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
          content += point(e) + ' ' + point(path.elementAt(i + 1)) + ' ' +
                     point(path.elementAt(i + 2)) + " c\n";
          i += 2;
        }
      }
      // Hairlines are stroked. Fills use the even-odd operator "f*" for odd-even paths and the
      // nonzero "f" otherwise.
      content += outline.Hairline ? "S\n" : path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
    }
    content += "Q\n";
  }
  cache.insert(name, content);
  return content;
}

}  // namespace vzdia
