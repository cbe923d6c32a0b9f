/*
 * Builds the main window's command actions, its menu bar and its tool bar, and keeps the tables
 * that later set their texts and find them by name. The constructor runs CreateActions,
 * CreateMenus and CreateToolBar in that order, because the menus and the tool bar fetch each
 * action by object name from actions_. NewAction records each action's caption and hint keys, and
 * the menus record their title keys; Localize walks these tables to set every text. Localize also
 * enables the document entries by whether their PDF can be found. The document entries and the
 * Help button open localized PDFs, and the Home and Mail buttons open the addresses held by the
 * localization.
 */
#include "ui/MainActions.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "data/Localization.h"
#include "data/SysConfig.h"
#include "ui/Prompts.h"

namespace vzdia {

TMainActions::TMainActions(QMainWindow& window, const TMainContext& context)
    : QObject(&window), window_(window), context_(context) {
  // Actions must exist before menus and tool bar, which look them up with Action(); menus and
  // actions are created with empty texts, so nothing has a caption until Localize is called.
  CreateActions();
  CreateMenus();
  CreateToolBar();
}

void TMainActions::Add(QAction* action) {
  // An action added here replaces any action already stored under the same name; it gets no entry
  // in actionKeys_, so Localize never changes its texts.
  actions_[action->objectName().toStdString()] = action;
}

void TMainActions::Localize() {
  const TLocalization& loc = *context_.Localization;
  for (const auto& [menu, key] : menuKeys_) menu->setTitle(loc.GetText(key));
  for (const auto& [action, keys] : actionKeys_) {
    // Only actions made by NewAction are in actionKeys_, each with a caption key, so their text is
    // replaced on every call.
    if (keys.first != nullptr) action->setText(loc.GetText(keys.first));
    // The caption is set first so it can serve as the hint: AcSaveAs has no hint key, so its tool
    // tip and status tip are its caption text.
    const QString hint = keys.second != nullptr ? loc.GetText(keys.second) : action->text();
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  home_->setToolTip(loc.GetText("G_ToolBtn_Home_Hint"));
  mail_->setToolTip(loc.GetText("G_ToolBtn_Mail_Hint"));
  help_->setToolTip(loc.GetText("G_ToolBtn_Help_Hint"));
  // A document missing in every language: the entry is disabled instead of doing nothing.
  for (const auto& [action, name] : documentActions_) action->setEnabled(DocumentExists(name));
  // The Help button follows the same document as AcUserManual, "help_dia_V2", so both are enabled
  // or disabled together.
  help_->setEnabled(DocumentExists("help_dia_V2"));
}

QAction* TMainActions::NewAction(const char* name, const char* captionKey, const char* hintKey) {
  // The action's parent is the window, so the window owns and deletes it.
  auto* action = new QAction(&window_);
  action->setObjectName(QString::fromLatin1(name));
  // A repeated name would replace the map entry, while the earlier action stays in actionKeys_ and
  // is still localized.
  actions_[name] = action;
  actionKeys_[action] = {captionKey, hintKey};
  return action;
}

QAction* TMainActions::Action(const char* objectName) const {
  // The const char* is turned into a temporary std::string for the lookup; an unknown name yields
  // nullptr.
  const auto it = actions_.find(objectName);
  return it == actions_.end() ? nullptr : it->second;
}

QIcon TMainActions::Themed(const char* name, int fallback) const {
  // The theme's named icon is used where the theme has one; otherwise the style's standard pixmap,
  // passed in as an int and cast back.
  return QIcon::fromTheme(
      QString::fromLatin1(name),
      window_.style()->standardIcon(static_cast<QStyle::StandardPixmap>(fallback)));
}

void TMainActions::CreateActions() {
  NewAction("AcNew", "G_SubMenuEntry_File_New", "G_ToolBtn_New_Hint")
      ->setIcon(Themed("document-new", QStyle::SP_FileIcon));
  NewAction("AcOpen", "G_SubMenuEntry_File_Open", "G_ToolBtn_Open_Hint")
      ->setIcon(Themed("document-open", QStyle::SP_DialogOpenButton));
  NewAction("AcSave", "G_SubMenuEntry_File_Save", "G_ToolBtn_Save_Hint")
      ->setIcon(Themed("document-save", QStyle::SP_DialogSaveButton));
  NewAction("AcSaveAs", "G_SubMenuEntry_File_SaveAs");
  NewAction("AcExportDeckPlanDxf", "G_SubMenuEntry_File_ExportDeckPlanDxf");
  NewAction("AcExit", "G_SubMenuEntry_File_Exit");
  NewAction("AcUndo", "G_SubMenuEntry_Edit_Undo");
  NewAction("AcRedo", "G_SubMenuEntry_Edit_Redo");
  NewAction("AcShortReport", "G_SubMenuEntry_Report_ShortReport", "G_ToolBtn_ShortReport_Hint")
      ->setIcon(Themed("document-print-preview", QStyle::SP_FileDialogContentsView));
  NewAction("AcLongReport", "G_SubMenuEntry_Report_LongReport", "G_ToolBtn_LongReport_Hint")
      ->setIcon(Themed("x-office-document", QStyle::SP_FileDialogDetailedView));
  NewAction("AcBOM", "G_SubMenuEntry_Report_BOM", "G_ToolBtn_BOM_Hint")
      ->setIcon(Themed("x-office-spreadsheet", QStyle::SP_FileDialogListView));
  NewAction("AcDeckSchedule", "G_SubMenuEntry_Report_Schedule", "G_ToolBtn_Schedule_Hint");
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
  NewAction("AcShowInspectionWorksheet", "G_SubMenuEntry_Info_ShowInspectionWorksheet");
  NewAction("AcShowTerminology", "G_SubMenuEntry_Info_Terminology");
  NewAction("AcUserManual", "G_SubMenuEntry_Help_UserManual");
  NewAction("AcVerification", "G_SubMenuEntry_Help_Verification");
  NewAction("AcTutorial", "G_SubMenuEntry_Help_Tutorial");
  NewAction("AcDisclaimer", "G_SubMenuEntry_Help_Disclaimer");
  NewAction("AcAbout", "G_SubMenuEntry_Help_About");
  // The deck layout's commands are its own actions (CreatePages): one action per command.

  Action("AcNew")->setShortcut(QKeySequence::New);
  // New, Open, Save and Exit take the platform's standard keys; Undo and Redo are given fixed
  // sequences.
  Action("AcOpen")->setShortcut(QKeySequence::Open);
  Action("AcSave")->setShortcut(QKeySequence::Save);
  Action("AcUndo")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Action("AcRedo")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  Action("AcExit")->setShortcut(QKeySequence::Quit);

  // Each entry pairs an action's object name with a document's base name; only these actions are
  // enabled by DocumentExists in Localize and open a document when triggered.
  const std::pair<const char*, const char*> documents[] = {
      {"AcShowToolInformation", "Tool_Cartridge_selection"},
      {"AcShowESR7301", "ESR-7301"},
      {"AcShowESR7303", "ESR-7303"},
      {"AcShowSafetyFactors", "Safety"},
      {"AcShowTerminology", "Terminology"},
      {"AcUserManual", "help_dia_V2"},
      {"AcVerification", "Verification"},
      {"AcTutorial", "Tutorial"},
  };
  for (const auto& [action, name] : documents) {
    // The stored names point to string literals, so they stay valid after this array goes out of
    // scope.
    documentActions_[Action(action)] = name;
    connect(Action(action), &QAction::triggered, this,
            [this, name = name] { OpenDocumentByName(name); });
  }
}

void TMainActions::CreateMenus() {
  auto addMenu = [this](const char* name, const char* key) {
    // Each menu is added with an empty title; menuKeys_ lets Localize fill it in.
    QMenu* menu = window_.menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    menuKeys_[menu] = key;
    return menu;
  };
  QMenu* file = addMenu("MnFile", "G_MenuEntry_File");
  file->addAction(Action("AcNew"));
  file->addAction(Action("AcOpen"));
  // The recent-files submenu is created empty here; RecentMenu() hands it out to be filled.
  recentMenu_ = file->addMenu(QString());
  recentMenu_->setObjectName(QStringLiteral("MnRecentFiles"));
  menuKeys_[recentMenu_] = "G_SubMenuEntry_File_Recent";
  file->addAction(Action("AcSave"));
  file->addAction(Action("AcSaveAs"));
  file->addSeparator();
  QMenu* exportMenu = file->addMenu(QString());
  exportMenu->setObjectName(QStringLiteral("MnExport"));
  menuKeys_[exportMenu] = "G_SubMenuEntry_File_Export";
  exportMenu->addAction(Action("AcExportDeckPlanDxf"));
  file->addSeparator();
  file->addAction(Action("AcExit"));

  QMenu* edit = addMenu("MnEdit", "G_MenuEntry_Edit");
  edit->addAction(Action("AcUndo"));
  edit->addAction(Action("AcRedo"));

  QMenu* report = addMenu("MnReport", "G_MenuEntry_Report");
  report->addAction(Action("AcShortReport"));
  report->addAction(Action("AcLongReport"));
  report->addAction(Action("AcBOM"));
  report->addAction(Action("AcDeckSchedule"));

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
  // The videos submenu holds no actions here and starts disabled; being in menuKeys_, it still
  // receives a title.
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
  help->addAction(Action("AcVerification"));
  help->addAction(Action("AcTutorial"));
  help->addSeparator();
  help->addAction(Action("AcDisclaimer"));
  help->addAction(Action("AcAbout"));
}

void TMainActions::CreateToolBar() {
  // The tool bar is fixed and shows icons only, so the hints Localize sets as tool tips are the
  // buttons' only text.
  toolBar_ = window_.addToolBar(QString());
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
  // The expanding spacer pushes the Home, Mail and Help buttons that follow to the far end of the
  // tool bar.
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  toolBar_->addWidget(spacer);

  auto button = [this](const char* name, const char* themeIcon, QStyle::StandardPixmap icon) {
    // These are plain tool buttons, not actions, so their tool tips are set one by one in
    // Localize.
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
    // The address is opened as a mailto: link; an empty address opens nothing.
    if (!email.isEmpty()) OpenUrl(QStringLiteral("mailto:") + email);
  });
  connect(help_, &QToolButton::clicked, this, [this] { OpenDocumentByName("help_dia_V2"); });
}

bool TMainActions::DocumentExists(const char* name) const {
  // With no current locale no document can be looked up, so every document entry is disabled.
  if (context_.Localization->CurrentLocaleIndex() < 0) return false;
  // FindLocalizedFile looks for name plus ".pdf" in the document folder and returns an empty
  // string when no file is found.
  return !FindLocalizedFile(*context_.Localization, context_.DocumentDir.toStdString(), name,
                            ".pdf")
              .empty();
}

void TMainActions::OpenDocumentByName(const char* name) {
  if (context_.Localization->CurrentLocaleIndex() < 0) return;
  const std::string file =
      FindLocalizedFile(*context_.Localization, context_.DocumentDir.toStdString(), name, ".pdf");
  if (file.empty()) return;
  const QString path = QString::fromStdString(file);
  // Only a failed open is reported: the path with native separators, a blank, then the localized
  // error text.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    ShowError(*context_.Localization, QDir::toNativeSeparators(path) + QLatin1Char(' ') +
                                          context_.Localization->GetText("G_Msg_FileOpenError"));
  }
}

void TMainActions::OpenUrl(const QString& url) {
  // The result of openUrl is ignored, so a failed link open shows nothing to the user.
  QDesktopServices::openUrl(QUrl(url));
}

}  // namespace vzdia
