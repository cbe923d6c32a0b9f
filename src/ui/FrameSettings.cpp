#include "ui/FrameSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/SettingsUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"

namespace vzdia {
namespace {

QFormLayout* NewForm(QWidget* box) {
  auto* form = new QFormLayout(box);
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return form;
}

void SetItems(QComboBox* combo, const QStringList& items) {
  const QSignalBlocker blocker(combo);
  const int index = combo->currentIndex();
  bool same = combo->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
  if (same) return;
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(index < items.size() ? index : -1);
}

void Select(QComboBox* combo, int index) {
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

TFrameSettings::TFrameSettings(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  auto* columns = new QHBoxLayout(body);

  auto* left = new QVBoxLayout();
  referenceBox_ = new QGroupBox(body);
  NewForm(referenceBox_);
  method_ = AddCombo(referenceBox_, "TntCbDesignMethod", "G_Lb_DesignMethod");
  method_->addItems({QStringLiteral("LRFD"), QStringLiteral("ASD"), QStringLiteral("LSD (CAN)")});
  loads_ = AddCombo(referenceBox_, "TntCbRelevantLoads", "G_Lb_RelevantLoads");
  left->addWidget(referenceBox_);

  entryBox_ = new QGroupBox(body);
  NewForm(entryBox_);
  sidelapDef_ = AddCombo(entryBox_, "TntCbSidelapDef", "G_Lb_SidelapDef");
  left->addWidget(entryBox_);

  costBox_ = new QGroupBox(body);
  NewForm(costBox_);
  state_ = AddCombo(costBox_, "TntCbState", "G_Lb_State");
  city_ = AddCombo(costBox_, "TntCbCity", "G_Lb_City");
  jobSize_ = AddCombo(costBox_, "TntCbJobSize", "G_Lb_JobSize");
  laborType_ = AddCombo(costBox_, "TntCbLaborType", "G_Lb_LaborType");
  left->addWidget(costBox_);
  left->addStretch(1);
  columns->addLayout(left, 1);

  QStringList states;
  for (const std::string& state : context_.Data->GetStates())
    states.append(QString::fromStdString(state));
  state_->addItems(states);

  auto* right = new QVBoxLayout();
  steelBox_ = new QGroupBox(body);
  NewForm(steelBox_);
  using F = TSafetyFactor;
  AddFactor(steelBox_, "AdvEdSfStMechEq", F::SSME, "Seismic,Mech.,Steel");
  AddFactor(steelBox_, "AdvEdSfStMechWind", F::SSMW, "Wind,Mech.,Steel");
  AddFactor(steelBox_, "AdvEdSfStMechOther", F::SSMO, "Other,Mech.,Steel");
  AddFactor(steelBox_, "AdvEdSfStMechUplift", F::SSMU, "Uplift,Mech.,Steel");
  AddFactor(steelBox_, "AdvEdSfStWeldEq", F::SSWE, "Seismic,Weld,Steel");
  AddFactor(steelBox_, "AdvEdSfStWeldWind", F::SSWW, "Wind,Weld,Steel");
  AddFactor(steelBox_, "AdvEdSfStWeldOther", F::SSWO, "Other,Weld,Steel");
  AddFactor(steelBox_, "AdvEdSfStWeldUplift", F::SSWU, "Uplift,Weld,Steel");
  AddFactor(steelBox_, "AdvEdSfStBuckling", F::SSBU, "PB,Buckling");
  right->addWidget(steelBox_);
  concreteBox_ = new QGroupBox(body);
  NewForm(concreteBox_);
  AddFactor(concreteBox_, "AdvEdSfCoMechEq", F::SCME, "Seismic,Mech.,Concrete");
  AddFactor(concreteBox_, "AdvEdSfCoMechWind", F::SCMW, "Wind,Mech.,Concrete");
  AddFactor(concreteBox_, "AdvEdSfCoMechOther", F::SCMO, "Other,Mech.,Concrete");
  AddFactor(concreteBox_, "AdvEdSfCoWeldEq", F::SCWE, "Seismic,Weld,Concrete");
  AddFactor(concreteBox_, "AdvEdSfCoWeldWind", F::SCWW, "Wind,Weld,Concrete");
  AddFactor(concreteBox_, "AdvEdSfCoWeldOther", F::SCWO, "Other,Weld,Concrete");
  right->addWidget(concreteBox_);
  right->addStretch(1);
  columns->addLayout(right, 1);

  auto settings = [this]() -> TDesignSettings& {
    return context_.Document->Project().DesignSettings();
  };
  connect(method_, &QComboBox::activated, this,
          [settings](int index) { ChooseDesignMethod(settings(), index); });
  connect(loads_, &QComboBox::activated, this,
          [settings](int index) { ChooseRelevantLoads(settings(), index); });
  connect(jobSize_, &QComboBox::activated, this,
          [settings](int index) { ChooseJobSize(settings(), index); });
  connect(laborType_, &QComboBox::activated, this,
          [settings](int index) { ChooseLaborType(settings(), index); });
  connect(sidelapDef_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    TEditBatch batch(context_.Document);
    ChangeSidelapDefinition(context_.Document->Project(), index == 0);
  });
  connect(state_, &QComboBox::activated, this, &TFrameSettings::OnStateActivated);
  connect(city_, &QComboBox::activated, this, &TFrameSettings::OnCityActivated);
}

QComboBox* TFrameSettings::AddCombo(QWidget* box, const char* name, const char* labelKey) {
  auto* label = new QLabel(box);
  auto* combo = new QComboBox(box);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(12);
  label->setBuddy(combo);
  static_cast<QFormLayout*>(box->layout())->addRow(label, combo);
  labels_.emplace_back(label, labelKey);
  return combo;
}

void TFrameSettings::AddFactor(QGroupBox* box, const char* name, TSafetyFactor factor,
                               const char* caption) {
  auto* label = new QLabel(box);
  auto* edit = new TNumEdit(box);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetFormat(QString(), 2);
  edit->setMaximumWidth(120);
  label->setBuddy(edit);
  static_cast<QFormLayout*>(box->layout())->addRow(label, edit);
  factors_.push_back({edit, label, factor, caption});
  connect(edit, &TNumEdit::committed, this, [this, edit, factor](double value) {
    const double stored =
        SetSafetyFactor(context_.Document->Project().DesignSettings(), factor, value);
    edit->SetValue(stored);
  });
}

void TFrameSettings::FillCities(const std::string& state) {
  if (citiesLoaded_ && state == citiesOfState_) return;
  QStringList cities;
  for (const std::string& city : context_.Data->GetCities(state))
    cities.append(QString::fromStdString(city));
  const QSignalBlocker blocker(city_);
  city_->clear();
  city_->addItems(cities);
  citiesOfState_ = state;
  citiesLoaded_ = true;
}

void TFrameSettings::OnStateActivated(int index) {
  if (index < 0) return;
  const std::string state = state_->itemText(index).toStdString();
  // The first city of the state becomes the cost location; the refresh selects it.
  ChooseState(context_.Document->Project().DesignSettings(), state, *context_.Data);
}

void TFrameSettings::OnCityActivated(int index) {
  if (index < 0) return;
  SetCostLocation(context_.Document->Project().DesignSettings(),
                  state_->currentText().toStdString(), city_->itemText(index).toStdString());
}

void TFrameSettings::Localize() {
  const TLocalization& loc = *context_.Localization;
  referenceBox_->setTitle(loc.GetText("G_Lb_DesignRef"));
  entryBox_->setTitle(loc.GetText("G_Lb_DataEntryOpt"));
  costBox_->setTitle(loc.GetText("G_Lb_OptimizationParams"));
  for (const auto& [label, key] : labels_) label->setText(loc.GetText(key));
  SetItems(loads_, {loc.GetText("G_CbItem_SeismicLoads"), loc.GetText("G_CbItem_WindLoads"),
                    loc.GetText("G_CbItem_OtherLoads")});
  SetItems(sidelapDef_, {loc.GetText("G_CbItem_BySidelapSpacing"),
                         loc.GetText("G_CbItem_ByNumSidelapConnectors")});
  SetItems(laborType_, {loc.GetText("G_CbItem_AverageLabor"), loc.GetText("G_CbItem_OpenShopLabor"),
                        loc.GetText("G_CbItem_UnionShopLabor")});
  ApplyOptions();
}

void TFrameSettings::ApplyOptions() {
  if (context_.Options->ImperialUnits()) {
    SetItems(jobSize_, {QStringLiteral("< 5000 sq. ft."), QStringLiteral("5000 - 50000 sq. ft."),
                        QStringLiteral("> 50000 sq. ft.")});
  } else {
    SetItems(jobSize_, {QStringLiteral("< 465 m²"), QStringLiteral("465 - 4645 m²"),
                        QStringLiteral("> 4645 m²")});
  }
}

void TFrameSettings::Refresh() {
  const TDesignSettings& settings = context_.Document->Project().DesignSettings();
  const int method = settings.DesignMethod();
  Select(method_, method);
  Select(loads_, settings.RelevantLoads());
  Select(sidelapDef_, settings.SidelapsBySpacing() ? 0 : 1);
  Select(jobSize_, settings.JobSize());
  Select(laborType_, settings.LaborType());

  Select(state_, state_->findText(QString::fromStdString(settings.State())));
  FillCities(settings.State());
  Select(city_,
         city_->findText(QString::fromStdString(settings.ZipCode() + " - " + settings.City())));

  const bool asd = method == 1;
  const TLocalization& loc = *context_.Localization;
  steelBox_->setTitle(
      loc.GetText(asd ? "G_Lb_SafetySteel_SafetyFact" : "G_Lb_SafetySteel_ResistFact"));
  concreteBox_->setTitle(loc.GetText(asd ? "G_Lb_SafetyConcreteFill_SafetyFact"
                                         : "G_Lb_SafetyConcreteFill_ResistFact"));
  const QString symbol = asd ? QStringLiteral("Ω ") : QStringLiteral("Φ ");
  for (const auto& factor : factors_) {
    factor.Label->setText(symbol + QString::fromLatin1(factor.Caption));
    factor.Edit->SetValue(settings.Factor(factor.Factor));
  }
}

}  // namespace vzdia
