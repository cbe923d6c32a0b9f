#include "ui/DeckViewWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vzdia {

// TDeckViewCanvas

TDeckViewCanvas::TDeckViewCanvas(TDeckView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName(QStringLiteral("DeckView"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDeckViewCanvas::paintEvent(QPaintEvent*) {
  // Kept in device pixels, so the plan stays sharp on screens with more pixels per point.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (!cacheValid_ || cache_.size() != pixels) {
    // The background (plan, CAD drawing, grid) is kept until the zoom, the origin, the size or
    // the deck itself changes; the areas are painted over a copy of it.
    const TDeckBackgroundKey key = DeckBackgroundKey(size(), view_.Deck(), view_);
    if (key != backgroundKey_ || background_.size() != pixels) {
      background_ = QImage(pixels, QImage::Format_RGB32);
      background_.setDevicePixelRatio(ratio);
      if (!background_.isNull()) {
        QPainter painter(&background_);
        PaintDeckBackground(painter, size(), view_.Deck(), view_);
      }
      backgroundKey_ = key;
    }
    cache_ = background_.copy();
    if (!cache_.isNull()) {
      QPainter painter(&cache_);
      PaintDeckAreas(painter, size(), view_.Deck(), view_);
    }
    cacheValid_ = true;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, cache_);
  PaintDeckViewDrag(painter, size(), view_);
}

void TDeckViewCanvas::resizeEvent(QResizeEvent* event) {
  cacheValid_ = false;
  QWidget::resizeEvent(event);
}

TPlanPoint TDeckViewCanvas::ToPlan(QPointF pixel) const {
  return view_.PixelToPlan(pixel, height());
}

void TDeckViewCanvas::ShowModeCursor() {
  if (view_.Mode() == TDeckViewMode::Draw) {
    setCursor(Qt::CrossCursor);
  } else {
    unsetCursor();
  }
}

void TDeckViewCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  view_.MouseDown(ToPlan(event->position()), event->button() == Qt::LeftButton,
                  event->modifiers().testFlag(Qt::ShiftModifier));
  if (view_.Dragging() && view_.Mode() == TDeckViewMode::Select) setCursor(DragCursor);
  update();
}

void TDeckViewCanvas::mouseMoveEvent(QMouseEvent* event) {
  const TPlanPoint point = ToPlan(event->position());
  view_.MouseMove(point);
  if (view_.Dragging()) {
    if (view_.Mode() == TDeckViewMode::Select) setCursor(DragCursor);
    update();  // the cached plan stays; only the outlines move
  } else if (view_.Mode() == TDeckViewMode::Select && view_.AreaAt(point.X, point.Y) != nullptr) {
    setCursor(HoverCursor);
  } else {
    ShowModeCursor();
  }
}

void TDeckViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
  view_.MouseUp(ToPlan(event->position()));
  ShowModeCursor();
  update();
}

void TDeckViewCanvas::leaveEvent(QEvent* event) {
  view_.MouseLeave();
  ShowModeCursor();
  QWidget::leaveEvent(event);
}

void TDeckViewCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && !view_.Dragging()) {
    view_.DeleteSelected();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// TDeckViewWindow

TDeckViewWindow::TDeckViewWindow(QWidget* parent)
    : QWidget(parent),
      canvas_(new TDeckViewCanvas(view_, this)),
      hbar_(new QScrollBar(Qt::Horizontal, this)),
      vbar_(new QScrollBar(Qt::Vertical, this)),
      corner_(new QWidget(this)) {
  setObjectName(QStringLiteral("DeckViewWindow"));
  hbar_->setObjectName(QStringLiteral("DeckViewHorizontalBar"));
  vbar_->setObjectName(QStringLiteral("DeckViewVerticalBar"));
  for (QScrollBar* bar : {hbar_, vbar_}) {
    bar->setSingleStep(kSmallChange);
    bar->setPageStep(kLargeChange);
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      // Scrolled by the user: a size change no longer fits the areas again.
      if (!updatingBars_) fitted_ = false;
      ScrollBarMoved();
    });
  }
  corner_->setAutoFillBackground(true);
  canvas_->installEventFilter(this);
  if (const QScreen* screen = this->screen()) view_.SetDpi(screen->logicalDotsPerInchX());
  view_.Style().BackgroundColor = palette().color(QPalette::Dark);
  view_.Style().PlanColor = palette().color(QPalette::Base);
  view_.Style().AreaBrushStyle = Qt::BDiagPattern;

  view_.OnInvalidate = [this] { Invalidated(); };
  view_.OnZoom = [this] {
    UpdateScrollBars();
    emit ZoomChanged();
  };
  view_.OnCoordinates = [this](int x1, int y1, int x2, int y2) {
    emit PointerMoved(x1, y1, x2, y2);
  };
  view_.OnCanDraw = [this] { return !CanDraw || CanDraw(); };
  view_.OnAreaDrawn = [this](std::int32_t color, double l, double w, double x, double y) {
    emit AreaDrawn(color, l, w, x, y);
  };
  view_.OnDeleteSelected = [this] { emit DeletingSelected(); };
  view_.OnAreasMoved = [this](const std::vector<TAreaMove>& moves) {
    TDeck* deck = view_.Deck();
    vzdia::RunCommand(RunCommand, [&] { MoveAreas(*deck, moves); });
    view_.ModelChanged(nullptr);  // the areas moved
  };
  view_.OnDeleteAreas = [this](const std::vector<TArea*>& areas) {
    TDeck* deck = view_.Deck();
    vzdia::RunCommand(RunCommand, [&] { DeleteAreas(*deck, areas); });
    view_.ModelChanged(nullptr);  // the areas are gone
  };
  LayOut();
}

TDeckViewWindow::~TDeckViewWindow() {
  view_.OnInvalidate = nullptr;
  view_.OnZoom = nullptr;
  view_.SetDeck(nullptr);
}

void TDeckViewWindow::SetDeck(TDeck* deck) {
  view_.SetDeck(deck);
  // Undo and Redo install another deck of the same plan: the view stays where the user left
  // it, beyond the plan's edge too (the margin of a fit); a fit not touched since is renewed.
  if (fitted_) {
    ShowAllAreas();
  } else {
    UpdateScrollBars(true);
  }
}

void TDeckViewWindow::SetMode(TDeckViewMode mode) {
  if (mode == view_.Mode()) return;
  view_.SetMode(mode);
  if (mode == TDeckViewMode::Draw) {
    canvas_->setCursor(Qt::CrossCursor);
  } else {
    canvas_->unsetCursor();
  }
  emit ModeChanged();
}

void TDeckViewWindow::FitPlan() {
  fitted_ = false;
  view_.FitPlan(size());
}

void TDeckViewWindow::Invalidated() {
  canvas_->InvalidateCache();
  canvas_->update();
  if (view_.Selection() != lastSelection_) {
    lastSelection_ = view_.Selection();
    emit SelectionChanged();
  }
}

void TDeckViewWindow::ShowAllAreas() {
  showAllPending_ = true;
  if (!isVisible() || canvas_->width() < 2 || canvas_->height() < 2) return;
  showAllPending_ = false;
  const TDeck* deck = view_.Deck();
  if (deck == nullptr || deck->AreaCount() == 0) {
    FitPlan();
    return;
  }
  TPlanRect bounds = AreaPlanRect(deck->Areas(0));
  for (int i = 1; i < deck->AreaCount(); ++i) {
    const TPlanRect r = AreaPlanRect(deck->Areas(i));
    bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Bottom, r.Bottom),
              std::max(bounds.Right, r.Right), std::max(bounds.Top, r.Top)};
  }
  const double width = std::max(1, bounds.Width());
  const double height = std::max(1, bounds.Height());
  // The zoom shows or hides the scroll bars, which changes the room of the view: fit again to
  // the room left until it stays the same.
  for (int round = 0; round < 3; ++round) {
    const QSize client = canvas_->size();
    // 90 % of the room, leaving a margin of 5 % on each side.
    view_.SetZoom(0.9 * std::min(client.width() / width, client.height() / height) / view_.Dpi());
    if (canvas_->size() == client) break;
  }
  // The middle of the areas in the middle of the view.
  const double pixelsPerUnit = view_.PixelsPerUnit();
  if (pixelsPerUnit > 0) {
    const double middleX = (bounds.Left + bounds.Right) / 2.0;
    const double middleY = (bounds.Bottom + bounds.Top) / 2.0;
    view_.SetOrigin(
        static_cast<int>(std::lround(middleX - canvas_->width() / 2.0 / pixelsPerUnit)),
        static_cast<int>(std::lround(middleY - canvas_->height() / 2.0 / pixelsPerUnit)));
  }
  UpdateScrollBars(true);
  fitted_ = true;
}

void TDeckViewWindow::ZoomIn() {
  fitted_ = false;
  view_.ZoomIn();
}

void TDeckViewWindow::ZoomOut() {
  fitted_ = false;
  view_.ZoomOut();
}

void TDeckViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateScrollBars();
  // The page is often shown before the window has its final size: a fit lasts until the user
  // zooms or scrolls.
  if (showAllPending_ || fitted_) ShowAllAreas();
}

void TDeckViewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (showAllPending_) ShowAllAreas();
}

bool TDeckViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != canvas_ || event->type() != QEvent::Wheel) {
    return QWidget::eventFilter(watched, event);
  }
  auto* wheel = static_cast<QWheelEvent*>(event);
  QScrollBar* bar = wheel->modifiers().testFlag(Qt::ShiftModifier) ? hbar_ : vbar_;
  if (bar->isHidden()) return false;
  const int notches = wheel->angleDelta().y() / 120;
  bar->setValue(bar->value() - notches * bar->singleStep() * 3);
  return true;
}

void TDeckViewWindow::LayOut() {
  const bool h = !hbar_->isHidden(), v = !vbar_->isHidden();
  const int viewWidth = std::max(0, width() - (v ? kBarSize : 0));
  const int viewHeight = std::max(0, height() - (h ? kBarSize : 0));
  canvas_->setGeometry(0, 0, viewWidth, viewHeight);
  vbar_->setGeometry(viewWidth, 0, kBarSize, viewHeight);
  hbar_->setGeometry(0, viewHeight, viewWidth, kBarSize);
  corner_->setGeometry(viewWidth, viewHeight, kBarSize, kBarSize);
  corner_->setVisible(h && v);
}

void TDeckViewWindow::UpdateScrollBars(bool keepOrigin) {
  if (updatingBars_) return;
  updatingBars_ = true;
  // Showing or hiding one bar changes the room of the other: settle in a few rounds.
  TScrollBars bars;
  for (int round = 0; round < 3; ++round) {
    LayOut();
    bars = ComputeScrollBars(view_.PlanWidth(), view_.PlanHeight(), canvas_->width(),
                             canvas_->height(), view_.PixelsPerUnit(), view_.OriginX(),
                             view_.OriginY());
    const bool changed =
        hbar_->isHidden() == bars.HorizontalVisible || vbar_->isHidden() == bars.VerticalVisible;
    hbar_->setVisible(bars.HorizontalVisible);
    vbar_->setVisible(bars.VerticalVisible);
    if (!changed) break;
  }
  LayOut();
  // The bars cover the plan and, beyond it, where the view stands now (a fit centres the areas
  // even when they lie at the plan's edge).
  const int h = keepOrigin ? view_.OriginX() : bars.HorizontalPosition;
  if (bars.HorizontalVisible) {
    hbar_->setRange(std::min(0, h), std::max(bars.HorizontalMaximum, h));
    hbar_->setValue(h);
  } else {
    hbar_->setRange(0, 0);
  }
  verticalMaximum_ = bars.VerticalMaximum;
  const int v = keepOrigin ? bars.VerticalMaximum - view_.OriginY() : bars.VerticalPosition;
  if (bars.VerticalVisible) {
    vbar_->setRange(std::min(0, v), std::max(bars.VerticalMaximum, v));
    vbar_->setValue(v);
  } else {
    vbar_->setRange(0, bars.VerticalMaximum);
    vbar_->setValue(bars.VerticalMaximum);
  }
  updatingBars_ = false;
  ScrollBarMoved();
}

void TDeckViewWindow::ScrollBarMoved() {
  if (updatingBars_) return;
  TScrollBars bars;
  bars.HorizontalPosition = hbar_->isHidden() ? 0 : hbar_->value();
  bars.VerticalMaximum = vbar_->isHidden() ? 0 : verticalMaximum_;
  bars.VerticalPosition = vbar_->isHidden() ? 0 : vbar_->value();
  const TPlanPoint origin = OriginFromScrollBars(bars);
  view_.SetOrigin(origin.X, origin.Y);
}

}  // namespace vzdia
