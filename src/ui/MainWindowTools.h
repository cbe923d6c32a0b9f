#pragma once

// The commands of the main window's Tools and Help menus that open the small windows: the
// project notepad (one tool window that follows the document), the options dialog (saved at
// once after OK), the online update (manual from the menu; automatic when the option is set:
// checked in the background from the start, its window shown after the first activation), the
// disclaimer and the about box.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "ui/FrmOnlineUpdate.h"
#include "ui/FrmProjectNotepad.h"

class QAction;
class QDialog;
class QSettings;
class QWidget;

namespace vzdia {

class TLocalization;
class TAppOptions;
class TProjectDocument;

struct TToolWindowsContext {
  TLocalization* Localization = nullptr;
  TAppOptions* Options = nullptr;
  TProjectDocument* Document = nullptr;
  // Where the options are written (the user's settings; tests use their own).
  std::function<std::unique_ptr<QSettings>()> Settings;
  // Asks to save unsaved changes before an update may replace the program; false when the
  // user cancels (none: nothing to ask).
  std::function<bool()> AskSaveChanges;
};

class TMainWindowTools : public QObject {
  Q_OBJECT

 public:
  // Everything in the context must outlive this object; mainWindow is the windows' parent.
  TMainWindowTools(QWidget* mainWindow, TToolWindowsContext context);
  ~TMainWindowTools() override;

  // Connects the commands; any action may be null.
  void Connect(QAction* notepad, QAction* options, QAction* onlineUpdate, QAction* disclaimer,
               QAction* about);

  // The notepad opens beside the main window the first time (ToolWindowPosition); afterwards
  // where the user left it.
  void ShowNotepad();
  // True when the options were changed (OK).
  bool ShowOptions();
  void RunOnlineUpdate(TFrmOnlineUpdate::TMode mode);
  void ShowDisclaimer();
  void ShowAbout();
  // Starts the automatic update check when the option is set (once; the main window calls it
  // before it shows). The main window paints and works while the server answers.
  void StartAutomaticUpdateCheck();
  // The main window was activated: the first time, the automatic check's window is shown
  // once its answer is there, when it offers a newer version or the control file could not
  // be read (the check is started here if it was not yet).
  void Activated();

  TFrmProjectNotepad* Notepad() const { return notepad_; }

  // Runs a modal dialog (default: exec); tests answer it instead.
  static std::function<int(QDialog&)>& ExecHook();

 private:
  void PlaceBesideMainWindow(QWidget& tool) const;

  QWidget* mainWindow_;
  TToolWindowsContext context_;
  QPointer<TFrmProjectNotepad> notepad_;
  void PresentAutomaticUpdate();

  bool activated_ = false;
  bool automaticCheckStarted_ = false;
  QPointer<TFrmOnlineUpdate> automaticUpdate_;
};

}  // namespace vzdia
