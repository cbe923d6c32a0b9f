/*
 * Replaces the view's own delayed edit on a click of the selected cell with its own timer. edit()
 * stores the clicked index and starts the timer for the double-click interval. Any other real
 * trigger stops the timer and edits at once. timerEvent() opens the editor only if that cell is
 * still current and no editor is open.
 */
#include "ui/ZonesGridView.h"

#include <QApplication>
#include <QTimerEvent>

namespace vzdia {

bool TZonesGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const EditTrigger lastTrigger = lastTrigger_;
  lastTrigger_ = trigger;
  if (trigger != SelectedClicked) {
    // NoEditTriggers leaves a pending click edit running; only a real trigger, such as a typed
    // key, cancels it before its own editor opens.
    if (trigger != NoEditTriggers) clickedEdit_.stop();
    return QTableView::edit(index, trigger, event);
  }
  if (!(editTriggers() & SelectedClicked) || state() == EditingState) {
    return QTableView::edit(index, trigger, event);
  }
  // The release that ends a double click opens nothing more.
  if (lastTrigger == DoubleClicked) return false;
  if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable)) {
    return QTableView::edit(index, trigger, event);
  }
  clickedIndex_ = index;
  clickedEdit_.start(QApplication::doubleClickInterval(), this);
  return true;
}

void TZonesGridView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != clickedEdit_.timerId()) return QTableView::timerEvent(event);
  clickedEdit_.stop();
  if (clickedIndex_.isValid() && clickedIndex_ == currentIndex() && state() != EditingState) {
    QTableView::edit(clickedIndex_, AllEditTriggers, nullptr);
  }
}

}  // namespace vzdia
