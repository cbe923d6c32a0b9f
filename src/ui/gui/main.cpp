// vzdia-gui: the desktop program. Registers the running copy, shows the splash screen while the
// product database, the options and the texts are opened, then shows the main window with the
// first project (the file named on the command line, the last project, or a new one).

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "data/AppOptions.h"
#include "data/SecretStore.h"
#include "data/SysConfig.h"
#include "graphics/CadReader.h"
#include "ui/FrmMain.h"
#include "ui/GuiApplication.h"
#include "ui/ProgramStart.h"

namespace {

QPixmap SplashPicture() {
  QPixmap picture(480, 240);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(40);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(picture.rect().adjusted(0, -30, 0, -30), Qt::AlignCenter,
                   QStringLiteral("TARVIK VZ"));
  font.setPixelSize(16);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(picture.rect().adjusted(0, 50, 0, 50), Qt::AlignCenter,
                   QStringLiteral("Diaphragm for Steel Decks V2"));
  return picture;
}

// The two start-up failures use a plain box: the texts are not available yet.
int FailStart(const QString& message) {
  std::fprintf(stderr, "vzdia-gui: %s\n", qPrintable(message));
  QMessageBox::critical(nullptr, QString::fromLatin1(vzdia::kApplicationTitle), message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  vzdia::TGuiApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(vzdia::kSettingsApplication));
  QApplication::setOrganizationName(QString::fromLatin1(vzdia::kSettingsOrganization));
  QApplication::setDesktopFileName(QStringLiteral("vzdia-gui"));

  std::unique_ptr<vzdia::TRunningInstance> instance;
  try {
    instance = std::make_unique<vzdia::TRunningInstance>();
    vzdia::SetCurrentInstance(instance.get());
  } catch (const std::exception&) {
    // Without the marker only the online update's count of running copies is missing.
  }

  QSplashScreen splash(SplashPicture());
  splash.show();
  splash.raise();
  QApplication::processEvents();

  auto secrets =
      std::make_unique<vzdia::TKeychainSecretStore>(QString::fromStdString(vzdia::RegistryKey()));
  vzdia::TProgramServices services(secrets.get());
  {
    std::unique_ptr<QSettings> settings = vzdia::OpenUserSettings();
    const QString failure = vzdia::StartServices(services, vzdia::AppDir(), *settings,
                                                 vzdia::OSLanguage(), vzdia::OSCountry());
    for (const QString& note : services.OptionNotes) {
      std::fprintf(stderr, "vzdia-gui: User options: %s\n", qPrintable(note));
    }
    if (!failure.isEmpty()) {
      splash.close();
      return FailStart(failure);
    }
  }
  vzdia::InstallQtTranslations(app, services.Localization);

  vzdia::TMainContext context;
  context.Localization = &services.Localization;
  context.Options = &services.Options;
  context.Data = services.Data.get();
  context.Database = &services.Database;
  context.ProgramDir = QString::fromStdString(vzdia::AppDir());
  // A project whose drawing cannot be shown (a DWG without the converter) still opens.
  vzdia::TCadReaderOptions cadOptions;
  cadOptions.ProgramDir = context.ProgramDir;
  cadOptions.CacheDir = vzdia::DefaultCadCacheDir();
  cadOptions.KeepUnreadable = true;
  const vzdia::TCadReader cadReader(cadOptions);
  context.CadReader = &cadReader;
  context.Settings = [] { return vzdia::OpenUserSettings(); };
  context.DocumentDir = QString::fromStdString(vzdia::DocDir());
  context.RecoveryDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                        QStringLiteral("/recovery");

  vzdia::TFrmMain window(context);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  window.Start(arguments);
  window.RestoreWindowLayout();
  window.show();
  splash.finish(&window);
  // The disclaimer comes over the main window once it is up, when the option says so.
  QTimer::singleShot(0, &window, [&window] { window.ShowStartDisclaimer(); });
  const auto endSignals = vzdia::HandleEndSignals([&window] {
    window.EndSession();
    QApplication::exit(0);
  });
  const int status = QApplication::exec();
  vzdia::SetCurrentInstance(nullptr);
  return status;
}
