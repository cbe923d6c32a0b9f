/*
 * Opens the main window's small windows (notepad, options, online update, disclaimer, about) from
 * actions linked by Connect. Every modal window runs through ExecHook, so one replaceable function
 * decides how dialogs are run. The automatic update window needs two things: its check has
 * finished and the main window has been activated. Whichever comes last calls
 * PresentAutomaticUpdate and presents it. The notepad and the pending update window are held by
 * QPointer, which reads null once the widget is destroyed.
 */
#include "ui/MainWindowTools.h"

#include <QAction>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include "app/AboutInfo.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/FrmAbout.h"
#include "ui/FrmDisclaimer.h"
#include "ui/FrmOptionsDlg.h"
#include "ui/FrmProjectNotepad.h"
#include "ui/MainWindowState.h"
#include "ui/Prompts.h"

namespace vzdia {

std::function<int(QDialog&)>& TMainWindowTools::ExecHook() {
  // One hook for the whole process: replacing it changes how every dialog here is run.
  static std::function<int(QDialog&)> hook = [](QDialog& dialog) { return dialog.exec(); };
  return hook;
}

TMainWindowTools::TMainWindowTools(QWidget* mainWindow, TToolWindowsContext context)
    : QObject(mainWindow), mainWindow_(mainWindow), context_(std::move(context)) {}

TMainWindowTools::~TMainWindowTools() {
  // QPointer members read null once their widgets are gone, so deleting them here is harmless if
  // they were destroyed earlier.
  delete notepad_;
  delete automaticUpdate_;
}

void TMainWindowTools::Connect(QAction* notepad, QAction* options, QAction* onlineUpdate,
                               QAction* disclaimer, QAction* about) {
  const auto bind = [this](QAction* action, auto method) {
    // The member-function pointer is copied into the lambda; null actions are skipped.
    if (action) connect(action, &QAction::triggered, this, [this, method] { (this->*method)(); });
  };
  bind(notepad, &TMainWindowTools::ShowNotepad);
  bind(disclaimer, &TMainWindowTools::ShowDisclaimer);
  bind(about, &TMainWindowTools::ShowAbout);
  // ShowOptions returns a bool, which is dropped when it is run from the menu.
  if (options) connect(options, &QAction::triggered, this, [this] { ShowOptions(); });
  if (onlineUpdate)
    connect(onlineUpdate, &QAction::triggered, this,
            [this] { RunOnlineUpdate(TFrmOnlineUpdate::TMode::Manual); });
}

void TMainWindowTools::ShowNotepad() {
  // The notepad is created and placed once; later calls only show it again where the user left it.
  if (!notepad_) {
    notepad_ = new TFrmProjectNotepad(*context_.Localization, *context_.Document, mainWindow_);
    PlaceBesideMainWindow(*notepad_);
  }
  notepad_->show();
  notepad_->raise();
  notepad_->activateWindow();
}

void TMainWindowTools::PlaceBesideMainWindow(QWidget& tool) const {
  const QScreen* screen = mainWindow_->screen();
  // Without a screen the tool keeps its default position.
  if (screen == nullptr) return;
  const QWidget* pages = mainWindow_;
  if (const auto* main = qobject_cast<const QMainWindow*>(mainWindow_);
      main && main->centralWidget())
    pages = main->centralWidget();
  const int workTop = pages->mapToGlobal(QPoint(0, 0)).y();
  // The tool's frame is not known before it is shown: it is taken to be as wide as the main
  // window's.
  const QSize decoration = mainWindow_->frameGeometry().size() - mainWindow_->size();
  // The tool's frame is guessed as its size plus the main window's frame border.
  tool.move(ToolWindowPosition(mainWindow_->frameGeometry(), workTop, tool.size() + decoration,
                               screen->availableGeometry()));
}

bool TMainWindowTools::ShowOptions() {
  TFrmOptionsDlg dialog(*context_.Localization, *context_.Options, mainWindow_);
  dialog.Prepare();
  // Anything but OK leaves the settings unwritten and returns false.
  if (ExecHook()(dialog) != QDialog::Accepted) return false;
  if (context_.Settings) {
    std::unique_ptr<QSettings> settings = context_.Settings();
    context_.Options->Save(*settings);
  }
  // The warning comes after the options are written, whenever the proxy password is not stored.
  if (!context_.Options->ProxyPasswordStored())
    AskMessage(*context_.Localization,
               context_.Localization->GetText("G_OptionsDlg_Msg_ProxyPasswordNotStored"),
               TMsgDlgType::Warning, {TMsgDlgBtn::OK});
  return true;
}

void TMainWindowTools::RunOnlineUpdate(TFrmOnlineUpdate::TMode mode) {
  // An update replaces the program: the user's work is saved first, or the update not begun.
  if (context_.AskSaveChanges && !context_.AskSaveChanges()) return;
  TFrmOnlineUpdate window(*context_.Localization, *context_.Options, mainWindow_);
  if (mode == TFrmOnlineUpdate::TMode::Automatic) {
    // In automatic mode the window is shown only when Prepare returns true.
    if (window.Prepare(mode)) ExecHook()(window);
    return;
  }
  // Asked for: the window shows at once, saying that it looks for a newer version, and
  // shows the answer when it comes.
  connect(
      &window, &TFrmOnlineUpdate::checked, &window, [&window] { window.Present(); },
      Qt::QueuedConnection);
  // The check starts before exec so that it runs while the modal window is open.
  window.StartCheck(mode);
  ExecHook()(window);
}

void TMainWindowTools::ShowDisclaimer() {
  TFrmDisclaimer dialog(*context_.Localization, mainWindow_);
  ExecHook()(dialog);
}

void TMainWindowTools::ShowAbout() {
  std::unique_ptr<QSettings> settings =
      context_.Settings ? context_.Settings() : std::make_unique<QSettings>();
  TFrmAbout dialog(*context_.Localization, QUrl(MakerWebAddress(*context_.Localization, *settings)),
                   QUrl(DeveloperWebAddress(*settings)), mainWindow_);
  ExecHook()(dialog);
}

void TMainWindowTools::StartAutomaticUpdateCheck() {
  // Runs only once, and only when the option to search automatically is set.
  if (automaticCheckStarted_ || !context_.Options->AutoSearchUpdate()) return;
  automaticCheckStarted_ = true;
  automaticUpdate_ = new TFrmOnlineUpdate(*context_.Localization, *context_.Options, mainWindow_);
  // Queued: the window is never shown from inside the network layer's signal.
  connect(automaticUpdate_, &TFrmOnlineUpdate::checked, this,
          &TMainWindowTools::PresentAutomaticUpdate, Qt::QueuedConnection);
  automaticUpdate_->StartCheck(TFrmOnlineUpdate::TMode::Automatic);
}

void TMainWindowTools::PresentAutomaticUpdate() {
  // Called both when the check finishes and by the timer after activation; only the call where
  // both have happened goes on.
  if (!activated_ || !automaticUpdate_ || !automaticUpdate_->Checked()) return;
  // The unique_ptr deletes the window on every return path; clearing the member makes any later
  // call return at once.
  const std::unique_ptr<TFrmOnlineUpdate> window(automaticUpdate_.data());
  automaticUpdate_ = nullptr;
  if (!window->Present()) return;
  // A newer version was found: as before any update, the user's work is saved first.
  if (context_.AskSaveChanges && !context_.AskSaveChanges()) return;
  ExecHook()(*window);
}

void TMainWindowTools::Activated() {
  if (activated_) return;
  activated_ = true;
  StartAutomaticUpdateCheck();
  // The zero-delay timer defers presentation until control returns to the event loop, and it
  // covers a check that finished before activation.
  QTimer::singleShot(0, this, &TMainWindowTools::PresentAutomaticUpdate);
}

}  // namespace vzdia
