/*
 * Builds the area page from a properties panel over a zones panel and keeps both bound to one area
 * of the document's project. BindArea checks the area against the current project's deck and binds
 * the panels to it. Each document change is judged by its sender: a deleted area is dropped, a
 * change of the bound area asks for a values-only refresh, and other project changes ask for a
 * full one. Refreshes are gathered through refresh_, a scheduled call, while fullRefreshScheduled_
 * records whether any gathered change needed the full refresh.
 */
#include "ui/FrameArea.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/AreaPropsPanel.h"
#include "ui/ProjectDocument.h"
#include "ui/ZonesPanel.h"

namespace vzdia {

TFrameArea::TFrameArea(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), refresh_(this, [this] {
        // exchange reads and clears the flag in one step: a full refresh asked for by any change
        // since the last run wins over area-only ones, and the next round starts from area-only
        // again.
        if (std::exchange(fullRefreshScheduled_, false)) {
          FullRefresh();
        } else {
          AreaRefresh();
        }
      }) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  props_ = new TAreaPropsPanel(context_, this);
  zones_ = new TZonesPanel(context_, this);
  layout->addWidget(props_);
  layout->addWidget(zones_, 1);

  connect(zones_, &TZonesPanel::OtherSolutionsRequested, this,
          &TFrameArea::OtherSolutionsRequested);
  connect(zones_, &TZonesPanel::ResultTableRequested, this, &TFrameArea::ResultTableRequested);
  connect(zones_, &TZonesPanel::ProductInfoRequested, this, &TFrameArea::ProductInfoRequested);
  connect(zones_, &TZonesPanel::DeflectionRequested, this, &TFrameArea::DeflectionRequested);
  // The Deflections button of the properties panel is the zones panel's command.
  QPushButton* deflection = props_->DeflectionButton();
  // The button triggers the zones panel's action and follows its enabled state; the line after
  // copies the current state, since enabledChanged reports only later changes.
  connect(deflection, &QPushButton::clicked, zones_->AcDeflection(), &QAction::trigger);
  connect(zones_->AcDeflection(), &QAction::enabledChanged, deflection, &QWidget::setEnabled);
  deflection->setEnabled(zones_->AcDeflection()->isEnabled());
  connect(context_.Document, &TProjectDocument::changed, this, &TFrameArea::OnDocumentChanged);
  // Both observers are removed again in the destructor.
  context_.Options->AddObserver(this, BindObserverEvent<&TFrameArea::OptionsChanged>(this));
  context_.Localization->AddObserver(this,
                                     BindObserverEvent<&TFrameArea::LocalizationChanged>(this));
  Relabel();
  FullRefresh();
}

TFrameArea::~TFrameArea() {
  // false: the area still exists, so the properties panel may let go of it normally.
  Unbind(false);
  context_.Options->RemoveObservers(this);
  context_.Localization->RemoveObservers(this);
}

QTableView* TFrameArea::ZonesGrid() const {
  return zones_->ZonesGrid();
}

TZonesGridModel* TFrameArea::ZonesModel() const {
  return zones_->ZonesModel();
}

TLoadDistributionGraphic* TFrameArea::LateralGraphic() const {
  return props_->LateralGraphic();
}

TLoadDistributionGraphic* TFrameArea::UpliftGraphic() const {
  return props_->UpliftGraphic();
}

int TFrameArea::CurrentZone() const {
  return zones_->CurrentZone();
}

void TFrameArea::SetDialogCommandsAvailable(bool available) {
  zones_->SetDialogCommandsAvailable(available);
}

void TFrameArea::NoteRun(const TAreaOptimization& run) {
  zones_->NoteRun(run);
}

void TFrameArea::BindArea(TDiaProject* project, int areaIndex) {
  // The shown area may have been deleted before the page heard of it: drop it without
  // touching it.
  if (area_ && project_ && project_->Deck().IndexOfArea(area_) < 0) Unbind(true);
  TArea* area = nullptr;
  // Only an area of the document's own project with areaIndex in [0, AreaCount) is shown; anything
  // else leaves both pointers null.
  if (project && project == &context_.Document->Project() && areaIndex >= 0 &&
      areaIndex < project->Deck().AreaCount()) {
    area = &project->Deck().Areas(areaIndex);
  }
  if (!area) project = nullptr;
  project_ = project;
  area_ = area;
  props_->Bind(project_, area_);
  zones_->Bind(project_, area_);
  FullRefresh();
}

void TFrameArea::Unbind(bool areaDestroyed) {
  project_ = nullptr;
  area_ = nullptr;
  props_->Bind(nullptr, nullptr, areaDestroyed);
  zones_->Bind(nullptr, nullptr);
}

bool TFrameArea::ShowsChangeOf(const TBxObservedObject* sender) const {
  if (sender == area_) return true;
  // A zone counts when it belongs to the bound area; the area's panel moment table counts only
  // while an area is bound.
  if (const auto* zone = dynamic_cast<const TZone*>(sender)) return zone->Area() == area_;
  return area_ && sender == &area_->PanelMoments();
}

void TFrameArea::OnDocumentChanged(const TDocumentChange& change) {
  switch (change.What) {
    // A state change alters no model value, so nothing is refreshed.
    case TDocumentChange::Kind::StateChanged:
      return;
    case TDocumentChange::Kind::ProjectReplaced:
      // The previous project is about to go; the main window binds the page anew.
      if (project_ && project_ != &context_.Document->Project()) {
        Unbind(false);
        FullRefresh();
      }
      return;
    case TDocumentChange::Kind::ModelChanged:
      break;
  }
  if (!project_) return;
  // The bound area was deleted: drop it without touching it and redraw the page empty.
  if (area_ && project_->Deck().IndexOfArea(area_) < 0) {
    Unbind(true);
    ScheduleRefresh(true);
    return;
  }
  if (ShowsChangeOf(change.Sender)) {
    ScheduleRefresh(false);
    return;
  }
  // Other areas and their zones do not matter here; the project, its settings and the deck do.
  if (dynamic_cast<const TArea*>(change.Sender) || dynamic_cast<const TZone*>(change.Sender) ||
      dynamic_cast<const TPanelMomentTable*>(change.Sender)) {
    return;
  }
  ScheduleRefresh(true);
}

void TFrameArea::ScheduleRefresh(bool full) {
  // Once a full refresh is asked for it stays asked until the scheduled call runs, however many
  // area-only requests follow.
  fullRefreshScheduled_ = fullRefreshScheduled_ || full;
  refresh_.Schedule();
}

void TFrameArea::OptionsChanged(TBxObservedObject*) {
  FullRefresh();
}

void TFrameArea::LocalizationChanged(TBxObservedObject*) {
  Relabel();
  FullRefresh();
}

void TFrameArea::Relabel() {
  props_->Relabel();
  zones_->Relabel();
}

void TFrameArea::FullRefresh() {
  props_->FullRefresh();
  zones_->Refresh();
}

void TFrameArea::AreaRefresh() {
  props_->AreaRefresh();
  zones_->Refresh();
}

}  // namespace vzdia
