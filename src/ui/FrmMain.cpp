#include "ui/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QSettings>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ProjectUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "data/SysConfig.h"
#include "model/ProjectFile.h"
#include "report/ReportSources.h"
#include "ui/FrameArea.h"
#include "ui/FrameDeckLayout.h"
#include "ui/FrameDeckProps.h"
#include "ui/FrameProject.h"
#include "ui/FrameSettings.h"
#include "ui/FrmOptiProgress.h"
#include "ui/FrmReport.h"
#include "ui/ZoneDialogLauncher.h"
#include "ui/DeckViewWindow.h"
#include "ui/Prompts.h"
#include "ui/RecoveryStore.h"

namespace vzdia {
namespace {

constexpr int kRecoveryIntervalMs = 2 * 60 * 1000;
constexpr const char* kRecentFilesKey = "Options/RecentFiles";
constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kDeckSplitterKey = "Window/DeckSplitter";

}  // namespace

TFrmMain::TFrmMain(const TMainContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName(QStringLiteral("FrmMain"));
  setMinimumSize(1024, 756);
  setAcceptDrops(true);
  document_ = std::make_unique<TProjectDocument>(context_.Data->Catalog(), context_.CadReader);
  pageContext_ = {document_.get(), context_.Localization, context_.Options, context_.Data};
  recovery_ = std::make_unique<TRecoveryStore>(context_.RecoveryDir);
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setInterval(kRecoveryIntervalMs);
  connect(recoveryTimer_, &QTimer::timeout, this, &TFrmMain::WriteRecoveryCopy);

  zoneDialogs_ = new TZoneDialogLauncher({context_.Localization, context_.Options, context_.Data,
                                          document_.get(), context_.Database, context_.ProgramDir},
                                         this);
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreatePages();
  CreateStatusBar();
  deckLayout_->SetProject(&document_->Project());

  connect(document_.get(), &TProjectDocument::changed, this, &TFrmMain::OnDocumentChanged);
  connect(document_.get(), &TProjectDocument::projectReplaced, this, &TFrmMain::OnProjectReplaced);
  connect(document_.get(), &TProjectDocument::modifiedChanged, this, [this](bool modified) {
    if (modified) {
      if (!recoveryTimer_->isActive()) recoveryTimer_->start();
    } else {
      recoveryTimer_->stop();
      recovery_->Remove();
    }
  });

  context_.Localization->AddObserver(this,
                                     BindObserverEvent<&TFrmMain::OnLocalizationChanged>(this));
  context_.Options->AddObserver(this, BindObserverEvent<&TFrmMain::OnOptionsChanged>(this));

  UpdateCaption();
  ApplyOptions();
  LocalizeCaptions();
}

TFrmMain::~TFrmMain() {
  document_->disconnect(this);
  // The pages go while the document lives: an editor losing the focus on the way writes to it.
  delete takeCentralWidget();
  context_.Localization->RemoveObservers(this);
  context_.Options->RemoveObservers(this);
}

QAction* TFrmMain::NewAction(const char* name, const char* captionKey, const char* hintKey) {
  auto* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  actions_[name] = action;
  actionKeys_[action] = {captionKey, hintKey};
  return action;
}

QAction* TFrmMain::Action(const char* objectName) const {
  const auto it = actions_.find(objectName);
  return it == actions_.end() ? nullptr : it->second;
}

QIcon TFrmMain::Themed(const char* name, int fallback) const {
  return QIcon::fromTheme(QString::fromLatin1(name),
                          style()->standardIcon(static_cast<QStyle::StandardPixmap>(fallback)));
}

void TFrmMain::CreateActions() {
  NewAction("AcNew", "G_SubMenuEntry_File_New", "G_ToolBtn_New_Hint")
      ->setIcon(Themed("document-new", QStyle::SP_FileIcon));
  NewAction("AcOpen", "G_SubMenuEntry_File_Open", "G_ToolBtn_Open_Hint")
      ->setIcon(Themed("document-open", QStyle::SP_DialogOpenButton));
  NewAction("AcSave", "G_SubMenuEntry_File_Save", "G_ToolBtn_Save_Hint")
      ->setIcon(Themed("document-save", QStyle::SP_DialogSaveButton));
  NewAction("AcSaveAs", "G_SubMenuEntry_File_SaveAs");
  NewAction("AcExit", "G_SubMenuEntry_File_Exit");
  NewAction("AcUndo", "G_SubMenuEntry_Edit_Undo");
  NewAction("AcRedo", "G_SubMenuEntry_Edit_Redo");
  NewAction("AcShortReport", "G_SubMenuEntry_Report_ShortReport", "G_ToolBtn_ShortReport_Hint")
      ->setIcon(Themed("document-print-preview", QStyle::SP_FileDialogContentsView));
  NewAction("AcLongReport", "G_SubMenuEntry_Report_LongReport", "G_ToolBtn_LongReport_Hint")
      ->setIcon(Themed("x-office-document", QStyle::SP_FileDialogDetailedView));
  NewAction("AcBOM", "G_SubMenuEntry_Report_BOM", "G_ToolBtn_BOM_Hint")->setVisible(false);
  NewAction("AcProjectNotepad", "G_SubMenuEntry_Tools_ProjectNotepad", "G_ToolBtn_Notepad_Hint")
      ->setIcon(Themed("accessories-text-editor", QStyle::SP_FileDialogInfoView));
  NewAction("AcOptimizeAll", "G_SubMenuEntry_Tools_OptimizeAll", "G_ToolBtn_OptimizeAll_Hint")
      ->setIcon(Themed("media-seek-forward", QStyle::SP_MediaSeekForward));
  NewAction("AcOptions", "G_SubMenuEntry_Tools_Options");
  NewAction("AcOnlineUpdate", "G_SubMenuEntry_Tools_OnlineUpdate");
  NewAction("AcShowFastenerSelection", "G_SubMenuEntry_Info_ShowFastenerSelection");
  NewAction("AcShowToolInformation", "G_SubMenuEntry_Info_ShowToolInformation");
  NewAction("AcShowESR7301", "G_SubMenuEntry_Info_ShowESR7301");
  NewAction("AcShowESR7303", "G_SubMenuEntry_Info_ShowESR7303");
  NewAction("AcShowSafetyFactors", "G_SubMenuEntry_Info_ShowSafetyFactors");
  NewAction("AcShowInspectionWorksheet", "G_SubMenuEntry_Info_ShowInspectionWorksheet")
      ->setEnabled(false);
  NewAction("AcShowTerminology", "G_SubMenuEntry_Info_Terminology");
  NewAction("AcUserManual", "G_SubMenuEntry_Help_UserManual");
  NewAction("AcTutorial", "G_SubMenuEntry_Help_Tutorial")->setEnabled(false);
  NewAction("AcDisclaimer", "G_SubMenuEntry_Help_Disclaimer");
  NewAction("AcAbout", "G_SubMenuEntry_Help_About");
  // The deck layout's commands are its own actions (CreatePages): one action per command.

  Action("AcNew")->setShortcut(QKeySequence::New);
  Action("AcOpen")->setShortcut(QKeySequence::Open);
  Action("AcSave")->setShortcut(QKeySequence::Save);
  Action("AcUndo")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Action("AcRedo")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  Action("AcExit")->setShortcut(QKeySequence::Quit);

  connect(Action("AcNew"), &QAction::triggered, this, [this] { NewProjectCommand(); });
  connect(Action("AcOpen"), &QAction::triggered, this, [this] { OpenCommand(); });
  connect(Action("AcSave"), &QAction::triggered, this, [this] { SaveCommand(); });
  connect(Action("AcSaveAs"), &QAction::triggered, this, [this] { SaveAsCommand(); });
  connect(Action("AcExit"), &QAction::triggered, this, &QWidget::close);
  connect(Action("AcUndo"), &QAction::triggered, this, [this] {
    CommitFocusedEditor();
    document_->Undo();
  });
  connect(Action("AcRedo"), &QAction::triggered, this, [this] {
    CommitFocusedEditor();
    document_->Redo();
  });
  connect(Action("AcShortReport"), &QAction::triggered, this, [this] { ShowReport(false); });
  connect(Action("AcOptimizeAll"), &QAction::triggered, this, &TFrmMain::OptimizeAllCommand);
  connect(Action("AcLongReport"), &QAction::triggered, this, [this] { ShowReport(true); });

  const std::pair<const char*, const char*> documents[] = {
      {"AcShowFastenerSelection", "Fastener_selection"},
      {"AcShowToolInformation", "Tool_Cartridge_selection"},
      {"AcShowESR7301", "ESR-7301"},
      {"AcShowESR7303", "ESR-7303"},
      {"AcShowSafetyFactors", "Safety"},
      {"AcShowTerminology", "Terminology"},
      {"AcUserManual", "help_dia_V2"},
  };
  for (const auto& [action, name] : documents) {
    documentActions_[Action(action)] = name;
    connect(Action(action), &QAction::triggered, this,
            [this, name = name] { OpenDocumentByName(name); });
  }
}

void TFrmMain::CreateMenus() {
  auto addMenu = [this](const char* name, const char* key) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    menuKeys_[menu] = key;
    return menu;
  };
  QMenu* file = addMenu("MnFile", "G_MenuEntry_File");
  file->addAction(Action("AcNew"));
  file->addAction(Action("AcOpen"));
  recentMenu_ = file->addMenu(QString());
  recentMenu_->setObjectName(QStringLiteral("MnRecentFiles"));
  menuKeys_[recentMenu_] = "G_SubMenuEntry_File_Recent";
  file->addAction(Action("AcSave"));
  file->addAction(Action("AcSaveAs"));
  file->addSeparator();
  file->addAction(Action("AcExit"));

  QMenu* edit = addMenu("MnEdit", "G_MenuEntry_Edit");
  edit->addAction(Action("AcUndo"));
  edit->addAction(Action("AcRedo"));

  QMenu* report = addMenu("MnReport", "G_MenuEntry_Report");
  report->addAction(Action("AcShortReport"));
  report->addAction(Action("AcLongReport"));
  report->addAction(Action("AcBOM"));

  QMenu* tools = addMenu("MnTools", "G_MenuEntry_Tools");
  tools->addAction(Action("AcOptimizeAll"));
  tools->addSeparator();
  tools->addAction(Action("AcProjectNotepad"));
  tools->addAction(Action("AcOptions"));
  tools->addAction(Action("AcOnlineUpdate"));

  QMenu* info = addMenu("MnInfo", "G_MenuEntry_Info");
  info->addAction(Action("AcShowFastenerSelection"));
  info->addAction(Action("AcShowToolInformation"));
  QMenu* videos = info->addMenu(QString());
  videos->setObjectName(QStringLiteral("MnFasteningSysVideos"));
  videos->setEnabled(false);
  menuKeys_[videos] = "G_SubMenuEntry_FasteningSysVideos";
  QMenu* approvals = info->addMenu(QString());
  approvals->setObjectName(QStringLiteral("MnApprovals"));
  menuKeys_[approvals] = "G_SubMenuEntry_Approvals";
  approvals->addAction(Action("AcShowESR7301"));
  approvals->addAction(Action("AcShowESR7303"));
  info->addAction(Action("AcShowSafetyFactors"));
  info->addAction(Action("AcShowInspectionWorksheet"));
  info->addAction(Action("AcShowTerminology"));

  QMenu* help = addMenu("MnHelp", "G_MenuEntry_Help");
  help->addAction(Action("AcUserManual"));
  help->addAction(Action("AcTutorial"));
  help->addSeparator();
  help->addAction(Action("AcDisclaimer"));
  help->addAction(Action("AcAbout"));
}

void TFrmMain::CreateToolBar() {
  toolBar_ = addToolBar(QString());
  toolBar_->setObjectName(QStringLiteral("TntToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolBar_->addAction(Action("AcNew"));
  toolBar_->addAction(Action("AcOpen"));
  toolBar_->addAction(Action("AcSave"));
  toolBar_->addSeparator();
  toolBar_->addAction(Action("AcProjectNotepad"));
  toolBar_->addSeparator();
  toolBar_->addAction(Action("AcShortReport"));
  toolBar_->addAction(Action("AcLongReport"));
  toolBar_->addAction(Action("AcBOM"));
  toolBar_->addSeparator();
  toolBar_->addAction(Action("AcOptimizeAll"));
  auto* spacer = new QWidget(toolBar_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  toolBar_->addWidget(spacer);

  auto button = [this](const char* name, const char* themeIcon, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(toolBar_);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(Themed(themeIcon, icon));
    b->setAutoRaise(true);
    toolBar_->addWidget(b);
    return b;
  };
  home_ = button("TntSpdBtnHome", "go-home", QStyle::SP_DirHomeIcon);
  mail_ = button("TntSpdBtnMail", "mail-send", QStyle::SP_ArrowForward);
  help_ = button("TntSpdBtnHelp", "help-contents", QStyle::SP_DialogHelpButton);
  connect(home_, &QToolButton::clicked, this, [this] {
    const QString homepage = context_.Localization->MarkOrg().Homepage;
    if (homepage.isEmpty()) return;
    OpenUrl(homepage.contains(QLatin1String("://")) ? homepage
                                                    : QStringLiteral("https://") + homepage);
  });
  connect(mail_, &QToolButton::clicked, this, [this] {
    const QString email = context_.Localization->MarkOrg().Email;
    if (!email.isEmpty()) OpenUrl(QStringLiteral("mailto:") + email);
  });
  connect(help_, &QToolButton::clicked, this, [this] { OpenDocumentByName("help_dia_V2"); });
}

void TFrmMain::CreatePages() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Title bar: a logo (a deck profile) on the left, the program's name in white bold on black
  // on the right.
  auto* titleBar = new QWidget(central);
  titleBar->setObjectName(QStringLiteral("PnlTitle"));
  titleBar->setAutoFillBackground(true);
  QPalette palette = titleBar->palette();
  palette.setColor(QPalette::Window, Qt::black);
  titleBar->setPalette(palette);
  auto* titleRow = new QHBoxLayout(titleBar);
  titleRow->setContentsMargins(8, 2, 12, 2);
  QPixmap logo(72, 24);
  logo.fill(Qt::black);
  {
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF profile[] = {{2, 18}, {12, 6}, {22, 18}, {32, 6}, {42, 18}, {52, 6}, {62, 18}};
    painter.drawPolyline(profile, 7);
    painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3));
    painter.drawLine(QPointF(2, 22), QPointF(70, 22));
  }
  auto* logoLabel = new QLabel(titleBar);
  logoLabel->setObjectName(QStringLiteral("ImgLogo"));
  logoLabel->setPixmap(logo);
  titleRow->addWidget(logoLabel);
  titleRow->addStretch(1);
  auto* title = new QLabel(QStringLiteral("TARVIK VZ"), titleBar);
  title->setObjectName(QStringLiteral("LbTitle"));
  title->setStyleSheet(
      QStringLiteral("QLabel { color: white; font-weight: bold; font-size: 16px; }"));
  titleRow->addWidget(title);
  column->addWidget(titleBar);

  pages_ = new QTabWidget(central);
  pages_->setObjectName(QStringLiteral("TntPgCtrlProject"));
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
  deckSplitter_ = splitter;
  deckProps_ = new TFrameDeckProps(pageContext_, splitter);
  deckProps_->setObjectName(QStringLiteral("PnlDeckProps"));
  deckLayoutHost_ = new QWidget(splitter);
  deckLayoutHost_->setObjectName(QStringLiteral("DeckLayoutHost"));
  auto* hostLayout = new QVBoxLayout(deckLayoutHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  deckLayout_ = new TFrameDeckLayout(*context_.Localization, *context_.Data, *context_.Options,
                                     deckLayoutHost_);
  deckLayout_->SetEditSession(document_.get());
  hostLayout->addWidget(deckLayout_);
  // The deck layout's Add, Redefine, Delete Area and Import CAD actions are the main window's.
  for (QAction* action : {deckLayout_->AcAddArea(), deckLayout_->AcEditArea(),
                          deckLayout_->AcDelArea(), deckLayout_->AcImportCAD()})
    actions_[action->objectName().toStdString()] = action;
  connect(deckLayout_, &TFrameDeckLayout::AreasAboutToBeDeleted, this, &TFrmMain::HideAreaPages);
  connect(deckLayout_->ViewWindow(), &TDeckViewWindow::SelectionChanged, this,
          [this] { SetSelectedAreaCount(deckLayout_->ViewWindow()->View().SelectedCount()); });
  splitter->addWidget(deckProps_);
  splitter->addWidget(deckLayoutHost_);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({420, 604});
  deckRow->addWidget(splitter);
  pages_->addTab(deckPage, QString());
}

void TFrmMain::CreateStatusBar() {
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
  statusBar()->addWidget(statusFile_, 1);
  statusBar()->addPermanentWidget(statusMethod_);
  statusBar()->addPermanentWidget(statusLoads_);
}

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
  OfferRecovery();
  deckLayout_->ViewWindow()->ShowAllAreas();
}

void TFrmMain::OfferRecovery() {
  if (!recovery_->Enabled()) return;
  const std::vector<TRecoveryStore::TCopy> copies = recovery_->FindOrphans();
  if (copies.empty()) return;
  const TRecoveryStore::TCopy& copy = copies.front();
  const QString written = QLocale().toString(copy.Written.toLocalTime(), QLocale::ShortFormat);
  const QString name =
      copy.OriginalFile.isEmpty() ? QStringLiteral("-") : QFileInfo(copy.OriginalFile).fileName();
  const QString message =
      context_.Localization->GetText("G_Msg_RestoreRecovery").arg(name, written);
  const int answer = AskMessage(*context_.Localization, message, TMsgDlgType::Confirmation,
                                {TMsgDlgBtn::Yes, TMsgDlgBtn::No});
  if (answer == ModalResult(TMsgDlgBtn::Yes)) {
    try {
      TOpenedProject restored =
          OpenProjectFromBytes(recovery_->Read(copy), context_.Data->Catalog(), context_.CadReader);
      if (restored.Project) {
        document_->Replace(std::move(restored.Project), copy.OriginalFile, true);
        WriteRecoveryCopy();
      }
    } catch (const std::exception& e) {
      ShowError(*context_.Localization, context_.Localization->GetText("G_Msg_OpenProjError") +
                                            QStringLiteral(" (") + QString::fromUtf8(e.what()) +
                                            QLatin1Char(')'));
      return;
    }
  }
  // Only the copy offered goes; copies of other programs that ended are offered at later
  // starts, one project at a time.
  recovery_->Discard(copy);
}

void TFrmMain::WriteRecoveryCopy() {
  if (!document_->IsModified()) return;
  document_->CommitPendingChanges();
  try {
    recovery_->Write(document_->Snapshot(), document_->FileName());
  } catch (const std::exception&) {
    // A recovery copy that cannot be written must not interrupt the user's work; the next
    // interval tries again.
  }
}

void TFrmMain::SetRecoveryInterval(int milliseconds) {
  recoveryTimer_->setInterval(milliseconds);
}

void TFrmMain::SetFeatureAvailability(bool areaCommands, bool reports, bool dialogs) {
  areaCommandsAvailable_ = areaCommands;
  reportsAvailable_ = reports;
  dialogsAvailable_ = dialogs;
  UpdateActions();
}

void TFrmMain::SetSelectedAreaCount(int count) {
  selectedAreas_ = count;
  UpdateActions();
}

TMainWindowState TFrmMain::State() const {
  TMainWindowState s;
  s.HasProject = true;
  s.Modified = document_->IsModified();
  s.CanUndo = document_->CanUndo();
  s.CanRedo = document_->CanRedo();
  s.AreaCount = document_->Project().Deck().AreaCount();
  s.SelectedAreas = selectedAreas_;
  s.AreaCommandsAvailable = areaCommandsAvailable_;
  s.ReportsAvailable = reportsAvailable_;
  s.DialogsAvailable = dialogsAvailable_;
  s.RecentFileCount = static_cast<int>(RecentFiles().size());
  return s;
}

void TFrmMain::UpdateActions() {
  const TActionEnabling e = ComputeActionEnabling(State());
  Action("AcSave")->setEnabled(e.Save);
  Action("AcSaveAs")->setEnabled(e.SaveAs);
  Action("AcUndo")->setEnabled(e.Undo);
  Action("AcRedo")->setEnabled(e.Redo);
  Action("AcShortReport")->setEnabled(e.ShortReport);
  Action("AcLongReport")->setEnabled(e.LongReport);
  deckLayout_->UpdateActions();
  Action("AcAddArea")->setEnabled(e.AddArea);
  Action("AcEditArea")->setEnabled(e.EditArea);
  Action("AcDelArea")->setEnabled(e.DelArea);
  Action("AcOptimizeAll")->setEnabled(e.OptimizeAll);
  for (const char* name : {"AcProjectNotepad", "AcOptions", "AcOnlineUpdate", "AcDisclaimer",
                           "AcAbout", "AcImportCAD"})
    Action(name)->setEnabled(e.Dialogs);
  recentMenu_->setEnabled(e.RecentFiles);
}

void TFrmMain::UpdateCaption() {
  setWindowTitle(MainWindowCaption(QString::fromLatin1(kApplicationTitle), document_->FileName()));
  statusFile_->setText(QDir::toNativeSeparators(document_->FileName()));
}

void TFrmMain::LocalizeCaptions() {
  const TLocalization& loc = *context_.Localization;
  for (const auto& [menu, key] : menuKeys_) menu->setTitle(loc.GetText(key));
  for (const auto& [action, keys] : actionKeys_) {
    if (keys.first != nullptr) action->setText(loc.GetText(keys.first));
    const QString hint = keys.second != nullptr ? loc.GetText(keys.second) : action->text();
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  home_->setToolTip(loc.GetText("G_ToolBtn_Home_Hint"));
  mail_->setToolTip(loc.GetText("G_ToolBtn_Mail_Hint"));
  help_->setToolTip(loc.GetText("G_ToolBtn_Help_Hint"));
  pages_->setTabText(0, loc.GetText("G_Page_Project"));
  pages_->setTabText(1, loc.GetText("G_Page_Settings"));
  pages_->setTabText(2, loc.GetText("G_Page_Deck"));
  // A document missing in every language: the entry is disabled instead of doing nothing.
  for (const auto& [action, name] : documentActions_) action->setEnabled(DocumentExists(name));
  help_->setEnabled(DocumentExists("help_dia_V2"));
  projectPage_->Localize();
  settingsPage_->Localize();
  deckProps_->Localize();
  // The area pages follow the localization themselves.
  deckLayout_->LocalizeCaptions();
  RebuildRecentMenu();
  RefreshFromModel();
}

void TFrmMain::ApplyOptions() {
  settingsPage_->ApplyOptions();
  deckProps_->ApplyOptions();
  // The area pages follow the options themselves.
  deckLayout_->ApplyOptions();
  RefreshFromModel();
}

void TFrmMain::OnLocalizationChanged(TBxObservedObject*) {
  LocalizeCaptions();
}

void TFrmMain::OnOptionsChanged(TBxObservedObject*) {
  ApplyOptions();
}

void TFrmMain::OnDocumentChanged(const TDocumentChange& change) {
  switch (change.What) {
    case TDocumentChange::Kind::ModelChanged:
      // Area pages are rebound at once when the deck's areas may have changed: a page must
      // never be left bound to an area that is gone.
      if (change.Sender == &document_->Project().Deck() ||
          document_->Project().Deck().AreaCount() != boundAreas_)
        RefreshAreaPages();
      ScheduleRefresh();
      break;
    case TDocumentChange::Kind::ProjectReplaced:
      RefreshFromModel();
      break;
    case TDocumentChange::Kind::StateChanged:
      UpdateCaption();
      UpdateActions();
      break;
  }
}

void TFrmMain::OnProjectReplaced() {
  // The previous project still exists here: the deck layout and the area pages leave it now.
  selectedAreas_ = 0;
  deckLayout_->SetProject(&document_->Project());
  RefreshAreaPages();
  projectPage_->ProjectInstalled();
  UpdateCaption();
}

void TFrmMain::ScheduleRefresh() {
  if (refreshScheduled_) return;
  refreshScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refreshScheduled_) RefreshFromModel();
  });
}

void TFrmMain::RefreshFromModel() {
  refreshScheduled_ = false;
  projectPage_->Refresh();
  settingsPage_->Refresh();
  deckProps_->Refresh();
  const TDesignSettings& settings = document_->Project().DesignSettings();
  statusMethod_->setText(DesignMethodStatus(*context_.Localization, settings.DesignMethod()));
  statusLoads_->setText(RelevantLoadsStatus(*context_.Localization, settings.RelevantLoads()));
  RefreshAreaPages();
  UpdateActions();
}

void TFrmMain::RefreshAreaPages() {
  TDeck& deck = document_->Project().Deck();
  const int count = deck.AreaCount();
  for (int i = 0; i < count; ++i) {
    QWidget* host = AreaPageHost(i);
    const int tab = pages_->indexOf(host);
    pages_->setTabText(tab, AreaPageCaption(*context_.Localization, i));
    pages_->setTabVisible(tab, true);
    BindAreaPage(i, &deck.Areas(i));
  }
  for (int i = count; i < static_cast<int>(areaHosts_.size()); ++i) {
    pages_->setTabVisible(pages_->indexOf(areaHosts_[i]), false);
    BindAreaPage(i, nullptr);
  }
  boundAreas_ = count;
}

QWidget* TFrmMain::AreaPageHost(int index) {
  while (static_cast<int>(areaHosts_.size()) <= index) {
    auto* host = new QWidget(pages_);
    host->setObjectName(QStringLiteral("AreaPageHost%1").arg(areaHosts_.size()));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_->addTab(host, QString());
    areaHosts_.push_back(host);
  }
  return areaHosts_[index];
}

void TFrmMain::HideAreaPages(const QList<int>& indexes) {
  // The areas are about to go: their pages leave them first; the pages are rebound to the
  // remaining areas when the deck reports the deletion.
  for (const int index : indexes) {
    if (index < 0 || index >= static_cast<int>(areaHosts_.size())) continue;
    pages_->setTabVisible(pages_->indexOf(areaHosts_[index]), false);
    BindAreaPage(index, nullptr);
  }
}

TFrameArea* TFrmMain::AreaPage(int index) const {
  if (index < 0 || index >= static_cast<int>(areaPages_.size())) return nullptr;
  return areaPages_[index];
}

void TFrmMain::BindAreaPage(int index, TArea* area) {
  if (static_cast<int>(areaPages_.size()) <= index) areaPages_.resize(index + 1, nullptr);
  TFrameArea*& page = areaPages_[index];
  if (page == nullptr) {
    if (area == nullptr) return;
    QWidget* host = AreaPageHost(index);
    page = new TFrameArea(*context_.Data, *context_.Localization, *context_.Options,
                          document_.get(), host);
    page->setObjectName(QStringLiteral("FrameArea%1").arg(index));
    zoneDialogs_->Attach(page);
    host->layout()->addWidget(page);
  }
  TDiaProject* project = area != nullptr ? &document_->Project() : nullptr;
  if (page->Project() == project && page->Area() == area) return;
  page->BindArea(project, area != nullptr ? project->Deck().IndexOfArea(area) : -1);
}

void TFrmMain::ShowReport(bool longReport) {
  CommitFocusedEditor();
  if (!ComputeActionEnabling(State()).ShortReport) return;
  const TLocalization& loc = *context_.Localization;
  try {
    ShowProjectReport(this, document_->Project(),
                      ProgramReportOptions(loc, context_.Options->ImperialUnits(), longReport,
                                           context_.Database, context_.ProgramDir),
                      &loc);
  } catch (const std::exception& e) {
    ShowError(loc, QString::fromUtf8(e.what()));
  }
}

void TFrmMain::RestoreWindowLayout() {
  if (context_.Settings) {
    std::unique_ptr<QSettings> settings = context_.Settings();
    const QByteArray geometry = settings->value(QString::fromLatin1(kGeometryKey)).toByteArray();
    deckSplitter_->restoreState(
        settings->value(QString::fromLatin1(kDeckSplitterKey)).toByteArray());
    if (!geometry.isEmpty() && restoreGeometry(geometry)) return;
  }
  const QScreen* screen = this->screen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
  resize(DefaultWindowSize(available.size(), minimumSize()));
  move(available.center() - rect().center());
}

void TFrmMain::OptimizeAllCommand() {
  CommitFocusedEditor();
  if (!ComputeActionEnabling(State()).OptimizeAll) return;
  const TLocalization& loc = *context_.Localization;
  try {
    for (const TAreaOptimization& run :
         RunProjectOptimization(document_->Project(), *context_.Data, loc, document_.get(), this)) {
      if (run.Area < static_cast<int>(areaPages_.size()) && areaPages_[run.Area] != nullptr) {
        areaPages_[run.Area]->NoteRun(run);
      }
    }
  } catch (const std::exception& e) {
    ShowError(loc, QString::fromUtf8(e.what()));
  }
}

void TFrmMain::CommitFocusedEditor() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

bool TFrmMain::AskSaveChanges() {
  if (!document_->IsModified()) return true;
  const int answer =
      AskMessage(*context_.Localization, context_.Localization->GetText("G_Msg_AskSaveProject"),
                 TMsgDlgType::Confirmation, {TMsgDlgBtn::Yes, TMsgDlgBtn::No, TMsgDlgBtn::Cancel});
  if (answer == ModalResult(TMsgDlgBtn::No)) return true;
  if (answer != ModalResult(TMsgDlgBtn::Yes)) return false;
  // Yes: the operation goes on only when the project was saved; a cancelled Save dialog stops
  // it, so that no change is lost without the user saying so.
  return SaveCommand();
}

bool TFrmMain::NewProjectCommand() {
  CommitFocusedEditor();
  if (!AskSaveChanges()) return false;
  document_->Replace(
      NewProject(*context_.Data, context_.Options->ImperialUnits(), TodayAsProjectDate()),
      QString());
  deckLayout_->ViewWindow()->ShowAllAreas();
  return true;
}

bool TFrmMain::OpenCommand() {
  CommitFocusedEditor();
  if (!AskSaveChanges()) return false;
  const QString start =
      document_->FileName().isEmpty() ? QString() : QFileInfo(document_->FileName()).absolutePath();
  const QString path = AskOpenProjectFile(this, *context_.Localization, start);
  if (path.isEmpty()) return false;
  return OpenFile(path);
}

bool TFrmMain::OpenFile(const QString& path) {
  const TLocalization& loc = *context_.Localization;
  try {
    TOpenedProject opened =
        OpenProject(path.toStdString(), context_.Data->Catalog(), context_.CadReader);
    if (!opened.Project) {
      ShowError(loc, loc.GetText(kMsgOpenProjErrorType));
      return false;
    }
    document_->Replace(std::move(opened.Project), QFileInfo(path).absoluteFilePath());
    deckLayout_->ViewWindow()->ShowAllAreas();
  } catch (const std::exception& e) {
    ShowError(loc, loc.GetText("G_Msg_OpenProjError") + QStringLiteral(" (") +
                       QString::fromUtf8(e.what()) + QLatin1Char(')'));
    return false;
  }
  NoteRecentFile(path);
  return true;
}

bool TFrmMain::SaveCommand() {
  CommitFocusedEditor();
  if (document_->FileName().isEmpty()) return SaveAsCommand();
  return SaveToPath(document_->FileName());
}

bool TFrmMain::SaveAsCommand() {
  CommitFocusedEditor();
  const QString path = AskSaveProjectFile(this, *context_.Localization, document_->FileName());
  if (path.isEmpty()) return false;
  return SaveToPath(path);
}

bool TFrmMain::SaveToPath(const QString& path) {
  try {
    document_->SaveTo(QFileInfo(path).absoluteFilePath());
  } catch (const std::exception& e) {
    const TLocalization& loc = *context_.Localization;
    ShowError(loc, loc.GetText("G_Msg_SaveProjError") + QStringLiteral(" (") +
                       QString::fromUtf8(e.what()) + QLatin1Char(')'));
    return false;
  }
  NoteRecentFile(path);
  return true;
}

QStringList TFrmMain::RecentFiles() const {
  if (!context_.Settings) return {};
  std::unique_ptr<QSettings> settings = context_.Settings();
  return settings->value(QString::fromLatin1(kRecentFilesKey)).toStringList();
}

void TFrmMain::NoteRecentFile(const QString& path) {
  if (!context_.Settings) return;
  std::unique_ptr<QSettings> settings = context_.Settings();
  settings->setValue(
      QString::fromLatin1(kRecentFilesKey),
      AddRecentFile(settings->value(QString::fromLatin1(kRecentFilesKey)).toStringList(), path));
  settings->sync();
  RebuildRecentMenu();
  UpdateActions();
}

void TFrmMain::RebuildRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    QAction* action = recentMenu_->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
    action->setObjectName(QStringLiteral("AcRecentFile%1").arg(i));
    connect(action, &QAction::triggered, this, [this, path = files[i]] {
      CommitFocusedEditor();
      if (AskSaveChanges()) OpenFile(path);
    });
  }
}

bool TFrmMain::DocumentExists(const char* name) const {
  if (context_.Localization->CurrentLocaleIndex() < 0) return false;
  return !FindLocalizedFile(*context_.Localization, context_.DocumentDir.toStdString(), name,
                            ".pdf")
              .empty();
}

void TFrmMain::OpenDocumentByName(const char* name) {
  if (context_.Localization->CurrentLocaleIndex() < 0) return;
  const std::string file =
      FindLocalizedFile(*context_.Localization, context_.DocumentDir.toStdString(), name, ".pdf");
  if (file.empty()) return;
  const QString path = QString::fromStdString(file);
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    ShowError(*context_.Localization, QDir::toNativeSeparators(path) + QLatin1Char(' ') +
                                          context_.Localization->GetText("G_Msg_FileOpenError"));
  }
}

void TFrmMain::OpenUrl(const QString& url) {
  QDesktopServices::openUrl(QUrl(url));
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  CommitFocusedEditor();
  if (!AskSaveChanges()) {
    event->ignore();
    return;
  }
  context_.Options->SetLastProjectFile(document_->FileName());
  if (context_.Settings) {
    std::unique_ptr<QSettings> settings = context_.Settings();
    context_.Options->Save(*settings);
    settings->setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    settings->setValue(QString::fromLatin1(kDeckSplitterKey), deckSplitter_->saveState());
  }
  recoveryTimer_->stop();
  recovery_->Remove();
  event->accept();
}

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile() &&
      urls.front().toLocalFile().endsWith(QLatin1String(".dia"), Qt::CaseInsensitive))
    event->acceptProposedAction();
}

void TFrmMain::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.front().toLocalFile();
  // The drop returns before the question is asked: the drag source is not kept waiting.
  QTimer::singleShot(0, this, [this, path] {
    CommitFocusedEditor();
    if (AskSaveChanges()) OpenFile(path);
  });
}

}  // namespace vzdia
