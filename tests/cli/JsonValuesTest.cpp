/*
 * Tests the JSON value layer from both sides. Numbers written with NumberToJson and WriteJson must
 * read back bit-exactly through ParseDocument and TJsonNode, and non-finite values travel as the
 * strings "NaN", "Infinity" and "-Infinity". TJsonNode accessors throw EDocumentError with a
 * dotted path such as "rows[1].a.b". Missing members read as defaults, and a null reads as an
 * empty optional. Parse errors are reported on one line with a position.
 */
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/JsonNode.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Takes the full path: number, document member, text, parse, node accessor. So writer and reader
// are tested as a pair.
double WriteAndReadBack(double value) {
  TJsonOut document = TJsonOut::object();
  document["value"] = NumberToJson(value);
  std::ostringstream text;
  WriteJson(text, document);
  const nlohmann::json parsed = ParseDocument(text.str());
  return TJsonNode(parsed).Member("value").AsNumber();
}

// Bit patterns are compared instead of values, so -0.0 written as 0.0 would fail. NaN is checked
// apart because it never equals itself.
TEST(NumberRoundTrip, EveryWrittenNumberReadsBackBitExactly) {
  // Covers the subnormal 5e-324, the extremes, values needing 17 digits and both infinities.
  const double values[] = {0.1 + 0.2, 0.1,     1.0 / 3.0, 0.0,      -0.0,
                           5e-324,    DBL_MIN, DBL_MAX,   -DBL_MAX, 1e22,
                           700.0,     2.5e-7,  1e300,     -1.5,     123456789012345678.0,
                           1e-7,      kInf,    -kInf};
  for (double value : values) {
    const double back = WriteAndReadBack(value);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value))
        << FormatNumber(value);
  }
  EXPECT_TRUE(std::isnan(WriteAndReadBack(kNaN)));
}

// 700.0 loses its fraction, while -0.0 keeps ".0" so that the sign survives a round trip.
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
  TJsonOut document = {
      {"a", NumberToJson(kNaN)}, {"b", NumberToJson(kInf)}, {"c", NumberToJson(-kInf)}};
  std::ostringstream text;
  WriteJson(text, document);
  // Two-space indents, one member per line and a final newline.
  EXPECT_EQ(text.str(),
            "{\n  \"a\": \"NaN\",\n  \"b\": \"Infinity\",\n  \"c\": \"-Infinity\"\n}\n");
}

// "z" stays before "a", so members keep their insertion order instead of being sorted.
TEST(WriteJson, KeepsMemberOrderAndEscapesStrings) {
  TJsonOut document = TJsonOut::object();
  document["z"] = "say \"hi\"\n";
  document["a"] = TJsonOut::array();
  document["m"] = {1, nullptr, true};
  std::ostringstream text;
  WriteJson(text, document);
  EXPECT_EQ(text.str(),
            "{\n  \"z\": \"say \\\"hi\\\"\\n\",\n  \"a\": [],\n  \"m\": [\n    1,\n    null,\n"
            "    true\n  ]\n}\n");
}

// Reads member "v" of the document with one of the node's accessors.
enum class TAccess { Number, Bool, String, Byte, UInt16, Int32 };

// The value read is thrown away, because only whether the accessor throws matters.
void Access(const TJsonNode& node, TAccess access) {
  switch (access) {
    case TAccess::Number:
      node.AsNumber();
      break;
    case TAccess::Bool:
      node.AsBool();
      break;
    case TAccess::String:
      node.AsString();
      break;
    case TAccess::Byte:
      node.AsInteger<std::uint8_t>();
      break;
    case TAccess::UInt16:
      node.AsInteger<std::uint16_t>();
      break;
    case TAccess::Int32:
      node.AsInteger<std::int32_t>();
      break;
  }
}

// Strings, null and booleans are rejected as numbers, 1 is not a boolean, and 2.5 and "3" are not
// integers. Range messages name each integer type's bounds, e.g. 256 for a byte.
TEST(JsonNode, ValuesOfTheWrongKindNameTheirPath) {
  const struct {
    const char* document;
    TAccess access;
    const char* message;
  } cases[] = {
      {R"({"v": "deep"})", TAccess::Number, "v: expected a number"},
      {R"({"v": "nan"})", TAccess::Number, "v: expected a number"},
      {R"({"v": null})", TAccess::Number, "v: expected a number"},
      {R"({"v": true})", TAccess::Number, "v: expected a number"},
      {R"({"v": 1})", TAccess::Bool, "v: expected true or false"},
      {R"({"v": 5})", TAccess::String, "v: expected a string"},
      {R"({"v": 256})", TAccess::Byte, "v: expected an integer from 0 to 255"},
      {R"({"v": -1})", TAccess::Byte, "v: expected an integer from 0 to 255"},
      {R"({"v": 65536})", TAccess::UInt16, "v: expected an integer from 0 to 65535"},
      {R"({"v": 2.5})", TAccess::Int32, "v: expected an integer"},
      {R"({"v": "3"})", TAccess::Int32, "v: expected an integer"},
      {R"({"v": 3e9})", TAccess::Int32, "v: expected an integer from -2147483648 to 2147483647"},
  };
  // ADD_FAILURE rather than FAIL, so one accepted case does not stop the remaining cases.
  for (const auto& c : cases) {
    const nlohmann::json document = ParseDocument(c.document);
    try {
      Access(TJsonNode(document).Member("v"), c.access);
      ADD_FAILURE() << c.document << " was accepted";
    } catch (const EDocumentError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.document;
    }
  }
}

// A missing member reads as 0, false or an empty string, even through a further Member call.
// AsOptionalNumber gives 0.0 when the member is missing but no value when it is null.
TEST(JsonNode, MissingValuesReadAsDefaultsAndNullAsNoValue) {
  const nlohmann::json document = ParseDocument(R"({"n": null, "i": 2.0, "x": "-Infinity"})");
  const TJsonNode root(document);
  EXPECT_EQ(root.Member("missing").AsNumber(), 0.0);
  EXPECT_FALSE(root.Member("missing").AsBool());
  EXPECT_EQ(root.Member("missing").AsString(), "");
  EXPECT_EQ(root.Member("missing").Member("deeper").AsInteger<int>(), 0);
  EXPECT_EQ(root.Member("missing").AsOptionalNumber(), 0.0);
  EXPECT_FALSE(root.Member("n").AsOptionalNumber().has_value());
  // 2.0 has no fraction, so it is accepted as an integer.
  EXPECT_EQ(root.Member("i").AsInteger<int>(), 2);
  EXPECT_EQ(root.Member("x").AsNumber(), -kInf);
}

TEST(JsonNode, PathsOfNestedMembersAndElements) {
  const nlohmann::json document = ParseDocument(R"({"rows": [{}, {"a": {"b": "x"}}]})");
  try {
    TJsonNode(document).Member("rows").Elements().at(1).Member("a").Member("b").AsNumber();
    FAIL();
  } catch (const EDocumentError& e) {
    EXPECT_EQ(e.Message(), "rows[1].a.b: expected a number");
  }
  try {
    // Element 0 is empty and passes, while element 1 has "a", which is not in the known list.
    TJsonNode(document).Member("rows").Elements().at(0).ExpectKnownMembers({"x"});
    TJsonNode(document).Member("rows").Elements().at(1).ExpectKnownMembers({"x"});
    FAIL();
  } catch (const EDocumentError& e) {
    EXPECT_EQ(e.Message(), "rows[1].a: unknown field");
  }
}

TEST(ParseDocument, SyntaxErrorIsOneLineNamingThePosition) {
  try {
    ParseDocument("{\n  \"input\": nope\n}");
    FAIL();
  } catch (const EDocumentError& e) {
    EXPECT_EQ(e.Message().find('\n'), std::string::npos);
    // rfind with start 0 tests for a prefix, since the exact column is not fixed here.
    EXPECT_EQ(e.Message().rfind("document: parse error at line 2, column", 0), 0u) << e.Message();
  }
}

}  // namespace
}  // namespace vzdia::cli
