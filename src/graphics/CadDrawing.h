#pragma once

// A CAD drawing ready to be painted: the flattened drawing of a DXF file (or of the DXF a DWG
// file was converted to) with painter paths kept per region and colour, built on the first
// paint and kept, so that panning and zooming a large drawing stays smooth.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <map>
#include <memory>
#include <vector>

#include "graphics/CadModel.h"
#include "model/CadImage.h"

class QPainter;

namespace vzdia {

class TCadDrawing : public ICadImage {
 public:
  TCadDrawing(TCadKind kind, TCadModel model);
  ~TCadDrawing() override;

  TCadKind Kind() const override { return kind_; }
  TCadExtents Extents() const override { return model_.Extents; }
  void SetGrayDrawing(bool gray) override { gray_ = gray; }
  int InsUnits() const override { return model_.InsUnits; }
  const TCadDamage* Damage() const override { return model_.Damage ? &*model_.Damage : nullptr; }
  bool GrayDrawing() const { return gray_; }
  const TCadModel& Model() const { return model_; }

  // Draws the window source of the drawing (drawing units from its lower left extents corner,
  // x right, y upward; source.y() is the window's bottom) into the pixel rectangle target of
  // the painter, scaled uniformly by target.width() / source.width(), clipped to target.
  void Paint(QPainter& painter, const QRectF& source, const QRectF& target) const;

  // The colour a drawing colour is painted in: itself, or its grey in gray drawing.
  QColor PaintColor(std::uint32_t rgb) const;

 private:
  struct TTile;
  void BuildTiles() const;

  TCadKind kind_;
  TCadModel model_;
  bool gray_ = false;
  mutable std::vector<TTile> tiles_;
  mutable bool built_ = false;
};

// Draws any image of the CAD kit (the deck view's PaintCad); nothing for other images.
void PaintCadImage(QPainter& painter, const ICadImage& image, const QRectF& source,
                   const QRectF& target);

// Draws the whole drawing centred in the rectangle, scaled proportionally to fit it (the
// preview of the import dialog).
void PaintCadFitted(QPainter& painter, const ICadImage& image, const QRectF& rect);

}  // namespace vzdia
