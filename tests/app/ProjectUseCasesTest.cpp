/*
 * Tests the project use cases: NewProject creates a project with one default area from imperial or
 * SI defaults, storing lengths in US units, and AddArea, RedefineArea and DeleteAreas change the
 * areas of its deck. Area requests are checked by ValidateAreaRequest and CheckAreaRequest in the
 * order of the dialog fields. The deck takes at most five areas, and a contained template adds
 * three at once. The AreaUseCasesTest fixture builds a fresh imperial project from a TFakeCatalog
 * for each test.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/ProjectUseCases.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// Collects the zone lengths of an area in order so they can be compared as one vector.
std::vector<double> ZoneLengths(const TArea& area) {
  std::vector<double> lengths;
  for (int i = 0; i < area.ZoneCount(); ++i) lengths.push_back(area.Zones(i).Length());
  return lengths;
}

TEST(NewProject, ImperialDefaults) {
  TFakeCatalog catalog;
  // true selects the imperial defaults; 46000 is stored as the project date unchanged.
  const auto project = NewProject(catalog, true, 46000);
  EXPECT_EQ(project->Date(), 46000);
  const TDesignSettings& settings = project->DesignSettings();
  EXPECT_EQ(settings.RelevantLoads(), 1);
  EXPECT_EQ(settings.DesignMethod(), 1);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSMW), 2.35);  // the ASD column
  EXPECT_EQ(settings.ZipCode(), "103");
  EXPECT_EQ(settings.State(), "NY");
  EXPECT_EQ(settings.City(), "STATEN ISLAND");
  EXPECT_TRUE(settings.SidelapsBySpacing());

  const TDeck& deck = project->Deck();
  EXPECT_EQ(deck.Construction(), 0);
  EXPECT_EQ(deck.FillStrength(), 125);
  EXPECT_EQ(deck.FillThickness(), 2.5);
  ASSERT_EQ(deck.AreaCount(), 1);
  const TArea& area = deck.Areas(0);
  // 0x0000FF is pure red in the 0x00BBGGRR layout.
  EXPECT_EQ(area.Color(), 0x0000FF);
  EXPECT_EQ(area.Length(), 200);
  EXPECT_EQ(area.Width(), 100);
  EXPECT_EQ(area.DeckPanel(), catalog.steelPanel.get());
  // The default area takes the catalog's steel panel, and its moment table holds 0.155 at 22.
  EXPECT_EQ(area.PanelMoments().Moment(22), 0.155);
  EXPECT_EQ(area.SupportSpacing(), 4);
  EXPECT_EQ(area.SupportThickness(), 0.25);
  EXPECT_EQ(area.SidelapsFrom(), 1);
  EXPECT_EQ(area.SidelapsTo(), 10);
  EXPECT_EQ(area.SidelapsIncrement(), 1);
  EXPECT_EQ(area.SidelapSpacingFrom(), 3);
  EXPECT_EQ(area.SidelapSpacingTo(), 36);
  EXPECT_EQ(area.SidelapSpacingIncrement(), 3);
  // The default length of 200 is split into zones of 100, 50 and 50, not evenly as AddArea splits.
  EXPECT_EQ(ZoneLengths(area), (std::vector<double>{100, 50, 50}));
}

TEST(NewProject, SiDefaultsAreStoredInUsUnits) {
  TFakeCatalog catalog;
  // false selects SI defaults, given as round metric values and stored in US units; date 0 is the
  // date of a project never dated.
  const auto project = NewProject(catalog, false, 0);
  const TArea& area = project->Deck().Areas(0);
  // 75 mm of fill becomes 75 / 25.4 ≈ 2.95, and a 60 m length becomes 60 / 0.3048 ≈ 196.85.
  EXPECT_NEAR(project->Deck().FillThickness(), 75 / 25.4, 1e-12);
  EXPECT_NEAR(area.Length(), 60 / 0.3048, 1e-9);
  EXPECT_NEAR(area.Width(), 30 / 0.3048, 1e-9);
  EXPECT_NEAR(area.SupportSpacing(), 1200 / 304.8, 1e-12);
  EXPECT_NEAR(area.SupportThickness(), 6 / 25.4, 1e-12);
  EXPECT_NEAR(area.SidelapSpacingFrom(), 75 / 25.4, 1e-12);
  EXPECT_NEAR(area.SidelapSpacingTo(), 900 / 25.4, 1e-12);
  EXPECT_NEAR(area.SidelapSpacingIncrement(), 75 / 25.4, 1e-12);
  EXPECT_EQ(area.ZoneCount(), 3);
}

// 43831 is the day number of 2020-01-01; the date has no fraction of a day.
TEST(NewProject, TodayIsAWholeDayAfter2020) {
  const double today = TodayAsProjectDate();
  EXPECT_EQ(today, std::floor(today));
  EXPECT_GT(today, 43831);  // 2020-01-01
}

// Each test gets its own catalog and a new imperial project with one area; deck refers into that
// project, so project must be declared before it.
class AreaUseCasesTest : public ::testing::Test {
 protected:
  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TDeck& deck = project->Deck();
};

TEST_F(AreaUseCasesTest, NormalAreaGetsThreeZonesRoundedToTwoDecimals) {
  TAreaRequest request;
  request.Color = 0x00FF00;
  request.X = 210;
  request.Y = 5;
  request.Length = 100;
  request.Width = 40;
  // true means the request is in imperial units and taken as given; the result lists the indices
  // of the added areas, here 1 after the default area 0.
  const std::vector<int> added = AddArea(*project, request, catalog, true);
  ASSERT_EQ(added, std::vector<int>{1});
  const TArea& area = deck.Areas(1);
  EXPECT_EQ(area.PositionX(), 210);
  EXPECT_EQ(area.Color(), 0x00FF00);
  const std::vector<double> zones = ZoneLengths(area);
  ASSERT_EQ(zones.size(), 3u);
  // 100 / 3 is rounded to 33.33 for all zones but the last, which takes the rest, 100 − 66.66 =
  // 33.34, hence the near comparison.
  EXPECT_EQ(zones[0], 33.33);
  EXPECT_EQ(zones[1], 33.33);
  EXPECT_NEAR(zones[2], 33.34, 1e-9);
  EXPECT_EQ(area.SidelapSpacingTo(), 36);
  EXPECT_EQ(area.PanelMoments().Moment(16), 0.366);
}

TEST_F(AreaUseCasesTest, NewAreaOnFilledDeckGetsTheFilledPanelWithDefaultMoments) {
  // On a concrete-filled deck the new area takes the filled panel with a four-row default moment
  // table, zero at 22; false means the 60 by 30 request is in metres.
  deck.SetConstruction(dcConcreteFilled);
  TAreaRequest request;
  request.Length = 60;
  request.Width = 30;
  AddArea(*project, request, catalog, false);
  const TArea& area = deck.Areas(1);
  EXPECT_EQ(area.DeckPanel(), catalog.filledPanel.get());
  EXPECT_EQ(area.PanelMoments().RowCount(), 4);
  EXPECT_EQ(area.PanelMoments().Moment(22), 0);
  EXPECT_NEAR(area.Length(), 60 / 0.3048, 1e-9);
}

TEST_F(AreaUseCasesTest, ContainedAreaMakesStripsAroundAMiddleArea) {
  TAreaRequest request;
  request.Template = TAreaTemplate::Contained;
  request.X = 10;
  request.Y = 20;
  request.Length = 100;
  request.Width = 60;
  request.InnerLength = 40;
  request.InnerWidth = 20;
  // Width 60 around an inner width of 20 is cut into three areas: a lower strip of (60 − 20) / 2 =
  // 20 at y 20, the middle at y 40 and the upper strip at y 60, each keeping x 10 and the full
  // length of 100.
  EXPECT_EQ(AddArea(*project, request, catalog, true), (std::vector<int>{1, 2, 3}));
  const TArea& lower = deck.Areas(1);
  const TArea& middle = deck.Areas(2);
  const TArea& upper = deck.Areas(3);
  EXPECT_EQ(lower.Width(), 20);
  EXPECT_EQ(lower.PositionY(), 20);
  EXPECT_EQ(middle.PositionY(), 40);
  EXPECT_EQ(middle.Width(), 20);
  EXPECT_EQ(upper.PositionY(), 60);
  EXPECT_EQ(upper.Width(), 20);
  for (const TArea* area : {&lower, &middle, &upper}) {
    EXPECT_EQ(area->PositionX(), 10);
    EXPECT_EQ(area->Length(), 100);
    EXPECT_EQ(area->DeckPanel(), catalog.steelPanel.get());
  }
  EXPECT_EQ(lower.ZoneCount(), 1);
  EXPECT_EQ(upper.ZoneCount(), 1);
  // The middle area centres the inner length of 40 with (100 − 40) / 2 = 30 on each side, while
  // each strip has a single zone.
  EXPECT_EQ(ZoneLengths(middle), (std::vector<double>{30, 40, 30}));
}

TEST_F(AreaUseCasesTest, AreaCountLimits) {
  TAreaRequest request;
  request.Length = 10;
  request.Width = 10;
  // A contained template adds three areas, so it is allowed only while three more fit under the
  // limit of five.
  EXPECT_TRUE(ContainedTemplateAllowed(*project));  // 1 area: 4 more fit
  AddArea(*project, request, catalog, true);
  AddArea(*project, request, catalog, true);
  EXPECT_FALSE(ContainedTemplateAllowed(*project));  // 3 areas
  request.Template = TAreaTemplate::Contained;
  request.InnerLength = 5;
  request.InnerWidth = 5;
  // With three areas present, three more would exceed five, so the request throws.
  EXPECT_THROW(AddArea(*project, request, catalog, true), EArgumentError);
  request.Template = TAreaTemplate::Normal;
  AddArea(*project, request, catalog, true);
  AddArea(*project, request, catalog, true);
  EXPECT_FALSE(CanAddArea(*project));
  // At five areas any further request throws and the count stays at five.
  EXPECT_THROW(AddArea(*project, request, catalog, true), EArgumentError);
  EXPECT_EQ(deck.AreaCount(), 5);
}

TEST(AreaRequest, ChecksInDialogOrder) {
  struct Case {
    TAreaTemplate kind;
    double length, width, innerLength, innerWidth;
    const char* message;
  } cases[] = {
      {TAreaTemplate::Normal, 0, 0, 0, 0, "G_AreaEdDlg_Msg_LwGtZero"},
      {TAreaTemplate::Normal, 10, 0, 0, 0, "G_AreaEdDlg_Msg_LwGtZero"},
      {TAreaTemplate::Normal, 10, 10, 0, 0, ""},
      {TAreaTemplate::Contained, 10, 10, 0, 5, "G_AreaEdDlg_Msg_LwInnerGtZero"},
      {TAreaTemplate::Contained, 10, 10, 10, 5, "G_AreaEdDlg_Msg_LInnerStLOuter"},
      {TAreaTemplate::Contained, 10, 10, 5, 12, "G_AreaEdDlg_Msg_WInnerStWOuter"},
      {TAreaTemplate::Contained, 10, 10, 5, 5, ""},
  };
  // The first failing check in dialog order gives the key: outer sides above zero, inner sides
  // above zero, then inner length and inner width each strictly below the outer one, so 10 against
  // 10 fails; an empty key accepts the request.
  for (const Case& c : cases) {
    TAreaRequest request;
    request.Template = c.kind;
    request.Length = c.length;
    request.Width = c.width;
    request.InnerLength = c.innerLength;
    request.InnerWidth = c.innerWidth;
    EXPECT_EQ(ValidateAreaRequest(request), c.message)
        << c.length << " " << c.width << " " << c.innerLength << " " << c.innerWidth;
  }
}

TEST_F(AreaUseCasesTest, RedefineAndDelete) {
  TAreaRequest request;
  request.Length = 30;
  request.Width = 15;
  request.X = 3;
  request.Y = 4;
  request.Color = 0x123456;
  // false means metres: 30 becomes 30 / 0.3048 ≈ 98.43 and y 4 becomes about 13.12.
  RedefineArea(deck.Areas(0), request, false);
  const TArea& area = deck.Areas(0);
  EXPECT_NEAR(area.Length(), 30 / 0.3048, 1e-9);
  EXPECT_NEAR(area.PositionY(), 4 / 0.3048, 1e-9);
  EXPECT_EQ(area.Color(), 0x123456);

  request.Length = 10;
  request.Width = 10;
  AddArea(*project, request, catalog, true);
  AddArea(*project, request, catalog, true);
  // Pointers are kept to check which area object remains after the deletion.
  TArea* second = &deck.Areas(1);
  TArea* third = &deck.Areas(2);
  int notifications = 0;
  struct Counter {
    int* count;
    void On(TBxObservedObject*) { ++*count; }
  } counter{&notifications};
  project->AddObserver(&counter, BindObserverEvent<&Counter::On>(&counter));
  // Two areas are removed in one call with a single notification, and the object that was third is
  // the same one now at index 0.
  DeleteAreas(*project, {&deck.Areas(0), second});
  EXPECT_EQ(notifications, 1);
  ASSERT_EQ(deck.AreaCount(), 1);
  EXPECT_EQ(&deck.Areas(0), third);
  project->RemoveObservers(&counter);
}

}  // namespace
}  // namespace vzdia

namespace vzdia {
namespace {

TEST(AreaRequest, EachFailureNamesTheEditorToFocus) {
  using F = TAreaRequestField;
  TAreaRequest request;
  request.Template = TAreaTemplate::Contained;
  // CheckAreaRequest also names the field to focus; each step fixes the field just reported, so
  // the next check in order is reached.
  EXPECT_EQ(CheckAreaRequest(request).Field, F::Length);
  request.Length = 10;
  EXPECT_EQ(CheckAreaRequest(request).Field, F::Width);
  request.Width = 10;
  EXPECT_EQ(CheckAreaRequest(request).Field, F::InnerLength);
  request.InnerLength = 4;
  EXPECT_EQ(CheckAreaRequest(request).Field, F::InnerWidth);
  request.InnerWidth = 10;
  // Inner width 10 equal to the outer 10 still fails on the inner width, now with the key that it
  // must be smaller.
  EXPECT_EQ(CheckAreaRequest(request).Field, F::InnerWidth);
  EXPECT_EQ(CheckAreaRequest(request).MessageKey, "G_AreaEdDlg_Msg_WInnerStWOuter");
  request.InnerWidth = 4;
  EXPECT_EQ(CheckAreaRequest(request).Field, F::None);
  EXPECT_EQ(CheckAreaRequest(request).MessageKey, "");
}

}  // namespace
}  // namespace vzdia
