/*
 * Paint box that draws a load distribution graphic it does not own, and resizes the graphic to
 * itself on attach and on every resize. With no graphic, or one whose picture is null, it paints
 * plain white, so its opaque paint always covers the whole box.
 */
#include "ui/LoadGraphicBox.h"

#include <QPainter>

#include "graphics/LoadDistributionGraphic.h"

namespace vzdia {

TLoadGraphicBox::TLoadGraphicBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 80);
}

void TLoadGraphicBox::SetGraphic(TLoadDistributionGraphic* graphic) {
  graphic_ = graphic;
  if (graphic_) graphic_->SetSize(size());
  update();
}

void TLoadGraphicBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (graphic_ && !graphic_->Picture().isNull()) {
    graphic_->Draw(painter);
  } else {
    painter.fillRect(rect(), Qt::white);
  }
}

void TLoadGraphicBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (graphic_) graphic_->SetSize(size());
}

}  // namespace vzdia
