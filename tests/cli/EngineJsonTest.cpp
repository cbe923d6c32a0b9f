/*
 * Tests the conversion between JSON documents and the engine's design records. Each test either
 * reads a record from an example file or from inline JSON, checks selected fields, writes it back
 * and compares. The design input and result tests also read the written JSON again to show that a
 * second read and write change nothing. Missing members read as defaults, explicit nulls read as
 * "no value", and a NaN result field travels as the string "NaN". ExpectContains is a subset
 * check, so written JSON may carry more members than the example it is compared with.
 */
#include <gtest/gtest.h>

#include "cli/EngineJson.h"
#include "CliTestSupport.h"

namespace vzdia::cli {
namespace {

using test::LoadExample;

// Every member of `expected` is in `actual` with the same value (numbers compared as
// doubles, so 2 and 2.0 are equal).
void ExpectContains(const nlohmann::json& actual, const nlohmann::json& expected,
                    const std::string& path = "") {
  // Objects match as subsets: extra members in actual pass, so expected {"a": 2} matches actual
  // {"a": 2.0, "b": 1}. Arrays must match element by element and in length.
  if (expected.is_object()) {
    // An ASSERT in a void helper returns only from this call, so a kind mismatch skips the deeper
    // comparison while the test itself goes on.
    ASSERT_TRUE(actual.is_object()) << path;
    for (const auto& item : expected.items()) {
      // The path grows as ".Panel.s" or "[2]", so a failure names the nested member that differs.
      ASSERT_TRUE(actual.contains(item.key())) << path << "." << item.key();
      ExpectContains(actual[item.key()], item.value(), path + "." + item.key());
    }
  } else if (expected.is_array()) {
    ASSERT_EQ(actual.size(), expected.size()) << path;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ExpectContains(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
    }
  } else if (expected.is_number()) {
    // Checking the kind first keeps get<double> from being called on a string or null, which
    // nlohmann::json rejects with an exception.
    ASSERT_TRUE(actual.is_number()) << path;
    EXPECT_EQ(actual.get<double>(), expected.get<double>()) << path;
  } else {
    // Strings, booleans and null fall through to plain JSON equality.
    EXPECT_EQ(actual, expected) << path;
  }
}

// Dumps and reparses so comparisons see the written values as a reader of the text would, e.g. a
// NaN field comes back as the string "NaN".
nlohmann::json ToPlainJson(const TJsonOut& value) {
  return nlohmann::json::parse(value.dump());
}

TEST(EngineJson, DesignInputReadsEveryFieldAndWritesItBack) {
  const nlohmann::json example = LoadExample("steel-deck-calc.json");
  TRecordStore store;
  // The reread below uses its own fresh store, so it cannot pick up records left in this one.
  const TDiaDesignInput input = ReadDesignInput(TJsonNode(example).Member("input"), store);

  // Asserted before the dereferences below, so a missing record stops the test instead of crashing
  // it.
  ASSERT_NE(input.Panel, nullptr);
  ASSERT_NE(input.Pattern, nullptr);
  ASSERT_NE(input.FrameFastener, nullptr);
  ASSERT_NE(input.SidelapFastener, nullptr);
  ASSERT_NE(input.SafetyFactors, nullptr);
  EXPECT_EQ(input.Panel->s, 8.342);
  EXPECT_EQ(input.Pattern->XEW_2, 0.7778);
  EXPECT_EQ(input.FrameFastener->EqNomTensileRes_ID, 3);
  EXPECT_EQ(input.SidelapFastener->ToGauge, 28);
  EXPECT_EQ(input.SafetyFactors->GetFactor(1, 0, 0), 0.7);
  EXPECT_EQ(input.SafetyFactors->GetFactor(0, 1, 0), 0.55);
  EXPECT_EQ(input.SafetyFactors->GetUpliftFactor(0), 0.6);
  EXPECT_EQ(input.SafetyFactors->GetBucklingFactor(), 0.8);

  const nlohmann::json written = ToPlainJson(DesignInputToJson(input));
  // Sets are written for all four deck and connection types, in the example's order.
  ExpectContains(written, example["input"]);

  // The second write must equal the first, so a read followed by a write keeps everything the
  // writer emits.
  TRecordStore again;
  const TDiaDesignInput reread = ReadDesignInput(TJsonNode(written), again);
  EXPECT_EQ(ToPlainJson(DesignInputToJson(reread)), written);
}

TEST(EngineJson, AbsentRecordsAreNull) {
  // Panel is an explicit null and the other records are absent altogether; both cases read back as
  // nullptr, and integer 6 reads as Span 6.0.
  const nlohmann::json document = nlohmann::json::parse(R"({"Panel": null, "Span": 6})");
  TRecordStore store;
  const TDiaDesignInput input = ReadDesignInput(TJsonNode(document), store);
  EXPECT_EQ(input.Panel, nullptr);
  EXPECT_EQ(input.Pattern, nullptr);
  EXPECT_EQ(input.SafetyFactors, nullptr);
  EXPECT_EQ(input.Span, 6.0);
  // Absent records are written as null members rather than left out.
  const TJsonOut written = DesignInputToJson(input);
  EXPECT_TRUE(written["Panel"].is_null());
  EXPECT_TRUE(written["SafetyFactors"].is_null());
}

TEST(EngineJson, RowValueColumnsKeepNullApartFromMissing) {
  const nlohmann::json document =
      nlohmann::json::parse(R"({"FrameFastener_ID": 3, "MinSidelapSpacing": null, "Q_f": 1180})");
  // Q_s is not in the document, while MinSidelapSpacing is present but null.
  const TVZCRow row = ReadVZCRow(TJsonNode(document));
  EXPECT_EQ(row.FrameFastener_ID, 3);
  EXPECT_FALSE(row.MinSidelapSpacing.has_value());
  EXPECT_EQ(row.Q_s, 0.0);  // missing, not null
  EXPECT_EQ(row.Q_f, 1180.0);
  const TJsonOut written = VZCRowToJson(row);
  // A null column stays null when written, and the missing Q_s is written as its default 0.
  EXPECT_TRUE(written["MinSidelapSpacing"].is_null());
  EXPECT_EQ(written["Q_s"], 0.0);

  // Scope rows follow the same rule: null gives an empty optional.
  const TSDIScopeRow scope = ReadSDIScopeRow(TJsonNode(
      nlohmann::json::parse(R"({"MinSidelapSpacing": null, "Pattern_NumFasteners": 7})")));
  EXPECT_FALSE(scope.MinSidelapSpacing.has_value());
  EXPECT_EQ(scope.Pattern_NumFasteners, 7);
}

TEST(EngineJson, EstimatorRoundTrip) {
  const nlohmann::json example = LoadExample("optimize-zone.json");
  TRSMeansCostEstimator estimator;
  // Fills the existing estimator in place rather than returning a new one.
  ReadEstimator(TJsonNode(example).Member("estimator"), estimator);
  double material = 0;
  double share = 0;
  // Writes into the two out parameters for key 4, and the expected figures come from the example
  // file.
  estimator.GetFrameFastenerCosts(4, material, share);
  EXPECT_EQ(material, 0.18);
  EXPECT_EQ(share, 0.006);
  // Writing the estimator back must reproduce the example's estimator section exactly, not just a
  // subset.
  EXPECT_EQ(ToPlainJson(EstimatorToJson(estimator)), example["estimator"]);
}

TEST(EngineJson, ResultRoundTripKeepsEveryField) {
  // Built by hand: with SDIScopeFailed set, the writer reports IsOk false and HasSettingFailure
  // true.
  TDiaDesignResultSDI result;
  result.DesignShear = 812.5;
  result.SDIScopeFailed = true;
  result.Snc = 1.0999716197641358;
  result.CorrelationUsed = true;
  // NaN cannot be a JSON number, so it must reach the text as "NaN" and read back as NaN.
  result.UtilInter = std::numeric_limits<double>::quiet_NaN();
  result.Lambda = 0.7;
  const nlohmann::json written = ToPlainJson(ResultToJson(&result));
  EXPECT_FALSE(written["IsOk"].get<bool>());
  EXPECT_TRUE(written["HasSettingFailure"].get<bool>());
  EXPECT_EQ(written["UtilInter"], "NaN");

  const auto reread = ReadResult(TJsonNode(written));
  ASSERT_NE(reread, nullptr);
  // Snc carries all 17 significant digits, so equality shows that no precision is lost.
  EXPECT_EQ(reread->Snc, result.Snc);
  EXPECT_TRUE(reread->CorrelationUsed);
  EXPECT_TRUE(std::isnan(reread->UtilInter));
  EXPECT_EQ(ToPlainJson(ResultToJson(reread.get())), written);
  // A null result pointer is written as JSON null.
  EXPECT_TRUE(ResultToJson(nullptr).is_null());
}

}  // namespace
}  // namespace vzdia::cli
