#pragma once

// Text lookup by key in the locale database (db/Locale.db).
//
// Open loads the locales (in table order) and the keys (sorted by plain byte comparison);
// SetLocale loads the translations of one locale into memory, after which every GetText
// is answered from memory. Each database read opens its own read-only connection.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "data/SqlDatabase.h"
#include "engine/Exceptions.h"

namespace vzdia {

VZDIA_DECLARE_EXCEPTION(EUnknownLocale, Exception);

struct TLMLocaleEntry {
  int ID = 0;
  // The flag as a complete BMP file (from its "BM" signature on); empty when absent.
  TBlob Flag;
  std::string LanguageCode;
  std::string CountryCode;
  QString LangName;

  bool HasFlag() const { return !Flag.empty(); }
  // "EN-US", or the language alone when the country is empty.
  std::string LocaleName() const;
};

struct TLMStrElementEntry {
  int ID = 0;
  std::string Description;
};

// Splits a locale name: "EN-US" → EN, US; "DE" → DE, ""; anything else → "", "".
void ParseLocaleName(std::string_view name, std::string& language, std::string& country);

// The bitmap in a blob: the bytes from the first "BM" pair to the end, or empty when the
// blob is null, holds no such pair, or what follows is no plausible bitmap file.
TBlob ReadBlobBitmap(const std::optional<TBlob>& blob);

class TLocalizationManager {
 public:
  enum TLocaleInfoKind { liLocaleName = 0, liLanguageCode = 1, liCountryCode = 2 };

  TLocalizationManager() = default;
  TLocalizationManager(const TLocalizationManager&) = delete;
  TLocalizationManager& operator=(const TLocalizationManager&) = delete;
  virtual ~TLocalizationManager() = default;

  // Loads locales and keys and deselects the locale. Throws EDatabaseError when the file is
  // missing, the password is wrong or a table is missing.
  void Open(const std::string& databasePath, const std::string& password);

  virtual bool LocaleExistsByName(std::string_view name) const;
  virtual bool LocaleExists(std::string_view language, std::string_view country) const;
  virtual int FindLocaleByName(std::string_view name) const;
  // First locale of the language (case-insensitive) and, when country is not empty, of
  // the country; -1 when none.
  virtual int FindLocale(std::string_view language, std::string_view country) const;
  // Index of the key in the key list (ordinal, case-sensitive), -1 when absent.
  virtual int FindKey(std::string_view key) const;
  virtual void SetLocaleByName(std::string_view name);
  // Throws EUnknownLocale ("Unknown locale: EN-XX") and keeps the previous locale when the
  // database has no such locale.
  virtual void SetLocale(std::string_view language, std::string_view country);
  // The key itself when no locale is selected or the key is unknown; an empty text when the
  // locale has no translation for a known key.
  virtual QString GetText(std::string_view key) const;
  virtual std::string GetTextUTF8(std::string_view key) const;

  int LocaleCount() const { return static_cast<int>(locales_.size()); }
  const TLMLocaleEntry& GetLocale(int index) const;
  int KeyCount() const { return static_cast<int>(keys_.size()); }
  const TLMStrElementEntry& GetKey(int index) const;
  int CurrentLocaleIndex() const { return currentLocale_; }
  // Of the current locale; throws EArgumentError when none is selected.
  std::string GetLocaleInfo(int kind) const;

 protected:
  TSqlDatabase OpenDatabase() const;

 private:
  void LoadLocales();
  void LoadKeys();
  std::vector<QString> LoadTranslations(int localeId) const;

  std::string databasePath_;
  std::string password_;
  std::vector<TLMLocaleEntry> locales_;
  std::vector<TLMStrElementEntry> keys_;
  std::vector<QString> translations_;
  int currentLocale_ = -1;
};

}  // namespace vzdia
