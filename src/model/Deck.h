#pragma once

// The deck of a project: construction and fill, the CAD background of the plan and the
// deck areas. The deck observes its areas and passes their notifications on unchanged.
//
// Units: FillStrength psi; FillThickness in.; MaxLength, MaxWidth ft; CadScale inches per
// drawing unit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/Area.h"
#include "engine/DesignCodes.h"
#include "model/BxObservedObject.h"
#include "model/CadImage.h"

namespace vzdia {

class TDiaProject;
class TBxSDFElement;
class IProductCatalog;

class TDeck : public TBxObservedObject {
 public:
  explicit TDeck(TDiaProject* project = nullptr) : project_(project) {}
  ~TDeck() override;

  TDiaProject* Project() const { return project_; }

  TDeckConstruction Construction() const { return construction_; }
  TFillMaterial FillMaterial() const { return fillMaterial_; }
  double FillStrength() const { return fillStrength_; }
  double FillThickness() const { return fillThickness_; }
  double MaxLength() const { return maxLength_; }
  double MaxWidth() const { return maxWidth_; }
  double CadScale() const { return cadScale_; }

  // Concrete-filled deck sets the net uplift of every zone to 0; both discard all solutions.
  void SetConstruction(TDeckConstruction value);
  void SetFillMaterial(TFillMaterial value) { SetAndResetSolutions(fillMaterial_, value); }
  void SetFillStrength(double value) { SetAndResetSolutions(fillStrength_, value); }
  void SetFillThickness(double value) { SetAndResetSolutions(fillThickness_, value); }
  void SetMaxLength(double value) { SetProperty(maxLength_, value); }
  void SetMaxWidth(double value) { SetProperty(maxWidth_, value); }
  void SetCadScale(double value) { SetProperty(cadScale_, value); }

  // CAD background: the file's bytes, its kind, and the image when a reader made one.
  const std::vector<std::uint8_t>& CadData() const { return cadData_; }
  TCadKind CadKind() const { return cadKind_; }
  const ICadImage* CadDrawing() const { return cadDrawing_.get(); }
  // The reader that turns CAD bytes into an image (not owned; may be none).
  void SetCadReader(const ICadReader* reader) { cadReader_ = reader; }
  void ClearCad();
  // Kind "DXF" or "DWG"; any other kind goes by the file extension (.dxf, .dwg), and a file of
  // another extension loads nothing. Notifies once, also after a failure.
  void LoadCadFile(const std::filesystem::path& fileName, const std::string& kind);
  // Kind must be "DXF" or "DWG", otherwise "Unknown CAD file format".
  void LoadCadStream(std::span<const std::uint8_t> data, const std::string& kind);
  // Stores the bytes with the image already read from them (by the import dialog, so that
  // the file is neither read nor parsed a second time); notifies once.
  void SetCad(std::vector<std::uint8_t> data, TCadKind kind, std::unique_ptr<ICadImage> image);
  // Hands the image over (the bytes and the kind stay) to a deck read from the same bytes;
  // no notification. RestoreCadDrawing gives it back.
  std::unique_ptr<ICadImage> TakeCadDrawing() { return std::move(cadDrawing_); }
  void RestoreCadDrawing(std::unique_ptr<ICadImage> image) { cadDrawing_ = std::move(image); }
  // The background is drawn in grey behind the areas: the deck's images, and the import
  // dialog's preview, which shows the drawing as the plan will.
  static constexpr bool kCadDrawnGray = true;

  // Creates an area with its single zone; returns its index.
  int AddArea(std::int32_t color, double length, double width, double x, double y);
  void DeleteArea(TArea* area);
  int AreaCount() const { return static_cast<int>(areas_.size()); }
  TArea& Areas(int index) const { return *areas_.at(index); }
  int IndexOfArea(const TArea* area) const;
  // Discards the solutions of every zone of every area; one notification.
  void ResetSolutions();

  void LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  template <class T>
  void SetAndResetSolutions(T& field, T value) {
    if (field == value) return;
    field = value;
    ResetSolutions();
  }
  TArea& AppendArea(std::unique_ptr<TArea> area);
  void ReplaceCad(std::vector<std::uint8_t> data, TCadKind kind);

  TDiaProject* project_;
  TDeckConstruction construction_ = dcSteelDeck;
  TFillMaterial fillMaterial_ = fmInsulatingType1;
  double fillStrength_ = 0;
  double fillThickness_ = 0;
  double maxLength_ = 0;
  double maxWidth_ = 0;
  double cadScale_ = 0;
  std::vector<std::uint8_t> cadData_;
  TCadKind cadKind_ = TCadKind::None;
  std::unique_ptr<ICadImage> cadDrawing_;
  const ICadReader* cadReader_ = nullptr;
  std::vector<std::unique_ptr<TArea>> areas_;
};

}  // namespace vzdia
