#pragma once

// The in-place editors of the zones grid: a drop-down list in rows 5 to 8 (chosen values are
// stored at once), a flat number editor elsewhere that edits the number only and takes no sign.

#include <QStyledItemDelegate>

namespace vzdia {

class TZonesGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};

}  // namespace vzdia
