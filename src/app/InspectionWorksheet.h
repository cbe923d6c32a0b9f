#pragma once

// The inspection worksheet of a project: what an inspector checks on the roof, area by area
// and zone by zone. Each zone's configuration is given in the texts of the zones grid
// (ZoneColumn), with the zone's place on the deck plan; the report prints a check box
// "as designed" and room for notes beside each item.

#include <string>
#include <vector>

#include "app/ResultTexts.h"
#include "app/Texts.h"
#include "model/DiaProject.h"

namespace vzdia {

struct TInspectionItem {
  std::string Label;  // "Deck panel", "Gauge", "Fastener pattern", ...
  std::string Value;
};

struct TInspectionZone {
  int AreaIndex = 0;
  int ZoneIndex = 0;
  std::string Title;     // "Area A, Zone 1"
  std::string Location;  // "x 0.00 – 40.00 ft, y 0.00 – 100.00 ft" on the deck plan
  bool HasSolution = false;
  TZoneColumnTexts Grid;  // the zones grid's texts of the zone
  // Deck panel, deck thickness, pattern, frame fastener, sidelap connector, sidelaps (by the
  // project's sidelap definition); empty without a solution.
  std::vector<TInspectionItem> Items;
};

struct TInspectionArea {
  int AreaIndex = 0;
  std::string Title;     // "Area A"
  std::string Location;  // its rectangle on the deck plan
  std::vector<TInspectionZone> Zones;
};

struct TInspectionWorksheet {
  std::string Title;
  std::string Intro;
  std::string AsDesigned, Notes, NoSolution;
  std::vector<std::string> SignatureLabels;  // inspector, date, signature
  std::vector<TInspectionArea> Areas;
};

// The worksheet of the project's present state in the display units and texts given.
TInspectionWorksheet BuildInspectionWorksheet(const TDiaProject& project, bool imperial,
                                              const TTextLookup& text);

}  // namespace vzdia
