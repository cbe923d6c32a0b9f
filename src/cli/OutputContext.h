#pragma once

// The units and the language of the readable output of `vzdia`, chosen by the top-level
// flags --si / --imperial and --lang over the user's options, as the program chooses them
// at start: units from the ImperialUnits option; the language from the Language option,
// else the system's language and country, else EN-US (StartLocalization). The texts come
// from db/Locale.db of the program folder, opened with the key of db/database.conf.
//
// Without a locale database and without --lang, the texts stay the built-in English ones
// (Text gives its English argument, Texts the key). The settings are only read.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/DisplayUnits.h"
#include "app/Texts.h"
#include "data/Localization.h"

class QSettings;

namespace CLI {
class App;
}

namespace vzdia {
class TAppOptions;
}

namespace vzdia::cli {

class TOutputContext {
 public:
  using TSettingsSource = std::function<std::unique_ptr<QSettings>()>;

  // The user's settings and the system's language and country.
  TOutputContext();
  // Other settings and another system locale (tests).
  TOutputContext(TSettingsSource settings, std::string osLanguage, std::string osCountry);

  // Adds --si, --imperial and --lang to the tool's top level.
  void RegisterOptions(CLI::App& app);

  // Reads the options and opens the texts of the program folder (AppDir() when empty); only
  // the first call does the work. False after a message on err: a --lang the locale
  // database lacks, or --lang without a readable locale database. Options that cannot be
  // read are reported on err and left at their defaults.
  bool Open(std::ostream& err, const std::string& programDir = "");

  bool Imperial() const;
  TDisplayUnits Units() const { return TDisplayUnits(Imperial()); }

  // The key's text in the chosen language; english without a locale database.
  std::string Text(std::string_view key, std::string_view english) const;
  // Lookup for the app layer's display texts; the key itself without a locale database.
  TTextLookup Texts() const;
  // The reports' paper of the user's options ("A4", "Letter"; empty: by the language).
  const QString& PaperOption() const { return paperOption_; }
  // The opened localization; nullptr without a locale database.
  const TLocalization* Localization() const { return localization_.get(); }

 private:
  bool OpenTexts(std::ostream& err, const std::string& programDir, TAppOptions& options);

  TSettingsSource settings_;
  std::string osLanguage_;
  std::string osCountry_;

  bool si_ = false;
  bool imperial_ = false;
  std::string language_;

  bool opened_ = false;
  bool openedOk_ = false;
  bool imperialOption_ = true;
  QString paperOption_;
  std::shared_ptr<TLocalization> localization_;
};

}  // namespace vzdia::cli
