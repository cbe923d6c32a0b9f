#include "ui/MainWindowTools.h"

#include <QAction>
#include <QSettings>
#include <QTimer>

#include "app/AboutInfo.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/FrmAbout.h"
#include "ui/FrmDisclaimer.h"
#include "ui/FrmOptionsDlg.h"
#include "ui/FrmProjectNotepad.h"
#include "ui/Prompts.h"

namespace vzdia {

std::function<int(QDialog&)>& TMainWindowTools::ExecHook() {
  static std::function<int(QDialog&)> hook = [](QDialog& dialog) { return dialog.exec(); };
  return hook;
}

TMainWindowTools::TMainWindowTools(QWidget* mainWindow, TToolWindowsContext context)
    : QObject(mainWindow), mainWindow_(mainWindow), context_(std::move(context)) {}

TMainWindowTools::~TMainWindowTools() { delete notepad_; }

void TMainWindowTools::Connect(QAction* notepad, QAction* options, QAction* onlineUpdate,
                               QAction* disclaimer, QAction* about) {
  const auto bind = [this](QAction* action, auto method) {
    if (action) connect(action, &QAction::triggered, this, [this, method] { (this->*method)(); });
  };
  bind(notepad, &TMainWindowTools::ShowNotepad);
  bind(disclaimer, &TMainWindowTools::ShowDisclaimer);
  bind(about, &TMainWindowTools::ShowAbout);
  if (options) connect(options, &QAction::triggered, this, [this] { ShowOptions(); });
  if (onlineUpdate)
    connect(onlineUpdate, &QAction::triggered, this,
            [this] { RunOnlineUpdate(TFrmOnlineUpdate::TMode::Manual); });
}

void TMainWindowTools::ShowNotepad() {
  if (!notepad_) notepad_ = new TFrmProjectNotepad(*context_.Localization, *context_.Document, mainWindow_);
  notepad_->show();
  notepad_->raise();
  notepad_->activateWindow();
}

bool TMainWindowTools::ShowOptions() {
  TFrmOptionsDlg dialog(*context_.Localization, *context_.Options, mainWindow_);
  dialog.Prepare();
  if (ExecHook()(dialog) != QDialog::Accepted) return false;
  if (context_.Settings) {
    std::unique_ptr<QSettings> settings = context_.Settings();
    context_.Options->Save(*settings);
  }
  if (!context_.Options->ProxyPasswordStored())
    AskMessage(*context_.Localization,
               context_.Localization->GetText("G_OptionsDlg_Msg_ProxyPasswordNotStored"),
               TMsgDlgType::Warning, {TMsgDlgBtn::OK});
  return true;
}

void TMainWindowTools::RunOnlineUpdate(TFrmOnlineUpdate::TMode mode) {
  TFrmOnlineUpdate window(*context_.Localization, *context_.Options, mainWindow_);
  if (window.Prepare(mode)) ExecHook()(window);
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

void TMainWindowTools::Activated() {
  if (activated_) return;
  activated_ = true;
  if (context_.Options->AutoSearchUpdate())
    QTimer::singleShot(0, this, [this] { RunOnlineUpdate(TFrmOnlineUpdate::TMode::Automatic); });
}

}  // namespace vzdia
