#pragma once

// The numeric editor of every page: a unit suffix and a fixed number of decimals, numbers
// written by the program's one formatter (FormatFixed, the user's decimal separator) and read
// back with the user's separator or ".". Commits on Return and on focus loss, and only when the
// user changed the text since the last SetValue, so that leaving an untouched editor never
// writes a rounded value back.

#include <QDoubleSpinBox>
#include <QValidator>

#include "app/Texts.h"

namespace vzdia {

// What may be typed into a numeric editor: digits, one decimal separator (the user's or ".")
// with at most `decimals` digits behind it, a leading "-" only when negative values are
// allowed. Text that is on its way to a number (empty, a lone sign) is Intermediate.
QValidator::State ValidateDecimalInput(const QString& text, int decimals, bool allowNegative);

// The same rule for the line editors of grids.
class TDecimalValidator : public QValidator {
  Q_OBJECT

 public:
  TDecimalValidator(int decimals, bool allowNegative, QObject* parent = nullptr)
      : QValidator(parent), decimals_(decimals), allowNegative_(allowNegative) {}
  State validate(QString& input, int& pos) const override;

 private:
  int decimals_;
  bool allowNegative_;
};

class TNumEdit : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  // Suffix with its leading blank (" in."), decimals shown.
  void SetFormat(const QString& suffix, int decimals);
  // Shows a value without committing it.
  void SetValue(double value);

  // Tells the user that the editor kept `kept` instead of the typed value (display unit):
  // the note ("Increment limited to 1, the smallest value allowed", named by the editor's
  // label) becomes the editor's tooltip and is shown in the main window's status bar, or
  // beside the editor in a dialog. The same value clears the note.
  void TellLimit(double typed, double kept, const TTextLookup& text);

  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 signals:
  // The typed value, in the editor's (display) unit.
  void committed(double value);

 private:
  void OnEditingFinished();
  QString Number(const QString& text) const;
  QString shownText_;
  QString plainToolTip_;
  bool noteShown_ = false;
};

}  // namespace vzdia
