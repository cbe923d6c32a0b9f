/*
 * Checks how TZone reacts to load changes, cloning, gauge settings, building its design input, and
 * saving and loading. It also checks TPanelMomentTable. Most tests start from the rich fixture
 * project, whose configured zone carries a solution. The other tests build a bare TZone with a
 * stub catalog. NotificationLog counts the change notifications of the object it watches, so the
 * tests also pin how many notifications each change sends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ModelFixtures.h"
#include "model/BxSDFElement.h"

namespace vzdia {
namespace {

using test::NotificationLog;

// This is the fixture zone that the tests expect to carry a solution; the first test asserts that
// before changing anything.
TZone& ConfiguredZone(test::RichProject& rich) {
  return rich.project->Deck().Areas(1).Zones(0);
}

// The test runs once for a shear change and once for an uplift change. Either load change must
// discard the solution, the design result, the contents of the other-solutions list, the
// restrictions, the pattern and the cost. It must also send exactly one notification for the whole
// reset, not one per cleared field.
TEST(Zone, NewLoadClearsConfigurationSolutionsAndRestrictionsWithOneNotification) {
  for (const bool shear : {true, false}) {
    test::RichProject rich;
    TZone& zone = ConfiguredZone(rich);
    // Turning on both restriction flags gives the zone restrictions, so the test can show that a
    // load change clears them too.
    zone.SetFixDeckThickness(true);
    zone.SetFixSidelapSpacing(true);
    ASSERT_TRUE(zone.HasSolution());
    NotificationLog log;
    log.Watch(zone);
    if (shear) {
      // Writing back the current shear must not count as a change, so no notification may be
      // logged before the real change to 900.
      zone.SetDesignShearLoad(zone.DesignShearLoad());
      EXPECT_EQ(log.Count(), 0u);
      zone.SetDesignShearLoad(900);
    } else {
      zone.SetNetUplift(1);
    }
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_FALSE(zone.HasSolution());
    EXPECT_EQ(zone.DesignResult(), nullptr);
    EXPECT_EQ(zone.BestSolution(), nullptr);
    // After the reset, OtherSolutions is still a list object, only empty, so callers may keep
    // calling Count on it.
    ASSERT_NE(zone.OtherSolutions(), nullptr);
    EXPECT_EQ(zone.OtherSolutions()->Count(), 0);
    EXPECT_FALSE(zone.HasRestrictions());
    EXPECT_EQ(zone.Pattern(), nullptr);
    EXPECT_EQ(zone.TotalCost(), 0);
  }
}

// CostRatio is the applied solution's cost over the best solution's cost. It is NaN with no best
// solution and 1 when the best is applied. With the other solution it is 1200 / 1000 = 1.2. It is
// NaN again when the best costs 0, so a zero cost never yields infinity.
TEST(Zone, CostRatioAgainstTheBestSolution) {
  TStubProductCatalog catalog;
  TZone zone;
  EXPECT_TRUE(std::isnan(zone.CostRatio()));
  zone.SetBestSolution(test::MakeSolution(catalog, 1000, 1));
  zone.ApplySolution(zone.BestSolution());
  EXPECT_EQ(zone.CostRatio(), 1);
  EXPECT_TRUE(zone.IsBestSolutionApplied());
  const auto other = test::MakeSolution(catalog, 1200, 2);
  // The test keeps owning this solution and keeps it alive while the zone has it applied.
  zone.ApplySolution(other.get());
  EXPECT_DOUBLE_EQ(zone.CostRatio(), 1.2);
  EXPECT_FALSE(zone.IsBestSolutionApplied());
  // The applied solution stays the 1200 one; only the best is replaced, and its cost of 0 turns
  // the ratio into NaN.
  zone.SetBestSolution(test::MakeSolution(catalog, 0, 1));
  EXPECT_TRUE(std::isnan(zone.CostRatio()));
}

// IsBestSolutionApplied compares the configuration while leaving the sidelap spacing out. After a
// spacing of 99 the zone still counts as using the best solution. One more sidelap per span makes
// it differ.
TEST(Zone, BestSolutionComparisonIgnoresTheSpacing) {
  TStubProductCatalog catalog;
  TZone zone;
  zone.SetBestSolution(test::MakeSolution(catalog, 1000, 1));
  zone.ApplySolution(zone.BestSolution());
  zone.SetSidelapSpacing(99);
  EXPECT_TRUE(zone.IsBestSolutionApplied());
  zone.SetSidelapsPerSpan(zone.SidelapsPerSpan() + 1);
  EXPECT_FALSE(zone.IsBestSolutionApplied());
}

// The clone must copy the loads, the restriction flags and the pattern. It must start with no
// observers and hold its own design result, best solution and other solutions: different addresses
// with equal values.
TEST(Zone, CloneIsADeepCopyAndLeavesTheSourceAlone) {
  test::RichProject rich;
  TZone& zone = ConfiguredZone(rich);
  zone.SetFixFrameFastener(true);
  const auto before = zone.TotalCost();
  const auto clone = zone.Clone();
  EXPECT_EQ(clone->Observers().Count(), 0);
  EXPECT_EQ(clone->Area(), zone.Area());
  EXPECT_EQ(clone->DesignShearLoad(), zone.DesignShearLoad());
  EXPECT_EQ(clone->NetUplift(), zone.NetUplift());
  EXPECT_TRUE(clone->FixFrameFastener());
  EXPECT_TRUE(clone->HasSolution());
  // The pattern is compared by address: clone and source share the same pattern object, unlike the
  // solutions checked next.
  EXPECT_EQ(clone->Pattern(), zone.Pattern());
  ASSERT_NE(clone->DesignResult(), nullptr);
  EXPECT_NE(clone->DesignResult(), zone.DesignResult());
  EXPECT_EQ(clone->DesignResult()->G, zone.DesignResult()->G);
  ASSERT_NE(clone->BestSolution(), nullptr);
  EXPECT_NE(clone->BestSolution(), zone.BestSolution());
  ASSERT_EQ(clone->OtherSolutions()->Count(), zone.OtherSolutions()->Count());
  EXPECT_NE(clone->OtherSolutions()->Items(0), zone.OtherSolutions()->Items(0));
  EXPECT_EQ(clone->OtherSolutions()->Items(1)->TotalCost,
            zone.OtherSolutions()->Items(1)->TotalCost);

  // The load change discards the clone's solution. The source must keep its solution and cost,
  // which shows the two share no solution state.
  clone->SetDesignShearLoad(1);
  EXPECT_TRUE(zone.HasSolution());
  EXPECT_EQ(zone.TotalCost(), before);
}

// Gauge 20 sets a thickness of 0.0358. Setting gauge 20 again sends nothing, and gauge 17 has no
// entry, so only the first call is counted and the thickness stays 0.0358.
TEST(Zone, DeckThicknessByGauge) {
  TZone zone;
  NotificationLog log;
  log.Watch(zone);
  zone.SetDeckThicknessByGauge(20);
  EXPECT_EQ(zone.DeckThickness(), 0.0358);
  EXPECT_EQ(zone.Gauge(), 20);
  zone.SetDeckThicknessByGauge(20);
  zone.SetDeckThicknessByGauge(17);  // no such gauge: unchanged
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(zone.DeckThickness(), 0.0358);
}

// CreateDesignInput collects values from the settings, the deck and area, and the zone. The
// settings give the design method and relevant loads. The deck and area give fill strength, panel,
// span and support thickness. The zone gives shear, thickness, pattern and sidelaps. The panel
// moment is looked up by the zone's gauge.
TEST(Zone, DesignInputComesFromZoneAreaDeckAndSettings) {
  test::RichProject rich;
  TArea& area = rich.project->Deck().Areas(1);
  TZone& zone = area.Zones(0);
  auto& settings = rich.project->DesignSettings();
  // The design settings change discards the zone's solutions, so the zone is configured again
  // before its input is built.
  settings.SetSidelapsBySpacing(false);       // discards the solutions: configure again
  test::Configure(zone, rich.catalog, 2, 4);  // 20 gauge
  const auto input = zone.CreateDesignInput();
  EXPECT_EQ(input->DesignMethod, 1);
  EXPECT_EQ(input->RelevantLoads, 1);
  EXPECT_EQ(input->FillMatCompStrength, 3000);
  EXPECT_EQ(input->Panel, area.DeckPanel());
  EXPECT_EQ(input->Span, 6);
  EXPECT_EQ(input->SupportThickness, 0.25);
  EXPECT_EQ(input->DiaphragmShear, zone.DesignShearLoad());
  EXPECT_EQ(input->Thickness, zone.DeckThickness());
  EXPECT_EQ(input->Pattern, zone.Pattern());
  EXPECT_EQ(input->SidelapsPerSpan, zone.SidelapsPerSpan());
  EXPECT_EQ(input->PanelMoment, 0.212);
  // The input owns the safety factors it points to, so the factors stay valid however long the
  // input lives.
  ASSERT_EQ(input->SafetyFactors, input->OwnedSafetyFactors.get());
  EXPECT_EQ(input->SafetyFactors->GetFactor(1, 0, 0), settings.Factor(TSafetyFactor::SSMW));

  settings.SetSidelapsBySpacing(true);
  test::Configure(zone, rich.catalog, 2, 4);
  const auto bySpacing = zone.CreateDesignInput();
  // With sidelaps by spacing, the sidelaps per span are derived from the span of 6: 6 * 12 = 72
  // divided by the spacing. A spacing of 18 would give 4.
  EXPECT_DOUBLE_EQ(bySpacing->SidelapsPerSpan, 6 * 12 / zone.SidelapSpacing());
  zone.SetDeckThicknessByGauge(26);  // no row in the panel moment table
  // A gauge that has no table row gives a NaN moment rather than an exception.
  EXPECT_TRUE(std::isnan(zone.CreateDesignInput()->PanelMoment));

  TZone lonely;
  // A default-constructed zone belongs to no area, and building its input throws EArgumentError.
  EXPECT_THROW(lonely.CreateDesignInput(), EArgumentError);
}

// The table starts with four default rows keyed by gauge, from 22 down to 16. Moment gives NaN for
// a gauge it lacks. SetMoment appends a new row and notifies only on an actual change. Loading an
// empty element clears every row, and ResetDefaults refills the four.
TEST(PanelMomentTable, LookupAppendAndLoad) {
  TPanelMomentTable table;
  ASSERT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.Rows(0), (std::pair<std::int32_t, double>{22, 0}));
  EXPECT_EQ(table.Rows(3).first, 16);
  EXPECT_TRUE(std::isnan(table.Moment(24)));
  NotificationLog log;
  log.Watch(table);
  table.SetMoment(24, 0.5);
  // Repeating the same gauge and moment adds no row and sends no second notification.
  table.SetMoment(24, 0.5);
  EXPECT_EQ(table.RowCount(), 5);
  EXPECT_EQ(table.Moment(24), 0.5);
  EXPECT_EQ(log.Count(), 1u);

  TBxSDFElement empty;
  // Loading from the empty element leaves zero rows and sends no notification: the final total is
  // 5 = 1 from SetMoment + 4 from ResetDefaults.
  table.LoadFromElement(empty);
  EXPECT_EQ(table.RowCount(), 0);
  table.ResetDefaults();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(log.Count(), 5u);  // one per default row
}

// Without a solution, the zone saves only its plain inputs: no configuration attributes and no
// child elements. On loading, configuration attributes are ignored when the HSO flag is absent or
// false, so the DT and TC values added by hand do not come back.
TEST(Zone, SavedWithoutSolutionHasNoConfiguration) {
  TZone zone;
  zone.SetLength(12);
  zone.SetDesignShearLoad(400);
  TBxSDFElement element;
  zone.SaveToElement(element);
  for (const char* tag : {"DT", "SPS", "SSP", "TC", "UDFF", "FFID", "UDSF", "UDFP"}) {
    EXPECT_EQ(element.FindAttribute(tag), nullptr) << tag;
  }
  EXPECT_EQ(element.ElementCount(), 0);

  // Configuration values present with HSO False are ignored on loading.
  TBxSDFDouble::AddTo(element, "DT", 0.0358);
  TBxSDFDouble::AddTo(element, "TC", 5000);
  TStubProductCatalog catalog;
  TZone loaded;
  loaded.LoadFromElement(element, catalog);
  EXPECT_FALSE(loaded.HasSolution());
  EXPECT_EQ(loaded.DeckThickness(), 0);
  EXPECT_EQ(loaded.TotalCost(), 0);
  EXPECT_EQ(loaded.Length(), 12);
  EXPECT_EQ(loaded.DesignShearLoad(), 400);
}

// A zone restricted before it was ever designed (a project described with "fix" values) keeps
// the restricted values through a save, and only those.
TEST(Zone, RestrictedZoneWithoutSolutionKeepsItsRestrictedValues) {
  TStubProductCatalog catalog;
  TZone zone;
  zone.SetDesignShearLoad(400);
  zone.SetDeckThicknessByGauge(20);
  zone.SetFixDeckThickness(true);
  zone.SetFrameFastener(catalog.GetFrameFastener(7));
  zone.SetFixFrameFastener(true);
  // The sidelap fastener is set, but because it is not restricted, none of its tags may be saved.
  zone.SetSidelapFastener(catalog.GetSidelapFastener(9));  // set, but not restricted
  zone.SetSidelapSpacing(18);
  zone.SetFixSidelapSpacing(true);
  TBxSDFElement element;
  zone.SaveToElement(element);
  for (const char* tag : {"SPS", "TC", "UDSF", "SFID", "UDFP", "FPID"}) {
    EXPECT_EQ(element.FindAttribute(tag), nullptr) << tag;
  }

  TZone loaded;
  loaded.LoadFromElement(element, catalog);
  EXPECT_FALSE(loaded.HasSolution());
  EXPECT_TRUE(loaded.FixDeckThickness());
  // The restricted thickness comes back as gauge 20, not only as a raw number.
  EXPECT_EQ(loaded.Gauge(), 20);
  EXPECT_TRUE(loaded.FixFrameFastener());
  ASSERT_NE(loaded.FrameFastener(), nullptr);
  EXPECT_EQ(loaded.FrameFastener()->ID, 7);
  // The unrestricted sidelap fastener is not restored, even though it was set before saving.
  EXPECT_EQ(loaded.SidelapFastener(), nullptr);
  EXPECT_TRUE(loaded.FixSidelapSpacing());
  EXPECT_EQ(loaded.SidelapSpacing(), 18);
  EXPECT_EQ(loaded.DesignResult(), nullptr);
}

// When HSO is true, a DRES child element is required; without it, LoadFromElement throws
// Exception. After that failure the zone must still have notifications enabled.
TEST(Zone, ConfiguredZoneWithoutDesignResultElementFailsToLoad) {
  TBxSDFElement element;
  TBxSDFBoolean::AddTo(element, "HSO", true);
  TStubProductCatalog catalog;
  TZone zone;
  EXPECT_THROW(zone.LoadFromElement(element, catalog), Exception);
  // The failed load does not leave the zone deaf.
  EXPECT_TRUE(zone.NotificationsEnabled());
}

// A DRES element whose TYP is not a known result kind loads as no design result, while the zone
// still counts as having a solution.
TEST(Zone, DesignResultOfAnotherKindLoadsAsNone) {
  TBxSDFElement element;
  TBxSDFBoolean::AddTo(element, "HSO", true);
  TBxSDFAnsiString::AddTo(element.AddElement("DRES"), "TYP", "XYZ");
  TStubProductCatalog catalog;
  TZone zone;
  zone.LoadFromElement(element, catalog);
  EXPECT_TRUE(zone.HasSolution());
  EXPECT_EQ(zone.DesignResult(), nullptr);
}

}  // namespace
}  // namespace vzdia
