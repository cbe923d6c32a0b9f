/*
 * Loads locales and text keys from a read-only database and serves the translations of the current
 * locale. Open resets all state and loads locales, then keys. Keys are sorted by description so
 * FindKey can binary-search them, and SetLocale builds a translation vector aligned index for
 * index with keys_. GetText returns the entry at the key's index, or the key itself when no locale
 * is selected or the key is unknown. Each loader opens its own connection through OpenDatabase.
 */
#include "data/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace vzdia {

namespace {

std::string Upper(std::string_view s) {
  std::string result(s);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

// Assumes offset+3 lies inside the blob; IsPlausibleBitmap checks the size before calling.
std::uint32_t ReadLittleEndian32(const TBlob& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) |
         static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// A BMP file header (14 bytes) and at least the size field of an info header, with the
// pixel offset inside the data.
bool IsPlausibleBitmap(const TBlob& bmp) {
  // At least 18 bytes are needed to read both fields. A 40-byte info header with pixels at 54
  // passes, since 40 >= 12 and 54 >= 14+40, provided the data holds at least 54 bytes.
  constexpr std::size_t kFileHeader = 14;
  if (bmp.size() < kFileHeader + 4) return false;
  std::uint32_t pixelOffset = ReadLittleEndian32(bmp, 10);
  std::uint32_t infoSize = ReadLittleEndian32(bmp, kFileHeader);
  return infoSize >= 12 && pixelOffset >= kFileHeader + infoSize && pixelOffset <= bmp.size();
}

}  // namespace

std::string TLMLocaleEntry::LocaleName() const {
  return CountryCode.empty() ? LanguageCode : LanguageCode + "-" + CountryCode;
}

void ParseLocaleName(std::string_view name, std::string& language, std::string& country) {
  language.clear();
  country.clear();
  // Names longer than five characters give two empty codes. "DE-AT" gives DE and AT, and "DE"
  // gives DE alone. "DEU" yields no language, and "DE-A" yields DE with no country, because only
  // two-letter parts are kept.
  if (name.size() > 5) return;
  auto dash = name.find('-');
  std::string_view lang = name.substr(0, dash);
  if (lang.size() == 2) language = lang;
  if (name.size() == 5 && dash != std::string_view::npos) {
    std::string_view ctry = name.substr(dash + 1);
    if (ctry.size() == 2) country = ctry;
  }
}

TBlob ReadBlobBitmap(const std::optional<TBlob>& blob) {
  if (!blob) return {};
  const TBlob& bytes = *blob;
  const std::uint8_t signature[] = {'B', 'M'};
  // Bytes before the first "BM" pair are skipped and the bitmap runs to the end. A missing blob, a
  // missing signature or a failed check gives an empty blob.
  auto start = std::search(bytes.begin(), bytes.end(), std::begin(signature), std::end(signature));
  if (start == bytes.end()) return {};
  TBlob bmp(start, bytes.end());
  return IsPlausibleBitmap(bmp) ? bmp : TBlob{};
}

// ---- database ----

TSqlDatabase TLocalizationManager::OpenDatabase() const {
  // Each call opens a new read-only connection with the stored path and password.
  return TSqlDatabase(databasePath_, password_, TSqlDatabase::TOpenMode::ReadOnly);
}

void TLocalizationManager::Open(const std::string& databasePath, const std::string& password) {
  databasePath_ = databasePath;
  password_ = password;
  locales_.clear();
  keys_.clear();
  translations_.clear();
  // -1 means no locale is selected; GetText then echoes keys until SetLocale succeeds.
  currentLocale_ = -1;
  LoadLocales();
  LoadKeys();
}

void TLocalizationManager::LoadLocales() {
  auto db = OpenDatabase();
  auto query = db.Prepare("SELECT * FROM Locales ORDER BY rowid");
  while (query.Step()) {
    TLMLocaleEntry entry;
    entry.ID = static_cast<int>(query.GetInt("ID").value_or(0));
    entry.LanguageCode = query.GetText("LanguageCode").value_or("");
    entry.CountryCode = query.GetText("CountryCode").value_or("");
    entry.LangName = QString::fromStdString(query.GetText("LangName").value_or(""));
    entry.Flag = ReadBlobBitmap(query.GetBlob("Flag"));
    locales_.push_back(std::move(entry));
  }
}

void TLocalizationManager::LoadKeys() {
  auto db = OpenDatabase();
  auto query = db.Prepare("SELECT * FROM StringElements ORDER BY rowid");
  while (query.Step()) {
    // NULL IDs become 0 and NULL descriptions become empty strings.
    keys_.push_back({static_cast<int>(query.GetInt("ID").value_or(0)),
                     query.GetText("Description").value_or("")});
  }
  // std::string compares as unsigned bytes: the ordinal order the lookup relies on.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const auto& a, const auto& b) { return a.Description < b.Description; });
}

std::vector<QString> TLocalizationManager::LoadTranslations(int localeId) const {
  auto db = OpenDatabase();
  auto query = db.Prepare(
      "SELECT StringElementID, Translation FROM Translations WHERE LocaleID = ?1 ORDER BY rowid");
  query.Bind(1, localeId);
  std::unordered_map<std::int64_t, QString> byElement;
  while (query.Step()) {
    // Rows whose element ID is NULL are skipped.
    auto element = query.GetInt(0);
    if (!element) continue;
    // The first row of a pair wins, as a locate would find it.
    byElement.try_emplace(*element, QString::fromStdString(query.GetText(1).value_or("")));
  }
  std::vector<QString> translations;
  translations.reserve(keys_.size());
  // Index i holds the translation of keys_[i], or an empty QString when the locale has none;
  // GetText returns that empty string rather than the key.
  for (const auto& key : keys_) {
    auto it = byElement.find(key.ID);
    translations.push_back(it != byElement.end() ? it->second : QString());
  }
  return translations;
}

// ---- lookups ----

bool TLocalizationManager::LocaleExistsByName(std::string_view name) const {
  std::string language, country;
  ParseLocaleName(name, language, country);
  return LocaleExists(language, country);
}

bool TLocalizationManager::LocaleExists(std::string_view language, std::string_view country) const {
  return FindLocale(language, country) >= 0;
}

int TLocalizationManager::FindLocaleByName(std::string_view name) const {
  std::string language, country;
  ParseLocaleName(name, language, country);
  return FindLocale(language, country);
}

int TLocalizationManager::FindLocale(std::string_view language, std::string_view country) const {
  const std::string lang = Upper(language), ctry = Upper(country);
  for (std::size_t i = 0; i < locales_.size(); ++i) {
    if (Upper(locales_[i].LanguageCode) != lang) continue;
    // Codes compare case-insensitively, and an empty country accepts the first locale of the
    // language, so "de" with "" finds the first DE entry.
    if (ctry.empty() || Upper(locales_[i].CountryCode) == ctry) return static_cast<int>(i);
  }
  return -1;
}

int TLocalizationManager::FindKey(std::string_view key) const {
  // Binary search over the order LoadKeys set; with duplicate descriptions, any one of them may be
  // found. An empty list gives high = -1 and returns -1 at once.
  int low = 0, high = KeyCount() - 1;
  while (low <= high) {
    int middle = low + (high - low) / 2;
    const std::string& candidate = keys_[static_cast<std::size_t>(middle)].Description;
    if (candidate == key) return middle;
    if (key < std::string_view(candidate))
      high = middle - 1;
    else
      low = middle + 1;
  }
  return -1;
}

void TLocalizationManager::SetLocaleByName(std::string_view name) {
  std::string language, country;
  ParseLocaleName(name, language, country);
  // An unparsable name gives empty codes, which SetLocale reports as unknown unless some locale
  // has an empty language code.
  SetLocale(language, country);
}

void TLocalizationManager::SetLocale(std::string_view language, std::string_view country) {
  int index = FindLocale(language, country);
  if (index < 0)
    throw EUnknownLocale("Unknown locale: " + std::string(language) + "-" + std::string(country));
  // Load first, so a failed read keeps the previous locale complete.
  auto translations = LoadTranslations(locales_[static_cast<std::size_t>(index)].ID);
  translations_ = std::move(translations);
  currentLocale_ = index;
}

QString TLocalizationManager::GetText(std::string_view key) const {
  // The search is skipped when no locale is selected, since translations_ is then empty.
  int index = currentLocale_ < 0 ? -1 : FindKey(key);
  if (index < 0) return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  return translations_[static_cast<std::size_t>(index)];
}

std::string TLocalizationManager::GetTextUTF8(std::string_view key) const {
  return GetText(key).toStdString();
}

const TLMLocaleEntry& TLocalizationManager::GetLocale(int index) const {
  if (index < 0 || index >= LocaleCount()) throw EIndexOutOfBounds("Index out of bounds");
  return locales_[static_cast<std::size_t>(index)];
}

const TLMStrElementEntry& TLocalizationManager::GetKey(int index) const {
  if (index < 0 || index >= KeyCount()) throw EIndexOutOfBounds("Index out of bounds");
  return keys_[static_cast<std::size_t>(index)];
}

std::string TLocalizationManager::GetLocaleInfo(int kind) const {
  // Throws before GetLocale when nothing is selected; an unrecognised kind also throws
  // EArgumentError.
  if (currentLocale_ < 0) throw EArgumentError("No locale selected");
  const auto& locale = GetLocale(currentLocale_);
  switch (kind) {
    case liLocaleName:
      return locale.LocaleName();
    case liLanguageCode:
      return locale.LanguageCode;
    case liCountryCode:
      return locale.CountryCode;
    default:
      throw EArgumentError("Unknown locale information kind " + std::to_string(kind));
  }
}

}  // namespace vzdia
