#pragma once

// The load distribution graphic of a deck area: the zones side by side along the area, each a
// hatched bar whose height follows the zone's design shear (lateral) or net uplift (uplift),
// with a base line, zone marks, the labels L1, L2, ... and the axis name. The area page shows
// one for each kind and the report prints them.
//
// The geometry is a plain function of the area, the picture size and three text measures, so
// it can be checked without fonts; the painter draws that geometry with the graphic's font.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

#include "model/Area.h"

class QPainter;

namespace vzdia {

enum class TLoadKind { Lateral = 0, Uplift = 1 };

// The text measures the layout needs, in pixels.
struct TLoadTextMetrics {
  int XWidth = 0;      // width of "X"
  int LHeight = 0;     // height of "L"
  int ZeroHeight = 0;  // height of "0"
  // Width of "L" followed by the zone number.
  std::function<int(const QString&)> TextWidth;
};

struct TLoadZoneShape {
  int Left = 0, Width = 0;  // the zone's extent on the picture
  bool HasBar = false;
  QRect Bar;        // the load bar (when HasBar)
  QPoint LabelAt;   // top left of "L"
  QPoint NumberAt;  // top left of the lowered zone number
  QString Number;
};

struct TLoadDistributionLayout {
  bool Empty = true;  // no area or no positive size: background only
  int BaseY = 0;      // y of the base line
  int BaseRight = 0;  // the base line runs from x = 0 to here
  int MarkTop = 0, MarkBottom = 0;
  QPoint AxisAt;     // top left of the axis name
  QString Axis;      // "X" or "Y"
  double Scale = 0;  // pixels per foot
  std::vector<TLoadZoneShape> Zones;
};

// The geometry of the graphic for a picture of the given size. Loads below 0 never count; with
// no positive load there are no bars.
TLoadDistributionLayout LayoutLoadDistribution(const TArea* area, TLoadKind kind, QSize size,
                                               const TLoadTextMetrics& metrics);

struct TLoadDistributionStyle {
  QColor Background = Qt::white;
  QColor Load = Qt::blue;  // red for uplift on the page and in the report
  QColor Line = Qt::black;
  QColor Text = Qt::black;
  QFont Font = DefaultFont();

  static QFont DefaultFont();  // Tahoma 8 pt bold
  // Blue for lateral, red (255, 0, 0) for uplift.
  static TLoadDistributionStyle For(TLoadKind kind);
};

// Paints the graphic of the area into rect (its top left is the picture's origin).
void PaintLoadDistribution(QPainter& painter, const TArea* area, TLoadKind kind, const QRect& rect,
                           const TLoadDistributionStyle& style);

// The graphic as an object that keeps its picture: it redraws the picture when its owner says
// the model changed (Refresh) and what it shows differs, and on every change of its settings,
// then calls OnChange. It never observes the model. The area is not owned; it must outlive the
// graphic or be replaced by SetArea(nullptr) first.
class TLoadDistributionGraphic {
 public:
  TLoadDistributionGraphic(TArea* area, TLoadKind kind);
  ~TLoadDistributionGraphic();
  TLoadDistributionGraphic(const TLoadDistributionGraphic&) = delete;
  TLoadDistributionGraphic& operator=(const TLoadDistributionGraphic&) = delete;

  TArea* Area() const { return area_; }
  void SetArea(TArea* area);
  // The area was destroyed without a detach: forgets it, then redraws.
  void ForgetArea();
  // The model changed: redraws when what the picture shows differs (a zone's solution, say,
  // keeps the picture).
  void Refresh();
  TLoadKind Mode() const { return kind_; }
  void SetMode(TLoadKind kind);
  int Width() const { return size_.width(); }
  int Height() const { return size_.height(); }
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(QSize size);
  // Which: 0 background, 1 load colour, 2 line colour.
  void SetColor(int which, const QColor& color);
  const TLoadDistributionStyle& Style() const { return style_; }

  const QImage& Picture() const { return picture_; }
  // Copies the picture to the painter at (0, 0).
  void Draw(QPainter& painter) const;
  // A copy of the picture.
  QImage CreatePicture() const { return picture_.copy(); }

  // Called after every redraw.
  std::function<void(TLoadDistributionGraphic&)> OnChange;

 private:
  void Redraw();

  // What the picture was painted from; a notification that changed none of it (a zone's
  // solution, say) keeps the picture.
  std::vector<double> PictureInputs() const;

  TArea* area_ = nullptr;
  TLoadKind kind_;
  std::vector<double> paintedFrom_;
  QSize size_{0, 0};
  TLoadDistributionStyle style_;
  QImage picture_;
};

}  // namespace vzdia
