#pragma once

// The product information of a zone: the catalog drawings of its frame fastener, sidelap
// connector and fastener pattern, side by side. A zone without a solution, or a record that is
// not from the catalog, leaves its frame empty.

#include <QByteArray>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class FrmProductInfo;
}

namespace vzdia {

class TArea;
class TDataModMain;
class TLocalizationManager;

// Where the drawings come from: each answers the JPEG bytes of a product, empty when it has
// none. The pattern drawing is the imperial or the metric one by `imperial`.
struct TProductDrawings {
  std::function<QByteArray(std::int32_t id)> FrameFastener;
  std::function<QByteArray(std::int32_t id)> SidelapFastener;
  std::function<QByteArray(std::uint8_t deckType, std::int32_t panelId, std::int32_t patternId,
                           bool imperial)>
      Pattern;
};
// The product database's drawings; the database must outlive the returned functions. Its own
// unit setting is left as it was.
TProductDrawings DatabaseDrawings(TDataModMain& database);

class TFrmProductInfo : public QDialog {
  Q_OBJECT

 public:
  // The localization must outlive the dialog.
  TFrmProductInfo(const TLocalizationManager& localization, TProductDrawings drawings,
                  QWidget* parent = nullptr);
  ~TFrmProductInfo() override;

  // Texts, title and the three drawings of the zone; without showing.
  void Prepare(const TArea& area, int zoneIndex, bool imperial);
  // Prepare, then modal.
  void Execute(const TArea& area, int zoneIndex, bool imperial);

 private:
  const TLocalizationManager& localization_;
  TProductDrawings drawings_;
  std::unique_ptr<Ui::FrmProductInfo> ui_;
};

}  // namespace vzdia
