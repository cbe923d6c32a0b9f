/*
 * Builds the deck schedule from the project's zones and turns it into text grids, clipboard text,
 * CSV and XLSX. BuildDeckSchedule walks the areas and then their zones in order. It takes each
 * zone's texts from ZoneColumn, so the schedule matches the zones grid. Loads, strengths and
 * stiffness become cells that carry both the printed text and the number that text reads.
 * TDeckScheduleRow::Cells fixes the column order that DeckScheduleGrid, DeckScheduleTabText and
 * the XLSX writer all follow, and the Headers built here must match it.
 */
#include "app/DeckSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <xlsxwriter.h>

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/ResultTexts.h"
#include "engine/Exceptions.h"

namespace vzdia {

namespace {

// A text-only cell: IsNumber is false, so the XLSX writer writes it as a string, or skips it when
// it is empty.
TScheduleCell Text(std::string text) {
  return {std::move(text), false, 0, 0};
}

// The value as the quantity shows it without its unit, and the number that text reads (the
// decimal mark of the user's language read back), so that a sheet holds what is printed.
TScheduleCell Number(const TDisplayQuantity& quantity, double modelValue) {
  TScheduleCell cell{quantity.Format(modelValue, false), false, 0, quantity.Decimals};
  // A value that is not finite keeps its formatted text and stays a text cell.
  if (!std::isfinite(modelValue)) return cell;
  std::string digits = cell.Text;
  // Commas become points before strtod, so "1,5" printed with a comma decimal mark reads back as
  // 1.5.
  std::replace(digits.begin(), digits.end(), ',', '.');
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  // Only text that strtod consumes entirely counts as a number, so the sheet never holds a number
  // other than the one printed.
  if (end != digits.c_str() && *end == '\0') {
    cell.IsNumber = true;
    cell.Number = value;
  }
  return cell;
}

// A strength as the zones grid shows it: its own text where the grid shows none ("-" for a
// failed setting check, empty without a result), else the number.
TScheduleCell Strength(const std::string& gridText, const TDisplayQuantity& quantity,
                       double modelValue) {
  // Empty (no result) and "-" (a failed setting check) stay text, so the sheet shows what the grid
  // shows instead of a number the grid hides.
  if (gridText.empty() || gridText == "-") return Text(gridText);
  return Number(quantity, modelValue);
}

// Replaces only the first "%1", and a pattern without one comes back unchanged. Example: "%1 per
// span" with "4" gives "4 per span".
std::string Filled(std::string pattern, const std::string& value) {
  if (const std::size_t at = pattern.find("%1"); at != std::string::npos) {
    pattern.replace(at, 2, value);
  }
  return pattern;
}

// The header followed by the quantity's unit label, with superscripts made plain, in brackets.
std::string Bracketed(const std::string& header, const TDisplayQuantity& quantity) {
  return header + " [" + quantity.PlainLabel() + "]";
}

}  // namespace

// This order must match the Headers built in BuildDeckSchedule and the column widths set by the
// XLSX writer; kScheduleColumns counts these eleven cells.
std::vector<TScheduleCell> TDeckScheduleRow::Cells() const {
  return {Text(Mark),
          Text(DeckPanel),
          Text(Gauge),
          Text(FrameFastening),
          Text(SidelapFastening),
          Text(EdgeFastening),
          DesignShear,
          ShearStrength,
          NetUplift,
          UpliftStrength,
          Stiffness};
}

TDeckSchedule BuildDeckSchedule(const TDiaProject& project, bool imperial,
                                const TTextLookup& text) {
  const TDisplayUnits units(imperial);
  TDeckSchedule schedule;
  schedule.Title = LookupText(text, {"R_DeckSchedule", "Deck Schedule"});
  schedule.NoSolution = LookupText(text, {"G_Sched_NoSolution", "no solution"});
  schedule.Headers = {
      LookupText(text, {"G_Sched_Mark", "Mark"}),
      LookupText(text, {"G_Sched_DeckPanel", "Deck panel"}),
      LookupText(text, {"G_Sched_Gauge", "Gauge"}),
      LookupText(text, {"G_Sched_FrameFastening", "Frame fastener, pattern"}),
      LookupText(text, {"G_Sched_SidelapFastening", "Sidelap connector"}),
      LookupText(text, {"G_Sched_EdgeFastening", "Edge fastening parallel to span"}),
      Bracketed(LookupText(text, {"G_Sched_DesignShear", "Design shear Q"}), units.Shear()),
      Bracketed(LookupText(text, {"G_Sched_ShearStrength", "Design shear strength"}),
                units.Shear()),
      Bracketed(LookupText(text, {"G_Sched_NetUplift", "Net uplift T"}), units.Uplift()),
      Bracketed(LookupText(text, {"G_Sched_UpliftStrength", "Design uplift strength"}),
                units.Uplift()),
      Bracketed(LookupText(text, {"G_Sched_Stiffness", "Stiffness G\u2032"}),
                units.ShearStiffnessAlt())};
  // Read once for all rows. With spacing the sidelap column reads "connector @ spacing"; otherwise
  // it reads "connector, N per span".
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  const std::string perSpan = LookupText(text, {"R_SidelapsPerSpanValue", "%1 per span"});
  const TDeck& deck = project.Deck();
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      // The zone's grid texts supply the gauge, fasteners and strength texts, so the schedule
      // repeats what the windows show instead of formatting them again.
      const TZoneColumnTexts grid = ZoneColumn(project, zone, imperial, text);
      TDeckScheduleRow row;
      row.AreaIndex = a;
      row.ZoneIndex = z;
      row.Mark = ZoneMark(a, z);
      // The panel's PanelType, or "-" when the area has no panel.
      row.DeckPanel = area.DeckPanel() ? area.DeckPanel()->PanelType : std::string("-");
      // Design shear and net uplift are filled for every zone, whether or not it has a solution.
      row.DesignShear = Number(units.Shear(), zone.DesignShearLoad());
      row.NetUplift = Number(units.Uplift(), zone.NetUplift());
      row.HasSolution = grid.HasSolution;
      // A row without a solution carries only the mark, the panel, the loads and the "no solution"
      // text in Gauge; the fastenings and strengths stay empty.
      if (!row.HasSolution) {
        row.Gauge = schedule.NoSolution;
        schedule.Rows.push_back(std::move(row));
        continue;
      }
      row.Gauge = grid.DeckThickness;
      row.FrameFastening = grid.FrameFastener + ", " + grid.Pattern;
      row.SidelapFastening = bySpacing
                                 ? grid.SidelapConnector + " @ " + grid.Sidelaps
                                 : grid.SidelapConnector + ", " + Filled(perSpan, grid.Sidelaps);
      // A zone with a solution can still lack a design result; the edge fastening and strength
      // cells then stay empty.
      const TDiaDesignResultSDI* result = zone.DesignResult();
      if (result) {
        row.EdgeFastening = EdgeFasteningText(area, *result, bySpacing, imperial, text);
        row.ShearStrength = Strength(grid.DesignShear, units.Shear(), result->DesignShear);
        row.UpliftStrength = Strength(grid.DesignUplift, units.Uplift(), result->DesignUplift);
        // Stiffness follows the design-shear text: when the grid hides the shear strength (empty
        // or "-"), G' is hidden the same way.
        row.Stiffness = Strength(grid.DesignShear, units.ShearStiffnessAlt(), result->G);
      }
      schedule.Rows.push_back(std::move(row));
    }
  }
  return schedule;
}

TTextGrid DeckScheduleGrid(const TDeckSchedule& schedule) {
  // The headers form the first line, and each row follows as the texts of its cells in the same
  // column order.
  TTextGrid grid{schedule.Headers};
  for (const TDeckScheduleRow& row : schedule.Rows) {
    std::vector<std::string> line;
    for (const TScheduleCell& cell : row.Cells()) line.push_back(cell.Text);
    grid.push_back(std::move(line));
  }
  return grid;
}

TTextGrid DeckScheduleGrid(const TDiaProject& project, bool imperial, const TTextLookup& text) {
  return DeckScheduleGrid(BuildDeckSchedule(project, imperial, text));
}

std::string DeckScheduleTabText(const TDeckSchedule& schedule) {
  std::string text;
  for (const auto& line : DeckScheduleGrid(schedule)) {
    for (std::size_t c = 0; c < line.size(); ++c) {
      // A tab goes between cells and none after the last; tabs and line breaks inside a cell
      // become spaces, so no cell can split a row.
      if (c > 0) text += '\t';
      std::string cell = line[c];
      std::replace_if(
          cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; },
          ' ');
      text += cell;
    }
    text += '\n';
  }
  return text;
}

void ExportDeckScheduleCsv(const TDeckSchedule& schedule, const std::string& path) {
  ExportTableCsv(DeckScheduleGrid(schedule), path);
}

void ExportDeckScheduleXlsx(const TDeckSchedule& schedule, const std::string& path) {
  // The workbook is built at the temporary path, and the exceptions thrown in here propagate out
  // through WriteThroughTemporary.
  WriteThroughTemporary(path, [&](const std::string& temporary) {
    lxw_workbook* workbook = workbook_new(temporary.c_str());
    if (!workbook) throw Exception("Cannot create " + path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    format_set_text_wrap(bold);
    // One number format for each decimal count from 0 to 3; a cell's Decimals is clamped into that
    // range, so a cell with 4 decimals is written with three.
    lxw_format* decimals[4] = {workbook_add_format(workbook), workbook_add_format(workbook),
                               workbook_add_format(workbook), workbook_add_format(workbook)};
    format_set_num_format(decimals[0], "0");
    format_set_num_format(decimals[1], "0.0");
    format_set_num_format(decimals[2], "0.00");
    format_set_num_format(decimals[3], "0.000");
    // Row 0 holds the headers, bold and wrapped; data rows start at 1.
    for (std::size_t c = 0; c < schedule.Headers.size(); ++c) {
      worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), schedule.Headers[c].c_str(),
                             bold);
    }
    lxw_row_t r = 1;
    for (const TDeckScheduleRow& row : schedule.Rows) {
      const std::vector<TScheduleCell> cells = row.Cells();
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const TScheduleCell& cell = cells[c];
        const auto col = static_cast<lxw_col_t>(c);
        if (cell.IsNumber) {
          worksheet_write_number(sheet, r, col, cell.Number,
                                 decimals[std::clamp(cell.Decimals, 0, 3)]);
        } else if (!cell.Text.empty()) {
          worksheet_write_string(sheet, r, col, cell.Text.c_str(), nullptr);
        }
      }
      ++r;
    }
    // Widths in character units: mark 8, panel and gauge 12, the three fastening columns 26, and
    // the number columns 14 through the last column.
    worksheet_set_column(sheet, 0, 0, 8, nullptr);
    worksheet_set_column(sheet, 1, 2, 12, nullptr);
    worksheet_set_column(sheet, 3, 5, 26, nullptr);
    worksheet_set_column(sheet, 6, kScheduleColumns - 1, 14, nullptr);
    // The file is written when workbook_close runs; its error code becomes an Exception that names
    // the target path.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
      throw Exception("Cannot write " + path + ": " + lxw_strerror(error));
    }
  });
}

}  // namespace vzdia
