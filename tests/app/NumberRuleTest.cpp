/*
 * Checks that UseNumbersOfLanguage sets both the decimal mark that DecimalSeparator reports and
 * the way CostText writes dollar amounts. An unknown code ("XX") gets the same form as EN-US.
 * TearDown restores EN-US after each test so the setting does not carry over into other tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/NumberRule.h"
#include "app/ResultTexts.h"
#include "data/UnitConv.h"

namespace vzdia {
namespace {

// The language decides the decimal mark and the form of a cost; a test leaves them as found.
class NumberRuleTest : public ::testing::Test {
 protected:
  void TearDown() override { UseNumbersOfLanguage("EN-US"); }
};

TEST_F(NumberRuleTest, TheLanguageGivesTheDecimalMarkAndTheCurrencyForm) {
  // German and French put the dollar sign after the amount behind a no-break space, and French
  // also groups thousands with one.
  const std::string nbsp = "\u00A0";
  const struct {
    const char* Language;
    const char* Mark;
    std::string Cost, Small;
  } cases[] = {
      {"EN-US", ".", "$19,957.39", "$4.87"},
      {"EN-GB", ".", "$19,957.39", "$4.87"},
      {"DE-DE", ",", "19.957,39" + nbsp + "$", "4,87" + nbsp + "$"},
      {"FR-FR", ",", "19" + nbsp + "957,39" + nbsp + "$", "4,87" + nbsp + "$"},
      {"XX", ".", "$19,957.39", "$4.87"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    UseNumbersOfLanguage(c.Language);
    EXPECT_EQ(DecimalSeparator(), c.Mark);
    EXPECT_EQ(CostText(19957.39), c.Cost);
    // 4.8701 is written with two decimals.
    EXPECT_EQ(CostText(4.8701), c.Small);
    // A value that is not finite is written as a dash in every language.
    EXPECT_EQ(CostText(std::nan("")), "-");
    EXPECT_EQ(CostText(INFINITY), "-");
  }
}

}  // namespace
}  // namespace vzdia
