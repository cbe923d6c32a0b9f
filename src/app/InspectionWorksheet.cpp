/*
 * Builds the inspection worksheet. It first fills the fixed texts, then builds the zone plan, then
 * walks the deck's areas and zones by index. The plan's Areas and Zones are taken by that same
 * index. Each area first fixes its list of item labels. Each solved zone then builds its values in
 * the same sequence, and labels and values are paired by position. The weld column is decided once
 * per area, so every zone of an area has the same number of items.
 */
#include "app/InspectionWorksheet.h"

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"

namespace vzdia {

namespace {

// Plan boxes are divided by this to give the worksheet's rectangles in feet.
constexpr double kInchesPerFoot = 12;

// "x 0.00 – 40.00 ft, y 0.00 – 100.00 ft" (model feet shown in the plan length unit).
std::string Rectangle(double x, double y, double dx, double dy, bool imperial) {
  const TDisplayQuantity plan = TDisplayUnits(imperial).PlanLength();
  auto range = [&](const char* axis, double from, double extent) {
    // The lower end is formatted without a unit; the unit follows the upper end only.
    return std::string(axis) + " " + plan.Format(from, false) + " \u2013 " +
           plan.Format(from + extent);
  };
  return range("x", x, dx) + ", " + range("y", y, dy);
}

std::string Filled(std::string text, const std::string& value) {
  // Only the first "%1" is replaced. A text without one is returned unchanged.
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

TInspectionWorksheet BuildInspectionWorksheet(const TDiaProject& project, bool imperial,
                                              const TTextLookup& text) {
  TInspectionWorksheet sheet;
  sheet.Title = LookupText(text, {"R_Insp_Title", "Inspection Worksheet"});
  sheet.Intro = LookupText(
      text, {"R_Insp_Intro",
             "Check every item of each zone on the roof against the design and mark it as "
             "designed; note any deviation. Zones are located on the deck plan by their "
             "coordinates from the plan's origin."});
  sheet.AsDesigned = LookupText(text, {"R_Insp_AsDesigned", "As designed"});
  sheet.Notes = LookupText(text, {"R_Notes", "Notes"});
  sheet.NoSolution = LookupText(text, {"R_NoResults", "No results"});
  sheet.SignatureLabels = {LookupText(text, {"R_Insp_Inspector", "Inspector"}),
                           LookupText(text, {"R_Date", "Date"}),
                           LookupText(text, {"R_Insp_Signature", "Signature"})};
  sheet.PlanLegend =
      Filled(LookupText(text, {"R_Insp_PlanLegend",
                               "Coordinates in %1 from the origin 0 of the plan: x to the right, y "
                               "upward."}),
             TDisplayUnits(imperial).PlanLength().PlainLabel());
  // The sidelap definition selects both the zone row headers and the wording of the edge
  // fastening.
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  const TDisplayUnits units(imperial);
  const std::vector<std::string> headers = ZoneRowHeaders(bySpacing, text);
  const std::string areaWord = LookupText(text, {"R_Area", "Area"});
  const std::string weldWord = LookupText(text, {"R_Insp_WeldDiameter", "Weld diameter"});
  const TDeck& deck = project.Deck();
  sheet.Plan = BuildZonePlan(deck);
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    const TZonePlanArea& planArea = sheet.Plan.Areas[static_cast<std::size_t>(a)];
    TInspectionArea sheetArea;
    sheetArea.AreaIndex = a;
    // The area title reuses the letter from the plan rather than computing it again.
    sheetArea.Title = areaWord + " " + planArea.Letter;
    sheetArea.X = planArea.Box.Left / kInchesPerFoot;
    sheetArea.Y = planArea.Box.Bottom / kInchesPerFoot;
    // The extent of an area comes from the plan's foot values, while its origin comes from the box
    // in inches.
    sheetArea.DX = planArea.LengthFeet;
    sheetArea.DY = planArea.WidthFeet;
    sheetArea.Location = Rectangle(sheetArea.X, sheetArea.Y, sheetArea.DX, sheetArea.DY, imperial);
    bool welded = false;
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      // One solved zone with a weld is enough to give every zone of the area a weld diameter item.
      welded |= zone.HasSolution() && zone.FrameFastener() && zone.FrameFastener()->IsWeld != 0;
    }
    // Header positions 3 to 5 and 6 to 7 label the grid's deck thickness, pattern and frame
    // fastener, then its sidelap connector and sidelaps, in the order the values are pushed below.
    sheetArea.ItemLabels = {LookupText(text, {"R_DeckPanel", "Deck panel"}), headers[3], headers[4],
                            headers[5]};
    if (welded) sheetArea.ItemLabels.push_back(weldWord);
    sheetArea.ItemLabels.insert(
        sheetArea.ItemLabels.end(),
        {headers[6], headers[7],
         LookupText(text, {"R_Insp_EdgeFastening",
                           "Fastening along the panel edges parallel to the span"}),
         LookupText(text, {"R_SupportConstruction", "Support construction"}),
         LookupText(text, {"R_SupportThickness", "Support thickness"}),
         LookupText(text, {"R_SupportSpacing", "Support spacing"})});
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      const TZonePlanZone& planZone = planArea.Zones[static_cast<std::size_t>(z)];
      TInspectionZone entry;
      entry.AreaIndex = a;
      entry.ZoneIndex = z;
      entry.Mark = planZone.Mark;
      entry.Title = ZoneTitle(a, z, text);
      entry.X = planZone.Box.Left / kInchesPerFoot;
      entry.Y = planZone.Box.Bottom / kInchesPerFoot;
      entry.DX = planZone.Box.Width() / kInchesPerFoot;
      entry.DY = planZone.Box.Height() / kInchesPerFoot;
      entry.Location = Rectangle(entry.X, entry.Y, entry.DX, entry.DY, imperial);
      entry.Grid = ZoneColumn(project, zone, imperial, text);
      entry.HasSolution = entry.Grid.HasSolution;
      const TDiaDesignResultSDI* result = zone.DesignResult();
      // A zone without a solution or design result keeps Items empty, though its location and grid
      // texts are still filled.
      if (entry.HasSolution && result) {
        const TZoneColumnTexts& g = entry.Grid;
        const TFrameFastener* frame = zone.FrameFastener();
        std::vector<std::string> values{
            area.DeckPanel() ? area.DeckPanel()->PanelType : std::string("-"), g.DeckThickness,
            g.Pattern, g.FrameFastener};
        if (welded) {
          // In a welded area, a zone fastened mechanically gets an empty value, so that later
          // values stay under their labels.
          values.push_back(frame && frame->IsWeld != 0 ? units.Diameter().Format(frame->d)
                                                       : std::string());
        }
        values.insert(values.end(), {g.SidelapConnector, g.Sidelaps,
                                     EdgeFasteningText(area, *result, bySpacing, imperial, text),
                                     SupportTypeReportText(area.SupportType(), text),
                                     units.Thickness().Format(area.SupportThickness()),
                                     units.SupportSpacing().Format(area.SupportSpacing())});
        // There are 10 values, or 11 in a welded area, matching the labels one for one.
        for (std::size_t i = 0; i < values.size(); ++i) {
          entry.Items.push_back({sheetArea.ItemLabels[i], values[i]});
        }
      }
      sheetArea.Zones.push_back(std::move(entry));
    }
    sheet.Areas.push_back(std::move(sheetArea));
  }
  return sheet;
}

}  // namespace vzdia
