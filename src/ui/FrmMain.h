#pragma once

// The main window: owns the open project's document (TProjectDocument) and puts together the
// parts that do each job:
// - TMainActions: the actions, menus, tool bar and the Info and Help documents; the window
//   carries out the commands and decides their enabling in UpdateActions (MainWindowState.h);
// - TFileCommands: New, Open, Save, Save As, the save question and the recent files;
// - TRecoveryCopies: the recovery copies of unsaved work;
// - the page control with the title bar (TTitleBar) above it: the Project, Design Settings and
//   Deck pages (TPage, each following the document itself) and the area tabs (TAreaPages);
// - the status bar with the file, the design method and the governing loads;
// - the last net for errors: while the window lives, an exception that reaches the event loop
//   (TGuiApplication) writes the recovery copy and is shown, and the program goes on.
//
// The hosted windows:
// - the right half of the Deck page, "DeckLayoutHost", holds the deck layout
//   (TFrameDeckLayout "FrameDeckLayout"); its Add / Redefine / Delete Area and Import CAD
//   actions are the main window's "AcAddArea", "AcEditArea", "AcDelArea", "AcImportCAD" (one
//   action per command; the deck layout decides the area commands' enabling);
// - each area tab is a widget "AreaPageHost<i>" holding the area page "FrameArea<i>"
//   (TFrameArea), created once and reused;
// - "AcShortReport" and "AcLongReport" preview the project's report, "AcBOM" its bill of
//   materials, "AcShowInspectionWorksheet" its inspection worksheet and
//   "AcShowFastenerSelection" the fastener selection guide of the catalog (TFrmReport);
// - "AcProjectNotepad", "AcOptions", "AcOnlineUpdate", "AcDisclaimer" and "AcAbout" open
//   their windows (TMainWindowTools; the automatic update check runs at the first
//   activation); "AcImportCAD" opens the CAD import dialog (TFrmCadImportDlg);
// - "AcOptimizeAll" optimizes every area of the project in one run;
// - the zone dialogs of the area pages open through TZoneDialogLauncher.

#include <QMainWindow>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/MainContext.h"
#include "ui/MainWindowState.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"
#include "ui/ScheduledCall.h"

class QAction;
class QIcon;
class QLabel;
class QMenu;
class QSettings;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace vzdia {

class TAppOptions;
class TBxObservedObject;
class TFrameDeckProps;
class TFrameProject;
class TFrameSettings;
class TLocalization;
class TFileCommands;
class TMainActions;
class TRecoveryCopies;
class TRecoveryStore;
class TArea;
class TAreaPages;
class TDataModMain;
class TFrameArea;
class TFrameDeckLayout;
class TMainWindowTools;
class TZoneDialogLauncher;
class IDesignData;
class ICadReader;

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrmMain(const TMainContext& context, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // The first project: the first argument when it names an existing file, else the last
  // project when the option says so and it exists, else a new project (also when opening
  // fails). Then offers to restore a recovery copy left by a program that did not end.
  void Start(const QStringList& arguments);
  // The disclaimer, when the option says to show it at start; the program calls it once its
  // window is up.
  void ShowStartDisclaimer();

  TProjectDocument& Document() { return *document_; }
  QAction* Action(const char* objectName) const;

  // File commands; false when the user stopped them or they failed (after the message).
  bool NewProjectCommand();
  bool OpenCommand();
  bool OpenFile(const QString& path);
  bool SaveCommand();
  bool SaveAsCommand();
  // The save question: true when the pending operation may go on.
  bool AskSaveChanges();

  // Writes the recovery copy now when the project has unsaved changes.
  void WriteRecoveryCopy();
  // The desktop session ends (the program was told to end by a signal): nothing is asked,
  // unsaved work stays as the recovery copy that the next start offers, the options and the
  // window layout are kept, and every window closes.
  void EndSession();
  void SetRecoveryInterval(int milliseconds);
  const TRecoveryStore* Recovery() const;

  // Enables the commands whose windows exist.
  void SetFeatureAvailability(bool areaCommands, bool reports, bool dialogs);
  // Takes the focus from the active editor so that it stores its value; every command that
  // reads or saves the project calls it first.
  void CommitFocusedEditor();

  // The enabling state as the window sees it now.
  TMainWindowState State() const;

  // The hosted windows.
  TFrameDeckLayout* DeckLayout() const { return deckLayout_; }
  // The page of area tab i (nullptr before the tab was first needed).
  TFrameArea* AreaPage(int index) const;

  // Short and Long Report: the preview of the project's report, after committing the focused
  // editor.
  void ShowReport(bool longReport);
  // Report menu's Bill of Materials, Info menu's Inspection Worksheet and Fastener Selection
  // Guide: generated from the project and the catalog and previewed (TFrmReport).
  enum class TGeneratedDocument {
    BillOfMaterials,
    DeckSchedule,
    InspectionWorksheet,
    FastenerGuide
  };
  void ShowGeneratedDocument(TGeneratedDocument kind);
  // The geometry and the deck page's splitter as the last run left them (from the settings),
  // else DefaultWindowSize centred on the screen. Closing the window keeps them.
  void RestoreWindowLayout();
  // Optimize All Areas: every zone of every area in one run with the progress window and
  // Cancel, one undo step.
  void OptimizeAllCommand();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectCommands();
  void CreatePages();
  void CreateStatusBar();

  void LocalizeCaptions();
  void ApplyOptions();
  void RefreshFromModel();
  void ScheduleRefresh();
  void UpdateActions();
  void UpdateCaption();
  void OnDocumentChanged(const TDocumentChange& change);
  void OnProjectReplaced();
  void OnLocalizationChanged(TBxObservedObject* sender);
  void OnOptionsChanged(TBxObservedObject* sender);
  // Import CAD Drawing: the import dialog on the deck, one undo step when confirmed.
  void ImportCad();
  void RebuildRecentMenu();
  // An exception reached the event loop: writes the recovery copy, then shows the error.
  void ReportUnhandledError(const QString& what);

  TMainContext context_;
  std::function<void(const QString&)> previousErrorHandler_;
  std::unique_ptr<TProjectDocument> document_;
  TPageContext pageContext_;
  TFileCommands* files_ = nullptr;
  TRecoveryCopies* recovery_ = nullptr;
  TMainWindowTools* tools_ = nullptr;
  TZoneDialogLauncher* zoneDialogs_ = nullptr;
  QSplitter* deckSplitter_ = nullptr;
  TScheduledCall refresh_{this, [this] { RefreshFromModel(); }};
  bool areaCommandsAvailable_ = true;
  bool reportsAvailable_ = true;
  bool dialogsAvailable_ = false;
  bool endingSession_ = false;

  TMainActions* actions_ = nullptr;

  QTabWidget* pages_ = nullptr;
  TFrameProject* projectPage_ = nullptr;
  TFrameSettings* settingsPage_ = nullptr;
  TFrameDeckProps* deckProps_ = nullptr;
  QWidget* deckLayoutHost_ = nullptr;
  TFrameDeckLayout* deckLayout_ = nullptr;
  TAreaPages* areaPages_ = nullptr;

  QLabel* statusFile_ = nullptr;
  QLabel* statusMethod_ = nullptr;
  QLabel* statusLoads_ = nullptr;
};

}  // namespace vzdia
