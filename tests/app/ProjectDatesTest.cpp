#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/ProjectDates.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

TEST(ProjectDates, DayNumbersAndTextsBothWays) {
  const struct {
    double day;
    const char* text;
  } cases[] = {
      {-1, "1899-12-29"},      {1, "1899-12-31"},       {46082, "2026-03-01"}, {59, "1900-02-27"},
      {-693593, "0001-01-01"}, {2958465, "9999-12-31"}, {36585, "2000-02-29"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectDateToText(c.day), c.text) << c.day;
    EXPECT_EQ(ProjectDateFromText(c.text), c.day) << c.text;
    const auto day = ProjectDateToCalendar(c.day);
    ASSERT_TRUE(day.has_value()) << c.day;
    EXPECT_EQ(ProjectDateFromCalendar(*day), c.day) << c.text;
  }
  const auto leap = ProjectDateToCalendar(36585);
  ASSERT_TRUE(leap.has_value());
  EXPECT_EQ(leap->Year, 2000);
  EXPECT_EQ(leap->Month, 2u);
  EXPECT_EQ(leap->Day, 29u);
  // The time of day does not count.
  EXPECT_EQ(ProjectDateToText(46082.99), "2026-03-01");
}

// Day 0 is the date of a project never dated; a damaged project file may hold any number.
TEST(ProjectDates, DayZeroAndNumbersOutsideTheCalendarAreNoDate) {
  for (double day :
       {0.0, 0.75, -693594.0, 2958466.0, 1e300, -1e300, std::nan(""), double(INFINITY)}) {
    EXPECT_FALSE(IsProjectDate(day)) << day;
    EXPECT_FALSE(ProjectDateToCalendar(day).has_value()) << day;
    EXPECT_EQ(ProjectDateToText(day), "-") << day;
  }
  EXPECT_TRUE(IsProjectDate(-0.5));  // 1899-12-29, the day before day 0
}

TEST(ProjectDates, TextsThatAreNoDatesAreRefused) {
  for (const char* text : {"2026-03-01T10:00", "2026-02-30", "1.3.2026", "", "2026-13-01"}) {
    EXPECT_THROW(ProjectDateFromText(text), EArgumentError) << text;
  }
}

TEST(ProjectDates, TodayIsADayOfThisCentury) {
  const double today = TodayAsProjectDate();
  EXPECT_GT(today, ProjectDateFromText("2020-01-01"));
  EXPECT_LT(today, ProjectDateFromText("2100-01-01"));
  EXPECT_EQ(today, std::floor(today));
}

// Sets the time zone of the process for a test and puts the previous one back.
class TTimeZone {
 public:
  explicit TTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TTimeZone(const TTimeZone&) = delete;
  TTimeZone& operator=(const TTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

TEST(ProjectDates, MomentsInLocalTimeToTheMinute) {
  const struct {
    const char* zone;
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {"UTC0", 0, "1970-01-01 00:00"},
      {"UTC0", -1, "1969-12-31 23:59"},
      {"UTC0", 1797174479, "2026-12-13 15:07"},  // 15:07:59: the seconds are cut off
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1797174479, "2026-12-13 16:07"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1781363220, "2026-06-13 17:07"},  // summer time
      {"EST5EDT,M3.2.0,M11.1.0", 1798774200, "2026-12-31 22:30"},      // the day before in UTC
      {"UTC0", 1709251199, "2024-02-29 23:59"},
      {"UTC0", std::numeric_limits<std::int64_t>::max(), "-"},  // beyond any calendar year
  };
  for (const auto& c : cases) {
    const TTimeZone zone(c.zone);
    EXPECT_EQ(DateTimeText(c.seconds), c.text) << c.zone << " " << c.seconds;
  }
}

}  // namespace
}  // namespace vzdia
