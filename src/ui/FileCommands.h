#pragma once

// The file commands of the main window: New, Open (also of a recent or a dropped file), Save,
// Save As, the save question before a project is replaced or the window closes, and the list
// of recent files. Each command first commits the focused editor; failures are shown (error,
// OK) and reported as false.

#include <QObject>
#include <QString>
#include <QStringList>

#include "ui/MainContext.h"

class QMenu;
class QWidget;

namespace vzdia {

class TProjectDocument;

class TFileCommands : public QObject {
  Q_OBJECT

 public:
  // The window is the parent of the file dialogs; all must outlive the commands.
  TFileCommands(QWidget& window, TProjectDocument& document, const TMainContext& context,
                QObject* parent = nullptr);

  // False when the user stopped the command or it failed (after the message).
  bool New();
  bool Open();
  // Reads and builds the project on a worker thread while the windows keep painting (see
  // RunOnWorker), then installs it; false also while another file is being opened.
  bool OpenFile(const QString& path);
  // A file is being opened (the windows paint meanwhile, the user's input waits).
  bool Opening() const { return opening_; }
  // Asks to save changes first, then opens the file.
  bool OpenAfterQuestion(const QString& path);
  bool Save();
  bool SaveAs();
  // File > Export > Deck Plan as DXF: the zone plan with its schedule in the user's units,
  // written where the file dialog says; an error or an empty plan is told in a message box.
  // False when the user cancelled or the file could not be written.
  bool ExportDeckPlanDxf();
  // The save question: true when the pending operation may go on.
  bool AskSaveChanges();

  QStringList RecentFiles() const;
  // Fills the menu with the recent files, each opening its file.
  void FillRecentMenu(QMenu& menu);

  // Takes the focus from the active editor so that it stores its value.
  static void CommitFocusedEditor();

 signals:
  // New or Open installed a project.
  void ProjectInstalled();
  void RecentFilesChanged();

 private:
  bool SaveToPath(const QString& path);
  void NoteRecentFile(const QString& path);

  QWidget& window_;
  TProjectDocument& document_;
  TMainContext context_;
  bool opening_ = false;
};

}  // namespace vzdia
