#pragma once

// The bill of materials of a project: per area and zone the quantities that the cost estimate
// counts for the zone's configuration (deck area by panel and gauge, frame fasteners and
// sidelap connectors by type) with the estimated cost, and the same totalled over the project.
// The counts come from the estimator itself (TRSMeansCostEstimator::Quantities), priced with
// the cost data of the project's location, so that they are the counts behind the zones
// grid's cost. The estimate counts fasteners as a rate per square foot times the zone's area;
// the bill rounds each zone's count up to whole pieces, and its totals are the sums of the
// zone rows as they are printed.

#include <cstddef>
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
  // The estimate's counts rounded up to whole pieces (WholePieces).
  std::int64_t FrameFastenerPieces = 0, SidelapPieces = 0;
  double DeckCost() const { return Quantities.DeckArea * Quantities.DeckUnitCost; }
  double FrameFastenerCost() const {
    return Quantities.FrameFasteners * Quantities.FrameFastenerUnitCost;
  }
  double SidelapCost() const { return Quantities.SidelapConnectors * Quantities.SidelapUnitCost; }
};

enum class TBomMaterial { Deck, FrameFastener, SidelapConnector };

// One total line: a deck panel and gauge (area in ft²), or a fastener type (the whole pieces
// of its zones).
struct TBomItem {
  TBomMaterial Material = TBomMaterial::Deck;
  std::string Name;
  int Gauge = -1;  // deck only
  double Quantity = 0;
  double Cost = 0;
  std::vector<std::size_t> Zones;  // the indexes in TBillOfMaterials::Zones that it sums
};

struct TBillOfMaterials {
  std::vector<TBomZone> Zones;  // every zone, areas and zones in order
  // Deck by panel and gauge, then frame fasteners, then sidelap connectors, each in the
  // order of first appearance.
  std::vector<TBomItem> Items;
  double TotalCost = 0;  // the estimated cost of the zones with a solution
  int ZonesWithoutSolution = 0;
};

// A zone's count of pieces, rounded up to whole pieces. A count less than a millionth of a
// piece above a whole number is that number (the rounding of the rate times the area); 0 for a
// count that is not a positive finite number.
std::int64_t WholePieces(double count);

// Counts and prices every zone's present configuration (nothing is recalculated or stored).
TBillOfMaterials BuildBillOfMaterials(const TDiaProject& project, const IDesignData& data);

// The bill as a table of texts in the display units: the zone rows, an empty row, the total
// rows and the total cost. Used for the CSV and XLSX files and printed by the report.
// Every total is the sum of the rows it totals as they are printed: the deck area of a panel
// and gauge sums the zones' printed areas, a fastener type the zones' whole pieces, the total
// cost the zones' printed costs; the costs of the total rows are the zones' printed costs split
// by material to the cent (largest remainder), so that they add up to the total cost as well.
// A cell: its text, and for quantities and costs the number it shows (display unit, rounded to
// the decimals it is printed with), so that a spreadsheet's sums agree with the printed totals.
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

// Writes the bill as a CSV file (the fields separated as CsvFieldSeparator says, numbers with
// the user's decimal separator) or as an XLSX sheet (quantities and costs as numbers with their
// decimals, which the spreadsheet shows with the reader's decimal separator). Raises Exception
// when the file cannot be written.
void ExportBillOfMaterialsCsv(const TBomTexts& texts, const std::string& path);
void ExportBillOfMaterialsXlsx(const TBomTexts& texts, const std::string& path);

}  // namespace vzdia
