/*
 * Popup table with one row per entry of kPanelMomentGauges, each row headed by its gauge name. A
 * user edit of a cell emits MomentTyped with the row, its gauge and the text. SetMomentText, used
 * by ShowBelow, fills cells with signals blocked, so filling emits nothing.
 */
#include "ui/PanelMomentsDropDown.h"

#include <QHeaderView>

#include <algorithm>

#include "app/CatalogTexts.h"

namespace vzdia {

TPanelMomentsDropDown::TPanelMomentsDropDown(QWidget* parent)
    : QTableWidget(static_cast<int>(kPanelMomentGauges.size()), 1, parent) {
  setObjectName(QStringLiteral("AdvStrGrPanelMoments"));
  setWindowFlags(Qt::Popup);
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < rowCount(); ++row) {
    const int gauge = kPanelMomentGauges[static_cast<std::size_t>(row)];
    setVerticalHeaderItem(row, new QTableWidgetItem(QString::fromStdString(GaugeName(gauge))));
  }
  connect(this, &QTableWidget::cellChanged, this, [this](int row, int) {
    if (row < 0 || row >= static_cast<int>(kPanelMomentGauges.size())) return;
    emit MomentTyped(row, kPanelMomentGauges[static_cast<std::size_t>(row)], item(row, 0)->text());
  });
}

void TPanelMomentsDropDown::SetMomentText(int row, const QString& text) {
  const QSignalBlocker blocker(this);
  auto* cell = new QTableWidgetItem(text);
  cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setItem(row, 0, cell);
}

void TPanelMomentsDropDown::ShowBelow(QWidget* anchor, const QStringList& moments) {
  // Fills only as many rows as both the table and the list have; a missing text leaves its row as
  // it was.
  for (int row = 0; row < rowCount() && row < moments.size(); ++row)
    SetMomentText(row, moments[row]);
  // The height covers all rows plus the frame above and below; the width is at least 160 pixels.
  const int height = verticalHeader()->length() + 2 * frameWidth();
  setGeometry(QRect(anchor->mapToGlobal(QPoint(0, anchor->height())),
                    QSize(std::max(anchor->width(), 160), height)));
  setCurrentCell(0, 0);
  show();
  setFocus();
}

}  // namespace vzdia
