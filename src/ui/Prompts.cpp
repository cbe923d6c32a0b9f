/*
 * Routes every modal question and file dialog through two process-wide hooks kept in
 * function-local statics: when a hook is set it answers in place of the window, otherwise the
 * localized message box or a QFileDialog is shown. Every save and export path, hooked or not,
 * passes the chosen name through FileToWrite, which adds the expected extension and asks before
 * replacing a file the dialog never saw. The project file remembered by SetDialogProjectFile
 * decides which folder the dialogs open in.
 */
#include "ui/Prompts.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>

#include "app/FileNames.h"
#include "data/LocalizationManager.h"
#include "ui/LocMessageForm.h"

namespace vzdia {
namespace {

// A function-local static is built on first use, so it is ready whatever the order of static
// initialization; an empty std::function means no hook is set.
TMessageHook& MessageHook() {
  static TMessageHook hook;
  return hook;
}

TFileDialogHook& FileDialogHook() {
  static TFileDialogHook hook;
  return hook;
}

QString ProjectFilter(const TLocalizationManager& localization) {
  return localization.GetText("G_Dlg_ProjectFilter") + QStringLiteral(" (*.dia)");
}

}  // namespace

// After the swap the new hook is in place and the parameter holds the old one, which is returned
// so the caller can put it back later.
TMessageHook SetMessageHook(TMessageHook hook) {
  std::swap(MessageHook(), hook);
  return hook;
}

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) {
  std::swap(FileDialogHook(), hook);
  return hook;
}

int AskMessage(const TLocalizationManager& localization, const QString& message, TMsgDlgType type,
               TMsgDlgButtons buttons) {
  // The hook is given only the message, the type and the buttons; the localization is not passed
  // to it.
  if (MessageHook()) return MessageHook()(message, type, buttons);
  return LocMessageDlg(localization, message, type, 0, buttons);
}

int AskMessage(const TLocalizationManager& localization, const QString& message, TMsgDlgType type,
               TMsgDlgButtons buttons,
               const std::vector<std::pair<TMsgDlgBtn, QString>>& captions) {
  // The hook never sees the custom captions, so it answers with the same modal results as the
  // plain overload.
  if (MessageHook()) return MessageHook()(message, type, buttons);
  const auto form = CreateLocMessageDialog(localization, message, type, buttons);
  for (const auto& [button, caption] : captions) form->SetButtonCaption(button, caption);
  form->PlaceOnScreen();
  // exec() returns the modal result of the pressed button, and it is passed on unchanged.
  return form->exec();
}

void ShowError(const TLocalizationManager& localization, const QString& message) {
  AskMessage(localization, message, TMsgDlgType::Error, {TMsgDlgBtn::OK});
}

QString FileToWrite(const TLocalizationManager& localization, const QString& chosen,
                    const QString& extension) {
  const QString file =
      QString::fromStdString(WithFileExtension(chosen.toStdString(), extension.toStdString()));
  // No question is needed when the extension was already there, because the dialog asked about
  // that exact name, or when no file of the extended name exists. For example, chosen "plan" with
  // "dia" becomes "plan.dia", and the question is asked only if plan.dia already exists.
  if (file == chosen || !QFileInfo::exists(file)) return file;
  const int answer = AskMessage(
      localization, localization.GetText("G_Msg_ReplaceFile").arg(QFileInfo(file).fileName()),
      TMsgDlgType::Confirmation, {TMsgDlgBtn::Yes, TMsgDlgBtn::No});
  // Any answer other than Yes, such as No or closing the box, gives an empty string, which callers
  // treat as a cancel.
  return answer == ModalResult(TMsgDlgBtn::Yes) ? file : QString();
}

namespace {
// Holds the last non-empty project file for the rest of the process; it is empty until the first
// call of SetDialogProjectFile with a file.
QString& DialogProjectFile() {
  static QString file;
  return file;
}
}  // namespace

void SetDialogProjectFile(const QString& projectFile) {
  // A new project without a file keeps the folder of the one before.
  if (!projectFile.isEmpty()) DialogProjectFile() = projectFile;
}

QString DialogStartFolder() {
  // Falls back to the documents folder when no project file was recorded or its folder no longer
  // exists.
  if (!DialogProjectFile().isEmpty()) {
    const QFileInfo project(DialogProjectFile());
    if (project.absoluteDir().exists()) return project.absolutePath();
  }
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// QDir::filePath joins the name to the start folder, and returns an absolute fileName as it is.
QString InDialogStartFolder(const QString& fileName) {
  return QDir(DialogStartFolder()).filePath(fileName);
}

QString AskOpenProjectFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& directory) {
  // The hook gets save = false and the directory as its suggestion; an Open answer is returned
  // unchanged, without FileToWrite.
  if (FileDialogHook()) return FileDialogHook()(false, directory);
  QFileDialog dialog(parent, localization.GetText("G_Dlg_OpenProject"), directory,
                     ProjectFilter(localization));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("dia"));
  // Both checks are needed: an accepted dialog could still report no selection, and front() on an
  // empty list would be invalid.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString AskSaveProjectFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& suggested) {
  const QString extension = QStringLiteral("dia");
  // Hook answers also go through FileToWrite, so the replace question is asked in tests too,
  // through the message hook.
  if (FileDialogHook())
    return FileToWrite(localization, FileDialogHook()(true, suggested), extension);
  QFileDialog dialog(
      parent, localization.GetText("G_Dlg_SaveProject"),
      suggested.isEmpty() ? DialogStartFolder() : QFileInfo(suggested).absolutePath(),
      ProjectFilter(localization));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(extension);
  // Only a suggestion that names a file is preselected; one ending in '/' names a folder and only
  // sets the start folder above.
  if (!suggested.isEmpty() && !suggested.endsWith(QLatin1Char('/'))) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FileToWrite(localization, dialog.selectedFiles().front(), extension);
}

QString AskExportTableFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& suggested) {
  // The kind is decided by the name first, then by the filter. For example, "loads" with the CSV
  // filter gives csv, "loads.xlsx" with the CSV filter gives xlsx, and "loads.csv" with the XLSX
  // filter gives csv.
  const auto write = [&localization](const QString& chosen, bool csvFilter) {
    const std::string name = chosen.toStdString();
    const bool csv =
        HasFileExtension(name, "csv") || (csvFilter && !HasFileExtension(name, "xlsx"));
    return FileToWrite(localization, chosen, csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
  };
  // A hooked answer counts as chosen under the XLSX filter, so a name without ".csv" becomes an
  // XLSX file.
  if (FileDialogHook()) return write(FileDialogHook()(true, suggested), false);
  const QString xlsx =
      localization.GetText("G_ResTableDlg_Filter_Xlsx") + QStringLiteral(" (*.xlsx)");
  const QString csv = localization.GetText("G_ResTableDlg_Filter_Csv") + QStringLiteral(" (*.csv)");
  QFileDialog dialog(
      parent, localization.GetText("G_ResTableDlg_Dlg_Export"),
      suggested.isEmpty() ? DialogStartFolder() : QFileInfo(suggested).absolutePath(),
      xlsx + QStringLiteral(";;") + csv);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  // Switching the filter changes the default suffix, so a name typed without an extension gets the
  // filter's extension from the dialog itself.
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, csv](const QString& filter) {
        dialog.setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
      });
  if (!suggested.isEmpty() && !suggested.endsWith(QLatin1Char('/'))) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // The selected filter is compared by its text with the CSV filter string built above.
  return write(dialog.selectedFiles().front(), dialog.selectedNameFilter() == csv);
}

QString AskExportDxfFile(QWidget* parent, const TLocalizationManager& localization,
                         const QString& suggested) {
  const QString extension = QStringLiteral("dxf");
  if (FileDialogHook())
    return FileToWrite(localization, FileDialogHook()(true, suggested), extension);
  QFileDialog dialog(
      parent, localization.GetText("G_ExportDxf_Dlg_Title"),
      suggested.isEmpty() ? DialogStartFolder() : QFileInfo(suggested).absolutePath(),
      localization.GetText("G_ImpCadDlg_Filter_Dxf") + QStringLiteral(" (*.dxf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(extension);
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FileToWrite(localization, dialog.selectedFiles().front(), extension);
}

}  // namespace vzdia

namespace vzdia {

QString AskExportScheduleFile(QWidget* parent, const TLocalizationManager& localization,
                              const QString& suggested) {
  // extensions and filters share indices, so filter i writes extensions[i].
  const QStringList extensions = {QStringLiteral("pdf"), QStringLiteral("xlsx"),
                                  QStringLiteral("csv")};
  const QStringList filters = {
      localization.GetText("G_SchedDlg_Filter_Pdf") + QStringLiteral(" (*.pdf)"),
      localization.GetText("G_ResTableDlg_Filter_Xlsx") + QStringLiteral(" (*.xlsx)"),
      localization.GetText("G_ResTableDlg_Filter_Csv") + QStringLiteral(" (*.csv)")};
  // A name ending in one of the three keeps its kind; any other gets the filter's.
  const auto write = [&](const QString& chosen, qsizetype filter) {
    // Extensions are checked in the order pdf, xlsx, csv, and the first one the name already ends
    // in is kept.
    for (const QString& extension : extensions) {
      if (HasFileExtension(chosen.toStdString(), extension.toStdString()))
        return FileToWrite(localization, chosen, extension);
    }
    // indexOf gives -1 for an unknown filter, and qMax clamps it to 0, which is pdf. For example,
    // "deck" under the XLSX filter (index 1) becomes "deck.xlsx".
    return FileToWrite(localization, chosen, extensions[qMax<qsizetype>(filter, 0)]);
  };
  // A hooked answer uses filter index 0, so a name with none of the three extensions becomes a
  // PDF.
  if (FileDialogHook()) return write(FileDialogHook()(true, suggested), 0);
  QFileDialog dialog(
      parent, localization.GetText("G_SchedDlg_Dlg_Export"),
      suggested.isEmpty() ? DialogStartFolder() : QFileInfo(suggested).absolutePath(),
      filters.join(QStringLiteral(";;")));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(extensions.front());
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog,
      [&dialog, filters, extensions](const QString& filter) {
        // This uses the same clamp as the write lambda: a filter text not in the list falls back
        // to pdf.
        dialog.setDefaultSuffix(extensions[qMax<qsizetype>(filters.indexOf(filter), 0)]);
      });
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return write(dialog.selectedFiles().front(), filters.indexOf(dialog.selectedNameFilter()));
}

}  // namespace vzdia
