#pragma once

// The modal questions and file dialogs of the windows, in one place so that tests can answer
// them: a hook, when set, is asked instead of showing the window.
//
// Message boxes are the localized message box (LocMessageDlg) and return its modal result
// (Yes 6, No 7, OK 1, Cancel 2). File dialogs return the chosen path, or an empty string when
// the user cancelled.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "data/LocDialogs.h"

class QWidget;

namespace vzdia {

class TLocalizationManager;

using TMessageHook =
    std::function<int(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)>;
// save: a Save dialog (else Open); suggested: the name the dialog starts with.
using TFileDialogHook = std::function<QString(bool save, const QString& suggested)>;

// Replace the windows until reset with an empty function; return the previous hook.
TMessageHook SetMessageHook(TMessageHook hook);
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);

int AskMessage(const TLocalizationManager& localization, const QString& message, TMsgDlgType type,
               TMsgDlgButtons buttons);
// The same with captions of its own for some of the buttons ("&Replace" for Yes); the answers
// stay the buttons' modal results.
int AskMessage(const TLocalizationManager& localization, const QString& message, TMsgDlgType type,
               TMsgDlgButtons buttons, const std::vector<std::pair<TMsgDlgBtn, QString>>& captions);
// An error with an OK button.
void ShowError(const TLocalizationManager& localization, const QString& message);

// The file a save or export dialog writes: the chosen name with the dialog's own extension
// added when it ends in another one (WithFileExtension). When the extension was added and a
// file of that name exists, asks whether to replace it, as the dialog asked about the name
// typed only. Empty when the user keeps the file or the dialog was cancelled (chosen empty).
QString FileToWrite(const TLocalizationManager& localization, const QString& chosen,
                    const QString& extension);

// Where the file dialogs start: the folder of the open project (or, for a new project without a
// file, of the project before it), else the user's documents folder. The main window tells it
// the project's file whenever it changes.
void SetDialogProjectFile(const QString& projectFile);
QString DialogStartFolder();
// A file name in the folder the dialogs start in.
QString InDialogStartFolder(const QString& fileName);

// The project file dialogs: title, the "*.dia" filter, default extension "dia"; Open asks for an
// existing file, Save confirms overwriting and always writes a ".dia" file (FileToWrite).
QString AskOpenProjectFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& directory);
QString AskSaveProjectFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& suggested);

// The load table export: an XLSX sheet or a CSV file (a name ending in ".csv" or ".xlsx" keeps
// its kind, any other gets the chosen filter's extension, FileToWrite), confirming
// overwriting.
QString AskExportTableFile(QWidget* parent, const TLocalizationManager& localization,
                           const QString& suggested);

// The deck plan's DXF export: "*.dxf", default extension "dxf" (FileToWrite), confirming
// overwriting.
QString AskExportDxfFile(QWidget* parent, const TLocalizationManager& localization,
                         const QString& suggested);

// The deck schedule export: a PDF document, an XLSX sheet or a CSV file, chosen as the load
// table's.
QString AskExportScheduleFile(QWidget* parent, const TLocalizationManager& localization,
                              const QString& suggested);

}  // namespace vzdia
