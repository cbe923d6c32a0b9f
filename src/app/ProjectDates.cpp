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

std::string ProjectDateToText(double date) {
  // Day numbers of 0001-01-01 and 9999-12-31: a damaged file may hold any number.
  if (!(date >= -693593.0 && date < 2958466.0)) return "-";
  using namespace std::chrono;
  const sys_days day = sys_days{kDayZero} + days{static_cast<long>(std::floor(date))};
  const year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

double ProjectDateFromText(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  char tail = 0;
  using namespace std::chrono;
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) {
    throw EArgumentError("expected a date \"YYYY-MM-DD\"");
  }
  const year_month_day ymd{year{y}, month{m}, day{d}};
  if (!ymd.ok()) throw EArgumentError("not a valid date");
  return static_cast<double>((sys_days{ymd} - sys_days{kDayZero}).count());
}

double TodayAsProjectDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  const year_month_day today{year{local.tm_year + 1900}, month(local.tm_mon + 1),
                             day(local.tm_mday)};
  return static_cast<double>((sys_days{today} - sys_days{kDayZero}).count());
}

}  // namespace vzdia
