/*
 * Carries out the main window's file commands against the project document: each command commits
 * the focused editor, asks about unsaved changes where a project would be replaced, runs a file
 * dialog, then installs, saves or exports the project. Opening reads and builds the project on a
 * worker while the window waits, then hands it to the document with Replace and emits
 * ProjectInstalled. Each successful open or save records the path in the recent-files list kept in
 * the settings and emits RecentFilesChanged, so FillRecentMenu can rebuild the menu. Errors thrown
 * while reading, writing or exporting are caught as std::exception and shown with the exception's
 * text appended.
 */
#include "ui/FileCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSettings>

#include <exception>

#include "app/CadUseCases.h"
#include "app/ProjectUseCases.h"
#include "app/DeckSchedule.h"
#include "app/ZonePlan.h"
#include "graphics/ZonePlanDxf.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "model/ProjectFile.h"
#include "ui/MainWindowState.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"
#include "ui/UiText.h"
#include "ui/WorkerWait.h"

namespace vzdia {
namespace {

// Settings key of the recent-files string list; RecentFiles reads it and NoteRecentFile rewrites
// it.
constexpr const char* kRecentFilesKey = "Options/RecentFiles";

}  // namespace

TFileCommands::TFileCommands(QWidget& window, TProjectDocument& document,
                             const TMainContext& context, QObject* parent)
    : QObject(parent), window_(window), document_(document), context_(context) {}

void TFileCommands::CommitFocusedEditor() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

bool TFileCommands::AskSaveChanges() {
  // An unmodified project needs no question, so the operation simply goes on.
  if (!document_.IsModified()) return true;
  const int answer =
      AskMessage(*context_.Localization, context_.Localization->GetText("G_Msg_AskSaveProject"),
                 TMsgDlgType::Confirmation, {TMsgDlgBtn::Yes, TMsgDlgBtn::No, TMsgDlgBtn::Cancel});
  // No drops the changes and lets the operation go on; any answer other than Yes or No, such as
  // Cancel, stops it.
  if (answer == ModalResult(TMsgDlgBtn::No)) return true;
  if (answer != ModalResult(TMsgDlgBtn::Yes)) return false;
  // Yes: the operation goes on only when the project was saved; a cancelled Save dialog stops
  // it, so that no change is lost without the user saying so.
  return Save();
}

bool TFileCommands::New() {
  // Committing first means a value still being typed counts toward IsModified, so the save
  // question below covers it.
  CommitFocusedEditor();
  if (!AskSaveChanges()) return false;
  // The new project uses the unit system from the options and today's date; its empty file name
  // makes the first Save turn into Save As.
  document_.Replace(
      NewProject(*context_.Data, context_.Options->ImperialUnits(), TodayAsProjectDate()),
      QString());
  emit ProjectInstalled();
  return true;
}

bool TFileCommands::Open() {
  CommitFocusedEditor();
  if (!AskSaveChanges()) return false;
  const QString start = DialogStartFolder();
  const QString path = AskOpenProjectFile(&window_, *context_.Localization, start);
  // An empty path is a cancelled dialog, which stops the command.
  if (path.isEmpty()) return false;
  return OpenFile(path);
}

bool TFileCommands::OpenAfterQuestion(const QString& path) {
  CommitFocusedEditor();
  // Short-circuit evaluation: a stopped save question never opens the file.
  return AskSaveChanges() && OpenFile(path);
}

bool TFileCommands::OpenFile(const QString& path) {
  // The wait for a file being opened runs timers, which may ask for another: one at a time.
  if (opening_) return false;
  // Puts opening_ back to false on every way out, the early returns and the exception path
  // included.
  const QScopedValueRollback<bool> opening(opening_, true);
  const TLocalization& loc = *context_.Localization;
  try {
    // The worker reads the file and builds a new project (converting a DWG background may
    // take seconds) and touches nothing else; the project is installed here. The project and
    // its drawing hold no QObject, so nothing of it stays tied to the worker's thread.
    const std::string file = path.toStdString();
    const IProductCatalog& catalog = context_.Data->Catalog();
    const ICadReader* cadReader = context_.CadReader;
    // The lambda captures these locals by reference; RunOnWorkerFor returns the worker's result,
    // so the locals outlive the worker's use of them.
    TOpenedProject opened = RunOnWorkerFor(&window_, loc.GetText("G_Msg_OpeningProject"),
                                           [&] { return OpenProject(file, catalog, cadReader); });
    // A null project without an exception is reported with the message under kMsgOpenProjErrorType
    // rather than the general open error.
    if (!opened.Project) {
      ShowError(loc, loc.GetText(kMsgOpenProjErrorType));
      return false;
    }
    // The stored file name is absolute, so later saves go to the same file whatever the current
    // directory.
    document_.Replace(std::move(opened.Project), QFileInfo(path).absoluteFilePath());
    emit ProjectInstalled();
  } catch (const std::exception& e) {
    ShowError(loc, loc.GetText("G_Msg_OpenProjError") + QStringLiteral(" (") +
                       QString::fromUtf8(e.what()) + QLatin1Char(')'));
    return false;
  }
  NoteRecentFile(path);
  return true;
}

bool TFileCommands::Save() {
  CommitFocusedEditor();
  // A project never saved has no file name, so it goes through Save As to get one.
  if (document_.FileName().isEmpty()) return SaveAs();
  return SaveToPath(document_.FileName());
}

bool TFileCommands::SaveAs() {
  CommitFocusedEditor();
  // A project without a file is offered the folder the dialogs start in.
  const QString suggested = document_.FileName().isEmpty() ? DialogStartFolder() + QLatin1Char('/')
                                                           : document_.FileName();
  const QString path = AskSaveProjectFile(&window_, *context_.Localization, suggested);
  // An empty path is a cancelled dialog.
  if (path.isEmpty()) return false;
  return SaveToPath(path);
}

bool TFileCommands::SaveToPath(const QString& path) {
  try {
    // The document reports a failed write by throwing, which becomes a message and a false result.
    document_.SaveTo(QFileInfo(path).absoluteFilePath());
  } catch (const std::exception& e) {
    const TLocalization& loc = *context_.Localization;
    ShowError(loc, loc.GetText("G_Msg_SaveProjError") + QStringLiteral(" (") +
                       QString::fromUtf8(e.what()) + QLatin1Char(')'));
    return false;
  }
  // Save and Save As both land here, so each successful save adds the path to the recent files.
  NoteRecentFile(path);
  return true;
}

bool TFileCommands::ExportDeckPlanDxf() {
  CommitFocusedEditor();
  const TLocalization& loc = *context_.Localization;
  const QString projectFile = document_.FileName();
  // The suggestion sits beside the project file with its last suffix replaced: /jobs/ship.a.prj
  // gives /jobs/ship.a.dxf; an unsaved project suggests deck-plan.dxf in the start folder.
  const QString suggested = projectFile.isEmpty()
                                ? InDialogStartFolder(QStringLiteral("deck-plan.dxf"))
                                : QFileInfo(projectFile).path() + QLatin1Char('/') +
                                      QFileInfo(projectFile).completeBaseName() +
                                      QStringLiteral(".dxf");
  const QString path = AskExportDxfFile(&window_, loc, suggested);
  if (path.isEmpty()) return false;
  // Without options the export uses imperial units.
  const bool imperial = context_.Options == nullptr || context_.Options->ImperialUnits();
  const TDiaProject& project = document_.Project();
  try {
    TZonePlanDxfOptions options;
    options.Imperial = imperial;
    options.Schedule = DeckScheduleGrid(project, imperial, TextLookup(loc));
    // The DXF is offset by the plan's origin on the deck's background, as PlanOriginOnBackground
    // gives it.
    const TCadOrigin origin = PlanOriginOnBackground(project.Deck());
    options.Origin = {origin.X, origin.Y};
    WriteZonePlanDxf(BuildZonePlan(project.Deck(), PlanTextHeights(imperial)), options,
                     QFileInfo(path).absoluteFilePath().toStdString());
  } catch (const std::exception& e) {
    ShowError(loc, loc.GetText("G_ExportDxf_Msg_Error") + QStringLiteral(" (") +
                       QString::fromUtf8(e.what()) + QLatin1Char(')'));
    return false;
  }
  // An empty deck is still written; the message only informs, and the command counts as done.
  if (project.Deck().AreaCount() == 0) {
    AskMessage(loc, loc.GetText("G_ExportDxf_Msg_Empty"), TMsgDlgType::Information,
               {TMsgDlgBtn::OK});
  }
  return true;
}

QStringList TFileCommands::RecentFiles() const {
  // Without a settings factory there is no stored list, and NoteRecentFile notes nothing.
  if (!context_.Settings) return {};
  // Each call makes its own QSettings from the context's factory; the unique_ptr destroys it on
  // return.
  std::unique_ptr<QSettings> settings = context_.Settings();
  return settings->value(QString::fromLatin1(kRecentFilesKey)).toStringList();
}

void TFileCommands::NoteRecentFile(const QString& path) {
  if (!context_.Settings) return;
  std::unique_ptr<QSettings> settings = context_.Settings();
  settings->setValue(
      QString::fromLatin1(kRecentFilesKey),
      AddRecentFile(settings->value(QString::fromLatin1(kRecentFilesKey)).toStringList(), path));
  // Writes to storage at once, so a menu rebuilt on RecentFilesChanged reads the new list.
  settings->sync();
  emit RecentFilesChanged();
}

void TFileCommands::FillRecentMenu(QMenu& menu) {
  menu.clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    QAction* action =
        menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
    action->setObjectName(QStringLiteral("AcRecentFile%1").arg(i));
    connect(action, &QAction::triggered, this,
            [this, path = files[i]] { OpenAfterQuestion(path); });
  }
}

}  // namespace vzdia
