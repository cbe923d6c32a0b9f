/*
 * Converts the grid resolution between its stored inches and the feet or metres the options dialog
 * shows. It also clamps typed values and keeps a stored value when only its rounding changed.
 * Finally, it copies every option into a dialog choice and writes a choice back in one grouped
 * update.
 */
#include "app/OptionsUseCases.h"

#include <algorithm>
#include <cmath>

#include "app/DisplayUnits.h"
#include "data/AppOptions.h"
#include "data/UnitConv.h"

namespace vzdia {

double GridResolutionToDisplay(double inches, bool imperial) {
  return static_cast<double>(ConvertLength(luIn, imperial ? luFt : luM, inches));
}

double GridResolutionFromDisplay(double value, bool imperial) {
  return static_cast<double>(ConvertLength(imperial ? luFt : luM, luIn, value));
}

double LimitGridResolution(double shown, bool imperial) {
  const double least = imperial ? 0.1 : 0.03;
  const double most = imperial ? 2000.0 : 609.6;
  // The negated test sends NaN to the least value as well: 0.05 ft gives 0.1 ft, and 3000 ft gives
  // 2000 ft.
  if (!(shown >= least)) return least;
  return std::min(shown, most);
}

std::string GridResolutionSuffix(bool imperial) {
  return " " + TDisplayUnits(imperial).PlanLength().PlainLabel();
}

int GridResolutionDecimals(bool imperial) {
  return TDisplayUnits(imperial).PlanLength().Decimals;
}

TOptionsChoice CurrentOptionsChoice(const TAppOptions& options) {
  TOptionsChoice choice;
  choice.OpenLastProject = options.OpenLastProject();
  choice.Language = options.Language();
  choice.ImperialUnits = options.ImperialUnits();
  choice.Paper = options.Paper();
  choice.SnapToGrid = options.SnapToGrid();
  choice.GridRes = options.GridRes();
  choice.AutoSearchUpdate = options.AutoSearchUpdate();
  choice.UseProxy = options.UseProxy();
  choice.ProxyAddress = options.ProxyAddress();
  choice.ProxyUser = options.ProxyUser();
  choice.ProxyPassword = options.ProxyPassword();
  return choice;
}

double GridResolutionInches(double shown, bool imperial, double previousInches) {
  // With 2 decimals the scale is 100. Example: 118 in. shows as 3.00 m (2.9972 rounded). Leaving
  // 3.00 in place returns 118 rather than 118.11, so opening and closing the dialog changes
  // nothing.
  const double scale = std::pow(10.0, GridResolutionDecimals(imperial));
  const double previousShown =
      std::round(GridResolutionToDisplay(previousInches, imperial) * scale) / scale;
  if (std::abs(shown - previousShown) < 1e-9) return previousInches;
  return GridResolutionFromDisplay(shown, imperial);
}

void ApplyOptionsChoice(TAppOptions& options, const TOptionsChoice& choice) {
  // The scope lives until the function returns, so the grouping covers every setter below, the
  // language included.
  TBxUpdateScope update(options);
  options.SetGridRes(choice.GridRes);
  options.SetOpenLastProject(choice.OpenLastProject);
  if (!choice.Language.isEmpty()) options.SetLanguage(choice.Language);
  options.SetImperialUnits(choice.ImperialUnits);
  options.SetPaper(choice.Paper);
  options.SetSnapToGrid(choice.SnapToGrid);
  options.SetAutoSearchUpdate(choice.AutoSearchUpdate);
  options.SetUseProxy(choice.UseProxy);
  options.SetProxyAddress(choice.ProxyAddress);
  options.SetProxyUser(choice.ProxyUser);
  options.SetProxyPassword(choice.ProxyPassword);
}

}  // namespace vzdia
