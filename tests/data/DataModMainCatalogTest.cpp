// The shipped demonstration catalog, as the build writes it to the program folder.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DataModMainTestSupport.h"
#include "data/DataModMain.h"
#include "engine/DesignCalc.h"
#include "model/PanelMomentTable.h"

namespace vzdia {
namespace {

// Connects one TDataModMain to the database in the program folder once for the whole suite, so
// every test shares module_ and its unit setting.
class ShippedCatalog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new TDataModMain;
    module_->Connect(test::ProgramDir());
  }
  static void TearDownTestSuite() { delete module_; }
  // Each test starts in imperial units because EveryDrawingIsAJpeg switches the shared module to
  // metric.
  void SetUp() override { module_->SetImperialUnits(true); }

  static TDataModMain* module_;
};

TDataModMain* ShippedCatalog::module_ = nullptr;

// True only for an image longer than four bytes that starts with the JPEG start marker FF D8 and
// ends with the end marker FF D9; an empty optional gives false.
bool IsJpeg(const std::optional<TJpegImage>& image) {
  return image && image->size() > 4 && (*image)[0] == 0xFF && (*image)[1] == 0xD8 &&
         image->end()[-2] == 0xFF && image->end()[-1] == 0xD9;
}

TEST_F(ShippedCatalog, PanelsAndDefaults) {
  std::vector<std::int32_t> ids;
  for (const auto* panel : module_->GetPanels(0)) ids.push_back(panel->ID);
  // GetPanels(0) lists the steel deck panels, and the shipped catalog must hold exactly these IDs
  // in this order.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 10}));
  const TDeckPanel* wideRib = module_->GetSteelPanel(3);  // default of new steel deck areas
  ASSERT_NE(wideRib, nullptr);
  // The flat widths and rib walls must add up to the developed width s: 2 Dim_E + Dim_F + 2 Dim_W,
  // within 0.001.
  EXPECT_NEAR(wideRib->Dim_E * 2 + wideRib->Dim_F + 2 * wideRib->Dim_W, wideRib->s, 0.001);
  EXPECT_NE(module_->GetSteelPanel(10), nullptr);
  EXPECT_NE(module_->GetCompositePanel(1), nullptr);  // default of concrete-filled deck
}

TEST_F(ShippedCatalog, MomentsOfEverySteelPanel) {
  for (const auto* panel : module_->GetPanels(0)) {
    TPanelMomentTable table;
    module_->LoadPanelMoments(panel->ID, table);
    // Every steel panel needs a positive moment for each of gauges 22, 20, 18 and 16, and gauge 16
    // must exceed gauge 22.
    for (int gauge : {22, 20, 18, 16}) EXPECT_GT(table.Moment(gauge), 0) << panel->ID;
    EXPECT_LT(table.Moment(22), table.Moment(16)) << panel->ID;
  }
}

// AISI S310 lists the warping constant of this wide rib deck with the 36/7 pattern.
TEST_F(ShippedCatalog, WarpingConstantOfTheWideRibDeck) {
  const TFastenerPattern* pattern = nullptr;
  for (const auto* p : module_->GetPatterns(0, 3))
    if (p->Pattern == "36/7") pattern = p;
  ASSERT_NE(pattern, nullptr);
  struct Case {
    double thickness, published;
  };
  // The warping constant must lie within 1 percent of the published value, so 924 allows 914.76 to
  // 933.24.
  for (const Case c : {Case{0.0295, 1235}, Case{0.0358, 924}}) {
    double dn = WarpingConstant(module_->GetSteelPanel(3), pattern, c.thickness);
    EXPECT_NEAR(dn, c.published, 0.01 * c.published) << c.thickness;
  }
}

TEST_F(ShippedCatalog, PatternsOfEveryPanel) {
  // Panels 1, 2, 3 and 10 must each offer exactly these six patterns; panel 4 must list 24/4
  // first.
  const std::set<std::string> wide{"36/3", "36/4", "36/5", "36/7", "36/9", "36/11"};
  for (std::int32_t panel : {1, 2, 3, 10}) {
    std::set<std::string> names;
    for (const auto* p : module_->GetPatterns(0, panel)) names.insert(p->Pattern);
    EXPECT_EQ(names, wide) << panel;
  }
  auto deep = module_->GetPatterns(0, 4);
  ASSERT_FALSE(deep.empty());
  EXPECT_EQ(deep[0]->Pattern, "24/4");
  // Every panel of deck kind 1 needs at least one pattern.
  for (const auto* panel : module_->GetPanels(1))
    EXPECT_FALSE(module_->GetPatterns(1, panel->ID).empty()) << panel->ID;
}

TEST_F(ShippedCatalog, FastenersTheCalculationExpects) {
  // Each of frame fasteners 1, 2, 3 and 9 must exist, must not be a weld, and must have a positive
  // minimum support thickness.
  for (std::int32_t id : {1, 2, 3, 9}) {
    const auto* paf = module_->GetFrameFastener(id);
    ASSERT_NE(paf, nullptr) << id;
    EXPECT_EQ(paf->IsWeld, 0);
    EXPECT_GT(paf->min_sup_thick, 0);
  }
  for (std::int32_t id : {9, 13}) {
    const auto* screw = module_->GetSidelapFastener(id);
    ASSERT_NE(screw, nullptr);
    EXPECT_EQ(screw->EqFastStrength_ID, 15);
    EXPECT_TRUE(screw->Nestable);
  }
  // A fastener outside the design catalog still has its drawing and its costs.
  std::set<std::int32_t> catalog;
  for (const auto* f : module_->GetFrameFasteners()) catalog.insert(f->ID);
  TRSMeansCostEstimator estimator;
  module_->LoadCostData(estimator, "103");
  // The cost table covers more frame fasteners than GetFrameFasteners lists, so its count is
  // strictly greater, and the loop below walks the cost keys rather than the catalog.
  EXPECT_GT(estimator.FrameFastenerCosts().Count(), static_cast<int>(catalog.size()));
  for (int i = 0; i < estimator.FrameFastenerCosts().Count(); ++i) {
    std::int32_t id = estimator.FrameFastenerCosts().Key(i);
    EXPECT_TRUE(IsJpeg(module_->GetFrameFastenerDrawing(id))) << id;
  }
  // The default new-project support of 0.25 in. has power-actuated fasteners.
  EXPECT_FALSE(module_->GetFrameFastenersFor(module_->GetSteelPanel(3), 0.25).empty());
}

TEST_F(ShippedCatalog, EveryDrawingIsAJpeg) {
  for (const auto* f : module_->GetSidelapFasteners())
    EXPECT_TRUE(IsJpeg(module_->GetSidelapFastenerDrawing(f->ID))) << f->ID;
  // Pattern drawings exist in an inch and a millimetre version, so every pattern of every panel of
  // both deck kinds is checked under both settings; SetUp restores imperial for the next test.
  for (bool imperial : {true, false}) {
    module_->SetImperialUnits(imperial);
    for (std::uint8_t deck : {0, 1})
      for (const auto* panel : module_->GetPanels(deck))
        for (const auto* p : module_->GetPatterns(deck, panel->ID))
          EXPECT_TRUE(IsJpeg(module_->GetPatternDrawing(deck, panel->ID, p->ID)))
              << int(deck) << " " << panel->ID << " " << p->Pattern;
  }
}

TEST_F(ShippedCatalog, CorrelationAndScopeDemonstrationRows) {
  EXPECT_GT(module_->CorrelationTable().RowCount(), 0);
  // At least one scope row must have a null minimum sidelap spacing, the case the scope check
  // treats as outside the recommendation.
  bool nullMinimum = false;
  for (int i = 0; i < module_->SDIScopeTable().RowCount(); ++i)
    nullMinimum |= !module_->SDIScopeTable().Row(i).MinSidelapSpacing.has_value();
  EXPECT_TRUE(nullMinimum);

  TDiaDesignInput input;
  input.Panel = module_->GetSteelPanel(3);
  input.FrameFastener = module_->GetFrameFastener(2);
  input.SidelapFastener = module_->GetSidelapFastener(9);
  input.Pattern = module_->GetSteelPattern(3, 4);
  input.Thickness = 0.0358;
  input.SupportThickness = 0.25;
  input.Span = 5;
  double qf, qs, factor, tension, spacing;
  // GetVZCData fills the five outputs from a correlation row that matches this input and returns
  // whether one did; the correlated Q_f must exceed the plain FastenerStrength of the same
  // fastener.
  ASSERT_TRUE(module_->GetVZCData(input, qf, qs, factor, tension, spacing));
  EXPECT_GT(qf, FastenerStrength(input.FrameFastener, input.Panel, input.Thickness));
}

TEST_F(ShippedCatalog, CitiesAndCosts) {
  auto states = module_->GetStates();
  EXPECT_EQ(states.size(), 51u);
  EXPECT_NE(std::find(states.begin(), states.end(), "DC"), states.end());
  auto cities = module_->GetCities("NY");
  EXPECT_NE(std::find(cities.begin(), cities.end(), "103 - STATEN ISLAND"), cities.end());

  std::size_t zips = 0;
  for (const auto& state : states) {
    for (const auto& city : module_->GetCities(state)) {
      double material, labor;
      // Cities come back as "zip - city", so cutting at " - " keeps the zip: "103 - STATEN ISLAND"
      // gives "103". Every material and labor factor must lie in 0.8 to 1.4.
      module_->GetCityCostFactors(city.substr(0, city.find(" - ")), material, labor);
      EXPECT_TRUE(material >= 0.8 && material <= 1.4 && labor >= 0.8 && labor <= 1.4) << city;
      ++zips;
    }
  }
  EXPECT_GE(zips, 200u);

  TRSMeansCostEstimator estimator;
  module_->LoadCostData(estimator, "103");
  // Deck costs must exist for each even gauge from 16 to 28, seven gauges in all.
  for (int gauge = 16; gauge <= 28; gauge += 2) {
    double material, labor;
    estimator.GetDeckCosts(gauge, material, labor);
    EXPECT_GT(material, 0) << gauge;
    EXPECT_GT(labor, 0) << gauge;
  }
}

}  // namespace
}  // namespace vzdia
