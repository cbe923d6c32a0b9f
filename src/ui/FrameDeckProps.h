#pragma once

// The left half of the Deck page: deck construction (a switch gives every area the default
// panel of the new construction), fill material, compressive strength and fill thickness
// (limited to 2 to 6 in.), with the density and unit suffixes of the unit system. The hidden
// maximum length and width editors are kept for their model values.

#include <QWidget>

#include <vector>

#include "ui/PageContext.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace vzdia {

class TNumEdit;

class TFrameDeckProps : public QWidget {
  Q_OBJECT

 public:
  TFrameDeckProps(const TPageContext& context, QWidget* parent = nullptr);

  void Localize();
  void ApplyOptions();
  void Refresh();

 private:
  QLabel* AddRow(QGroupBox* box, QWidget* field, const char* labelKey);

  TPageContext context_;
  std::vector<std::pair<QLabel*, const char*>> labels_;
  QGroupBox* deckBox_ = nullptr;
  QGroupBox* fillBox_ = nullptr;
  QComboBox* construction_ = nullptr;
  QComboBox* fillType_ = nullptr;
  QComboBox* fillStrength_ = nullptr;
  TNumEdit* fillThickness_ = nullptr;
  TNumEdit* maxLength_ = nullptr;
  TNumEdit* maxWidth_ = nullptr;
  QLabel* fillTypeLabel_ = nullptr;
  QLabel* fillStrengthLabel_ = nullptr;
  QLabel* fillThicknessLabel_ = nullptr;
  QLabel* maxLengthLabel_ = nullptr;
  QLabel* maxWidthLabel_ = nullptr;
};

}  // namespace vzdia
