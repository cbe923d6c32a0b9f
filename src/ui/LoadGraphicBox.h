#pragma once

// The paint box of a load distribution graphic on the area page: shows the graphic's picture
// and gives the graphic its own size. The graphic is not owned and may be none.

#include <QWidget>

namespace vzdia {

class TLoadDistributionGraphic;

class TLoadGraphicBox : public QWidget {
  Q_OBJECT

 public:
  explicit TLoadGraphicBox(QWidget* parent = nullptr);

  TLoadDistributionGraphic* Graphic() const { return graphic_; }
  // Sizes the graphic to the box; nullptr shows an empty box.
  void SetGraphic(TLoadDistributionGraphic* graphic);

  QSize sizeHint() const override { return {260, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TLoadDistributionGraphic* graphic_ = nullptr;
};

}  // namespace vzdia
