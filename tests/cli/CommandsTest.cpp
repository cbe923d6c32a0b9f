/*
 * Tests the command-line tool's JSON commands calc, optimize-zone and load-table by running them
 * through RunTool with a document on stdin or a file path, then checking stdout, stderr and the
 * exit status. Edited derives each case from an example document by applying JSON-pointer edits in
 * order, so a case differs from the example only in the fields it names. A bad document gives one
 * stderr line naming the field. An engine failure gives a JSON error object on stdout. Later tests
 * cover input from a file or stdin, usage errors, the built binary run through popen, and which
 * commands the project program holds compared with the launcher.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/DesignVerdict.h"
#include "cli/Command.h"
#include "cli/CommandNames.h"
#include "cli/Commands.h"
#include "cli/EngineJson.h"
#include "cli/OutputContext.h"
#include "cli/JsonWriter.h"
#include "CliTestSupport.h"

namespace vzdia::cli {
namespace {

using nlohmann::json;
using test::ExamplePath;
using test::LoadExample;
using test::RunTool;

// A change to an example document: replace the value at a JSON pointer, or remove it.
struct TEdit {
  // JSON pointer text such as "/input/Span". When removing, its last token is the member erased
  // from the parent.
  const char* pointer;
  json value;
  // When true, value is ignored and the addressed member is deleted instead of replaced.
  bool remove = false;
};

// The document is taken by value, so the example stays untouched. Edits apply in order, so a later
// edit sees the result of an earlier one, as "matching" followed by further edits does below.
json Edited(json document, const std::vector<TEdit>& edits) {
  for (const auto& edit : edits) {
    const json::json_pointer pointer(edit.pointer);
    if (edit.remove) {
      // A pointer cannot erase its own target, so the erase goes through the parent and uses the
      // last token as the key. For example, "/input" erases member "input" from the root object.
      document[pointer.parent_pointer()].erase(pointer.back());
    } else {
      // Assigning through a pointer creates members that do not exist yet. This is how a
      // misspelled member such as "Dpeth" can be added to test the unknown-member error.
      document[pointer] = edit.value;
    }
  }
  return document;
}

class CalcCommandTest : public ::testing::Test {
 protected:
  json example_ = LoadExample("steel-deck-calc.json");

  // Runs calc and records a failure unless it exits OK with empty stderr. It returns the "result"
  // member; at() throws if the output has no such member.
  json CalcResult(const json& document) {
    const auto run = RunTool({"calc"}, document);
    EXPECT_EQ(run.status, kExitOk) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    return json::parse(run.out).at("result");
  }
};

TEST_F(CalcCommandTest, ExampleDesignIsCalculatedFromTheDocumentsRecords) {
  const json result = CalcResult(example_);
  // Thickness of the example's 20 gauge panel in inches, matching the text output "t = 0.0358
  // in.". For example, K2 = 29500 * 0.0358 = 1056.1.
  const double t = 0.0358;
  EXPECT_TRUE(result["IsOk"].get<bool>());
  EXPECT_FALSE(result["HasSettingFailure"].get<bool>());
  EXPECT_EQ(result["DiaphragmShear"], 450.0);
  EXPECT_EQ(result["NetUplift"], 25.0);
  EXPECT_DOUBLE_EQ(result["K2"].get<double>(), 29500 * t);
  EXPECT_DOUBLE_EQ(result["Qf"].get<double>(), 55 * t * (1 - 2 * t));  // strength equation 10
  EXPECT_DOUBLE_EQ(result["Qs"].get<double>(), 115 * 0.19 * t);        // strength equation 15
  EXPECT_EQ(result["n_s"], 12.0);
  // The nominal strength must be the smallest of the three strengths Sne, Sni and Snc.
  EXPECT_EQ(result["Sn"], std::min({result["Sne"].get<double>(), result["Sni"].get<double>(),
                                    result["Snc"].get<double>()}));
  EXPECT_EQ(result["MinSidelapSpacing"], 12.0);  // from the 20 gauge scope row
  EXPECT_FALSE(result["CorrelationUsed"].get<bool>());
  EXPECT_GT(result["DesignShear"].get<double>(), 450.0);
}

TEST_F(CalcCommandTest, LookupRowsReachTheCalculation) {
  // The first correlation row is for 22 gauge; moved to 20 gauge it matches the example.
  const json matching = Edited(example_, {{"/correlationRows/0/PanelThicknessGauge", 20}});
  const struct {
    const char* name;
    json document;
    bool correlationUsed;
    double minSidelapSpacing;
  } cases[] = {
      {"as given", example_, false, 12.0},
      {"matching correlation row", matching, true, 12.0},
      {"millimetre columns that do not hold 6.35 mm",
       Edited(matching,
              {{"/imperialUnits", false}, {"/correlationRows/0/SupportThicknessFromMM", 7.0}}),
       false, 12.0},
      {"millimetre columns that hold 6.35 mm", Edited(matching, {{"/imperialUnits", false}}), true,
       12.0},
      {"no correlation rows", Edited(matching, {{"/correlationRows", {}, true}}), false, 12.0},
      {"no scope rows", Edited(example_, {{"/sdiScopeRows", {}, true}}), false, 0.0},
  };
  // Each case runs calc separately. Only CorrelationUsed and the minimum sidelap spacing vary;
  // with no scope rows the spacing falls to 0.
  for (const auto& c : cases) {
    // Labels any failure inside this iteration with the case name.
    SCOPED_TRACE(c.name);
    const json result = CalcResult(c.document);
    EXPECT_EQ(result["CorrelationUsed"].get<bool>(), c.correlationUsed);
    EXPECT_EQ(result["MinSidelapSpacing"].get<double>(), c.minSidelapSpacing);
    // Qf and the factor are taken from the row only when it applied. A row value of 1180 lb
    // appears as 1.18 kip.
    if (c.correlationUsed) {
      EXPECT_EQ(result["Qf"], 1.18);  // the row's Q_f in lb, in kip
      EXPECT_EQ(result["CorrelationFactor"], 0.95);
    }
  }
}

// An unsupported construction is not an error: calc exits OK and writes a null result. The exact
// text also pins the two-space indentation and the trailing newline.
TEST_F(CalcCommandTest, NoResultForAnUnknownConstructionIsNull) {
  const auto run = RunTool({"calc"}, Edited(example_, {{"/input/Construction", 2}}));
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out, "{\n  \"result\": null\n}\n");
}

// 0.1 + 0.2 is 0.30000000000000004, not 0.3, so it exercises the case where the shortest text that
// reads back exactly needs 17 digits.
TEST_F(CalcCommandTest, NumbersPassThroughBitExactly) {
  const double shear = 0.1 + 0.2;
  json document = Edited(example_, {{"/input/DiaphragmShear", 0}});
  std::ostringstream text;
  // The edited document is re-parsed as TJsonOut and written with the tool's own WriteJson, so the
  // input text carries the number as the tool itself formats it.
  TJsonOut ordered = TJsonOut::parse(document.dump());
  ordered["input"]["DiaphragmShear"] = shear;
  WriteJson(text, ordered);
  const auto run = RunTool({"calc"}, text.str());
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // Checks the printed digits directly, since a parse-and-compare alone would not show how the
  // number was written.
  EXPECT_NE(run.out.find("\"DiaphragmShear\": 0.30000000000000004"), std::string::npos);
  const double back = json::parse(run.out)["result"]["DiaphragmShear"].get<double>();
  // Compares bit patterns, so even a difference in the last bit of the double fails the test.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(shear));

  // The string "Infinity" is accepted as a number and echoed back as the same string. An infinite
  // shear makes IsOk false.
  const json infinite = CalcResult(Edited(example_, {{"/input/DiaphragmShear", "Infinity"}}));
  EXPECT_EQ(infinite["DiaphragmShear"], "Infinity");
  EXPECT_FALSE(infinite["IsOk"].get<bool>());
}

// Every case breaks one field. The expected stderr is exactly the message plus a newline, and
// stdout stays empty. Paths join members with dots and put array indexes in brackets:
// "/input/SafetyFactors/Sets/1/DeckType" is reported as "input.SafetyFactors.Sets[1].DeckType".
// Range checks reject 300 for a 0–255 integer and both 70000 and -1 for a 0–65535 count.
TEST(BadDocument, OneLineNamingTheFieldAndExitStatus2) {
  const json calc = LoadExample("steel-deck-calc.json");
  const json zone = LoadExample("optimize-zone.json");
  const json table = LoadExample("load-table.json");
  const struct {
    const char* command;
    json document;
    const char* message;
  } cases[] = {
      {"calc", Edited(calc, {{"/input/Panel/Depth", "deep"}}),
       "input.Panel.Depth: expected a number"},
      {"calc", Edited(calc, {{"/input/Construction", 300}}),
       "input.Construction: expected an integer from 0 to 255"},
      {"calc", Edited(calc, {{"/input/Pattern/A", 1.5}}), "input.Pattern.A: expected an integer"},
      {"calc", Edited(calc, {{"/input/SidelapFastener/Nestable", 1}}),
       "input.SidelapFastener.Nestable: expected true or false"},
      {"calc", Edited(calc, {{"/input/Panel/PanelType", 15}}),
       "input.Panel.PanelType: expected a string"},
      {"calc", Edited(calc, {{"/input/Panel/Dpeth", 1.5}}), "input.Panel.Dpeth: unknown member"},
      {"calc", Edited(calc, {{"/input/Panel", json::array()}}), "input.Panel: expected an object"},
      {"calc", Edited(calc, {{"/input", {}, true}}), "input: required"},
      {"calc", Edited(calc, {{"/input/SafetyFactors/Sets/1/DeckType", 2}}),
       "input.SafetyFactors.Sets[1].DeckType: expected an integer from 0 to 1"},
      {"calc", Edited(calc, {{"/correlationRows/1/Q_f", "1420 lb"}}),
       "correlationRows[1].Q_f: expected a number"},
      {"calc", Edited(calc, {{"/sdiScopeRows", json::object()}}),
       "sdiScopeRows: expected an array"},
      {"calc", Edited(calc, {{"/imperialUnits", "yes"}}), "imperialUnits: expected true or false"},
      {"calc", json::array(), "document: expected an object"},
      {"optimize-zone", Edited(zone, {{"/params/sidelapCounts/0", 70000}}),
       "params.sidelapCounts[0]: expected an integer from 0 to 65535"},
      {"optimize-zone", Edited(zone, {{"/params/sidelapCounts/0", -1}}),
       "params.sidelapCounts[0]: expected an integer from 0 to 65535"},
      {"optimize-zone", Edited(zone, {{"/estimator", {}, true}}), "estimator: required"},
      {"optimize-zone", Edited(zone, {{"/estimator/deckCosts/1/Gauge", "20"}}),
       "estimator.deckCosts[1].Gauge: expected an integer"},
      {"optimize-zone", Edited(zone, {{"/params/patterns/1/N", nullptr}}),
       "params.patterns[1].N: expected a number"},
      {"load-table", Edited(table, {{"/axes/thicknesses", json::array({{{"Thickness", "t"}}})}}),
       "axes.thicknesses[0].Thickness: expected a number"},
      {"load-table", Edited(table, {{"/RowParam", {}, true}}), "RowParam: required"},
  };
  // The message is streamed into the status check so a wrong status shows which case failed.
  for (const auto& c : cases) {
    const auto run = RunTool({c.command}, c.document);
    EXPECT_EQ(run.status, kExitBadDocument) << c.message;
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
    EXPECT_EQ(run.out, "");
  }

  // A truncated document fails in the parser rather than in field checking, but it still exits as
  // a bad document.
  const auto syntax = RunTool({"calc"}, std::string("{\"input\": "));
  EXPECT_EQ(syntax.status, kExitBadDocument);
  // rfind with position 0 tests only whether the text starts with the prefix; the parser's detail
  // may follow.
  EXPECT_EQ(syntax.err.rfind("document: parse error", 0), 0u) << syntax.err;
  // Exactly one newline means the parser's message stays on a single line, like the field errors.
  EXPECT_EQ(std::count(syntax.err.begin(), syntax.err.end(), '\n'), 1);
}

// Engine failures exit with kExitEngineError and an empty stderr. Stdout holds {"error": {"class",
// "message"}}. Span 0 divides by zero; a NaN moment and the unknown fastener id 99 both raise an
// invalid operation.
TEST(EngineError, ReportedAsJsonWithExitStatus3) {
  const json calc = LoadExample("steel-deck-calc.json");
  const json zone = LoadExample("optimize-zone.json");
  const json table = LoadExample("load-table.json");
  const struct {
    const char* command;
    json document;
    const char* errorClass;
    const char* message;
  } cases[] = {
      {"calc", Edited(calc, {{"/input/Span", 0}}), "EZeroDivide",
       "Floating point division by zero"},
      {"calc", Edited(calc, {{"/input/PanelMoment", "NaN"}}), "EInvalidOp",
       "Invalid floating point operation"},
      {"calc", Edited(calc, {{"/input/FrameFastener/EqFastStrength_ID", 99}}), "EInvalidOp",
       "Invalid floating point operation"},
      // Admissible configurations without a deck price cost NaN; comparing two of them fails.
      {"optimize-zone", Edited(zone, {{"/estimator/deckCosts", json::array()}}), "EInvalidOp",
       "Invalid floating point operation"},
      {"load-table", Edited(table, {{"/RowParam", 0}}), "Exception",
       "Same parameter for columns and rows"},
      {"load-table", Edited(table, {{"/ColParam", 2}}), "Exception",
       "Invalid combination of parameters"},
  };
  for (const auto& c : cases) {
    const auto run = RunTool({c.command}, c.document);
    EXPECT_EQ(run.status, kExitEngineError) << c.command << " " << c.errorClass << run.err;
    EXPECT_EQ(run.err, "");
    // The expected object is compared as parsed JSON, so whitespace and member order in the output
    // do not matter.
    const json expected = {{"error", {{"class", c.errorClass}, {"message", c.message}}}};
    EXPECT_EQ(json::parse(run.out), expected) << run.out;
  }
}

// IsOk must agree with DesignVerdict on the result read back from the JSON, and with the text
// output's verdict line. True matches Ok, false matches not Ok, and null matches Invalid.
TEST(CalcJson, VerdictIsTheOneTheOtherOutputsShow) {
  const json calc = LoadExample("steel-deck-calc.json");
  const struct {
    const char* name;
    json document;
    json ok;  // true, false, or null where the verdict is "-"
    const char* textVerdict;
  } cases[] = {
      {"passing", calc, true, "Result: OK\n"},
      {"shear above strength", Edited(calc, {{"/input/DiaphragmShear", 900}}), false,
       "Result: NOT OK\n"},
      // No shear, so no interaction; the uplift check compares a value that is not a number.
      {"uplift not a number",
       Edited(calc, {{"/input/DiaphragmShear", 0}, {"/input/NetUplift", "NaN"}}), nullptr,
       "Result: -\n"},
  };
  for (const auto& c : cases) {
    const auto run = RunTool({"calc"}, c.document);
    ASSERT_EQ(run.status, kExitOk) << c.name << ": " << run.out << run.err;
    const json result = json::parse(run.out).at("result");
    EXPECT_EQ(result.at("IsOk"), c.ok) << c.name;
    // ReadResult rebuilds the engine result from the JSON output, so the verdict is computed from
    // what calc wrote rather than from a separate run.
    const auto reread = ReadResult(TJsonNode(result));
    ASSERT_NE(reread, nullptr);
    const TVerdict verdict = DesignVerdict(reread.get());
    // A null IsOk and an Invalid verdict must occur together, in both directions.
    EXPECT_EQ(result.at("IsOk").is_null(), verdict == TVerdict::Invalid) << c.name;
    if (!result.at("IsOk").is_null()) {
      EXPECT_EQ(result.at("IsOk").get<bool>(), verdict == TVerdict::Ok) << c.name;
    }
    const auto text = RunTool({"calc", "--text"}, c.document);
    EXPECT_NE(text.out.find(c.textVerdict), std::string::npos) << c.name << "\n" << text.out;
  }
  // Reuses the third case to check that a NaN is written as the string "NaN", keeping the output
  // valid JSON.
  const json nan = json::parse(RunTool({"calc"}, cases[2].document).out).at("result");
  EXPECT_EQ(nan.at("NetUplift"), "NaN");
}

// --text prints labelled lines with values formatted to one decimal. A failing shear turns both
// its line and the result to NOT OK. An engine error in text mode goes to stderr as a single
// readable line, with stdout left empty.
TEST(CalcText, ReadableSummaryAndReadableError) {
  const auto run = RunTool({"calc", ExamplePath("steel-deck-calc.json"), "--text"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  for (const char* expected : {"Steel deck, LRFD, Wind loads", "20 ga (t = 0.0358 in.)",
                               "Design shear strength     770.0 plf, required 450.0 plf: OK",
                               "Governing strength        Snc, corner fasteners", "Stiffness G'",
                               "Design uplift strength    258.5 psf, required 25.0 psf: OK",
                               "Interaction utilization", "Result: OK\n"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }

  json failing = LoadExample("steel-deck-calc.json");
  failing["input"]["DiaphragmShear"] = 900;
  const auto fail = RunTool({"calc", "--text"}, failing);
  EXPECT_NE(fail.out.find("required 900.0 plf: NOT OK"), std::string::npos) << fail.out;
  EXPECT_NE(fail.out.find("Result: NOT OK"), std::string::npos);

  // The document already carries the 900 shear. Span 0 adds a division by zero, which must win
  // over the NOT OK result.
  failing["input"]["Span"] = 0;
  const auto error = RunTool({"calc", "--text"}, failing);
  EXPECT_EQ(error.status, kExitEngineError);
  EXPECT_EQ(error.out, "");
  EXPECT_EQ(error.err, "Calculation error (EZeroDivide): Floating point division by zero\n");
}

// combinations is the product of the candidate list sizes, 3 * 2 * 2 * 1 * 4 = 48, with one
// progress call per combination. The example keeps at most 5 solutions, all passing, sorted by
// nondecreasing total cost.
TEST(OptimizeZone, CheapestAdmissibleSolutionsFirst) {
  const json example = LoadExample("optimize-zone.json");
  const auto run = RunTool({"optimize-zone", ExamplePath("optimize-zone.json")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const json answer = json::parse(run.out);
  EXPECT_EQ(answer["combinations"], 3 * 2 * 2 * 1 * 4);
  EXPECT_EQ(answer["progressCalls"], answer["combinations"]);
  const json& solutions = answer["solutions"];
  ASSERT_EQ(solutions.size(), 5u);
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    EXPECT_TRUE(solutions[i]["Result"]["IsOk"].get<bool>());
    if (i > 0) {
      EXPECT_LE(solutions[i - 1]["TotalCost"], solutions[i]["TotalCost"]);
    }
    EXPECT_EQ(solutions[i]["SidelapFastener"], 1);
    const int perSpan = solutions[i]["SidelapsPerSpan"];
    // Spacing is 12 * 6 divided by the connectors per span. For example, 4 per span gives 72 / 4 =
    // 18.
    EXPECT_DOUBLE_EQ(solutions[i]["SidelapSpacing"].get<double>(), 12.0 * 6 / perSpan);
  }

  // MaxSolutions 0 lifts the cap, so more than 5 solutions come back.
  const auto unlimited = RunTool({"optimize-zone"}, Edited(example, {{"/MaxSolutions", 0}}));
  EXPECT_GT(json::parse(unlimited.out)["solutions"].size(), 5u);
}

// With no sidelap counts and no deck costs there are zero combinations. The run still exits OK
// with no progress calls and an empty solution list.
TEST(OptimizeZone, EmptyCandidateListRunsNothing) {
  const json example = LoadExample("optimize-zone.json");
  const auto run =
      RunTool({"optimize-zone"}, Edited(example, {{"/params/sidelapCounts", json::array()},
                                                  {"/estimator/deckCosts", json::array()}}));
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(json::parse(run.out),
            json::parse(R"({"combinations": 0, "progressCalls": 0, "solutions": []})"));
}

// Results are a flat list with the column index running fastest: cell (row, col) is at col + row *
// ColCount. With 4 spans, row 2, column 1 is index 9.
TEST(LoadTable, ResultsInCellOrderWithTheColumnFastest) {
  const json example = LoadExample("load-table.json");
  const auto run = RunTool({"load-table", ExamplePath("load-table.json")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const json answer = json::parse(run.out);
  const json& spans = example["axes"]["spans"];
  const json& counts = example["axes"]["sidelapCounts"];
  ASSERT_EQ(answer["ColCount"], spans.size());
  ASSERT_EQ(answer["RowCount"], counts.size());
  ASSERT_EQ(answer["results"].size(), spans.size() * counts.size());
  for (std::size_t row = 0; row < counts.size(); ++row) {
    for (std::size_t col = 0; col < spans.size(); ++col) {
      const json& cell = answer["results"][col + row * spans.size()];
      // Closer than the SDI minimum spacing of 12 in. the design uses 12 * span / 12 connectors.
      const double span = spans[col];
      const double count = counts[row];
      // n_s is 3 times the connectors per span. When the spacing 12 * span / count drops below 12,
      // the count is replaced by span. For span 6 and count 4, the spacing is 18, so n_s = 12; for
      // count 8, the spacing is 9, so n_s = 3 * 6 = 18.
      EXPECT_EQ(cell["n_s"], 3 * (12 * span / count >= 12 ? count : span));
      EXPECT_DOUBLE_EQ(cell["K2"].get<double>(), 29500 * 0.0358);
      if (col > 0) {  // longer spans are weaker
        EXPECT_LT(cell["DesignShear"],
                  answer["results"][col - 1 + row * spans.size()]["DesignShear"]);
      }
    }
  }

  // Every cell says whether panel buckling governs its design shear: then the design shear is
  // the buckling strength with its factor 0.8, else less than that. Long spans buckle.
  const auto longSpans =
      RunTool({"load-table"}, Edited(example, {{"/axes/spans", json::array({6, 16})}}));
  ASSERT_EQ(longSpans.status, kExitOk) << longSpans.err;
  int governed = 0;
  const json longAnswer = json::parse(longSpans.out);
  for (const json& cell : longAnswer["results"]) {
    ASSERT_TRUE(cell["BucklingGoverns"].is_boolean());
    // The buckling bound as the test forms it: Snb scaled by 1000 and by the factor 0.8.
    const double buckling = 1000 * 0.8 * cell["Snb"].get<double>();
    if (cell["BucklingGoverns"].get<bool>()) {
      ++governed;
      // Compared within 1e-9 because the test's product may round differently from the engine's.
      EXPECT_NEAR(cell["DesignShear"].get<double>(), buckling, 1e-9);
    } else {
      EXPECT_LT(cell["DesignShear"].get<double>(), buckling);
    }
  }
  EXPECT_GT(governed, 0);
  // 2 * counts.size() is the number of cells with two spans, so the bound requires that not every
  // cell is governed by buckling.
  EXPECT_LT(governed, 2 * static_cast<int>(counts.size()));

  // The cell of 6 ft and 4 connectors is the calc example.
  const json calc = json::parse(RunTool({"calc", ExamplePath("steel-deck-calc.json")}).out);
  // Index 1 + 2 * ColCount is row 2, column 1. Its design shear must equal that of the standalone
  // calc run.
  EXPECT_EQ(answer["results"][1 + 2 * spans.size()]["DesignShear"], calc["result"]["DesignShear"]);

  const auto none = RunTool({"load-table"}, Edited(example, {{"/input/Construction", 2}}));
  const json empty = json::parse(none.out);
  // An unsupported construction gives a null in every cell. 16 is the example's 4 by 4 cells.
  EXPECT_EQ(empty["results"], json(std::vector<json>(16, nullptr)));
}

// A path, no argument, and "-" must all give identical output. The file is read in full into a
// string to serve as stdin.
TEST(Tool, InputFromFileOrStdin) {
  std::ifstream file(ExamplePath("steel-deck-calc.json"));
  std::stringstream text;
  text << file.rdbuf();
  const auto fromFile = RunTool({"calc", ExamplePath("steel-deck-calc.json")});
  const auto fromStdin = RunTool({"calc"}, text.str());
  const auto fromDash = RunTool({"calc", "-"}, text.str());
  EXPECT_EQ(fromFile.status, kExitOk);
  EXPECT_EQ(fromFile.out, fromStdin.out);
  EXPECT_EQ(fromFile.out, fromDash.out);

  // An unreadable input path exits with kExitFailure and names the path. This differs from a bad
  // document's status.
  const auto missing = RunTool({"calc", "/nonexistent/zone.json"});
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_NE(missing.err.find("/nonexistent/zone.json: cannot open"), std::string::npos);
  EXPECT_EQ(missing.out, "");
}

// Help exits 0 and names each command. No arguments, an unknown command and an unknown option each
// exit nonzero.
TEST(Tool, UsageErrorsAndHelp) {
  const auto help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* name : {"calc", "optimize-zone", "load-table"}) {
    EXPECT_NE(help.out.find(name), std::string::npos) << name;
  }
  EXPECT_NE(RunTool({}).status, 0);
  EXPECT_NE(RunTool({"frobnicate"}).status, 0);
  EXPECT_NE(RunTool({"calc", "--bogus"}).status, 0);
}

TEST(Tool, SmokeTestOfTheInstalledBinary) {
  // Runs the real executable through a shell. Both paths are quoted so spaces in them survive.
  const std::string command = std::string("\"") + VZDIA_CLI_BINARY + "\" calc --text \"" +
                              ExamplePath("steel-deck-calc.json") + "\"";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // Output is read to EOF before pclose, so the child is never blocked writing to a full pipe.
  // pclose returns the wait status, which is 0 only for a normal exit with status 0.
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0);
  EXPECT_NE(output.find("Result: OK\n"), std::string::npos) << output;
}

// vzdia starts vzdia-project-commands for exactly the project commands; every other command
// (those that paint or go online) and help run in vzdia-commands.
TEST(Tool, TheProjectProgramHasExactlyTheProjectCommands) {
  TOutputContext output;
  std::set<std::string> project, all;
  // Names are gathered into sets so duplicates collapse and order does not matter in the
  // comparisons.
  for (const auto& command : CreateProjectCommands(output)) project.insert(command->Name());
  for (const auto& command : CreateCommands(output)) all.insert(command->Name());
  std::set<std::string> named(kProjectCommandNames.begin(), kProjectCommandNames.end());
  named.insert("optimize-zone");  // the launcher's own, here for its help
  EXPECT_EQ(project, named);
  std::set<std::string> others;
  // set_difference needs sorted ranges, which std::set iteration provides.
  std::set_difference(all.begin(), all.end(), project.begin(), project.end(),
                      std::inserter(others, others.end()));
  EXPECT_EQ(others, (std::set<std::string>{"cad", "plan", "report", "schedule", "update"}));

  struct TCase {
    std::vector<std::string> args;
    std::string_view name;
  };
  // CommandNameOf skips leading options and their values. "--lang DE" is consumed before "info";
  // in "--lang plan report", "plan" is taken as the language, so "report" is the command. With no
  // command the name is empty.
  for (const TCase& c :
       {TCase{{"--si", "--lang", "DE", "info", "x.dia"}, "info"},
        TCase{{"--lang", "plan", "report"}, "report"}, TCase{{"plan", "--lang", "DE"}, "plan"},
        TCase{{"--help"}, ""}, TCase{{}, ""}}) {
    EXPECT_EQ(CommandNameOf(c.args), c.name) << c.name;
  }
}

// Run from a terminal: a project command, a painting command and help, each through the
// program vzdia starts for it.
TEST(Tool, TheLauncherRunsEveryKindOfCommand) {
  // The cases run in order and depend on each other: "new" writes the project that "info" and
  // "plan" then read. The directory is removed at the end.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vzdia-launcher-test";
  std::filesystem::create_directories(dir);
  const std::string vzdia = std::string("\"") + VZDIA_CLI_BINARY + "\" ";
  const std::string project = (dir / "warehouse.dia").string();
  const std::string plan = (dir / "plan.svg").string();
  struct TCase {
    std::string args;
    std::string expected;
  };
  for (const TCase& c :
       {TCase{"new --from \"" + ExamplePath("warehouse.json") + "\" -o \"" + project + "\"", ""},
        TCase{"--si info \"" + project + "\"", "Area A"},
        TCase{"plan \"" + project + "\" -o \"" + plan + "\"", ""}, TCase{"--help", "report"}}) {
    // 2>&1 merges stderr into the captured text, so a failing case prints its diagnostics in the
    // assertion message.
    FILE* pipe = popen((vzdia + c.args + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << c.args << "\n" << output;
    EXPECT_NE(output.find(c.expected), std::string::npos) << c.args << "\n" << output;
  }
  EXPECT_TRUE(std::filesystem::exists(project));
  // The plan file must exist and be non-empty, not merely be created.
  EXPECT_TRUE(std::filesystem::exists(plan) && std::filesystem::file_size(plan) > 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vzdia::cli
