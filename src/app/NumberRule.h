#pragma once

// The one rule for the numbers a person reads and types, in the windows, the reports and the
// readable output of vzdia: written by FormatFixed / FormatNumber with the decimal mark of the
// program's language, read by ParseDecimal with that mark or "." and never with a thousands
// separator, so that "12,5" is twelve and a half in German and refused in English, never 125.
// JSON, the project file and the settings file keep ".".

#include <string>

namespace vzdia {

// The decimal mark of a language of the locale database ("DE-DE", "FR", "EN-US"): "," for
// German and French, "." for English and for a name Qt does not know.
std::string DecimalMarkOfLanguage(const std::string& localeName);

// Makes the language's decimal mark the one every number is written and read with, and its
// currency form the one of every cost.
void UseNumbersOfLanguage(const std::string& localeName);

// A cost in US dollars in the currency form of the program's language, to the cent:
// "$19,957.39" in English, "19.957,39 $" in German, "19 957,39 $" in French (no-break spaces, so
// that the amount never breaks from its sign); English before a language is chosen; "-" for a
// value that is not a finite number.
std::string CurrencyText(double amount);

}  // namespace vzdia
