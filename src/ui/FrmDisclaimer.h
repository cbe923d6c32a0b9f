#pragma once

// The disclaimer: the text of G_Disclaimer, read only, and Close.

#include <QDialog>

namespace vzdia {

class TLocalizationManager;

class TFrmDisclaimer : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmDisclaimer(const TLocalizationManager& localization, QWidget* parent = nullptr);
};

}  // namespace vzdia
