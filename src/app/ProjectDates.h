#pragma once

// The project date: a day number counted from 1899-12-30, as the project file stores it; the
// fraction of a day is ignored. Day 0 is the date of a project that was never dated (a
// project is constructed with it), so it is no date, like a number that is not a day of the
// years 1 to 9999. One converter for the windows, the reports, the project description and
// `vzdia`.

#include <cstdint>
#include <optional>
#include <string>

namespace vzdia {

struct TCalendarDay {
  int Year = 0;
  unsigned Month = 0;  // 1 to 12
  unsigned Day = 0;    // 1 to 31
};

// Whether the day number is a date (not 0, not NaN, within the years 1 to 9999).
bool IsProjectDate(double date);
// The calendar day of a day number (proleptic Gregorian calendar); none for no date.
std::optional<TCalendarDay> ProjectDateToCalendar(double date);
// The day number of a calendar day; EArgumentError for a day that does not exist.
double ProjectDateFromCalendar(const TCalendarDay& day);
// "YYYY-MM-DD"; "-" for no date.
std::string ProjectDateToText(double date);
// The form of ProjectDateToText in the pattern notation of a date editor (Qt's QDateEdit).
inline constexpr const char* kProjectDateEditorFormat = "yyyy-MM-dd";
// The day number of "YYYY-MM-DD"; EArgumentError for another form or a day that does not exist.
double ProjectDateFromText(const std::string& text);
// Today's day number (local time).
double TodayAsProjectDate();

// A moment (seconds since 1970-01-01 00:00 UTC) as the windows and the logs show when something
// happened: local time, "YYYY-MM-DD hh:mm" (the seconds cut off), the date as the project date
// reads. The time a recovery copy was written and the time stamp of the update log.
std::string DateTimeText(std::int64_t secondsSinceEpoch);

}  // namespace vzdia
