#pragma once

// The words of a zone's configuration as every screen shows them: the gauge of a deck
// thickness, the thickness of a deck in the display units, and the names of the catalog
// records (deck panel, fastener pattern, frame fastener, sidelap connector). The zones grid,
// the solution rows, the reports and `vzdia` call these and never name a record themselves.

#include <array>
#include <string>

#include "app/Texts.h"
#include "engine/CatalogRecords.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"

namespace vzdia {

// "22 ga" for a gauge; "-" for a number that is no deck gauge.
std::string GaugeName(int gauge);
// The gauge of a deck thickness (in.), "22 ga"; "-" for a thickness that is not a gauge's.
std::string GaugeText(double thickness);
// The gauges an area's panel moments of inertia are given for, in the order the area page, the
// reports and `vzdia` list them.
inline constexpr std::array<int, 4> kPanelMomentGauges{16, 18, 20, 22};

// The nominal metric thickness (mm) that steel deck of a gauge is sold by: 16 ga 1.52,
// 18 ga 1.21, 20 ga 0.91, 22 ga 0.76; NaN for a gauge without one.
double NominalMetricThickness(int gauge);
// A deck thickness (in.) as the engineer reads it: imperial the design thickness with four
// decimals ("0.0295 in."); SI the nominal metric thickness of its gauge where the gauge has
// one ("0.76 mm"), else the thickness converted, two decimals. "-" without a thickness (not a
// positive number).
std::string DeckThicknessText(double thickness, bool imperial);
// Gauge and thickness together, "22 ga (0.76 mm)"; the thickness alone for a thickness that is
// not a gauge's.
std::string GaugeAndThicknessText(double thickness, bool imperial);
// As GaugeAndThicknessText, the metric thickness of a gauge marked as nominal where the report
// lists a configuration: "22 ga (0.76 mm nominal)"; imperial "22 ga (0.0295 in.)".
std::string GaugeAndNominalText(double thickness, bool imperial, const TTextLookup& text);
// A deck thickness (in.) as the calculation uses it, with the digits a hand check needs:
// "0.0295 in." imperial, "0.749 mm" SI (three decimals); "-" without a thickness.
std::string DesignThicknessText(double thickness, bool imperial);

// The sidelap connectors a steel-deck calculation used. The calculation counts them over the
// length of three spans (n_s); where the configured spacing is closer than the minimum sidelap
// spacing of the correlation data or the SDI scope, it designs with that spacing instead.
struct TSidelapCountUsed {
  double OverEdgeLength = 0;  // n_s
  double PerSpan = 0;         // n_s / 3
  bool Limited = false;       // fewer than configured: the minimum spacing applied
  double MinSpacing = 0;      // the minimum sidelap spacing that applied (in.)
};
TSidelapCountUsed SidelapCountUsed(const TDiaDesignInput& input, const TDiaDesignResultSDI& result);
// Why the count differs from the configuration: "limited by the minimum sidelap spacing of
// 12 in."; empty where it does not.
std::string SidelapLimitText(const TSidelapCountUsed& used, bool imperial, const TTextLookup& text);

// A number of sidelap connectors per span: "3" for a whole number, else two decimals ("2.50",
// an engine input derived from a spacing); "-" for a value that is not a finite number.
std::string SidelapCountText(double count);

// What a fastener's d measures, decided by its strength equation (EqFastStrength_ID): the
// seam weld equation (1.65 Fu t (d - t)) takes d as the length of the weld; a fastener without
// a positive d has no size; any other d is a diameter (of a screw, of a power-actuated
// fastener's shank, of an arc spot weld).
enum class TFastenerSize { None, Diameter, WeldLength };
TFastenerSize FastenerSize(const TFastener& fastener);

// The name of a record: the panel's designation, the pattern's imperial or metric
// designation, the fastener's name. A record without a name (a project opened without the
// product database) reads "#ID"; no record reads "".
std::string DeckPanelName(const TDeckPanel* panel);
std::string PatternName(const TFastenerPattern* pattern, bool imperial);
std::string FastenerName(const TFastener* fastener);

}  // namespace vzdia
