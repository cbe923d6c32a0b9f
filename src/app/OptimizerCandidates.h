#pragma once

// The candidate lists of one zone for the cost optimizer: deck thicknesses with their panel
// moments, fastener patterns, frame fasteners, sidelap connectors and sidelap counts or
// spacings, each reduced to the zone's own value where the user fixed it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/CatalogRecords.h"
#include "engine/DesignCodes.h"
#include "engine/Optimizer.h"
#include "model/ProductCatalog.h"

namespace vzdia {

// The area, deck and design settings values the lists are built from.
struct TAreaCandidateSettings {
  TDeckConstruction Construction = dcSteelDeck;
  TPanelType PanelType = ptNestable;  // the side lap type
  bool SidelapsBySpacing = false;
  const TDeckPanel* Panel = nullptr;
  double PanelWidth = 0;                                        // in.
  double SupportThickness = 0;                                  // in.
  double SpacingFrom = 0, SpacingTo = 0, SpacingIncrement = 0;  // in.
  std::int32_t CountFrom = 0, CountTo = 0, CountIncrement = 0;
  // Moment of inertia of the area's panel for a gauge (in.^4/ft), NaN when unknown.
  std::function<double(int gauge)> PanelMoment;
};

// The zone's restrictions and the values they keep.
struct TZoneRestrictions {
  bool FixDeckThickness = false;
  bool FixPattern = false;
  bool FixFrameFastener = false;
  bool FixSidelapFastener = false;
  bool FixSidelapCount = false;
  bool FixSidelapSpacing = false;
  double DeckThickness = 0;  // in.
  const TFastenerPattern* Pattern = nullptr;
  const TFrameFastener* FrameFastener = nullptr;
  const TSidelapFastener* SidelapFastener = nullptr;
  std::int32_t SidelapsPerSpan = 0;
  double SidelapSpacing = 0;  // in.
};

// The restrictions of a zone, one bit each.
enum TRestriction : unsigned {
  rsNone = 0,
  rsDeckThickness = 1u << 0,
  rsPattern = 1u << 1,
  rsFrameFastener = 1u << 2,
  rsSidelapFastener = 1u << 3,
  rsSidelapCount = 1u << 4,
  rsSidelapSpacing = 1u << 5,
};

// The set restrictions whose value is gone: a deck thickness that is no deck gauge, a pattern,
// frame fastener or sidelap connector that is none (a catalog ID the catalog does not know), a
// sidelap count below 1, a sidelap spacing that is not a positive number. Such a restriction
// cannot be honoured and is never given to the optimizer.
unsigned RestrictionsWithoutValue(const TZoneRestrictions& zone);
// The same restrictions cleared.
TZoneRestrictions WithoutRestrictions(TZoneRestrictions zone, unsigned restrictions);

// What building the lists noticed.
struct TCandidateNotes {
  // The sidelap range of the area had an increment of 0 or less (possible only in a file);
  // its "from" value was taken alone.
  bool NonPositiveIncrement = false;
  // The restrictions left out because their value is gone (TRestriction bits).
  unsigned DroppedRestrictions = rsNone;
};

// The catalog sidelap connectors made for the side lap type (0 nestable, 1 interlocking), in
// catalog order: the zones grid offers these, and the optimizer tries those of them marked
// Used_for_Opti.
std::vector<const TSidelapFastener*> SidelapConnectorsFor(const IProductCatalog& catalog,
                                                          TPanelType panelType);

// Gauges tried when the deck thickness is free: 28, 26, 24 ga on concrete-filled deck only
// (with a panel moment that is not a number), then 22, 20, 18, 16 ga.
std::vector<int> CandidateGauges(TDeckConstruction construction);

// Empties the lists of params and fills them. Catalog lists keep catalog order; frame fasteners
// and sidelap connectors are those marked Used_for_Opti, the connectors only those made for the
// area's panel type; patterns those of the panel whose panel width equals the area's. Counts that
// do not fit the optimizer (below 0 or above 65535) are left out. A restriction whose value is
// gone (RestrictionsWithoutValue) is left out: that list is filled as if it were free, and notes
// says so.
void BuildCandidates(const TAreaCandidateSettings& area, const TZoneRestrictions& zone,
                     const IProductCatalog& catalog, TDiaOptimizerParams& params,
                     TCandidateNotes* notes = nullptr);

}  // namespace vzdia
