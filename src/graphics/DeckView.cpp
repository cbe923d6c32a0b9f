/*
 * Holds the geometry and interaction of the deck plan. Free functions convert between feet,
 * integer plan units and pixels, round half to even, snap to the grid, compute scroll-bar values
 * and place the CAD background. TDeckView keeps the zoom, origin, grid, mode and selection, and
 * turns mouse events into callbacks (OnAreaDrawn, OnAreasMoved, OnDeleteAreas) instead of changing
 * the deck itself. Plan y grows upward and pixel y downward, so every mapping flips around
 * clientHeight - 1. Painting runs in layers: PaintDeckBackground (fill, plan, CAD, grid), then
 * PaintDeckAreas (areas, labels, handles), with PaintDeckViewDrag drawing dashed drag outlines on
 * top.
 */
#include "graphics/DeckView.h"

#include <QFont>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ProjectUseCases.h"
#include "app/EnumerationTexts.h"
#include "app/ZonePlan.h"

namespace vzdia {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0. Non-finite values give
// 0, and the clamp to ±2e9 keeps the cast within int.
int RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  const double limited = std::clamp(value, -2.0e9, 2.0e9);
  const double floor = std::floor(limited);
  const double diff = limited - floor;
  double result = floor;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0)) result = floor + 1;
  return static_cast<int>(result);
}

TPlanRect PlanRectOf(const TPlanBox& box) {
  return {RoundHalfEven(box.Left), RoundHalfEven(box.Bottom), RoundHalfEven(box.Right),
          RoundHalfEven(box.Top)};
}

TPlanRect AreaPlanRect(const TArea& area) {
  return PlanRectOf(AreaPlanBox(area));
}

// Rounds to the nearest multiple of spacing, with an exact half going down: with spacing 10, 14
// and 15 give 10, while 16 gives 20. The result never exceeds planSize. Negative values and a
// spacing of 0 or less are returned unchanged.
int SnapCoordinate(int value, int spacing, int planSize) {
  if (spacing <= 0 || value < 0) return value;
  const int remainder = value % spacing;
  if (remainder > 0) {
    value -= remainder;
    if (2 * remainder > spacing) value += spacing;
  }
  return std::min(value, planSize);
}

TPlanPoint SnapPoint(const TPlanGrid& grid, TPlanPoint point) {
  // Snapping happens only when it is switched on and both spacings are positive.
  if (!grid.SnapToGrid || grid.SpacingX <= 0 || grid.SpacingY <= 0) return point;
  return {SnapCoordinate(point.X, grid.SpacingX, grid.PlanWidth),
          SnapCoordinate(point.Y, grid.SpacingY, grid.PlanHeight)};
}

TArea* AreaAtPoint(const TDeck& deck, int x, int y) {
  // Searches from the last area to the first, so where areas overlap the one added last wins.
  for (int i = deck.AreaCount() - 1; i >= 0; --i) {
    if (AreaPlanRect(deck.Areas(i)).Contains(x, y)) return &deck.Areas(i);
  }
  return nullptr;
}

namespace {

// One coordinate of a moved corner: inside 0 .. plan - extent, then snapped without leaving
// that range (snapping up could push the far edge past the plan).
int MovedCoordinate(double positionFeet, double extentFeet, int delta, bool snap, int spacing,
                    int planSize) {
  // The largest corner coordinate that keeps the far edge on the plan, rounded up.
  const double maximum = std::ceil(planSize - kPlanUnitsPerFoot * extentFeet);
  int value = RoundHalfEven(kPlanUnitsPerFoot * positionFeet + delta);
  value = std::min<double>(value, maximum);
  value = std::max(0, value);
  if (!snap) return value;
  int snapped = SnapCoordinate(value, spacing, planSize);
  // Example: with a maximum of 67 and spacing 10, the value 67 snaps up to 70, which is past the
  // maximum, so it steps back to 60.
  if (snapped > maximum) snapped -= spacing;
  return std::max(0, snapped);
}

}  // namespace

TPlanPoint MovedAreaCorner(const TPlanGrid& grid, const TArea& area, int dx, int dy) {
  const bool snap = grid.SnapToGrid && grid.SpacingX > 0 && grid.SpacingY > 0;
  return {
      MovedCoordinate(area.PositionX(), area.Length(), dx, snap, grid.SpacingX, grid.PlanWidth),
      MovedCoordinate(area.PositionY(), area.Width(), dy, snap, grid.SpacingY, grid.PlanHeight)};
}

std::int32_t NextAreaColor(const TDeck& deck) {
  // Returns the first palette colour no area uses; once all are used, it starts again with the
  // first.
  for (std::int32_t color : kDrawnAreaColors) {
    bool used = false;
    for (int i = 0; i < deck.AreaCount() && !used; ++i) used = deck.Areas(i).Color() == color;
    if (!used) return color;
  }
  return kDrawnAreaColors[0];
}

double PixelsPerUnit(double dpi, double zoom) {
  // The pixel scale is rounded to five decimals: 96 * 1.234567 = 118.518432 becomes 118.51843.
  return std::round(dpi * zoom * 1e5) / 1e5;
}

double LimitZoom(double zoom, double dpi) {
  // A dpi that is not positive, or is NaN, counts as 96. The zoom limits are pixel scales divided
  // by the dpi, so they change with it.
  if (!(dpi > 0)) dpi = 96;
  const double minimum = kMinPixelsPerUnit / dpi;
  const double maximum = kMaxPixelsPerUnit / dpi;
  if (!(zoom >= minimum)) return minimum;  // also NaN
  return std::min(zoom, maximum);
}

// Returns the smallest multiple k of the spacing whose grid dots are at least 2 pixels apart, or 0
// when no grid should be drawn.
int GridStep(double pixelsPerUnit, int spacing) {
  if (spacing < 1 || !(pixelsPerUnit > 0)) return 0;
  double step = std::ceil(2.0 / (pixelsPerUnit * spacing));
  if (step < 1) step = 1;
  if (step > 1e6) return 0;
  int k = static_cast<int>(step);
  while (k > 1 && pixelsPerUnit * (k - 1) * spacing >= 2) --k;
  while (pixelsPerUnit * k * spacing < 2) ++k;
  return k;
}

int LabelFontSize(double widthFeet) {
  // Example: a width of 10 feet gives RoundHalfEven(2.5) = 2 times the units per foot; widths
  // under 2 feet give 0.
  return RoundHalfEven(widthFeet / 4) * kPlanUnitsPerFoot;
}

bool IsLightColor(std::int32_t color) {
  // Model colours keep red in the low byte and blue in bits 16 to 23. The weighted brightness is
  // compared with half of 255, so white is light and pure blue is dark.
  const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return 0.3 * r + 0.59 * g + 0.11 * b > 127.5;
}

QColor ColorFromModel(std::int32_t color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::int32_t ModelFromColor(const QColor& color) {
  return color.red() | color.green() << 8 | color.blue() << 16;
}

// Each bar is shown only when the plan is larger than what the view shows in plan units.
TScrollBars ComputeScrollBars(int planWidth, int planHeight, int viewWidth, int viewHeight,
                              double pixelsPerUnit, int originX, int originY) {
  TScrollBars bars;
  const double p = pixelsPerUnit > 0 ? pixelsPerUnit : kMinPixelsPerUnit;
  const int hmax = planWidth - RoundHalfEven(viewWidth / p);
  if (hmax > 0) {
    bars.HorizontalVisible = true;
    bars.HorizontalMaximum = hmax;
    bars.HorizontalPosition = std::clamp(originX, 0, hmax);
  }
  const int vmax = planHeight - RoundHalfEven(viewHeight / p);
  if (vmax > 0) {
    bars.VerticalVisible = true;
    bars.VerticalMaximum = vmax;
    // The vertical bar grows downward while plan y grows upward, so its position is mirrored. With
    // vmax 600, origin 0 (the plan's bottom) gives position 600; OriginFromScrollBars undoes this.
    bars.VerticalPosition = std::clamp(vmax - originY, 0, vmax);
  }
  // A hidden vertical bar stands at its maximum (0 here), so the origin comes out 0.
  return bars;
}

TPlanPoint OriginFromScrollBars(const TScrollBars& bars) {
  return {bars.HorizontalPosition, bars.VerticalMaximum - bars.VerticalPosition};
}

TCadPlacement PlaceCadBackground(const TCadExtents& extents, double cadScale, int originX,
                                 int originY, double pixelsPerUnit, QSize client) {
  TCadPlacement placement;
  const double width = extents.MaxX - extents.MinX;
  const double height = extents.MaxY - extents.MinY;
  if (!(cadScale > 0) || !(width > 0) || !(height > 0) || !(pixelsPerUnit > 0)) return placement;
  // The view's origin in drawing units, measured from the extents' minimum corner. Nothing shows
  // once the origin lies past the drawing's width or height.
  const double left = originX / cadScale, bottom = originY / cadScale;
  if (left >= width || bottom >= height) return placement;
  // The target is the smaller of the client and the rest of the drawing in pixels. Example: scale
  // 2, width 100, origin x 50 gives left 25 and up to 75 * 2 * p pixels.
  const double targetWidth =
      std::min<double>(client.width(), cadScale * (width - left) * pixelsPerUnit);
  const double targetHeight =
      std::min<double>(client.height(), cadScale * (height - bottom) * pixelsPerUnit);
  if (targetWidth <= 0 || targetHeight <= 0) return placement;
  placement.Visible = true;
  placement.Source = QRectF(left, bottom, targetWidth / (cadScale * pixelsPerUnit),
                            targetHeight / (cadScale * pixelsPerUnit));
  // The target sits on the client's bottom edge, because plan y runs upward from the bottom pixel
  // row.
  placement.Target = QRectF(0, client.height() - targetHeight, targetWidth, targetHeight);
  return placement;
}

// TDeckView

TDeckView::~TDeckView() = default;

// Moves to the next background generation so an earlier background is not taken for this deck. It
// also drops the selection, whose pointers belong to the old deck, and any drag in progress.
void TDeckView::SetDeck(TDeck* deck) {
  deck_ = deck;
  ++backgroundGeneration_;
  selection_.clear();
  dragging_ = false;
  start_ = last_ = {};
  Invalidate();
}

void TDeckView::ModelChanged(const TBxObservedObject* sender) {
  // Only changes sent by the deck itself mark the background as changed. The selection is pruned
  // on every change, so it never holds areas the deck no longer has.
  if (sender == deck_) ++backgroundGeneration_;
  PruneSelection();
  Invalidate();
}

void TDeckView::PruneSelection() {
  std::erase_if(selection_,
                [this](TArea* area) { return deck_ == nullptr || deck_->IndexOfArea(area) < 0; });
}

void TDeckView::SetDpi(double dpi) {
  if (!(dpi > 0) || dpi == dpi_) return;
  dpi_ = dpi;
  // The limits depend on the dpi, so the current zoom is limited again.
  zoom_ = LimitZoom(zoom_, dpi_);
  Invalidate();
}

void TDeckView::SetZoom(double zoom) {
  // Invalidates and calls OnZoom even when the limited zoom is unchanged.
  zoom_ = LimitZoom(zoom, dpi_);
  Invalidate();
  if (OnZoom) OnZoom();
}

void TDeckView::SetOrigin(int x, int y) {
  if (x == originX_ && y == originY_) return;
  originX_ = x;
  originY_ = y;
  Invalidate();
}

void TDeckView::SetGridVisible(bool visible) {
  if (visible == gridVisible_) return;
  gridVisible_ = visible;
  Invalidate();
}

void TDeckView::SetGridSpacing(int x, int y) {
  if (x == grid_.SpacingX && y == grid_.SpacingY) return;
  grid_.SpacingX = x;
  grid_.SpacingY = y;
  // The spacing shows only in the grid, so a hidden grid needs no repaint.
  if (gridVisible_) Invalidate();
}

void TDeckView::SetMode(TDeckViewMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // A mode change ends any drag; entering Draw mode also clears the selection.
  dragging_ = false;
  if (mode_ == TDeckViewMode::Draw) ClearSelection();
  Invalidate();
}

void TDeckView::ClearSelection() {
  if (selection_.empty()) return;
  selection_.clear();
  Invalidate();
}

bool TDeckView::IsSelected(const TArea* area) const {
  return std::find(selection_.begin(), selection_.end(), area) != selection_.end();
}

void TDeckView::Select(TArea* area, bool add) {
  // Without add the selection is replaced, so a null area just clears it. Areas not in the deck
  // and areas already selected are not added.
  if (!add) selection_.clear();
  if (area != nullptr && deck_ != nullptr && deck_->IndexOfArea(area) >= 0 && !IsSelected(area)) {
    selection_.push_back(area);
  }
  Invalidate();
}

TArea* TDeckView::AreaAt(int x, int y) const {
  return deck_ == nullptr ? nullptr : AreaAtPoint(*deck_, x, y);
}

TPlanPoint TDeckView::PixelToPlan(QPointF pixel, int clientHeight) const {
  const double p = PixelsPerUnit();
  // The small allowance keeps 30 / 0.1 at 300 despite the binary fraction.
  return {static_cast<int>(std::floor(pixel.x() / p + 1e-9)) + originX_,
          static_cast<int>(std::floor((clientHeight - 1 - pixel.y()) / p + 1e-9)) + originY_};
}

QPointF TDeckView::PlanToPixel(double x, double y, int clientHeight) const {
  const double p = PixelsPerUnit();
  return {(x - originX_) * p, clientHeight - 1 - (y - originY_) * p};
}

void TDeckView::ZoomToAreas(QSize client) {
  if (deck_ != nullptr) ZoomToAreas(*deck_, client);
}

void TDeckView::ZoomToAreas(const TDeck& deck, QSize client) {
  if (deck.AreaCount() == 0) return;
  TPlanRect bounds = AreaPlanRect(deck.Areas(0));
  for (int i = 1; i < deck.AreaCount(); ++i) {
    const TPlanRect r = AreaPlanRect(deck.Areas(i));
    bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Bottom, r.Bottom),
              std::max(bounds.Right, r.Right), std::max(bounds.Top, r.Top)};
  }
  // Each side is at least 1, so a zero-sized box does not divide by zero.
  const double width = std::max(1, bounds.Width());
  const double height = std::max(1, bounds.Height());
  originX_ = bounds.Left;
  originY_ = bounds.Bottom;
  // The zoom is the pixel scale divided by the dpi. Example: a client of 800 x 600, a box of 400 x
  // 200 and dpi 96 give min(2, 3) / 96, so the view shows 2 pixels per unit. The origin is set
  // directly, and SetZoom repaints.
  SetZoom(std::min(client.width() / width / dpi_, client.height() / height / dpi_));
}

void TDeckView::FitPlan(QSize window) {
  // One pixel less on each side, so the plan's last column and row still fit.
  SetZoom(std::min((window.width() - 1.0) / grid_.PlanWidth / dpi_,
                   (window.height() - 1.0) / grid_.PlanHeight / dpi_));
}

TPlanPoint TDeckView::ClampToPlan(TPlanPoint point) const {
  return {std::clamp(point.X, 0, grid_.PlanWidth), std::clamp(point.Y, 0, grid_.PlanHeight)};
}

void TDeckView::MouseDown(TPlanPoint point, bool leftButton, bool shift) {
  PruneSelection();
  const TPlanPoint pressed = point;
  // Moves go by whole grid steps: the start of a move is snapped like every later point, so a
  // click without movement leaves the areas where they are (aligned to the grid).
  point = SnapPoint(grid_, mode_ == TDeckViewMode::Draw ? ClampToPlan(point) : point);
  start_ = last_ = point;
  // Other buttons only record the point.
  if (!leftButton) return;
  if (mode_ == TDeckViewMode::Draw) {
    dragging_ = true;
    // In Draw mode the pressed point is also the rubber band's start, so both are reported.
    Coordinates(point.X, point.Y, start_.X, start_.Y);
    return;
  }
  if (deck_ == nullptr) return;
  // The hit test uses the point as pressed, not snapped, so a click selects the area under the
  // pointer.
  TArea* area = AreaAt(pressed.X, pressed.Y);
  if (shift) {
    if (area != nullptr) {
      if (IsSelected(area)) {
        std::erase(selection_, area);
      } else {
        selection_.push_back(area);
      }
    }
  } else if (area == nullptr) {
    selection_.clear();
  } else if (!IsSelected(area)) {
    selection_.assign(1, area);
  }
  // A move drag starts only when something is selected.
  dragging_ = !selection_.empty();
  Invalidate();
}

void TDeckView::MouseMove(TPlanPoint point) {
  if (dragging_) {
    if (mode_ == TDeckViewMode::Draw) point = ClampToPlan(point);
    point = SnapPoint(grid_, point);
    if (mode_ == TDeckViewMode::Draw) {
      Coordinates(point.X, point.Y, start_.X, start_.Y);
    } else {
      // last_ is set before DragOutlines, which measures the move from start_ to last_.
      last_ = point;
      for (const TPlanRect& r : DragOutlines()) Coordinates(r.Left, r.Bottom, -1, -1);
    }
  } else {
    // Without a drag, the hover point is reported unsnapped and unclamped.
    Coordinates(point.X, point.Y, -1, -1);
  }
  last_ = point;
}

void TDeckView::MouseUp(TPlanPoint point) {
  if (!dragging_) {
    start_ = last_ = {};
    return;
  }
  if (mode_ == TDeckViewMode::Draw) {
    dragging_ = false;
    const TPlanPoint end = SnapPoint(grid_, ClampToPlan(point));
    const TPlanPoint begin = start_;
    start_ = last_ = {};
    Invalidate();
    const int dx = std::abs(end.X - begin.X), dy = std::abs(end.Y - begin.Y);
    // A rubber band without width or height draws nothing, and OnCanDraw may refuse the new area.
    if (dx < 1 || dy < 1 || deck_ == nullptr) return;
    if (OnCanDraw && !OnCanDraw()) return;
    if (OnAreaDrawn) {
      // Passes the new area's colour, its extents in x and y, and its lower-left corner, all in
      // feet.
      OnAreaDrawn(NextAreaColor(*deck_), dx / double(kPlanUnitsPerFoot),
                  dy / double(kPlanUnitsPerFoot),
                  std::min(begin.X, end.X) / double(kPlanUnitsPerFoot),
                  std::min(begin.Y, end.Y) / double(kPlanUnitsPerFoot));
    }
    return;
  }
  last_ = SnapPoint(grid_, point);
  // The outlines are taken before dragging_ is reset, since DragOutlines returns none once the
  // drag has ended. They follow the selection's order, so outlines[i] belongs to moved[i].
  const std::vector<TPlanRect> outlines = DragOutlines();
  const std::vector<TArea*> moved = selection_;
  dragging_ = false;
  start_ = last_ = {};
  std::vector<TAreaMove> moves;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    moves.push_back({moved[i], outlines[i].Left / double(kPlanUnitsPerFoot),
                     outlines[i].Bottom / double(kPlanUnitsPerFoot)});
  }
  // A click without a move changes nothing.
  const bool moving = std::ranges::any_of(moves, [](const TAreaMove& move) {
    return move.X != move.Area->PositionX() || move.Y != move.Area->PositionY();
  });
  if (deck_ != nullptr && moving && OnAreasMoved) OnAreasMoved(moves);
  Invalidate();
}

void TDeckView::MouseLeave() {
  Coordinates(-1, -1, -1, -1);
}

void TDeckView::DeleteSelected() {
  PruneSelection();
  if (deck_ == nullptr || selection_.empty()) return;
  // OnDeleteSelected may change the deck, so the selection is pruned again before it is handed on.
  if (OnDeleteSelected) OnDeleteSelected();
  PruneSelection();
  const std::vector<TArea*> doomed = selection_;
  selection_.clear();
  if (OnDeleteAreas) OnDeleteAreas(doomed);
  Invalidate();
}

std::vector<TPlanRect> TDeckView::DragOutlines() const {
  std::vector<TPlanRect> outlines;
  if (mode_ != TDeckViewMode::Select || !dragging_) return outlines;
  const int dx = last_.X - start_.X, dy = last_.Y - start_.Y;
  for (const TArea* area : selection_) {
    const TPlanRect r = AreaPlanRect(*area);
    // Each area's corner is limited to the plan on its own, so at the plan's edges areas of one
    // drag can move by different amounts.
    const TPlanPoint corner = MovedAreaCorner(grid_, *area, dx, dy);
    outlines.push_back({corner.X, corner.Y, corner.X + r.Width(), corner.Y + r.Height()});
  }
  return outlines;
}

TPlanRect TDeckView::RubberBand() const {
  if (mode_ != TDeckViewMode::Draw || !dragging_) return {};
  // The two corners are ordered, so dragging left or down still gives Left <= Right and Bottom <=
  // Top.
  return {std::min(start_.X, last_.X), std::min(start_.Y, last_.Y), std::max(start_.X, last_.X),
          std::max(start_.Y, last_.Y)};
}

// Painting

namespace {

// Plan units to pixels of one view.
struct TMapping {
  double P;
  int OriginX, OriginY;
  int ClientHeight;
  // Whole pixels, as the device would round them.
  double X(double x) const { return std::round((x - OriginX) * P); }
  // The offset is rounded before flipping, so a plan coordinate always falls on one whole pixel
  // row.
  double Y(double y) const { return ClientHeight - 1 - std::round((y - OriginY) * P); }
  // The outline of a rectangle runs through its corner pixels.
  QRectF Rect(const TPlanRect& r) const {
    return QRectF(QPointF(X(r.Left), Y(r.Top)), QPointF(X(r.Right), Y(r.Bottom)));
  }
  // A filling covers the corner pixels too.
  QRectF Fill(const TPlanRect& r) const {
    // One pixel more to the right and bottom, where the outline's last pixels lie.
    return QRectF(QPointF(X(r.Left), Y(r.Top)), QPointF(X(r.Right) + 1, Y(r.Bottom) + 1));
  }
};

// Keeps coordinates of far-away rectangles within what the raster engine handles well.
QRectF ClipToClient(const QRectF& rect, QSize client) {
  // A margin of 100 pixels around the client, so an edge just outside the view stays out of sight
  // after clipping.
  const QRectF bounds(-100, -100, client.width() + 200.0, client.height() + 200.0);
  return rect.intersected(bounds);
}

void PaintGrid(QPainter& painter, QSize client, const TDeckView& view, const TMapping& map) {
  const TPlanGrid& grid = view.Grid();
  const int kx = GridStep(map.P, grid.SpacingX), ky = GridStep(map.P, grid.SpacingY);
  if (kx == 0 || ky == 0) return;
  const int stepX = kx * grid.SpacingX, stepY = ky * grid.SpacingY;
  // First line at or left of / below the origin, one line beyond the visible part, never
  // beyond the plan.
  const int firstX = std::max(0, view.OriginX() / stepX * stepX);
  const int firstY = std::max(0, view.OriginY() / stepY * stepY);
  const double visibleRight = view.OriginX() + client.width() / map.P;
  const double visibleTop = view.OriginY() + client.height() / map.P;
  const int lastX = static_cast<int>(std::min<double>(grid.PlanWidth, visibleRight + stepX));
  const int lastY = static_cast<int>(std::min<double>(grid.PlanHeight, visibleTop + stepY));
  std::vector<int> columns, rows;
  for (int x = firstX; x <= lastX; x += stepX) columns.push_back(static_cast<int>(map.X(x)));
  for (int y = firstY; y <= lastY; y += stepY) rows.push_back(static_cast<int>(map.Y(y)));
  // All dots go into one polygon and are drawn in one call; dots outside the client are left out.
  QPolygon points;
  points.reserve(static_cast<int>(columns.size() * rows.size()));
  for (int row : rows) {
    if (row < 0 || row >= client.height()) continue;
    for (int column : columns) {
      if (column >= 0 && column < client.width()) points.append(QPoint(column, row));
    }
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.drawPoints(points);
}

void PaintAreas(QPainter& painter, QSize client, const TDeck& deck, const TDeckView& view,
                const TMapping& map) {
  const TDeckPaintStyle& style = view.Style();
  const bool solid = style.AreaBrushStyle == Qt::SolidPattern;
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  // The boxes, colours and letters painted come from BuildZonePlan, not from the areas directly.
  const TZonePlan plan = BuildZonePlan(deck);
  for (const TZonePlanArea& area : plan.Areas) {
    const QRectF full = map.Rect(PlanRectOf(area.Box));
    const QRectF rect = ClipToClient(full, client);
    if (rect.isEmpty()) continue;  // outside the client, or of no size
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(ColorFromModel(area.Color), style.AreaBrushStyle));
    painter.drawRect(rect);
    // The size counts in points of the plan: round(Width/4) * 12, 8 when that is 0.
    const int size = LabelFontSize(area.WidthFeet);
    // Converts points to pixels through the dpi, then scales by the zoom. Labels under 1 pixel or
    // over 10000 pixels are skipped.
    const double pixels = (size > 0 ? size : 8) * view.Dpi() / 72.0 * map.P;
    if (pixels < 1 || pixels > 10000) continue;
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    painter.setFont(font);
    // With a patterned brush the plan colour shows through behind the label, so that colour
    // decides between black and white text.
    const bool light = IsLightColor(solid ? area.Color : ModelFromColor(style.PlanColor));
    painter.setPen(light ? Qt::black : Qt::white);
    painter.setBrush(Qt::NoBrush);
    // The label is centred on the unclipped rectangle, so it stays at the area's centre when part
    // of the area lies outside the view.
    painter.drawText(full, Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(area.Letter));
  }
}

void PaintHandles(QPainter& painter, QSize client, const TDeckView& view, const TMapping& map) {
  // The half size of a handle, in plan units, for a handle about 7 pixels wide: at 1 pixel per
  // unit it is 7 / 2 = 3.
  const int h = RoundHalfEven(7 / map.P) / 2;
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0x00, 0xFF, 0x00));
  for (const TArea* area : view.Selection()) {
    const TPlanRect r = AreaPlanRect(*area);
    for (const TPlanPoint corner : {TPlanPoint{r.Left, r.Bottom}, TPlanPoint{r.Right, r.Bottom},
                                    TPlanPoint{r.Left, r.Top}, TPlanPoint{r.Right, r.Top}}) {
      const TPlanRect handle{corner.X - h, corner.Y - h, corner.X + h, corner.Y + h};
      painter.drawRect(ClipToClient(map.Rect(handle), client));
    }
  }
}

}  // namespace

// Collects every value PaintDeckBackground depends on. The background generation stands for
// changes inside the deck, so two equal keys mean the same background.
TDeckBackgroundKey DeckBackgroundKey(QSize client, const TDeck* deck, const TDeckView& view) {
  const TDeckPaintStyle& style = view.Style();
  const ICadImage* cad = deck != nullptr && style.PaintCad ? deck->CadDrawing() : nullptr;
  return {client,
          deck != nullptr,
          view.PixelsPerUnit(),
          view.OriginX(),
          view.OriginY(),
          view.GridVisible(),
          view.Grid().SpacingX,
          view.Grid().SpacingY,
          view.PlanWidth(),
          view.PlanHeight(),
          cad,
          cad != nullptr ? deck->CadScale() : 0.0,
          style.BackgroundColor.rgba(),
          style.PlanColor.rgba(),
          view.BackgroundGeneration()};
}

void PaintDeckBackground(QPainter& painter, QSize client, const TDeck* deck,
                         const TDeckView& view) {
  const TDeckPaintStyle& style = view.Style();
  painter.save();
  // Antialiasing is off so outlines and grid dots fall on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (deck == nullptr) {
    // Without a deck, the whole client shows the plan colour.
    painter.fillRect(QRect(QPoint(0, 0), client), style.PlanColor);
    painter.restore();
    return;
  }
  painter.fillRect(QRect(QPoint(0, 0), client), style.BackgroundColor);
  const TMapping map{view.PixelsPerUnit(), view.OriginX(), view.OriginY(), client.height()};
  const QRectF plan = ClipToClient(map.Fill({0, 0, view.PlanWidth(), view.PlanHeight()}), client);
  painter.fillRect(plan, style.PlanColor);

  // The CAD background lies under the grid and the areas.
  if (const ICadImage* cad = deck->CadDrawing(); cad != nullptr && style.PaintCad) {
    const TCadPlacement placement = PlaceCadBackground(
        cad->Extents(), deck->CadScale(), view.OriginX(), view.OriginY(), map.P, client);
    // PaintCad is the style's own CAD painter; it receives the visible part of the drawing and
    // where to put it.
    if (placement.Visible) style.PaintCad(painter, *cad, placement.Source, placement.Target);
  }
  if (view.GridVisible()) PaintGrid(painter, client, view, map);
  painter.restore();
}

void PaintDeckAreas(QPainter& painter, QSize client, const TDeck* deck, const TDeckView& view) {
  if (deck == nullptr) return;
  const TMapping map{view.PixelsPerUnit(), view.OriginX(), view.OriginY(), client.height()};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  PaintAreas(painter, client, *deck, view, map);
  // Handles come after the areas so they stay visible on top.
  PaintHandles(painter, client, view, map);
  painter.restore();
}

void PaintDeckView(QPainter& painter, QSize client, const TDeck* deck, const TDeckView& view) {
  PaintDeckBackground(painter, client, deck, view);
  PaintDeckAreas(painter, client, deck, view);
}

QImage RenderDeckView(const TDeck* deck, const TDeckView& view, QSize client) {
  QImage image(client, QImage::Format_RGB32);
  // A client size that gives no image returns the null image without painting.
  if (image.isNull()) return image;
  QPainter painter(&image);
  PaintDeckView(painter, client, deck, view);
  return image;
}

void PaintDeckViewDrag(QPainter& painter, QSize client, const TDeckView& view) {
  if (!view.Dragging()) return;
  const TMapping map{view.PixelsPerUnit(), view.OriginX(), view.OriginY(), client.height()};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  QPen pen(Qt::black, 1, Qt::DashLine);
  painter.setPen(pen);
  if (view.Mode() == TDeckViewMode::Draw) {
    painter.drawRect(ClipToClient(map.Rect(view.RubberBand()), client));
  } else {
    for (const TPlanRect& r : view.DragOutlines()) {
      painter.drawRect(ClipToClient(map.Rect(r), client));
    }
  }
  painter.restore();
}

void PaintDeckPlanFitted(QPainter& painter, const TDeck& deck, const QRectF& target,
                         const TDeckPlanPictureOptions& options) {
  const QSize client(static_cast<int>(target.width()), static_cast<int>(target.height()));
  if (client.isEmpty()) return;
  TDeckView view;
  view.SetDpi(options.Dpi);
  view.SetGridVisible(options.Grid);
  view.SetSnapToGrid(false);
  view.Style().BackgroundColor = options.BackgroundColor;
  // The plan colour equals the background, so the plan's outline does not show in the picture.
  // Snapping is off because this view never handles the mouse.
  view.Style().PlanColor = options.BackgroundColor;
  view.Style().AreaBrushStyle = options.AreaBrushStyle;
  view.Style().PaintCad = options.PaintCad;
  // One pixel less, so the right and top outlines of the areas stay inside.
  view.ZoomToAreas(deck, client - QSize(1, 1));
  painter.save();
  painter.translate(target.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), client));
  PaintDeckView(painter, client, &deck, view);
  painter.restore();
}

QImage RenderDeckPlan(const TDeck& deck, QSize size, const TDeckPlanPictureOptions& options) {
  QImage image(size, QImage::Format_RGB32);
  // The fill gives the whole image the background colour, including any part left unpainted.
  image.fill(options.BackgroundColor);
  QPainter painter(&image);
  PaintDeckPlanFitted(painter, deck, QRectF(QPointF(0, 0), size), options);
  return image;
}

}  // namespace vzdia
