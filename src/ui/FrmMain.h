#pragma once

// The main window: owns the open project's document (TProjectDocument), the menus, the tool
// bar and the commands with their enabling rules (MainWindowState.h), the page control with
// the Project, Design Settings and Deck pages and one page per area, the status bar, the file
// commands with the save question, the recent files, the Info and Help documents and the
// recovery copies of unsaved work.
//
// The hosted windows:
// - the right half of the Deck page, "DeckLayoutHost", holds the deck layout
//   (TFrameDeckLayout "FrameDeckLayout"); its Add / Redefine / Delete Area and Import CAD
//   actions are the main window's "AcAddArea", "AcEditArea", "AcDelArea", "AcImportCAD" (one
//   action per command, enabled by ComputeActionEnabling);
// - each area tab is a widget "AreaPageHost<i>" holding the area page "FrameArea<i>"
//   (TFrameArea), created once and reused; BindAreaPage(i, area) binds it to area i, or to no
//   area while the tab is hidden;
// - "AcShortReport" and "AcLongReport" preview the project's report (TFrmReport);
// - the other dialogs' commands ("AcProjectNotepad", "AcOptions", "AcOnlineUpdate",
//   "AcDisclaimer", "AcAbout", "AcImportCAD") stay disabled until their windows exist
//   (SetFeatureAvailability).

#include <QMainWindow>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/MainWindowState.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"

class QAction;
class QIcon;
class QLabel;
class QMenu;
class QSettings;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

class QSplitter;

namespace vzdia {

class TZoneDialogLauncher;

class TAppOptions;
class TBxObservedObject;
class TFrameDeckProps;
class TFrameProject;
class TFrameSettings;
class TLocalization;
class TRecoveryStore;
class TArea;
class TDataModMain;
class TFrameArea;
class TFrameDeckLayout;
class IDesignData;
class ICadReader;

inline constexpr const char* kApplicationTitle = "ORVEL TARVIK VZ Diaphragm for Steel Decks V2";

struct TMainContext {
  TLocalization* Localization = nullptr;
  TAppOptions* Options = nullptr;
  const IDesignData* Data = nullptr;
  // Turns a project's CAD background into a drawing on Open, Undo and Redo (may be none).
  const ICadReader* CadReader = nullptr;
  // Where the options are written on close (the user's settings; tests use their own).
  std::function<std::unique_ptr<QSettings>()> Settings;
  // The product database and the program folder, for the reports' sources (drawings, product
  // data); the database may be none (the reports then go without those sources).
  TDataModMain* Database = nullptr;
  QString ProgramDir;
  QString DocumentDir;  // ends with "/"
  QString RecoveryDir;  // empty: no recovery copies
};

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrmMain(const TMainContext& context, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // The first project: the first argument when it names an existing file, else the last
  // project when the option says so and it exists, else a new project (also when opening
  // fails). Then offers to restore a recovery copy left by a program that did not end.
  void Start(const QStringList& arguments);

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
  void SetRecoveryInterval(int milliseconds);
  const TRecoveryStore* Recovery() const { return recovery_.get(); }

  // Enables the commands whose windows exist.
  void SetFeatureAvailability(bool areaCommands, bool reports, bool dialogs);
  // The number of areas selected in the deck view (Redefine and Delete Area follow it).
  void SetSelectedAreaCount(int count);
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
  // The geometry and the deck page's splitter as the last run left them (from the settings),
  // else DefaultWindowSize centred on the screen. Closing the window keeps them.
  void RestoreWindowLayout();

  // Optimize All Areas: every zone of every area in one run with the progress window and
  // Cancel, one undo step.
  void OptimizeAllCommand();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreatePages();
  void CreateStatusBar();
  QAction* NewAction(const char* name, const char* captionKey, const char* hintKey = nullptr);
  // The desktop theme's icon, else the style's standard pixmap.
  QIcon Themed(const char* name, int fallback) const;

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

  void RefreshAreaPages();
  void HideAreaPages(const QList<int>& indexes);
  QWidget* AreaPageHost(int index);
  void BindAreaPage(int index, TArea* area);

  bool SaveToPath(const QString& path);
  void NoteRecentFile(const QString& path);
  QStringList RecentFiles() const;
  void RebuildRecentMenu();
  void OpenDocumentByName(const char* name);
  bool DocumentExists(const char* name) const;
  void OpenUrl(const QString& url);
  void OfferRecovery();

  TMainContext context_;
  std::unique_ptr<TProjectDocument> document_;
  TZoneDialogLauncher* zoneDialogs_ = nullptr;
  QSplitter* deckSplitter_ = nullptr;
  TPageContext pageContext_;
  std::unique_ptr<TRecoveryStore> recovery_;
  QTimer* recoveryTimer_ = nullptr;
  bool refreshScheduled_ = false;
  bool areaCommandsAvailable_ = true;
  bool reportsAvailable_ = true;
  bool dialogsAvailable_ = false;
  int selectedAreas_ = 0;
  int boundAreas_ = 0;  // areas whose pages are shown and bound

  std::map<std::string, QAction*> actions_;
  std::map<QAction*, std::pair<const char*, const char*>> actionKeys_;
  std::map<QMenu*, const char*> menuKeys_;
  std::map<QAction*, const char*> documentActions_;  // action → document name
  QMenu* recentMenu_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QToolButton* home_ = nullptr;
  QToolButton* mail_ = nullptr;
  QToolButton* help_ = nullptr;

  QTabWidget* pages_ = nullptr;
  TFrameProject* projectPage_ = nullptr;
  TFrameSettings* settingsPage_ = nullptr;
  TFrameDeckProps* deckProps_ = nullptr;
  QWidget* deckLayoutHost_ = nullptr;
  TFrameDeckLayout* deckLayout_ = nullptr;
  std::vector<QWidget*> areaHosts_;
  std::vector<TFrameArea*> areaPages_;

  QLabel* statusFile_ = nullptr;
  QLabel* statusMethod_ = nullptr;
  QLabel* statusLoads_ = nullptr;
};

}  // namespace vzdia
