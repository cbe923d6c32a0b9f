#pragma once

// The drawing a CAD file stands for, flattened into what the plan needs to show: polylines
// and texts in drawing units (x to the right, y upward), each in its resolved colour. Blocks
// are already inserted, hidden layers and paper space left out. Plain C++, so the readers can
// be tested and fuzzed without a display.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/CadImage.h"

namespace vzdia {

// A CAD file the kit cannot read: damaged, of an unknown kind, beyond the kit's limits, or a
// DWG without the converter. The message names the cause.
class ECadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits that keep a damaged or hostile file from exhausting the program.
inline constexpr int kCadMaxBlockDepth = 16;              // blocks inside blocks
inline constexpr std::size_t kCadMaxEntities = 2000000;   // entities after inserting blocks
inline constexpr std::size_t kCadMaxPoints = 20000000;    // polyline points after inserting
inline constexpr std::size_t kCadMaxTextLength = 4096;    // characters of one text
inline constexpr double kCadMaxCoordinate = 1e12;         // |x|, |y| in drawing units
inline constexpr std::size_t kCadMaxArrayCopies = 10000;  // columns x rows of one INSERT

struct TCadPoint {
  double X = 0, Y = 0;
};

struct TCadPolyline {
  std::uint32_t Rgb = 0;  // 0xRRGGBB
  bool Closed = false;
  std::vector<TCadPoint> Points;
};

struct TCadText {
  std::uint32_t Rgb = 0;
  TCadPoint Position;      // the alignment point (below)
  double Height = 0;       // drawing units
  double Rotation = 0;     // degrees, counter-clockwise
  double WidthFactor = 1;  // horizontal stretch
  int HAlign = 0;          // Position is the text's 0 left, 1 centre, 2 right end
  int VAlign = 0;          // and its 0 base line, 1 bottom, 2 middle, 3 top
  std::string Text;        // UTF-8, one line per '\n'
};

struct TCadModel {
  std::vector<TCadPolyline> Polylines;
  std::vector<TCadText> Texts;
  std::vector<TCadPolyline> Points;  // POINT entities: one point each
  TCadExtents Extents;               // of what is drawn; all 0 for an empty drawing
  bool Empty = true;
  std::size_t EntityCount = 0;  // entities drawn, those of a block once per insertion
  std::size_t LayerCount = 0;   // layers in the layer table
  int InsUnits = 0;             // the header's $INSUNITS; 0 when it has none (unitless)
  // Set when the file was read only in part (a damaged DWG); what is drawn is what was read.
  std::optional<TCadDamage> Damage;
};

// The colour of an AutoCAD colour index (1 to 255); 7 (white / black) is black, for a white
// plan. Other indexes give black.
std::uint32_t CadIndexColor(int index);

// Recomputes Extents and Empty from the polylines, points and texts.
void ComputeCadExtents(TCadModel& model);

}  // namespace vzdia
