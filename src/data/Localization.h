#pragma once

// The program's localization: text lookup (TLocalizationManager) plus the contact data of
// the marketing organisation of the user's country. Observers are notified after
// SetLocale and SetMarkOrgCountry, with this object as sender. One instance is created by
// the main program and handed to what needs it.

#include <QString>

#include "data/LocalizationManager.h"
#include "model/BxObservedObject.h"

namespace vzdia {

struct TMarkOrgContact {
  QString Name, Street, City;
  QString Phone, Fax, Email, OrderEmail, Homepage, HomepageReport;
};

class TLocalization : public TLocalizationManager, public TBxObservedObject {
 public:
  void SetLocale(std::string_view language, std::string_view country) override;
  // Loads the organisation of the country (case-insensitive); all fields empty when the
  // database has none. Notifies the observers.
  virtual void SetMarkOrgCountry(std::string_view country);

  const std::string& MarkOrgCountry() const { return markOrgCountry_; }
  const TMarkOrgContact& MarkOrg() const { return markOrg_; }

 private:
  std::string markOrgCountry_;
  TMarkOrgContact markOrg_;
};

}  // namespace vzdia
