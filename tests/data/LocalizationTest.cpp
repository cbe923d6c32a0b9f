/*
 * Tests the localization store against a fixture database: parsing locale names, cutting bitmaps
 * out of blobs, loading locales and keys, finding locales, returning texts for the current locale,
 * and loading the mark org contact data. The fixture opens the database and subscribes to change
 * notices in SetUp. Each TEST_F therefore starts with every locale and key loaded, no current
 * locale, and a notice count of zero.
 */
#include "data/Localization.h"

#include <gtest/gtest.h>

#include "LocaleFixture.h"

namespace vzdia {
namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  // The observer is registered after Open, so notifications_ counts only the changes the test
  // itself triggers.
  void SetUp() override {
    loc_.Open(db_.Path(), test::TLocaleFixture::kKey);
    loc_.AddObserver(this, BindObserverEvent<&LocalizationTest::OnChange>(this));
  }
  // Tests compare the count with the number of successful changes and check that the sender is the
  // store itself.
  void OnChange(TBxObservedObject* sender) {
    ++notifications_;
    lastSender_ = sender;
  }

  test::TLocaleFixture db_;
  TLocalization loc_;
  int notifications_ = 0;
  TBxObservedObject* lastSender_ = nullptr;
};

// The cases show the accepted shape: two letters, optionally followed by a hyphen and two more
// letters, with case kept as given. "EN-U" still yields language EN with an empty country. A wrong
// separator, three-letter parts or an empty name clear both outputs.
TEST(LocaleName, ParsesLanguageAndCountry) {
  struct Case {
    const char* name;
    const char* language;
    const char* country;
  };
  const Case cases[] = {{"EN-US", "EN", "US"}, {"DE", "DE", ""},   {"ENG", "", ""},
                        {"EN-USA", "", ""},    {"EN-U", "EN", ""}, {"EN_US", "", ""},
                        {"E-USA", "", ""},     {"", "", ""},       {"de-ch", "de", "ch"}};
  for (const auto& c : cases) {
    // Both outputs start as "x", so a parse that leaves them untouched fails even where the
    // expected result is empty.
    std::string language = "x", country = "x";
    ParseLocaleName(c.name, language, country);
    EXPECT_EQ(language, c.language) << c.name;
    EXPECT_EQ(country, c.country) << c.name;
  }
}

// ReadBlobBitmap returns the bytes from the first 'B' that is directly followed by 'M'. It gives
// an empty result for no blob, for B and M that are not adjacent, and for a header too short after
// the pair.
TEST(BlobBitmap, StartsAtTheFirstBMPair) {
  const TBlob bmp = {'B', 'M', 26, 0, 0, 0, 0, 0, 0, 0, 26, 0,  0,
                     0,   12,  0,  0, 0, 1, 0, 1, 0, 1, 0,  24, 0};
  TBlob wrapped = {0x00, 'B', 'B'};
  // The first 'B' is followed by another 'B', not 'M', so the result must begin at index 2 and
  // equal the 26 bytes of bmp exactly.
  wrapped.insert(wrapped.end(), bmp.begin() + 1, bmp.end());  // "BBM..." → start at the 2nd B
  EXPECT_EQ(ReadBlobBitmap(wrapped), bmp);
  EXPECT_TRUE(ReadBlobBitmap(std::nullopt).empty());
  EXPECT_TRUE(ReadBlobBitmap(TBlob{'x', 'B', 'x', 'M'}).empty());
  EXPECT_TRUE(ReadBlobBitmap(TBlob{'B', 'M', 1, 2, 3}).empty());  // truncated header
}

// Locales keep the table's row order, while keys are sorted by byte value. Lookups are exact, and
// no locale is current right after Open.
TEST_F(LocalizationTest, OpenLoadsLocalesInTableOrderAndKeysInByteOrder) {
  ASSERT_EQ(loc_.LocaleCount(), 4);
  EXPECT_EQ(loc_.GetLocale(0).LocaleName(), "EN-US");
  EXPECT_EQ(loc_.GetLocale(1).LocaleName(), "EN-GB");
  EXPECT_EQ(loc_.GetLocale(3).LocaleName(), "DE-CH");
  EXPECT_EQ(loc_.GetLocale(3).LangName, QStringLiteral("Deutsch (Schweiz)"));

  EXPECT_TRUE(loc_.GetLocale(0).HasFlag());
  EXPECT_EQ(loc_.GetLocale(0).Flag.size(), 26u);
  EXPECT_EQ(loc_.GetLocale(0).Flag[0], 'B');
  EXPECT_FALSE(loc_.GetLocale(1).HasFlag());  // null
  EXPECT_FALSE(loc_.GetLocale(2).HasFlag());  // no bitmap in the blob

  // Byte order puts capitals before small letters: 'B' (0x42) sorts before 'a' (0x61), so "G_B"
  // comes before "G_a".
  const char* sorted[] = {"G_B", "G_a", "G_b", "MsgDlg_Warning", "R_DesignShear"};
  ASSERT_EQ(loc_.KeyCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(loc_.GetKey(i).Description, sorted[i]);
    EXPECT_EQ(loc_.FindKey(sorted[i]), i);
  }
  // FindKey is case-sensitive, so "G_A" misses even though "G_a" exists.
  EXPECT_EQ(loc_.FindKey("G_A"), -1);
  EXPECT_EQ(loc_.FindKey(""), -1);
  EXPECT_EQ(loc_.FindKey("Z"), -1);
  EXPECT_EQ(loc_.CurrentLocaleIndex(), -1);
}

// Matching ignores case, and an empty country accepts any country. Index 0 (EN-US) wins over
// EN-GB, and DE-DE at index 2 wins over DE-CH. A bare language name such as "de" also counts as an
// existing locale name.
TEST_F(LocalizationTest, FindLocaleTakesTheFirstMatchIgnoringCase) {
  EXPECT_EQ(loc_.FindLocale("en", ""), 0);
  EXPECT_EQ(loc_.FindLocale("DE", ""), 2);
  EXPECT_EQ(loc_.FindLocale("de", "ch"), 3);
  EXPECT_EQ(loc_.FindLocale("EN", "CA"), -1);
  EXPECT_EQ(loc_.FindLocaleByName("DE-CH"), 3);
  EXPECT_EQ(loc_.FindLocaleByName("ENG"), -1);
  EXPECT_TRUE(loc_.LocaleExistsByName("de"));
  EXPECT_FALSE(loc_.LocaleExists("FR", ""));
}

// With no locale, GetText returns the key itself and GetLocaleInfo throws. A key missing from the
// key table is also returned as given. A known key with no row, or with a null translation, gives
// an empty string.
TEST_F(LocalizationTest, GetTextAnswersKeysTranslationsAndGaps) {
  EXPECT_EQ(loc_.GetText("G_a"), QStringLiteral("G_a"));  // no locale yet
  EXPECT_THROW(loc_.GetLocaleInfo(0), EArgumentError);

  loc_.SetLocale("EN", "US");
  EXPECT_EQ(loc_.GetText("G_a"), QStringLiteral("small a"));
  EXPECT_EQ(loc_.GetText("G_B"), QStringLiteral("capital B"));
  EXPECT_EQ(loc_.GetText("G_Msg_AskSaveProject"), QStringLiteral("G_Msg_AskSaveProject"));

  loc_.SetLocaleByName("EN-GB");
  EXPECT_EQ(loc_.GetText("R_DesignShear"), QString());  // null translation
  EXPECT_EQ(loc_.GetText("G_a"), QString());            // no row

  // The empty country selects the first German row, DE-DE, whose name GetLocaleInfo returns for
  // index liLocaleName.
  loc_.SetLocale("de", "");
  EXPECT_EQ(loc_.GetLocaleInfo(TLocalizationManager::liLocaleName), "DE-DE");
  EXPECT_EQ(loc_.GetText("G_b"), QStringLiteral("kleines b"));
  EXPECT_EQ(loc_.GetTextUTF8("MsgDlg_Warning"), "Größe");
  EXPECT_EQ(loc_.GetText("MsgDlg_Warning"), QString::fromUtf8("Größe"));

  loc_.SetLocale("DE", "CH");
  // Indexes 1 and 2 return the language and country parts of the current locale.
  EXPECT_EQ(loc_.GetLocaleInfo(1), "DE");
  EXPECT_EQ(loc_.GetLocaleInfo(2), "CH");
  EXPECT_EQ(loc_.GetText("R_DesignShear"), QStringLiteral("Bemessungsschub CH"));
}

// A failed SetLocale or SetLocaleByName throws EUnknownLocale naming the requested
// language-country pair. It leaves the previous locale in force and sends no notice.
TEST_F(LocalizationTest, UnknownLocaleKeepsThePreviousOneAndSendsNothing) {
  loc_.SetLocale("DE", "DE");
  EXPECT_EQ(notifications_, 1);
  EXPECT_EQ(lastSender_, &loc_);
  try {
    loc_.SetLocale("IT", "IT");
    FAIL();
  } catch (const EUnknownLocale& e) {
    EXPECT_STREQ(e.what(), "Unknown locale: IT-IT");
  }
  EXPECT_THROW(loc_.SetLocaleByName("FR"), EUnknownLocale);
  EXPECT_EQ(notifications_, 1);
  EXPECT_EQ(loc_.GetLocaleInfo(0), "DE-DE");
  EXPECT_EQ(loc_.GetText("G_b"), QStringLiteral("kleines b"));
}

// Setting the country sends one notice and fills the contact fields from its row, where a null
// column becomes an empty string. A country with no row, including a text that holds quotes,
// clears every field.
TEST_F(LocalizationTest, MarkOrgCountryLoadsContactDataOrClearsIt) {
  loc_.SetMarkOrgCountry("de");
  EXPECT_EQ(notifications_, 1);
  EXPECT_EQ(loc_.MarkOrgCountry(), "de");
  EXPECT_EQ(loc_.MarkOrg().Name, QStringLiteral("Org DE"));
  EXPECT_EQ(loc_.MarkOrg().Street, QString::fromUtf8("Straße 1"));
  EXPECT_EQ(loc_.MarkOrg().Fax, QString());  // null
  EXPECT_EQ(loc_.MarkOrg().Homepage, QStringLiteral("https://example.com/de"));

  for (const char* country : {"FR", "US' OR '1'='1"}) {
    loc_.SetMarkOrgCountry(country);
    EXPECT_TRUE(loc_.MarkOrg().Name.isEmpty()) << country;
    EXPECT_TRUE(loc_.MarkOrg().Email.isEmpty()) << country;
  }
}

// A wrong key or a missing file throws EDatabaseError, and the store then still answers GetText
// with the key itself.
TEST(LocalizationOpen, WrongPasswordOrMissingFileThrows) {
  test::TLocaleFixture db;
  TLocalization loc;
  EXPECT_THROW(loc.Open(db.Path(), "wrong"), EDatabaseError);
  EXPECT_THROW(loc.Open(db.Path() + ".missing", test::TLocaleFixture::kKey), EDatabaseError);
  EXPECT_EQ(loc.GetText("G_a"), QStringLiteral("G_a"));
}

}  // namespace
}  // namespace vzdia
