#pragma once

// Reads an ASCII DXF file into the flattened drawing of the plan background (through dxflib).
//
// Drawn: LINE, LWPOLYLINE and POLYLINE (with bulges), ARC, CIRCLE, ELLIPSE, SPLINE (as a
// polyline), POINT, TEXT, MTEXT and ATTRIB (plain text), SOLID, TRACE and HATCH outlines,
// INSERT of blocks (nested, scaled, rotated, arrays). Model space only; entities on frozen or
// switched-off layers are left out. Colours by entity, by layer or by block.
//
// Bad input raises ECadError: data that is not ASCII DXF, counts larger than the file can
// hold, more than kCadMaxEntities entities or kCadMaxPoints points after inserting the blocks.
// A block that inserts itself, directly or through others, and blocks nested deeper than
// kCadMaxBlockDepth are not drawn; entities with coordinates that are not finite or beyond
// kCadMaxCoordinate are left out.

#include <cstdint>
#include <span>

#include "graphics/CadModel.h"

namespace vzdia {

TCadModel ReadDxf(std::span<const std::uint8_t> data);

}  // namespace vzdia
