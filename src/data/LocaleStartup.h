#pragma once

// Opening the locale database and choosing the locale at program start.

#include <string>

#include "data/AppOptions.h"
#include "data/Localization.h"

namespace vzdia {

// The key of a database from db/database.conf ("Data" or "Locale" section).
std::string ReadDatabaseKey(const std::string& section);

// Opens the database and selects the locale:
// - a non-empty Language option names the locale when the database has it, else EN-US
//   (the option is kept as it is);
// - with an empty option, the system's language and country, else the first locale of the
//   system's language, else EN-US; the chosen locale name is then stored as Language;
// - the marketing organisation follows the system's country, with US as fallback.
// Throws what the database access throws, and EUnknownLocale when not even EN-US exists.
void StartLocalization(TLocalization& localization, TAppOptions& options,
                       const std::string& databasePath, const std::string& password,
                       const std::string& osLanguage, const std::string& osCountry);

}  // namespace vzdia
