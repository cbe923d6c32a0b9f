/*
 * Builds a deck's plan geometry in plan inches. Each area's rectangle is its position and size in
 * feet times 12. Its zones are stacked from the area's left or bottom edge along the zone
 * orientation. Dimension lines, a span arrow and the overall extents are then placed with the text
 * height. BuildZonePlan runs the whole pass and calls Dimension and DoubleArrow once per area; the
 * model is only read.
 */
#include "app/ZonePlan.h"

#include <algorithm>
#include <cmath>

#include "app/EnumerationTexts.h"
#include "model/Deck.h"

namespace vzdia {

namespace {

constexpr double kInchesPerFoot = 12;
constexpr double kMillimetresPerInch = 25.4;

TPlanDimension Dimension(TPlanXY from, TPlanXY to, double value, bool vertical, double text) {
  TPlanDimension d;
  d.From = from;
  d.To = to;
  d.Value = value;
  d.TextAngle = vertical ? 90 : 0;
  const TPlanXY middle{(from.X + to.X) / 2, (from.Y + to.Y) / 2};
  // The value stands beside the line, on the side away from the area's edge.
  d.TextAt = vertical ? TPlanXY{middle.X + text, middle.Y} : TPlanXY{middle.X, middle.Y + text};
  const double t = text / 2;  // architectural ticks: short slashes at 45 degrees
  for (const TPlanXY& end : {from, to}) {
    d.Ticks.push_back({{end.X - t, end.Y - t}, {end.X + t, end.Y + t}});
  }
  return d;
}

// The head is head long and ±head/3 wide. The length floor of 1e-9 avoids a division by zero; when
// from equals to, ux and uy are 0 and each head collapses onto its tip.
TPlanArrow DoubleArrow(TPlanXY from, TPlanXY to, double head) {
  TPlanArrow arrow;
  arrow.Shaft = {from, to};
  const double dx = to.X - from.X, dy = to.Y - from.Y;
  const double length = std::max(1e-9, std::hypot(dx, dy));
  const double ux = dx / length, uy = dy / length;  // along the shaft
  const double half = head / 3;
  // Sign −1 puts the base inward from From, and +1 puts it inward from To, so both tips point
  // outward. The two base corners are offset along (−uy, ux), perpendicular to the shaft.
  auto triangle = [&](TPlanXY tip, double sign) {
    const TPlanXY base{tip.X - sign * ux * head, tip.Y - sign * uy * head};
    return std::vector<TPlanXY>{
        tip, {base.X - uy * half, base.Y + ux * half}, {base.X + uy * half, base.Y - ux * half}};
  };
  arrow.Heads[0] = triangle(from, -1);
  arrow.Heads[1] = triangle(to, 1);
  return arrow;
}

}  // namespace

// Example: position (10, 0) ft, length 40 ft and width 20 ft give the box 120, 0, 600, 240.
TPlanBox AreaPlanBox(const TArea& area) {
  const double x = area.PositionX(), y = area.PositionY();
  return {kInchesPerFoot * x, kInchesPerFoot * y, kInchesPerFoot * (x + area.Length()),
          kInchesPerFoot * (y + area.Width())};
}

TPlanTextHeights PlanTextHeights(bool imperial) {
  if (imperial) return {12, 9};
  // 300 mm and 250 mm convert to about 11.81 and 9.84 plan inches.
  return {300 / kMillimetresPerInch, 250 / kMillimetresPerInch};
}

int TZonePlan::ZoneCount() const {
  int count = 0;
  // The count covers the zones of all areas together.
  for (const TZonePlanArea& area : Areas) count += static_cast<int>(area.Zones.size());
  return count;
}

TZonePlan BuildZonePlan(const TDeck& deck, TPlanTextHeights heights) {
  TZonePlan plan;
  plan.Heights = heights;
  const double text = heights.Text;
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    TZonePlanArea entry;
    entry.Index = a;
    entry.Letter = AreaLetter(a);
    entry.Color = area.Color();
    entry.Box = AreaPlanBox(area);
    entry.LengthFeet = area.Length();
    entry.WidthFeet = area.Width();
    entry.LetterAt = entry.Box.Centre();
    entry.ZonesAlongX = area.ZoneOrientation() == zoAlongLength;
    const TPlanBox& box = entry.Box;
    // Zone z starts at the sum of the lengths of the zones before it. Example: zone lengths 10 and
    // 15 ft along x put the second zone from Left+120 to Left+300.
    double offset = 0;  // feet from the area's corner along the zone orientation
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      TZonePlanZone mark;
      mark.AreaIndex = a;
      mark.ZoneIndex = z;
      mark.Mark = ZoneMark(a, z);
      mark.HasSolution = zone.HasSolution();
      const double from = kInchesPerFoot * offset;
      const double to = kInchesPerFoot * (offset + zone.Length());
      mark.Box = entry.ZonesAlongX
                     ? TPlanBox{box.Left + from, box.Bottom, box.Left + to, box.Top}
                     : TPlanBox{box.Left, box.Bottom + from, box.Right, box.Bottom + to};
      mark.MarkAt = mark.Box.Centre();
      // A boundary goes at the start of each zone after the first, so n zones give n−1 lines.
      if (z > 0) {
        entry.ZoneBoundaries.push_back(
            entry.ZonesAlongX
                ? TPlanSegment{{mark.Box.Left, box.Bottom}, {mark.Box.Left, box.Top}}
                : TPlanSegment{{box.Left, mark.Box.Bottom}, {box.Right, mark.Box.Bottom}});
      }
      offset += zone.Length();
      entry.Zones.push_back(std::move(mark));
    }
    // The dimensions run inside the area along its bottom and its left edge.
    entry.LengthDimension = Dimension({box.Left, box.Bottom + text}, {box.Right, box.Bottom + text},
                                      box.Width(), false, text);
    entry.WidthDimension = Dimension({box.Left + text, box.Bottom}, {box.Left + text, box.Top},
                                     box.Height(), true, text);
    // The span arrow: half the area long, across its middle quarter near the top (zones
    // along x) or the right edge (zones along y), clear of the centred marks.
    if (entry.ZonesAlongX) {
      // The arrow sits 2.5 text heights inside the top edge, 22.5 in. for text 9.
      const double y = box.Top - 2.5 * text;
      entry.Span =
          DoubleArrow({box.Left + box.Width() / 4, y}, {box.Right - box.Width() / 4, y}, text);
    } else {
      const double x = box.Right - 2.5 * text;
      entry.Span =
          DoubleArrow({x, box.Bottom + box.Height() / 4}, {x, box.Top - box.Height() / 4}, text);
    }
    // The first area sets the extents and each later area widens them. With no areas, Extents
    // keeps its default all-zero box.
    if (plan.Areas.empty()) {
      plan.Extents = box;
    } else {
      plan.Extents = {std::min(plan.Extents.Left, box.Left),
                      std::min(plan.Extents.Bottom, box.Bottom),
                      std::max(plan.Extents.Right, box.Right), std::max(plan.Extents.Top, box.Top)};
    }
    plan.Areas.push_back(std::move(entry));
  }
  return plan;
}

}  // namespace vzdia
