#pragma once

// The plan of the deck: its view state, its interaction rules and its one painting routine.
//
// Plan units are inches (the model's feet times 12), x to the right and y upward, origin at
// the plan's lower left corner. One plan unit is drawn as P = round(Dpi * Zoom, 5 decimals)
// pixels. The same painting serves the deck page, the report's deck picture and `vzdia plan`.
//
// TDeckView holds no widget: the deck page's window converts its mouse events into plan points
// and calls MouseDown / MouseMove / MouseUp. The view never changes the model: a finished drag
// (MouseUp) is handed to OnAreasMoved and DeleteSelected to OnDeleteAreas, whose owner runs
// the use cases, so a drag is one change of the model.
// The view never observes the model: its owner tells it of every change (ModelChanged, from the
// document's change signal), and it calls OnInvalidate. The deck must be detached
// (SetDeck(nullptr)) or outlive the view.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/ProjectUseCases.h"
#include "app/ZonePlan.h"
#include "graphics/CadDrawing.h"
#include "model/Deck.h"

namespace vzdia {

inline constexpr int kPlanUnitsPerFoot = 12;
inline constexpr int kDefaultPlanSize = 24000;  // 2000 ft
inline constexpr double kZoomStep = 1.2;
// P is kept within these pixels per plan unit: never 0, never so large that plan coordinates
// overflow pixel coordinates.
inline constexpr double kMinPixelsPerUnit = 0.0001;
inline constexpr double kMaxPixelsPerUnit = 50.0;
// The colours a drawn area gets, the first one unused on the deck (0x00BBGGRR).
inline constexpr std::int32_t kDrawnAreaColors[5] = {0x0000FF, 0x00CC99, 0x00CCFF, 0xFFFFCC,
                                                     0xFF00FF};

// Round to the nearest integer, exact halves to the even integer.
int RoundHalfEven(double value);

// An integer rectangle of plan units: left and bottom edges inside, right and top outside.
struct TPlanRect {
  int Left = 0, Bottom = 0, Right = 0, Top = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Top - Bottom; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Bottom && y < Top; }
  bool operator==(const TPlanRect&) const = default;
};

// The plan rectangle of a box of the zone plan, its edges rounded to whole plan units.
TPlanRect PlanRectOf(const TPlanBox& box);
// The plan rectangle an area occupies (from its position and size in feet).
TPlanRect AreaPlanRect(const TArea& area);

struct TPlanPoint {
  int X = -1, Y = -1;
  bool operator==(const TPlanPoint&) const = default;
};

// The grid a view snaps to and draws.
struct TPlanGrid {
  bool SnapToGrid = true;
  int SpacingX = 120, SpacingY = 120;  // plan units
  int PlanWidth = kDefaultPlanSize, PlanHeight = kDefaultPlanSize;
};

// A coordinate snapped to a spacing: a positive remainder goes to the nearest multiple (a
// remainder of exactly half the spacing rounds down), then the value is kept at most planSize.
// Negative values stay as they are.
int SnapCoordinate(int value, int spacing, int planSize);
// The point snapped while SnapToGrid is set and both spacings are positive; otherwise unchanged.
TPlanPoint SnapPoint(const TPlanGrid& grid, TPlanPoint point);

// The areas last to first: the first whose rectangle holds the point; nullptr when none.
TArea* AreaAtPoint(const TDeck& deck, int x, int y);

// Where the lower left corner of an area goes when it is moved by (dx, dy) plan units:
// kept inside the plan (0 to PlanWidth - its length, likewise in y) and snapped to the grid
// without leaving the plan.
TPlanPoint MovedAreaCorner(const TPlanGrid& grid, const TArea& area, int dx, int dy);

// The first of the five area colours no area of the deck uses; red when all are used.
std::int32_t NextAreaColor(const TDeck& deck);

// P = round(dpi * zoom, 5 decimals).
double PixelsPerUnit(double dpi, double zoom);
// The zoom kept so that P stays within kMinPixelsPerUnit .. kMaxPixelsPerUnit; a zoom that is
// not a number becomes the smallest.
double LimitZoom(double zoom, double dpi);
// The smallest positive step k with P * k * spacing >= 2 (so dots are at least 2 pixels apart);
// 0 for a spacing below 1.
int GridStep(double pixelsPerUnit, int spacing);

// The label size rule of an area: round(Width / 4) * 12 plan units (0: the font's default).
int LabelFontSize(double widthFeet);
// Whether black contrasts with the colour (0x00BBGGRR): 0.3 R + 0.59 G + 0.11 B > 127.5.
bool IsLightColor(std::int32_t color);
QColor ColorFromModel(std::int32_t color);
std::int32_t ModelFromColor(const QColor& color);

// The scroll bars of the deck view window for a view of the given pixel size.
struct TScrollBars {
  int HorizontalMaximum = 0, HorizontalPosition = 0;
  bool HorizontalVisible = false;
  int VerticalMaximum = 0, VerticalPosition = 0;
  bool VerticalVisible = false;
};
TScrollBars ComputeScrollBars(int planWidth, int planHeight, int viewWidth, int viewHeight,
                              double pixelsPerUnit, int originX, int originY);
// The view origin the bars stand for (the vertical bar runs downward).
TPlanPoint OriginFromScrollBars(const TScrollBars& bars);

enum class TDeckViewMode { Select, Draw };

// What the painting needs besides the deck and the view state.
struct TDeckPaintStyle {
  QColor BackgroundColor = QColor(0xAB, 0xAB, 0xAB);  // outside the plan
  QColor PlanColor = Qt::white;
  Qt::BrushStyle AreaBrushStyle = Qt::SolidPattern;
  // Draws the CAD drawing's window source (drawing units from its lower left extents corner)
  // into the pixel rectangle target: the CAD kit's drawing. Not set: no background.
  std::function<void(QPainter&, const ICadImage&, const QRectF& source, const QRectF& target)>
      PaintCad = PaintCadImage;
};

// The pixel rectangle and the drawing window of the CAD background for a view.
struct TCadPlacement {
  bool Visible = false;
  QRectF Source;  // drawing units from the drawing's lower left extents corner, y upward
  QRectF Target;  // pixels
};
TCadPlacement PlaceCadBackground(const TCadExtents& extents, double cadScale, int originX,
                                 int originY, double pixelsPerUnit, QSize client);

class TDeckView {
 public:
  TDeckView() = default;
  ~TDeckView();
  TDeckView(const TDeckView&) = delete;
  TDeckView& operator=(const TDeckView&) = delete;

  // Events, each optional.
  std::function<void()> OnInvalidate;  // the picture changed: repaint
  std::function<void()> OnZoom;
  // Pointer position and the start corner of a rectangle being drawn; -1 for none.
  std::function<void(int x1, int y1, int x2, int y2)> OnCoordinates;
  // May a new area be drawn? Allowed when not set.
  std::function<bool()> OnCanDraw;
  // A rectangle was drawn: colour (0x00BBGGRR), size and lower left corner in feet.
  std::function<void(std::int32_t color, double length, double width, double x, double y)>
      OnAreaDrawn;
  std::function<void()> OnDeleteSelected;
  // A drag of the selected areas ended: each area's new lower left corner (feet, on the plan).
  std::function<void(const std::vector<TAreaMove>& moves)> OnAreasMoved;
  // The selected areas are to be deleted (after OnDeleteSelected).
  std::function<void(const std::vector<TArea*>& areas)> OnDeleteAreas;

  TDeck* Deck() const { return deck_; }
  void SetDeck(TDeck* deck);
  // A model object changed (the deck itself: its drawing may have changed; an area: it may be
  // gone from the selection); repaints.
  void ModelChanged(const TBxObservedObject* sender);

  double Dpi() const { return dpi_; }
  void SetDpi(double dpi);
  double Zoom() const { return zoom_; }
  // Limited by LimitZoom; fires OnZoom.
  void SetZoom(double zoom);
  double PixelsPerUnit() const { return vzdia::PixelsPerUnit(dpi_, zoom_); }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }
  void SetOrigin(int x, int y);

  const TPlanGrid& Grid() const { return grid_; }
  int PlanWidth() const { return grid_.PlanWidth; }
  int PlanHeight() const { return grid_.PlanHeight; }
  bool GridVisible() const { return gridVisible_; }
  void SetGridVisible(bool visible);
  void SetSnapToGrid(bool snap) { grid_.SnapToGrid = snap; }
  void SetGridSpacing(int x, int y);

  TDeckViewMode Mode() const { return mode_; }
  // Draw mode clears the selection.
  void SetMode(TDeckViewMode mode);

  const TDeckPaintStyle& Style() const { return style_; }
  TDeckPaintStyle& Style() { return style_; }

  void ClearSelection();
  int SelectedCount() const { return static_cast<int>(selection_.size()); }
  TArea* Selected(int index) const { return selection_.at(index); }
  const std::vector<TArea*>& Selection() const { return selection_; }
  bool IsSelected(const TArea* area) const;
  void Select(TArea* area, bool add = false);
  TArea* AreaAt(int x, int y) const;

  // Pixel and plan coordinates of a view whose client has the given height.
  TPlanPoint PixelToPlan(QPointF pixel, int clientHeight) const;
  QPointF PlanToPixel(double x, double y, int clientHeight) const;

  // Zoom and origin that show the bounding rectangle of all areas in the client; nothing
  // without areas.
  void ZoomToAreas(QSize client);
  void ZoomToAreas(const TDeck& deck, QSize client);
  // Zoom that shows the whole plan in a window of the given size.
  void FitPlan(QSize window);
  void ZoomIn() { SetZoom(zoom_ * kZoomStep); }
  void ZoomOut() { SetZoom(zoom_ / kZoomStep); }

  // Mouse handling in plan units. Only the left button drags.
  void MouseDown(TPlanPoint point, bool leftButton, bool shift);
  void MouseMove(TPlanPoint point);
  void MouseUp(TPlanPoint point);
  void MouseLeave();
  // Hands the selected areas to OnDeleteAreas after OnDeleteSelected; clears the selection.
  void DeleteSelected();

  // Counts the changes of the deck itself (not of its areas) and deck replacements: the CAD
  // drawing may have changed.
  unsigned BackgroundGeneration() const { return backgroundGeneration_; }

  bool Dragging() const { return dragging_; }
  TPlanPoint DragStart() const { return start_; }
  TPlanPoint DragLast() const { return last_; }
  // While areas are dragged: where each selected area would land (same order as Selection).
  std::vector<TPlanRect> DragOutlines() const;
  // While a rectangle is drawn: the rubber band.
  TPlanRect RubberBand() const;

 private:
  void PruneSelection();
  void Invalidate() const {
    if (OnInvalidate) OnInvalidate();
  }
  void Coordinates(int x1, int y1, int x2, int y2) const {
    if (OnCoordinates) OnCoordinates(x1, y1, x2, y2);
  }
  TPlanPoint ClampToPlan(TPlanPoint point) const;

  TDeck* deck_ = nullptr;
  double dpi_ = 96;
  double zoom_ = 0.001;
  int originX_ = 0, originY_ = 0;
  TPlanGrid grid_;
  bool gridVisible_ = true;
  TDeckViewMode mode_ = TDeckViewMode::Select;
  TDeckPaintStyle style_;
  std::vector<TArea*> selection_;
  TPlanPoint start_, last_;
  bool dragging_ = false;
  unsigned backgroundGeneration_ = 0;
};

// Paints the complete picture of a view with a client of the given pixel size: background,
// plan, CAD background, grid, areas in deck order with their letters, selection handles.
// The painter's origin is the client's upper left pixel. Without a deck the client is filled
// with the plan colour. It is the background followed by the areas:
void PaintDeckView(QPainter& painter, QSize client, const TDeck* deck, const TDeckView& view);
// Background, plan, CAD drawing and grid: what stays the same while areas are selected, moved,
// added or deleted, so a window can keep it while only the areas are painted again.
void PaintDeckBackground(QPainter& painter, QSize client, const TDeck* deck, const TDeckView& view);
// Areas with their letters and the selection handles.
void PaintDeckAreas(QPainter& painter, QSize client, const TDeck* deck, const TDeckView& view);

// Everything the background depends on; a kept background is valid while its key is equal.
struct TDeckBackgroundKey {
  QSize Client;
  bool HasDeck = false;
  double PixelsPerUnit = 0;
  int OriginX = 0, OriginY = 0;
  bool GridVisible = false;
  int SpacingX = 0, SpacingY = 0;
  int PlanWidth = 0, PlanHeight = 0;
  const ICadImage* Cad = nullptr;
  double CadScale = 0;
  QRgb BackgroundColor = 0, PlanColor = 0;
  unsigned Generation = 0;  // TDeckView::BackgroundGeneration
  bool operator==(const TDeckBackgroundKey&) const = default;
};
TDeckBackgroundKey DeckBackgroundKey(QSize client, const TDeck* deck, const TDeckView& view);
// A new image of the client size holding the complete painting of the view.
QImage RenderDeckView(const TDeck* deck, const TDeckView& view, QSize client);
// The outlines of areas being moved or the rubber band of a rectangle being drawn.
void PaintDeckViewDrag(QPainter& painter, QSize client, const TDeckView& view);

// The plan fitted to its areas as the report shows it: white, areas hatched, grid only when
// asked, painted into the target rectangle (pixels of the painter) at the given resolution.
struct TDeckPlanPictureOptions {
  bool Grid = false;
  double Dpi = 96;
  QColor BackgroundColor = Qt::white;
  Qt::BrushStyle AreaBrushStyle = Qt::BDiagPattern;
  std::function<void(QPainter&, const ICadImage&, const QRectF&, const QRectF&)> PaintCad =
      PaintCadImage;
};
void PaintDeckPlanFitted(QPainter& painter, const TDeck& deck, const QRectF& target,
                         const TDeckPlanPictureOptions& options = {});
QImage RenderDeckPlan(const TDeck& deck, QSize size, const TDeckPlanPictureOptions& options = {});

}  // namespace vzdia
