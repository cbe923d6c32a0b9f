#include "ui/ProgramStart.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <future>

#include "app/NumberRule.h"
#include "data/IniFile.h"
#include "data/LocaleStartup.h"
#include "data/SysConfig.h"

namespace vzdia {

bool InstallQtTranslations(QCoreApplication& app, const TLocalizationManager& localization) {
  if (localization.CurrentLocaleIndex() < 0) return false;
  const QString language =
      QString::fromStdString(localization.GetLocaleInfo(TLocalizationManager::liLanguageCode))
          .toLower();
  if (language.isEmpty() || language == QStringLiteral("en")) return false;
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QString StartServices(TProgramServices& services, const std::filesystem::path& programDir,
                      QSettings& settings, const std::string& osLanguage,
                      const std::string& osCountry) {
  // The product database loads on a second thread while the options and texts are read: both
  // spend most of their time deriving the databases' keys. No model object is involved, and the
  // module is used on this thread only after the worker has ended.
  std::future<void> database = std::async(
      std::launch::async, [&services, &programDir] { services.Database.Connect(programDir); });
  QString localeFailure;
  try {
    services.OptionNotes = services.Options.Load(settings);
    const std::filesystem::path db = ProgramFolders(programDir).Db();
    StartLocalization(services.Localization, services.Options, (db / "Locale.db").string(),
                      ReadIniValue(db / "database.conf", "Locale", "key"), osLanguage, osCountry);
    UseNumbersOfLanguage(services.Localization.GetLocaleInfo(TLocalizationManager::liLocaleName));
  } catch (const std::exception& e) {
    localeFailure =
        QStringLiteral("Locale Database Connection Error: ") + QString::fromUtf8(e.what());
  }
  try {
    database.get();
  } catch (const std::exception& e) {
    return QStringLiteral("Product Database Connection Error: ") + QString::fromUtf8(e.what());
  }
  if (!localeFailure.isEmpty()) return localeFailure;
  services.Data = std::make_unique<TDataModDesignData>(services.Database);
  return {};
}

}  // namespace vzdia
