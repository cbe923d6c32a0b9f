#include "ui/NumEdit.h"

#include <QSignalBlocker>

#include <limits>

namespace vzdia {

TNumEdit::TNumEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setRange(-1e9, 1e9);
  setKeyboardTracking(false);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  connect(this, &QDoubleSpinBox::editingFinished, this, &TNumEdit::OnEditingFinished);
}

void TNumEdit::SetFormat(const QString& suffix, int decimals) {
  const QSignalBlocker blocker(this);
  setSuffix(suffix);
  setDecimals(decimals);
  shownText_ = text();
}

void TNumEdit::SetValue(double value) {
  const QSignalBlocker blocker(this);
  setValue(value);
  shownText_ = text();
}

void TNumEdit::OnEditingFinished() {
  interpretText();
  if (text() == shownText_) return;
  shownText_ = text();
  emit committed(value());
}

}  // namespace vzdia
