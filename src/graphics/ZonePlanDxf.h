#pragma once

// The zone plan as a DXF drawing (R2000, through dxflib's writer) for the structural drawing
// set, at real size: plan inches with $INSUNITS 1 for imperial projects, millimetres with
// $INSUNITS 4 in SI. Without a CAD background the plan's origin is at 0,0. With one, the plan
// is written in the background drawing's own coordinates (the plan places the drawing's lower
// left corner at its origin): inserted at 0,0 into the architect's drawing imported as the
// background, at the same scale, it lies exactly on it. The background is not written.
//
// Layers: DECK-AREA (the areas as closed polylines), DECK-ZONE (the lines between zones),
// DECK-MARK (each zone's mark centred in it), DECK-SPAN (an area's span direction as a double
// arrow), DECK-DIM (the areas' length and width) and DECK-SCHEDULE (a table of lines and
// texts beside the plan, top aligned with it, to its right).

#include <filesystem>
#include <string>
#include <vector>

#include "app/ZonePlan.h"

namespace vzdia {

inline constexpr const char* kDxfLayerArea = "DECK-AREA";
inline constexpr const char* kDxfLayerZone = "DECK-ZONE";
inline constexpr const char* kDxfLayerMark = "DECK-MARK";
inline constexpr const char* kDxfLayerSpan = "DECK-SPAN";
inline constexpr const char* kDxfLayerDim = "DECK-DIM";
inline constexpr const char* kDxfLayerSchedule = "DECK-SCHEDULE";

// The AutoCAD colour index of each layer (its entities are drawn by layer).
inline constexpr int kDxfColorArea = 7, kDxfColorZone = 8, kDxfColorMark = 1, kDxfColorSpan = 6,
                     kDxfColorDim = 3, kDxfColorSchedule = 5;

struct TZonePlanDxfOptions {
  bool Imperial = true;
  // Where the plan's origin lies in the written drawing, plan inches (PlanOriginOnBackground:
  // the background's lower left corner times its scale); 0,0 without a background.
  TPlanXY Origin;
  // Rows of texts, header row first; drawn as a table on DECK-SCHEDULE. Empty: no table.
  std::vector<std::vector<std::string>> Schedule;
};

// The DXF units: 1 (inches) for imperial, 4 (millimetres) in SI; and drawing units per plan
// inch.
int ZonePlanDxfInsUnits(bool imperial);
double ZonePlanDxfScale(bool imperial);

// Writes the drawing to path: first to a temporary file, then renamed over the target, so a
// failure leaves no partial file and the target as it was. Raises EWriteError.
void WriteZonePlanDxf(const TZonePlan& plan, const TZonePlanDxfOptions& options,
                      const std::filesystem::path& path);

// Texts for DXF TEXT entities: characters outside ASCII as \U+XXXX.
std::string DxfEscapedText(const std::string& utf8);

}  // namespace vzdia
