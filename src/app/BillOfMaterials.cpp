#include "app/BillOfMaterials.h"

#include <cmath>

#include <xlsxwriter.h>

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/OptimizationRun.h"
#include "engine/Exceptions.h"

namespace vzdia {

namespace {

TBomItem& ItemFor(std::vector<TBomItem>& items, TBomMaterial material, const std::string& name,
                  int gauge) {
  for (TBomItem& item : items) {
    if (item.Material == material && item.Name == name && item.Gauge == gauge) return item;
  }
  items.push_back({material, name, gauge, 0, 0});
  return items.back();
}

void Add(TBomItem& item, double quantity, double cost) {
  item.Quantity += quantity;
  item.Cost += cost;
}

}  // namespace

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
      estimator.AreaFactor = ZoneArea(zone);
      const auto input = zone.CreateDesignInput();
      line.Quantities = estimator.Quantities(*input);
      bom.TotalCost += line.Quantities.Cost;
      Add(ItemFor(deck, TBomMaterial::Deck, line.DeckPanel, line.Gauge), line.Quantities.DeckArea,
          line.DeckCost());
      Add(ItemFor(frame, TBomMaterial::FrameFastener, line.FrameFastener, -1),
          line.Quantities.FrameFasteners, line.FrameFastenerCost());
      Add(ItemFor(sidelap, TBomMaterial::SidelapConnector, line.SidelapConnector, -1),
          line.Quantities.SidelapConnectors, line.SidelapCost());
      bom.Zones.push_back(line);
    }
  }
  for (auto* list : {&deck, &frame, &sidelap}) {
    bom.Items.insert(bom.Items.end(), list->begin(), list->end());
  }
  return bom;
}

namespace {

TBomCell Text(std::string text) {
  return {std::move(text), false, 0, 0};
}

TBomCell Number(double value, int decimals) {
  return {FormatNumber(value, decimals), std::isfinite(value), value, decimals};
}

std::string Gauge(int gauge, const TTextLookup& text) {
  return gauge > 0 ? std::to_string(gauge) + " " + LookupText(text, {"R_Gauge", "ga"}) : "-";
}

}  // namespace

TBomTexts BillOfMaterialsTexts(const TBillOfMaterials& bom, bool imperial,
                               const TTextLookup& text) {
  const TDisplayQuantity area = TDisplayUnits(imperial).DeckArea();
  const std::string areaUnit = area.PlainLabel();
  const std::string pieces = LookupText(text, {"R_BOM_Pieces", "pcs."});
  const std::string currency = "$";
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
  for (const TBomZone& z : bom.Zones) {
    TBomRow row{Text(AreaLetter(z.AreaIndex)), Text(std::to_string(z.ZoneIndex + 1)),
                Text(z.DeckPanel)};
    if (!z.HasSolution) {
      row.push_back(Text(noResults));
      t.ZoneRows.push_back(row);
      continue;
    }
    const TCostQuantities& q = z.Quantities;
    row.push_back(Text(Gauge(z.Gauge, text)));
    row.push_back(Number(area.ToDisplay(q.DeckArea), area.Decimals));
    row.push_back(Text(z.FrameFastener));
    row.push_back(Number(q.FrameFasteners, 0));
    row.push_back(Text(z.SidelapConnector));
    row.push_back(Number(q.SidelapConnectors, 0));
    row.push_back(Number(q.Cost, 2));
    t.ZoneRows.push_back(row);
  }
  t.ItemHeader = {Text(LookupText(text, {"R_BOM_Material", "Material"})),
                  Text(LookupText(text, {"R_BOM_Type", "Type"})), Text(quantity),
                  Text(LookupText(text, {"R_BOM_Unit", "Unit"})),
                  Text(withUnit(LookupText(text, {"R_Cost", "Cost"}), currency))};
  for (const TBomItem& item : bom.Items) {
    TBomRow row;
    switch (item.Material) {
      case TBomMaterial::Deck:
        row = {Text(LookupText(text, {"R_DeckPanel", "Deck panel"})),
               Text(item.Name + ", " + Gauge(item.Gauge, text)),
               Number(area.ToDisplay(item.Quantity), area.Decimals), Text(areaUnit)};
        break;
      case TBomMaterial::FrameFastener:
        row = {Text(frameHeader), Text(item.Name), Number(item.Quantity, 0), Text(pieces)};
        break;
      case TBomMaterial::SidelapConnector:
        row = {Text(sidelapHeader), Text(item.Name), Number(item.Quantity, 0), Text(pieces)};
        break;
    }
    row.push_back(Number(item.Cost, 2));
    t.ItemRows.push_back(row);
  }
  t.TotalRow = {Text(LookupText(text, {"R_TotalCost", "Total cost"})), Text(""), Text(""), Text(""),
                Number(bom.TotalCost, 2)};
  t.Note = LookupText(text, {"R_BOM_Note",
                             "Quantities as the cost estimate counts them for each zone's "
                             "configuration (fasteners per square foot times the zone's area, "
                             "not rounded to packages), priced with the unit costs of the "
                             "project's cost location."});
  if (bom.ZonesWithoutSolution > 0) {
    t.Note += " " + LookupText(text, {"R_BOM_ZonesWithoutSolution",
                                      "Zones without a solution are not counted."});
  }
  return t;
}

TTextGrid BillOfMaterialsGrid(const TBomTexts& texts) {
  TTextGrid grid;
  auto add = [&grid](const TBomRow& row) {
    std::vector<std::string> line;
    for (const TBomCell& cell : row) line.push_back(cell.Text);
    grid.push_back(line);
  };
  grid.push_back({texts.Title});
  add(texts.ZoneHeader);
  for (const TBomRow& row : texts.ZoneRows) add(row);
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
  if (!workbook) throw Exception("Cannot create " + path);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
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
  ++r;
  write(texts.ItemHeader, bold);
  for (const TBomRow& row : texts.ItemRows) write(row, nullptr);
  write(texts.TotalRow, bold);
  ++r;
  worksheet_write_string(sheet, r, 0, texts.Note.c_str(), nullptr);
  worksheet_set_column(sheet, 0, 9, 16, nullptr);
  const lxw_error error = workbook_close(workbook);
  if (error != LXW_NO_ERROR) {
    throw Exception("Cannot write " + path + ": " + lxw_strerror(error));
  }
}

}  // namespace vzdia
