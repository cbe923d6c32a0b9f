#pragma once

// The bill of materials of a project: per area and zone the quantities that the cost estimate
// counts for the zone's configuration (deck area by panel and gauge, frame fasteners and
// sidelap connectors by type) with the estimated cost, and the same totalled over the project.
// The counts come from the estimator itself (TRSMeansCostEstimator::Quantities), priced with
// the cost data of the project's location, so that they are the counts behind the zones
// grid's cost. Fasteners are counted as the estimate counts them: a rate per square foot
// times the area, not rounded to whole pieces.

#include <cstdint>
#include <string>
#include <vector>

#include "app/DesignData.h"
#include "app/LoadTable.h"
#include "app/Texts.h"
#include "engine/CostEstimator.h"
#include "model/DiaProject.h"

namespace vzdia {

struct TBomZone {
  int AreaIndex = 0;
  int ZoneIndex = 0;
  bool HasSolution = false;
  std::string DeckPanel;  // the area's panel designation ("" without a panel)
  int Gauge = -1;
  std::string FrameFastener, SidelapConnector;
  std::int32_t FrameFastenerId = 0, SidelapConnectorId = 0;
  // Zero counts and costs without a solution.
  TCostQuantities Quantities;
  double DeckCost() const { return Quantities.DeckArea * Quantities.DeckUnitCost; }
  double FrameFastenerCost() const {
    return Quantities.FrameFasteners * Quantities.FrameFastenerUnitCost;
  }
  double SidelapCost() const { return Quantities.SidelapConnectors * Quantities.SidelapUnitCost; }
};

enum class TBomMaterial { Deck, FrameFastener, SidelapConnector };

// One total line: a deck panel and gauge (area in ft²), or a fastener type (pieces).
struct TBomItem {
  TBomMaterial Material = TBomMaterial::Deck;
  std::string Name;
  int Gauge = -1;  // deck only
  double Quantity = 0;
  double Cost = 0;
};

struct TBillOfMaterials {
  std::vector<TBomZone> Zones;  // every zone, areas and zones in order
  // Deck by panel and gauge, then frame fasteners, then sidelap connectors, each in the
  // order of first appearance.
  std::vector<TBomItem> Items;
  double TotalCost = 0;  // the estimated cost of the zones with a solution
  int ZonesWithoutSolution = 0;
};

// Counts and prices every zone's present configuration (nothing is recalculated or stored).
TBillOfMaterials BuildBillOfMaterials(const TDiaProject& project, const IDesignData& data);

// The bill as a table of texts in the display units: the zone rows, an empty row, the total
// rows and the total cost. Used for the CSV and XLSX files and printed by the report.
// A cell: its text, and for quantities and costs the number it shows (display unit).
struct TBomCell {
  std::string Text;
  bool IsNumber = false;
  double Number = 0;
  int Decimals = 0;
};
using TBomRow = std::vector<TBomCell>;
struct TBomTexts {
  std::string Title;
  TBomRow ZoneHeader;  // area, zone, panel, gauge, deck area, frame fastener, count, ...
  std::vector<TBomRow> ZoneRows;
  TBomRow ItemHeader;  // material, type, quantity, unit, cost
  std::vector<TBomRow> ItemRows;
  TBomRow TotalRow;
  std::string Note;
};
TBomTexts BillOfMaterialsTexts(const TBillOfMaterials& bom, bool imperial, const TTextLookup& text);
TTextGrid BillOfMaterialsGrid(const TBomTexts& texts);

// Writes the bill as a CSV file or as an XLSX sheet (quantities and costs as numbers with
// their decimals). Raises
// Exception when the file cannot be written.
void ExportBillOfMaterialsCsv(const TBomTexts& texts, const std::string& path);
void ExportBillOfMaterialsXlsx(const TBomTexts& texts, const std::string& path);

}  // namespace vzdia
