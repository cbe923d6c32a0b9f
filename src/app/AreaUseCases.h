#pragma once

// The area page: its property editors, the zones grid's cells, drop-down lists and restriction
// check boxes, the zone commands, and the recalculation of a zone after a change. Values typed
// into editors are in the display unit and limited as the editors limit them; each function
// returns the value the editor then shows.

#include <cstdint>
#include <string>
#include <vector>

#include "app/DesignData.h"
#include "app/Texts.h"
#include "model/DiaProject.h"

namespace vzdia {

// Recalculates the zone's configuration: design result, cost and the re-priced best solution
// and other solutions, with the cost data of the project's zip code. Nothing when the zone has
// no solution.
void RecalculateZone(TDiaProject& project, TZone& zone, const IDesignData& data);
void RecalculateArea(TDiaProject& project, TArea& area, const IDesignData& data);

// Area editors.
enum class TAreaSide { Length, Width };
// Imperial: limited (zone count x 0.01 ft minimum along the zone orientation), stored, and the
// zones along that side set to equal 2-decimal shares with the rest in the last zone, all in
// one area update. SI: limited and stored (the area shares it equally).
double SetAreaSide(TArea& area, TAreaSide side, double displayValue, bool imperial);
enum class TRangeField { From, To, Increment };
// The sidelap range by spacing (in. or mm) or by number (whole numbers).
double SetSidelapRange(TArea& area, TRangeField field, double displayValue, bool imperial,
                       bool bySpacing);
double SetSupportSpacing(TArea& area, double displayValue, bool imperial);
double SetSupportThickness(TArea& area, double displayValue, bool imperial);
// The area's combo boxes by item index (an index outside the list writes nothing); the panel
// width from the list of PanelWidthChoices, 0 without a selection.
void ChooseZoneOrientation(TArea& area, int index);
void ChooseSupportType(TArea& area, int index);
void ChoosePanelType(TArea& area, int index);
void ChoosePanelWidth(TArea& area, const std::vector<double>& widths, int index);
// Stores the panel, then loads its panel moments (steel deck) or resets the table to its
// default rows (concrete-filled deck).
void SetAreaDeckPanel(TArea& area, const TDeckPanel* panel, const IDesignData& data);
// A moment greater than 0 (display unit) is stored for the gauge; false when refused.
bool SetPanelMoment(TArea& area, int gauge, double displayValue, bool imperial);
// The distinct panel widths of the patterns of the deck's construction and the area's panel,
// in catalog order (in.).
std::vector<double> PanelWidthChoices(const IProductCatalog& catalog, const TArea& area);

// Zones grid rows.
enum class TZoneRow {
  Length = 1,
  Shear = 2,
  Uplift = 3,
  DeckThickness = 5,
  Pattern = 6,
  FrameFastener = 7,
  SidelapConnector = 8,
  Sidelaps = 9,
  // The results below, shown only.
  DesignShear = 10,
  DesignUplift = 11,
  CostIndex = 12,
  TotalCost = 13,
};

// Whether the value cell of a row can be edited: length and shear always, uplift on steel
// deck only, rows 5 to 9 while their restriction is set.
bool IsZoneCellEditable(const TDiaProject& project, const TZone& zone, TZoneRow row);
// Stores an edited number of rows 1, 2, 3 or 9 (limits: shear 6000/8000 plf, uplift 1500 psf,
// count 1 to 50, spacing 1 to 1000 in. or 25 to 2540 mm), then recalculates the zone (after a
// length, every zone of the area: the neighbour's length changes too). Returns the stored value
// in the display unit.
double EditZoneCell(TDiaProject& project, TZone& zone, TZoneRow row, double displayValue,
                    bool imperial, const IDesignData& data);
// Why a zone cannot take a typed length (display unit): the zone itself, or the zone next to it
// that gives or takes the difference, would be left without length (less than half of the last
// decimal shown). Empty when the length can be stored. EditZoneCell refuses such a length too.
std::string ZoneLengthRefusal(const TZone& zone, double displayValue, bool imperial,
                              const TTextLookup& text);
// What the user is told when EditZoneCell kept a limit instead of the typed value (both in the
// display unit, as typed and as returned): "Diaphragm Shear Q limited to 6000 plf, the most the
// catalog covers"; empty when the typed value was kept.
std::string ZoneCellLimitNote(const TDiaProject& project, TZoneRow row, double typed, double stored,
                              bool imperial, const TTextLookup& text);

// Drop-down lists of rows 5 to 8.
std::vector<int> GaugeChoices(TDeckConstruction construction);
std::vector<const TFastenerPattern*> PatternChoices(const IProductCatalog& catalog,
                                                    const TArea& area);
std::vector<const TFrameFastener*> FrameFastenerChoices(const IProductCatalog& catalog,
                                                        const TArea& area);
std::vector<const TSidelapFastener*> SidelapConnectorChoices(const IProductCatalog& catalog,
                                                             const TArea& area);
// A choice from those lists, then the zone is recalculated.
void ChooseGauge(TDiaProject& project, TZone& zone, int gauge, const IDesignData& data);
void ChoosePattern(TDiaProject& project, TZone& zone, const TFastenerPattern* pattern,
                   const IDesignData& data);
void ChooseFrameFastener(TDiaProject& project, TZone& zone, const TFrameFastener* fastener,
                         const IDesignData& data);
void ChooseSidelapConnector(TDiaProject& project, TZone& zone, const TSidelapFastener* fastener,
                            const IDesignData& data);

// The restriction check box of a row (row 9: spacing or count by the sidelap definition);
// only while the zone has a solution. False when the click is refused.
bool SetRestriction(const TDiaProject& project, TZone& zone, TZoneRow row, bool value);

// Zone commands: enabled when ..., then each recalculates every zone of the area.
bool CanSplitZone(const TArea& area, int zoneIndex);
bool CanDeleteZone(const TArea& area);
bool CanCopyRestrictions(const TArea& area, int zoneIndex);
void SplitZone(TDiaProject& project, TArea& area, int zoneIndex, const IDesignData& data);
void DeleteZone(TDiaProject& project, TArea& area, int zoneIndex, const IDesignData& data);
void CopyRestrictions(TDiaProject& project, TArea& area, int zoneIndex, const IDesignData& data);

// Choose another solution and back to the optimum.
bool CanChooseSolution(const TZone& zone);
bool CanResetSolution(const TZone& zone);
// Applies entry index of OtherSolutions; EIndexOutOfBounds for a bad index.
void ChooseSolution(TZone& zone, int index);
void ResetToBestSolution(TZone& zone);
// Deflections are offered on steel deck when every zone of the area has a solution.
bool CanCalculateDeflection(const TArea& area);

}  // namespace vzdia
