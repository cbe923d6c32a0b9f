#include "app/InspectionWorksheet.h"

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"

namespace vzdia {

namespace {

// "x 0.00 – 40.00 ft, y 0.00 – 100.00 ft" (model feet shown in the plan length unit).
std::string Rectangle(double x, double y, double dx, double dy, bool imperial) {
  const TDisplayQuantity plan = TDisplayUnits(imperial).PlanLength();
  auto range = [&](const char* axis, double from, double extent) {
    return std::string(axis) + " " + plan.Format(from, false) + " \u2013 " +
           plan.Format(from + extent);
  };
  return range("x", x, dx) + ", " + range("y", y, dy);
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
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  const std::vector<std::string> headers = ZoneRowHeaders(bySpacing, text);
  const std::string areaWord = LookupText(text, {"R_Area", "Area"});
  const std::string zoneWord = LookupText(text, {"R_Zone", "Zone"});
  const std::string panelWord = LookupText(text, {"R_DeckPanel", "Deck panel"});
  const TDeck& deck = project.Deck();
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    TInspectionArea sheetArea;
    sheetArea.AreaIndex = a;
    sheetArea.Title = areaWord + " " + AreaLetter(a);
    sheetArea.Location =
        Rectangle(area.PositionX(), area.PositionY(), area.Length(), area.Width(), imperial);
    const bool alongLength = area.ZoneOrientation() == zoAlongLength;
    double offset = 0;
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      TInspectionZone entry;
      entry.AreaIndex = a;
      entry.ZoneIndex = z;
      entry.Title = sheetArea.Title + ", " + zoneWord + " " + std::to_string(z + 1);
      entry.Location = alongLength ? Rectangle(area.PositionX() + offset, area.PositionY(),
                                               zone.Length(), area.Width(), imperial)
                                   : Rectangle(area.PositionX(), area.PositionY() + offset,
                                               area.Length(), zone.Length(), imperial);
      offset += zone.Length();
      entry.Grid = ZoneColumn(project, zone, imperial, text);
      entry.HasSolution = entry.Grid.HasSolution;
      if (entry.HasSolution) {
        const TZoneColumnTexts& g = entry.Grid;
        entry.Items = {
            {panelWord, area.DeckPanel() ? area.DeckPanel()->PanelType : std::string("-")},
            {headers[3], g.DeckThickness},
            {headers[4], g.Pattern},
            {headers[5], g.FrameFastener},
            {headers[6], g.SidelapConnector},
            {headers[7], g.Sidelaps}};
      }
      sheetArea.Zones.push_back(std::move(entry));
    }
    sheet.Areas.push_back(std::move(sheetArea));
  }
  return sheet;
}

}  // namespace vzdia
