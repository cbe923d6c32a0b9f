#pragma once

// The limits of the numeric editors of the area page, the zones grid, the design settings
// and deck pages and the result table dialog. Each function takes the typed value in the
// display unit and returns the value the editor keeps (also in the display unit); a value
// that is not a number becomes the minimum.

#include <cstdint>
#include <vector>

#include <string>

#include "app/Texts.h"
#include "engine/DesignCodes.h"

namespace vzdia {

// Area length or width: imperial 0.01 ft (or zoneCount x 0.01 ft when the zones run along
// this side) to 2000 ft; SI 0.01 to 609.6 m whatever the zone orientation.
double LimitAreaSide(double value, bool imperial, int zoneCount, bool zonesAlongThisSide);
// The optimizer's sidelap spacing range: 1 to 1000 in. or 25 to 25400 mm.
double LimitSidelapRangeSpacing(double value, bool imperial);
// The optimizer's sidelap count range and a zone's count: whole number 1 to 50.
std::int32_t LimitSidelapCount(double value);
// Support spacing: 0.1 to 100 ft or 30 to 30480 mm.
double LimitSupportSpacing(double value, bool imperial);
// Support thickness: 0.001 to 100 in. or 1 to 2540 mm.
double LimitSupportThickness(double value, bool imperial);
// Panel moment: accepted only when greater than 0.
bool IsValidPanelMoment(double value);

// Zones grid, in model units: shear cut at 6000 plf (steel deck) or 8000 plf (concrete-filled
// deck), uplift cut at 1500 psf; negative loads become 0 (the editors take no sign).
double LimitDesignShearLoad(double plf, TDeckConstruction construction);
double LimitNetUplift(double psf);
// Zones grid sidelap spacing: 1 to 1000 in. or 25 to 2540 mm.
double LimitZoneSidelapSpacing(double value, bool imperial);

// Safety factor: 0.01 at least; at most 1 for LRFD (0) and LSD (2).
double LimitSafetyFactor(double value, TDesignMethod designMethod);
// Fill thickness in inches: 2 to 6.
double LimitFillThickness(double inches);

// Result table dialog: span 0.1 to 100 ft or 30 to 30480 mm; sidelap count 1 to 50;
// sidelap spacing 1 to 1000 in. or 25 to 25400 mm.
double LimitTableSpan(double value, bool imperial);
std::int32_t LimitTableSidelapCount(double value);
double LimitTableSidelapSpacing(double value, bool imperial);

// Area dialog sizes: 0.01 to 2000 ft or 0.01 to 609.6 m; 0 stays 0 (refused by OK).
double LimitAreaDialogSize(double value, bool imperial);

// The lengths of count zones sharing total: every zone but the last total / count rounded to
// 2 decimals, the last the remainder.
std::vector<double> SplitEvenly(double total, int count);

// Why an editor kept a limit instead of the typed value.
enum class TLimitReason { Least, Most, CatalogMost };

// What the user is told when an editor set a typed value to its limit: "Shear limited to
// 6000 plf, the most the catalog covers". what: the value's name as the window shows it;
// limit: the kept value with its unit, as shown.
std::string LimitNote(const std::string& what, const std::string& limit, TLimitReason reason,
                      const TTextLookup& text);

// The note for a numeric editor that kept `kept` instead of `typed` (display unit, shown with
// `decimals` and the unit label `unit`, which may be empty): the smallest or the largest value
// allowed. Empty when both are the same number as shown.
std::string EditorLimitNote(const std::string& what, double typed, double kept, int decimals,
                            const std::string& unit, const TTextLookup& text);

// Rounded to the given decimals, half away from zero.
double RoundTo(double value, int decimals);

}  // namespace vzdia
