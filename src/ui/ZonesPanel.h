#pragma once

// The lower half of an area page: the zones grid with its in-place editors, the zone tool bar
// (split, delete, copy restrictions, optimize, other solutions, reset, result table, product
// information), the Optimize button and the Deflections command. Each command goes through the
// area page use cases as one step of the document; UpdateActions is the one place that decides
// which commands are enabled.

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/OptimizationRun.h"
#include "model/DiaProject.h"
#include "ui/PageContext.h"

class QAction;
class QTableView;
class QToolBar;

namespace Ui {
class ZonesPanel;
}

namespace vzdia {

class TZonesGridModel;

class TZonesPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TZonesPanel(const TPageContext& context, QWidget* parent = nullptr);
  ~TZonesPanel() override;

  void Bind(TDiaProject* project, TArea* area);
  void Relabel();
  // The grid from the model, then the commands' enabling.
  void Refresh();
  void UpdateActions();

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
  QAction* AcDeflection() const { return acDeflection_; }

 signals:
  void OtherSolutionsRequested(vzdia::TArea* area, int zoneIndex);
  void ResultTableRequested(vzdia::TArea* area, int zoneIndex);
  void ProductInfoRequested(vzdia::TArea* area, int zoneIndex);
  void DeflectionRequested(vzdia::TArea* area);

 private:
  void CreateActions();
  void LayoutGrid();
  void SplitZone();
  void DeleteZone();
  void CopyRestrictions();
  void Optimize();
  void ResetSolution();
  void CopyGrid();
  bool Imperial() const;
  QString NoSolutionTip(int zoneIndex) const;
  // The last run of the zone found no solution for the zone as it is now.
  bool RunFoundNone(int zoneIndex) const;

  TPageContext context_;
  std::unique_ptr<Ui::ZonesPanel> ui_;
  TZonesGridModel* model_;
  QToolBar* zoneToolBar_;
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
  // Zones the last run found no admissible configuration for: the run's key of the zone
  // (ZoneRunKey) and the closest configuration.
  std::map<const TZone*, std::pair<std::string, std::shared_ptr<const TDiaSolution>>> noSolution_;

  TDiaProject* project_ = nullptr;
  TArea* area_ = nullptr;
  std::pair<int, int> lastCell_{-1, -1};  // row, column
  bool dialogsAvailable_ = false;
};

}  // namespace vzdia
