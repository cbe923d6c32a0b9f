/*
 * Checks that BuildDatabase turns a schema file and one CSV per table into an encrypted SQLite
 * file, and that FindIniValue and ReadIniValue read keys from INI text. Each fixture test gets its
 * sources from Options, which writes them into a temporary folder. The test then builds and either
 * reopens the output with the key to read values back, or expects ECsvError and no output file.
 */
#include "data/DatabaseBuilder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/IniFile.h"
#include "TestTempDir.h"

namespace vzdia {
namespace {

// Items has a column of each storage kind. No test writes a CSV for Empty, yet the build succeeds,
// so a schema table may be left without rows.
constexpr const char* kSchema =
    "CREATE TABLE Items (ID INTEGER PRIMARY KEY, Name TEXT, Weight REAL, Picture BLOB);\n"
    "CREATE TABLE Empty (ID INTEGER);\n";

class DatabaseBuilderTest : public ::testing::Test {
 protected:
  // Rewrites the schema, Items.csv and the blob on every call, so a second call in a loop replaces
  // the previous case's CSV in the same folder.
  TDatabaseBuildOptions Options(const std::string& itemsCsv) {
    dir_.Write("src/schema.sql", kSchema);
    dir_.Write("src/Items.csv", itemsCsv);
    // The explicit length 4 keeps the embedded NUL byte, where a plain string literal would end.
    dir_.Write("src/pics/a.bin", std::string("BM\0\x01", 4));
    TDatabaseBuildOptions options;
    options.SchemaFile = dir_.File("src/schema.sql");
    options.CsvDir = dir_.File("src");
    // The first test finds @file:flag.bmp here and @file:pics/a.bin under CsvDir, so file blobs
    // resolve against both folders.
    options.BlobDirs = {dir_.File("generated")};
    options.Key = "first key";
    options.OutFile = dir_.File("Out.db");
    return options;
  }

  test::TTempDir dir_;
};

TEST_F(DatabaseBuilderTest, ImportsTypedValuesNullsAndBlobs) {
  dir_.Write("generated/flag.bmp", "BMxy");
  auto options = Options(
      "ID,Name,Weight,Picture\n"
      "1,\"Deck, \"\"wide\"\"\",1.25,@file:pics/a.bin\n"
      "2,\"0042\",,0x424D00\n"
      "3,,7,\"@file:flag.bmp\"\n");
  EXPECT_EQ(BuildDatabase(options), 3);
  std::string header(16, '\0');
  std::ifstream(options.OutFile, std::ios::binary).read(header.data(), 16);
  // An unencrypted SQLite file starts with this 15-character text, so finding it would mean the
  // key was not applied.
  EXPECT_NE(header.substr(0, 15), "SQLite format 3") << "database written unencrypted";

  TSqlDatabase db(options.OutFile.string(), "first key", TSqlDatabase::TOpenMode::ReadOnly);
  auto q = db.Prepare("SELECT ID, Name, Weight, Picture, typeof(Weight) FROM Items ORDER BY ID");
  ASSERT_TRUE(q.Step());
  EXPECT_EQ(q.GetText("Name"), "Deck, \"wide\"");
  EXPECT_EQ(q.GetDouble("Weight"), 1.25);
  EXPECT_EQ(q.GetBlob("Picture"), (TBlob{'B', 'M', 0, 1}));
  ASSERT_TRUE(q.Step());
  EXPECT_EQ(q.GetText(1), "0042");  // quoted digits stay text
  // An empty unquoted field is stored as NULL, not as 0 or empty text.
  EXPECT_FALSE(q.GetDouble(2).has_value());
  EXPECT_TRUE(q.IsNull(2));
  // A 0x prefix turns the field into bytes, two hex digits each.
  EXPECT_EQ(q.GetBlob(3), (TBlob{0x42, 0x4D, 0x00}));
  ASSERT_TRUE(q.Step());
  EXPECT_FALSE(q.GetText(1).has_value());
  EXPECT_EQ(q.GetText(4), "real");  // the declared affinity turns 7 into 7.0
  EXPECT_EQ(q.GetBlob(3), (TBlob{'B', 'M', 'x', 'y'}));
  EXPECT_FALSE(q.Step());
}

TEST_F(DatabaseBuilderTest, WrongKeyFailsAtOpen) {
  auto options = Options("ID,Name,Weight,Picture\n1,\"a\",1,\n");
  BuildDatabase(options);
  for (const char* key : {"second key", ""}) {
    try {
      TSqlDatabase db(options.OutFile.string(), key, TSqlDatabase::TOpenMode::ReadOnly);
      FAIL() << "opened with key '" << key << "'";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("not a database"), std::string::npos) << e.Message();
      EXPECT_EQ(e.SqliteCode(), 26);  // SQLITE_NOTADB
    }
  }
}

TEST_F(DatabaseBuilderTest, BadSourcesFailAndLeaveNoDatabase) {
  const char* cases[] = {
      "ID,Name,Weight,Picture\n1,\"a\"\n",                      // too few fields
      "ID,Nmae,Weight,Picture\n1,\"a\",1,\n",                   // unknown column
      "ID,Name,Weight,Picture\n1,\"a\",1,@file:missing.bin\n",  // missing blob file
      "ID,Name,Weight,Picture\n1,\"a\",1,0x4\n",                // odd hex
      "ID,Name,Weight,Picture\n1,\"a\",1,\n1,\"b\",2,\n",       // duplicate primary key
  };
  for (const char* csv : cases) {
    auto options = Options(csv);
    // Each source fault must throw ECsvError and leave no output file behind, not even a partial
    // one.
    EXPECT_THROW(BuildDatabase(options), ECsvError) << csv;
    EXPECT_FALSE(std::filesystem::exists(options.OutFile)) << csv;
  }
  // A header-only Items.csv is valid, so the throw here comes from Unknown.csv, whose table the
  // schema lacks.
  auto options = Options("ID,Name,Weight,Picture\n");
  dir_.Write("src/Unknown.csv", "ID\n1\n");
  EXPECT_THROW(BuildDatabase(options), ECsvError);
}

TEST(IniFile, FindsKeyInSection) {
  // The text has a comment line, a padded value containing '=' and a section with an upper-case
  // key. The checks show that values are trimmed and split at the first '=', and that section and
  // key match regardless of case.
  const char* ini = "; keys\n[Data]\nkey = abc=def \n\n[Locale]\nKEY=xyz\n";
  EXPECT_EQ(FindIniValue(ini, "Data", "key"), "abc=def");
  EXPECT_EQ(FindIniValue(ini, "locale", "key"), "xyz");
  EXPECT_FALSE(FindIniValue(ini, "Other", "key").has_value());
  EXPECT_THROW(ReadIniValue("/nonexistent/database.conf", "Data", "key"), EIniFileError);
}

}  // namespace
}  // namespace vzdia
