/*
 * Builds the main window's title band: a black background, a logo painted in code on the left, and
 * a bold white caption pushed to the right edge by a stretch. The object names give stylesheets
 * and tests a handle on the band and its two labels.
 */
#include "ui/TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>

namespace vzdia {
namespace {

QPixmap Logo() {
  // The pixmap is painted again each time a title bar is built; its 72 by 24 size bounds every
  // point drawn below.
  QPixmap logo(72, 24);
  logo.fill(Qt::black);
  QPainter painter(&logo);
  // Antialiasing together with the round caps and joins smooths the thick strokes of the polyline.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF profile[] = {{2, 18}, {12, 6}, {22, 18}, {32, 6}, {42, 18}, {52, 6}, {62, 18}};
  painter.drawPolyline(profile, 7);
  painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3));
  painter.drawLine(QPointF(2, 22), QPointF(70, 22));
  return logo;
}

}  // namespace

TTitleBar::TTitleBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PnlTitle"));
  // Without auto-fill the palette's black Window color would not be painted behind the labels.
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, Qt::black);
  setPalette(colors);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 2, 12, 2);
  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("ImgLogo"));
  logo->setPixmap(Logo());
  row->addWidget(logo);
  row->addStretch(1);
  auto* title = new QLabel(QStringLiteral("TARVIK VZ"), this);
  title->setObjectName(QStringLiteral("LbTitle"));
  title->setStyleSheet(
      QStringLiteral("QLabel { color: white; font-weight: bold; font-size: 16px; }"));
  row->addWidget(title);
}

}  // namespace vzdia
