/*
 * Holds a deck's construction settings, its owned areas and an optional CAD background, and moves
 * them to and from an SDF element. ReplaceCad and SetCad are the two places that store CAD bytes,
 * kind and drawing together. Each area is subscribed so its changes reach the deck through
 * ForwardChildChange.
 */
#include "model/Deck.h"

#include <algorithm>
#include <cctype>

#include "model/AtomicFile.h"
#include "model/DiaProject.h"
#include "model/ModelIO.h"

namespace vzdia {

namespace {

TCadKind KindOf(const std::string& kind) {
  // Exact and case-sensitive: "dxf" gives None.
  if (kind == "DXF") return TCadKind::DXF;
  if (kind == "DWG") return TCadKind::DWG;
  return TCadKind::None;
}

TCadKind KindOfExtension(const std::filesystem::path& fileName) {
  std::string extension = fileName.extension().string();
  // Lower-casing lets ".DWG" and ".dwg" both match.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".dwg") return TCadKind::DWG;
  if (extension == ".dxf") return TCadKind::DXF;
  return TCadKind::None;
}

const char* KindName(TCadKind kind) {
  switch (kind) {
    case TCadKind::DWG:
      return "DWG";
    case TCadKind::DXF:
      return "DXF";
    case TCadKind::None:
      break;
  }
  // None saves as an empty CADT, which LoadFromElement skips.
  return "";
}

}  // namespace

TDeck::~TDeck() = default;

void TDeck::SetConstruction(TDeckConstruction value) {
  // Setting the same value returns before the update scope, so solutions are kept.
  if (value == construction_) return;
  TBxUpdateScope update(*this);
  construction_ = value;
  // Switching to concrete-filled sets every zone's net uplift to zero before the solutions are
  // reset.
  if (value == dcConcreteFilled) {
    for (auto& area : areas_) {
      for (int i = 0; i < area->ZoneCount(); ++i) area->Zones(i).SetNetUplift(0);
    }
  }
  ResetSolutions();
}

void TDeck::ClearCad() {
  cadData_.clear();
  cadKind_ = TCadKind::None;
  cadDrawing_.reset();
  Changed();
}

void TDeck::ReplaceCad(std::vector<std::uint8_t> data, TCadKind kind) {
  std::unique_ptr<ICadImage> image;
  if (cadReader_ != nullptr) {
    // The image is read before anything is stored, so a reader that raises leaves the previous CAD
    // in place; without a reader, or when Read returns null, the bytes are kept with no drawing.
    image = cadReader_->Read(data, kind);
    if (image) image->SetGrayDrawing(kCadDrawnGray);
  }
  cadData_ = std::move(data);
  cadKind_ = kind;
  cadDrawing_ = std::move(image);
}

void TDeck::LoadCadFile(const std::filesystem::path& fileName, const std::string& kind) {
  TBxSilentScope update(*this, TBxSilentScope::NotifyAtEnd);
  if (fileName.empty()) return;
  TCadKind chosen = KindOf(kind);
  // An explicit kind wins over the extension: kind "" with "plan.DXF" gives DXF, while an unknown
  // kind and extension leave the CAD as it was.
  if (chosen == TCadKind::None) chosen = KindOfExtension(fileName);
  if (chosen != TCadKind::None) ReplaceCad(ReadWholeFile(fileName), chosen);
}

void TDeck::LoadCadStream(std::span<const std::uint8_t> data, const std::string& kind) {
  const TCadKind chosen = KindOf(kind);
  // The kind is checked before the scope opens, so an unknown kind raises with the deck untouched.
  if (chosen == TCadKind::None) throw Exception("Unknown CAD file format");
  TBxSilentScope update(*this, TBxSilentScope::NotifyAtEnd);
  ReplaceCad(std::vector<std::uint8_t>(data.begin(), data.end()), chosen);
}

void TDeck::SetCad(std::vector<std::uint8_t> data, TCadKind kind,
                   std::unique_ptr<ICadImage> image) {
  if (kind == TCadKind::None) throw Exception("Unknown CAD file format");
  TBxSilentScope update(*this, TBxSilentScope::NotifyAtEnd);
  if (image) image->SetGrayDrawing(kCadDrawnGray);
  cadData_ = std::move(data);
  cadKind_ = kind;
  cadDrawing_ = std::move(image);
}

TArea& TDeck::AppendArea(std::unique_ptr<TArea> area) {
  // Subscribing before the area is stored means its later changes reach the deck through
  // ForwardChildChange.
  area->AddObserver(this, BindObserverEvent<&TDeck::ForwardChildChange>(this));
  areas_.push_back(std::move(area));
  return *areas_.back();
}

int TDeck::AddArea(std::int32_t color, double length, double width, double x, double y) {
  auto area = std::make_unique<TArea>(this);
  area->SetLength(length);
  area->SetWidth(width);
  area->SetPositionX(x);
  area->SetPositionY(y);
  area->SetColor(color);
  AppendArea(std::move(area));
  Changed();
  return AreaCount() - 1;
}

void TDeck::DeleteArea(TArea* area) {
  const int index = IndexOfArea(area);
  if (index < 0) return;
  // erase destroys the area, so the caller's pointer must not be used afterwards; an area not
  // owned by this deck is ignored.
  areas_.erase(areas_.begin() + index);
  Changed();
}

int TDeck::IndexOfArea(const TArea* area) const {
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    if (areas_[i].get() == area) return static_cast<int>(i);
  }
  return -1;
}

void TDeck::ResetSolutions() {
  TBxUpdateScope update(*this);
  for (auto& area : areas_) area->ResetZones();
}

void TDeck::LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog) {
  TBxUpdateScope update(*this);
  ClearCad();
  areas_.clear();
  construction_ = ReadCode(element, "CONS", kMaxDeckConstruction, construction_);
  fillMaterial_ = ReadCode(element, "FMAT", kMaxFillMaterial, fillMaterial_);
  fillStrength_ = element.ReadFloat("FMCS", 0);
  fillThickness_ = element.ReadFloat("FMTH", 0);
  maxLength_ = element.ReadFloat("MAXL", 0);
  maxWidth_ = element.ReadFloat("MAXW", 0);
  cadScale_ = element.ReadFloat("CADS", 0);
  const std::string cadType = element.ReadAnsiString("CADT", {});
  const auto* cadImage = element.FindAttributeOf<TBxSDFBlob>("CADI");
  // Both CADT and a non-null, non-empty CADI are needed; a CADT other than exactly "DXF" or "DWG"
  // makes LoadCadStream raise.
  if (!cadType.empty() && cadImage != nullptr && !cadImage->IsNull() && !cadImage->IsEmpty()) {
    LoadCadStream(cadImage->Stream(), cadType);
  }
  for (const TBxSDFElement* areaElement : element.FindElements("AREA")) {
    auto area = std::make_unique<TArea>(this);
    area->LoadFromElement(*areaElement, catalog);
    AppendArea(std::move(area));
  }
}

void TDeck::SaveToElement(TBxSDFElement& element) const {
  TBxSDFByte::AddTo(element, "CONS", construction_);
  TBxSDFByte::AddTo(element, "FMAT", fillMaterial_);
  TBxSDFDouble::AddTo(element, "FMCS", fillStrength_);
  TBxSDFDouble::AddTo(element, "FMTH", fillThickness_);
  TBxSDFDouble::AddTo(element, "MAXL", maxLength_);
  TBxSDFDouble::AddTo(element, "MAXW", maxWidth_);
  TBxSDFDouble::AddTo(element, "CADS", cadScale_);
  TBxSDFAnsiString::AddTo(element, "CADT", KindName(cadKind_));
  // The blob is written even when empty; on loading, an empty CADI or empty CADT loads no CAD.
  TBxSDFBlob::AddTo(element, "CADI", cadData_);
  for (const auto& area : areas_) area->SaveToElement(element.AddElement("AREA"));
}

}  // namespace vzdia
