#pragma once

// The left half of the Deck page: deck construction (a switch gives every area the default
// panel of the new construction), fill material, compressive strength and fill thickness
// (limited to 2 to 6 in.), with the density and unit suffixes of the unit system. The hidden
// maximum length and width editors are kept for their model values.

#include <QWidget>

#include <memory>
#include <vector>

#include "ui/PageContext.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace Ui {
class FrameDeckProps;
}

namespace vzdia {

class TNumEdit;

class TFrameDeckProps : public QWidget {
  Q_OBJECT

 public:
  TFrameDeckProps(const TPageContext& context, QWidget* parent = nullptr);
  ~TFrameDeckProps() override;

  void Localize();
  void ApplyOptions();
  void Refresh();

 private:
  TPageContext context_;
  std::vector<std::pair<QLabel*, const char*>> labels_;
  std::unique_ptr<Ui::FrameDeckProps> ui_;
};

}  // namespace vzdia
