#pragma once

// The left half of the Deck page: deck construction (a switch gives every area the default
// panel of the new construction), fill material, compressive strength and fill thickness
// (limited to 2 to 6 in.), with the density and unit suffixes of the unit system. The hidden
// maximum length and width editors are kept for their model values.

#include <memory>
#include <vector>

#include "ui/Page.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace Ui {
class FrameDeckProps;
}

namespace vzdia {

class TNumEdit;

class TFrameDeckProps : public TPage {
  Q_OBJECT

 public:
  TFrameDeckProps(const TPageContext& context, QWidget* parent = nullptr);
  ~TFrameDeckProps() override;

  void Localize() override;
  void ApplyOptions() override;
  void Refresh() override;

 private:
  std::vector<std::pair<QLabel*, const char*>> labels_;
  std::unique_ptr<Ui::FrameDeckProps> ui_;
};

}  // namespace vzdia
