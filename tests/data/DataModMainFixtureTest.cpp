// The product database module against small fixture databases built from the catalog schema.

#include <gtest/gtest.h>

#include <cmath>

#include "DataModMainTestSupport.h"
#include "TestTempDir.h"
#include "data/DataModMain.h"
#include "engine/Exceptions.h"
#include "model/PanelMomentTable.h"

namespace vzdia {
namespace {

// Panel 3 has Sort_No 2 and panel 5 has Sort_No 1, so the sorted list puts 5 before 3; only panel
// 5 sets UseTriServicesBuckling.
const char* kPanelsSteel =
    "ID,PanelType,Depth,Width,CorrPitch,Dim_W,Dim_E,Dim_F,Dim_G,s,F_yLimit,F_uLimit,Equation_Id,"
    "Sort_No,UseTriServicesBuckling\n"
    "3,\"WR\",1.5,36,6,1.5462,0.875,3.5,2.5,8.3423,33,45,1,2,0\n"
    "5,\"NR\",1.5,36,6,1.5207,0.25,5,1,8.5414,33,45,1,1,1\n";

// This table has no UseTriServicesBuckling column, and the tests expect its panel's flag to read
// false.
const char* kPanelsComposite =
    "ID,PanelType,Depth,Width,CorrPitch,Dim_W,Dim_E,Dim_F,Dim_G,s,F_yLimit,F_uLimit,Equation_Id,"
    "Sort_No\n"
    "1,\"Composite\",1.5,36,6,1.5462,0.875,3.5,2.5,8.3423,33,45,1,1\n";

// Fastener 2 has inch and millimetre ranges that disagree on purpose, so the tests can tell
// which pair of columns was compared. Fastener 7 is not in the design catalog.
const char* kFrameFasteners =
    "ID,Name,d,d_w,d_h,min_thick,max_thick,min_sup_thick,max_sup_thick,min_sup_thickMM,"
    "max_sup_thickMM,EqFastStrength_ID,EqFlexFactor_ID,EqNomTensileRes_ID,IsWeld,Used_for_Opti,"
    "Design,MaterialCost,LaborCostShare,Drawing\n"
    "1,\"PAF\",0.157,0.472,0.3,0.0295,0.0598,0.125,0.25,3.175,6.35,10,1,3,0,1,1,0.36,12,"
    "0x0102FF00FFD8FFE0AABBFFD9\n"
    "2,\"PAF mm\",0.145,0.472,0.3,0.0295,0.0598,0.1,0.2,6,7,13,2,3,0,1,1,0.3,11,\n"
    "4,\"Weld\",0.625,0,0,0.0295,0.0598,0,0.1,0,2.54,5,3,1,1,1,1,0.08,65,\n"
    "7,\"Retired PAF\",0.145,0.472,0.3,0.0295,0.0598,0,0,0,0,2,2,3,0,0,0,0.28,35,0x00FFD8AA\n"
    "8,\"Screw\",0.21,0,0.415,0.0149,0.0598,0,0,0,0,7,4,2,0,1,1,0.12,25,0x0102\n";

// Fastener 8 is restricted on panel 3 and on panel 99, which has no panel row; only the panel 3
// row has an effect.
const char* kSettingRestrictions =
    "FrameFastener_ID,Panel_ID\n"
    "8,3\n"
    "8,99\n";

// Fastener 9 covers gauges 16 to 22. Fastener 13 starts at -1, so it also accepts thicknesses that
// match no nominal gauge. Fastener 5 covers 16 to 28.
const char* kSidelapFasteners =
    "ID,Name,diameter,min_thick,max_thick,EqFastStrength_ID,EqFlexFactor_ID,Interlocking,"
    "Nestable,Used_for_Opti,FromGauge,ToGauge,MaterialCost,LaborCostShare,Drawing\n"
    "9,\"#10\",0.19,0.0149,0.0598,15,6,0,1,1,16,22,0.08,15,\n"
    "13,\"Any gauge\",0.216,0.0149,0.0598,15,6,0,1,1,-1,28,0.1,18,\n"
    "5,\"Seam weld\",1.5,0.0295,0.0598,16,3,1,0,1,16,28,0.05,45,\n";

// Both panels have a pattern with ID 1; their drawings differ.
const char* kPatternsSteel =
    "ID,Panel_ID,Pattern,PatternMM,PanelWidth,NumFasteners,XPW_alph2,XEW_alph1,XPW_2,XEW_2,N,A,"
    "k_nail_screw,k_weld,EqWarpingConst_ID,Drawing,DrawingMM\n"
    "1,3,\"36/7\",\"914/7\",36,7,2,2,0.7778,0.7778,2,1,6,6,1,0xFFFFD8A1,0xFFD8A2\n"
    "2,3,\"36/4\",\"914/4\",36,4,1.3333,1.3333,0.5556,0.5556,1,1,3,3,2,,\n"
    "1,5,\"36/4\",\"914/4\",36,4,1.3333,1.3333,0.5556,0.5556,1,1,3,3,2,0xFFD8B1,0xFFD8B2\n";

// Composite patterns have no k columns and no EqWarpingConst_ID, and the lookup test expects that
// ID to be 0 for them.
const char* kPatternsComposite =
    "ID,Panel_ID,Pattern,PatternMM,PanelWidth,NumFasteners,XPW_alph2,XEW_alph1,XPW_2,XEW_2,N,A,"
    "Drawing,DrawingMM\n"
    "1,1,\"36/4\",\"914/4\",36,4,1.3333,1.3333,0.5556,0.5556,1,1,,\n";

// Two rows match the same configuration; a third has a null in a compared column.
const char* kCorrelation =
    "FrameFastener_ID,Panel_ID,InterlockingPanels,SidelapFastener_ID,PanelThicknessGauge,"
    "SupportThicknessFrom,SupportThicknessTo,SupportThicknessFromMM,SupportThicknessToMM,"
    "Pattern_PanelWidth,Pattern_NumFasteners,MinSpan,Q_f,Q_s,CorrelationFactor,"
    "NomTensileResistance,MinSidelapSpacing\n"
    "1,3,0,9,20,0.125,0.25,3.175,6.35,36,7,0,2000,1000,1.1,900,12\n"
    "1,3,0,9,20,0.125,0.25,3.175,6.35,36,7,0,3000,1500,1.2,950,6\n"
    "1,3,0,9,22,,0.25,3.175,6.35,36,7,0,2500,1200,1.1,900,12\n";

// Fastener 1 has a minimum of 15 in. at gauge 20 and a null minimum at gauge 22; fastener 4, the
// weld, has a row that the check must not read.
const char* kScope =
    "FrameFastener_ID,PanelThicknessGauge,SupportThicknessFrom,SupportThicknessTo,"
    "SupportThicknessFromMM,SupportThicknessToMM,Pattern_PanelWidth,Pattern_NumFasteners,"
    "MinSidelapSpacing\n"
    "1,20,0.125,0.25,3.175,6.35,36,7,15\n"
    "1,22,0.125,0.25,3.175,6.35,36,7,\n"
    "4,20,0,1,0,25.4,36,7,100\n";

// The third row carries padded zip and city values: the city list shows them trimmed, while the
// zip lookup compares exactly and misses "100".
const char* kCities =
    "State,Zip,City,MaterialFactor,LaborFactor\n"
    "\"NY\",\"103\",\"STATEN ISLAND\",1.05,1.3\n"
    "\"NJ\",\"070\",\"NEWARK\",1,1.2\n"
    "\"NY\",\" 100 \",\" NEW YORK \",1.1,1.4\n";

// Panel 3 has moments for gauges 22, 20 and 24; gauge 24 is missing from the table that
// PanelMomentsInOneUpdate loads into.
const char* kPanelMoments =
    "Panel_ID,PanelThickness,MomentOfInertia\n"
    "3,22,0.155\n"
    "3,20,0.201\n"
    "3,24,0.12\n"
    "5,22,0.121\n";

// Gauge 22 appears twice; the estimator keeps the later row (2.1 and 0.65) and counts two gauges.
const char* kDeckCosts =
    "DeckThickness,MaterialCost,LaborCost\n"
    "22,2,0.6\n"
    "20,2.3,0.7\n"
    "22,2.1,0.65\n";

// Maps table names to the CSV text that BuildFixtureDatabase loads into the catalog schema;
// connection tests copy this map and append bad rows to it.
std::map<std::string, std::string> FixtureTables() {
  return {{"Panels_Steel", kPanelsSteel},
          {"Panels_Composite", kPanelsComposite},
          {"Frame_Fastener", kFrameFasteners},
          {"SettingRestrictions", kSettingRestrictions},
          {"Sidelap_Fastener", kSidelapFasteners},
          {"FastenerPattern_Steel", kPatternsSteel},
          {"FastenerPattern_Composite", kPatternsComposite},
          {"VZC_Correlation", kCorrelation},
          {"SDI_RecSidelapSpacing", kScope},
          {"CityCostIndex", kCities},
          {"PanelMoments", kPanelMoments},
          {"DeckCosts", kDeckCosts}};
}

// Collects record IDs in list order, so a list can be compared as a whole vector.
std::vector<std::int32_t> Ids(const auto& records) {
  std::vector<std::int32_t> ids;
  for (const auto* record : records) ids.push_back(record->ID);
  return ids;
}

// One fixture database and one connection for the suite: opening an encrypted database
// derives its key, which takes a while.
class DataModMainFixture : public ::testing::Test {
 protected:
  // Builds the fixture file in a temporary folder and connects once; TearDownTestSuite deletes the
  // module before the folder that holds its file.
  static void SetUpTestSuite() {
    dir_ = new test::TTempDir;
    module_ = new TDataModMain;
    test::BuildFixtureDatabase(dir_->File("Data.db"), FixtureTables());
    module_->Connect(dir_->File("Data.db"), test::kFixtureKey);
  }
  static void TearDownTestSuite() {
    delete module_;
    delete dir_;
  }
  // Several tests switch the shared module to metric, so each test starts in imperial units.
  void SetUp() override { module_->SetImperialUnits(true); }

  // Wide rib panel 3, pattern 36/7, PAF 1, #10 sidelap screw, gauge 20, support 0.25 in.
  TDiaDesignInput Input() const {
    // The span of 5 with 4 sidelap connectors gives 60 in. / 4 = 15 in. spacing, which is exactly
    // fastener 1's scope minimum at gauge 20.
    TDiaDesignInput input;
    input.Panel = module_->GetSteelPanel(3);
    input.Pattern = module_->GetSteelPattern(3, 1);
    input.FrameFastener = module_->GetFrameFastener(1);
    input.SidelapFastener = module_->GetSidelapFastener(9);
    input.Thickness = 0.0358;
    input.SupportThickness = 0.25;
    input.Span = 5;
    input.SidelapsPerSpan = 4;
    return input;
  }

  static test::TTempDir* dir_;
  static TDataModMain* module_;
};

test::TTempDir* DataModMainFixture::dir_ = nullptr;
TDataModMain* DataModMainFixture::module_ = nullptr;

TEST_F(DataModMainFixture, ListsKeepSortOrderAndTableOrder) {
  // Panels come in Sort_No order, while fasteners and patterns keep table order; deck kind 2 has
  // no panels.
  EXPECT_EQ(Ids(module_->GetPanels(0)), (std::vector<std::int32_t>{5, 3}));
  EXPECT_EQ(Ids(module_->GetPanels(1)), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(module_->GetPanels(2).empty());
  EXPECT_EQ(Ids(module_->GetFrameFasteners()), (std::vector<std::int32_t>{1, 2, 4, 8}));
  EXPECT_EQ(Ids(module_->GetSidelapFasteners()), (std::vector<std::int32_t>{9, 13, 5}));
  EXPECT_EQ(Ids(module_->GetPatterns(0, 3)), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(module_->GetPanels(0)[0]->UseTriServicesBuckling);
  EXPECT_FALSE(module_->GetCompositePanel(1)->UseTriServicesBuckling);
}

TEST_F(DataModMainFixture, LookupsFindRecordsByIdAndPatternsByPanelAndId) {
  ASSERT_NE(module_->GetSteelPanel(3), nullptr);
  // Lookups return nullptr for an unknown ID and keep steel and composite apart: ID 3 exists only
  // as a steel panel.
  EXPECT_EQ(module_->GetSteelPanel(1), nullptr);
  EXPECT_EQ(module_->GetCompositePanel(3), nullptr);
  EXPECT_EQ(module_->GetSteelPattern(3, 1)->Pattern, "36/7");
  // Pattern ID 1 exists under both panel 3 and panel 5, so patterns are found by panel and ID
  // together; panel 5 has no pattern 2.
  EXPECT_EQ(module_->GetSteelPattern(5, 1)->Pattern, "36/4");
  EXPECT_EQ(module_->GetSteelPattern(5, 2), nullptr);
  EXPECT_EQ(module_->GetCompositePattern(1, 1)->EqWarpingConst_ID, 0);
  EXPECT_EQ(module_->GetSteelPattern(3, 2)->EqWarpingConst_ID, 2);
  EXPECT_DOUBLE_EQ(module_->GetSidelapFastener(5)->d, 1.5);
  EXPECT_EQ(module_->GetFrameFastener(4)->IsWeld, 1);
}

TEST_F(DataModMainFixture, FastenerOutsideTheDesignCatalogKeepsDrawingAndCosts) {
  EXPECT_EQ(module_->GetFrameFastener(7), nullptr);
  for (const auto* fastener : module_->GetFrameFastenersFor(module_->GetSteelPanel(5), 0.2))
    EXPECT_NE(fastener->ID, 7);

  // The drawing still loads, and the byte before its FF D8 start is dropped.
  auto drawing = module_->GetFrameFastenerDrawing(7);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(*drawing, (TJpegImage{0xFF, 0xD8, 0xAA}));

  TRSMeansCostEstimator estimator;
  module_->LoadCostData(estimator, "103");
  double material = 0, laborShare = 0;
  // The cost row stores LaborCostShare 35 and it comes back as 0.35, so the share is divided by
  // 100.
  estimator.GetFrameFastenerCosts(7, material, laborShare);
  EXPECT_DOUBLE_EQ(material, 0.28);
  EXPECT_DOUBLE_EQ(laborShare, 0.35);
}

TEST_F(DataModMainFixture, FrameFastenersForSupportThickness) {
  const TDeckPanel* panel = module_->GetSteelPanel(5);
  struct Case {
    bool imperial;
    double t;
    std::vector<std::int32_t> ids;
  };
  // Fastener 2's range is 0.1 to 0.2 in. but 6 to 7 mm, so each result shows which pair of columns
  // was compared. Fastener 8, with support bounds of 0 and 0, is listed at every thickness.
  const Case cases[] = {
      {true, 0.125, {1, 2, 4, 8}},  // lower bound of 1 is inclusive
      {true, 0.25, {1, 4, 8}},      // upper bound of 1 is inclusive; 2 ends at 0.2
      {true, 0.2500001, {4, 8}},    // no range: the weld's maximum does not apply
      {true, 0.1249999, {2, 4, 8}},
      {false, 0.25, {1, 2, 4, 8}},        // 6.35 mm: both ranges in mm hold it
      {false, 0.125, {1, 4, 8}},          // 3.175 mm: below the 6 mm of fastener 2
      {false, 6.0 / 25.4, {1, 2, 4, 8}},  // typed in mm, equal to the bound of 2
  };
  for (const auto& c : cases) {
    // The unit setting decides which column pair is compared, so it is set before each case.
    module_->SetImperialUnits(c.imperial);
    EXPECT_EQ(Ids(module_->GetFrameFastenersFor(panel, c.t)), c.ids)
        << (c.imperial ? "in. " : "mm ") << c.t;
  }
}

TEST_F(DataModMainFixture, RestrictionsApplyToTheCatalogPanelOnly) {
  const TDeckPanel* restricted = module_->GetSteelPanel(3);
  // Panel 3 appears in fastener 8's restriction rows, so 8 is left out of this panel's list.
  auto ids = Ids(module_->GetFrameFastenersFor(restricted, 0.2));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 8), 0);

  // A copy of the panel (as a project's own panel) is another record; the unknown panel 99
  // of the restrictions restricts nothing.
  auto copy = restricted->Clone();
  ids = Ids(module_->GetFrameFastenersFor(copy.get(), 0.2));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 8), 1);
  // Fastener 8 keeps only the panel 3 restriction; panel 99 has no record to refer to.
  EXPECT_EQ(module_->GetFrameFastener(8)->RestrictedPanels().size(), 1u);
}

TEST_F(DataModMainFixture, SidelapFastenersByGaugeRange) {
  // 0.0358 is gauge 20, inside fastener 9's 16 to 22; 0.0239 is gauge 24 and falls outside it.
  EXPECT_EQ(Ids(module_->GetSidelapFastenersFor(0.0358)), (std::vector<std::int32_t>{9, 13, 5}));
  EXPECT_EQ(Ids(module_->GetSidelapFastenersFor(0.0239)), (std::vector<std::int32_t>{13, 5}));
  // Not a nominal gauge: gauge -1.
  EXPECT_EQ(Ids(module_->GetSidelapFastenersFor(0.036)), (std::vector<std::int32_t>{13}));
}

TEST_F(DataModMainFixture, CorrelationDataFromTheFirstMatchingRow) {
  double qf, qs, factor, tension, spacing;
  // Both matching rows fit; the first row's values come back, with Q_f 2000 read as 2.0 and Q_s
  // 1000 as 1.0, so those two are divided by 1000.
  ASSERT_TRUE(module_->GetVZCData(Input(), qf, qs, factor, tension, spacing));
  EXPECT_DOUBLE_EQ(qf, 2.0);
  EXPECT_DOUBLE_EQ(qs, 1.0);
  EXPECT_DOUBLE_EQ(factor, 1.1);
  EXPECT_DOUBLE_EQ(tension, 900);
  EXPECT_DOUBLE_EQ(spacing, 12);

  module_->SetImperialUnits(false);
  // In metric mode the 0.25 in. support is compared as 6.35 mm, which is the row's
  // SupportThicknessToMM, and the row still matches.
  EXPECT_TRUE(module_->GetVZCData(Input(), qf, qs, factor, tension, spacing));
}

TEST_F(DataModMainFixture, NoCorrelationRowGivesNaN) {
  auto offGauge = Input();
  offGauge.Thickness = 0.036;
  auto nullColumn = Input();  // the gauge 22 row has a null support thickness
  nullColumn.Thickness = 0.0295;
  for (const auto& input : {offGauge, nullColumn}) {
    double qf = 0, qs = 0, factor = 0, tension = 0, spacing = 0;
    // When no row matches, the call returns false and overwrites every output, including the zeros
    // set here, with NaN.
    EXPECT_FALSE(module_->GetVZCData(input, qf, qs, factor, tension, spacing));
    EXPECT_TRUE(std::isnan(qf) && std::isnan(qs) && std::isnan(factor) && std::isnan(tension) &&
                std::isnan(spacing));
  }
  // The row with a null support thickness is not among the loaded rows, which leaves two of the
  // three.
  EXPECT_EQ(module_->CorrelationTable().RowCount(), 2);
}

TEST_F(DataModMainFixture, SDIScopeCheck) {
  struct Case {
    std::int32_t frameFastener;
    double thickness, sidelapsPerSpan;
    bool ok;
    double minimum;
  };
  const Case cases[] = {
      {1, 0.0358, 4, true, 15},   // 5 ft / 4 connectors = 15 in., the minimum itself
      {1, 0.0358, 5, false, 15},  // 12 in.
      {1, 0.0358, 0, true, 15},   // no connectors: 60 in.
      {1, 0.0295, 4, false, 0},   // null minimum: outside the recommendation
      {1, 0.0474, 4, true, 0},    // no row
      {4, 0.0358, 4, true, 0},    // not subject to the recommendation; its row is not read
  };
  for (const auto& c : cases) {
    auto input = Input();
    input.FrameFastener = module_->GetFrameFastener(c.frameFastener);
    input.Thickness = c.thickness;
    input.SidelapsPerSpan = c.sidelapsPerSpan;
    double minimum = -1;
    // The minimum is written on every path, to the row's spacing or to 0, which the -1 start
    // shows.
    EXPECT_EQ(module_->CheckSDIScope(input, minimum), c.ok)
        << c.frameFastener << " " << c.thickness;
    EXPECT_DOUBLE_EQ(minimum, c.minimum);
  }
}

TEST_F(DataModMainFixture, DrawingsSkipTheContainerHeader) {
  // Fastener 1's blob has two bytes before the start marker; they are dropped and the image runs
  // to the end of the blob.
  EXPECT_EQ(*module_->GetFrameFastenerDrawing(1),
            (TJpegImage{0xFF, 0xD8, 0xFF, 0xE0, 0xAA, 0xBB, 0xFF, 0xD9}));
  EXPECT_FALSE(module_->GetFrameFastenerDrawing(2));   // null blob
  // A blob without FF D8 gives no image, just like a null blob or an unknown ID.
  EXPECT_FALSE(module_->GetFrameFastenerDrawing(8));   // no JPEG start
  EXPECT_FALSE(module_->GetFrameFastenerDrawing(42));  // no row
  EXPECT_FALSE(module_->GetSidelapFastenerDrawing(9));

  // FF FF D8: the picture starts at the second byte. Patterns are told apart by panel.
  EXPECT_EQ(*module_->GetPatternDrawing(0, 3, 1), (TJpegImage{0xFF, 0xD8, 0xA1}));
  EXPECT_EQ(*module_->GetPatternDrawing(0, 5, 1), (TJpegImage{0xFF, 0xD8, 0xB1}));
  // Pattern 2 of panel 3 and composite pattern 1 have null drawings.
  EXPECT_FALSE(module_->GetPatternDrawing(0, 3, 2));
  EXPECT_FALSE(module_->GetPatternDrawing(1, 1, 1));
  // Asked in the other units, without touching the module's own setting.
  EXPECT_EQ(*module_->GetPatternDrawing(0, 3, 1, false), (TJpegImage{0xFF, 0xD8, 0xA2}));
  EXPECT_TRUE(module_->ImperialUnits());
  module_->SetImperialUnits(false);
  // In metric mode the default is DrawingMM, and passing true still returns the inch drawing.
  EXPECT_EQ(*module_->GetPatternDrawing(0, 3, 1), (TJpegImage{0xFF, 0xD8, 0xA2}));
  EXPECT_EQ(*module_->GetPatternDrawing(0, 3, 1, true), (TJpegImage{0xFF, 0xD8, 0xA1}));
}

// ReadBlobJPEG returns the bytes from the first FF directly followed by D8 to the end of the blob,
// or nothing when no such pair exists, including for an empty or absent blob.
TEST(ReadBlobJPEG, FindsTheFirstStartMarker) {
  struct Case {
    TBlob blob;
    std::optional<TJpegImage> image;
  };
  const Case cases[] = {
      {{0xFF, 0xD8}, TJpegImage{0xFF, 0xD8}},
      {{0x01, 0xFF, 0xFF, 0xFF, 0xD8, 0x05}, TJpegImage{0xFF, 0xD8, 0x05}},
      {{0xFF, 0x00, 0xD8, 0xFF, 0xD8}, TJpegImage{0xFF, 0xD8}},  // FF 00 D8 is no marker
      {{0xD8, 0xFF}, std::nullopt},
      {{0xFF}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TDataModMain::ReadBlobJPEG(c.blob), c.image);
  EXPECT_FALSE(TDataModMain::ReadBlobJPEG(std::nullopt));
}

TEST_F(DataModMainFixture, StatesAndCities) {
  // States come back distinct and sorted even though the table lists NY first. Cities keep table
  // order and appear as "zip - city" with the padding trimmed.
  EXPECT_EQ(module_->GetStates(), (std::vector<std::string>{"NJ", "NY"}));
  EXPECT_EQ(module_->GetCities("NY"),
            (std::vector<std::string>{"103 - STATEN ISLAND", "100 - NEW YORK"}));
  EXPECT_TRUE(module_->GetCities("TX").empty());
  // The state is a bound parameter, never part of the SQL text.
  EXPECT_TRUE(module_->GetCities("NY' OR '1'='1").empty());
  EXPECT_TRUE(module_->GetCities("O'Brien").empty());
}

TEST_F(DataModMainFixture, CityCostFactorsByExactZip) {
  double material = 0, labor = 0;
  module_->GetCityCostFactors("103", material, labor);
  EXPECT_DOUBLE_EQ(material, 1.05);
  EXPECT_DOUBLE_EQ(labor, 1.3);
  // Only an exact zip matches: a prefix, a trailing space, an empty string and "100" (stored
  // padded) all set both factors to NaN.
  for (const char* zip : {"10", "103 ", "", "100"}) {
    module_->GetCityCostFactors(zip, material, labor);
    EXPECT_TRUE(std::isnan(material) && std::isnan(labor)) << '"' << zip << '"';
  }
}

TEST_F(DataModMainFixture, LoadCostDataFillsTheEstimator) {
  TRSMeansCostEstimator estimator;
  module_->LoadCostData(estimator, "070");
  EXPECT_DOUBLE_EQ(estimator.MaterialFactor, 1);
  EXPECT_DOUBLE_EQ(estimator.LaborFactor, 1.2);

  double first = 0, second = 0;
  EXPECT_EQ(estimator.DeckCosts().Count(), 2);
  estimator.GetDeckCosts(22, first, second);  // the later of two rows remains
  EXPECT_DOUBLE_EQ(first, 2.1);
  EXPECT_DOUBLE_EQ(second, 0.65);
  estimator.GetSidelapCosts(5, first, second);
  EXPECT_DOUBLE_EQ(first, 0.05);
  EXPECT_DOUBLE_EQ(second, 0.45);
  // All five frame fastener cost rows load, fastener 7 included, although the design catalog lists
  // four fasteners.
  EXPECT_EQ(estimator.FrameFastenerCosts().Count(), 5);

  TRSMeansCostEstimator unknown;
  // An unknown zip leaves both factors NaN instead of throwing.
  module_->LoadCostData(unknown, "999");
  EXPECT_TRUE(std::isnan(unknown.MaterialFactor) && std::isnan(unknown.LaborFactor));
}

TEST_F(DataModMainFixture, PanelMomentsInOneUpdate) {
  TPanelMomentTable table;
  table.SetMoment(18, 0.5);
  int notifications = 0;
  // The observer counts notifications through its context pointer; loading three moments must send
  // exactly one notification.
  table.AddObserver(&notifications, {&notifications, [](void* count, TBxObservedObject*) {
                                       ++*static_cast<int*>(count);
                                     }});
  module_->LoadPanelMoments(3, table);
  EXPECT_EQ(notifications, 1);
  EXPECT_DOUBLE_EQ(table.Moment(22), 0.155);
  EXPECT_DOUBLE_EQ(table.Moment(20), 0.201);
  EXPECT_DOUBLE_EQ(table.Moment(24), 0.12);  // a gauge the table lacked is added
  EXPECT_DOUBLE_EQ(table.Moment(18), 0.5);   // gauges without a row keep their values
  EXPECT_DOUBLE_EQ(table.Moment(16), 0);
  EXPECT_EQ(table.RowCount(), 5);
}

// Connection failures.

class DataModMainConnect : public ::testing::Test {
 protected:
  // Each test gets a fresh folder and an unconnected module; members are built in declaration
  // order, so dir_ exists before file_ takes a path in it.
  test::TTempDir dir_;
  std::filesystem::path file_ = dir_.File("Data.db");
  TDataModMain module_;
};

TEST_F(DataModMainConnect, WrongKeyFails) {
  test::BuildFixtureDatabase(file_, FixtureTables());
  // A wrong key, an empty key and a missing file each throw EDatabaseError, and the module stays
  // unconnected.
  EXPECT_THROW(module_.Connect(file_, "not-the-key"), EDatabaseError);
  EXPECT_FALSE(module_.Connected());
  EXPECT_THROW(module_.Connect(file_, ""), EDatabaseError);
  EXPECT_THROW(module_.Connect(dir_.File("Missing.db"), test::kFixtureKey), EDatabaseError);
}

TEST_F(DataModMainConnect, KeyComesFromTheProgramsDatabaseConf) {
  std::filesystem::create_directories(dir_.File("db"));
  test::BuildFixtureDatabase(dir_.File("db/Data.db"), FixtureTables());
  // Connect with a folder reads the key from [Data] key in db/database.conf and opens db/Data.db;
  // without the conf file it throws.
  EXPECT_THROW(module_.Connect(dir_.Path()), Exception);  // no database.conf
  dir_.Write("db/database.conf", "[Data]\nkey=" + test::kFixtureKey + "\n");
  module_.Connect(dir_.Path());
  EXPECT_NE(module_.GetSteelPanel(3), nullptr);
}

TEST_F(DataModMainConnect, NullInACatalogColumnFailsAndLeavesNothingLoaded) {
  auto tables = FixtureTables();
  // Row 14 leaves EqFlexFactor_ID empty, a NULL in a catalog column, so Connect throws and panels
  // loaded from earlier tables are gone too.
  tables["Sidelap_Fastener"] += "14,\"Broken\",0.19,0.0149,0.0598,15,,0,1,1,16,22,0.08,15,\n";
  test::BuildFixtureDatabase(file_, tables);
  EXPECT_THROW(module_.Connect(file_, test::kFixtureKey), EVariantTypeCastError);
  EXPECT_FALSE(module_.Connected());
  EXPECT_EQ(module_.GetSteelPanel(3), nullptr);
}

TEST_F(DataModMainConnect, MissingTableFails) {
  test::BuildFixtureDatabase(file_, FixtureTables());
  {
    // The inner block closes this writable connection before Connect opens the file again.
    TSqlDatabase db(file_.string(), test::kFixtureKey, TSqlDatabase::TOpenMode::ReadWrite);
    db.ExecuteScript("DROP TABLE DeckCosts");
  }
  try {
    module_.Connect(file_, test::kFixtureKey);
    FAIL() << "connected without DeckCosts";
  } catch (const EDatabaseError& e) {
    // The error message must name the missing table.
    EXPECT_NE(std::string(e.what()).find("DeckCosts"), std::string::npos) << e.what();
  }
}

TEST_F(DataModMainConnect, NullCostRaisesWhenUsed) {
  auto tables = FixtureTables();
  // A NULL MaterialCost does not stop Connect; it throws only when LoadCostData reads the deck
  // costs.
  tables["DeckCosts"] += "18,,0.7\n";
  test::BuildFixtureDatabase(file_, tables);
  module_.Connect(file_, test::kFixtureKey);
  TRSMeansCostEstimator estimator;
  EXPECT_THROW(module_.LoadCostData(estimator, "103"), EVariantTypeCastError);
}

}  // namespace
}  // namespace vzdia
