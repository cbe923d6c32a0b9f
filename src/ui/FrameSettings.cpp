/*
 * Shows the project's design settings in combo boxes and factor editors, and writes each user
 * choice back through a page command. The constructor fills the fixed lists, binds the fifteen
 * factor editors into factors_ and connects the user-only activated and committed signals.
 * Localize and ApplyOptions fill the translated and unit-dependent lists, and Refresh selects
 * items and shows factor values from the settings. The city list is cached per state in
 * citiesOfState_. Every programmatic selection goes through Select or SetItems with signals
 * blocked, so showing the settings does not write them back.
 */
#include "ui/FrameSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "app/EnumerationTexts.h"
#include "app/SettingsUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"
#include "ui/UiText.h"
#include "ui_FrameSettings.h"

namespace vzdia {
namespace {

// Replaces a combo's items only when their texts differ, so a repeated Localize leaves the
// selection untouched. When they do differ, the old index is kept if it still fits, else nothing
// is selected: index 3 with three new items gives -1.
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

// Any index outside the items, including the -1 that findText returns for a missing text, clears
// the selection instead of selecting a wrong item.
void Select(QComboBox* combo, int index) {
  const QSignalBlocker blocker(combo);
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

TFrameSettings::TFrameSettings(const TPageContext& context, QWidget* parent)
    : TPage(context, parent), ui_(std::make_unique<Ui::FrameSettings>()) {
  ui_->setupUi(this);
  Ui::FrameSettings& u = *ui_;
  // Label and text-key pairs that Localize applies in one loop.
  labels_ = {{u.LbDesignMethod, "G_Lb_DesignMethod"},
             {u.LbRelevantLoads, "G_Lb_RelevantLoads"},
             {u.LbSidelapDef, "G_Lb_SidelapDef"},
             {u.LbState, "G_Lb_State"},
             {u.LbCity, "G_Lb_City"},
             {u.LbJobSize, "G_Lb_JobSize"},
             {u.LbLaborType, "G_Lb_LaborType"}};
  // Design method items are added once here and are not refilled by Localize.
  u.TntCbDesignMethod->addItems(ToQStringList(DesignMethodItems()));
  QStringList states;
  // The state list comes from the data source once; FillCities loads the city list per state.
  for (const std::string& state : context_.Data->GetStates())
    states.append(QString::fromStdString(state));
  u.TntCbState->addItems(states);

  using F = TSafetyFactor;
  // Each call adds one entry to factors_ in this order; Refresh relabels and refills them all from
  // the settings.
  BindFactor(u.AdvEdSfStMechEq, u.LbSfStMechEq, F::SSME, "Seismic,Mech.,Steel");
  BindFactor(u.AdvEdSfStMechWind, u.LbSfStMechWind, F::SSMW, "Wind,Mech.,Steel");
  BindFactor(u.AdvEdSfStMechOther, u.LbSfStMechOther, F::SSMO, "Other,Mech.,Steel");
  BindFactor(u.AdvEdSfStMechUplift, u.LbSfStMechUplift, F::SSMU, "Uplift,Mech.,Steel");
  BindFactor(u.AdvEdSfStWeldEq, u.LbSfStWeldEq, F::SSWE, "Seismic,Weld,Steel");
  BindFactor(u.AdvEdSfStWeldWind, u.LbSfStWeldWind, F::SSWW, "Wind,Weld,Steel");
  BindFactor(u.AdvEdSfStWeldOther, u.LbSfStWeldOther, F::SSWO, "Other,Weld,Steel");
  BindFactor(u.AdvEdSfStWeldUplift, u.LbSfStWeldUplift, F::SSWU, "Uplift,Weld,Steel");
  BindFactor(u.AdvEdSfStBuckling, u.LbSfStBuckling, F::SSBU, "PB,Buckling");
  BindFactor(u.AdvEdSfCoMechEq, u.LbSfCoMechEq, F::SCME, "Seismic,Mech.,Concrete");
  BindFactor(u.AdvEdSfCoMechWind, u.LbSfCoMechWind, F::SCMW, "Wind,Mech.,Concrete");
  BindFactor(u.AdvEdSfCoMechOther, u.LbSfCoMechOther, F::SCMO, "Other,Mech.,Concrete");
  BindFactor(u.AdvEdSfCoWeldEq, u.LbSfCoWeldEq, F::SCWE, "Seismic,Weld,Concrete");
  BindFactor(u.AdvEdSfCoWeldWind, u.LbSfCoWeldWind, F::SCWW, "Wind,Weld,Concrete");
  BindFactor(u.AdvEdSfCoWeldOther, u.LbSfCoWeldOther, F::SCWO, "Other,Weld,Concrete");

  // Connects a combo's activated signal, emitted only on a user pick, to a chooser that runs on
  // the project's design settings inside a page command.
  auto onChoice = [this](QComboBox* combo, void (*choose)(TDesignSettings&, int)) {
    connect(combo, &QComboBox::activated, this, [this, choose](int index) {
      RunPageCommand(context_,
                     [&] { choose(context_.Document->Project().DesignSettings(), index); });
    });
  };
  onChoice(u.TntCbDesignMethod, &ChooseDesignMethod);
  onChoice(u.TntCbRelevantLoads, &ChooseRelevantLoads);
  onChoice(u.TntCbJobSize, &ChooseJobSize);
  onChoice(u.TntCbLaborType, &ChooseLaborType);
  // Item 0 means sidelaps by spacing, matching Refresh, which selects 0 when SidelapsBySpacing is
  // true.
  connect(u.TntCbSidelapDef, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    RunPageCommand(context_,
                   [&] { ChangeSidelapDefinition(context_.Document->Project(), index == 0); });
  });
  connect(u.TntCbState, &QComboBox::activated, this, &TFrameSettings::OnStateActivated);
  connect(u.TntCbCity, &QComboBox::activated, this, &TFrameSettings::OnCityActivated);
  Follow();
}

TFrameSettings::~TFrameSettings() = default;

// Factor editors show two decimals with no unit suffix.
void TFrameSettings::BindFactor(TNumEdit* edit, QLabel* label, TSafetyFactor factor,
                                const char* caption) {
  edit->SetFormat(QString(), 2);
  factors_.push_back({edit, label, factor, caption});
  connect(edit, &TNumEdit::committed, this, [this, edit, factor](double value) {
    // SetSafetyFactor returns the value it kept. The editor shows that value, and TellLimit
    // compares it with the typed one, so a value held to a limit is both corrected and reported.
    RunPageCommand(context_, [&] {
      const double stored =
          SetSafetyFactor(context_.Document->Project().DesignSettings(), factor, value);
      edit->SetValue(stored);
      edit->TellLimit(value, stored, TextLookup(*context_.Localization));
    });
  });
}

void TFrameSettings::FillCities(const std::string& state) {
  // The list is rebuilt only for a new state or on the first call; Refresh calls this every time,
  // so an unchanged state costs nothing.
  if (citiesLoaded_ && state == citiesOfState_) return;
  QStringList cities;
  for (const std::string& city : context_.Data->GetCities(state))
    cities.append(QString::fromStdString(city));
  // Signals are blocked while the list is cleared and refilled, so the index changes do not reach
  // connected slots.
  const QSignalBlocker blocker(ui_->TntCbCity);
  ui_->TntCbCity->clear();
  ui_->TntCbCity->addItems(cities);
  citiesOfState_ = state;
  citiesLoaded_ = true;
}

void TFrameSettings::OnStateActivated(int index) {
  // A negative index carries no item and is ignored.
  if (index < 0) return;
  const std::string state = ui_->TntCbState->itemText(index).toStdString();
  // Picking the state the project has keeps its city.
  if (state == context_.Document->Project().DesignSettings().State()) return;
  // The first city of the state becomes the cost location; the refresh selects it.
  RunPageCommand(context_, [&] {
    ChooseState(context_.Document->Project().DesignSettings(), state, *context_.Data);
  });
}

void TFrameSettings::OnCityActivated(int index) {
  if (index < 0) return;
  // The state is the one shown in the state combo and the city is the item text as it stands; both
  // go to SetCostLocation unchanged.
  const std::string state = ui_->TntCbState->currentText().toStdString();
  const std::string city = ui_->TntCbCity->itemText(index).toStdString();
  RunPageCommand(context_, [&] {
    SetCostLocation(context_.Document->Project().DesignSettings(), state, city);
  });
}

void TFrameSettings::Localize() {
  const TLocalization& loc = *context_.Localization;
  ui_->GrpDesignRef->setTitle(loc.GetText("G_Lb_DesignRef"));
  ui_->GrpDataEntryOpt->setTitle(loc.GetText("G_Lb_DataEntryOpt"));
  ui_->GrpOptimizationParams->setTitle(loc.GetText("G_Lb_OptimizationParams"));
  // Group titles and fixed labels come straight from their keys; the three translated lists go
  // through SetItems so their selections survive a language change.
  for (const auto& [label, key] : labels_) label->setText(loc.GetText(key));
  const TTextLookup text = TextLookup(loc);
  SetItems(ui_->TntCbRelevantLoads, ToQStringList(LoadTypeItems(text)));
  SetItems(ui_->TntCbSidelapDef, ToQStringList(SidelapDefinitionItems(text)));
  SetItems(ui_->TntCbLaborType, ToQStringList(LaborTypeItems(text)));
  // Job sizes depend on the unit option rather than the language, but they are refreshed here too.
  ApplyOptions();
}

void TFrameSettings::ApplyOptions() {
  QStringList jobSizes;
  for (const std::string& item : JobSizeItems(context_.Options->ImperialUnits())) {
    jobSizes << QString::fromStdString(item);
  }
  // SetItems keeps the selected job size when the new list has at least as many items.
  SetItems(ui_->TntCbJobSize, jobSizes);
}

void TFrameSettings::Refresh() {
  const TDesignSettings& settings = context_.Document->Project().DesignSettings();
  const int method = settings.DesignMethod();
  Select(ui_->TntCbDesignMethod, method);
  Select(ui_->TntCbRelevantLoads, settings.RelevantLoads());
  Select(ui_->TntCbSidelapDef, settings.SidelapsBySpacing() ? 0 : 1);
  Select(ui_->TntCbJobSize, settings.JobSize());
  Select(ui_->TntCbLaborType, settings.LaborType());

  // The state is selected and its cities loaded before the city is looked up, because findText
  // searches the list currently in the combo. City items are matched by "zip - city" text: ZipCode
  // "12345" and City "X" give "12345 - X". A missing text leaves no city selected.
  Select(ui_->TntCbState, ui_->TntCbState->findText(QString::fromStdString(settings.State())));
  FillCities(settings.State());
  Select(ui_->TntCbCity, ui_->TntCbCity->findText(
                             QString::fromStdString(settings.ZipCode() + " - " + settings.City())));

  // Method 1 switches the page to safety factors, with "SafetyFact" headings and an Ω prefix. Any
  // other method shows resistance factors with Φ, so the first label reads "Φ
  // Seismic,Mech.,Steel".
  const bool asd = method == 1;
  const TLocalization& loc = *context_.Localization;
  ui_->GrpSafetySteel->setTitle(
      loc.GetText(asd ? "G_Lb_SafetySteel_SafetyFact" : "G_Lb_SafetySteel_ResistFact"));
  ui_->GrpSafetyConcreteFill->setTitle(loc.GetText(asd ? "G_Lb_SafetyConcreteFill_SafetyFact"
                                                       : "G_Lb_SafetyConcreteFill_ResistFact"));
  const QString symbol = asd ? QStringLiteral("Ω ") : QStringLiteral("Φ ");
  for (const auto& factor : factors_) {
    factor.Label->setText(symbol + QString::fromLatin1(factor.Caption));
    // Each editor is set to the factor stored in the settings.
    factor.Edit->SetValue(settings.Factor(factor.Factor));
  }
}

}  // namespace vzdia
