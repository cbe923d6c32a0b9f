#pragma once

// A CAD drawing of given extents and the reader that makes it, for the tests of the deck's CAD
// background: the reader takes any bytes except those that begin with 'X', a broken drawing.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/Exceptions.h"
#include "model/CadImage.h"

namespace vzdia::test {

class TFakeCadImage : public ICadImage {
 public:
  TFakeCadImage(TCadKind kind, TCadExtents extents) : kind_(kind), extents_(extents) {}
  TCadKind Kind() const override { return kind_; }
  TCadExtents Extents() const override { return extents_; }
  void SetGrayDrawing(bool gray) override { gray_ = gray; }
  bool Gray() const { return gray_; }

 private:
  TCadKind kind_;
  TCadExtents extents_;
  bool gray_ = false;
};

class TFakeCadReader : public ICadReader {
 public:
  explicit TFakeCadReader(TCadExtents extents = {}) : extents_(extents) {}
  std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data,
                                  TCadKind kind) const override {
    if (!data.empty() && data[0] == 'X') throw Exception("Broken drawing");
    return std::make_unique<TFakeCadImage>(kind, extents_);
  }

 private:
  TCadExtents extents_;
};

}  // namespace vzdia::test
