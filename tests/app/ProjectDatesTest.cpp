#include <cmath>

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
      {0, "1899-12-30"},       {1, "1899-12-31"},       {46082, "2026-03-01"}, {59, "1900-02-27"},
      {-693593, "0001-01-01"}, {2958465, "9999-12-31"}, {36585, "2000-02-29"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectDateToText(c.day), c.text) << c.day;
    EXPECT_EQ(ProjectDateFromText(c.text), c.day) << c.text;
  }
  // The time of day does not count.
  EXPECT_EQ(ProjectDateToText(46082.99), "2026-03-01");
}

// A damaged project file may hold any number as its date.
TEST(ProjectDates, NumbersOutsideTheCalendarReadAsDash) {
  for (double day : {-693594.0, 2958466.0, 1e300, -1e300, std::nan(""), double(INFINITY)}) {
    EXPECT_EQ(ProjectDateToText(day), "-") << day;
  }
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

}  // namespace
}  // namespace vzdia
