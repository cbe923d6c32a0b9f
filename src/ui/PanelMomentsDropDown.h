#pragma once

// The small drop-down grid of the area page's panel moments: one row per gauge (16, 18, 20 and
// 22 ga) with its moment of inertia. It opens below its editor as a popup, so it closes when
// it loses the focus (or on Escape); a typed value is handed to the page, which stores it or
// gives the row its stored value back.

#include <QTableWidget>

namespace vzdia {

class TPanelMomentsDropDown : public QTableWidget {
  Q_OBJECT

 public:
  explicit TPanelMomentsDropDown(QWidget* parent);

  // Shows the four texts (in gauge order) below the anchor, the first value current and focused.
  void ShowBelow(QWidget* anchor, const QStringList& moments);
  // The text of a gauge's row, without a MomentTyped.
  void SetMomentText(int row, const QString& text);

 signals:
  void MomentTyped(int row, int gauge, const QString& text);
};

}  // namespace vzdia
