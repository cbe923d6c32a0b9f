#pragma once

// The page of one deck area: the area's properties and its two load graphics above, the zones
// grid with the zone tool bar below. Every change is written into the model at once through the
// area page use cases; the page redraws itself from the model's notifications.
//
// The main window keeps one page per area tab and binds it; a page is reused, never destroyed
// with its area. Bind the page to another project (or to none) before the bound project is
// destroyed: the page unregisters from the project and area it shows.

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DesignData.h"
#include "app/OptimizationRun.h"
#include "model/DiaProject.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QTableView;
class QToolBar;

namespace Ui {
class FrameArea;
}

class TEditSession;  // ui/EditSession.h

namespace vzdia {

class TAppOptions;
class TLoadDistributionGraphic;
class TLoadGraphicBox;
class TLocalization;
class TPanelMomentsDropDown;
class TZonesGridModel;

class TFrameArea : public QWidget {
  Q_OBJECT

 public:
  // data, localization and options must outlive the page; session may be null (no undo).
  TFrameArea(const IDesignData& designData, TLocalization& localization, TAppOptions& options,
             TEditSession* session, QWidget* parent = nullptr);
  ~TFrameArea() override;

  // Shows area areaIndex of the project's deck; a null project or an index outside the deck
  // leaves the page inert (empty and without registrations).
  void BindArea(TDiaProject* project, int areaIndex);
  void BindArea(std::nullptr_t) { BindArea(nullptr, -1); }
  TDiaProject* Project() const { return project_; }
  TArea* Area() const { return area_; }

  // The zone of the grid's current column, -1 for none.
  int CurrentZone() const;
  // The dialogs behind Other Solutions, Result Table, Product Information and Deflections:
  // their commands stay disabled until the window that opens them says they are available.
  void SetDialogCommandsAvailable(bool available);
  // The outcome of a run over the bound area (also one started elsewhere, as Optimize All
  // Areas): zones without an admissible configuration say so in their tooltip, with the
  // configuration that came closest, until they change.
  void NoteRun(const TAreaOptimization& run);

  QTableView* ZonesGrid() const;
  TZonesGridModel* ZonesModel() const { return model_; }
  TLoadDistributionGraphic* LateralGraphic() const { return lateral_.get(); }
  TLoadDistributionGraphic* UpliftGraphic() const { return uplift_.get(); }

 signals:
  // The commands whose dialogs live elsewhere (enabled only when available).
  void OtherSolutionsRequested(vzdia::TArea* area, int zoneIndex);
  void ResultTableRequested(vzdia::TArea* area, int zoneIndex);
  void ProductInfoRequested(vzdia::TArea* area, int zoneIndex);
  void DeflectionRequested(vzdia::TArea* area);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Model notifications.
  void ProjectChanged(TBxObservedObject* sender);
  void AreaChanged(TBxObservedObject* sender);
  void OptionsChanged(TBxObservedObject* sender);
  void LocalizationChanged(TBxObservedObject* sender);

  void Relabel();
  void FullRefresh();
  void AreaRefresh();
  void LayoutGrid();
  void UpdateActions();
  void Unbind(bool areaDestroyed);
  void CreateActions();
  void ConnectEditors();
  bool Imperial() const;
  QString Text(const char* key) const;

  // Area editors.
  void StoreNumber(QDoubleSpinBox* editor);
  void ShowNumber(QDoubleSpinBox* editor, double value);
  void FillCombos();
  void ShowPanelMomentsGrid();
  void PanelMomentEdited(int row, int gauge, const QString& text);

  // Zone commands.
  template <class F>
  void RunCommand(F&& command);
  void SplitZone();
  void DeleteZone();
  void CopyRestrictions();
  void Optimize();
  void ResetSolution();
  void CopyGrid();

  const IDesignData& data_;
  TLocalization& localization_;
  TAppOptions& options_;
  TEditSession* session_;
  std::unique_ptr<Ui::FrameArea> ui_;
  TZonesGridModel* model_;
  TLoadGraphicBox* lateralBox_;
  TLoadGraphicBox* upliftBox_;
  TPanelMomentsDropDown* momentsGrid_;
  QToolBar* zoneToolBar_;
  // Zones the last run found no admissible configuration for: the run's key of the zone
  // (ZoneRunKey) and the closest configuration.
  std::map<const TZone*, std::pair<std::string, std::shared_ptr<const TDiaSolution>>> noSolution_;
  QAction* acSplitZone_;
  QAction* acDeleteZone_;
  QAction* acCopyZoneRestr_;
  QAction* acOptimize_;
  QAction* acOtherSolutions_;
  QAction* acResetSolution_;
  QAction* acResultTable_;
  QAction* acProductInfo_;
  QAction* acDeflection_;
  QAction* acCopyGrid_;

  TDiaProject* project_ = nullptr;
  TArea* area_ = nullptr;
  std::unique_ptr<TLoadDistributionGraphic> lateral_, uplift_;
  std::vector<const TDeckPanel*> panels_;
  std::vector<double> panelWidths_;
  std::pair<int, int> lastCell_{-1, -1};  // row, column
  bool dialogsAvailable_ = false;
  bool refreshing_ = false;
  bool deferRefresh_ = false;  // during an optimization run
  bool refreshPending_ = false;
};

}  // namespace vzdia
