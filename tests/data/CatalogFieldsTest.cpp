// The field tables of the catalog records against each other and against the shipped
// product database.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DataModMainTestSupport.h"
#include "data/CatalogFields.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/SqlDatabase.h"

namespace vzdia {
namespace {

// A record's table as the tests compare it: its JSON names, the database columns it reads
// from one table, and the members described more than once.
struct TTableCase {
  std::string table;  // in the product database
  std::vector<std::string> names;
  std::vector<std::string> columns;
  int repeatedMembers = 0;
};

template <typename Fields>
TTableCase Describe(std::string table, const Fields& fields, bool steelDeck) {
  TTableCase described{std::move(table), {}, {}, 0};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    described.names.emplace_back(fields[i].Name);
    if (fields[i].InTable(steelDeck)) described.columns.emplace_back(fields[i].Column);
    for (std::size_t j = 0; j < i; ++j)
      if (fields[j].Member == fields[i].Member) ++described.repeatedMembers;
  }
  return described;
}

std::vector<TTableCase> Cases() {
  return {
      Describe("Panels_Steel", kPanelFields, true),
      Describe("Panels_Composite", kPanelFields, false),
      Describe("Frame_Fastener", kFrameFastenerFields, true),
      Describe("Sidelap_Fastener", kSidelapFastenerFields, true),
      Describe("FastenerPattern_Steel", kPatternFields, true),
      Describe("FastenerPattern_Composite", kPatternFields, false),
      Describe("VW_VZC", kVZCRowFields, true),
      Describe("SDI_RecSidelapSpacing", kSDIScopeRowFields, true),
  };
}

// Columns of the catalog tables that belong to no record field: the panels' sort key, the
// frame fasteners' design flag, the costs and the pictures, each read on its own.
const std::set<std::string> kColumnsBesideTheRecords = {"Sort_No",        "Design",  "MaterialCost",
                                                        "LaborCostShare", "Drawing", "DrawingMM"};

TEST(CatalogFields, NamesColumnsAndMembersAppearOncePerRecord) {
  for (const TTableCase& c : Cases()) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()).size(), c.names.size());
    EXPECT_EQ(std::set<std::string>(c.columns.begin(), c.columns.end()).size(), c.columns.size());
    EXPECT_EQ(c.repeatedMembers, 0);
  }
}

// Every column a table names is in the shipped database, and every column there is read
// into a field or is one of the few read on their own: a column added to the catalog without
// its field would otherwise be dropped without a word.
TEST(CatalogFields, ShippedTablesHoldExactlyTheColumnsOfTheirRecords) {
  const auto programDir = test::ProgramDir();
  TSqlDatabase db(TDataModMain::DatabaseFile(programDir).string(),
                  ReadIniValue(TDataModMain::KeyFile(programDir), "Data", "key"),
                  TSqlDatabase::TOpenMode::ReadOnly);
  for (const TTableCase& c : Cases()) {
    SCOPED_TRACE(c.table);
    std::set<std::string> declared;
    for (const auto& [name, type] : db.TableColumns(c.table)) declared.insert(name);
    ASSERT_FALSE(declared.empty());
    for (const std::string& column : c.columns) EXPECT_TRUE(declared.contains(column)) << column;
    const std::set<std::string> read(c.columns.begin(), c.columns.end());
    for (const std::string& column : declared)
      EXPECT_TRUE(read.contains(column) || kColumnsBesideTheRecords.contains(column)) << column;
  }
}

}  // namespace
}  // namespace vzdia
