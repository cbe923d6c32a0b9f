#pragma once

// The zones grid's view. A click on the selected cell opens its editor after the double-click
// time, as in any item view, but a key typed in that time opens the editor at once with that
// key, and the pending click then opens nothing: QAbstractItemView drops the keys typed while
// its own delayed edit waits, so "450" typed quickly after the click became "50".

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QTableView>

namespace vzdia {

class TZonesGridView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QBasicTimer clickedEdit_;
  QPersistentModelIndex clickedIndex_;
  EditTrigger lastTrigger_ = NoEditTriggers;
};

}  // namespace vzdia
