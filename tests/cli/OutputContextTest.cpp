// The tool's --si / --imperial / --lang flags: units and language chosen over the user's
// options by the program's start-up rule, and their use by calc --text, info and show.

#include "cli/OutputContext.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <QSettings>
#include <gtest/gtest.h>

#include "TestTempDir.h"

#include "CliTestSupport.h"
#include "cli/Command.h"
#include "data/AppOptions.h"

namespace vzdia::cli {
namespace {

namespace fs = std::filesystem;
using test::ExamplePath;
using test::RunTool;

// Folder of the built tool binary; SetUp requires db/Locale.db inside it, so tests that pass this
// folder to Open read the real locale database, while NoProgramDir gives one without databases.
const fs::path kProgramDir = fs::path(VZDIA_CLI_BINARY).parent_path();

class OutputContextTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so temp_ exists before dir_ copies its path.
  OutputContextTest() : dir_(temp_.Path()) {}

  void SetUp() override {
    // Stops each test early when the locale database was not built beside the program, instead of
    // failing later with confusing locale results.
    ASSERT_TRUE(fs::exists(kProgramDir / "db" / "Locale.db"))
        << "the locale database is built with the program";
  }

  // Options as the program saves them, in a settings file of the test's own.
  void SaveOptions(bool imperial, const std::string& language) {
    TAppOptions options;
    options.SetImperialUnits(imperial);
    options.SetLanguage(QString::fromStdString(language));
    // Writes to the same INI file that Context's factory opens, so the next Open reads these
    // options.
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    options.Save(settings);
  }

  TOutputContext Context(const std::string& osLanguage = "en",
                         const std::string& osCountry = "US") {
    const QString file = SettingsFile();
    // The context gets a factory rather than an open settings object; each call opens a new
    // QSettings on the test's INI file, and the language and country passed here are what the
    // start-up rule falls back to when neither option nor flag names a locale.
    return TOutputContext(
        [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); }, osLanguage,
        osCountry);
  }

  // Parses the top-level flags into the context and opens it; false with the message in err_.
  bool Open(TOutputContext& context, const std::vector<std::string>& args,
            const fs::path& programDir = kProgramDir) {
    CLI::App app;
    context.RegisterOptions(app);
    // CLI11's vector overload of parse takes the arguments in reverse order, so they are reversed
    // to keep the order the test wrote; a parse error throws out of Open before context.Open runs.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    std::ostringstream err;
    // Messages from Open go to err and are kept in err_ so the assertions can print or search
    // them.
    const bool ok = context.Open(err, programDir.string());
    err_ = err.str();
    return ok;
  }

  // A program folder without databases.
  fs::path NoProgramDir() const {
    // create_directories does nothing when the folder exists, so repeated calls return the same
    // empty folder.
    fs::create_directories(dir_ / "no-program");
    return dir_ / "no-program";
  }

  QString SettingsFile() const { return QString::fromStdString((dir_ / "options.ini").string()); }

  vzdia::test::TTempDir temp_;
  fs::path dir_;
  std::string err_;
};

TEST_F(OutputContextTest, UnitsFromTheFlagsElseFromTheOptions) {
  struct Case {
    bool imperialOption;
    std::vector<std::string> args;
    bool imperial;
  };
  // A flag always wins over the saved option; for example {true, {"--si"}, false} saves imperial
  // units, passes --si and expects metric.
  const Case cases[] = {
      {true, {}, true},         {false, {}, false},
      {true, {"--si"}, false},  {false, {"--imperial"}, true},
      {false, {"--si"}, false},
  };
  for (const auto& c : cases) {
    // Each case rewrites the options file before a fresh context reads it; without a locale
    // database Open still succeeds.
    SaveOptions(c.imperialOption, "EN-US");
    TOutputContext context = Context();
    ASSERT_TRUE(Open(context, c.args, NoProgramDir())) << err_;
    EXPECT_EQ(context.Imperial(), c.imperial) << c.imperialOption << " " << c.args.size();
    EXPECT_EQ(context.Units().Imperial(), c.imperial);
  }

  // A value of the wrong type: a warning, the defaults, and the flags still count.
  {
    // Truncating replaces the saved options with an ImperialUnits value that is not a boolean.
    std::ofstream broken((dir_ / "options.ini").string(), std::ios::trunc);
    broken << "[Options]\nImperialUnits=abc\nLanguage=DE-DE\n";
  }
  TOutputContext defaults = Context();
  ASSERT_TRUE(Open(defaults, {}, NoProgramDir()));
  EXPECT_NE(err_.find("User options"), std::string::npos) << err_;
  // With the option rejected, the default units are imperial.
  EXPECT_TRUE(defaults.Imperial());
  TOutputContext si = Context();
  ASSERT_TRUE(Open(si, {"--si"}, NoProgramDir()));
  EXPECT_FALSE(si.Imperial());

  TOutputContext both = Context();
  // --si and --imperial exclude each other, so CLI11 throws ExcludesError from parse inside Open.
  EXPECT_THROW(Open(both, {"--si", "--imperial"}, NoProgramDir()), CLI::ExcludesError);
}

TEST_F(OutputContextTest, LanguageFromTheFlagElseByTheStartupRule) {
  struct Case {
    const char* option;
    const char* osLanguage;
    const char* osCountry;
    std::vector<std::string> args;
    const char* locale;
    const char* cancel;  // MsgDlg_BtnCancel
  };
  // The saved option beats the system locale (DE-CH with fr-FR gives DE-CH), --lang beats both (fr
  // over DE-CH gives FR-FR), a system locale matching only the language takes the first locale of
  // that language (de-AT gives DE-DE), and an unknown option or the C locale gives EN-US.
  const Case cases[] = {
      {"", "fr", "CA", {}, "FR-CA", "Annuler"},
      {"", "de", "AT", {}, "DE-DE", "Abbrechen"},  // first German locale
      {"", "C", "", {}, "EN-US", "Cancel"},
      {"DE-CH", "fr", "FR", {}, "DE-CH", "Abbrechen"},
      {"XX-YY", "de", "DE", {}, "EN-US", "Cancel"},  // an unknown option gives EN-US
      {"DE-CH", "en", "US", {"--lang", "fr"}, "FR-FR", "Annuler"},
      {"", "de", "DE", {"--lang", "en-gb"}, "EN-GB", "Cancel"},
  };
  for (const auto& c : cases) {
    // Units stay fixed at imperial so only the language varies between cases.
    SaveOptions(true, c.option);
    TOutputContext context = Context(c.osLanguage, c.osCountry);
    ASSERT_TRUE(Open(context, c.args)) << c.locale << ": " << err_;
    ASSERT_NE(context.Localization(), nullptr);
    EXPECT_EQ(context.Localization()->GetLocaleInfo(TLocalizationManager::liLocaleName), c.locale);
    // Text takes a fallback and Texts() returns a lookup function; with a database both give the
    // localized value of the same key.
    EXPECT_EQ(context.Text("MsgDlg_BtnCancel", "-"), c.cancel) << c.locale;
    EXPECT_EQ(context.Texts()("MsgDlg_BtnCancel"), c.cancel) << c.locale;
  }
}

TEST_F(OutputContextTest, UnknownLanguageAndMissingDatabase) {
  SaveOptions(true, "");
  TOutputContext unknown = Context();
  // An explicit but unknown --lang makes Open fail, and the message lists the locales that exist.
  EXPECT_FALSE(Open(unknown, {"--lang", "XX"}));
  EXPECT_NE(err_.find("unknown language \"XX\""), std::string::npos) << err_;
  EXPECT_NE(err_.find("EN-US, EN-GB, DE-DE"), std::string::npos) << err_;

  const fs::path empty = NoProgramDir();
  TOutputContext english = Context("de", "DE");
  ASSERT_TRUE(Open(english, {}, empty)) << err_;
  // Without a database the system locale is ignored without error and no localization is loaded.
  EXPECT_EQ(english.Localization(), nullptr);
  // Text then returns the fallback it was given, while Texts() returns the key itself.
  EXPECT_EQ(english.Text("R_DesignShear", "Design shear strength"), "Design shear strength");
  EXPECT_EQ(english.Texts()("R_DesignShear"), "R_DesignShear");

  TOutputContext german = Context();
  // Asking for a language by flag with no database is an error, unlike the silent fallback above.
  EXPECT_FALSE(Open(german, {"--lang", "DE"}, empty));
  EXPECT_NE(err_.find("Locale Database Connection Error"), std::string::npos) << err_;
}

// In-process the tool finds no locale database beside the test binary: English texts, units
// as the flag says, the flag before or after the command.
TEST_F(OutputContextTest, CalcAndInfoShowTheChosenUnits) {
  const std::string example = ExamplePath("steel-deck-calc.json");
  for (const auto& args : {std::vector<std::string>{"--si", "calc", "--text", example},
                           std::vector<std::string>{"calc", "--text", example, "--si"}}) {
    const auto run = RunTool(args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    for (const char* expected : {"(t = 0.91 mm), Fy 228 N/mm\u00B2",
                                 "Design shear strength     11.24 N/mm, required 6.57 N/mm: OK",
                                 "12.379 kN/m\u00B2, required 1.197 kN/m\u00B2: OK",
                                 "Qf 8.13 kN, Qs 3.48 kN", "(457 mm spacing)"}) {
      EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
  }
  const auto imperial = RunTool({"calc", "--text", example, "--imperial"});
  EXPECT_NE(imperial.out.find("770.0 plf, required 450.0 plf: OK"), std::string::npos)
      << imperial.out;

  const std::string sample = std::string(VZDIA_SOURCE_DIR) + "/tests/data/model/sample.dia";
  const auto info = RunTool({"--si", "info", sample});
  ASSERT_EQ(info.status, kExitOk) << info.err;
  for (const char* expected :
       {"Area A: 30.48 x 18.288 m", "  Zone 1: length 15.24 m, shear 7.29695 N/mm, net uplift",
        "Configuration: 20 ga (0.91 mm nominal)", "Design shear 14.6 N/mm",
        "job size < 465 m\u00B2"}) {
    EXPECT_NE(info.out.find(expected), std::string::npos) << expected << "\n" << info.out;
  }
}

TEST_F(OutputContextTest, ShowTakesTheToolsFlags) {
  const std::string project = (dir_ / "warehouse.dia").string();
  const std::string programDir = kProgramDir.string();
  // Creates the project with the real program folder so show can find its databases.
  ASSERT_EQ(RunTool({"new", "--from", ExamplePath("warehouse.json"), "-o", project, "--program-dir",
                     programDir})
                .status,
            kExitOk);
  // A bare language code such as DE is accepted for --lang.
  const auto run = RunTool({"--lang", "DE", "--si", "show", project, "--program-dir", programDir});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.out.find("Schubfluss Q"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("12,19 m"), std::string::npos) << run.out;  // 40 ft
  EXPECT_EQ(RunTool({"--lang", "XX", "show", project, "--program-dir", programDir}).status,
            kExitFailure);
}

// Runs the built binary through the shell with its path quoted and returns only its standard
// output; the result is empty if popen fails.
std::string RunBinary(const std::string& arguments) {
  const std::string command = std::string("\"") + VZDIA_CLI_BINARY + "\" " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose waits for the child; its exit status is not checked, so tests judge only by the printed
  // text.
  pclose(pipe);
  return output;
}

// The installed tool reads the locale database of its program folder.
TEST_F(OutputContextTest, TheToolPrintsTheChosenLanguage) {
  // The binary finds the locale database in its own folder, so German texts appear with decimal
  // commas.
  const std::string calc =
      RunBinary("--lang DE-DE --si calc --text \"" + ExamplePath("steel-deck-calc.json") + "\"");
  EXPECT_NE(calc.find("Stahltrapezprofil, LRFD, Windlasten"), std::string::npos) << calc;
  EXPECT_NE(calc.find("Schubtragfähigkeit (Bemessungswert)           11,24 N/mm"),
            std::string::npos)
      << calc;

  const std::string info = RunBinary("info \"" + std::string(VZDIA_SOURCE_DIR) +
                                     "/tests/data/model/sample.dia\" --lang FR --imperial");
  EXPECT_NE(info.find("Projet: Lagerhalle"), std::string::npos) << info;
  EXPECT_NE(info.find("Surface A: 100 x 60 ft"), std::string::npos) << info;
}

}  // namespace
}  // namespace vzdia::cli
