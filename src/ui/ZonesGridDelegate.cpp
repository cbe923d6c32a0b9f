/*
 * Chooses the in-place editor for each cell of the zones grid. For cells of a TZonesGridModel,
 * choice rows get a combo box filled from ChoiceTexts and committed as soon as an entry is
 * activated; other cells get a right-aligned line edit with a decimal validator and the cell's
 * background. setEditorData and setModelData tell the two editors apart by their type and fall
 * back to the base delegate for anything else. Both write back only when the value differs from
 * the model's edit role, so closing an unchanged editor runs no command.
 */
#include "ui/ZonesGridDelegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "ui/NumEdit.h"
#include "ui/ZonesGridModel.h"

namespace vzdia {

namespace {

// Null when the index belongs to another model; createEditor then gives the base editor.
const TZonesGridModel* GridModel(const QModelIndex& index) {
  return qobject_cast<const TZonesGridModel*>(index.model());
}

}  // namespace

QWidget* TZonesGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const TZonesGridModel* model = GridModel(index);
  if (!model) return QStyledItemDelegate::createEditor(parent, option, index);
  if (TZonesGridModel::IsChoiceRow(index.row())) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ZonesGridCombo"));
    combo->addItems(model->ChoiceTexts(index));
    // A choice is stored as soon as it is made.
    connect(combo, &QComboBox::activated, this, [this, combo] {
      // createEditor is const, so the slot casts constness away to emit; commitData comes before
      // closeEditor so that setModelData reads the combo while it still exists.
      auto* self = const_cast<TZonesGridDelegate*>(this);
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("ZonesGridEdit"));
  edit->setFrame(true);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The user's decimal separator or "."; no sign.
  edit->setValidator(new TDecimalValidator(model->IsWholeNumberCell(index) ? 0 : 6, false, edit));
  // Flat and outlined in the colour of the cell.
  const QVariant background = index.data(Qt::BackgroundRole);
  QPalette palette = edit->palette();
  // A cell without a background brush leaves the edit with its own base colour.
  if (background.canConvert<QBrush>()) palette.setBrush(QPalette::Base, background.value<QBrush>());
  edit->setPalette(palette);
  return edit;
}

void TZonesGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // For choice rows the edit role is the list index from CurrentChoice; -1 leaves the combo with
    // no entry selected.
    combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // Text the user has typed already is kept when the grid refreshes under the editor.
    if (!edit->isModified()) {
      edit->setText(index.data(Qt::EditRole).toString());
      edit->selectAll();
    }
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void TZonesGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // Writing only a changed index keeps a re-picked current entry from running a command.
    if (combo->currentIndex() != index.data(Qt::EditRole).toInt()) {
      model->setData(index, combo->currentIndex(), Qt::EditRole);
    }
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    if (edit->text() == index.data(Qt::EditRole).toString()) return;  // unchanged
    // A field emptied by the user is ignored, so the cell keeps its stored value instead of
    // storing zero.
    if (edit->text().trimmed().isEmpty()) return;
    model->setData(index, edit->text(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace vzdia
