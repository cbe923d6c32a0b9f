/*
 * Checks the settings use cases, which take the user's choices by index or value and write them
 * into the design settings or the deck. The fixture solves every zone of a new project's first
 * area, so a test can see whether a change discards those solutions. Indices outside their lists
 * are expected to leave the stored value untouched, and numbers outside their limits to be clamped
 * and returned. An observer counter checks that a change spanning several fields is published as a
 * single notification.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "app/SettingsUseCases.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// Counts the notifications the observed settings send.
struct NotificationCounter {
  int count = 0;
  void On(TBxObservedObject*) { ++count; }
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(400);
    OptimizeArea(*project, area, catalog);
  }
  bool AllZonesSolved() const {
    for (int i = 0; i < area.ZoneCount(); ++i) {
      if (!area.Zones(i).HasSolution()) return false;
    }
    return true;
  }

  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TDesignSettings& settings = project->DesignSettings();
  TDeck& deck = project->Deck();
  TArea& area = project->Deck().Areas(0);
};

TEST_F(SettingsTest, DesignMethodResetsTheFactorsAndOutOfRangeWritesNothing) {
  settings.SetFactor(TSafetyFactor::SSME, 9);
  // Choosing method 0 resets the factors, so SSME returns to 0.65 after being set to 9.
  ChooseDesignMethod(settings, 0);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSME), 0.65);
  // The indices 3, -1 and 7 lie outside their lists, so method, loads and job size keep 0, 1 and
  // 0.
  ChooseDesignMethod(settings, 3);
  ChooseRelevantLoads(settings, -1);
  ChooseJobSize(settings, 7);
  EXPECT_EQ(settings.DesignMethod(), 0);
  EXPECT_EQ(settings.RelevantLoads(), 1);
  EXPECT_EQ(settings.JobSize(), 0);
  ChooseLaborType(settings, 2);
  EXPECT_EQ(settings.LaborType(), 2);
}

TEST_F(SettingsTest, SidelapDefinitionChangeResetsEveryZoneOnlyWhenItChanges) {
  ASSERT_TRUE(AllZonesSolved());
  // Passing the definition already in use keeps the solutions; only a real change resets the
  // zones.
  ChangeSidelapDefinition(*project, true);
  EXPECT_TRUE(AllZonesSolved());
  ChangeSidelapDefinition(*project, false);
  EXPECT_FALSE(settings.SidelapsBySpacing());
  for (int i = 0; i < area.ZoneCount(); ++i) EXPECT_FALSE(area.Zones(i).HasSolution());
}

TEST(CityItem, ZipAndCityAroundTheFirstDash) {
  struct Case {
    const char* item;
    const char* zip;
    const char* city;
  } cases[] = {
      {"103 - STATEN ISLAND", "103", "STATEN ISLAND"},
      {"995 - ANCHORAGE - NORTH", "995", "ANCHORAGE - NORTH"},
      {"  07 -  NEWARK ", "07", "NEWARK"},
      {"606", "606", ""},
  };
  for (const Case& c : cases) {
    // The zip is the trimmed text before the first dash, and the city is the trimmed rest, which
    // may contain more dashes. Without a dash the whole item is the zip and the city is empty.
    const TCostLocation location = ParseCityItem(c.item);
    EXPECT_EQ(location.Zip, c.zip) << c.item;
    EXPECT_EQ(location.City, c.city) << c.item;
  }
}

TEST_F(SettingsTest, CostLocationIsWrittenInOneUpdateAndDiscardsSolutions) {
  NotificationCounter counter;
  // The counter lives on the stack, so it is removed from the observers before the test ends.
  settings.AddObserver(&counter, BindObserverEvent<&NotificationCounter::On>(&counter));
  SetCostLocation(settings, "IL", "606 - CHICAGO");
  // State, zip and city all change, yet only one notification is sent.
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(settings.State(), "IL");
  EXPECT_EQ(settings.ZipCode(), "606");
  EXPECT_EQ(settings.City(), "CHICAGO");
  EXPECT_FALSE(area.Zones(0).HasSolution());
  settings.RemoveObservers(&counter);
}

TEST_F(SettingsTest, ChoosingAStateTakesItsFirstCity) {
  // The fake catalog lists two cities for IL, and the first one sets the zip and the city. An
  // unknown state returns nothing and keeps the previous state.
  EXPECT_EQ(ChooseState(settings, "IL", catalog).size(), 2u);
  EXPECT_EQ(settings.ZipCode(), "604");
  EXPECT_EQ(settings.City(), "SOUTH SUBURBAN");
  EXPECT_EQ(settings.State(), "IL");
  EXPECT_TRUE(ChooseState(settings, "ZZ", catalog).empty());
  EXPECT_EQ(settings.State(), "IL");
}

TEST_F(SettingsTest, SafetyFactorLimitsByMethod) {
  EXPECT_EQ(SetSafetyFactor(settings, TSafetyFactor::SSMW, 1.5), 1.5);  // ASD
  ChooseDesignMethod(settings, 0);
  // After method 0 the factor is held between 0.01 and 1.0, and the clamped value is both returned
  // and stored.
  EXPECT_EQ(SetSafetyFactor(settings, TSafetyFactor::SSMW, 1.5), 1.0);
  EXPECT_EQ(SetSafetyFactor(settings, TSafetyFactor::SSMW, 0), 0.01);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSMW), 0.01);
}

TEST_F(SettingsTest, ConstructionChangeGivesEveryAreaTheDefaultPanel) {
  TAreaRequest request;
  request.Length = 50;
  request.Width = 50;
  // A second area shows the construction change reaching every area, not just the first.
  AddArea(*project, request, catalog, true);
  ChangeDeckConstruction(*project, dcConcreteFilled, catalog);
  for (int i = 0; i < deck.AreaCount(); ++i) {
    EXPECT_EQ(deck.Areas(i).DeckPanel(), catalog.filledPanel.get());
    // The filled panel's moment table has four rows and 0 at 20; the steel panel gives 0.201
    // there.
    EXPECT_EQ(deck.Areas(i).PanelMoments().RowCount(), 4);
    EXPECT_EQ(deck.Areas(i).PanelMoments().Moment(20), 0);
  }
  ChangeDeckConstruction(*project, dcSteelDeck, catalog);
  EXPECT_EQ(deck.Areas(1).DeckPanel(), catalog.steelPanel.get());
  EXPECT_EQ(deck.Areas(1).PanelMoments().Moment(20), 0.201);
}

TEST_F(SettingsTest, FillMaterialStrengthAndThicknessRules) {
  ChangeFillMaterial(deck, fmLightweight);
  // Lightweight fill starts at a strength of 3000, and choice 1 then gives 4000.
  EXPECT_EQ(deck.FillStrength(), 3000);
  deck.SetFillThickness(4);
  ChooseFillStrength(deck, 1);
  EXPECT_EQ(deck.FillStrength(), 4000);
  EXPECT_EQ(FillStrengthChoices(fmNormalWeight), (std::vector<double>{3000, 4000}));
  // Insulating fill forces a strength of 125 and a thickness of 2.5, and a choice beyond its list
  // keeps 125.
  ChangeFillMaterial(deck, fmInsulatingType1);
  EXPECT_EQ(deck.FillStrength(), 125);
  EXPECT_EQ(deck.FillThickness(), 2.5);
  ChooseFillStrength(deck, 1);
  EXPECT_EQ(deck.FillStrength(), 125);
  // The thickness is clamped to the range 2 to 6, and the value kept is returned.
  EXPECT_EQ(SetFillThickness(deck, 1), 2);
  EXPECT_EQ(SetFillThickness(deck, 10), 6);
  // Material indices 9 and -1 are outside the list; afterwards material 0 is expected.
  ChangeFillMaterial(deck, 9);
  ChangeFillMaterial(deck, -1);
  EXPECT_EQ(deck.FillMaterial(), 0);
}

}  // namespace
}  // namespace vzdia
