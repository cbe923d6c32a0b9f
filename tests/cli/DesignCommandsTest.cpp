// The commands that do the program's main job on project files: new, export-json, optimize,
// show, solutions, choose, load-table and zone-table, and deflection, run in-process on the example
// projects.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestTempDir.h"

#include "CliTestSupport.h"
#include "cli/Command.h"

namespace vzdia::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ExamplePath;
using test::ProgramDir;
using test::ReadBytes;
using test::RunTool;

// Gives every test its own temporary directory. Each command runs in-process through RunTool with
// the built program folder, and project files are written into that directory.
class DesignCommandsTest : public ::testing::Test {
 protected:
  // dir_ can be initialized from temp_ because temp_ is declared first and so is constructed
  // before dir_.
  DesignCommandsTest() : dir_(temp_.Path()) {}

  void SetUp() override {
    // Each command reads the product database, so a missing database stops the test here instead
    // of failing each command.
    ASSERT_TRUE(fs::exists(fs::path(ProgramDir()) / "db" / "Data.db"))
        << "the product database is built with the program";
  }

  // Runs a command with the program folder of the built tool.
  test::TRunResult Run(std::vector<std::string> args, const std::string& input = "") {
    // The option is appended after the other arguments, which relies on tool options being
    // accepted after the command name.
    args.push_back("--program-dir");
    args.push_back(ProgramDir());
    return RunTool(args, input);
  }

  // The example's .dia file, built from its description.
  std::string Example(const std::string& name) {
    // The path is returned even when "new" fails; the failure is recorded by the EXPECT only, so
    // later steps report their own errors.
    const std::string path = Path(name + ".dia");
    const auto run = Run({"new", "--from", ExamplePath(name + ".json"), "-o", path});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    return path;
  }

  std::string Optimized(const std::string& name) {
    const std::string path = Path(name + "-optimized.dia");
    // Each call rebuilds the example project and optimizes it again, so tests share no files.
    const auto run = Run({"optimize", Example(name), "-o", path});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    return path;
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  vzdia::test::TTempDir temp_;
  fs::path dir_;
};

TEST_F(DesignCommandsTest, NewProjectWithDefaults) {
  // Without -o, "new" prints the project description JSON to stdout instead of writing a file.
  const auto imperial = Run({"new"});
  ASSERT_EQ(imperial.status, kExitOk) << imperial.err;
  const json description = json::parse(imperial.out);
  EXPECT_EQ(description["settings"]["designMethod"], "ASD");
  EXPECT_EQ(description["settings"]["city"], "STATEN ISLAND");
  ASSERT_EQ(description["areas"].size(), 1u);
  EXPECT_EQ(description["areas"][0]["length"], 200.0);
  EXPECT_EQ(description["areas"][0]["zones"].size(), 3u);

  const auto si = Run({"new", "--si"});
  ASSERT_EQ(si.status, kExitOk) << si.err;
  const json siDescription = json::parse(si.out);
  EXPECT_EQ(siDescription["units"], "SI");
  // The SI defaults are their own round values, not the imperial defaults converted: 200 ft would
  // be 60.96 m, not 60.
  EXPECT_NEAR(siDescription["areas"][0]["length"].get<double>(), 60, 1e-9);
  EXPECT_NEAR(siDescription["deck"]["fillThickness"].get<double>(), 75, 1e-9);

  const std::string file = Path("new.dia");
  ASSERT_EQ(Run({"new", "-o", file}).status, kExitOk);
  // With -o a file is written instead; its first three bytes are "SDF".
  EXPECT_EQ(ReadBytes(file).substr(0, 3), "SDF");
}

TEST_F(DesignCommandsTest, ExportJsonRoundTripsTheExamples) {
  // Export, rebuild from stdin with "-", then export again: the two texts must be byte-identical
  // for each example.
  for (const char* name : {"warehouse", "school-gym", "office-floor"}) {
    const auto first = Run({"export-json", Example(name)});
    ASSERT_EQ(first.status, kExitOk) << name << ": " << first.err;
    const std::string again = Path(std::string(name) + "-again.dia");
    ASSERT_EQ(Run({"new", "--from", "-", "-o", again}, first.out).status, kExitOk);
    const auto second = Run({"export-json", again});
    EXPECT_EQ(second.out, first.out) << name;
  }
  // --si converts exported values; the gym's first zone shear must read 9.0 in SI.
  const json gym = json::parse(Run({"export-json", Example("school-gym"), "--si"}).out);
  EXPECT_EQ(gym["settings"]["relevantLoads"], "seismic");
  EXPECT_NEAR(gym["areas"][0]["zones"][0]["shear"].get<double>(), 9.0, 1e-9);
}

TEST_F(DesignCommandsTest, BadDescriptionsNameTheMember) {
  json description = json::parse(ReadBytes(ExamplePath("warehouse.json")));
  // A string shear in the second area's third zone; reported paths use zero-based indexes.
  description["areas"][1]["zones"][2]["shear"] = "high";
  const auto run = Run({"new", "--from", "-", "-o", Path("bad.dia")}, description.dump());
  EXPECT_EQ(run.status, kExitBadDocument);
  EXPECT_NE(run.err.find("areas[1].zones[2].shear: expected a number"), std::string::npos)
      << run.err;
  // A rejected description must not leave a partial project file behind.
  EXPECT_FALSE(fs::exists(Path("bad.dia")));
  EXPECT_EQ(Run({"new", "--from", "-"}, "{not json").status, kExitBadDocument);
}

TEST_F(DesignCommandsTest, OptimizeEveryZoneOfTheWarehouse) {
  const std::string saved = Path("warehouse-optimized.dia");
  // --json writes the answer to stdout and -o saves the optimized project at the same time.
  const auto run = Run({"optimize", Example("warehouse"), "--json", "-o", saved});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const json answer = json::parse(run.out);
  EXPECT_FALSE(answer["cancelled"].get<bool>());
  ASSERT_EQ(answer["areas"].size(), 5u);
  int zones = 0;
  for (const json& area : answer["areas"]) {
    for (const json& zone : area["zones"]) {
      ++zones;
      EXPECT_EQ(zone["outcome"], "optimized") << area["area"] << zone["zone"];
      // Every zone's design strength must meet its demand in shear and uplift. costIndex 1.0 marks
      // the cheapest solution, as "choose --best" confirms later.
      EXPECT_GE(zone["designShear"].get<double>(), zone["shear"].get<double>());
      EXPECT_GE(zone["designUplift"].get<double>(), zone["uplift"].get<double>());
      EXPECT_EQ(zone["costIndex"], 1.0);
      EXPECT_GT(zone["totalCost"].get<double>(), 0);
    }
  }
  // The five warehouse areas hold 13 zones in total.
  EXPECT_EQ(zones, 13);
  // The saved project carries the solutions.
  const json described = json::parse(Run({"export-json", saved}).out);
  EXPECT_TRUE(described["areas"][4]["zones"][1].contains("solution"));

  // --area B limits the text output to that area alone.
  const auto text = Run({"optimize", Example("warehouse"), "--area", "B"});
  ASSERT_EQ(text.status, kExitOk) << text.err;
  EXPECT_NE(text.out.find("Area B: 160.00 ft x 300.00 ft"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Area A"), std::string::npos);
}

// Two threads share the warehouse's zones out; the saved project (every kept solution of every
// zone) and the answer are those of one thread, byte for byte.
TEST_F(DesignCommandsTest, OptimizeOnTwoThreadsSavesWhatOneThreadSaves) {
  std::vector<std::string> saved, answers;
  // Runs the same optimization with --jobs 1 and --jobs 2, each saved to its own file.
  for (const char* jobs : {"1", "2"}) {
    const std::string file = Path(std::string("warehouse-jobs") + jobs + ".dia");
    const auto run = Run({"optimize", Example("warehouse"), "--json", "--jobs", jobs, "-o", file});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    answers.push_back(run.out);
    saved.push_back(ReadBytes(file));
  }
  EXPECT_FALSE(saved[0].empty());
  // EXPECT_TRUE on == avoids printing two binary files when they differ.
  EXPECT_TRUE(saved[0] == saved[1]) << "the saved projects differ";
  EXPECT_EQ(answers[0], answers[1]);
}

TEST_F(DesignCommandsTest, OptimizeConcreteFilledAndSiExamples) {
  const auto office = Run({"optimize", Example("office-floor"), "--json"});
  ASSERT_EQ(office.status, kExitOk) << office.err;
  const json answer = json::parse(office.out);
  // Every office-floor zone is optimized with zero uplift.
  for (const json& zone : answer["areas"][0]["zones"]) {
    EXPECT_EQ(zone["outcome"], "optimized");
    EXPECT_EQ(zone["uplift"], 0.0);
  }
  const auto gym = Run({"optimize", Example("school-gym"), "--si"});
  ASSERT_EQ(gym.status, kExitOk) << gym.err;
  EXPECT_NE(gym.out.find("N/mm"), std::string::npos);
  // The SI output of the gym uses N/mm and defines sidelap connectors by count.
  EXPECT_NE(gym.out.find("Sidelap Connectors per Span"), std::string::npos);  // by number
}

// --si, --imperial and --lang of the tool, before or after the command's name, give the same
// output in the chosen units and language; US customary units give another one.
TEST_F(DesignCommandsTest, ToolFlagsBeforeOrAfterTheCommand) {
  const std::string project = Optimized("warehouse");
  struct Case {
    std::vector<std::string> command;
    std::vector<std::string> expected;  // in SI units and German
  };
  const Case cases[] = {
      {{"solutions", project, "--area", "A", "--zone", "1"}, {"Ausnutzung Q", "[N/mm]"}},
      {{"zone-table", project, "--area", "A", "--zone", "2", "--cols", "span:1500:1800:300"},
       {"Schubtragfähigkeit [N/mm]", "1800 mm", "mm"}},
      {{"optimize", project, "--area", "E"}, {"Feld E: 30,48 m x 36,58 m", "Schubfluss Q"}},
      {{"deflection", project, "--area", "A"}, {"2580,6 mm²", "8,2 N/mm"}},
      {{"export-json", project}, {"\"units\": \"SI\""}},
      {{"new"}, {"\"units\": \"SI\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command[0]);
    // Tool options placed before the command name.
    std::vector<std::string> before = {"--si", "--lang", "DE"};
    before.insert(before.end(), c.command.begin(), c.command.end());
    std::vector<std::string> after = c.command;
    // The same options placed after, in another order.
    after.insert(after.end(), {"--lang", "DE", "--si"});
    const auto first = Run(before);
    const auto second = Run(after);
    ASSERT_EQ(first.status, kExitOk) << first.err;
    ASSERT_EQ(second.status, kExitOk) << second.err;
    EXPECT_EQ(first.out, second.out);
    for (const std::string& text : c.expected) {
      EXPECT_NE(first.out.find(text), std::string::npos) << text << "\n" << first.out;
    }
    // Only --imperial is added, with no --lang, so the default language is used. The output must
    // differ and contain no SI unit.
    std::vector<std::string> imperial = c.command;
    imperial.push_back("--imperial");
    const auto us = Run(imperial);
    ASSERT_EQ(us.status, kExitOk) << us.err;
    EXPECT_NE(us.out, first.out);
    EXPECT_EQ(us.out.find("N/mm"), std::string::npos) << us.out;
  }
  // An unknown language code is a usage failure whose message names the problem.
  const auto unknown = Run({"solutions", project, "--area", "A", "--zone", "1", "--lang", "XX"});
  EXPECT_EQ(unknown.status, kExitFailure);
  EXPECT_NE(unknown.err.find("unknown language"), std::string::npos) << unknown.err;
}

TEST_F(DesignCommandsTest, ShowUsesTheLanguageAndUnits) {
  const std::string project = Optimized("warehouse");
  const auto german = Run({"show", project, "--lang", "DE"});
  ASSERT_EQ(german.status, kExitOk) << german.err;
  EXPECT_NE(german.out.find("Schubfluss Q"), std::string::npos);
  // --lang alone keeps the imperial units, so German labels appear beside plf values.
  EXPECT_NE(german.out.find("620 plf"), std::string::npos);
  const auto si = Run({"show", project, "--si"});
  ASSERT_EQ(si.status, kExitOk) << si.err;
  EXPECT_NE(si.out.find("Diaphragm Shear Q"), std::string::npos);
  // 40 ft is 12.192 m, printed with two decimals.
  EXPECT_NE(si.out.find("12.19 m"), std::string::npos);  // 40 ft
  EXPECT_EQ(Run({"show", project, "--lang", "XX"}).status, kExitFailure);
}

// A zone no run has designed says so; only a run that found nothing may say that nothing is
// admissible, and a file does not keep that.
TEST_F(DesignCommandsTest, ShowSaysAZoneWithoutRunIsNotDesignedYet) {
  // The project is built but not optimized, so every zone is undesigned in each of three
  // languages.
  const std::string project = Example("warehouse");
  const struct {
    const char* Lang;
    const char* NotDesigned;
    const char* NoSolution;
  } cases[] = {{"EN", "Not designed yet", "No admissible"},
               {"DE", "Noch nicht bemessen", "Für diese Zone"},
               {"FR", "Pas encore dimensionnée", "Aucune solution"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    const auto shown = Run({"show", project, "--lang", c.Lang});
    ASSERT_EQ(shown.status, kExitOk) << shown.err;
    // The text is split over the fastener rows as in the window; its words are all there.
    std::string words = c.NotDesigned;
    // Checks the text before each blank, then drops it along with the blank. "Not designed yet"
    // checks "Not" and "designed", and the last word is checked after the loop.
    for (std::size_t blank = words.find(' '); blank != std::string::npos; blank = words.find(' ')) {
      EXPECT_NE(shown.out.find(words.substr(0, blank)), std::string::npos) << shown.out;
      words = words.substr(blank + 1);
    }
    EXPECT_NE(shown.out.find(words), std::string::npos) << shown.out;
    // The no-admissible text must not appear, because no optimization has run.
    EXPECT_EQ(shown.out.find(c.NoSolution), std::string::npos) << shown.out;
  }
  // Designed zones show their configuration instead.
  const auto designed = Run({"show", Optimized("warehouse")});
  ASSERT_EQ(designed.status, kExitOk) << designed.err;
  EXPECT_EQ(designed.out.find("Not designed"), std::string::npos) << designed.out;
}

// Runs the built tool, which reads the databases of its own folder; the exit status and stdout.
std::pair<int, std::string> RunInstalled(const std::vector<std::string>& args) {
  std::string command = std::string("\"") + VZDIA_CLI_BINARY + "\"";
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string output;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  // WEXITSTATUS is valid only when WIFEXITED holds; otherwise -1 is returned.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Every label of the readable outputs comes from the locale database: each English label below
// appears in the English output and none remains in the German one.
TEST_F(DesignCommandsTest, ReadableOutputsHaveNoEnglishLabelsInGerman) {
  // Each case runs once with EN-US and once with DE-DE. Every listed English label must appear in
  // the English output and be absent from the German one, and the German label must appear.
  const std::string project = Optimized("warehouse");
  struct Case {
    std::vector<std::string> command;
    std::vector<std::string> english;  // labels of the English output
    std::string german;                // a German label of the same output
  };
  const Case cases[] = {
      {{"calc", "--text", ExamplePath("steel-deck-calc.json")},
       {"SDI diaphragm design", "\nShear\n", "\nUplift\n", "\nChecks\n", "Fastener strengths",
        "Sidelap gauge range", "SDI sidelap spacing", " required ", " per span (", " spacing)",
        "minimum spacing", "not relevant", "Result:"},
       "Tragfähigkeit der Verbindungsmittel"},
      {{"info", project},
       {"relevant loads",
        "job size",
        "labor type",
        "Cost location",
        "Sidelap connectors defined by",
        "Factors:",
        "Deck:",
        "Plan: max. length",
        "max. width",
        "CAD background: none",
        " at (",
        "zones along",
        "panel width",
        "Support:",
        " thick\n",
        "Sidelap connectors tried",
        " step ",
        ": length ",
        ", shear ",
        "net uplift",
        "Configuration:",
        ", pattern ",
        "frame fastener",
        "sidelap connector",
        "Design shear ",
        "design uplift",
        "    Cost ",
        "best solution",
        ", ratio ",
        "Other solutions",
        "Total cost of the area",
        "Total cost:"},
       "Kostenstandort"},
      {{"deflection", project, "--area", "A"},
       {"Chord angle area A", "Moment of inertia I", "Seismic", "Line load W", "Flange deflection",
        "Web deflection", "Total deflection"},
       "Linienlast W"},
      {{"optimize", project, "--area", "A"}, {" zones\n", "Total:"}, "Summe:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command[0]);
    std::vector<std::string> english = c.command;
    english.insert(english.end(), {"--lang", "EN-US"});
    std::vector<std::string> german = c.command;
    german.insert(german.end(), {"--lang", "DE-DE"});
    const auto [enStatus, en] = RunInstalled(english);
    const auto [deStatus, de] = RunInstalled(german);
    ASSERT_EQ(enStatus, kExitOk) << en;
    ASSERT_EQ(deStatus, kExitOk) << de;
    for (const std::string& label : c.english) {
      EXPECT_NE(en.find(label), std::string::npos) << label << "\n" << en;
      // Labels are matched as substrings, so the entries with leading spaces or newlines avoid
      // matching inside other words.
      EXPECT_EQ(de.find(label), std::string::npos) << label << "\n" << de;
    }
    EXPECT_NE(de.find(c.german), std::string::npos) << de;
  }
}

TEST_F(DesignCommandsTest, SolutionsAndChoose) {
  const std::string project = Optimized("warehouse");
  // Lists zone 1 of area A; "\n1 " expects a row numbered 1 at the start of a line.
  const auto list = Run({"solutions", project, "--area", "A", "--zone", "1"});
  ASSERT_EQ(list.status, kExitOk) << list.err;
  EXPECT_NE(list.out.find("Utilization Q"), std::string::npos);
  EXPECT_NE(list.out.find("\n1 "), std::string::npos);

  const std::string chosen = Path("chosen.dia");
  ASSERT_EQ(Run({"choose", project, "--area", "A", "--zone", "1", "--solution", "3", "-o", chosen})
                .status,
            kExitOk);
  const json solution =
      json::parse(Run({"export-json", chosen}).out)["areas"][0]["zones"][0]["solution"];
  // A chosen non-best solution may cost more than the best, so costIndex is at least 1.
  EXPECT_GE(solution["costIndex"].get<double>(), 1.0);

  const std::string back = Path("back.dia");
  // --best switches back to the cheapest solution, whose costIndex is exactly 1.0.
  ASSERT_EQ(Run({"choose", chosen, "--area", "A", "--zone", "1", "--best", "-o", back}).status,
            kExitOk);
  EXPECT_EQ(
      json::parse(Run({"export-json", back}).out)["areas"][0]["zones"][0]["solution"]["costIndex"],
      1.0);

  // A solution number beyond the list fails and names the number.
  const auto tooFar =
      Run({"choose", project, "--area", "A", "--zone", "1", "--solution", "99", "-o", back});
  EXPECT_EQ(tooFar.status, kExitFailure);
  EXPECT_NE(tooFar.err.find("no solution 99"), std::string::npos);
  // A project never optimized has no solutions to list, so this fails.
  const auto unsolved = Run({"solutions", Example("warehouse"), "--area", "A", "--zone", "1"});
  EXPECT_EQ(unsolved.status, kExitFailure);
}

TEST_F(DesignCommandsTest, AreaAndZoneSelection) {
  const std::string project = Example("warehouse");
  // The warehouse has areas A to E, so F is rejected with that range in the message.
  const auto badArea = Run({"optimize", project, "--area", "F"});
  EXPECT_EQ(badArea.status, kExitFailure);
  EXPECT_NE(badArea.err.find("areas A to E"), std::string::npos) << badArea.err;
  // Area D has two zones, so zone 3 is rejected.
  const auto badZone = Run({"solutions", project, "--area", "D", "--zone", "3"});
  EXPECT_EQ(badZone.status, kExitFailure);
  EXPECT_NE(badZone.err.find("zones 1 to 2"), std::string::npos) << badZone.err;
  const auto missing = Run({"show", Path("missing.dia")});
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_NE(missing.err.find("missing.dia"), std::string::npos);
}

TEST_F(DesignCommandsTest, ZoneTableWithExports) {
  const std::string project = Optimized("warehouse");
  const std::string csv = Path("table.csv");
  // A range is kind:from:to:step. Span 3 to 8 in steps of 0.5 gives 11 columns; spacing 3 to 36 in
  // steps of 3 gives 12 rows.
  const auto run = Run({"zone-table", project, "--area", "A", "--zone", "2", "--cols",
                        "span:3:8:0.5", "--rows", "spacing:3:36:3", "--csv", csv});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::string text = ReadBytes(csv);
  // CSV lines end in "\r\n", so counting '\n' counts lines: one header plus 12 rows is 13.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);  // header + 12 spacings
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "Design Shear [plf],3.00 ft,3.50 ft,4.00 ft,4.50 ft,5.00 ft,5.50 ft,6.00 ft,6.50 "
            "ft,7.00 ft,7.50 ft,8.00 ft");

  const std::string xlsx = Path("table.xlsx");
  const auto gauges = Run({"zone-table", project, "--area", "A", "--zone", "2", "--cols",
                           "gauge:16:22", "--rows", "connector", "--xlsx", xlsx});
  ASSERT_EQ(gauges.status, kExitOk) << gauges.err;
  EXPECT_NE(gauges.out.find("22 ga"), std::string::npos);
  // An .xlsx file is a ZIP archive, which starts with "PK".
  EXPECT_EQ(ReadBytes(xlsx).substr(0, 2), "PK");

  // Long spans buckle: their cells carry the mark and the note follows the table, in the
  // output and in the file.
  const std::string marked = Path("marked.csv");
  // Span 3 to 24 in steps of 21 gives just the columns 3 and 24, with one row at spacing 6.
  const auto buckling = Run({"zone-table", project, "--area", "A", "--zone", "2", "--cols",
                             "span:3:24:21", "--rows", "spacing:6:6:1", "--csv", marked});
  ASSERT_EQ(buckling.status, kExitOk) << buckling.err;
  // The last 25 characters are the note "* panel buckling governs" with its newline.
  EXPECT_EQ(buckling.out.substr(buckling.out.size() - 25), "* panel buckling governs\n");
  const std::string markedText = ReadBytes(marked);
  // Skips the header line and its two-character "\r\n" to reach the only data row.
  const std::size_t rowStart = markedText.find("\r\n") + 2;
  const std::string row = markedText.substr(rowStart, markedText.find("\r\n", rowStart) - rowStart);
  EXPECT_EQ(std::count(row.begin(), row.end(), '*'), 1) << row;  // 24 ft, not 3 ft
  EXPECT_EQ(row.back(), '*') << row;
  // The file ends with the marked row, a blank line, and the note, all with "\r\n".
  EXPECT_TRUE(markedText.ends_with("*\r\n\r\n* panel buckling governs\r\n")) << markedText;

  // 3 to 100 in steps of 0.5 is 195 columns; with 20 rows that is 3900 cells, and the refusal's
  // message contains 2500.
  const auto huge = Run({"zone-table", project, "--area", "A", "--zone", "2", "--cols",
                         "span:3:100:0.5", "--rows", "count:1:20:1"});
  EXPECT_EQ(huge.status, kExitFailure);
  EXPECT_NE(huge.err.find("2500"), std::string::npos) << huge.err;

  const auto badKind =
      Run({"zone-table", project, "--area", "A", "--zone", "2", "--cols", "width:1:2:1"});
  // width is not a kind; the error lists the accepted kinds.
  EXPECT_EQ(badKind.status, kExitFailure);
  EXPECT_NE(badKind.err.find("the kinds are"), std::string::npos);
}

// load-table with --area and --zone is the zone table of a project file, as zone-table; without
// them it reads a JSON document.
TEST_F(DesignCommandsTest, LoadTableOfAZoneOrFromADocument) {
  const std::string project = Optimized("warehouse");
  const std::vector<std::string> table = {project, "--area", "A",          "--zone",
                                          "2",     "--rows", "count:1:3:1"};
  std::vector<std::string> loadTable = {"load-table"}, zoneTable = {"zone-table"};
  loadTable.insert(loadTable.end(), table.begin(), table.end());
  zoneTable.insert(zoneTable.end(), table.begin(), table.end());
  const std::string csv = Path("zone.csv");
  loadTable.insert(loadTable.end(), {"--csv", csv});
  // With --area and --zone, load-table must print exactly what zone-table prints, starting with
  // the zone heading.
  const auto zone = Run(loadTable);
  ASSERT_EQ(zone.status, kExitOk) << zone.err;
  EXPECT_EQ(zone.out.substr(0, zone.out.find('\n')), "Area A, Zone 2");
  EXPECT_EQ(zone.out, Run(zoneTable).out);
  const std::string rows = ReadBytes(csv);
  // count 1 to 3 gives 3 rows; with the header that is 4 lines.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 4);  // header and 3 rows

  // Without --area and --zone the argument is a JSON document, and the example has 4 columns.
  const auto document = Run({"load-table", ExamplePath("load-table.json")});
  ASSERT_EQ(document.status, kExitOk) << document.err;
  EXPECT_EQ(json::parse(document.out)["ColCount"], 4);

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case failures[] = {
      {{"load-table", project, "--cols", "span:3:4:1"}, kExitFailure, "needs the project FILE"},
      {{"load-table", "--area", "A", "--zone", "2"}, kExitFailure, "needs the project FILE"},
      {{"load-table", project, "--zone", "2"}, kExitFailure, "--area and --zone"},
      {{"load-table", project}, kExitBadDocument, "give --area and --zone"},
      {{"zone-table", project, "--area", "A"}, kExitFailure, "--zone is required"},
  };
  // Every failure leaves stdout empty and names its problem on stderr.
  for (const Case& c : failures) {
    const auto run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(DesignCommandsTest, DeflectionOfAnArea) {
  const std::string project = Optimized("warehouse");
  const std::string saved = Path("deflection.dia");
  // Sets a chord area of 4 and a wind line load of 600, and saves the project.
  const auto run = Run(
      {"deflection", project, "--area", "A", "--chord-area", "4", "--wind", "600", "-o", saved});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.out.find("4.000 in.²"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("600 plf"), std::string::npos);
  // " - " must be absent: after optimization every deflection value can be formed.
  EXPECT_EQ(run.out.find(" - "), std::string::npos) << run.out;
  const json area = json::parse(Run({"export-json", saved}).out)["areas"][0];
  EXPECT_EQ(area["windLineLoad"], 600.0);
  // The seismic line load was not given, so it keeps its stored 310.
  EXPECT_EQ(area["seismicLineLoad"], 310.0);  // kept

  // Before an optimization the web deflections cannot be formed.
  const auto unsolved = Run({"deflection", Example("warehouse"), "--area", "A"});
  ASSERT_EQ(unsolved.status, kExitOk);
  EXPECT_NE(unsolved.out.find("Web deflection     -"), std::string::npos) << unsolved.out;
  EXPECT_NE(unsolved.err.find("note:"), std::string::npos);
}

}  // namespace
}  // namespace vzdia::cli
