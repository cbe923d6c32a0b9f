/*
 * Checks which paper size a report uses: a recognised choice of the user wins, otherwise the
 * country code picks Letter or A4. PaperName and ParsePaper convert sizes to and from text.
 */
#include <gtest/gtest.h>

#include "app/PaperSize.h"

namespace vzdia {
namespace {

TEST(PaperSize, LetterInTheAmericasOfLetterA4ElsewhereAndTheUsersChoiceFirst) {
  const struct {
    const char* choice;
    const char* country;
    TPaper paper;
  } cases[] = {
      {"", "US", TPaper::Letter}, {"", "ca", TPaper::Letter}, {"", "MX", TPaper::Letter},
      {"", "DE", TPaper::A4},     {"", "FR", TPaper::A4},     {"", "GB", TPaper::A4},
      {"", "", TPaper::A4},       {"", "XX", TPaper::A4},     {"A4", "US", TPaper::A4},
      {"letter", "DE", TPaper::Letter}, {"Letter", "", TPaper::Letter},
      {"B5", "US", TPaper::Letter},  // no such choice: the country's
  };
  // The trace names the choice and country of a failing case; as ca and letter show, both match in
  // any letter case, and an unknown choice such as B5 falls back to the country.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + "/" + c.country);
    EXPECT_EQ(ReportPaper(c.choice, c.country), c.paper);
  }
  EXPECT_EQ(PaperName(TPaper::A4), "A4");
  EXPECT_EQ(ParsePaper(PaperName(TPaper::Letter)), TPaper::Letter);
  // An empty name parses to no size rather than to a default.
  EXPECT_FALSE(ParsePaper("").has_value());
}

}  // namespace
}  // namespace vzdia
