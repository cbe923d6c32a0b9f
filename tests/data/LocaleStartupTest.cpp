/*
 * Checks that StartLocalization picks the locale from the stored language option, then from the
 * system language and country, then the first English locale. It writes that choice back into the
 * options and picks the marketing organisation for the system country, with US as fallback. The
 * fixture reruns Start on the same TLocalization and TAppOptions, so each case starts from the
 * state the last one left.
 */
#include "data/LocaleStartup.h"

#include <gtest/gtest.h>

#include "LocaleFixture.h"

namespace vzdia {
namespace {

// The fixture holds EN-US, EN-GB, DE-DE, DE-CH in this order, organisations for US and DE.
class LocaleStartupTest : public ::testing::Test {
 protected:
  // The option is stored before starting, as a saved setting would be.
  void Start(const char* option, const char* osLanguage, const char* osCountry) {
    options_.SetLanguage(QString::fromUtf8(option));
    StartLocalization(loc_, options_, db_.Path(), test::TLocaleFixture::kKey, osLanguage,
                      osCountry);
  }

  test::TLocaleFixture db_;
  TLocalization loc_;
  TAppOptions options_;
};

TEST_F(LocaleStartupTest, PicksTheLocaleByOptionThenSystemThenEnglish) {
  struct Case {
    const char* option;
    const char* osLanguage;
    const char* osCountry;
    const char* locale;
    const char* optionAfter;
  };
  // With an empty option the chosen name is written back. "DE" selects the first German locale but
  // is kept as given, and an option no locale matches falls back to EN-US and stays unchanged.
  const Case cases[] = {
      {"", "en", "CA", "EN-US", "EN-US"},  // first English locale
      {"", "en", "GB", "EN-GB", "EN-GB"},
      {"", "de", "CH", "DE-CH", "DE-CH"},
      {"", "de", "AT", "DE-DE", "DE-DE"},
      {"", "it", "IT", "EN-US", "EN-US"},
      {"", "C", "", "EN-US", "EN-US"},
      {"DE-CH", "en", "US", "DE-CH", "DE-CH"},
      {"DE", "en", "US", "DE-DE", "DE"},
      {"XX-YY", "de", "DE", "EN-US", "XX-YY"},  // unknown option: EN-US, option kept
      {"FR-FR", "de", "DE", "EN-US", "FR-FR"},
  };
  for (const auto& c : cases) {
    Start(c.option, c.osLanguage, c.osCountry);
    EXPECT_EQ(loc_.GetLocaleInfo(0), c.locale) << c.option << "/" << c.osLanguage;
    EXPECT_EQ(options_.Language().toStdString(), c.optionAfter) << c.option << "/" << c.osLanguage;
  }
}

TEST_F(LocaleStartupTest, OrganisationFollowsTheSystemCountryWithUsAsFallback) {
  Start("", "fr", "DE");
  EXPECT_EQ(loc_.MarkOrg().Name, QStringLiteral("Org DE"));
  Start("", "fr", "FR");
  EXPECT_EQ(loc_.MarkOrg().Name, QStringLiteral("Org US"));
  EXPECT_EQ(loc_.MarkOrgCountry(), "US");

  {
    TSqlDatabase db(db_.Path(), test::TLocaleFixture::kKey, TSqlDatabase::TOpenMode::ReadWrite);
    db.ExecuteScript("DELETE FROM MarkOrg WHERE CountryCode = 'US'");
  }
  Start("", "fr", "FR");
  // With neither France nor US left in MarkOrg, the organisation fields stay empty and no error is
  // raised.
  EXPECT_TRUE(loc_.MarkOrg().Name.isEmpty());
  EXPECT_TRUE(loc_.MarkOrg().Phone.isEmpty());
}

TEST_F(LocaleStartupTest, StoringTheChosenLocaleNotifiesOptionObservers) {
  int notifications = 0;
  struct TCounter {
    int* count;
    void OnChange(TBxObservedObject*) { ++*count; }
  } counter{&notifications};
  options_.AddObserver(&counter, BindObserverEvent<&TCounter::OnChange>(&counter));
  Start("", "de", "DE");
  EXPECT_EQ(notifications, 1);  // SetLanguage("") of the test sends nothing
}

TEST(LocaleStartup, MissingEnglishEndsWithUnknownLocale) {
  test::TLocaleFixture db;
  {
    TSqlDatabase raw(db.Path(), test::TLocaleFixture::kKey, TSqlDatabase::TOpenMode::ReadWrite);
    raw.ExecuteScript("DELETE FROM Locales WHERE LanguageCode = 'EN'");
  }
  TLocalization loc;
  TAppOptions options;
  // Neither the system's it-IT nor the English fallback exists, so start-up throws.
  EXPECT_THROW(StartLocalization(loc, options, db.Path(), test::TLocaleFixture::kKey, "it", "IT"),
               EUnknownLocale);
}

}  // namespace
}  // namespace vzdia
