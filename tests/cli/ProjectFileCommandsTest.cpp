/*
 * Runs the dump, info and resave commands in-process through RunTool, on project files kept with
 * the tests and on documents built in the test. dump must print the document as a JSON tree of
 * elements and typed attributes, with a defined JSON form for every value kind; info must print a
 * text summary of the project; resave with --stub-catalog must write the input's bytes unchanged.
 * Damaged, foreign and missing files must give distinct exit codes and leave outputs as they were.
 * TempFile gives each test its own file in a temporary folder.
 */
#include <gtest/gtest.h>

#include "TestTempDir.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "CliTestSupport.h"
#include "cli/Command.h"
#include "data/Sha256.h"
#include "model/AtomicFile.h"
#include "model/BxSDFDocument.h"

namespace vzdia::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::RunTool;

std::string DataFile(const std::string& name) {
  return std::string(VZDIA_TEST_DATA_DIR) + "/model/" + name;
}

// path_ is declared after dir_, so dir_.File(name) runs on a constructed folder object, and the
// object stays alive as long as the path is used.
class TempFile {
 public:
  explicit TempFile(const std::string& name) : path_(dir_.File(name)) {}
  std::string Path() const { return path_.string(); }

 private:
  vzdia::test::TTempDir dir_;
  fs::path path_;
};

TEST(TDumpCommand, WritesTheTreeOfAProjectFile) {
  const auto run = RunTool({"dump", DataFile("sample.dia")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const json dump = json::parse(run.out);
  EXPECT_EQ(dump["DocumentType"], "VZDIA2");
  EXPECT_EQ(dump["DocumentVersion"], "1.0.0");
  EXPECT_EQ(dump["root"]["name"], "");
  // Indexes are positions in sample.dia: element 0 of the root is PD, attribute 10 its title,
  // attribute 5 its date.
  const json& pd = dump["root"]["elements"][0];
  EXPECT_EQ(pd["name"], "PD");
  const json& title = pd["attributes"][10];
  EXPECT_EQ(title["name"], "PNAM");
  EXPECT_EQ(title["type"], "WideString");
  EXPECT_EQ(title["value"], "Lagerhalle Zürich – Ωmega 東京 😀");
  const json& date = pd["attributes"][5];
  EXPECT_EQ(date["type"], "DateTime");
  // DateTime values are dumped as plain numbers, not as formatted dates.
  EXPECT_EQ(date["value"], 46000.75);
  std::vector<std::string> children;
  for (const auto& child : pd["elements"]) children.push_back(child["name"]);
  EXPECT_EQ(children, (std::vector<std::string>{"POD", "DSET", "DECK"}));
  const json& deck = pd["elements"][2];
  const json& cad = deck["attributes"][8];
  EXPECT_EQ(cad["name"], "CADI");
  EXPECT_EQ(cad["type"], "Blob");
  // Blob contents are dumped as their size and the SHA-256 hex of their bytes; these bytes include
  // 0 and 0xFF.
  const std::vector<std::uint8_t> cadBytes{'0', '\n', 'S', 'E', 'C', 0, 0xFF};
  EXPECT_EQ(cad["value"], (json{{"size", 7}, {"sha256", Sha256Hex(cadBytes)}}));
  EXPECT_EQ(pd["elements"][1]["attributes"][6]["value"], "9€1");  // ZIPC, Windows-1252
}

TEST(TDumpCommand, WritesEveryValueKind) {
  TBxSDFDocument document;
  // The dump converts this Windows-1252 byte to UTF-8, giving "Té".
  document.DocumentType = "T\xE9";  // Windows-1252
  auto& element = document.AddElement("E");
  // Currency is stored as an integer and dumped divided by 10000: -123456 becomes -12.3456.
  TBxSDFCurrency::AddTo(element, "CUR", -123456);
  // NaN and infinities have no JSON number form and are dumped as the strings "NaN" and
  // "-Infinity".
  TBxSDFDouble::AddTo(element, "NAN", std::numeric_limits<double>::quiet_NaN());
  TBxSDFDouble::AddTo(element, "INF", -std::numeric_limits<double>::infinity());
  TBxSDFDouble::AddTo(element, "TENTH", 0.1);
  TBxSDFReal48::AddTo(element, "R48", 0.5);
  TBxSDFAnsiChar::AddTo(element, "AC", '\x80');
  TBxSDFWideChar::AddTo(element, "WC", u'\u03A9');
  // -(2^53 + 1) cannot be held exactly by a double, so the dump must keep it as an integer.
  TBxSDFInt64::AddTo(element, "BIG", -9007199254740993LL);
  TBxSDFLongword::AddTo(element, "LW", 4000000000u);
  // A null attribute keeps its type and is dumped with "null": true and a JSON null value.
  element.AddAttribute<TBxSDFBoolean>("NUL").SetNull(true);
  TempFile file("kinds.sdf");
  document.SaveToFile(file.Path());

  const auto run = RunTool({"dump", file.Path()});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const json dump = json::parse(run.out);
  EXPECT_EQ(dump["DocumentType"], "Té");
  json values;
  for (const auto& attribute : dump["root"]["elements"][0]["attributes"]) {
    values[attribute["name"].get<std::string>()] = attribute;
  }
  EXPECT_EQ(values["CUR"]["value"], -12.3456);
  EXPECT_EQ(values["CUR"]["type"], "Currency");
  EXPECT_EQ(values["NAN"]["value"], "NaN");
  EXPECT_EQ(values["INF"]["value"], "-Infinity");
  EXPECT_EQ(values["TENTH"]["value"], 0.1);
  EXPECT_EQ(values["R48"]["value"], 0.5);
  EXPECT_EQ(values["R48"]["type"], "Real48");
  EXPECT_EQ(values["AC"]["value"], "€");
  EXPECT_EQ(values["WC"]["value"], "Ω");
  EXPECT_EQ(values["BIG"]["value"], -9007199254740993LL);
  EXPECT_EQ(values["LW"]["value"], 4000000000u);
  EXPECT_EQ(values["NUL"]["null"], true);
  EXPECT_TRUE(values["NUL"]["value"].is_null());
  EXPECT_EQ(values["NUL"]["type"], "Boolean");
}

TEST(TDumpCommand, UnreadableFilesFail) {
  const auto damaged = RunTool({"dump", DataFile("malformed/huge-blob.dia")});
  // A damaged file prints nothing on standard output and exits with kExitBadDocument, unlike a
  // missing file, which gives kExitFailure.
  EXPECT_EQ(damaged.status, kExitBadDocument);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("Unexpected end of file"), std::string::npos) << damaged.err;

  const auto missing = RunTool({"dump", DataFile("no-such-file.dia")});
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_NE(missing.err.find("no-such-file.dia"), std::string::npos);
}

TEST(TInfoCommand, SummarizesTheProject) {
  const auto run = RunTool({"info", DataFile("sample.dia")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  for (const char* expected :
       {"Project: Lagerhalle Zürich – Ωmega 東京 😀\n", "Design settings: ASD, relevant loads Wind",
        "Cost location: Montréal, 9€1\n", "CAD background: DXF, 7 bytes", "Deck panel: Custom – B",
        "Area B: 110 x 60 ft", "  Zone 5: length 6.875 ft, shear 600 plf, net uplift 24.5 psf\n",
        "    Configuration: 20 ga (0.0358 in.), pattern #102, frame fastener #12, sidelap "
        "connector #24, 4 per span (spacing 26 in.)\n",
        "    Design shear 1014 plf, design uplift 70 psf, OK\n", "    No configuration\n",
        "Total cost: $7,061.00\n"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n--\n" << run.out;
  }
}

TEST(TInfoCommand, RejectsFilesThatAreNoProjects) {
  const auto other = RunTool({"info", DataFile("other-type.dia")});
  EXPECT_EQ(other.status, kExitBadDocument);
  // The error names the document type that was found, which is not the VZDIA2 of project files.
  EXPECT_NE(other.err.find("VZDIA1"), std::string::npos);
  const auto damaged = RunTool({"info", DataFile("malformed/six-zones.dia")});
  EXPECT_EQ(damaged.status, kExitBadDocument);
  EXPECT_NE(damaged.err.find("Too many zones in an area"), std::string::npos);
}

TEST(TResaveCommand, StubCatalogGivesTheSameBytes) {
  TempFile out("resaved.dia");
  const auto run = RunTool({"resave", DataFile("sample.dia"), out.Path(), "--stub-catalog"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // With --stub-catalog, resaving must give the input's bytes exactly.
  EXPECT_EQ(ReadWholeFile(out.Path()), ReadWholeFile(DataFile("sample.dia")));
}

TEST(TResaveCommand, WithoutAProductDatabaseSaysHowToGoOn) {
  TempFile out("never.dia");
  const auto run =
      RunTool({"resave", DataFile("sample.dia"), out.Path(), "--program-dir", "/nonexistent"});
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_NE(run.err.find("product database"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--stub-catalog"), std::string::npos) << run.err;
  // Without a product database the command fails before any output file is created.
  EXPECT_FALSE(fs::exists(out.Path()));
}

TEST(TResaveCommand, DamagedInputLeavesTheOutputAlone) {
  TempFile out("kept.dia");
  {
    // A file already at the output path must keep its bytes when the input turns out to be
    // damaged.
    std::ofstream previous(out.Path());
    previous << "previous";
  }
  const auto run =
      RunTool({"resave", DataFile("malformed/truncated-middle.dia"), out.Path(), "--stub-catalog"});
  EXPECT_EQ(run.status, kExitBadDocument);
  const auto kept = ReadWholeFile(out.Path());
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous");
}

}  // namespace
}  // namespace vzdia::cli
