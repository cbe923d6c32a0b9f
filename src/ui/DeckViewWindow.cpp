#include "ui/DeckViewWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "ui/EditSession.h"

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
  {
    TEditBatch batch(session_);
    view_.MouseUp(ToPlan(event->position()));
  }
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
    TEditBatch batch(session_);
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
    connect(bar, &QScrollBar::valueChanged, this, &TDeckViewWindow::ScrollBarMoved);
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
  LayOut();
}

TDeckViewWindow::~TDeckViewWindow() {
  view_.OnInvalidate = nullptr;
  view_.OnZoom = nullptr;
  view_.SetDeck(nullptr);
}

void TDeckViewWindow::SetDeck(TDeck* deck) {
  view_.SetDeck(deck);
  UpdateScrollBars();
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
  const QSize client = canvas_->size();
  if (!isVisible() || client.width() < 2 || client.height() < 2) return;
  showAllPending_ = false;
  // Tight fit into 90 % of the client, then the origin moved by half the rest for the margin.
  view_.ZoomToAreas(client * 0.9);
  const double pixelsPerUnit = view_.PixelsPerUnit();
  if (pixelsPerUnit > 0) {
    const int marginX = static_cast<int>(client.width() * 0.05 / pixelsPerUnit);
    const int marginY = static_cast<int>(client.height() * 0.05 / pixelsPerUnit);
    view_.SetOrigin(view_.OriginX() - marginX, view_.OriginY() - marginY);
  }
  UpdateScrollBars();
}

void TDeckViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateScrollBars();
  if (showAllPending_) ShowAllAreas();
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

void TDeckViewWindow::UpdateScrollBars() {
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
  hbar_->setRange(0, bars.HorizontalMaximum);
  hbar_->setValue(bars.HorizontalPosition);
  vbar_->setRange(0, bars.VerticalMaximum);
  vbar_->setValue(bars.VerticalVisible ? bars.VerticalPosition : bars.VerticalMaximum);
  updatingBars_ = false;
  ScrollBarMoved();
}

void TDeckViewWindow::ScrollBarMoved() {
  if (updatingBars_) return;
  TScrollBars bars;
  bars.HorizontalPosition = hbar_->isHidden() ? 0 : hbar_->value();
  bars.VerticalMaximum = vbar_->isHidden() ? 0 : vbar_->maximum();
  bars.VerticalPosition = vbar_->isHidden() ? 0 : vbar_->value();
  const TPlanPoint origin = OriginFromScrollBars(bars);
  view_.SetOrigin(origin.X, origin.Y);
}

}  // namespace vzdia
