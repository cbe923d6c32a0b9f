#include "ui/ProgramStart.h"

#include <future>

#include "app/NumberRule.h"
#include "data/IniFile.h"
#include "data/LocaleStartup.h"

namespace vzdia {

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
    const std::filesystem::path db = programDir / "db";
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
