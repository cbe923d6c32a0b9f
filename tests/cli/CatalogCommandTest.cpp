// `vzdia catalog` against the shipped demonstration catalog of the build's program folder.

#include <gtest/gtest.h>

#include "TestTempDir.h"

#include <filesystem>

#include "CliTestSupport.h"

namespace vzdia::cli {
namespace {

using test::ProgramDir;

// Asks for the catalog as JSON with the cities of NY and checks the panels, one pattern's values,
// the fastener lists, the states and one city.
TEST(TCatalogCommand, JsonListsTheCatalog) {
  auto run = test::RunTool({"catalog", "--json", "--state", "NY", "--program-dir", ProgramDir()});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // parse throws on output that is not JSON, which fails the test.
  auto catalog = nlohmann::json::parse(run.out);

  std::vector<int> ids;
  for (const auto& panel : catalog["SteelPanels"]) ids.push_back(panel["ID"]);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 10}));
  // Index 2 is the third panel, ID 3 by the list checked above.
  const auto& wideRib = catalog["SteelPanels"][2];
  auto pattern = std::find_if(wideRib["Patterns"].begin(), wideRib["Patterns"].end(),
                              [](const auto& p) { return p["Pattern"] == "36/7"; });
  ASSERT_NE(pattern, wideRib["Patterns"].end());
  EXPECT_DOUBLE_EQ((*pattern)["XEW_alph1"].get<double>(), 2.0);
  EXPECT_EQ((*pattern)["EqWarpingConst_ID"], 1);

  EXPECT_FALSE(catalog["CompositePanels"].empty());
  EXPECT_FALSE(catalog["FrameFasteners"].empty());
  EXPECT_FALSE(catalog["SidelapFasteners"].empty());
  EXPECT_EQ(catalog["States"].size(), 51u);
  EXPECT_EQ(catalog["Cities"]["State"], "NY");
  // The entry is compared as a whole object, so it must hold exactly these two keys, the zip as a
  // string.
  const nlohmann::json statenIsland = {{"Zip", "103"}, {"City", "STATEN ISLAND"}};
  const auto& entries = catalog["Cities"]["Entries"];
  EXPECT_NE(std::find(entries.begin(), entries.end(), statenIsland), entries.end());
}

TEST(TCatalogCommand, TextListsTheSameCatalog) {
  auto run = test::RunTool({"catalog", "--state", "NY", "--program-dir", ProgramDir()});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  for (const char* text : {"Steel deck panels", "WR 1.5 in. (Type B)", "36/7", "Frame fasteners",
                           "Sidelap connectors", "States: AK", "103 - STATEN ISLAND"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  // The first "Cities of" heading must be the one for NY; if neither text appeared, both finds
  // return npos and still match.
  EXPECT_EQ(run.out.find("Cities of"), run.out.find("Cities of NY"));
}

TEST(TCatalogCommand, MissingDatabaseIsAConnectionError) {
  auto run = test::RunTool({"catalog", "--program-dir", ProgramDir() + "/no-such-folder"});
  EXPECT_EQ(run.status, kExitFailure);
  // rfind with position 0 finds the prefix only at the start, so this requires the message to
  // begin with it.
  EXPECT_EQ(run.err.rfind("Product Database Connection Error: ", 0), 0u) << run.err;
  EXPECT_TRUE(run.out.empty());
}

TEST(TCatalogCommand, WrongKeyIsAConnectionError) {
  namespace fs = std::filesystem;
  const vzdia::test::TTempDir temp;
  const fs::path dir = temp.Path();
  fs::create_directories(dir / "db");
  // The shipped database is copied unchanged, so the key in database.conf is the only difference
  // from the working program folder.
  fs::copy_file(fs::path(ProgramDir()) / "db" / "Data.db", dir / "db" / "Data.db");
  std::ofstream(dir / "db" / "database.conf") << "[Data]\nkey=not-the-key\n";

  auto run = test::RunTool({"catalog", "--program-dir", dir.string()});
  EXPECT_EQ(run.status, kExitFailure);
  // A wrong key is reported with the same prefix as a missing database.
  EXPECT_EQ(run.err.rfind("Product Database Connection Error: ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace vzdia::cli
