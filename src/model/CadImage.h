#pragma once

// The CAD background of a deck plan. The model keeps the bytes of the DXF or DWG file and
// its kind; a reader supplied by the graphics layer turns them into an image that can be
// drawn. Without a reader the deck keeps the bytes and the kind only.

#include <cstdint>
#include <memory>
#include <span>

namespace vzdia {

enum class TCadKind : std::uint8_t { None, DXF, DWG };

struct TCadExtents {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // drawing units
};

class ICadImage {
 public:
  virtual ~ICadImage() = default;
  virtual TCadKind Kind() const = 0;
  virtual TCadExtents Extents() const = 0;
  // Draw all lines, texts and fills in gray.
  virtual void SetGrayDrawing(bool gray) = 0;
};

class ICadReader {
 public:
  virtual ~ICadReader() = default;
  // Raises the reader's own error for data it cannot read.
  virtual std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data,
                                          TCadKind kind) const = 0;
};

}  // namespace vzdia
