/*
 * Tests the options use cases: converting the grid resolution between the stored inch value and
 * the value shown in imperial or metric units, and applying a whole options choice to TAppOptions
 * in one step. A choice is read with CurrentOptionsChoice, edited field by field and written back
 * with ApplyOptionsChoice, while an observer counts the change notifications that result.
 */
#include "app/OptionsUseCases.h"

#include <gtest/gtest.h>

#include "data/AppOptions.h"

namespace vzdia {
namespace {

TEST(OptionsUseCases, GridResolutionIsStoredInInches) {
  // The imperial display value is multiplied by 12, so 10 gives 120 stored inches and back again.
  EXPECT_DOUBLE_EQ(GridResolutionFromDisplay(10.0, true), 120.0);
  EXPECT_NEAR(GridResolutionFromDisplay(3.0, false), 118.11, 0.005);
  // The metric display value is in metres: 3 / 0.0254 gives about 118.11 in.
  EXPECT_DOUBLE_EQ(GridResolutionFromDisplay(3.0, false), 3.0 / 0.0254);
  EXPECT_DOUBLE_EQ(GridResolutionToDisplay(120.0, true), 10.0);
  // 120 × 0.0254 = 3.048, which the conversion does not round.
  EXPECT_NEAR(GridResolutionToDisplay(120.0, false), 3.048, 1e-12);
  // 120 in. shows as 3.05 m; left as shown, it stays 120 in. instead of becoming 120.08 in.
  EXPECT_DOUBLE_EQ(GridResolutionInches(3.05, false, 120.0), 120.0);
  // A value that differs from the shown 3.05 is converted: 3.06 / 0.0254 ≈ 120.47 in.
  EXPECT_NEAR(GridResolutionInches(3.06, false, 120.0), 3.06 / 0.0254, 1e-9);
  // 12.5 differs from the 10 that 120 in. would show, so it is converted to 12.5 × 12 = 150 in.
  EXPECT_DOUBLE_EQ(GridResolutionInches(12.5, true, 120.0), 150.0);
}

// Observer that counts how often the options report a change.
struct TCounter {
  int Notifications = 0;
  void OnChange(TBxObservedObject*) { ++Notifications; }
};

TEST(OptionsUseCases, ApplyingAChoiceNotifiesOnceAndStoresEveryOption) {
  TAppOptions options;
  TCounter counter;
  // The observer is bound before the choice is applied, so every notification from
  // ApplyOptionsChoice is counted.
  options.AddObserver(&counter, BindObserverEvent<&TCounter::OnChange>(&counter));

  // Starting from the current choice keeps any field not set below at the options' present value.
  TOptionsChoice choice = CurrentOptionsChoice(options);
  choice.OpenLastProject = true;
  choice.Language = QStringLiteral("DE-DE");
  choice.ImperialUnits = false;
  choice.SnapToGrid = false;
  choice.GridRes = GridResolutionFromDisplay(3.0, false);
  choice.AutoSearchUpdate = true;
  choice.UseProxy = false;  // the proxy fields are kept even when not used
  choice.ProxyAddress = QStringLiteral("proxy:3128");
  choice.ProxyUser = QStringLiteral("alice");
  choice.ProxyPassword = QStringLiteral("pw");
  ApplyOptionsChoice(options, choice);

  // Every field changes in one call, yet only one notification is sent.
  EXPECT_EQ(counter.Notifications, 1);
  EXPECT_TRUE(options.OpenLastProject());
  EXPECT_EQ(options.Language(), u"DE-DE");
  EXPECT_FALSE(options.ImperialUnits());
  EXPECT_FALSE(options.SnapToGrid());
  EXPECT_NEAR(options.GridRes(), 118.11, 0.005);
  EXPECT_TRUE(options.AutoSearchUpdate());
  EXPECT_FALSE(options.UseProxy());
  EXPECT_EQ(options.ProxyAddress(), u"proxy:3128");
  EXPECT_EQ(options.ProxyUser(), u"alice");
  EXPECT_EQ(options.ProxyPassword(), u"pw");
  // The observer is removed before counter goes out of scope.
  options.RemoveObservers(&counter);
}

}  // namespace
}  // namespace vzdia
