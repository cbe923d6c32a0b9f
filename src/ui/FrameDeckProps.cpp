/*
 * Edits the deck's construction, fill material, fill strength and fill thickness through combo
 * boxes and number editors, and shows the model's values back in them. Each user edit runs one of
 * the app layer's deck use cases inside RunPageCommand. Refresh rebuilds every widget from the
 * project's deck. Localize resets the texts and the construction list, then reapplies the unit
 * formats through ApplyOptions. The labels_ table pairs each label with its text key for Localize.
 */
#include "ui/FrameDeckProps.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/SettingsUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"
#include "ui/UiText.h"
#include "ui_FrameDeckProps.h"

namespace vzdia {
namespace {

// Fills a combo box with the given texts and selects one item. Signals are blocked for the whole
// call, so clearing, refilling and selecting reach no listener. The list is rebuilt only when its
// texts differ item by item from the current ones, so a refresh with unchanged texts only moves
// the selection.
void SetItems(QComboBox* combo, const QStringList& items, int selected) {
  const QSignalBlocker blocker(combo);
  bool same = combo->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
  if (!same) {
    combo->clear();
    combo->addItems(items);
  }
  // An index outside the list, such as the -1 that indexOf gives for a value not offered, leaves
  // the combo box with no selection.
  combo->setCurrentIndex(selected >= 0 && selected < items.size() ? selected : -1);
}

// Formats a strength stored in psi in the display unit, followed by its plain label. Refresh
// builds both the choices and the current value with this function, so the two can be matched by
// text.
QString StrengthText(const TDisplayUnits& units, double psi) {
  const TDisplayQuantity q = units.FillStrength();
  return QString::fromStdString(q.Format(psi, false) + " " + q.PlainLabel());
}

}  // namespace

TFrameDeckProps::TFrameDeckProps(const TPageContext& context, QWidget* parent)
    : TPage(context, parent), ui_(std::make_unique<Ui::FrameDeckProps>()) {
  ui_->setupUi(this);
  Ui::FrameDeckProps& u = *ui_;
  labels_ = {{u.LbDeckConstr, "G_Lb_DeckConstr"},
             {u.LbMaxLength, "G_Lb_MaxLength"},
             {u.LbMaxWidth, "G_Lb_MaxWidth"},
             {u.LbFillMatType, "G_Lb_FillMatType"},
             {u.LbFillMatCompStr, "G_Lb_FillMatCompStr"},
             {u.LbFillMatThick, "G_Lb_FillMatThick"}};
  // The maximum length and width are kept for their model values only.
  for (QWidget* w : std::initializer_list<QWidget*>{u.AdvEdMaxLength, u.AdvEdMaxWidth,
                                                    u.LbMaxLength, u.LbMaxWidth})
    w->hide();

  // A combo box writes only a choice that differs from the model: picking the construction or
  // fill the deck has must not reset the areas' panels or the fill's strength.
  connect(u.TntCbDeckConstr, &QComboBox::activated, this, [this](int index) {
    // A combo index is used directly as the construction value, so the item order must follow the
    // construction numbering.
    if (index < 0 || index == context_.Document->Project().Deck().Construction()) return;
    RunPageCommand(context_, [&] {
      ChangeDeckConstruction(context_.Document->Project(), static_cast<std::uint8_t>(index),
                             *context_.Data);
    });
  });
  connect(u.TntCbFillMatType, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index == context_.Document->Project().Deck().FillMaterial()) return;
    RunPageCommand(context_, [&] {
      ChangeFillMaterial(context_.Document->Project().Deck(), static_cast<std::uint8_t>(index));
    });
  });
  // The strength is passed as a position in the list of choices, not as a value. Unlike the two
  // combo boxes above, it is not compared with the model first.
  connect(u.TntCbFillMatCompStr, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    RunPageCommand(context_,
                   [&] { ChooseFillStrength(context_.Document->Project().Deck(), index); });
  });
  // The entered value is converted to model units before it is stored. The editor then shows the
  // value the use case actually stored, and TellLimit gets both the entered and the stored display
  // values.
  connect(u.AdvEdFillMatThick, &TNumEdit::committed, this, [this](double value) {
    const TDisplayQuantity q = TDisplayUnits(context_.Options->ImperialUnits()).Thickness();
    RunPageCommand(context_, [&] {
      const double stored = SetFillThickness(context_.Document->Project().Deck(), q.ToModel(value));
      ui_->AdvEdFillMatThick->SetValue(q.ToDisplay(stored));
      ui_->AdvEdFillMatThick->TellLimit(value, q.ToDisplay(stored),
                                        TextLookup(*context_.Localization));
    });
  });
  connect(u.AdvEdMaxLength, &TNumEdit::committed, this, [this](double value) {
    const TDisplayQuantity q = TDisplayUnits(context_.Options->ImperialUnits()).PlanLength();
    RunPageCommand(
        context_, [&] { SetDeckMaxLength(context_.Document->Project().Deck(), q.ToModel(value)); });
  });
  connect(u.AdvEdMaxWidth, &TNumEdit::committed, this, [this](double value) {
    const TDisplayQuantity q = TDisplayUnits(context_.Options->ImperialUnits()).PlanLength();
    RunPageCommand(context_,
                   [&] { SetDeckMaxWidth(context_.Document->Project().Deck(), q.ToModel(value)); });
  });
  Follow();
}

TFrameDeckProps::~TFrameDeckProps() = default;

void TFrameDeckProps::Localize() {
  const TLocalization& loc = *context_.Localization;
  ui_->GrpDeckProps->setTitle(loc.GetText("G_Lb_DeckProps"));
  ui_->GrpFillMaterial->setTitle(loc.GetText("G_Lb_FillMaterial"));
  for (const auto& [label, key] : labels_) label->setText(loc.GetText(key));
  ui_->AdvEdFillMatThick->setToolTip(loc.GetText("G_Lb_FillMatThick_Hint"));
  // The construction list is rebuilt in the current language but keeps the index already shown, so
  // the choice survives a language switch.
  SetItems(ui_->TntCbDeckConstr, ToQStringList(ConstructionItems(TextLookup(loc))),
           ui_->TntCbDeckConstr->currentIndex());
  ApplyOptions();
}

void TFrameDeckProps::ApplyOptions() {
  const TDisplayUnits units(context_.Options->ImperialUnits());
  const TDisplayQuantity length = units.PlanLength();
  const QString lengthSuffix = QLatin1Char(' ') + QString::fromStdString(length.PlainLabel());
  ui_->AdvEdMaxLength->SetFormat(lengthSuffix, length.Decimals);
  ui_->AdvEdMaxWidth->SetFormat(lengthSuffix, length.Decimals);
  const TDisplayQuantity thickness = units.Thickness();
  ui_->AdvEdFillMatThick->SetFormat(
      QLatin1Char(' ') + QString::fromStdString(thickness.PlainLabel()), thickness.Decimals);
}

void TFrameDeckProps::Refresh() {
  const TDeck& deck = context_.Document->Project().Deck();
  const TLocalization& loc = *context_.Localization;
  const bool imperial = context_.Options->ImperialUnits();
  const TDisplayUnits units(imperial);

  const TTextLookup text = TextLookup(loc);
  SetItems(ui_->TntCbDeckConstr, ToQStringList(ConstructionItems(text)), deck.Construction());
  ui_->AdvEdMaxLength->SetValue(units.PlanLength().ToDisplay(deck.MaxLength()));
  ui_->AdvEdMaxWidth->SetValue(units.PlanLength().ToDisplay(deck.MaxWidth()));

  // The fill group is enabled only for a concrete-filled construction. The thickness editor and
  // its label are enabled only when the fill is also structural concrete.
  const bool filled = IsConcreteFilled(deck.Construction());
  const bool structural = IsStructuralConcrete(deck.FillMaterial());
  ui_->GrpFillMaterial->setEnabled(filled);
  ui_->AdvEdFillMatThick->setEnabled(filled && structural);
  ui_->LbFillMatThick->setEnabled(filled && structural);

  // The fill material texts are built for the current unit system, so a change of units can change
  // this list.
  SetItems(ui_->TntCbFillMatType, ToQStringList(FillMaterialItems(text, imperial)),
           deck.FillMaterial());

  // The strength choices depend on the fill material. The current strength is found by its
  // formatted text, so a stored strength that is not among the choices leaves no item selected.
  QStringList strengths;
  for (double psi : FillStrengthChoices(deck.FillMaterial()))
    strengths.append(StrengthText(units, psi));
  SetItems(ui_->TntCbFillMatCompStr, strengths,
           static_cast<int>(strengths.indexOf(StrengthText(units, deck.FillStrength()))));

  ui_->AdvEdFillMatThick->SetValue(units.Thickness().ToDisplay(deck.FillThickness()));
}

}  // namespace vzdia
