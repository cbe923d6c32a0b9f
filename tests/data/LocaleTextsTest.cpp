// Checks the delivered locale database against the code: every text key the sources use
// has a row with English, German and French texts, and every row is still used.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "data/IniFile.h"
#include "data/Localization.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

// Both folders come from build definitions: the source tree to scan for keys, and the program
// folder holding the built Locale.db and database.conf.
const fs::path kSourceDir = VZDIA_SOURCE_DIR;
const fs::path kProgramDir = VZDIA_PROGRAM_DIR;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Key literals of the C++ sources ("G_...", "R_...", "MsgDlg_...") and key tokens of the
// resources (report templates), with the file that uses them.
std::map<std::string, std::string> KeysUsedBySources() {
  // Maps each key to the first file found using it; emplace keeps an earlier entry, so each key
  // names one file.
  std::map<std::string, std::string> used;
  // In code only double-quoted literals count; in resources any token starting at a word boundary
  // counts.
  const std::regex literal(R"re("((?:G|R|MsgDlg)_[A-Za-z0-9_]+)")re");
  const std::regex token(R"re(\b((?:G|R|MsgDlg)_[A-Za-z0-9_]+))re");
  auto scan = [&](const fs::path& root, const std::regex& pattern, bool codeOnly) {
    // A missing folder adds no keys instead of reaching the directory iterator.
    if (!fs::exists(root)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file()) continue;
      // Under src only .cpp and .h files are scanned, while every regular file under resources is.
      if (codeOnly && ext != ".cpp" && ext != ".h") continue;
      std::string text = ReadFile(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        used.emplace((*it)[1].str(), fs::relative(entry.path(), kSourceDir).string());
    }
  };
  scan(kSourceDir / "src", literal, true);
  scan(kSourceDir / "resources", token, false);
  return used;
}

class LocaleTextsTest : public ::testing::Test {
 protected:
  // Opened once for the suite with the key read from the program's database.conf. The tests share
  // this object and change its current locale.
  static void SetUpTestSuite() {
    const auto db = kProgramDir / "db" / "Locale.db";
    ASSERT_TRUE(fs::exists(db)) << db << " is built with the program";
    localization_ = new TLocalization;
    localization_->Open(db.string(),
                        ReadIniValue(kProgramDir / "db" / "database.conf", "Locale", "key"));
  }
  static void TearDownTestSuite() {
    delete localization_;
    localization_ = nullptr;
  }

  static TLocalization* localization_;
};

TLocalization* LocaleTextsTest::localization_ = nullptr;

TEST_F(LocaleTextsTest, LocalesAreTheSixInTheirOrderWithFlags) {
  const char* expected[] = {"EN-US", "EN-GB", "DE-DE", "DE-CH", "FR-FR", "FR-CA"};
  ASSERT_EQ(localization_->LocaleCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const auto& locale = localization_->GetLocale(i);
    EXPECT_EQ(locale.LocaleName(), expected[i]);
    EXPECT_FALSE(locale.LangName.isEmpty()) << expected[i];
    EXPECT_TRUE(locale.HasFlag()) << expected[i];
  }
}

TEST_F(LocaleTextsTest, KeysUsedByTheCodeHaveEnglishGermanAndFrenchTexts) {
  std::ostringstream missing;
  const auto used = KeysUsedBySources();
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization_->SetLocaleByName(locale);
    for (const auto& [key, file] : used) {
      // A key with no row is reported and ends this locale's scan.
      if (localization_->FindKey(key) < 0) {
        missing << "\n  " << key << " (" << file << "): no row";
        break;
      }
      // Whitespace-only text counts as missing.
      if (localization_->GetText(key).trimmed().isEmpty())
        missing << "\n  " << key << " (" << file << "): no " << locale << " text";
    }
  }
  EXPECT_TRUE(missing.str().empty()) << "add these to db/locale/Texts.csv:" << missing.str();
}

TEST_F(LocaleTextsTest, EveryRowHasAllSixTexts) {
  std::ostringstream missing;
  // Each locale is selected by name in turn, and every key's text is checked for it.
  for (int l = 0; l < localization_->LocaleCount(); ++l) {
    localization_->SetLocaleByName(localization_->GetLocale(l).LocaleName());
    for (int k = 0; k < localization_->KeyCount(); ++k) {
      const auto& key = localization_->GetKey(k).Description;
      if (localization_->GetText(key).trimmed().isEmpty())
        missing << "\n  " << key << " " << localization_->GetLocale(l).LocaleName();
    }
  }
  EXPECT_TRUE(missing.str().empty()) << "texts missing:" << missing.str();
  localization_->SetLocale("DE", "CH");
  EXPECT_EQ(localization_->GetTextUTF8("G_Dlg_Btn_Close"), "Schliessen");  // no ß in Swiss German
}

// A German or French text that reads as the English one was left untranslated, unless it is a
// word both languages spell the same way.
TEST_F(LocaleTextsTest, GermanAndFrenchTextsAreNotLeftInEnglish) {
  // Texts each language writes like English; a translation equal to its English text passes only
  // if it is listed here for that locale.
  const std::map<std::string, std::set<QString>> sameAsEnglish = {
      {"DE-DE",
       {u"Information"_s, u"&Info"_s, u"ICC ESR-7301"_s, u"ICC ESR-7303"_s, u"Zone"_s,
        u"Position x"_s, u"Position y"_s, u"Material"_s, u"Wind"_s}},
      {"FR-FR", {u"Information"_s,    u"&Info"_s,         u"&Options..."_s, u"Options"_s,
                 u"ICC ESR-7301"_s,   u"ICC ESR-7303"_s,  u"Contact"_s,     u"E-mail"_s,
                 u"Date"_s,           u"Zone"_s,          u"zone"_s,        u"zones"_s,
                 u"configurations"_s, u"Configuration"_s, u"Type"_s,        u"Signature"_s,
                 u"Page"_s,           u"minimum"_s,       u"interaction"_s, u"Plan"_s,
                 u"Total"_s,          u"Position x"_s,    u"Position y"_s}}};
  // English texts are collected first, since the object holds one current locale at a time.
  std::map<std::string, QString> english;
  localization_->SetLocaleByName("EN-US");
  for (int k = 0; k < localization_->KeyCount(); ++k) {
    const auto& key = localization_->GetKey(k).Description;
    english[key] = localization_->GetText(key);
  }
  std::ostringstream untranslated;
  for (const auto& [locale, allowed] : sameAsEnglish) {
    localization_->SetLocaleByName(locale);
    for (const auto& [key, text] : english) {
      const QString translated = localization_->GetText(key);
      // Texts with at most three letters, such as "OK", are not checked; "Zone" has four letters,
      // so it needs its entry in the allowed list.
      const bool word =
          std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) > 3;
      if (word && translated == text && !allowed.contains(text))
        untranslated << "\n  " << locale << " " << key << ": " << text.toStdString();
    }
  }
  // Restores EN-US so later tests on the shared object start from English.
  localization_->SetLocaleByName("EN-US");
  EXPECT_TRUE(untranslated.str().empty())
      << "translate in db/locale/Texts.csv:" << untranslated.str();
}

// The rows of a key prefix must all still be used. The windows are built one at a time: the
// rows of the windows still to be built are known by their key prefixes, listed here until
// the window is there.
struct TRowOwner {
  const char* Prefix;
  // Prefixes of rows kept for windows not yet built. A full key listed here excludes that key and
  // any longer key starting with it.
  std::vector<const char*> NotYetBuilt;
};
// Lets googletest print a parameter as its prefix in test output.
void PrintTo(const TRowOwner& owner, std::ostream* out) {
  *out << owner.Prefix;
}

// All window rows start with G_; the listed prefixes stay excluded until their windows use them.
const TRowOwner kWindowRows{
    "G_",
    {"G_ResTableDlg_", "G_DeflectDlg_", "G_ImpCadDlg_", "G_ProdInfoDlg_", "G_ChSolutionDlg_",
     // The options dialog does not yet say that a proxy password is
     // kept for the session only when no keychain takes it.
     "G_OptionsDlg_Msg_ProxyPasswordNotStored"}};

class LocaleRowsUsedTest : public LocaleTextsTest,
                           public ::testing::WithParamInterface<TRowOwner> {};

TEST_P(LocaleRowsUsedTest, EveryRowIsStillUsed) {
  const TRowOwner owner = GetParam();
  const auto used = KeysUsedBySources();
  auto notYetBuilt = [&](const std::string& key) {
    return std::any_of(owner.NotYetBuilt.begin(), owner.NotYetBuilt.end(),
                       [&](const char* prefix) { return key.starts_with(prefix); });
  };
  std::ostringstream unused;
  int checked = 0;
  for (int k = 0; k < localization_->KeyCount(); ++k) {
    const auto& key = localization_->GetKey(k).Description;
    // Rows outside the prefix, or kept for a window not yet built, are skipped and not counted.
    if (!key.starts_with(owner.Prefix) || notYetBuilt(key)) continue;
    ++checked;
    if (!used.contains(key)) unused << "\n  " << key;
  }
  // At least one row must be checked, so a prefix that matches nothing cannot pass unnoticed.
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(unused.str().empty())
      << "rows no code uses (remove them from db/locale/Texts.csv):" << unused.str();
}

INSTANTIATE_TEST_SUITE_P(ByPrefix, LocaleRowsUsedTest,
                         ::testing::Values(TRowOwner{"MsgDlg_", {}}, kWindowRows,
                                           TRowOwner{"R_", {}}),
                         [](const ::testing::TestParamInfo<TRowOwner>& param) {
                           // Test names drop the trailing underscore: "MsgDlg_" becomes MsgDlg,
                           // "G_" becomes G.
                           std::string name = param.param.Prefix;
                           name.pop_back();
                           return name;
                         });

TEST_F(LocaleTextsTest, MarketingOrganisationsHavePlaceholderContacts) {
  // Matches a plus, a country number, a space, then 555 01 and two more digits, for example +1 555
  // 0100.
  const std::regex placeholderPhone(R"(^\+\d+ 555 01\d\d$)");
  // Each country is selected directly, without a locale, and must have a full set of placeholder
  // contacts.
  for (const char* country : {"US", "CA", "GB", "DE", "AT", "CH", "FR"}) {
    localization_->SetMarkOrgCountry(country);
    const auto& org = localization_->MarkOrg();
    EXPECT_FALSE(org.Name.isEmpty()) << country;
    EXPECT_TRUE(org.Email.endsWith(QStringLiteral("@example.com"))) << country;
    EXPECT_TRUE(org.OrderEmail.endsWith(QStringLiteral("@example.com"))) << country;
    EXPECT_TRUE(org.Homepage.startsWith(QStringLiteral("https://www.example.com/"))) << country;
    EXPECT_TRUE(org.HomepageReport.startsWith(QStringLiteral("www.example.com/"))) << country;
    EXPECT_TRUE(std::regex_match(org.Phone.toStdString(), placeholderPhone)) << country;
    EXPECT_TRUE(std::regex_match(org.Fax.toStdString(), placeholderPhone)) << country;
  }
}

}  // namespace
}  // namespace vzdia
