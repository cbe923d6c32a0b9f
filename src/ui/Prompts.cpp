#include "ui/Prompts.h"

#include <QFileDialog>
#include <QFileInfo>

#include "data/LocalizationManager.h"
#include "ui/LocMessageForm.h"

namespace vzdia {
namespace {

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
  if (MessageHook()) return MessageHook()(message, type, buttons);
  return LocMessageDlg(localization, message, type, 0, buttons);
}

void ShowError(const TLocalizationManager& localization, const QString& message) {
  AskMessage(localization, message, TMsgDlgType::Error, {TMsgDlgBtn::OK});
}

QString AskOpenProjectFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& directory) {
  if (FileDialogHook()) return FileDialogHook()(false, directory);
  QFileDialog dialog(parent, localization.GetText("G_Dlg_OpenProject"), directory,
                     ProjectFilter(localization));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("dia"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString AskSaveProjectFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& suggested) {
  if (FileDialogHook()) return FileDialogHook()(true, suggested);
  QFileDialog dialog(parent, localization.GetText("G_Dlg_SaveProject"),
                     QFileInfo(suggested).absolutePath(), ProjectFilter(localization));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("dia"));
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString AskExportTableFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& suggested) {
  if (FileDialogHook()) return FileDialogHook()(true, suggested);
  const QString xlsx =
      localization.GetText("G_ResTableDlg_Filter_Xlsx") + QStringLiteral(" (*.xlsx)");
  const QString csv = localization.GetText("G_ResTableDlg_Filter_Csv") + QStringLiteral(" (*.csv)");
  QFileDialog dialog(parent, localization.GetText("G_ResTableDlg_Dlg_Export"),
                     QFileInfo(suggested).absolutePath(), xlsx + QStringLiteral(";;") + csv);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, csv](const QString& filter) {
        dialog.setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
      });
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace vzdia
