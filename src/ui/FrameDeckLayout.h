#pragma once

// The deck layout of the deck page: its tool bar (Select and Draw as a radio pair, Add,
// Redefine, Delete, Import CAD, Zoom In, Zoom Out, Fit), the deck view window and the
// information bar with the pointer position and the size of a rectangle being drawn.
//
// Areas are added, redefined and deleted through the app layer's use cases; each command and
// each mouse move or Delete key is one batch of the edit session (one undo step).

#include <QList>
#include <QWidget>

#include <functional>

#include "graphics/DeckView.h"
#include "ui/MainWindowState.h"

class QAction;
class QLabel;
class QToolBar;

class TEditSession;

namespace vzdia {

class IDesignData;
class TAppOptions;
class TDiaProject;
class TDeckViewWindow;
class TFrmAreaEdit;
class TLocalizationManager;

// The texts of the information bar: "X: %4.2f / Y: %4.2f" of the pointer (negative shown as
// 0) and "%4.2f / %4.2f" of the rectangle being drawn (0 / 0 when none), in ft or m, from
// plan units (inches, -1 for none).
QString PointerText(int x, int y, bool imperial);
QString DrawnSizeText(int x, int y, int startX, int startY, bool imperial);

class TFrameDeckLayout : public QWidget {
  Q_OBJECT

 public:
  // All three must outlive the frame; options are read by ApplyOptions.
  TFrameDeckLayout(const TLocalizationManager& localization, const IDesignData& data,
                   const TAppOptions& options, QWidget* parent = nullptr);
  ~TFrameDeckLayout() override;

  // The project shown (not owned); nullptr before the project goes.
  void SetProject(TDiaProject* project);
  TDiaProject* Project() const { return project_; }
  // Each change becomes one batch of the session (may be null).
  void SetEditSession(TEditSession* session);
  // Whether the window that hosts the layout offers the area commands (yes when not set).
  void SetCommandsAvailable(bool available);

  TDeckViewWindow* ViewWindow() const { return viewWindow_; }
  TFrmAreaEdit* AreaDialog() const { return areaDialog_; }
  QAction* AcSelectArea() const { return acSelectArea_; }
  QAction* AcDrawArea() const { return acDrawArea_; }
  QAction* AcAddArea() const { return acAddArea_; }
  QAction* AcEditArea() const { return acEditArea_; }
  QAction* AcDelArea() const { return acDelArea_; }
  QAction* AcImportCAD() const { return acImportCad_; }
  QAction* AcZoomIn() const { return acZoomIn_; }
  QAction* AcZoomOut() const { return acZoomOut_; }
  QAction* AcZoomFit() const { return acZoomFit_; }
  TDeckLayoutActionState ActionState() const;

  // A failure of a command (error, OK); replaced by tests.
  std::function<void(const QString& message)> ShowMessage;

 public slots:
  // Add Area from the tool bar: the dialog starts from its defaults.
  void AddArea();
  // Redefine the one selected area.
  void RedefineArea();
  // Delete the selected areas.
  void DeleteAreas();
  // Grid and snapping from SnapToGrid, spacing from GridRes, the display unit.
  void ApplyOptions();
  void LocalizeCaptions();
  void UpdateActions();

 signals:
  // The areas (deck indexes) are about to be deleted: their pages should go.
  void AreasAboutToBeDeleted(const QList<int>& indexes);
  // Import CAD Drawing was chosen.
  void ImportCadRequested();

 private:
  void RunAddArea();
  void AreaDrawn(std::int32_t color, double length, double width, double x, double y);
  void PointerMoved(int x, int y, int startX, int startY);
  QList<int> SelectedIndexes() const;
  void DeckChanged(TBxObservedObject* sender);
  bool Imperial() const;

  const TLocalizationManager& localization_;
  const IDesignData& data_;
  const TAppOptions& options_;
  TDiaProject* project_ = nullptr;
  TEditSession* session_ = nullptr;
  bool commandsAvailable_ = true;

  QLabel* title_;
  QToolBar* toolBar_;
  TDeckViewWindow* viewWindow_;
  QLabel* coord_;
  QLabel* lwCaption_;
  QLabel* lw_;
  TFrmAreaEdit* areaDialog_;
  QAction* acSelectArea_;
  QAction* acDrawArea_;
  QAction* acAddArea_;
  QAction* acEditArea_;
  QAction* acDelArea_;
  QAction* acImportCad_;
  QAction* acZoomIn_;
  QAction* acZoomOut_;
  QAction* acZoomFit_;
};

}  // namespace vzdia
