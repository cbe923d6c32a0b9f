/*
 * Shows one area's properties in the panel's editors and writes the user's edits back. Bind keeps
 * the project and area and builds the two load graphics shown in the load boxes; FullRefresh sets
 * unit formats, labels and enabled states, refills the catalog lists through FillCombos and ends
 * with AreaRefresh, which writes the area's values into the widgets. Edits arrive through the
 * handlers of ConnectEditors and run an area use case inside RunPageCommand. refreshing_ stops
 * StoreNumber and FullRefresh while AreaRefresh writes values, and panels_ and panelWidths_ hold
 * the same entries in the same order as their lists, so a list index selects an entry.
 */
#include "ui/AreaPropsPanel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

#include "app/AreaPageRules.h"
#include "app/AreaUseCases.h"
#include "app/CatalogTexts.h"
#include "app/DisplayUnits.h"
#include "app/SettingsUseCases.h"
#include "app/EnumerationTexts.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "data/UnitConv.h"
#include "graphics/LoadDistributionGraphic.h"
#include "ui/LoadGraphicBox.h"
#include "ui/NumEdit.h"
#include "ui/PanelMomentsDropDown.h"
#include "ui/UiText.h"
#include "ui_AreaPropsPanel.h"

namespace vzdia {

namespace {

// The leading space separates the number from the unit's plain label; the decimals come from the
// same quantity.
void ShowQuantityFormat(TNumEdit* editor, const TDisplayQuantity& q) {
  editor->SetFormat(QStringLiteral(" ") + ToQString(q.PlainLabel()), q.Decimals);
}

// Only the popup list is widened, to the room DropDownWidth gives for the longest item text
// measured in the list's font; the closed list keeps its width.
void FitDropDown(QComboBox* combo) {
  const QFontMetrics fm(combo->font());
  int longest = 0;
  for (int i = 0; i < combo->count(); ++i) {
    longest = std::max(longest, fm.horizontalAdvance(combo->itemText(i)));
  }
  combo->view()->setMinimumWidth(
      DropDownWidth(combo->width(), longest, combo->count(), combo->maxVisibleItems()));
}

}  // namespace

TAreaPropsPanel::TAreaPropsPanel(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui_(std::make_unique<Ui::AreaPropsPanel>()) {
  // setupUi must come first: every following line uses widgets that ui_ creates.
  ui_->setupUi(this);
  setObjectName(QStringLiteral("PnlAreaProps"));

  // The load boxes are made here and placed in the layouts of the two load tabs; their graphics
  // are set later by Bind.
  lateralBox_ = new TLoadGraphicBox(ui_->TabLateralLoad);
  lateralBox_->setObjectName(QStringLiteral("PbLateralLoad"));
  ui_->LayoutLateral->addWidget(lateralBox_);
  upliftBox_ = new TLoadGraphicBox(ui_->TabUpliftLoad);
  upliftBox_->setObjectName(QStringLiteral("PbUpliftLoad"));
  ui_->LayoutUplift->addWidget(upliftBox_);
  ui_->TabLoads->setMaximumHeight(220);
  ui_->AdvEdPanelMoments->setMinimumWidth(240);

  // The moments grid is a drop-down owned by the panel; each typed moment arrives in
  // PanelMomentEdited.
  momentsGrid_ = new TPanelMomentsDropDown(this);
  connect(momentsGrid_, &TPanelMomentsDropDown::MomentTyped, this,
          &TAreaPropsPanel::PanelMomentEdited);

  for (TNumEdit* editor : NumberEditors()) {
    editor->setRange(0, 1e9);  // the area page rules limit the value; no sign can be typed
    editor->setMinimumWidth(90);
  }
  // The fixed lists show their longest item; the catalog lists at least ten characters.
  for (QComboBox* combo : {ui_->TntCbZoneDir, ui_->TntCbSuppConstruction, ui_->TntCbPanelType}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  for (QComboBox* combo : {ui_->TntCbDeckPanel, ui_->TntCbPanelWidth}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
  }
  // Connected only after every editor and list exists.
  ConnectEditors();
}

TAreaPropsPanel::~TAreaPropsPanel() {
  // Unbinding clears the load boxes' graphics before the unique_ptr members free them; the boxes,
  // children of the tabs, outlive the members until QWidget's destructor runs.
  Bind(nullptr, nullptr);
}

QPushButton* TAreaPropsPanel::DeflectionButton() const {
  return ui_->TntBtnDeflection;
}

// One list serves the constructor's ranges, the connections and the clearing of an unbound panel,
// so an editor added here gets all three.
std::vector<TNumEdit*> TAreaPropsPanel::NumberEditors() const {
  return {ui_->AdvEdAreaLength,    ui_->AdvEdAreaWidth,   ui_->AdvEdSidelapsFrom,
          ui_->AdvEdSidelapsTo,    ui_->AdvEdSidelapsInc, ui_->AdvEdSuppConstSpacing,
          ui_->AdvEdSuppConstThick};
}

bool TAreaPropsPanel::Imperial() const {
  return context_.Options->ImperialUnits();
}

QString TAreaPropsPanel::Text(const char* key) const {
  return context_.Localization->GetText(key);
}

void TAreaPropsPanel::ConnectEditors() {
  for (TNumEdit* editor : NumberEditors()) {
    connect(editor, &TNumEdit::committed, this,
            [this, editor](double value) { StoreNumber(editor, value); });
  }
  // activated is emitted only for a choice by the user, so the setCurrentIndex calls of
  // AreaRefresh store nothing; without a bound area a choice is ignored.
  auto onChoice = [this](QComboBox* combo, auto store) {
    connect(combo, &QComboBox::activated, this, [this, store](int index) {
      if (!area_) return;
      RunPageCommand(context_, [&] { store(index); });
    });
  };
  onChoice(ui_->TntCbZoneDir, [this](int i) { ChooseZoneOrientation(*area_, i); });
  onChoice(ui_->TntCbSuppConstruction, [this](int i) { ChooseSupportType(*area_, i); });
  onChoice(ui_->TntCbPanelType, [this](int i) { ChoosePanelType(*area_, i); });
  onChoice(ui_->TntCbDeckPanel, [this](int i) {
    // An index outside panels_ stores nothing.
    if (i >= 0 && i < static_cast<int>(panels_.size()))
      SetAreaDeckPanel(*area_, panels_[i], *context_.Data);
  });
  // The index is resolved against panelWidths_, which matches the list's items.
  onChoice(ui_->TntCbPanelWidth, [this](int i) { ChoosePanelWidth(*area_, panelWidths_, i); });
  connect(ui_->LMDDockBtnPanelMoments, &QToolButton::clicked, this,
          &TAreaPropsPanel::ShowPanelMomentsGrid);
}

void TAreaPropsPanel::Bind(TDiaProject* project, TArea* area, bool areaDestroyed) {
  // project_ is kept only with an area, and area_ only with a project, so a bound area_ always has
  // a project_; AreaRefresh and StoreNumber rely on this.
  project_ = area ? project : nullptr;
  // The same living area keeps its graphics; only project_ was updated.
  if (area == area_ && !areaDestroyed) return;
  if (areaDestroyed) {
    // The graphics let go of a destroyed area before they are reset, so their destruction does not
    // reach it.
    if (lateral_) lateral_->ForgetArea();
    if (uplift_) uplift_->ForgetArea();
  }
  // The boxes let go of the graphics before these are freed.
  lateralBox_->SetGraphic(nullptr);
  upliftBox_->SetGraphic(nullptr);
  lateral_.reset();
  uplift_.reset();
  area_ = project_ ? area : nullptr;
  if (area_) {
    lateral_ = std::make_unique<TLoadDistributionGraphic>(area_, TLoadKind::Lateral);
    uplift_ = std::make_unique<TLoadDistributionGraphic>(area_, TLoadKind::Uplift);
    uplift_->SetColor(1, QColor(255, 0, 0));
    lateralBox_->SetGraphic(lateral_.get());
    upliftBox_->SetGraphic(uplift_.get());
    // A change of either graphic repaints both boxes.
    auto repaint = [this](TLoadDistributionGraphic&) {
      lateralBox_->update();
      upliftBox_->update();
    };
    lateral_->OnChange = repaint;
    uplift_->OnChange = repaint;
  }
}

void TAreaPropsPanel::Relabel() {
  ui_->LbAreaLength->setText(Text("G_Lb_AreaLength"));
  ui_->LbAreaWidth->setText(Text("G_Lb_AreaWidth"));
  ui_->LbZoneDir->setText(Text("G_Lb_ZoneDir"));
  ui_->LbSuppConstruction->setText(Text("G_Lb_SuppConstruction"));
  ui_->LbSuppConstSpacing->setText(Text("G_Lb_SuppConstSpacing"));
  ui_->LbSuppConstThick->setText(Text("G_Lb_SuppConstThick"));
  ui_->LbDeckPanel->setText(Text("G_Lb_DeckPanel"));
  ui_->LbPanelType->setText(Text("G_Lb_PanelType"));
  ui_->LbPanelWidth->setText(Text("G_Lb_PanelWidth"));
  ui_->LbDeflection->setText(Text("G_Lb_Deflection"));
  ui_->TntBtnDeflection->setText(Text("G_Btn_Deflection"));
  ui_->TabLoads->setTabText(0, Text("G_SubPage_LateralLoad"));
  ui_->TabLoads->setTabText(1, Text("G_SubPage_UpliftLoad"));
  // The tab widget is as wide as its tabs plus 4, kept between 200 and 250: a hint of 230 gives
  // 234, one of 260 gives 250.
  ui_->TabLoads->setMinimumWidth(
      std::clamp(ui_->TabLoads->tabBar()->sizeHint().width() + 4, 200, 250));
  const TTextLookup text = TextLookup(*context_.Localization);
  auto items = [](QComboBox* combo, const std::vector<std::string>& words) {
    // clear resets the selection to -1, so the index is saved first and restored on the relabelled
    // items.
    const int current = combo->currentIndex();
    combo->clear();
    combo->addItems(ToQStringList(words));
    combo->setCurrentIndex(current);
    FitDropDown(combo);
  };
  items(ui_->TntCbZoneDir, ZoneOrientationItems(text));
  items(ui_->TntCbSuppConstruction, SupportTypeItems(text));
  items(ui_->TntCbPanelType, PanelTypeItems(text));
}

void TAreaPropsPanel::FullRefresh() {
  // Skipped while AreaRefresh is writing values.
  if (refreshing_) return;
  const TDisplayUnits units(Imperial());
  // Without a project the sidelaps are counted, not spaced, and the deck counts as steel.
  const bool bySpacing = project_ && project_->DesignSettings().SidelapsBySpacing();
  const bool steel = !project_ || !IsConcreteFilled(project_->Deck().Construction());

  ShowQuantityFormat(ui_->AdvEdAreaLength, units.PlanLength());
  ShowQuantityFormat(ui_->AdvEdAreaWidth, units.PlanLength());
  ShowQuantityFormat(ui_->AdvEdSuppConstSpacing, units.SupportSpacing());
  ShowQuantityFormat(ui_->AdvEdSuppConstThick, units.Thickness());
  for (TNumEdit* e : {ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc}) {
    if (bySpacing) {
      ShowQuantityFormat(e, units.SidelapSpacing());
    } else {
      // Sidelap counts carry no unit and no decimals.
      e->SetFormat(QString(), 0);
    }
  }
  ui_->LbSidelapsFrom->setText(
      Text(bySpacing ? "G_Lb_SidelapsFrom_Spacing" : "G_Lb_SidelapsFrom_Number"));
  ui_->LbSidelapsTo->setText(
      Text(bySpacing ? "G_Lb_SidelapsTo_Spacing" : "G_Lb_SidelapsTo_Number"));
  ui_->LbSidelapsInc->setText(
      Text(bySpacing ? "G_Lb_SidelapsInc_Spacing" : "G_Lb_SidelapsInc_Number"));
  // The unit label carries its superscript as markup: "in.<sup>4</sup>/ft".
  ui_->UniHTMLbPanelMoment->setTextFormat(Qt::RichText);
  // Only the localized text is escaped; the unit label is inserted as markup.
  ui_->UniHTMLbPanelMoment->setText(Text("G_Lb_PanelMoment").toHtmlEscaped() +
                                    QStringLiteral(" [") + ToQString(units.PanelMoment().Label()) +
                                    QStringLiteral("]"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->AdvEdPanelMoments, ui_->LMDDockBtnPanelMoments,
                                       ui_->UniHTMLbPanelMoment, ui_->LbDeflection}) {
    // Panel moments and deflection are offered only for a steel deck with a bound area.
    w->setEnabled(steel && area_);
  }
  FillCombos();
  AreaRefresh();
}

void TAreaPropsPanel::FillCombos() {
  // The lists and their vectors are emptied together so their indexes stay parallel; without a
  // project and area both stay empty.
  ui_->TntCbDeckPanel->clear();
  panels_.clear();
  panelWidths_.clear();
  ui_->TntCbPanelWidth->clear();
  if (project_ && area_) {
    panels_ = context_.Data->Catalog().GetPanels(project_->Deck().Construction());
    for (const TDeckPanel* panel : panels_)
      ui_->TntCbDeckPanel->addItem(ToQString(DeckPanelName(panel)));
    panelWidths_ = PanelWidthChoices(context_.Data->Catalog(), *area_);
    const TDisplayQuantity width = TDisplayUnits(Imperial()).Thickness();
    // Each width is listed in the thickness quantity of the chosen units.
    for (double w : panelWidths_) ui_->TntCbPanelWidth->addItem(ToQString(width.Format(w)));
  }
  // The popups are refitted after every refill, empty ones included.
  FitDropDown(ui_->TntCbDeckPanel);
  FitDropDown(ui_->TntCbPanelWidth);
}

void TAreaPropsPanel::AreaRefresh() {
  if (refreshing_) return;
  // While set, StoreNumber ignores the editors' commits and FullRefresh returns, so the values
  // written below are not stored back.
  refreshing_ = true;
  const bool bound = area_ != nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui_->AdvEdAreaLength, ui_->AdvEdAreaWidth, ui_->TntCbZoneDir, ui_->AdvEdSidelapsFrom,
           ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc, ui_->TntCbSuppConstruction,
           ui_->AdvEdSuppConstSpacing, ui_->AdvEdSuppConstThick, ui_->TntCbDeckPanel,
           ui_->TntCbPanelType, ui_->TntCbPanelWidth}) {
    w->setEnabled(bound);
  }
  if (area_) {
    const bool imperial = Imperial();
    const TDisplayUnits units(imperial);
    const bool bySpacing = project_->DesignSettings().SidelapsBySpacing();
    // The model's values are converted to display units; the list selections take the area's
    // stored numbers directly as indexes.
    ui_->AdvEdAreaLength->SetValue(units.PlanLength().ToDisplay(area_->Length()));
    ui_->AdvEdAreaWidth->SetValue(units.PlanLength().ToDisplay(area_->Width()));
    ui_->TntCbZoneDir->setCurrentIndex(area_->ZoneOrientation());
    if (bySpacing) {
      const TDisplayQuantity s = units.SidelapSpacing();
      ui_->AdvEdSidelapsFrom->SetValue(s.ToDisplay(area_->SidelapSpacingFrom()));
      ui_->AdvEdSidelapsTo->SetValue(s.ToDisplay(area_->SidelapSpacingTo()));
      ui_->AdvEdSidelapsInc->SetValue(s.ToDisplay(area_->SidelapSpacingIncrement()));
    } else {
      ui_->AdvEdSidelapsFrom->SetValue(area_->SidelapsFrom());
      ui_->AdvEdSidelapsTo->SetValue(area_->SidelapsTo());
      ui_->AdvEdSidelapsInc->SetValue(area_->SidelapsIncrement());
    }
    ui_->TntCbSuppConstruction->setCurrentIndex(area_->SupportType());
    ui_->AdvEdSuppConstSpacing->SetValue(units.SupportSpacing().ToDisplay(area_->SupportSpacing()));
    ui_->AdvEdSuppConstThick->SetValue(units.Thickness().ToDisplay(area_->SupportThickness()));
    // The lists follow the deck's construction and the area's panel: refilled first when they
    // no longer match, then the area's entries selected.
    const bool panelListed = !area_->DeckPanel() || std::find(panels_.begin(), panels_.end(),
                                                              area_->DeckPanel()) != panels_.end();
    // The lists are refilled when empty, when the area's panel is missing from them (the deck's
    // construction changed) or when the width choices differ; FillCombos does not refresh, so this
    // does not recurse.
    if (panels_.empty() || !panelListed ||
        PanelWidthChoices(context_.Data->Catalog(), *area_) != panelWidths_) {
      FillCombos();
    }
    const auto panel = std::find(panels_.begin(), panels_.end(), area_->DeckPanel());
    // No panel, or one not listed, leaves the list without a selection.
    ui_->TntCbDeckPanel->setCurrentIndex(area_->DeckPanel() && panel != panels_.end()
                                             ? static_cast<int>(panel - panels_.begin())
                                             : -1);
    // The tooltip holds the whole panel name, which a narrow list may cut off.
    ui_->TntCbDeckPanel->setToolTip(ToQString(DeckPanelName(area_->DeckPanel())));
    ui_->TntCbPanelType->setCurrentIndex(area_->PanelType());
    int widthIndex = -1;
    // Widths are compared exactly; the last equal entry wins and none gives -1.
    for (std::size_t i = 0; i < panelWidths_.size(); ++i) {
      if (panelWidths_[i] == area_->PanelWidth()) widthIndex = static_cast<int>(i);
    }
    ui_->TntCbPanelWidth->setCurrentIndex(widthIndex);
    ui_->AdvEdPanelMoments->setText(ToQString(PanelMomentsLine(*area_, imperial)));
    // The cursor goes back to the start so a long line shows its beginning; the tooltip holds it
    // in full.
    ui_->AdvEdPanelMoments->setCursorPosition(0);
    ui_->AdvEdPanelMoments->setToolTip(ui_->AdvEdPanelMoments->text());
  } else {
    // Unbound: every number reads 0 and no list has a selection.
    for (TNumEdit* e : NumberEditors()) e->SetValue(0);
    for (QComboBox* c : {ui_->TntCbZoneDir, ui_->TntCbSuppConstruction, ui_->TntCbDeckPanel,
                         ui_->TntCbPanelType, ui_->TntCbPanelWidth}) {
      c->setCurrentIndex(-1);
    }
    ui_->AdvEdPanelMoments->clear();
  }
  // The load pictures follow the same refresh.
  if (lateral_) lateral_->Refresh();
  if (uplift_) uplift_->Refresh();
  refreshing_ = false;
}

// Commits while nothing is bound or during a refresh are ignored.
void TAreaPropsPanel::StoreNumber(TNumEdit* editor, double value) {
  if (!area_ || refreshing_) return;
  const bool imperial = Imperial();
  const bool bySpacing = project_->DesignSettings().SidelapsBySpacing();
  // Each use case takes the typed display value and returns the value it stored, which the editor
  // then shows; TellLimit receives both values.
  RunPageCommand(context_, [&] {
    // An editor not matched below keeps the typed value.
    double shown = value;
    if (editor == ui_->AdvEdAreaLength) {
      shown = SetAreaSide(*area_, TAreaSide::Length, value, imperial);
    } else if (editor == ui_->AdvEdAreaWidth) {
      shown = SetAreaSide(*area_, TAreaSide::Width, value, imperial);
    } else if (editor == ui_->AdvEdSidelapsFrom) {
      shown = SetSidelapRange(*area_, TRangeField::From, value, imperial, bySpacing);
    } else if (editor == ui_->AdvEdSidelapsTo) {
      shown = SetSidelapRange(*area_, TRangeField::To, value, imperial, bySpacing);
    } else if (editor == ui_->AdvEdSidelapsInc) {
      shown = SetSidelapRange(*area_, TRangeField::Increment, value, imperial, bySpacing);
    } else if (editor == ui_->AdvEdSuppConstSpacing) {
      shown = SetSupportSpacing(*area_, value, imperial);
    } else if (editor == ui_->AdvEdSuppConstThick) {
      shown = SetSupportThickness(*area_, value, imperial);
    }
    editor->SetValue(shown);
    editor->TellLimit(value, shown, TextLookup(*context_.Localization));
  });
}

void TAreaPropsPanel::ShowPanelMomentsGrid() {
  if (!area_) return;
  const TDisplayQuantity q = TDisplayUnits(Imperial()).PanelMoment();
  QStringList moments;
  for (int gauge : kPanelMomentGauges) {
    // One formatted moment per gauge, in the order of kPanelMomentGauges.
    moments << ToQString(q.Format(area_->PanelMoments().Moment(gauge), false));
  }
  momentsGrid_->ShowBelow(ui_->AdvEdPanelMoments, moments);
}

void TAreaPropsPanel::PanelMomentEdited(int row, int gauge, const QString& text) {
  if (!area_) return;
  double value = 0;
  // Text that does not parse stores nothing; the row is reset to the stored moment either way.
  if (ParseDecimal(text.toStdString(), value)) {
    RunPageCommand(context_, [&] { SetPanelMoment(*area_, gauge, value, Imperial()); });
  }
  // Stored with 3 decimals, or a refused value replaced by the stored moment.
  const TDisplayQuantity q = TDisplayUnits(Imperial()).PanelMoment();
  momentsGrid_->SetMomentText(row, ToQString(q.Format(area_->PanelMoments().Moment(gauge), false)));
}

void TAreaPropsPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QComboBox* combo : {ui_->TntCbZoneDir, ui_->TntCbSuppConstruction, ui_->TntCbDeckPanel,
                           ui_->TntCbPanelType, ui_->TntCbPanelWidth}) {
    // A popup's width depends on its list's width, so every list is refitted on resize.
    FitDropDown(combo);
  }
}

}  // namespace vzdia
