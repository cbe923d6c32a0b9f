/*
 * Tests TDesignSettings: how a method change resets the safety factors, how settings load from a
 * TBxSDFElement, and how the factors map into a safety factor table. The Project tests check that
 * only design settings changes clear zone solutions across the project. They also check that
 * observers receive the changed object as the sender, not the project.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/BxSDFElement.h"

namespace vzdia {
namespace {

using test::NotificationLog;

// A different method overwrites every factor, including the edited SSWE, with that method's
// defaults, under a single notification.
TEST(DesignSettings, NewMethodReplacesEveryFactorWithOneNotification) {
  TDesignSettings settings;
  settings.SetFactor(TSafetyFactor::SSWE, 0.99);
  NotificationLog log;
  log.Watch(settings);
  settings.SetDesignMethod(dmASD);
  EXPECT_EQ(log.Count(), 1u);
  for (int i = 0; i < static_cast<int>(kSafetyFactorCount); ++i) {
    const auto factor = static_cast<TSafetyFactor>(i);
    EXPECT_EQ(settings.Factor(factor), DefaultSafetyFactor(factor, dmASD))
        << SafetyFactorTag(factor);
  }
  // These are the ASD defaults for two of the factors.
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSWE), 3.0);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SCME), 3.25);
}

// LRFD is already the method here, so nothing changes and nothing is sent.
TEST(DesignSettings, SameMethodKeepsEditedFactors) {
  TDesignSettings settings;
  settings.SetFactor(TSafetyFactor::SSMW, 0.71);
  NotificationLog log;
  log.Watch(settings);
  settings.SetDesignMethod(dmLRFD);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSMW), 0.71);
}

// DESM and SSMW are loaded, and every factor absent from the element takes its LRFD default even
// though the method loaded is not the default. RLOA 7 is out of range, so the earlier ltOther, 2,
// is kept.
TEST(DesignSettings, MissingFactorsLoadAsLrfdDefaultsWhateverTheMethod) {
  TBxSDFElement element;
  TBxSDFByte::AddTo(element, "DESM", 1);
  TBxSDFDouble::AddTo(element, "SSMW", 2.35);
  TBxSDFByte::AddTo(element, "RLOA", 7);  // out of range: keeps the value
  TDesignSettings settings;
  settings.SetRelevantLoads(ltOther);
  settings.LoadFromElement(element);
  EXPECT_EQ(settings.DesignMethod(), 1);
  EXPECT_EQ(settings.RelevantLoads(), 2);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSME), 0.65);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSMW), 2.35);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SCWO), 0.5);
}

TEST(DesignSettings, SafetyFactorTableTakesEachFactorFromItsTag) {
  TDesignSettings settings;
  for (int i = 0; i < static_cast<int>(kSafetyFactorCount); ++i) {
    // Distinct values 1, 2, 3 and so on make any wrong mapping visible as a mismatch.
    settings.SetFactor(static_cast<TSafetyFactor>(i), 1.0 + i);  // all different
  }
  const auto table = settings.CreateSafetyFactorTable();
  struct Case {
    std::uint8_t load, connection, deck;
    TSafetyFactor factor;
  };
  using F = TSafetyFactor;
  // The three indices are load (0 to 2), connection (0 or 1) and deck (0 or 1). Each of the twelve
  // combinations reads its own factor.
  for (const Case& c : {Case{0, 0, 0, F::SSME}, Case{1, 0, 0, F::SSMW}, Case{2, 0, 0, F::SSMO},
                        Case{0, 1, 0, F::SSWE}, Case{1, 1, 0, F::SSWW}, Case{2, 1, 0, F::SSWO},
                        Case{0, 0, 1, F::SCME}, Case{1, 0, 1, F::SCMW}, Case{2, 0, 1, F::SCMO},
                        Case{0, 1, 1, F::SCWE}, Case{1, 1, 1, F::SCWW}, Case{2, 1, 1, F::SCWO}}) {
    EXPECT_EQ(table->GetFactor(c.load, c.connection, c.deck), settings.Factor(c.factor))
        << SafetyFactorTag(c.factor);
  }
  // The uplift factor is looked up by connection index only, and buckling has a single factor.
  EXPECT_EQ(table->GetUpliftFactor(0), settings.Factor(F::SSMU));
  EXPECT_EQ(table->GetUpliftFactor(1), settings.Factor(F::SSWU));
  EXPECT_EQ(table->GetBucklingFactor(), settings.Factor(F::SSBU));
}

TEST(Project, DesignSettingChangeDiscardsAllSolutionsOtherChangesDoNot) {
  test::RichProject rich;
  TDiaProject& project = *rich.project;
  TZone& zone = project.Deck().Areas(1).Zones(2);
  ASSERT_TRUE(zone.HasSolution());

  // Project text and address edits do not touch the zones' solutions.
  project.SetText(TDiaProject::Field::Company, "Other");
  project.PurchaseOrder().BillingAddress().SetText(TAddress::Field::City, "Bern");
  EXPECT_TRUE(zone.HasSolution());

  NotificationLog log;
  log.Watch(project);
  // One settings edit clears the current and best solutions of every zone, and sends one
  // notification whose sender is the settings object.
  project.DesignSettings().SetCity("Laval");
  for (int a = 0; a < project.Deck().AreaCount(); ++a) {
    const TArea& area = project.Deck().Areas(a);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      EXPECT_FALSE(area.Zones(z).HasSolution());
      EXPECT_EQ(area.Zones(z).BestSolution(), nullptr);
    }
  }
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.senders[0], &project.DesignSettings());
}

// Each notification carries the object actually edited: a zone, an address or the project itself.
TEST(Project, ObserversReceiveTheChangedObjectAsSender) {
  test::RichProject rich;
  TDiaProject& project = *rich.project;
  NotificationLog log;
  log.Watch(project);
  TZone& zone = project.Deck().Areas(0).Zones(1);
  zone.SetFixSidelapCount(!zone.FixSidelapCount());
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.senders[0], &zone);

  TAddress& address = project.PurchaseOrder().ShippingAddress();
  address.SetText(TAddress::Field::ZipCode, "1234");
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.senders[1], &address);

  project.SetText(TDiaProject::Field::Fax, "1");
  ASSERT_EQ(log.Count(), 3u);
  EXPECT_EQ(log.senders[2], &project);
}

}  // namespace
}  // namespace vzdia
