/*
 * Checks that ParseCsv reads the quoted, comma-separated export dialect: doubled quotes inside
 * quoted text, quoted line breaks and commas, NULL versus quoted empty text, a leading byte-order
 * mark, blank lines and the line number each row records. It also checks that an unclosed quote
 * and text after a closing quote throw ECsvError instead of being read loosely.
 */
#include "data/CsvReader.h"

#include <gtest/gtest.h>

namespace vzdia {
namespace {

// Flattens a row to its field texts, so a whole row can be compared with one EXPECT_EQ.
std::vector<std::string> Texts(const TCsvRow& row) {
  std::vector<std::string> texts;
  for (const auto& f : row.Fields) texts.push_back(f.Text);
  return texts;
}

TEST(CsvReader, ReadsTheMdbExportDialect) {
  auto rows = ParseCsv(
      "ID,Name,Value,Flag\n"
      "1,\"Deck \"\"B\"\", 1.5 in.\",0.0358,1\n"
      "2,\"two\nlines, and a comma\",,0\r\n"
      "3,\"\",-2.5e3,\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Texts(rows[0]), (std::vector<std::string>{"ID", "Name", "Value", "Flag"}));
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"1", "Deck \"B\", 1.5 in.", "0.0358", "1"}));
  EXPECT_EQ(rows[2].Fields[1].Text, "two\nlines, and a comma");
  EXPECT_TRUE(rows[2].Fields[2].IsNull());
  EXPECT_FALSE(rows[2].Fields[3].IsNull());
  // A quoted empty string is text, an empty unquoted field is NULL, also at the line end.
  EXPECT_FALSE(rows[3].Fields[1].IsNull());
  EXPECT_TRUE(rows[3].Fields[1].Quoted);
  EXPECT_TRUE(rows[3].Fields[3].IsNull());
  EXPECT_EQ(rows[3].Fields.size(), 4u);
  // Line numbers count the embedded line break.
  EXPECT_EQ(rows[2].Line, 3);
  EXPECT_EQ(rows[3].Line, 5);
}

TEST(CsvReader, SkipsBomAndBlankLinesAndKeepsUtf8) {
  // The three leading bytes are the UTF-8 byte-order mark and must not become part of "Key"; the
  // blank lines yield no rows, which leaves two.
  auto rows = ParseCsv("\xEF\xBB\xBFKey,Text\n\n\"G_A\",\"Größe ½\"\n\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Fields[0].Text, "Key");
  EXPECT_EQ(rows[1].Fields[1].Text, "Größe ½");
}

TEST(CsvReader, RejectsMalformedQuoting) {
  // The first input ends inside a quoted field; the second has y after the closing quote.
  EXPECT_THROW(ParseCsv("a,b\n1,\"open\n"), ECsvError);
  EXPECT_THROW(ParseCsv("a,b\n1,\"x\"y\n"), ECsvError);
}

}  // namespace
}  // namespace vzdia
