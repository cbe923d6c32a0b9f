#pragma once

// The title bar of the main window ("PnlTitle"): a logo (a deck profile) on the left, the
// program's name "TARVIK VZ" in white bold on black on the right.

#include <QWidget>

namespace vzdia {

class TTitleBar : public QWidget {
  Q_OBJECT

 public:
  explicit TTitleBar(QWidget* parent = nullptr);
};

}  // namespace vzdia
