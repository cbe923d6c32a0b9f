#pragma once

// The inspection worksheet of a project: what an inspector checks on the roof, area by area
// and zone by zone. Each zone's configuration is given in the texts of the zones grid
// (ZoneColumn), with its supports, the weld diameter of welds and the fastening along the
// panel edges parallel to the span, and with the zone's place on the deck plan (its mark and
// its rectangle, in plan feet from the plan's origin, x to the right, y upward); the report
// prints a table per area with a check box "as designed" beside each item.

#include <string>
#include <vector>

#include "app/ResultTexts.h"
#include "app/Texts.h"
#include "app/ZonePlan.h"
#include "model/DiaProject.h"

namespace vzdia {

struct TInspectionItem {
  std::string Label;  // "Deck panel", "Gauge", "Fastener pattern", ...
  std::string Value;
};

struct TInspectionZone {
  int AreaIndex = 0;
  int ZoneIndex = 0;
  std::string Mark;                     // "A1"
  std::string Title;                    // "Area A, Zone 1"
  double X = 0, Y = 0, DX = 0, DY = 0;  // its rectangle on the plan, ft
  std::string Location;  // "x 0.00 – 40.00 ft, y 0.00 – 100.00 ft" on the deck plan
  bool HasSolution = false;
  TZoneColumnTexts Grid;  // the zones grid's texts of the zone
  // One per label of its area's ItemLabels, the value empty where the item does not apply (the
  // weld diameter of a mechanical fastener); empty without a solution.
  std::vector<TInspectionItem> Items;
};

struct TInspectionArea {
  int AreaIndex = 0;
  std::string Title;                    // "Area A"
  std::string Location;                 // its rectangle on the deck plan
  double X = 0, Y = 0, DX = 0, DY = 0;  // its rectangle on the plan, ft
  // The items checked in its zones: deck panel, deck thickness, pattern, frame fastener, weld
  // diameter (when a zone is welded), sidelap connector, sidelaps (by the project's sidelap
  // definition), fastening along the panel edges parallel to the span, support type, support
  // thickness, support spacing.
  std::vector<std::string> ItemLabels;
  std::vector<TInspectionZone> Zones;
};

struct TInspectionWorksheet {
  std::string Title;
  std::string Intro;
  std::string AsDesigned, Notes, NoSolution;
  // The plan's legend: coordinates in the plan length unit from the origin, x to the right,
  // y upward.
  std::string PlanLegend;
  std::vector<std::string> SignatureLabels;  // inspector, date, signature
  std::vector<TInspectionArea> Areas;
  // The plan of the areas and their zones with the zones' marks; the rectangles of Areas and
  // of their zones are its boxes in feet.
  TZonePlan Plan;
};

// The worksheet of the project's present state in the display units and texts given.
TInspectionWorksheet BuildInspectionWorksheet(const TDiaProject& project, bool imperial,
                                              const TTextLookup& text);

}  // namespace vzdia
