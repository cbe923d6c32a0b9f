/*
 * Reads database keys from the configuration file and chooses the locale at start-up.
 * StartLocalization opens the database before any locale call, and every fallback ends in EN-US,
 * whose SetLocale throws EUnknownLocale when that locale is absent.
 */
#include "data/LocaleStartup.h"

#include "data/IniFile.h"
#include "data/SysConfig.h"

namespace vzdia {

std::string ReadDatabaseKey(const std::string& section) {
  return ReadIniValue(DatabaseConfFile(), section, "key");
}

void StartLocalization(TLocalization& localization, TAppOptions& options,
                       const std::string& databasePath, const std::string& password,
                       const std::string& osLanguage, const std::string& osCountry) {
  localization.Open(databasePath, password);

  const std::string language = options.Language().toStdString();
  if (!language.empty()) {
    if (localization.LocaleExistsByName(language))
      localization.SetLocaleByName(language);
    else
      localization.SetLocale("EN", "US");
  } else {
    // The empty country in the second test accepts the first locale of that language by rowid, for
    // example a DE entry when DE-CH is missing.
    if (localization.LocaleExists(osLanguage, osCountry))
      localization.SetLocale(osLanguage, osCountry);
    else if (localization.LocaleExists(osLanguage, ""))
      localization.SetLocale(osLanguage, "");
    else
      localization.SetLocale("EN", "US");
    options.SetLanguage(
        QString::fromStdString(localization.GetLocaleInfo(TLocalizationManager::liLocaleName)));
  }

  localization.SetMarkOrgCountry(osCountry);
  // An empty name means the system's country had no entry, so the US entry is loaded instead.
  if (localization.MarkOrg().Name.isEmpty()) localization.SetMarkOrgCountry("US");
}

}  // namespace vzdia
