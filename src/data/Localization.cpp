/*
 * Extends the text lookup with observer notification and the marketing organisation's contact
 * data. SetLocale notifies only after the base call returns, so an unknown locale throws without
 * notifying.
 */
#include "data/Localization.h"

#include <algorithm>
#include <cctype>

namespace vzdia {

void TLocalization::SetLocale(std::string_view language, std::string_view country) {
  TLocalizationManager::SetLocale(language, country);
  Changed();
}

void TLocalization::SetMarkOrgCountry(std::string_view country) {
  markOrgCountry_ = country;
  // The stored country keeps the caller's spelling; only the query parameter is uppercased.
  std::string upper(country);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  TMarkOrgContact contact;
  auto db = OpenDatabase();
  // The country comes from the system; bound as a parameter, never spliced into the SQL.
  auto query = db.Prepare("SELECT * FROM MarkOrg WHERE CountryCode = ?1 ORDER BY rowid");
  query.Bind(1, std::string_view(upper));
  // Only the first matching row by rowid is read, and NULL columns become empty strings. With no
  // row the contact stays empty, and observers are still notified.
  if (query.Step()) {
    auto field = [&](const char* column) {
      return QString::fromStdString(query.GetText(column).value_or(""));
    };
    contact = {field("MO_Name"),          field("MO_Address_Street"),
               field("MO_Address_City"),  field("MO_Phone"),
               field("MO_Fax"),           field("MO_Email"),
               field("MO_OrderEmail"),    field("MO_Homepage"),
               field("MO_HomepageReport")};
  }
  markOrg_ = contact;
  Changed();
}

}  // namespace vzdia
