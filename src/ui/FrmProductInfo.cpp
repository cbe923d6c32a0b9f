/*
 * Shows a zone's catalog drawings in a dialog. DatabaseDrawings wraps the database's three drawing
 * lookups as functions that return JPEG bytes. Prepare sets the texts, asks those functions for
 * the zone's frame fastener, sidelap fastener and pattern, and gives each result to ShowDrawing
 * for one fixed frame. A product id of zero or less, a missing function, empty bytes or data that
 * does not decode as JPEG all leave that frame cleared. Execute runs Prepare and then shows the
 * dialog modally.
 */
#include "ui/FrmProductInfo.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "app/ZoneDialogs.h"
#include "data/DataModMain.h"
#include "data/LocalizationManager.h"
#include "model/Area.h"
#include "ui_FrmProductInfo.h"

namespace vzdia {

namespace {

// The constructor fixes every frame and caption to this size, and ShowDrawing fits images inside
// it less the padding on both sides and a further 2 pixels: 280-16-2 = 262 by 260-16-2 = 242.
constexpr int kFrameWidth = 280;  // each product's frame, pixels
constexpr int kFrameHeight = 260;
constexpr int kPadding = 8;

// An empty optional gives an empty array, which ShowDrawing takes as "no drawing".
QByteArray Bytes(const std::optional<TJpegImage>& image) {
  if (!image) return {};
  return QByteArray(reinterpret_cast<const char*>(image->data()),
                    static_cast<qsizetype>(image->size()));
}

void ShowDrawing(QLabel* frame, const QByteArray& jpeg) {
  // The frame is cleared first, so an earlier zone's drawing does not stay when this zone has none
  // or its bytes fail to decode.
  frame->clear();
  if (jpeg.isEmpty()) return;
  QImage image;
  if (!image.loadFromData(jpeg, "JPEG")) return;
  const QSize room(kFrameWidth - 2 * kPadding - 2, kFrameHeight - 2 * kPadding - 2);
  // Images are only shrunk, never enlarged, and keep their aspect ratio: 524x242 becomes 262x121,
  // while 200x100 is shown as it is.
  if (image.width() > room.width() || image.height() > room.height()) {
    image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  frame->setPixmap(QPixmap::fromImage(image));
}

}  // namespace

TProductDrawings DatabaseDrawings(TDataModMain& database) {
  TProductDrawings drawings;
  // Each call queries the database again; nothing is cached here.
  drawings.FrameFastener = [&database](std::int32_t id) {
    return Bytes(database.GetFrameFastenerDrawing(id));
  };
  drawings.SidelapFastener = [&database](std::int32_t id) {
    return Bytes(database.GetSidelapFastenerDrawing(id));
  };
  drawings.Pattern = [&database](std::uint8_t deckType, std::int32_t panelId,
                                 std::int32_t patternId, bool imperial) {
    return Bytes(database.GetPatternDrawing(deckType, panelId, patternId, imperial));
  };
  return drawings;
}

TFrmProductInfo::TFrmProductInfo(const TLocalizationManager& localization,
                                 TProductDrawings drawings, QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      drawings_(std::move(drawings)),
      ui_(std::make_unique<Ui::FrmProductInfo>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("FrmProductInfo"));
  // These sizes must match kFrameWidth and kFrameHeight, since ShowDrawing computes the room it
  // scales to from those constants.
  for (QLabel* frame : {ui_->ImgFrameFast, ui_->ImgSidelapFast, ui_->ImgPattern}) {
    frame->setFixedSize(kFrameWidth, kFrameHeight);
  }
  for (QLabel* caption : {ui_->TntLbFrameFast, ui_->TntLbSidelapFast, ui_->TntLbPattern}) {
    caption->setFixedWidth(kFrameWidth);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  }
  connect(ui_->TntBtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmProductInfo::~TFrmProductInfo() = default;

void TFrmProductInfo::Prepare(const TArea& area, int zoneIndex, bool imperial) {
  const auto T = [this](const char* key) { return localization_.GetText(key); };
  ui_->TntLbFrameFast->setText(T("G_ProdInfoDlg_Lb_FrameFast"));
  ui_->TntLbSidelapFast->setText(T("G_ProdInfoDlg_Lb_SidelapFast"));
  ui_->TntLbPattern->setText(T("G_ProdInfoDlg_Lb_Pattern"));
  ui_->TntBtnClose->setText(T("G_Dlg_Btn_Close"));
  setWindowTitle(QString::fromStdString(
      ZoneDialogTitle(localization_.GetTextUTF8("G_ProdInfoDlg_FrmTitle"), area, zoneIndex)));

  // Each drawing is asked for only when the product id is positive and its function is set;
  // otherwise an empty array clears the frame.
  const TZoneProducts products = ZoneProducts(area, zoneIndex);
  ShowDrawing(ui_->ImgFrameFast, products.FrameFastenerId > 0 && drawings_.FrameFastener
                                     ? drawings_.FrameFastener(products.FrameFastenerId)
                                     : QByteArray());
  ShowDrawing(ui_->ImgSidelapFast, products.SidelapFastenerId > 0 && drawings_.SidelapFastener
                                       ? drawings_.SidelapFastener(products.SidelapFastenerId)
                                       : QByteArray());
  // The pattern drawing is chosen by deck type, panel and pattern, in the imperial or the metric
  // version.
  ShowDrawing(ui_->ImgPattern, products.PatternId > 0 && drawings_.Pattern
                                   ? drawings_.Pattern(products.DeckType, products.PanelId,
                                                       products.PatternId, imperial)
                                   : QByteArray());
}

void TFrmProductInfo::Execute(const TArea& area, int zoneIndex, bool imperial) {
  Prepare(area, zoneIndex, imperial);
  exec();
}

}  // namespace vzdia
