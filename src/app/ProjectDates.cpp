/*
 * Converts project day numbers, counted from a fixed day zero, to calendar days and text and back
 * using std::chrono. It also formats moments in local time. Every reading path goes through
 * IsProjectDate, so an invalid number becomes no date or "-".
 */
#include "app/ProjectDates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Exceptions.h"

namespace vzdia {

namespace {

constexpr std::chrono::year_month_day kDayZero{std::chrono::year{1899}, std::chrono::month{12},
                                               std::chrono::day{30}};

}  // namespace

// Day 0 counts as a whole day, so 0.75 is no date just like 0 is. NaN fails both comparisons.
bool IsProjectDate(double date) {
  // Day numbers of 0001-01-01 and 9999-12-31: a damaged file may hold any number.
  return date >= -693593.0 && date < 2958466.0 && std::floor(date) != 0;
}

std::optional<TCalendarDay> ProjectDateToCalendar(double date) {
  if (!IsProjectDate(date)) return std::nullopt;
  using namespace std::chrono;
  // Flooring keeps negative fractions on the earlier day: -0.5 becomes day -1, which is
  // 1899-12-29.
  const year_month_day ymd{sys_days{kDayZero} + days{static_cast<long>(std::floor(date))}};
  return TCalendarDay{static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day())};
}

double ProjectDateFromCalendar(const TCalendarDay& day) {
  using namespace std::chrono;
  const year_month_day ymd{year{day.Year}, month{day.Month}, std::chrono::day{day.Day}};
  if (!ymd.ok()) throw EArgumentError("not a valid date");
  // Example: 1900-01-01 is 2 days after day zero, so it returns 2.
  return static_cast<double>((sys_days{ymd} - sys_days{kDayZero}).count());
}

std::string ProjectDateToText(double date) {
  const std::optional<TCalendarDay> day = ProjectDateToCalendar(date);
  if (!day) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", day->Year, day->Month, day->Day);
  return text;
}

double ProjectDateFromText(const std::string& text) {
  TCalendarDay day;
  char tail = 0;
  // The trailing %c makes any text after the day yield 4 fields, so the check fails. Shorter
  // fields, as in 2024-1-5, still pass.
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &day.Year, &day.Month, &day.Day, &tail) != 3) {
    throw EArgumentError("expected a date \"YYYY-MM-DD\"");
  }
  return ProjectDateFromCalendar(day);
}

double TodayAsProjectDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return ProjectDateFromCalendar({local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                  static_cast<unsigned>(local.tm_mday)});
}

std::string DateTimeText(std::int64_t secondsSinceEpoch) {
  const std::time_t moment = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  // A moment that localtime_r cannot convert is shown as "-".
  if (localtime_r(&moment, &local) == nullptr) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace vzdia
