// The desktop program's start-up services: the failure messages of a missing product or locale
// database, and the locale chosen and stored back.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>

#include "MainWindowFixture.h"
#include "ui/ProgramStart.h"

namespace vzdia::test {
namespace {

namespace fs = std::filesystem;

class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(temp_.isValid());
  }
  fs::path Dir() const { return temp_.path().toStdString(); }
  QTemporaryDir temp_;
};

TEST_F(ProgramStartTest, AMissingDatabaseNamesWhichOneFailed) {
  QSettings settings(temp_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  {
    TProgramServices services;
    const QString failure = StartServices(services, Dir() / "empty", settings, "en", "US");
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Product Database Connection Error: ")))
        << failure.toStdString();
    // The prefix "Product Database Connection Error: " is 35 characters, so a size above 36 means
    // at least two characters of reason follow it.
    EXPECT_GT(failure.size(), 36);  // the reason follows
  }
  // The product database alone: the texts are missing.
  fs::create_directories(Dir() / "data/db");
  // Only the product database files are copied, so this start gets past the product check and
  // fails on the locale database.
  for (const char* file : {"Data.db", "database.conf"})
    fs::copy_file(ProgramDir() / "db" / file, Dir() / "data/db" / file);
  TProgramServices services;
  const QString failure = StartServices(services, Dir() / "data", settings, "en", "US");
  EXPECT_TRUE(failure.startsWith(QStringLiteral("Locale Database Connection Error: ")))
      << failure.toStdString();
}

TEST_F(ProgramStartTest, TheLocaleFollowsTheOptionOrTheSystemAndIsStoredBack) {
  struct TCase {
    QString Option;
    const char* Language;
    const char* Country;
    const char* Expected;
  };
  // The system language picks its own locale if known, otherwise its language's default ("fr",
  // "BE" gives FR-FR); an unknown language gives EN-US. A stored option wins over the system, but
  // an unknown option also falls back to EN-US.
  const TCase cases[] = {
      {QString(), "de", "DE", "DE-DE"},
      {QString(), "fr", "BE", "FR-FR"},  // the language without the country
      {QString(), "ja", "JP", "EN-US"},
      {QStringLiteral("FR-CA"), "de", "DE", "FR-CA"},
      {QStringLiteral("XX-YY"), "de", "DE", "EN-US"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    QSettings settings(temp_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // All cases share one settings file, so clearing it keeps the previous case's stored language
    // from leaking in.
    settings.clear();
    settings.setValue(QStringLiteral("Options/Language"), c.Option);
    TProgramServices services;
    ASSERT_TRUE(StartServices(services, ProgramDir(), settings, c.Language, c.Country).isEmpty());
    EXPECT_EQ(services.Localization.GetLocaleInfo(TLocalizationManager::liLocaleName), c.Expected);
    // The chosen locale is only expected to be written back when no option was set.
    if (c.Option.isEmpty()) {
      EXPECT_EQ(services.Options.Language(), QString::fromLatin1(c.Expected));
    }
    ASSERT_NE(services.Data, nullptr);
    // A full start also loads the catalog, so steel panel 3 is there.
    EXPECT_NE(services.Data->Catalog().GetSteelPanel(3), nullptr);
  }
}

}  // namespace
}  // namespace vzdia::test
