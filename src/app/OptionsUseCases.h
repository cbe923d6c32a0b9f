#pragma once

// The options dialog's rules: the grid resolution in the display unit (ft or m, stored in
// inches) and the one options update that OK makes.

#include <QString>

#include <string>

namespace vzdia {

class TAppOptions;

// What the options dialog collects.
struct TOptionsChoice {
  bool OpenLastProject = false;
  QString Language;  // locale name; empty keeps the current one
  bool ImperialUnits = true;
  QString Paper;  // "A4", "Letter"; empty: by the language's country
  bool SnapToGrid = true;
  double GridRes = 120.0;  // inches
  bool AutoSearchUpdate = false;
  bool UseProxy = false;
  QString ProxyAddress;
  QString ProxyUser;
  QString ProxyPassword;
};

// The grid resolution (inches) in ft or m.
double GridResolutionToDisplay(double inches, bool imperial);
// A resolution in ft or m in inches (10 ft → 120 in., 3 m → 118.11 in.).
double GridResolutionFromDisplay(double value, bool imperial);
// The inches of a resolution shown with GridResolutionDecimals: previousInches itself when the
// shown value is what previousInches shows as (a resolution is not changed by its rounding).
double GridResolutionInches(double shown, bool imperial, double previousInches);
// A resolution typed in ft or m within its limits: 0.1 to 2000 ft, or 0.03 to 609.6 m (a grid
// step of at least about an inch, at most the plan); a value that is not a number becomes the
// least.
double LimitGridResolution(double shown, bool imperial);
// The editor's unit and decimals: the plan's length, " ft" or " m" with 2 decimals.
std::string GridResolutionSuffix(bool imperial);
int GridResolutionDecimals(bool imperial);

// The dialog's fields filled from the options.
TOptionsChoice CurrentOptionsChoice(const TAppOptions& options);
// Every option of the choice, in one update of the options (observers hear once).
void ApplyOptionsChoice(TAppOptions& options, const TOptionsChoice& choice);

}  // namespace vzdia
