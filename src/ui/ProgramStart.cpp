#include "ui/ProgramStart.h"

#include "data/IniFile.h"
#include "data/LocaleStartup.h"

namespace vzdia {

QString StartServices(TProgramServices& services, const std::filesystem::path& programDir,
                      QSettings& settings, const std::string& osLanguage,
                      const std::string& osCountry) {
  try {
    services.Database.Connect(programDir);
  } catch (const std::exception& e) {
    return QStringLiteral("Product Database Connection Error: ") + QString::fromUtf8(e.what());
  }
  services.Data = std::make_unique<TDataModDesignData>(services.Database);
  try {
    services.Options.Load(settings);
    const std::filesystem::path db = programDir / "db";
    StartLocalization(services.Localization, services.Options, (db / "Locale.db").string(),
                      ReadIniValue(db / "database.conf", "Locale", "key"), osLanguage, osCountry);
  } catch (const std::exception& e) {
    return QStringLiteral("Locale Database Connection Error: ") + QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace vzdia
