/*
 * Formats deck gauges, thicknesses, sidelap counts and catalog names for display, and works out
 * how many sidelap connectors the calculation actually used. Thicknesses become gauges through
 * TDeckPanel's conversions. SI texts show the nominal metric thickness for the gauges in a fixed
 * table, and the converted thickness otherwise. An empty catalog name falls back to "#" and the
 * item's ID.
 */
#include "app/CatalogTexts.h"

#include <cmath>

#include "app/DisplayUnits.h"
#include "engine/DesignCalc.h"

namespace vzdia {

namespace {

// The gauge of a thickness; -1 for one that is not a gauge's or not a number.
int GaugeOf(double thickness) {
  // The test is false for 0, negatives and NaN, which therefore never reach ThicknessToGauge.
  return thickness > 0 ? TDeckPanel::ThicknessToGauge(thickness) : -1;
}

// The strength equation of seam welds, whose d is the weld's length.
constexpr std::int32_t kSeamWeldStrengthEquation = 16;

std::string NamedOrNumbered(const std::string& name, std::int32_t id) {
  return name.empty() ? "#" + std::to_string(id) : name;
}

}  // namespace

std::string GaugeName(int gauge) {
  // A gauge is named only when GaugeToThickness gives a number, so GaugeOf's -1 prints "-".
  return std::isnan(TDeckPanel::GaugeToThickness(gauge)) ? "-" : std::to_string(gauge) + " ga";
}

std::string GaugeText(double thickness) {
  return GaugeName(GaugeOf(thickness));
}

double NominalMetricThickness(int gauge) {
  switch (gauge) {
    case 16:
      return 1.52;
    case 18:
      return 1.21;
    case 20:
      return 0.91;
    case 22:
      return 0.76;
    default:
      // Gauges outside this table give NaN, and the callers then print the converted thickness.
      return std::nan("");
  }
}

std::string DeckThicknessText(double thickness, bool imperial) {
  const TDisplayQuantity detail = TDisplayUnits(imperial).DetailThickness();
  if (!(thickness > 0)) return "-";
  if (imperial) return detail.Format(thickness);
  const double nominal = NominalMetricThickness(GaugeOf(thickness));
  if (std::isnan(nominal)) return detail.Format(thickness);
  // For example, an SI 20 ga panel shows 0.91 with the detail decimals, not its converted actual
  // thickness.
  return FormatNumber(nominal, detail.Decimals) + " " + detail.PlainLabel();
}

std::string GaugeAndThicknessText(double thickness, bool imperial) {
  const int gauge = GaugeOf(thickness);
  const std::string text = DeckThicknessText(thickness, imperial);
  return gauge > 0 ? GaugeName(gauge) + " (" + text + ")" : text;
}

std::string GaugeAndNominalText(double thickness, bool imperial, const TTextLookup& text) {
  const int gauge = GaugeOf(thickness);
  const std::string shown = DeckThicknessText(thickness, imperial);
  if (gauge <= 0) return shown;
  // The "nominal" wording is used only when the SI text is a value from the table.
  if (imperial || std::isnan(NominalMetricThickness(gauge))) {
    return GaugeName(gauge) + " (" + shown + ")";
  }
  std::string nominal = LookupText(text, {"R_NominalThickness", "%1 nominal"});
  const auto at = nominal.find("%1");
  // A translated text without %1 falls back to the unlabelled form.
  if (at == std::string::npos) return GaugeName(gauge) + " (" + shown + ")";
  nominal.replace(at, 2, shown);
  return GaugeName(gauge) + " (" + nominal + ")";
}

std::string DesignThicknessText(double thickness, bool imperial) {
  if (!(thickness > 0)) return "-";
  const TDisplayQuantity detail = TDisplayUnits(imperial).DetailThickness();
  TDisplayQuantity used = detail;
  // SI is forced to three decimals and always shows the actual thickness, never the nominal one.
  if (!imperial) used.Decimals = 3;
  return used.Format(thickness);
}

TSidelapCountUsed SidelapCountUsed(const TDiaDesignInput& input,
                                   const TDiaDesignResultSDI& result) {
  TSidelapCountUsed used;
  used.OverEdgeLength = result.n_s;
  used.PerSpan = CountPerSpan(result.n_s);
  used.MinSpacing = result.MinSidelapSpacing;
  // The calculation replaces the configured count by 12 L / minimum spacing, always fewer.
  used.Limited = std::isfinite(used.PerSpan) && input.SidelapsPerSpan > 0 &&
                 used.PerSpan < input.SidelapsPerSpan * (1.0 - 1e-9) &&
                 result.MinSidelapSpacing > 0;
  return used;
}

std::string SidelapLimitText(const TSidelapCountUsed& used, bool imperial,
                             const TTextLookup& text) {
  if (!used.Limited) return {};
  std::string line =
      LookupText(text, {"R_SidelapLimited", "Limited by the minimum sidelap spacing of %1"});
  const auto at = line.find("%1");
  const std::string spacing = TDisplayUnits(imperial).SidelapSpacing().Format(used.MinSpacing);
  // A text without %1 gets the spacing appended.
  if (at == std::string::npos) return line + " " + spacing;
  line.replace(at, 2, spacing);
  return line;
}

TFastenerSize FastenerSize(const TFastener& fastener) {
  // A size that is 0, negative, NaN or infinite has no size.
  if (!(fastener.d > 0) || !std::isfinite(fastener.d)) return TFastenerSize::None;
  if (fastener.EqFastStrength_ID == kSeamWeldStrengthEquation) return TFastenerSize::WeldLength;
  return TFastenerSize::Diameter;
}

std::string SidelapCountText(double count) {
  // Whole numbers below 1e9 in magnitude print without decimals, so the cast fits; for example 4.0
  // gives "4", and other counts get two decimals.
  if (std::isfinite(count) && count == std::round(count) && std::fabs(count) < 1e9)
    return std::to_string(static_cast<long long>(count));
  return FormatNumber(count, 2);
}

std::string DeckPanelName(const TDeckPanel* panel) {
  return panel ? NamedOrNumbered(panel->PanelType, panel->ID) : "";
}

std::string PatternName(const TFastenerPattern* pattern, bool imperial) {
  if (!pattern) return "";
  // Imperial uses Pattern and SI uses PatternMM; if the chosen one is empty, the result is "#" and
  // the ID.
  return NamedOrNumbered(imperial ? pattern->Pattern : pattern->PatternMM, pattern->ID);
}

std::string FastenerName(const TFastener* fastener) {
  return fastener ? NamedOrNumbered(fastener->Name, fastener->ID) : "";
}

}  // namespace vzdia
