#pragma once

// The Design Settings page: design method, governing loads, sidelap definition, cost location
// (state and city of the cost database), job size, labor type and the fifteen resistance or
// safety factors, whose labels and headings follow the design method. Combo boxes write when
// the user picks an item; factor editors on Return and focus loss, limited by the app rules.

#include <QWidget>

#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "ui/PageContext.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace vzdia {

class TNumEdit;

class TFrameSettings : public QWidget {
  Q_OBJECT

 public:
  TFrameSettings(const TPageContext& context, QWidget* parent = nullptr);

  void Localize();
  // Job size items by unit system.
  void ApplyOptions();
  void Refresh();

 private:
  struct TFactorEditor {
    TNumEdit* Edit;
    QLabel* Label;
    TSafetyFactor Factor;
    const char* Caption;  // "Seismic,Mech.,Steel" behind Φ or Ω
  };
  QComboBox* AddCombo(QWidget* box, const char* name, const char* labelKey);
  void AddFactor(QGroupBox* box, const char* name, TSafetyFactor factor, const char* caption);
  void FillCities(const std::string& state);
  void OnStateActivated(int index);
  void OnCityActivated(int index);

  TPageContext context_;
  std::vector<std::pair<QLabel*, const char*>> labels_;
  std::vector<TFactorEditor> factors_;
  QGroupBox* referenceBox_ = nullptr;
  QGroupBox* entryBox_ = nullptr;
  QGroupBox* costBox_ = nullptr;
  QGroupBox* steelBox_ = nullptr;
  QGroupBox* concreteBox_ = nullptr;
  QComboBox* method_ = nullptr;
  QComboBox* loads_ = nullptr;
  QComboBox* sidelapDef_ = nullptr;
  QComboBox* state_ = nullptr;
  QComboBox* city_ = nullptr;
  QComboBox* jobSize_ = nullptr;
  QComboBox* laborType_ = nullptr;
  std::string citiesOfState_;
  bool citiesLoaded_ = false;
};

}  // namespace vzdia
