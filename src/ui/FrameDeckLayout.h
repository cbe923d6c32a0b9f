#pragma once

// The deck layout of the deck page: its tool bar (Select and Draw as a radio pair, Add,
// Redefine, Delete, Import CAD, Zoom In, Zoom Out, Fit), the deck view window and the
// information bar with the pointer position and the size of a rectangle being drawn.
//
// A page of the main window: it gets the document, the texts, the options and the product data
// in its page context, shows the document's deck (again after New, Open, Undo and Redo), and
// updates its commands from the document's change signal. Areas are added, redefined and
// deleted through the app layer's use cases; each command and each mouse move or Delete key is
// one step of the document's undo history, and a failed command is shown as an error.

#include <QList>

#include "graphics/DeckView.h"
#include "ui/MainWindowState.h"
#include "ui/Page.h"

class QAction;
class QLabel;
class QToolBar;

namespace vzdia {

class TDeckViewWindow;
class TFrmAreaEdit;

// The texts of the information bar: "X: 130.00 ft / Y: 150.00 ft" of the pointer (negative
// shown as 0) and "100.00 ft / 50.00 ft" of the rectangle being drawn (0 / 0 when none), in ft
// or m with the plan length's unit, from plan units (inches, -1 for none).
QString PointerText(int x, int y, bool imperial);
QString DrawnSizeText(int x, int y, int startX, int startY, bool imperial);

class TFrameDeckLayout : public TPage {
  Q_OBJECT

 public:
  // What the context points to must outlive the page.
  explicit TFrameDeckLayout(const TPageContext& context, QWidget* parent = nullptr);
  ~TFrameDeckLayout() override;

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

  // The tool bar's captions and hints (then ApplyOptions).
  void Localize() override;
  // Grid and snapping from SnapToGrid, spacing from GridRes, the display unit.
  void ApplyOptions() override;
  // The enabling of Add, Redefine and Delete Area.
  void Refresh() override;

 public slots:
  // Add Area from the tool bar: the dialog starts from its defaults.
  void AddArea();
  // Redefine the one selected area.
  void RedefineArea();
  // Delete the selected areas.
  void DeleteAreas();

 signals:
  // The areas (deck indexes) are about to be deleted: their pages should go.
  void AreasAboutToBeDeleted(const QList<int>& indexes);
  // Import CAD Drawing was chosen.
  void ImportCadRequested();

 protected:
  void ProjectInstalled() override;

 private:
  TDeck& Deck() const;
  void RunAddArea();
  void AreaDrawn(std::int32_t color, double length, double width, double x, double y);
  void PointerMoved(int x, int y, int startX, int startY);
  QList<int> SelectedIndexes() const;
  bool Imperial() const;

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
