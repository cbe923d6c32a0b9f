#pragma once

// The CAD background of a deck plan. The model keeps the bytes of the DXF or DWG file and
// its kind; a reader supplied by the graphics layer turns them into an image that can be
// drawn. Without a reader the deck keeps the bytes and the kind only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace vzdia {

enum class TCadKind : std::uint8_t { None, DXF, DWG };

struct TCadExtents {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // drawing units
};

// What the DWG converter reported about a file it could read only in part: the damage it
// found (LibreDWG's error bits below 128: 1 wrong checksums, 2 parts not yet supported, 4
// unknown object classes, 8 invalid object types, 16 invalid handles, 32 invalid extended
// data, 64 values out of range) and the objects it read, those of the drawing among them.
struct TCadDamage {
  unsigned Flags = 0;
  std::size_t Objects = 0;
  std::size_t Entities = 0;
};

class ICadImage {
 public:
  virtual ~ICadImage() = default;
  virtual TCadKind Kind() const = 0;
  virtual TCadExtents Extents() const = 0;
  // Draw all lines, texts and fills in gray.
  virtual void SetGrayDrawing(bool gray) = 0;
  // The drawing's unit as its $INSUNITS tells it (1 inches, 4 millimetres, ...); 0: none.
  virtual int InsUnits() const { return 0; }
  // Set when the file was read only in part; what is drawn is what could be read.
  virtual const TCadDamage* Damage() const { return nullptr; }
};

class ICadReader {
 public:
  virtual ~ICadReader() = default;
  // Raises the reader's own error for data it cannot read.
  virtual std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data,
                                          TCadKind kind) const = 0;
};

}  // namespace vzdia
