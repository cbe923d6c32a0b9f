/*
 * Checks the writer with numbers made by JsonNumber. Each number is written with WriteJson and
 * read back through ParseDocument and TJsonNode, and must keep its exact bits. Non-finite numbers
 * become strings, formatting uses the shortest form that reads back exactly, and member order and
 * string escapes are kept.
 */
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "app/JsonOutput.h"
#include "app/JsonReader.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Writes one number into a document, renders it as text, parses it and reads it back.
double WriteAndReadBack(double value) {
  TJsonOut document = TJsonOut::object();
  document["value"] = JsonNumber(value);
  std::ostringstream text;
  WriteJson(text, document);
  const nlohmann::json parsed = ParseDocument(text.str());
  return TJsonNode(parsed).Member("value").AsNumber();
}

// Comparing bits catches a lost sign of zero and a change in the last digit.
TEST(NumberRoundTrip, EveryWrittenNumberReadsBackBitExactly) {
  const double values[] = {0.1 + 0.2, 0.1,     1.0 / 3.0, 0.0,      -0.0,
                           5e-324,    DBL_MIN, DBL_MAX,   -DBL_MAX, 1e22,
                           700.0,     2.5e-7,  1e300,     -1.5,     123456789012345678.0,
                           1e-7,      kInf,    -kInf};
  for (double value : values) {
    const double back = WriteAndReadBack(value);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value))
        << FormatNumber(value);
  }
  // NaN never equals itself, so only its kind is checked.
  EXPECT_TRUE(std::isnan(WriteAndReadBack(kNaN)));
}

TEST(FormatNumber, WritesTheShortestRoundTripForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {0.1, "0.1"},
      {700.0, "700"},
      {-0.0, "-0.0"},
      {1e22, "1e+22"},
      {5e-324, "5e-324"},
      {0.0358, "0.0358"},
      {-2.5, "-2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text);
}

TEST(WriteJson, NonFiniteNumbersBecomeStrings) {
  // A JSON number cannot hold these values, so each one must appear in the text as a quoted
  // string.
  TJsonOut document = {{"a", JsonNumber(kNaN)}, {"b", JsonNumber(kInf)}, {"c", JsonNumber(-kInf)}};
  std::ostringstream text;
  WriteJson(text, document);
  EXPECT_EQ(text.str(),
            "{\n  \"a\": \"NaN\",\n  \"b\": \"Infinity\",\n  \"c\": \"-Infinity\"\n}\n");
}

TEST(WriteJson, KeepsMemberOrderAndEscapesStrings) {
  TJsonOut document = TJsonOut::object();
  document["z"] = "say \"hi\"\n";
  document["a"] = TJsonOut::array();
  // An empty array stays on one line, while a non-empty one puts each element on its own line.
  document["m"] = {1, nullptr, true};
  std::ostringstream text;
  WriteJson(text, document);
  EXPECT_EQ(text.str(),
            "{\n  \"z\": \"say \\\"hi\\\"\\n\",\n  \"a\": [],\n  \"m\": [\n    1,\n    null,\n"
            "    true\n  ]\n}\n");
}

}  // namespace
}  // namespace vzdia::cli
