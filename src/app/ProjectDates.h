#pragma once

// The project date: a day number counted from 1899-12-30 (day 0), as the project file stores
// it; the fraction of a day is ignored. One converter for the windows, the reports, the
// project description and `vzdia`.

#include <string>

namespace vzdia {

// "YYYY-MM-DD" of the proleptic Gregorian calendar; "-" for a day number outside the years
// 1 to 9999 or not a number.
std::string ProjectDateToText(double date);
// The day number of "YYYY-MM-DD"; EArgumentError for another form or a day that does not exist.
double ProjectDateFromText(const std::string& text);
// Today's day number (local time).
double TodayAsProjectDate();

}  // namespace vzdia
