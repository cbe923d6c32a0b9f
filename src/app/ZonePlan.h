#pragma once

// The zone plan of a deck: what every drawing of the areas and their zones shows, in one place.
// The deck page's plan, the plan picture of the reports and of `vzdia plan`, the inspection
// worksheet's plan and the DXF for the drawing set are all drawn from it.
//
// Units are the plan's inches (the model's feet times 12), x to the right and y upward, with
// the origin of the plan at 0,0, so a drawing made from it lies on the CAD background at the
// same scale.
//
// The deck is taken to span along the area's zone orientation: zones follow each other in the
// direction the diaphragm spans, and the span arrow of an area points that way.

#include <cstdint>
#include <string>
#include <vector>

namespace vzdia {

class TArea;
class TDeck;

struct TPlanXY {
  double X = 0, Y = 0;
  bool operator==(const TPlanXY&) const = default;
};

// A rectangle of the plan: left and bottom, right and top.
struct TPlanBox {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  double Width() const { return Right - Left; }
  double Height() const { return Top - Bottom; }
  TPlanXY Centre() const { return {(Left + Right) / 2, (Bottom + Top) / 2}; }
  bool operator==(const TPlanBox&) const = default;
};

// The rectangle an area occupies on the plan.
TPlanBox AreaPlanBox(const TArea& area);

struct TPlanSegment {
  TPlanXY From, To;
};

// The heights of the plan's texts, chosen so that they read well on a sheet plotted at
// 1/8 in. = 1 ft (imperial: marks 12 in., other texts 9 in.) or at 1:100 (SI: 300 mm and
// 250 mm), in plan inches.
struct TPlanTextHeights {
  double Mark = 12;
  double Text = 9;
};
TPlanTextHeights PlanTextHeights(bool imperial);

// A dimension of an area: the line between the two measured points (drawn inside the area, at
// a text height from its edge), with ticks at both ends and the value at its middle.
struct TPlanDimension {
  TPlanXY From, To;      // along the dimension line
  TPlanXY TextAt;        // the middle of the value's text
  double TextAngle = 0;  // degrees counter-clockwise
  double Value = 0;      // the measured length, plan inches
  std::vector<TPlanSegment> Ticks;
};

// The span direction of an area: a double arrow (shaft and two closed heads).
struct TPlanArrow {
  TPlanSegment Shaft;
  std::vector<TPlanXY> Heads[2];  // closed triangles at From and To
};

struct TZonePlanZone {
  int AreaIndex = 0;
  int ZoneIndex = 0;
  std::string Mark;  // "A1"
  TPlanBox Box;
  TPlanXY MarkAt;  // centre of the mark
  bool HasSolution = false;
};

struct TZonePlanArea {
  int Index = 0;
  std::string Letter;      // "A"
  std::int32_t Color = 0;  // 0x00BBGGRR
  TPlanBox Box;
  TPlanXY LetterAt;         // centre of the letter
  bool ZonesAlongX = true;  // zones follow each other along x
  std::vector<TZonePlanZone> Zones;
  // The lines between neighbouring zones, across the area.
  std::vector<TPlanSegment> ZoneBoundaries;
  double LengthFeet = 0, WidthFeet = 0;  // its size as entered
  TPlanArrow Span;
  TPlanDimension LengthDimension, WidthDimension;  // along x and along y
};

struct TZonePlan {
  TPlanTextHeights Heights;
  std::vector<TZonePlanArea> Areas;
  TPlanBox Extents;  // of all areas; all 0 without areas
  bool Empty() const { return Areas.empty(); }
  int ZoneCount() const;
};

// The zone plan of the deck; the dimensions and the arrows are laid out for the text heights.
TZonePlan BuildZonePlan(const TDeck& deck, TPlanTextHeights heights = {});

}  // namespace vzdia
