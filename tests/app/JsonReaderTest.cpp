// The JSON reader: paths in messages, defaults of missing values, the required values of the
// project description and syntax errors.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/JsonReader.h"

namespace vzdia {
namespace {

// The document's string "-Infinity" is expected to read as the negation of this value.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Reads member "v" of the document with one of the node's accessors.
enum class TAccess { Number, Bool, String, Byte, UInt16, Int32 };

// Calls the accessor the case names and discards the value, so only a thrown EDocumentError lets a
// case pass. The integer accessor is tried at three widths so that each range message can be
// reached.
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
  for (const auto& c : cases) {
    // The quoted "nan" below is refused as a number, while the next test reads the string
    // "-Infinity" as a number.
    const nlohmann::json document = ParseDocument(c.document);
    try {
      // The path at the start of each message is the member name the node was reached by. Reaching
      // the line after this call means the value was accepted, which fails the case.
      Access(TJsonNode(document).Member("v"), c.access);
      ADD_FAILURE() << c.document << " was accepted";
    } catch (const EDocumentError& e) {
      // Messages are compared whole. An integer outside its type names the range, as -2147483648
      // to 2147483647 for int32, while a fraction or a quoted digit gets the short message.
      EXPECT_EQ(e.Message(), c.message) << c.document;
    }
  }
}

TEST(JsonNode, MissingValuesReadAsDefaultsAndNullAsNoValue) {
  // The document holds a null, an integer written as 2.0, and infinity spelled as a string.
  const nlohmann::json document = ParseDocument(R"({"n": null, "i": 2.0, "x": "-Infinity"})");
  const TJsonNode root(document);
  // A missing member reads as zero, false or empty, and chaining Member through a missing object
  // still gives the default.
  EXPECT_EQ(root.Member("missing").AsNumber(), 0.0);
  EXPECT_FALSE(root.Member("missing").AsBool());
  EXPECT_EQ(root.Member("missing").AsString(), "");
  EXPECT_EQ(root.Member("missing").Member("deeper").AsInteger<int>(), 0);
  // AsOptionalNumber tells absence from null: an absent member gives 0.0, an explicit null gives
  // no value.
  EXPECT_EQ(root.Member("missing").AsOptionalNumber(), 0.0);
  EXPECT_FALSE(root.Member("n").AsOptionalNumber().has_value());
  // 2.0 has no fractional part, so AsInteger accepts it.
  EXPECT_EQ(root.Member("i").AsInteger<int>(), 2);
  EXPECT_EQ(root.Member("x").AsNumber(), -kInf);
}

TEST(JsonNode, PathsOfNestedMembersAndElements) {
  const nlohmann::json document = ParseDocument(R"({"rows": [{}, {"a": {"b": "x"}}]})");
  try {
    // The element index appears in brackets and member names are joined with dots, which gives
    // rows[1].a.b.
    TJsonNode(document).Member("rows").Elements().at(1).Member("a").Member("b").AsNumber();
    FAIL();
  } catch (const EDocumentError& e) {
    EXPECT_EQ(e.Message(), "rows[1].a.b: expected a number");
  }
  try {
    // The first element has no members and passes. The second fails on "a", the only member
    // outside the allowed list {"x"}.
    TJsonNode(document).Member("rows").Elements().at(0).ExpectKnownMembers({"x"});
    TJsonNode(document).Member("rows").Elements().at(1).ExpectKnownMembers({"x"});
    FAIL();
  } catch (const EDocumentError& e) {
    EXPECT_EQ(e.Message(), "rows[1].a: unknown member");
  }
}

// The strict readers Number, Integer, Word and Text fail on a missing or null member with
// "required", where the As... accessors fall back to defaults.
TEST(JsonNode, RequiredValuesAndWordsOfTheDescription) {
  const nlohmann::json document =
      nlohmann::json::parse(R"({"n": 1.5, "i": 7, "w": "ASD", "null": null, "s": "x"})");
  const TJsonNode root(document);
  EXPECT_EQ(root.Member("n").Number(), 1.5);
  EXPECT_EQ(root.Member("i").Integer(), 7);
  // Word returns the index of the matching word in the list, here 1 for "ASD".
  EXPECT_EQ(root.Member("w").Word(std::array<const char*, 3>{"LRFD", "ASD", "LSD"}), 1);
  EXPECT_TRUE(root.Has("s"));
  // Has treats a null member the same as an absent one.
  EXPECT_FALSE(root.Has("null"));
  EXPECT_FALSE(root.Has("missing"));
  const struct {
    const char* member;
    int read;  // 0 Number, 1 Integer, 2 Word, 3 Text
    const char* message;
  } cases[] = {
      {"missing", 0, "missing: required"},
      {"null", 3, "null: required"},
      {"s", 0, "s: expected a number"},
      {"n", 1, "n: expected an integer"},
      {"s", 2, "s: expected one of \"LRFD\", \"ASD\""},
      {"i", 3, "i: expected a string"},
  };
  for (const auto& c : cases) {
    try {
      const TJsonNode node = root.Member(c.member);
      if (c.read == 0) node.Number();
      if (c.read == 1) node.Integer();
      if (c.read == 2) node.Word(std::array<const char*, 2>{"LRFD", "ASD"});
      if (c.read == 3) node.Text();
      ADD_FAILURE() << c.message;
    } catch (const EDocumentError& e) {
      // rfind(message, 0) == 0 only checks that the message starts with the expected text;
      // anything the reader adds after it is not compared.
      EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
    }
  }
  try {
    // The root holds "s", which this allowed list lacks, so it is reported as unknown.
    root.ExpectObject({"n", "i", "w", "null"});
    ADD_FAILURE();
  } catch (const EDocumentError& e) {
    EXPECT_EQ(e.Message(), "s: unknown member");
  }
}

TEST(ParseDocument, SyntaxErrorIsOneLineNamingThePosition) {
  try {
    ParseDocument("{\n  \"input\": nope\n}");
    FAIL();
  } catch (const EDocumentError& e) {
    // The parser's message is folded into a single line that starts with the path "document".
    EXPECT_EQ(e.Message().find('\n'), std::string::npos);
    EXPECT_EQ(e.Message().rfind("document: parse error at line 2, column", 0), 0u) << e.Message();
  }
}

}  // namespace
}  // namespace vzdia
