/*
 * Paints the about dialog from a picture drawn in code, with the version, licence, notice and
 * library texts laid over it, and turns clicks on two fixed rectangles into address openings. The
 * constructor gathers the texts once, and paintEvent redraws the picture each time. HotSpotAt maps
 * a point to an index into addresses_ for both the cursor change and the click.
 */
#include "ui/FrmAbout.h"

#include <QDesktopServices>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/AboutInfo.h"
#include "data/LocalizationManager.h"

namespace vzdia {

TFrmAbout::TFrmAbout(const TLocalizationManager& localization, QUrl makerWeb, QUrl developerWeb,
                     QWidget* parent)
    : QDialog(parent), addresses_{std::move(makerWeb), std::move(developerWeb)} {
  setObjectName(QStringLiteral("FrmAbout"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The '&' mnemonic markers of the menu text are removed for the window title.
  setWindowTitle(localization.GetText("G_SubMenuEntry_Help_About").remove(QLatin1Char('&')));
  // The window is exactly the picture's size, so the picture covers it without scaling.
  setFixedSize(kPictureSize);
  // Mouse tracking delivers moves without a pressed button, which the hand cursor over the hot
  // spots needs.
  setMouseTracking(true);
  OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  versionLine_ = QString::fromStdString(AboutVersionLine(ProgramFileVersion()));
  licence_ = localization.GetText("G_AboutDlg_Lb_License");
  notice_ = localization.GetText("G_AboutDlg_Lb_DemoCatalog");
  libraries_ = LibraryVersions();
}

int TFrmAbout::HotSpotAt(const QPoint& point) {
  if (kMakerHotSpot.contains(point)) return 0;
  if (kDeveloperHotSpot.contains(point)) return 1;
  return -1;
}

QPixmap TFrmAbout::Picture() const {
  // A steel deck in section under a sky: the program's own picture, drawn at any scale.
  QPixmap picture(kPictureSize);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kPictureSize.height());
  sky.setColorAt(0.0, QColor(0x1d, 0x3a, 0x5f));
  sky.setColorAt(1.0, QColor(0x5b, 0x86, 0xb0));
  painter.fillRect(picture.rect(), sky);

  QPainterPath deck;
  const int top = 150;
  deck.moveTo(0, top + 40);
  // The ridge profile repeats every 80 pixels. For x = 0 its points run through 10, 22, 58, 70 and
  // 80, so eight repeats cover the 640-pixel width.
  for (int x = 0; x < kPictureSize.width(); x += 80) {
    deck.lineTo(x + 10, top + 40);
    deck.lineTo(x + 22, top);
    deck.lineTo(x + 58, top);
    deck.lineTo(x + 70, top + 40);
    deck.lineTo(x + 80, top + 40);
  }
  painter.setPen(QPen(QColor(0xd8, 0xde, 0xe6), 4));
  painter.drawPath(deck);
  painter.setPen(QPen(QColor(0xa0, 0xaa, 0xb6), 10));
  painter.drawLine(0, top + 52, kPictureSize.width(), top + 52);

  QFont title = font();
  title.setPointSizeF(title.pointSizeF() * 2.2);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRect(25, 30, 590, 50), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("TARVIK VZ Diaphragm"));

  const auto logo = [&](const QRect& spot, const QString& text, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(spot, 6, 6);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(spot, Qt::AlignCenter, text);
  };
  // The logos are drawn exactly on the hot-spot rectangles, so the clickable area matches what is
  // shown.
  logo(kMakerHotSpot, QStringLiteral("ORVEL"), QColor(0xc0, 0x39, 0x2b));
  logo(kDeveloperHotSpot, QStringLiteral("TARVIK"), QColor(0x27, 0xae, 0x60));
  return picture;
}

void TFrmAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, Picture());
  painter.setPen(Qt::white);
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(QRect(25, 90, 590, 24), Qt::AlignLeft | Qt::AlignVCenter, versionLine_);
  painter.setFont(font());
  painter.drawText(QRect(25, 225, 590, 40), Qt::AlignLeft | Qt::TextWordWrap, licence_);
  // The notice starts at x 180, beside the maker logo that ends at x 155, and the libraries line
  // stops at x 475, left of the developer logo at x 493.
  painter.drawText(QRect(180, 272, 440, 90), Qt::AlignLeft | Qt::TextWordWrap, notice_);
  painter.drawText(QRect(25, 375, 450, 31), Qt::AlignLeft | Qt::AlignVCenter, libraries_);
}

void TFrmAbout::mouseMoveEvent(QMouseEvent* event) {
  setCursor(HotSpotAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QDialog::mouseMoveEvent(event);
}

void TFrmAbout::mouseReleaseEvent(QMouseEvent* event) {
  const int spot = HotSpotAt(event->position().toPoint());
  // Only a left-button release inside a hot spot opens an address, and only when OpenUrl is set;
  // the press is not checked.
  if (event->button() == Qt::LeftButton && spot >= 0 && OpenUrl) OpenUrl(addresses_[spot]);
  QDialog::mouseReleaseEvent(event);
}

}  // namespace vzdia
