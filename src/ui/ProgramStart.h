#pragma once

// The services the desktop program opens before its main window, in this order: the product
// database of the program folder, the user's options, the locale database with the locale
// chosen from the Language option, the system's language and country, or EN-US (the choice is
// stored back in the option), and the contact data of the system's country.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>

#include "app/DataModDesignData.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/Localization.h"

class QCoreApplication;
class QSettings;

namespace vzdia {

class ISecretStore;

struct TProgramServices {
  // secrets may be null; it must outlive the services.
  explicit TProgramServices(ISecretStore* secrets = nullptr) : Options(secrets) {}

  TDataModMain Database;
  std::unique_ptr<TDataModDesignData> Data;
  TAppOptions Options;
  TLocalization Localization;
  // A note for each option that gave its default (a settings file that cannot be read, a value
  // of the wrong kind), to be shown on stderr.
  QStringList OptionNotes;
};

// Qt's own texts (file dialogs, print preview, standard buttons) in the language of the
// localization's locale, from Qt's translations; none when Qt has no translation for it.
// Returns whether a translation was installed; the translator belongs to the application.
bool InstallQtTranslations(QCoreApplication& app, const TLocalizationManager& localization);

// Opens the services. Returns the message of the start-up failure ("Product Database
// Connection Error: …" or "Locale Database Connection Error: …"), empty on success.
QString StartServices(TProgramServices& services, const std::filesystem::path& programDir,
                      QSettings& settings, const std::string& osLanguage,
                      const std::string& osCountry);

}  // namespace vzdia
