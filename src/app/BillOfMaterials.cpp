/*
 * Builds a bill of materials and its printed tables. BuildBillOfMaterials prices each zone's
 * configuration with one estimator prepared from the project, keeps a line per zone and merges the
 * zones into items by material: deck by panel and gauge, frame fasteners and sidelap connectors by
 * name. BillOfMaterialsTexts turns that into cells, working in whole units of each printed last
 * digit so that item rows and the total add up exactly to the zone rows. BillOfMaterialsGrid and
 * the two export functions lay the same texts out as a plain grid for CSV or as a formatted xlsx
 * worksheet.
 */
#include "app/BillOfMaterials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <xlsxwriter.h>

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/OptimizationRun.h"
#include "engine/Exceptions.h"

namespace vzdia {

namespace {

// Finds the item of the same material, name and gauge, or appends an empty one; the reference
// holds only until the next append to the same list.
TBomItem& ItemFor(std::vector<TBomItem>& items, TBomMaterial material, const std::string& name,
                  int gauge) {
  for (TBomItem& item : items) {
    if (item.Material == material && item.Name == name && item.Gauge == gauge) return item;
  }
  items.push_back({material, name, gauge, 0, 0, {}});
  return items.back();
}

// The zone index lets the texts sum each zone's printed values instead of the raw totals.
void Add(TBomItem& item, std::size_t zone, double quantity, double cost) {
  item.Quantity += quantity;
  item.Cost += cost;
  item.Zones.push_back(zone);
}

}  // namespace

std::int64_t WholePieces(double count) {
  // Zero, negative, NaN and infinite counts give 0 pieces.
  if (!(count > 0) || !std::isfinite(count)) return 0;
  // The small tolerance keeps a count that is whole up to rounding from going up a piece:
  // 12.0000004 gives 12, 12.3 gives 13.
  return static_cast<std::int64_t>(std::ceil(count - 1e-6));
}

TBillOfMaterials BuildBillOfMaterials(const TDiaProject& project, const IDesignData& data) {
  TBillOfMaterials bom;
  TRSMeansCostEstimator estimator;
  PrepareEstimator(project, data, estimator);
  std::vector<TBomItem> deck, frame, sidelap;
  const TDeck& d = project.Deck();
  for (int a = 0; a < d.AreaCount(); ++a) {
    const TArea& area = d.Areas(a);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      TBomZone line;
      line.AreaIndex = a;
      line.ZoneIndex = z;
      line.DeckPanel = area.DeckPanel() ? area.DeckPanel()->PanelType : std::string();
      // A zone counts only with a solution and all three catalog entries; otherwise it is listed
      // with HasSolution false and no quantities.
      line.HasSolution =
          zone.HasSolution() && zone.Pattern() && zone.FrameFastener() && zone.SidelapFastener();
      if (!line.HasSolution) {
        ++bom.ZonesWithoutSolution;
        bom.Zones.push_back(line);
        continue;
      }
      line.Gauge = zone.Gauge();
      line.FrameFastener = zone.FrameFastener()->Name;
      line.SidelapConnector = zone.SidelapFastener()->Name;
      line.FrameFastenerId = zone.FrameFastener()->ID;
      line.SidelapConnectorId = zone.SidelapFastener()->ID;
      // The area factor is set per zone before its quantities are taken, so each zone is priced
      // for its own area.
      estimator.AreaFactor = ZoneArea(zone);
      const auto input = zone.CreateDesignInput();
      line.Quantities = estimator.Quantities(*input);
      // Fasteners are rounded up per zone, so the items sum whole pieces.
      line.FrameFastenerPieces = WholePieces(line.Quantities.FrameFasteners);
      line.SidelapPieces = WholePieces(line.Quantities.SidelapConnectors);
      bom.TotalCost += line.Quantities.Cost;
      // index is the position this line takes in bom.Zones, since the line is pushed only after
      // the items record it.
      const std::size_t index = bom.Zones.size();
      Add(ItemFor(deck, TBomMaterial::Deck, line.DeckPanel, line.Gauge), index,
          line.Quantities.DeckArea, line.DeckCost());
      // Fasteners use gauge -1 for every item, so they group by name alone.
      Add(ItemFor(frame, TBomMaterial::FrameFastener, line.FrameFastener, -1), index,
          static_cast<double>(line.FrameFastenerPieces), line.FrameFastenerCost());
      Add(ItemFor(sidelap, TBomMaterial::SidelapConnector, line.SidelapConnector, -1), index,
          static_cast<double>(line.SidelapPieces), line.SidelapCost());
      bom.Zones.push_back(line);
    }
  }
  // Items are listed deck first, then frame fasteners, then sidelap connectors, each in order of
  // first appearance.
  for (auto* list : {&deck, &frame, &sidelap}) {
    bom.Items.insert(bom.Items.end(), list->begin(), list->end());
  }
  return bom;
}

namespace {

// A printed number in whole units of its last printed digit (the value times 10^decimals,
// rounded as it is printed), so that printed rows add up exactly; empty for a value that is
// not a finite number.
using TPrinted = std::optional<std::int64_t>;

// The formatted text is reduced to its digits and minus sign, so a printed 1,234.56 with 2
// decimals becomes 123456, rounded exactly as printed.
TPrinted Printed(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string digits;
  for (char c : FormatNumber(value, decimals)) {
    if (c == '-' || (c >= '0' && c <= '9')) digits += c;
  }
  return std::stoll(digits);
}

TPrinted Sum(const TPrinted& a, const TPrinted& b) {
  // A missing value makes the whole sum missing, so a total never hides a zone that could not be
  // printed.
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

TBomCell Text(std::string text) {
  return {std::move(text), false, 0, 0};
}

TBomCell Number(const TPrinted& units, int decimals) {
  // A missing value is shown as FormatNumber prints NaN and is marked as text, not a number.
  if (!units) return {FormatNumber(std::nan(""), decimals), false, 0, decimals};
  // 123456 with 2 decimals gives 1234.56 again.
  const double value = static_cast<double>(*units) / std::pow(10.0, decimals);
  return {FormatNumber(value, decimals), true, value, decimals};
}

TBomCell Pieces(std::int64_t pieces) {
  return Number(pieces, 0);
}

std::string Gauge(int gauge, const TTextLookup& text) {
  // A gauge of 0 or less prints as a dash.
  return gauge > 0 ? std::to_string(gauge) + " " + LookupText(text, {"R_Gauge", "ga"}) : "-";
}

// A zone's printed cost in cents split by material (deck, frame fasteners, sidelap
// connectors): each material's cost rounded down to the cent, the cents left over given to
// the largest remainders, so that the parts add up to the printed cost.
std::array<TPrinted, 3> SplitCost(const TBomZone& zone, const TPrinted& cents) {
  const std::array<double, 3> exact = {100.0 * zone.DeckCost(), 100.0 * zone.FrameFastenerCost(),
                                       100.0 * zone.SidelapCost()};
  std::array<TPrinted, 3> parts;
  // A missing printed cost or a non-finite part leaves all three parts missing.
  if (!cents || !std::all_of(exact.begin(), exact.end(), [](double c) { return std::isfinite(c); }))
    return parts;
  std::array<std::int64_t, 3> whole{};
  std::int64_t left = *cents;
  for (std::size_t i = 0; i < exact.size(); ++i) {
    whole[i] = static_cast<std::int64_t>(std::floor(exact[i]));
    left -= whole[i];
  }
  std::array<std::size_t, 3> order = {0, 1, 2};
  // Materials are ordered by fractional cent, largest first; stable_sort keeps the deck, frame,
  // sidelap order on ties.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return exact[a] - std::floor(exact[a]) > exact[b] - std::floor(exact[b]);
  });
  // Cents left over go to the largest remainders first; cents too many (the estimate's total
  // and its parts differ in the last bit) come from the smallest.
  for (std::size_t k = 0; left > 0; --left, ++k) ++whole[order[k % order.size()]];
  for (std::size_t k = 0; left < 0; ++left, ++k)
    --whole[order[order.size() - 1 - k % order.size()]];
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = whole[i];
  return parts;
}

}  // namespace

TBomTexts BillOfMaterialsTexts(const TBillOfMaterials& bom, bool imperial,
                               const TTextLookup& text) {
  const TDisplayQuantity area = TDisplayUnits(imperial).DeckArea();
  const std::string areaUnit = area.PlainLabel();
  const std::string pieces = LookupText(text, {"R_BOM_Pieces", "pcs."});
  const std::string currency = "$";
  constexpr int kCents = 2;
  auto withUnit = [](const std::string& header, const std::string& unit) {
    return header + " [" + unit + "]";
  };
  TBomTexts t;
  t.Title = LookupText(text, {"R_BOM_Title", "Bill of Materials"});
  const std::string frameHeader = LookupText(text, {"R_FrameFastener", "Frame fastener"});
  const std::string sidelapHeader = LookupText(text, {"R_SidelapConnector", "Sidelap connector"});
  const std::string quantity = LookupText(text, {"R_BOM_Quantity", "Quantity"});
  t.ZoneHeader = {Text(LookupText(text, {"R_Area", "Area"})),
                  Text(LookupText(text, {"R_Zone", "Zone"})),
                  Text(LookupText(text, {"R_DeckPanel", "Deck panel"})),
                  Text(LookupText(text, {"R_BOM_Gauge", "Gauge"})),
                  Text(withUnit(LookupText(text, {"R_BOM_DeckArea", "Deck area"}), areaUnit)),
                  Text(frameHeader),
                  Text(withUnit(quantity, pieces)),
                  Text(sidelapHeader),
                  Text(withUnit(quantity, pieces)),
                  Text(withUnit(LookupText(text, {"R_Cost", "Cost"}), currency))};
  const std::string noResults = LookupText(text, {"R_NoResults", "No results"});
  // Per zone its printed area and its printed cost split by material, for the totals.
  std::vector<TPrinted> zoneArea(bom.Zones.size());
  std::vector<std::array<TPrinted, 3>> zoneCost(bom.Zones.size());
  // The total starts at 0 printed units and becomes missing if any zone's cost is missing.
  TPrinted totalCost = 0;
  for (std::size_t i = 0; i < bom.Zones.size(); ++i) {
    const TBomZone& z = bom.Zones[i];
    TBomRow row{Text(AreaLetter(z.AreaIndex)), Text(std::to_string(z.ZoneIndex + 1)),
                Text(z.DeckPanel)};
    // A zone without a solution gets four cells, the last saying there are no results, and adds
    // nothing to the totals.
    if (!z.HasSolution) {
      row.push_back(Text(noResults));
      t.ZoneRows.push_back(row);
      continue;
    }
    const TCostQuantities& q = z.Quantities;
    // Area is converted to the display unit before it is taken in whole printed units.
    zoneArea[i] = Printed(area.ToDisplay(q.DeckArea), area.Decimals);
    const TPrinted cost = Printed(q.Cost, kCents);
    zoneCost[i] = SplitCost(z, cost);
    totalCost = Sum(totalCost, cost);
    row.push_back(Text(Gauge(z.Gauge, text)));
    row.push_back(Number(zoneArea[i], area.Decimals));
    row.push_back(Text(z.FrameFastener));
    row.push_back(Pieces(z.FrameFastenerPieces));
    row.push_back(Text(z.SidelapConnector));
    row.push_back(Pieces(z.SidelapPieces));
    row.push_back(Number(cost, kCents));
    t.ZoneRows.push_back(row);
  }
  t.ItemHeader = {Text(LookupText(text, {"R_BOM_Material", "Material"})),
                  Text(LookupText(text, {"R_BOM_Type", "Type"})), Text(quantity),
                  Text(LookupText(text, {"R_BOM_Unit", "Unit"})),
                  Text(withUnit(LookupText(text, {"R_Cost", "Cost"}), currency))};
  for (const TBomItem& item : bom.Items) {
    // The material's enum value indexes SplitCost's deck, frame, sidelap parts, so it relies on
    // that order of TBomMaterial.
    const auto part = static_cast<std::size_t>(item.Material);
    TPrinted amount = 0, cost = 0;
    for (std::size_t zone : item.Zones) {
      // Deck amounts add the zones' printed areas; fastener quantities are already whole pieces
      // and are used directly.
      if (item.Material == TBomMaterial::Deck) amount = Sum(amount, zoneArea[zone]);
      // Item costs add each zone's printed share, so all item costs add up to the total cost row.
      cost = Sum(cost, zoneCost[zone][part]);
    }
    TBomRow row;
    switch (item.Material) {
      case TBomMaterial::Deck:
        row = {Text(LookupText(text, {"R_DeckPanel", "Deck panel"})),
               Text(item.Name + ", " + Gauge(item.Gauge, text)), Number(amount, area.Decimals),
               Text(areaUnit)};
        break;
      case TBomMaterial::FrameFastener:
        row = {Text(frameHeader), Text(item.Name), Pieces(static_cast<std::int64_t>(item.Quantity)),
               Text(pieces)};
        break;
      case TBomMaterial::SidelapConnector:
        row = {Text(sidelapHeader), Text(item.Name),
               Pieces(static_cast<std::int64_t>(item.Quantity)), Text(pieces)};
        break;
    }
    row.push_back(Number(cost, kCents));
    t.ItemRows.push_back(row);
  }
  t.TotalRow = {Text(LookupText(text, {"R_TotalCost", "Total cost"})), Text(""), Text(""), Text(""),
                Number(totalCost, kCents)};
  t.Note = LookupText(text, {"R_BOM_Note",
                             "Each zone's fastener count is rounded up to whole pieces; every "
                             "total is the sum of the zone rows. Costs are each zone's cost "
                             "estimate for its configuration (fasteners at the estimate's rate "
                             "per square foot), priced with the unit costs of the project's cost "
                             "location."});
  // The note is extended only when some zone was left out.
  if (bom.ZonesWithoutSolution > 0) {
    t.Note += " " + LookupText(text, {"R_BOM_ZonesWithoutSolution",
                                      "Zones without a solution are not counted."});
  }
  return t;
}

TTextGrid BillOfMaterialsGrid(const TBomTexts& texts) {
  TTextGrid grid;
  // Cells are reduced to their text, so numbers appear as printed.
  auto add = [&grid](const TBomRow& row) {
    std::vector<std::string> line;
    for (const TBomCell& cell : row) line.push_back(cell.Text);
    grid.push_back(line);
  };
  grid.push_back({texts.Title});
  add(texts.ZoneHeader);
  for (const TBomRow& row : texts.ZoneRows) add(row);
  // Empty rows separate the zone table, the item table and the note.
  grid.push_back({});
  add(texts.ItemHeader);
  for (const TBomRow& row : texts.ItemRows) add(row);
  add(texts.TotalRow);
  grid.push_back({});
  grid.push_back({texts.Note});
  return grid;
}

void ExportBillOfMaterialsCsv(const TBomTexts& texts, const std::string& path) {
  ExportTableCsv(BillOfMaterialsGrid(texts), path);
}

void ExportBillOfMaterialsXlsx(const TBomTexts& texts, const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  // A null workbook throws before anything is written.
  if (!workbook) throw Exception("Cannot create " + path);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // One number format per decimal count 0, 1 and 2; a cell's decimals are clamped into that range.
  lxw_format* decimals[3] = {workbook_add_format(workbook), workbook_add_format(workbook),
                             workbook_add_format(workbook)};
  format_set_num_format(decimals[0], "0");
  format_set_num_format(decimals[1], "0.0");
  format_set_num_format(decimals[2], "0.00");
  lxw_row_t r = 0;
  auto write = [&](const TBomRow& row, lxw_format* format) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const TBomCell& cell = row[c];
      const auto col = static_cast<lxw_col_t>(c);
      if (cell.IsNumber) {
        worksheet_write_number(sheet, r, col, cell.Number,
                               decimals[std::min(std::max(cell.Decimals, 0), 2)]);
      } else if (!cell.Text.empty()) {
        worksheet_write_string(sheet, r, col, cell.Text.c_str(), format);
      }
    }
    ++r;
  };
  worksheet_write_string(sheet, r++, 0, texts.Title.c_str(), bold);
  write(texts.ZoneHeader, bold);
  for (const TBomRow& row : texts.ZoneRows) write(row, nullptr);
  // Each bare ++r leaves a blank row, between the tables and before the note.
  ++r;
  write(texts.ItemHeader, bold);
  for (const TBomRow& row : texts.ItemRows) write(row, nullptr);
  write(texts.TotalRow, bold);
  ++r;
  worksheet_write_string(sheet, r, 0, texts.Note.c_str(), nullptr);
  // Columns 0 to 9 get width 16.
  worksheet_set_column(sheet, 0, 9, 16, nullptr);
  // The file is written when the workbook is closed; an error there throws with the library's
  // message.
  const lxw_error error = workbook_close(workbook);
  if (error != LXW_NO_ERROR) {
    throw Exception("Cannot write " + path + ": " + lxw_strerror(error));
  }
}

}  // namespace vzdia
