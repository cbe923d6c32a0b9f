// Checks the delivered locale database against the code: every text key the sources use
// has a row with English, German and French texts, and every row is still used.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "data/IniFile.h"
#include "data/Localization.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;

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
  std::map<std::string, std::string> used;
  const std::regex literal(R"re("((?:G|R|MsgDlg)_[A-Za-z0-9_]+)")re");
  const std::regex token(R"re(\b((?:G|R|MsgDlg)_[A-Za-z0-9_]+))re");
  auto scan = [&](const fs::path& root, const std::regex& pattern, bool codeOnly) {
    if (!fs::exists(root)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file()) continue;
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
      if (localization_->FindKey(key) < 0) {
        missing << "\n  " << key << " (" << file << "): no row";
        break;
      }
      if (localization_->GetText(key).trimmed().isEmpty())
        missing << "\n  " << key << " (" << file << "): no " << locale << " text";
    }
  }
  EXPECT_TRUE(missing.str().empty()) << "add these to db/locale/Texts.csv:" << missing.str();
}

TEST_F(LocaleTextsTest, EveryRowHasAllSixTexts) {
  std::ostringstream missing;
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

// The rows of a key prefix must all still be used once the code that shows those texts is
// complete. The message dialog is. The windows ("G_") and the reports ("R_") are written one
// at a time, so their rows are checked only once a marker file says the last of them has
// been added: create the empty file TEXT_KEYS_COMPLETE in src/ui or src/report then.
struct TRowOwner {
  const char* Prefix;
  const char* CompleteMarker;  // nullptr: complete now
};
void PrintTo(const TRowOwner& owner, std::ostream* out) {
  *out << owner.Prefix;
}

class LocaleRowsUsedTest : public LocaleTextsTest,
                           public ::testing::WithParamInterface<TRowOwner> {};

TEST_P(LocaleRowsUsedTest, EveryRowIsStillUsed) {
  const TRowOwner owner = GetParam();
  if (owner.CompleteMarker != nullptr && !fs::exists(kSourceDir / owner.CompleteMarker)) {
    GTEST_SKIP() << owner.Prefix << " rows are checked once " << owner.CompleteMarker << " exists";
  }
  const auto used = KeysUsedBySources();
  std::ostringstream unused;
  for (int k = 0; k < localization_->KeyCount(); ++k) {
    const auto& key = localization_->GetKey(k).Description;
    if (key.starts_with(owner.Prefix) && !used.contains(key)) unused << "\n  " << key;
  }
  EXPECT_TRUE(unused.str().empty())
      << "rows no code uses (remove them from db/locale/Texts.csv):" << unused.str();
}

INSTANTIATE_TEST_SUITE_P(ByPrefix, LocaleRowsUsedTest,
                         ::testing::Values(TRowOwner{"MsgDlg_", nullptr},
                                           TRowOwner{"G_", "src/ui/TEXT_KEYS_COMPLETE"},
                                           TRowOwner{"R_", "src/report/TEXT_KEYS_COMPLETE"}),
                         [](const ::testing::TestParamInfo<TRowOwner>& param) {
                           std::string name = param.param.Prefix;
                           name.pop_back();
                           return name;
                         });

TEST_F(LocaleTextsTest, MarketingOrganisationsHavePlaceholderContacts) {
  const std::regex placeholderPhone(R"(^\+\d+ 555 01\d\d$)");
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
