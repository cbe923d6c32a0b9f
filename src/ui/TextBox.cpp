/*
 * Rejects pastes and drops whose data is null or holds no non-empty text, both when Qt asks
 * whether it can insert and when it inserts, so the base editor only ever receives data with text.
 */
#include "ui/TextBox.h"

#include <QMimeData>

namespace vzdia {
namespace {

bool HoldsText(const QMimeData* source) {
  return source != nullptr && source->hasText() && !source->text().isEmpty();
}

}  // namespace

TTextBox::TTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

TTextBox::TTextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {}

bool TTextBox::canInsertFromMimeData(const QMimeData* source) const {
  return HoldsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TTextBox::insertFromMimeData(const QMimeData* source) {
  if (HoldsText(source)) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace vzdia
