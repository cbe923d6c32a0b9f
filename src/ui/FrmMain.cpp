/*
 * Builds the main window around one TProjectDocument and wires the helpers to it: file commands,
 * recovery copies, the error handler, actions, tools, the zone dialog launcher, the page control
 * and the status bar. Document signals drive the window's refreshes. Model changes coalesce into
 * one deferred refresh, a replaced project refreshes at once, and state changes update only the
 * caption and the enabling. Every command that reads or saves the project first commits the
 * focused editor. Closing either asks the save question or, when the session ends, keeps a
 * recovery copy. It then stores the options, the geometry and the splitter state.
 */
#include "ui/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ProjectUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "data/SysConfig.h"
#include "graphics/CadReader.h"
#include "model/ProjectFile.h"
#include "report/ReportSources.h"
#include "ui/AreaPages.h"
#include "ui/FileCommands.h"
#include "ui/GuiApplication.h"
#include "ui/MainActions.h"
#include "ui/MainWindowTools.h"
#include "ui/FrameArea.h"
#include "ui/FrameDeckLayout.h"
#include "ui/FrameDeckProps.h"
#include "ui/FrameProject.h"
#include "ui/FrameSettings.h"
#include "ui/FrmCadImportDlg.h"
#include "ui/FrmOptiProgress.h"
#include "ui/FrmDeckScheduleDlg.h"
#include "ui/FrmReport.h"
#include "ui/DeckViewWindow.h"
#include "ui/Prompts.h"
#include "ui/RecoveryCopies.h"
#include "ui/TitleBar.h"
#include "ui/ZoneDialogLauncher.h"

namespace vzdia {
namespace {

// Settings keys: closeEvent writes the window geometry and the deck splitter state under them, and
// RestoreWindowLayout reads them back.
constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kDeckSplitterKey = "Window/DeckSplitter";

}  // namespace

// Construction order matters. The document is made first because pageContext_ and the helpers
// point at it. zoneDialogs_ and actions_ must exist before CreatePages, which connects area pages
// to the launcher and adds the deck layout's actions. The status labels must exist before
// UpdateCaption writes the file name.
TFrmMain::TFrmMain(const TMainContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName(QStringLiteral("FrmMain"));
  setMinimumSize(1024, 756);
  setAcceptDrops(true);
  document_ = std::make_unique<TProjectDocument>(context_.Data->Catalog(), context_.CadReader);
  pageContext_ = {document_.get(), context_.Localization, context_.Options, context_.Data};
  files_ = new TFileCommands(*this, *document_, context_, this);
  // A project installed by the file commands is fitted into the deck view.
  connect(files_, &TFileCommands::ProjectInstalled, this,
          [this] { deckLayout_->ViewWindow()->ShowAllAreas(); });
  connect(files_, &TFileCommands::RecentFilesChanged, this, [this] {
    RebuildRecentMenu();
    UpdateActions();
  });
  recovery_ = new TRecoveryCopies(*document_, *context_.Localization, context_.Data->Catalog(),
                                  context_.CadReader, context_.RecoveryDir, this);
  // The previous handler is kept so the destructor can put it back. While this window lives,
  // exceptions reaching the event loop go to ReportUnhandledError.
  previousErrorHandler_ =
      TGuiApplication::SetErrorHandler([this](const QString& what) { ReportUnhandledError(what); });

  zoneDialogs_ = new TZoneDialogLauncher({context_.Localization, context_.Options, context_.Data,
                                          document_.get(), context_.Database, context_.ProgramDir},
                                         this);
  actions_ = new TMainActions(*this, context_);
  ConnectCommands();
  // The tools receive the save question as a callback instead of a reference to the file commands.
  tools_ = new TMainWindowTools(this, {context_.Localization, context_.Options, document_.get(),
                                       context_.Settings, [this] { return AskSaveChanges(); }});
  tools_->Connect(Action("AcProjectNotepad"), Action("AcOptions"), Action("AcOnlineUpdate"),
                  Action("AcDisclaimer"), Action("AcAbout"));
  CreatePages();
  CreateStatusBar();

  connect(document_.get(), &TProjectDocument::changed, this, &TFrmMain::OnDocumentChanged);
  connect(document_.get(), &TProjectDocument::projectReplaced, this, &TFrmMain::OnProjectReplaced);

  // Both observers are registered with this window as owner, which is how the destructor removes
  // them.
  context_.Localization->AddObserver(this,
                                     BindObserverEvent<&TFrmMain::OnLocalizationChanged>(this));
  context_.Options->AddObserver(this, BindObserverEvent<&TFrmMain::OnOptionsChanged>(this));

  // These run last because they read the status labels, the tabs and the actions created above.
  UpdateCaption();
  ApplyOptions();
  LocalizeCaptions();
}

// Restoring the previous error handler first means an error during teardown is no longer routed to
// this half-destroyed window.
TFrmMain::~TFrmMain() {
  TGuiApplication::SetErrorHandler(std::move(previousErrorHandler_));
  // Disconnecting keeps OnDocumentChanged from running while the pages below are deleted and
  // possibly write into the document.
  document_->disconnect(this);
  // The pages go while the document lives: an editor losing the focus on the way writes to it.
  delete takeCentralWidget();
  context_.Localization->RemoveObservers(this);
  context_.Options->RemoveObservers(this);
}

QAction* TFrmMain::Action(const char* objectName) const {
  return actions_->Action(objectName);
}

void TFrmMain::ConnectCommands() {
  connect(actions_->Action("AcNew"), &QAction::triggered, this, [this] { NewProjectCommand(); });
  connect(actions_->Action("AcOpen"), &QAction::triggered, this, [this] { OpenCommand(); });
  connect(actions_->Action("AcSave"), &QAction::triggered, this, [this] { SaveCommand(); });
  connect(actions_->Action("AcSaveAs"), &QAction::triggered, this, [this] { SaveAsCommand(); });
  connect(actions_->Action("AcExportDeckPlanDxf"), &QAction::triggered, this,
          [this] { files_->ExportDeckPlanDxf(); });
  connect(actions_->Action("AcExit"), &QAction::triggered, this, &QWidget::close);
  // A value still held in an editor reaches the document before the undo stack is used, so Undo
  // and Redo act on the committed state.
  connect(actions_->Action("AcUndo"), &QAction::triggered, this, [this] {
    CommitFocusedEditor();
    document_->Undo();
  });
  connect(actions_->Action("AcRedo"), &QAction::triggered, this, [this] {
    CommitFocusedEditor();
    document_->Redo();
  });
  connect(actions_->Action("AcShortReport"), &QAction::triggered, this,
          [this] { ShowReport(false); });
  connect(actions_->Action("AcLongReport"), &QAction::triggered, this,
          [this] { ShowReport(true); });
  connect(actions_->Action("AcBOM"), &QAction::triggered, this,
          [this] { ShowGeneratedDocument(TGeneratedDocument::BillOfMaterials); });
  connect(actions_->Action("AcDeckSchedule"), &QAction::triggered, this,
          [this] { ShowGeneratedDocument(TGeneratedDocument::DeckSchedule); });
  connect(actions_->Action("AcShowInspectionWorksheet"), &QAction::triggered, this,
          [this] { ShowGeneratedDocument(TGeneratedDocument::InspectionWorksheet); });
  connect(actions_->Action("AcShowFastenerSelection"), &QAction::triggered, this,
          [this] { ShowGeneratedDocument(TGeneratedDocument::FastenerGuide); });
  connect(actions_->Action("AcOptimizeAll"), &QAction::triggered, this,
          &TFrmMain::OptimizeAllCommand);
}

// The fixed pages are added as tabs 0, 1 and 2 (Project, Settings, Deck); LocalizeCaptions sets
// their texts by these indices.
void TFrmMain::CreatePages() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  column->addWidget(new TTitleBar(central));

  pages_ = new QTabWidget(central);
  pages_->setObjectName(QStringLiteral("TntPgCtrlProject"));
  // The area tabs follow the fixed pages.
  areaPages_ = new TAreaPages(*pages_, pageContext_, this);
  // Each area page, when first created, is attached to the zone dialog launcher; this is why
  // zoneDialogs_ is built before CreatePages runs.
  connect(areaPages_, &TAreaPages::PageCreated, zoneDialogs_, &TZoneDialogLauncher::Attach);
  areaPages_->Refresh();
  column->addWidget(pages_, 1);
  setCentralWidget(central);

  projectPage_ = new TFrameProject(pageContext_, pages_);
  projectPage_->setObjectName(QStringLiteral("TntTbShtProject"));
  pages_->addTab(projectPage_, QString());
  settingsPage_ = new TFrameSettings(pageContext_, pages_);
  settingsPage_->setObjectName(QStringLiteral("TntTbShtSettings"));
  pages_->addTab(settingsPage_, QString());

  auto* deckPage = new QWidget(pages_);
  deckPage->setObjectName(QStringLiteral("TntTbShtDeck"));
  auto* deckRow = new QHBoxLayout(deckPage);
  deckRow->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, deckPage);
  splitter->setObjectName(QStringLiteral("SplitterDeck"));
  // Kept so that closeEvent and RestoreWindowLayout can save and restore the splitter state.
  deckSplitter_ = splitter;
  deckProps_ = new TFrameDeckProps(pageContext_, splitter);
  deckProps_->setObjectName(QStringLiteral("PnlDeckProps"));
  deckLayoutHost_ = new QWidget(splitter);
  deckLayoutHost_->setObjectName(QStringLiteral("DeckLayoutHost"));
  auto* hostLayout = new QVBoxLayout(deckLayoutHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  deckLayout_ = new TFrameDeckLayout(pageContext_, deckLayoutHost_);
  hostLayout->addWidget(deckLayout_);
  // The deck layout's Add, Redefine, Delete Area and Import CAD actions are the main window's.
  for (QAction* action : {deckLayout_->AcAddArea(), deckLayout_->AcEditArea(),
                          deckLayout_->AcDelArea(), deckLayout_->AcImportCAD()})
    actions_->Add(action);
  // The area pages are told before the deck layout deletes areas, so their tabs are hidden first.
  connect(deckLayout_, &TFrameDeckLayout::AreasAboutToBeDeleted, areaPages_, &TAreaPages::Hide);
  connect(deckLayout_, &TFrameDeckLayout::ImportCadRequested, this, &TFrmMain::ImportCad);
  splitter->addWidget(deckProps_);
  splitter->addWidget(deckLayoutHost_);
  // With stretch factors 0 and 1, the property panel keeps its width on resize and the layout host
  // takes the change. The initial split 420 + 604 = 1024 px equals the window's minimum width.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({420, 604});
  deckRow->addWidget(splitter);
  pages_->addTab(deckPage, QString());
}

void TFrmMain::CreateStatusBar() {
  // Every label gets vertical centring added to its horizontal alignment, plus a minimum width.
  auto make = [this](const char* name, int width, Qt::Alignment alignment) {
    auto* label = new QLabel(statusBar());
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
  };
  statusFile_ = make("StatusFile", 200, Qt::AlignLeft);
  statusMethod_ = make("StatusDesignMethod", 180, Qt::AlignHCenter);
  statusLoads_ = make("StatusRelevantLoads", 180, Qt::AlignHCenter);
  // The file label stretches (factor 1) from the left; the design method and the loads sit at the
  // right as permanent widgets.
  statusBar()->addWidget(statusFile_, 1);
  statusBar()->addPermanentWidget(statusMethod_);
  statusBar()->addPermanentWidget(statusLoads_);
}

// opened stays false when there is no usable argument or last file, or when OpenFile failed. In
// each case the document is replaced by a new project with today's date, the option's units and an
// empty file name.
void TFrmMain::Start(const QStringList& arguments) {
  bool opened = false;
  if (!arguments.isEmpty() && QFileInfo(arguments.front()).isFile()) {
    opened = OpenFile(arguments.front());
  } else if (context_.Options->OpenLastProject() &&
             QFileInfo(context_.Options->LastProjectFile()).isFile()) {
    opened = OpenFile(context_.Options->LastProjectFile());
  }
  if (!opened) {
    document_->Replace(
        NewProject(*context_.Data, context_.Options->ImperialUnits(), TodayAsProjectDate()),
        QString());
  }
  recovery_->Offer();
  // Fits the deck view to whatever project is now open, whether it was opened or newly made.
  deckLayout_->ViewWindow()->ShowAllAreas();
  tools_->StartAutomaticUpdateCheck();
}

void TFrmMain::WriteRecoveryCopy() {
  recovery_->Write();
}

// Example: with what = "x" and a written copy, the message is the unexpected-error text, then "
// (x)", a blank line and the recovery-copy note. An empty what adds no parentheses.
void TFrmMain::ReportUnhandledError(const QString& what) {
  // The copy first: the user may still end the program while the message shows.
  const bool written = recovery_->Write();
  const TLocalization& loc = *context_.Localization;
  QString message = loc.GetText("G_Msg_UnexpectedError");
  if (!what.isEmpty()) message += QStringLiteral(" (") + what + QLatin1Char(')');
  if (written) message += QStringLiteral("\n\n") + loc.GetText("G_Msg_RecoveryCopyWritten");
  ShowError(loc, message);
}

void TFrmMain::SetRecoveryInterval(int milliseconds) {
  recovery_->SetInterval(milliseconds);
}

const TRecoveryStore* TFrmMain::Recovery() const {
  return &recovery_->Store();
}

// Stores the three flags that State reports and recomputes the enabling at once.
void TFrmMain::SetFeatureAvailability(bool areaCommands, bool reports, bool dialogs) {
  areaCommandsAvailable_ = areaCommands;
  reportsAvailable_ = reports;
  dialogsAvailable_ = dialogs;
  UpdateActions();
}

// HasProject is set to true unconditionally; ComputeActionEnabling decides from the other fields,
// such as the area count and the recent file count.
TMainWindowState TFrmMain::State() const {
  TMainWindowState s;
  s.HasProject = true;
  s.Modified = document_->IsModified();
  s.CanUndo = document_->CanUndo();
  s.CanRedo = document_->CanRedo();
  s.AreaCount = document_->Project().Deck().AreaCount();
  s.AreaCommandsAvailable = areaCommandsAvailable_;
  s.ReportsAvailable = reportsAvailable_;
  s.DialogsAvailable = dialogsAvailable_;
  s.RecentFileCount = static_cast<int>(files_->RecentFiles().size());
  return s;
}

// Runs after state changes, recent-file changes, availability changes and each model refresh;
// ComputeActionEnabling maps the current State to one flag per command.
void TFrmMain::UpdateActions() {
  const TActionEnabling e = ComputeActionEnabling(State());
  Action("AcSave")->setEnabled(e.Save);
  Action("AcSaveAs")->setEnabled(e.SaveAs);
  Action("AcUndo")->setEnabled(e.Undo);
  Action("AcRedo")->setEnabled(e.Redo);
  Action("AcShortReport")->setEnabled(e.ShortReport);
  Action("AcLongReport")->setEnabled(e.LongReport);
  // The documents made from the project follow the reports; the guide needs the catalog only.
  Action("AcBOM")->setEnabled(e.ShortReport);
  Action("AcDeckSchedule")->setEnabled(e.ShortReport);
  Action("AcShowInspectionWorksheet")->setEnabled(e.ShortReport);
  // Add, Redefine and Delete Area are the deck layout's actions, enabled there alone.
  deckLayout_->SetCommandsAvailable(areaCommandsAvailable_);
  Action("AcImportCAD")->setEnabled(e.ImportCad);
  Action("AcOptimizeAll")->setEnabled(e.OptimizeAll);
  // The whole recent files submenu is enabled or disabled as one.
  actions_->RecentMenu()->setEnabled(e.RecentFiles);
}

// Qt shows the modified mark through the title's [*] placeholder. The status bar shows the file
// path with the platform's native separators.
void TFrmMain::UpdateCaption() {
  setWindowTitle(MainWindowCaption(QString::fromLatin1(kApplicationTitle), document_->FileName()));
  setWindowModified(document_->IsModified());
  statusFile_->setText(QDir::toNativeSeparators(document_->FileName()));
}

void TFrmMain::LocalizeCaptions() {
  const TLocalization& loc = *context_.Localization;
  actions_->Localize();
  // Tab indices 0 to 2 must match the order in which CreatePages added the fixed pages.
  pages_->setTabText(0, loc.GetText("G_Page_Project"));
  pages_->setTabText(1, loc.GetText("G_Page_Settings"));
  pages_->setTabText(2, loc.GetText("G_Page_Deck"));
  // The pages follow the localization themselves.
  RebuildRecentMenu();
  // Also re-translates the design method and loads texts in the status bar.
  RefreshFromModel();
}

void TFrmMain::ApplyOptions() {
  // The pages follow the options themselves.
  RefreshFromModel();
}

void TFrmMain::OnLocalizationChanged(TBxObservedObject*) {
  LocalizeCaptions();
}

void TFrmMain::OnOptionsChanged(TBxObservedObject*) {
  ApplyOptions();
}

// A burst of model changes produces one deferred RefreshFromModel. A replaced project refreshes at
// once, which also cancels any pending refresh. Both ProjectReplaced and StateChanged pass the
// current file name to SetDialogProjectFile.
void TFrmMain::OnDocumentChanged(const TDocumentChange& change) {
  switch (change.What) {
    case TDocumentChange::Kind::ModelChanged:
      // The area tabs follow the document themselves (TAreaPages).
      ScheduleRefresh();
      break;
    case TDocumentChange::Kind::ProjectReplaced:
      SetDialogProjectFile(document_->FileName());
      RefreshFromModel();
      break;
    case TDocumentChange::Kind::StateChanged:
      SetDialogProjectFile(document_->FileName());
      UpdateCaption();
      UpdateActions();
      break;
  }
}

// Answers the document's separate projectReplaced signal; only the caption is updated here.
void TFrmMain::OnProjectReplaced() {
  UpdateCaption();
}

// Repeated calls before the scheduled call runs still lead to a single refresh.
void TFrmMain::ScheduleRefresh() {
  refresh_.Schedule();
}

void TFrmMain::RefreshFromModel() {
  // Cancelling first keeps an earlier scheduled refresh from running again after this direct one.
  refresh_.Cancel();
  const TDesignSettings& settings = document_->Project().DesignSettings();
  statusMethod_->setText(DesignMethodStatus(*context_.Localization, settings.DesignMethod()));
  statusLoads_->setText(RelevantLoadsStatus(*context_.Localization, settings.RelevantLoads()));
  UpdateActions();
}

// The reader is built for each import from the program and default cache directories. It is a
// local of this call, so it lives only until Execute returns.
void TFrmMain::ImportCad() {
  // The dialog reads strictly: a file the CAD kit cannot read is reported, not kept unshown.
  TCadReaderOptions options;
  options.ProgramDir = context_.ProgramDir;
  options.CacheDir = DefaultCadCacheDir();
  const TCadReader reader(options);
  TFrmCadImportDlg dialog(pageContext_, reader, this);
  dialog.Execute();
}

TFrameArea* TFrmMain::AreaPage(int index) const {
  return areaPages_->Page(index);
}

void TFrmMain::ShowReport(bool longReport) {
  CommitFocusedEditor();
  // Returns silently when the short report is disabled, so a direct call or shortcut follows the
  // same enabling as the menu.
  if (!ComputeActionEnabling(State()).ShortReport) return;
  const TLocalization& loc = *context_.Localization;
  try {
    TReportOptions options = ProgramReportOptions(
        loc, context_.Options->ImperialUnits(), longReport, context_.Database, context_.ProgramDir);
    options.Paper = ProgramPaper(context_.Options->Paper(), &loc);
    ShowProjectReport(this, document_->Project(), options, &loc);
  } catch (const std::exception& e) {
    ShowError(loc, QString::fromUtf8(e.what()));
  }
}

void TFrmMain::ShowGeneratedDocument(TGeneratedDocument kind) {
  CommitFocusedEditor();
  // The fastener guide needs only the catalog, so it is shown even when the project reports are
  // disabled.
  const bool needsProject = kind != TGeneratedDocument::FastenerGuide;
  if (needsProject && !ComputeActionEnabling(State()).ShortReport) return;
  const TLocalization& loc = *context_.Localization;
  try {
    TReportOptions options = ProgramReportOptions(loc, context_.Options->ImperialUnits(), false,
                                                  context_.Database, context_.ProgramDir);
    options.Paper = ProgramPaper(context_.Options->Paper(), &loc);
    const TDiaProject& project = document_->Project();
    switch (kind) {
      case TGeneratedDocument::BillOfMaterials:
        ShowBillOfMaterials(this, project, *context_.Data, options, &loc);
        break;
      // The braces scope the local dialog to this case.
      case TGeneratedDocument::DeckSchedule: {
        TFrmDeckScheduleDlg dialog(loc, this);
        dialog.Execute(project, options);
        break;
      }
      case TGeneratedDocument::InspectionWorksheet:
        ShowInspectionWorksheet(this, project, options, &loc);
        break;
      case TGeneratedDocument::FastenerGuide:
        ShowFastenerGuide(this, project, context_.Data->Catalog(), options, &loc);
        break;
    }
  } catch (const std::exception& e) {
    ShowError(loc, QString::fromUtf8(e.what()));
  }
}

// The splitter state is restored even when the geometry is missing. Only a non-empty geometry that
// restoreGeometry accepts skips the default placement.
void TFrmMain::RestoreWindowLayout() {
  if (context_.Settings) {
    std::unique_ptr<QSettings> settings = context_.Settings();
    const QByteArray geometry = settings->value(QString::fromLatin1(kGeometryKey)).toByteArray();
    deckSplitter_->restoreState(
        settings->value(QString::fromLatin1(kDeckSplitterKey)).toByteArray());
    if (!geometry.isEmpty() && restoreGeometry(geometry)) return;
  }
  const QScreen* screen = this->screen();
  // Without a screen, a 1600 by 1000 area at the origin is assumed. The window is then sized by
  // DefaultWindowSize and centred by moving its centre onto the area's centre.
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
  resize(DefaultWindowSize(available.size(), minimumSize()));
  move(available.center() - rect().center());
}

// Builds the indices 0 to AreaCount-1 (three areas give 0, 1, 2) and asks which hand-chosen zones
// to keep. No answer (cancel) ends the command. Each run result goes to its area page only if that
// page exists.
void TFrmMain::OptimizeAllCommand() {
  CommitFocusedEditor();
  if (!ComputeActionEnabling(State()).OptimizeAll) return;
  std::vector<int> areas;
  for (int a = 0; a < document_->Project().Deck().AreaCount(); ++a) areas.push_back(a);
  const std::optional<TZoneSet> keep =
      AskZonesToKeep(*context_.Localization, HandChosenZones(document_->Project(), areas));
  if (!keep) return;
  for (const TAreaOptimization& run : RunOptimizationCommand(pageContext_, areas, *keep, this)) {
    if (TFrameArea* area = areaPages_->Page(run.Area)) area->NoteRun(run);
  }
}

void TFrmMain::CommitFocusedEditor() {
  TFileCommands::CommitFocusedEditor();
}

void TFrmMain::ShowStartDisclaimer() {
  // Options may be unset in the context, so they are checked before being read.
  if (context_.Options && context_.Options->ShowDisclaimer()) tools_->ShowDisclaimer();
}

bool TFrmMain::AskSaveChanges() {
  return files_->AskSaveChanges();
}

bool TFrmMain::NewProjectCommand() {
  return files_->New();
}

bool TFrmMain::OpenCommand() {
  return files_->Open();
}

bool TFrmMain::OpenFile(const QString& path) {
  return files_->OpenFile(path);
}

bool TFrmMain::SaveCommand() {
  return files_->Save();
}

bool TFrmMain::SaveAsCommand() {
  return files_->SaveAs();
}

void TFrmMain::RebuildRecentMenu() {
  files_->FillRecentMenu(*actions_->RecentMenu());
}

void TFrmMain::changeEvent(QEvent* event) {
  // tools_ is null until the constructor sets it, so activation events arriving earlier are
  // skipped.
  if (tools_ && event->type() == QEvent::ActivationChange && isActiveWindow()) tools_->Activated();
  QMainWindow::changeEvent(event);
}

void TFrmMain::EndSession() {
  // Set before any window closes, so that closeEvent skips both the opening guard and the save
  // question.
  endingSession_ = true;
  // Open dialogs close as if the user closed them; then the main window.
  QApplication::closeAllWindows();
  close();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  // The window system may ask to close while a file is being opened: the open ends first.
  if (files_->Opening() && !endingSession_) {
    event->ignore();
    return;
  }
  CommitFocusedEditor();
  bool keepCopy = false;
  // At session end a recovery copy is written instead of asking. keepCopy is true only when Write
  // succeeded, and then the copy stays for the next start.
  if (endingSession_) {
    keepCopy = recovery_->Write();
  } else if (!AskSaveChanges()) {
    event->ignore();
    return;
  }
  // The options and the layout are saved on both paths, after the save question has allowed the
  // close.
  context_.Options->SetLastProjectFile(document_->FileName());
  if (context_.Settings) {
    std::unique_ptr<QSettings> settings = context_.Settings();
    context_.Options->Save(*settings);
    settings->setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    settings->setValue(QString::fromLatin1(kDeckSplitterKey), deckSplitter_->saveState());
  }
  // The copy is removed after a normal close, and also at session end when nothing was written.
  if (!keepCopy) recovery_->Remove();
  event->accept();
}

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Accepts exactly one local file ending in .dia in any case; two files, or a .txt file, are
  // refused.
  if (urls.size() == 1 && urls.front().isLocalFile() &&
      urls.front().toLocalFile().endsWith(QLatin1String(".dia"), Qt::CaseInsensitive))
    event->acceptProposedAction();
}

// The extension was already checked on drag enter; only the count and locality are checked again
// here.
void TFrmMain::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.front().toLocalFile();
  // The drop returns before the question is asked: the drag source is not kept waiting.
  QTimer::singleShot(0, this, [this, path] { files_->OpenAfterQuestion(path); });
}

}  // namespace vzdia
