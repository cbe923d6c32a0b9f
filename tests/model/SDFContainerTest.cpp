/*
 * Fixes the SDF container format at the byte level. It checks the exact bytes written for a small
 * document, for an empty element and for the value of each attribute type. It covers the Real48
 * and Extended float conversions, the typed readers' conversion rules and attribute naming errors.
 * It checks the exact error message for each kind of damaged input. Hand-built inputs start from
 * Header and grow with Append, and DocumentWithAttribute wraps raw attribute bytes in a minimal
 * document so that only the attribute differs between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/BxSDFDocument.h"

namespace vzdia {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These are the same 11 bytes the reference test expects for type "T" and version "1".
Bytes Header() {
  return {0x53, 0x44, 0x46, 0x03, 0x06, 0x01, 0x00, 0x01, 'T', 0x01, '1'};
}

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// A document with an empty root holding one element with the given raw attribute bytes.
Bytes DocumentWithAttribute(std::initializer_list<std::uint8_t> attribute) {
  Bytes bytes = Header();
  // The root has no name, no attributes and one child. That child, named "E", has one attribute,
  // and its element count of zero closes the document after the attribute bytes.
  Append(bytes, {0x00, 0, 0, 0, 0, 1, 0, 0, 0, 0x01, 'E', 1, 0, 0, 0});
  Append(bytes, attribute);
  Append(bytes, {0, 0, 0, 0});
  return bytes;
}

TEST(SDFDocument, WritesAndReadsTheReferenceByteSequence) {
  const Bytes expected{0x53, 0x44, 0x46, 0x03, 0x06, 0x01, 0x00, 0x01, 0x54, 0x01, 0x31, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x50, 0x44, 0x01,
                       0x00, 0x00, 0x00, 0x0A, 0x01, 0x58, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
  TBxSDFDocument document;
  document.DocumentType = "T";
  document.DocumentVersion = "1";
  TBxSDFBoolean::AddTo(document.AddElement("PD"), "X", true);
  EXPECT_EQ(document.SaveToBytes(), expected);

  TBxSDFDocument read;
  read.LoadFromBytes(expected);
  EXPECT_EQ(read.DocumentType, "T");
  EXPECT_EQ(read.DocumentVersion, "1");
  ASSERT_EQ(read.ElementCount(), 1);
  EXPECT_EQ(read.Elements(0).Name(), "PD");
  EXPECT_TRUE(read.Elements(0).ReadBoolean("X", false));
}

TEST(SDFElement, EmptyElementIsNameAndTwoZeroCounts) {
  TBxSDFDocument document;
  document.AddElement("AB");
  const Bytes bytes = document.SaveToBytes();
  // An empty element is its name with a one-byte length, then attribute and element counts of four
  // bytes each: 1 + 2 + 4 + 4 = 11 bytes at the end of the file.
  const Bytes tail(bytes.end() - 11, bytes.end());
  EXPECT_EQ(tail, (Bytes{0x02, 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Every type: its value bytes as written and read back.
struct CodecCase {
  const char* name;
  std::function<void(TBxSDFElement&)> add;
  // The value part alone, without the type, name and null flag that come before it.
  Bytes valueBytes;
};

class SDFCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(SDFCodecTest, WritesTheValueBytesAndReadsThemBack) {
  const auto& param = GetParam();
  TBxSDFDocument document;
  param.add(document.AddElement("E"));
  const Bytes bytes = document.SaveToBytes();
  // header 9 (empty type and version), root name 1 + two counts 8, child name 2 + count 4,
  // type 1, attribute name "V" 2, null flag 1
  const std::size_t valueStart = 9 + 9 + 6 + 1 + 2 + 1;
  // valueStart is 9 + 9 + 6 + 1 + 2 + 1 = 28. The last four bytes are the child's element count,
  // so the value is what lies between them.
  ASSERT_GE(bytes.size(), valueStart + 4);
  const Bytes value(bytes.begin() + valueStart, bytes.end() - 4);
  EXPECT_EQ(value, param.valueBytes);

  TBxSDFDocument read;
  read.LoadFromBytes(bytes);
  // Saving what was read must give the same bytes again, which checks reading without a separate
  // expected value per type.
  EXPECT_EQ(read.SaveToBytes(), bytes);
}

// Integers are little-endian with two's complement for signed types; for example, Smallint -2 is
// FE FF and Word 0xABCD is CD AB.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, SDFCodecTest,
    ::testing::Values(
        CodecCase{"Shortint", [](auto& e) { TBxSDFShortint::AddTo(e, "V", -2); }, {0xFE}},
        CodecCase{"Smallint", [](auto& e) { TBxSDFSmallint::AddTo(e, "V", -2); }, {0xFE, 0xFF}},
        CodecCase{
            "Longint", [](auto& e) { TBxSDFLongint::AddTo(e, "V", 0x01020304); }, {4, 3, 2, 1}},
        CodecCase{"Int64", [](auto& e) { TBxSDFInt64::AddTo(e, "V", -1); }, Bytes(8, 0xFF)},
        CodecCase{"Byte", [](auto& e) { TBxSDFByte::AddTo(e, "V", 200); }, {200}},
        CodecCase{"Word", [](auto& e) { TBxSDFWord::AddTo(e, "V", 0xABCD); }, {0xCD, 0xAB}},
        CodecCase{"Longword",
                  [](auto& e) { TBxSDFLongword::AddTo(e, "V", 0xFFFFFFFE); },
                  {0xFE, 0xFF, 0xFF, 0xFF}},
        CodecCase{"AnsiChar", [](auto& e) { TBxSDFAnsiChar::AddTo(e, "V", '\x80'); }, {0x80}},
        CodecCase{
            "WideChar", [](auto& e) { TBxSDFWideChar::AddTo(e, "V", u'\u20AC'); }, {0xAC, 0x20}},
        CodecCase{"Boolean", [](auto& e) { TBxSDFBoolean::AddTo(e, "V", true); }, {0x01}},
        // 1.5 = 1.1b x 2^0: exponent 129, top mantissa bit set
        CodecCase{
            "Real48", [](auto& e) { TBxSDFReal48::AddTo(e, "V", -1.5); }, {0x81, 0, 0, 0, 0, 0xC0}},
        CodecCase{"Single", [](auto& e) { TBxSDFSingle::AddTo(e, "V", 1.0f); }, {0, 0, 0x80, 0x3F}},
        CodecCase{"Double",
                  [](auto& e) { TBxSDFDouble::AddTo(e, "V", 1.0); },
                  {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        CodecCase{"Extended",
                  [](auto& e) { TBxSDFExtended::AddTo(e, "V", -1.0); },
                  {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
        CodecCase{"Comp", [](auto& e) { TBxSDFComp::AddTo(e, "V", 2); }, {2, 0, 0, 0, 0, 0, 0, 0}},
        CodecCase{"Currency",
                  [](auto& e) { TBxSDFCurrency::AddTo(e, "V", 12345); },
                  {0x39, 0x30, 0, 0, 0, 0, 0, 0}},
        CodecCase{
            "ShortString", [](auto& e) { TBxSDFShortString::AddTo(e, "V", "ab"); }, {2, 'a', 'b'}},
        CodecCase{"AnsiString",
                  [](auto& e) { TBxSDFAnsiString::AddTo(e, "V", "ab"); },
                  {2, 0, 0, 0, 'a', 'b'}},
        CodecCase{"WideString",
                  [](auto& e) { TBxSDFWideString::AddTo(e, "V", u"a\U0001F600"); },
                  {3, 0, 0, 0, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}},
        CodecCase{"DateTime",
                  [](auto& e) { TBxSDFDateTime::AddTo(e, "V", 2.0); },
                  {0, 0, 0, 0, 0, 0, 0, 0x40}},
        CodecCase{"Blob", [](auto& e) { TBxSDFBlob::AddTo(e, "V", {}); }, Bytes(8, 0)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SDFFloatFormats, Real48AndExtendedConvertExactly) {
  // Every Real48 is a double; encoding rounds to 39 mantissa bits, ties to even.
  for (const double value : {0.1, -123.456, 1e-30, 3.0e37, 7.0}) {
    TBxSDFDocument document;
    TBxSDFReal48::AddTo(document, "R", value);
    TBxSDFExtended::AddTo(document, "X", value);
    TBxSDFDocument read;
    read.LoadFromBytes(document.SaveToBytes());
    // Extended holds every double exactly, so X must compare equal.
    EXPECT_EQ(read.ReadFloat("X", 0), value);
    const double real48 = read.ReadFloat("R", 0);
    // Real48 may differ by at most one part in 2^39 of the value, which is about 1.8e-13 for 0.1.
    EXPECT_NEAR(real48, value, std::fabs(value) * std::ldexp(1.0, -39));
    // A second round trip is exact.
    TBxSDFDocument again;
    // A value that is already a Real48 needs no rounding when it is encoded again.
    TBxSDFReal48::AddTo(again, "R", real48);
    TBxSDFDocument reread;
    reread.LoadFromBytes(again.SaveToBytes());
    EXPECT_EQ(reread.ReadFloat("R", 0), real48);
  }
}

TEST(SDFFloatFormats, ExtendedRoundsToNearestDoubleAndKeepsSpecialValues) {
  // Builds a root holding one attribute V with the given ten value bytes and returns its value, or
  // -7 if it cannot be read as a float.
  auto decode = [](std::initializer_list<std::uint8_t> tenBytes) {
    Bytes attribute{14, 1, 'V', 0};
    attribute.insert(attribute.end(), tenBytes);
    Bytes bytes = Header();
    Append(bytes, {0x00, 1, 0, 0, 0});
    bytes.insert(bytes.end(), attribute.begin(), attribute.end());
    Append(bytes, {0, 0, 0, 0});
    TBxSDFDocument document;
    document.LoadFromBytes(bytes);
    return document.ReadFloat("V", -7);
  };
  // 1 + 2^-53 + 2^-63 lies just above the midpoint of 1 and the next double: rounds up.
  EXPECT_EQ(decode({0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0 + std::ldexp(1.0, -52));
  // 1 + 2^-53 exactly: a tie, rounds to even (1.0).
  EXPECT_EQ(decode({0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0);
  // Infinity and NaN keep their meaning instead of being turned into finite doubles.
  EXPECT_EQ(decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(decode({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})));
  // 2^-16000 is far below the double range.
  EXPECT_EQ(decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0x7F, 0x01}), 0.0);
  // Smallest double subnormal, 2^-1074.
  EXPECT_EQ(decode({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}), std::ldexp(1.0, -1074));
}

TEST(SDFElement, TypedReadersAcceptOnlyTheirFamiliesAndConvertStrings) {
  TBxSDFElement element;
  TBxSDFLongint::AddTo(element, "INT", -5);
  TBxSDFWord::AddTo(element, "WORD", 65535);
  TBxSDFDouble::AddTo(element, "DBL", 2.5);
  TBxSDFWideString::AddTo(element, "WIDE", u"Stra\u00DFe \u20AC \u4E2D");
  TBxSDFAnsiString::AddTo(element, "ANSI", "\x80 caf\xE9");
  TBxSDFDateTime::AddTo(element, "DATE", 45000.5);
  auto& null = element.AddAttribute<TBxSDFDouble>("NULL");
  null.SetNull(true);

  EXPECT_EQ(element.ReadInteger("INT", 0), -5);
  EXPECT_EQ(element.ReadInteger("WORD", 0), 65535);  // zero-extended
  EXPECT_EQ(element.ReadFloat("INT", 9), 9);         // no conversion between families
  EXPECT_EQ(element.ReadInteger("DBL", 9), 9);
  EXPECT_EQ(element.ReadFloat("DBL", 0), 2.5);
  // DateTime is a family of its own: ReadFloat ignores it and only ReadDateTime reads it.
  EXPECT_EQ(element.ReadFloat("DATE", 1), 1);
  EXPECT_EQ(element.ReadDateTime("DATE", 0), 45000.5);
  // A null attribute reads as the default, just like a missing one.
  EXPECT_EQ(element.ReadFloat("NULL", 3), 3);
  EXPECT_EQ(element.ReadFloat("MISSING", 4), 4);
  // ReadBoolean gives its default for an integer, so integers are not read as truth values.
  EXPECT_EQ(element.ReadBoolean("INT", true), true);
  // The Chinese character has no Windows-1252 byte.
  EXPECT_EQ(element.ReadAnsiString("WIDE", ""),
            "Stra\xDF"
            "e \x80 ?");
  // Strings convert both ways between 8-bit and wide text; here the 8-bit bytes come back as the
  // euro sign and é.
  EXPECT_EQ(element.ReadWideString("ANSI", u""), u"\u20AC caf\u00E9");
  // Strings form a family too, so an integer is not formatted into one.
  EXPECT_EQ(element.ReadAnsiString("INT", "d"), "d");
}

TEST(SDFElement, AttributeNamingErrors) {
  TBxSDFElement element;
  element.AddAttribute<TBxSDFLongint>("Name");
  // Names are compared case-sensitively, so Name and name are two separate attributes.
  element.AddAttribute<TBxSDFLongint>("name");  // case matters
  try {
    // A duplicate name is rejected whatever the new attribute's type.
    element.AddAttribute<TBxSDFDouble>("Name");
    FAIL() << "duplicate accepted";
  } catch (const EConstraintError& error) {
    EXPECT_STREQ(error.what(), "Duplicate attribute Name");
  }
  EXPECT_THROW(
      {
        try {
          element.AddAttribute<TBxSDFDouble>("");
        } catch (const EConstraintError& error) {
          EXPECT_STREQ(error.what(), "Invalid attribute name");
          throw;
        }
      },
      EConstraintError);
  // Neither failed add left an attribute behind.
  EXPECT_EQ(element.AttributeCount(), 2);
}

TEST(SDFElement, NullAttributeHasNoValueBytesAndReadsAsDefault) {
  TBxSDFDocument document;
  auto& attribute = document.AddElement("E").AddAttribute<TBxSDFDouble>("V");
  attribute.SetNull(true);
  const Bytes bytes = document.SaveToBytes();
  // The last eight bytes are the type byte, the name, a null flag of 1 and the element's zero
  // child count, with no value bytes.
  EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0x0D, 1, 'V', 1, 0, 0, 0, 0}));
  TBxSDFDocument read;
  read.LoadFromBytes(bytes);
  EXPECT_TRUE(read.Elements(0).Attributes(0).IsNull());
  EXPECT_EQ(read.Elements(0).ReadFloat("V", 7), 7);
}

TEST(SDFElement, ReadingKeepsDuplicateNamesAndFindsTheFirst) {
  const Bytes bytes = [] {
    Bytes b = Header();
    // The root holds three attributes and uses the name A twice, which AddAttribute refuses but
    // reading keeps.
    Append(b, {0x00, 3, 0, 0, 0});
    Append(b, {3, 1, 'A', 0, 1, 0, 0, 0});
    Append(b, {3, 1, 'B', 0, 2, 0, 0, 0});
    Append(b, {3, 1, 'A', 0, 3, 0, 0, 0});
    Append(b, {0, 0, 0, 0});
    return b;
  }();
  TBxSDFDocument document;
  document.LoadFromBytes(bytes);
  EXPECT_EQ(document.AttributeCount(), 3);
  EXPECT_EQ(document.ReadInteger("B", 0), 2);
  // Lookup by name returns the first match, value 1, not the later 3.
  EXPECT_EQ(document.ReadInteger("A", 0), 1);
}

TEST(SDFElement, FindElementsListsChildrenInOrder) {
  TBxSDFElement element;
  element.AddElement("Z").AddAttribute<TBxSDFByte>("N");
  element.AddElement("Y");
  element.AddElement("Z");
  // FindElements returns pointers to the matching children, in child order.
  const auto zones = element.FindElements("Z");
  ASSERT_EQ(zones.Count(), 2);
  EXPECT_EQ(zones.Items(0), &element.Elements(0));
  EXPECT_EQ(zones.Items(1), &element.Elements(2));
  EXPECT_EQ(element.FindElements("X").Count(), 0);
  EXPECT_EQ(element.FindElement("Y"), &element.Elements(1));
}

TEST(SDFBlob, KeepsItsBytes) {
  TBxSDFDocument document;
  TBxSDFBlob::AddTo(document, "B", {1, 2, 3});
  TBxSDFDocument read;
  read.LoadFromBytes(document.SaveToBytes());
  const auto* blob = read.FindAttributeOf<TBxSDFBlob>("B");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->Stream(), (Bytes{1, 2, 3}));
}

struct DamageCase {
  const char* name;
  Bytes bytes;
  const char* message;
};

class SDFDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SDFDamageTest, FailsWithItsMessage) {
  TBxSDFDocument document;
  document.DocumentType = "keep";
  try {
    document.LoadFromBytes(GetParam().bytes);
    FAIL() << "damaged data accepted";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

// Drops the last drop bytes. drop must not exceed the size.
Bytes Truncated(Bytes bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// Each step adds an element with no name, no attributes and one child, the first step being the
// root. The final element has no children, so depth + 1 elements nest in total.
Bytes DeepNesting(int depth) {
  Bytes bytes = Header();
  for (int i = 0; i < depth; ++i) Append(bytes, {0, 0, 0, 0, 0, 1, 0, 0, 0});
  Append(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

// Each case damages the stream at one point and expects the exact message of the check it trips.
INSTANTIATE_TEST_SUITE_P(
    Damaged, SDFDamageTest,
    ::testing::Values(
        DamageCase{"Empty", {}, "Unsupported file format"},
        DamageCase{"ShortSignature", {0x53, 0x44}, "Unsupported file format"},
        DamageCase{"WrongSignature", {0x53, 0x44, 0x46, 0x03, 0x07, 1, 0}, "Unsupported file format"},
        DamageCase{"Version2", {0x53, 0x44, 0x46, 0x03, 0x06, 2, 0, 0, 0}, "Unsupported SDF version"},
        DamageCase{"NoVersion", {0x53, 0x44, 0x46, 0x03, 0x06, 1}, "Unexpected end of file"},
        DamageCase{"TruncatedInValue",
                   Truncated(DocumentWithAttribute({13, 1, 'V', 0, 1, 2, 3, 4, 5, 6, 7, 8}), 9),
                   "Unexpected end of file"},
        DamageCase{"StringPastEnd",
                   DocumentWithAttribute({18, 1, 'V', 0, 0xFF, 0xFF, 0xFF, 0x7F}),
                   "Unexpected end of file"},
        DamageCase{"NegativeStringLength",
                   DocumentWithAttribute({19, 1, 'V', 0, 0xFF, 0xFF, 0xFF, 0xFF}),
                   "Invalid length"},
        DamageCase{"BlobPastEnd",
                   DocumentWithAttribute({21, 1, 'V', 0, 0, 0, 0, 0, 0, 0, 0, 0x10}),
                   "Unexpected end of file"},
        DamageCase{"NegativeBlob",
                   DocumentWithAttribute({21, 1, 'V', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF}),
                   "Invalid length"},
        DamageCase{"HugeElementCount",
                   [] {
                     Bytes b = Header();
                     // A child count of 0x7FFFFFFF with no data after it fails as end of file.
                     Append(b, {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
                     return b;
                   }(),
                   "Unexpected end of file"},
        DamageCase{"NegativeAttributeCount",
                   [] {
                     Bytes b = Header();
                     // FE FF FF FF reads as an attribute count of -2.
                     Append(b, {0, 0xFE, 0xFF, 0xFF, 0xFF});
                     return b;
                   }(),
                   "Invalid length"},
        DamageCase{"UnknownType", DocumentWithAttribute({22, 1, 'V', 0}),
                   "Unsupported attribute type 22"},
        DamageCase{"TypeZero", DocumentWithAttribute({0, 1, 'V', 0}),
                   "Unsupported attribute type 0"},
        DamageCase{"TooDeep", DeepNesting(300), "Nesting too deep"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SDFDocument, AcceptsNestingUpToTheLimit) {
  TBxSDFDocument document;
  // DeepNesting(kMaxNesting - 1) builds kMaxNesting nested elements, the root included, and still
  // loads.
  EXPECT_NO_THROW(document.LoadFromBytes(DeepNesting(TBxSDFReader::kMaxNesting - 1)));
}

TEST(SDFDocument, HeaderErrorsLeaveTheDocumentUnchanged) {
  TBxSDFDocument document;
  document.DocumentType = "KEEP";
  document.AddElement("CHILD");
  // The version check fails before anything is replaced, so the type and the existing child
  // remain.
  EXPECT_THROW(document.LoadFromBytes(Bytes{0x53, 0x44, 0x46, 0x03, 0x06, 2, 0}),
               EUnsupportedVersionError);
  EXPECT_EQ(document.DocumentType, "KEEP");
  EXPECT_EQ(document.ElementCount(), 1);
}

}  // namespace
}  // namespace vzdia
