#pragma once

// The deck plan on the deck page: the view (TDeckView painted by PaintDeckView) with a
// vertical scroll bar at the right and a bottom strip holding the horizontal scroll bar and a
// corner box. Mouse and keys go to the view's rules; the finished picture is cached and only
// the moving outlines or the rubber band are painted over it while the mouse drags.
//
// A drag changes the model once, on release (MoveAreas); the Delete key deletes in one deck
// update (DeleteAreas). Both run as one command through the window's command runner.

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/DeckView.h"
#include "ui/PageContext.h"

class QScrollBar;

namespace vzdia {

// The painted plan itself (object name "DeckView"): paints, takes mouse and keys.
class TDeckViewCanvas : public QWidget {
  Q_OBJECT

 public:
  TDeckViewCanvas(TDeckView& view, QWidget* parent);

  void InvalidateCache() { cacheValid_ = false; }
  QCursor HoverCursor = QCursor(Qt::OpenHandCursor);
  QCursor DragCursor = QCursor(Qt::ClosedHandCursor);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TPlanPoint ToPlan(QPointF pixel) const;
  void ShowModeCursor();

  TDeckView& view_;
  QImage background_;
  TDeckBackgroundKey backgroundKey_;
  QImage cache_;
  bool cacheValid_ = false;
};

class TDeckViewWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBarSize = 16;
  static constexpr int kSmallChange = 120;
  static constexpr int kLargeChange = 1200;

  explicit TDeckViewWindow(QWidget* parent = nullptr);
  ~TDeckViewWindow() override;

  TDeckView& View() { return view_; }
  const TDeckView& View() const { return view_; }
  TDeckViewCanvas* Canvas() const { return canvas_; }
  QScrollBar* HorizontalBar() const { return hbar_; }
  QScrollBar* VerticalBar() const { return vbar_; }

  // The deck shown (not owned); detach (nullptr) before the deck goes. The zoom and the
  // position stay (a fit the user has not changed since is made again for the new deck).
  void SetDeck(TDeck* deck);
  // How moves and deletions made with the mouse and keys reach the model (the page's
  // RunPageCommand); directly when not set.
  TCommandRunner RunCommand;
  void SetMode(TDeckViewMode mode);
  void ZoomIn();
  void ZoomOut();
  // The whole plan (not only its areas) in the window.
  void FitPlan();
  // Zooms so that every area is in view, centred with a small margin (the whole plan without
  // areas), now or, while the window has no size yet (a hidden page), as soon as it is shown.
  void ShowAllAreas();

  // Asked before a drawn rectangle is reported; allowed when not set.
  std::function<bool()> CanDraw;

 signals:
  // Plan units (inches): pointer x, y and the start corner of a rectangle being drawn, -1 for
  // none.
  void PointerMoved(int x, int y, int startX, int startY);
  // A rectangle was drawn: colour 0x00BBGGRR, size and lower left corner in feet.
  void AreaDrawn(std::int32_t color, double length, double width, double x, double y);
  // The selected areas are about to be deleted by the Delete key (they still exist).
  void DeletingSelected();
  void SelectionChanged();
  void ZoomChanged();
  void ModeChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The wheel over the view scrolls the plan: up and down, or sideways with Shift.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  // keepOrigin: the bars follow the view's origin even beyond the plan (after a fit) instead of
  // keeping the origin inside it.
  void UpdateScrollBars(bool keepOrigin = false);
  void ScrollBarMoved();
  void Invalidated();

  TDeckView view_;
  TDeckViewCanvas* canvas_;
  QScrollBar* hbar_;
  QScrollBar* vbar_;
  QWidget* corner_;
  bool updatingBars_ = false;
  bool showAllPending_ = false;
  // The areas were fitted and the user has not zoomed or scrolled since.
  bool fitted_ = false;
  // The vertical bar's maximum for the plan alone (its range may reach beyond it).
  int verticalMaximum_ = 0;
  std::vector<TArea*> lastSelection_;
};

}  // namespace vzdia
