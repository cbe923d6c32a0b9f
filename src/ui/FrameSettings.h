#pragma once

// The Design Settings page: design method, governing loads, sidelap definition, cost location
// (state and city of the cost database), job size, labor type and the fifteen resistance or
// safety factors, whose labels and headings follow the design method. Combo boxes write when
// the user picks an item; factor editors on Return and focus loss, limited by the app rules.

#include <memory>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "ui/Page.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace Ui {
class FrameSettings;
}

namespace vzdia {

class TNumEdit;

class TFrameSettings : public TPage {
  Q_OBJECT

 public:
  TFrameSettings(const TPageContext& context, QWidget* parent = nullptr);
  ~TFrameSettings() override;

  void Localize() override;
  // Job size items by unit system.
  void ApplyOptions() override;
  void Refresh() override;

 private:
  struct TFactorEditor {
    TNumEdit* Edit;
    QLabel* Label;
    TSafetyFactor Factor;
    const char* Caption;  // "Seismic,Mech.,Steel" behind Φ or Ω
  };
  void BindFactor(TNumEdit* edit, QLabel* label, TSafetyFactor factor, const char* caption);
  void FillCities(const std::string& state);
  void OnStateActivated(int index);
  void OnCityActivated(int index);

  std::vector<std::pair<QLabel*, const char*>> labels_;
  std::vector<TFactorEditor> factors_;
  std::unique_ptr<Ui::FrameSettings> ui_;
  std::string citiesOfState_;
  bool citiesLoaded_ = false;
};

}  // namespace vzdia
