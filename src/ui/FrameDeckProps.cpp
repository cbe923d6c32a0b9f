#include "ui/FrameDeckProps.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/DisplayUnits.h"
#include "app/SettingsUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"

namespace vzdia {
namespace {

void SetItems(QComboBox* combo, const QStringList& items, int selected) {
  const QSignalBlocker blocker(combo);
  bool same = combo->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
  if (!same) {
    combo->clear();
    combo->addItems(items);
  }
  combo->setCurrentIndex(selected >= 0 && selected < items.size() ? selected : -1);
}

QString StrengthText(const TDisplayUnits& units, double psi) {
  const TDisplayQuantity q = units.FillStrength();
  return QString::fromStdString(q.Format(psi, false) + " " + q.PlainLabel());
}

}  // namespace

TFrameDeckProps::TFrameDeckProps(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  // Wide enough for the longest fill material with its density in every language.
  setMinimumWidth(420);
  auto* column = new QVBoxLayout(this);
  deckBox_ = new QGroupBox(this);
  deckBox_->setObjectName(QStringLiteral("GrpDeckProps"));
  auto* deckForm = new QFormLayout(deckBox_);
  deckForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
  deckForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  construction_ = new QComboBox(deckBox_);
  construction_->setObjectName(QStringLiteral("TntCbDeckConstr"));
  construction_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  AddRow(deckBox_, construction_, "G_Lb_DeckConstr");
  maxLength_ = new TNumEdit(deckBox_);
  maxLength_->setObjectName(QStringLiteral("AdvEdMaxLength"));
  maxLengthLabel_ = AddRow(deckBox_, maxLength_, "G_Lb_MaxLength");
  maxWidth_ = new TNumEdit(deckBox_);
  maxWidth_->setObjectName(QStringLiteral("AdvEdMaxWidth"));
  maxWidthLabel_ = AddRow(deckBox_, maxWidth_, "G_Lb_MaxWidth");
  for (QWidget* w : {static_cast<QWidget*>(maxLength_), static_cast<QWidget*>(maxWidth_),
                     static_cast<QWidget*>(maxLengthLabel_), static_cast<QWidget*>(maxWidthLabel_)})
    w->hide();
  column->addWidget(deckBox_);

  fillBox_ = new QGroupBox(this);
  fillBox_->setObjectName(QStringLiteral("GrpFillMaterial"));
  auto* fillForm = new QFormLayout(fillBox_);
  fillForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
  fillForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  fillType_ = new QComboBox(fillBox_);
  fillType_->setObjectName(QStringLiteral("TntCbFillMatType"));
  fillType_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  fillTypeLabel_ = AddRow(fillBox_, fillType_, "G_Lb_FillMatType");
  fillStrength_ = new QComboBox(fillBox_);
  fillStrength_->setObjectName(QStringLiteral("TntCbFillMatCompStr"));
  fillStrengthLabel_ = AddRow(fillBox_, fillStrength_, "G_Lb_FillMatCompStr");
  fillThickness_ = new TNumEdit(fillBox_);
  fillThickness_->setObjectName(QStringLiteral("AdvEdFillMatThick"));
  fillThicknessLabel_ = AddRow(fillBox_, fillThickness_, "G_Lb_FillMatThick");
  column->addWidget(fillBox_);
  column->addStretch(1);

  connect(construction_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    TEditBatch batch(context_.Document);
    ChangeDeckConstruction(context_.Document->Project(), static_cast<std::uint8_t>(index),
                           *context_.Data);
  });
  connect(fillType_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    TEditBatch batch(context_.Document);
    ChangeFillMaterial(context_.Document->Project().Deck(), static_cast<std::uint8_t>(index));
  });
  connect(fillStrength_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    ChooseFillStrength(context_.Document->Project().Deck(), index);
  });
  connect(fillThickness_, &TNumEdit::committed, this, [this](double value) {
    const TDisplayQuantity q = TDisplayUnits(context_.Options->ImperialUnits()).Thickness();
    const double stored = SetFillThickness(context_.Document->Project().Deck(), q.ToModel(value));
    fillThickness_->SetValue(q.ToDisplay(stored));
  });
  connect(maxLength_, &TNumEdit::committed, this, [this](double value) {
    const TDisplayQuantity q = TDisplayUnits(context_.Options->ImperialUnits()).PlanLength();
    context_.Document->Project().Deck().SetMaxLength(q.ToModel(value));
  });
  connect(maxWidth_, &TNumEdit::committed, this, [this](double value) {
    const TDisplayQuantity q = TDisplayUnits(context_.Options->ImperialUnits()).PlanLength();
    context_.Document->Project().Deck().SetMaxWidth(q.ToModel(value));
  });
}

QLabel* TFrameDeckProps::AddRow(QGroupBox* box, QWidget* field, const char* labelKey) {
  auto* label = new QLabel(box);
  label->setBuddy(field);
  static_cast<QFormLayout*>(box->layout())->addRow(label, field);
  labels_.emplace_back(label, labelKey);
  return label;
}

void TFrameDeckProps::Localize() {
  const TLocalization& loc = *context_.Localization;
  deckBox_->setTitle(loc.GetText("G_Lb_DeckProps"));
  fillBox_->setTitle(loc.GetText("G_Lb_FillMaterial"));
  for (const auto& [label, key] : labels_) label->setText(loc.GetText(key));
  fillThickness_->setToolTip(loc.GetText("G_Lb_FillMatThick_Hint"));
  SetItems(construction_,
           {loc.GetText("G_CbItem_SteelDeck"), loc.GetText("G_CbItem_ConcreteFilledDeck")},
           construction_->currentIndex());
  ApplyOptions();
}

void TFrameDeckProps::ApplyOptions() {
  const TDisplayUnits units(context_.Options->ImperialUnits());
  const TDisplayQuantity length = units.PlanLength();
  const QString lengthSuffix = QLatin1Char(' ') + QString::fromStdString(length.PlainLabel());
  maxLength_->SetFormat(lengthSuffix, 2);
  maxWidth_->SetFormat(lengthSuffix, 2);
  const TDisplayQuantity thickness = units.Thickness();
  fillThickness_->SetFormat(QLatin1Char(' ') + QString::fromStdString(thickness.PlainLabel()),
                            thickness.Decimals);
}

void TFrameDeckProps::Refresh() {
  const TDeck& deck = context_.Document->Project().Deck();
  const TLocalization& loc = *context_.Localization;
  const bool imperial = context_.Options->ImperialUnits();
  const TDisplayUnits units(imperial);

  SetItems(construction_,
           {loc.GetText("G_CbItem_SteelDeck"), loc.GetText("G_CbItem_ConcreteFilledDeck")},
           deck.Construction());
  maxLength_->SetValue(units.PlanLength().ToDisplay(deck.MaxLength()));
  maxWidth_->SetValue(units.PlanLength().ToDisplay(deck.MaxWidth()));

  const bool filled = deck.Construction() == 1;
  const bool structural = deck.FillMaterial() == 2 || deck.FillMaterial() == 3;
  fillBox_->setEnabled(filled);
  fillThickness_->setEnabled(filled && structural);
  fillThicknessLabel_->setEnabled(filled && structural);

  SetItems(fillType_,
           {loc.GetText("G_CbItem_Type1Concrete"), loc.GetText("G_CbItem_Type2Concrete"),
            loc.GetText("G_CbItem_LightWeightConcrete") +
                (imperial ? QStringLiteral(" (110 pcf)") : QStringLiteral(" (1750 kg/m³)")),
            loc.GetText("G_CbItem_NormalWeightConcrete") +
                (imperial ? QStringLiteral(" (145 pcf)") : QStringLiteral(" (2300 kg/m³)"))},
           deck.FillMaterial());

  QStringList strengths;
  for (double psi : FillStrengthChoices(deck.FillMaterial()))
    strengths.append(StrengthText(units, psi));
  SetItems(fillStrength_, strengths,
           static_cast<int>(strengths.indexOf(StrengthText(units, deck.FillStrength()))));

  fillThickness_->SetValue(units.Thickness().ToDisplay(deck.FillThickness()));
}

}  // namespace vzdia
