#pragma once

// A numeric editor with a unit suffix and a fixed number of decimals. Accepts numbers only;
// commits on Return and on focus loss, and only when the user changed the text since the last
// SetValue, so that leaving an untouched editor never writes a rounded value back.

#include <QDoubleSpinBox>

namespace vzdia {

class TNumEdit : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  // Suffix with its leading blank (" in."), decimals shown.
  void SetFormat(const QString& suffix, int decimals);
  // Shows a value without committing it.
  void SetValue(double value);

 signals:
  // The typed value, in the editor's (display) unit.
  void committed(double value);

 private:
  void OnEditingFinished();
  QString shownText_;
};

}  // namespace vzdia
