#include "report/FormulaPictures.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QSvgRenderer>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "report/PdfFormulaForms.h"

// The formula resources are compiled into this library (formulas.qrc); registering them here
// links them into exactly the programs that draw formulas.
static void RegisterFormulaResources() {
  Q_INIT_RESOURCE(formulas);
}

namespace vzdia {

namespace {

const char* const kSdi = "SDI DDM, Third Edition";
const char* const kSdiAppendixVI = "SDI DDM, Third Edition, Appendix VI";
const char* const kSdiBuckling = "SDI DDM, Third Edition (Eq. 2.3-3)";
const char* const kSdiInsulating = "SDI DDM, Third Edition (Eq. 5.2-1)";
const char* const kSdiStructural = "SDI DDM, Third Edition (Eq. 5.3-1)";
const char* const kSdiInteraction = "SDI DDM, Third Edition, section 4.10";
const char* const kNasPullOut = "SDI DDM, Third Edition, NAS 2001 section E.2.2.2";
const char* const kNasPullOver = "SDI DDM, Third Edition, NAS 2001 section E.4.4";
const char* const kVlmTable8 = "Orvel VLM Supplement 2009, Table 8";
const char* const kVlmTable9 = "Orvel VLM Supplement 2009, Table 9";
const char* const kVlmTable12 = "Orvel VLM Supplement 2009, Table 12";
const char* const kVlmTensile = "Orvel VLM Supplement 2009, Section 1.2.3 and 1.3.3";

TFormulaChoice Choice(const QString& picture, const char* reference) {
  return {picture, QString::fromLatin1(reference)};
}

// "PREFIX" n, with "_SI" when not imperial.
QString Numbered(const char* prefix, int n, bool imperial) {
  return QString::fromLatin1(prefix) + QString::number(n) +
         (imperial ? QString() : QStringLiteral("_SI"));
}

bool Correlated(const TZone& zone) {
  return zone.DesignResult() != nullptr && zone.DesignResult()->CorrelationUsed;
}

bool Solved(const TZone& zone) {
  return zone.HasSolution() && zone.DesignResult() != nullptr;
}

// Loaded SVG renderers by name; none for a name without a resource.
QSvgRenderer* Renderer(const QString& name) {
  static const bool registered = (RegisterFormulaResources(), true);
  (void)registered;
  static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
  auto found = cache.find(name);
  if (found == cache.end()) {
    std::shared_ptr<QSvgRenderer> renderer;
    const QString path = QStringLiteral(":/formulas/") + name + QStringLiteral(".svg");
    if (!name.isEmpty() && QFile::exists(path)) {
      renderer = std::make_shared<QSvgRenderer>(path);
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
  TOutlineEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& changed) override {
    const QPaintEngine::DirtyFlags flags = changed.state();
    if (flags & DirtyTransform) transform_ = changed.transform();
    if (flags & DirtyBrush) brush_ = changed.brush();
    if (flags & DirtyPen) pen_ = changed.pen();
  }
  void drawPath(const QPainterPath& path) override {
    if (brush_.style() != Qt::NoBrush)
      Outlines.push_back({transform_.map(path), brush_.color(), false, QRectF()});
    Stroke(path);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 2) return;
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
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
      if (brush_.style() != Qt::NoBrush && transform_.type() <= QTransform::TxScale) {
        Outlines.push_back({transform_.map(path), brush_.color(), false,
                            transform_.mapRect(rects[i]).normalized()});
        Stroke(path);
      } else {
        drawPath(path);
      }
    }
  }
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

QString FormulaName(const char* name, bool imperial) {
  return QString::fromLatin1(name) + (imperial ? QString() : QStringLiteral("_SI"));
}

TFormulaChoice SelectQf(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_FFS_VZC"), kVlmTable8);
  const int n = zone.FrameFastener()->EqFastStrength_ID;
  switch (n) {
    case 1:
      return Choice(Numbered("FOR_FFS_", n, imperial), kSdiAppendixVI);
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
      return Choice(Numbered("FOR_FFS_", n, imperial), kSdi);
    default:
      return {};
  }
}

TFormulaChoice SelectQs(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.SidelapFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_SCS_VZC"), kVlmTable8);
  const int n = zone.SidelapFastener()->EqFastStrength_ID;
  if (n >= 15 && n <= 17) return Choice(Numbered("FOR_SCS_", n, imperial), kSdi);
  return {};
}

TFormulaChoice SelectSf(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_FFF_VZC"), kVlmTable9);
  const int n = zone.FrameFastener()->EqFlexFactor_ID;
  if (n >= 1 && n <= 4) return Choice(Numbered("FOR_FFF_", n, imperial), kSdi);
  return {};
}

TFormulaChoice SelectSs(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.SidelapFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_SCF_VZC"), kVlmTable9);
  const int n = zone.SidelapFastener()->EqFlexFactor_ID;
  if (n == 2 || n == 6 || n == 8) return Choice(Numbered("FOR_SCF_", n, imperial), kSdi);
  return {};
}

TFormulaChoice SelectTnf(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_NTR_VZC"), kVlmTensile);
  const int n = zone.FrameFastener()->EqNomTensileRes_ID;
  switch (n) {
    case 1:
      return Choice(Numbered("FOR_NTR_", n, imperial), kNasPullOut);
    case 2:
      // The smaller of pull-out and pull-over: the same in both unit systems.
      return Choice(Numbered("FOR_NTR_", n, true), kNasPullOver);
    case 3:
      return Choice(Numbered("FOR_NTR_", n, imperial), kSdi);
    default:
      return {};
  }
}

TFormulaChoice SelectSnb(const TZone& zone, bool imperial) {
  if (!Solved(zone)) return {};
  if (zone.DesignResult()->TriServBucklingUsed) {
    return Choice(FormulaName("FOR_S_NB_TSB", imperial), kVlmTable12);
  }
  return Choice(FormulaName("FOR_S_NB", imperial), kSdiBuckling);
}

TFormulaChoice SelectInteraction(std::uint8_t designMethod, const TZone& zone) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  const bool weld = zone.FrameFastener()->IsWeld != 0;
  switch (designMethod) {
    case 0:
      return Choice(weld ? QStringLiteral("FOR_INT_W_LRFD") : QStringLiteral("FOR_INT_NS_LRFD"),
                    kSdiInteraction);
    case 1:
      return Choice(weld ? QStringLiteral("FOR_INT_W_ASD") : QStringLiteral("FOR_INT_NS_ASD"),
                    kSdiInteraction);
    default:
      return Choice(QString(), kSdiInteraction);
  }
}

TFormulaChoice SelectSnCo(const TDeck& deck, bool imperial) {
  switch (deck.FillMaterial()) {
    case 0:
      return Choice(FormulaName("FOR_SN_FMTYPE1", imperial), kSdiInsulating);
    case 1:
      return Choice(FormulaName("FOR_SN_FMTYPE2", imperial), kSdiInsulating);
    case 2:
      return Choice(FormulaName("FOR_SN_FMLWSC", imperial), kSdiStructural);
    case 3:
      return Choice(FormulaName("FOR_SN_FMNWSC", imperial), kSdiStructural);
    default:
      return {};
  }
}

QString ConfigDrawingName(const TArea& area, const TZone& zone) {
  if (!zone.HasSolution() || area.DeckPanel() == nullptr || zone.FrameFastener() == nullptr ||
      zone.SidelapFastener() == nullptr) {
    return {};
  }
  return QStringLiteral("CFG_%1_%2_%3_%4")
      .arg(area.SupportType() == 1 ? 1 : 0)
      .arg(area.DeckPanel()->ID)
      .arg(zone.FrameFastener()->ID)
      .arg(zone.SidelapFastener()->ID);
}

QStringList FormulaPictureNames() {
  QStringList names;
  auto withTwins = [&](const char* prefix, std::initializer_list<int> numbers) {
    for (int n : numbers) names << Numbered(prefix, n, true) << Numbered(prefix, n, false);
  };
  withTwins("FOR_FFS_", {1, 2, 4, 5, 6, 7});
  withTwins("FOR_SCS_", {15, 16, 17});
  withTwins("FOR_FFF_", {1, 2, 3, 4});
  withTwins("FOR_SCF_", {2, 6, 8});
  withTwins("FOR_NTR_", {1, 3});
  // Pictures without units (the same in both systems) have no SI twin.
  for (const char* n :
       {"FOR_FFS_VZC", "FOR_SCS_VZC", "FOR_FFF_VZC", "FOR_SCF_VZC", "FOR_NTR_2", "FOR_NTR_VZC",
        "FOR_INT_NS_LRFD", "FOR_INT_NS_ASD", "FOR_INT_W_LRFD", "FOR_INT_W_ASD", "FOR_ALPHA_S",
        "FOR_B", "FOR_D_01", "FOR_D_02", "FOR_D_03", "FOR_FW", "FOR_G_SIMPL"}) {
    names << QString::fromLatin1(n);
  }
  for (const char* n :
       {"FOR_S_NB",      "FOR_S_NB_TSB",  "FOR_LAMBDA", "FOR_SN_FMTYPE1", "FOR_SN_FMTYPE2",
        "FOR_SN_FMLWSC", "FOR_SN_FMNWSC", "FOR_G_CF",   "FOR_G_CF_SIMPL", "FOR_E_PC",
        "FOR_FWO",       "FOR_G",         "FOR_K1",     "FOR_PNOT",       "FOR_PNOV",
        "FOR_S_NC",      "FOR_S_NE",      "FOR_S_NI",   "FOR_TN",         "FOR_XE2",
        "FOR_XP2"}) {
    names << FormulaName(n, true) << FormulaName(n, false);
  }
  return names;
}

QString FormulaInUnits(const QString& name, bool imperial) {
  if (imperial || name.isEmpty() || name.endsWith(QStringLiteral("_SI"))) return name;
  const QString twin = name + QStringLiteral("_SI");
  return HasFormulaPicture(twin) ? twin : name;
}

bool HasFormulaPicture(const QString& name) {
  return Renderer(name) != nullptr;
}

QSizeF FormulaSizeEm(const QString& name) {
  QSvgRenderer* renderer = Renderer(name);
  if (renderer == nullptr) return {};
  const QRectF box = renderer->viewBoxF();
  return {box.width() / 1000.0, box.height() / 1000.0};
}

void PaintFormula(QPainter& painter, const QString& name, const QRectF& rect) {
  QSvgRenderer* renderer = Renderer(name);
  if (renderer == nullptr || rect.isEmpty()) return;
  const QRectF box = renderer->viewBoxF();
  if (box.isEmpty()) return;
  const double scale = std::min(rect.width() / box.width(), rect.height() / box.height());
  const QSizeF size(box.width() * scale, box.height() * scale);
  const QRectF target(QPointF(rect.left(), rect.top() + (rect.height() - size.height()) / 2), size);
  if (TPdfFormulaForms* forms = TPdfFormulaForms::Current()) {
    forms->PaintPlaceholder(painter, name, target);
    return;
  }
  renderer->render(&painter, target);
}

QByteArray FormulaPdfContent(const QString& name) {
  static QMutex mutex;
  static QHash<QString, QByteArray> cache;
  const QMutexLocker lock(&mutex);
  const auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  QByteArray content;
  QSvgRenderer* renderer = Renderer(name);
  const QRectF box = renderer != nullptr ? renderer->viewBoxF() : QRectF();
  if (!box.isEmpty()) {
    TOutlineDevice device(box.size().toSize() + QSize(1, 1));
    {
      QPainter painter(&device);
      renderer->render(&painter, QRectF(QPointF(0, 0), box.size()));
    }
    content = "q\n0 w\n";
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
        return PdfNumber(p.x() / box.width()) + ' ' + PdfNumber(1.0 - p.y() / box.height());
      };
      if (!outline.Rect.isEmpty()) {
        const QRectF& r = outline.Rect;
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
      content += outline.Hairline ? "S\n" : path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
    }
    content += "Q\n";
  }
  cache.insert(name, content);
  return content;
}

}  // namespace vzdia
