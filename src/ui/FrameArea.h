#pragma once

// The page of one deck area: its properties panel (TAreaPropsPanel: the area's properties and
// its two load graphics) above, its zones panel (TZonesPanel: the zones grid with the zone tool
// bar) below. Every change goes through the area page use cases as one step of the document;
// the page refreshes from the document's change signal, the localization and the options. A
// model change schedules one refresh for the next turn of the event loop, as the other pages
// do: the changes of one command (a run's results taken in, a zone split) are shown once.
//
// The main window keeps one page per area tab and binds it; a page is reused, never destroyed
// with its area. A page shows an area of the document's project only; it lets go of its area
// when the area is deleted and of the project when the document replaces it.

#include <QWidget>

#include <cstddef>

#include "app/OptimizationRun.h"
#include "model/DiaProject.h"
#include "ui/PageContext.h"
#include "ui/ScheduledCall.h"

class QTableView;

namespace vzdia {

class TAreaPropsPanel;
class TLoadDistributionGraphic;
class TZonesGridModel;
class TZonesPanel;
struct TDocumentChange;

class TFrameArea : public QWidget {
  Q_OBJECT

 public:
  // Every member of the context must be set.
  explicit TFrameArea(const TPageContext& context, QWidget* parent = nullptr);
  ~TFrameArea() override;

  // Shows area areaIndex of the project's deck; a null project or an index outside the deck
  // leaves the page inert (empty and disabled).
  void BindArea(TDiaProject* project, int areaIndex);
  void BindArea(std::nullptr_t) { BindArea(nullptr, -1); }
  TDiaProject* Project() const { return project_; }
  TArea* Area() const { return area_; }

  // The zone of the grid's current column, -1 for none.
  int CurrentZone() const;
  // The dialogs behind Other Solutions, Result Table, Product Information and Deflections:
  // their commands stay disabled until the window that opens them says they are available.
  void SetDialogCommandsAvailable(bool available);
  // The outcome of a run over the bound area started elsewhere (Optimize All Areas): zones
  // without an admissible configuration say why in their tooltip (TZonesPanel::NoteRun).
  void NoteRun(const TAreaOptimization& run);

  TAreaPropsPanel* PropsPanel() const { return props_; }
  TZonesPanel* ZonesPanel() const { return zones_; }
  QTableView* ZonesGrid() const;
  TZonesGridModel* ZonesModel() const;
  TLoadDistributionGraphic* LateralGraphic() const;
  TLoadDistributionGraphic* UpliftGraphic() const;

 signals:
  // The commands whose dialogs live elsewhere (enabled only when available).
  void OtherSolutionsRequested(vzdia::TArea* area, int zoneIndex);
  void ResultTableRequested(vzdia::TArea* area, int zoneIndex);
  void ProductInfoRequested(vzdia::TArea* area, int zoneIndex);
  void DeflectionRequested(vzdia::TArea* area);

 private:
  void OnDocumentChanged(const TDocumentChange& change);
  void OptionsChanged(TBxObservedObject* sender);
  void LocalizationChanged(TBxObservedObject* sender);
  // Whether a model notification concerns the bound area (the area, a zone, its moments).
  bool ShowsChangeOf(const TBxObservedObject* sender) const;
  void Relabel();
  void FullRefresh();
  void AreaRefresh();
  // The area's values only, or the whole page (the project, its settings, the deck changed).
  void ScheduleRefresh(bool full);
  void Unbind(bool areaDestroyed);

  TPageContext context_;
  TAreaPropsPanel* props_;
  TZonesPanel* zones_;
  TDiaProject* project_ = nullptr;
  TArea* area_ = nullptr;
  bool fullRefreshScheduled_ = false;
  TScheduledCall refresh_;
};

}  // namespace vzdia
