/*
 * Holds the units and language of the readable output. RegisterOptions binds --si, --imperial and
 * --lang; Open then reads the user's options once and opens the locale database of the program
 * folder. After that, Imperial, Text and Texts answer from the flags first and from the saved
 * options second. Until Open has opened a localization, Texts gives the key lookup.
 */
#include "cli/OutputContext.h"

#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/NumberRule.h"
#include "data/AppOptions.h"
#include "data/IniFile.h"
#include "data/LocaleStartup.h"
#include "data/SysConfig.h"

#include <QSettings>

namespace vzdia::cli {

namespace fs = std::filesystem;

namespace {

// Lists the names of all locales, separated by commas, for the unknown-language message.
std::string LocaleNames(const TLocalizationManager& localization) {
  std::string names;
  for (int i = 0; i < localization.LocaleCount(); ++i)
    names += (i == 0 ? "" : ", ") + localization.GetLocale(i).LocaleName();
  return names;
}

}  // namespace

TOutputContext::TOutputContext() : TOutputContext(OpenUserSettings, OSLanguage(), OSCountry()) {}

TOutputContext::TOutputContext(TSettingsSource settings, std::string osLanguage,
                               std::string osCountry)
    : settings_(std::move(settings)),
      osLanguage_(std::move(osLanguage)),
      osCountry_(std::move(osCountry)) {}

void TOutputContext::RegisterOptions(CLI::App& app) {
  CLI::Option* si =
      app.add_flag("--si", si_, "Readable output in SI units (default: the user's options)");
  CLI::Option* imperial =
      app.add_flag("--imperial", imperial_, "Readable output in US customary units");
  // --si and --imperial exclude each other, so CLI11 rejects the pair while parsing.
  si->excludes(imperial);
  app.add_option("--lang", language_,
                 "Language of the texts, as DE-DE or FR (default: the user's options, else the "
                 "system's language)");
}

bool TOutputContext::Open(std::ostream& err, const std::string& programDir) {
  // Later calls return the first result without reading the settings again, even when given
  // another programDir.
  if (opened_) return openedOk_;
  opened_ = true;
  TAppOptions options;
  {
    // The settings object lives only in this block, so it is released as soon as the options are
    // loaded.
    const std::unique_ptr<QSettings> settings = settings_();
    for (const QString& note : options.Load(*settings)) {
      err << "User options: " << note.toStdString() << '\n';
    }
  }
  imperialOption_ = options.ImperialUnits();
  paperOption_ = options.Paper();
  openedOk_ = OpenTexts(err, programDir.empty() ? AppDir() : programDir, options);
  return openedOk_;
}

bool TOutputContext::OpenTexts(std::ostream& err, const std::string& programDir,
                               TAppOptions& options) {
  const fs::path db = ProgramFolders(fs::path(programDir)).Db();
  if (!fs::exists(db / "Locale.db")) {
    // A missing database is fine only without --lang: Open succeeds and the texts stay English.
    if (language_.empty()) return true;
    err << "Locale Database Connection Error: " << (db / "Locale.db").string()
        << " does not exist\n";
    return false;
  }
  // The flag stands in for the option for this run only; the options are never saved here.
  if (!language_.empty()) options.SetLanguage(QString::fromStdString(language_));
  auto localization = std::make_shared<TLocalization>();
  try {
    StartLocalization(*localization, options, (db / "Locale.db").string(),
                      ReadIniValue(db / "database.conf", "Locale", "key"), osLanguage_, osCountry_);
  } catch (const std::exception& e) {
    err << "Locale Database Connection Error: " << e.what() << '\n';
    // A failed start is fatal only when --lang was given.
    if (!language_.empty()) return false;
    err << "The texts stay in English.\n";
    return true;
  }
  // The start-up rule quietly falls back to EN-US; a language asked for by name must exist.
  if (!language_.empty() && !localization->LocaleExistsByName(language_)) {
    err << "unknown language \"" << language_ << "\" (the locale database has "
        << LocaleNames(*localization) << ")\n";
    return false;
  }
  // Numbers are written with the decimal mark of the chosen language, as in the windows.
  UseNumbersOfLanguage(localization->GetLocaleInfo(TLocalizationManager::liLocaleName));
  // localization_ is set only on full success, so Texts keeps the key lookup after any failure.
  localization_ = std::move(localization);
  return true;
}

bool TOutputContext::Imperial() const {
  // --si wins over --imperial, and both win over the saved option. imperialOption_ stays true
  // until Open has read the options.
  if (si_) return false;
  if (imperial_) return true;
  return imperialOption_;
}

std::string TOutputContext::Text(std::string_view key, std::string_view english) const {
  // The copies give LookupText the null-terminated strings it takes.
  const std::string keyText(key), englishText(english);
  return LookupText(Texts(), {keyText.c_str(), englishText.c_str()});
}

TTextLookup TOutputContext::Texts() const {
  if (!localization_) return KeyAsText;
  // The lambda shares ownership of the localization, so a lookup stays valid after this context is
  // gone.
  return [localization = localization_](std::string_view key) {
    return localization->GetTextUTF8(key);
  };
}

}  // namespace vzdia::cli
