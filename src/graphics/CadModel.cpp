/*
 * Converts AutoCAD colour indexes into 0xRRGGBB values using the colour table from dxflib. It also
 * finds the bounding box of every point, polyline vertex and text a TCadModel draws, and sets
 * Empty when nothing contributes a point.
 */
#include "graphics/CadModel.h"

#include <dxflib/dl_codes.h>

#include <algorithm>
#include <cmath>

namespace vzdia {

std::uint32_t CadIndexColor(int index) {
  // Index 7 gives black instead of its table entry. So does every index outside 1 to 255, which
  // also keeps the table lookup in range.
  if (index < 1 || index > 255 || index == 7) return 0x000000;
  const auto channel = [](double value) {
    // Each table entry is a fraction, scaled to 0..255 and rounded: 0.5 becomes lround(127.5) =
    // 128. The clamp guards against entries outside 0..1.
    return static_cast<std::uint32_t>(std::clamp(std::lround(value * 255), 0L, 255L));
  };
  return channel(dxfColors[index][0]) << 16 | channel(dxfColors[index][1]) << 8 |
         channel(dxfColors[index][2]);
}

void ComputeCadExtents(TCadModel& model) {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  const auto add = [&](const TCadPoint& p) {
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  };
  for (const TCadPolyline& line : model.Polylines)
    for (const TCadPoint& p : line.Points) add(p);
  for (const TCadPolyline& point : model.Points)
    for (const TCadPoint& p : point.Points) add(p);
  // A text counts with its alignment point and a box of its height around it.
  for (const TCadText& text : model.Texts) {
    add(text.Position);
    add({text.Position.X + text.Height, text.Position.Y + text.Height});
  }
  // With nothing to add, the bounds stay at +inf and -inf. Then minX <= maxX fails, so the model
  // is marked empty and its extents stay all zero.
  model.Empty = !(minX <= maxX);
  model.Extents = model.Empty ? TCadExtents{} : TCadExtents{minX, minY, maxX, maxY};
}

}  // namespace vzdia
