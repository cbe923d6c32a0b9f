#include "app/CadUseCases.h"

#include <cmath>
#include <sstream>

#include "model/BxObservedObject.h"

namespace vzdia {

double LimitCadScale(double scale) {
  return std::isfinite(scale) && scale > kMinCadScale ? scale : kMinCadScale;
}

void ChangeCadBackground(TDeck& deck, const std::filesystem::path& file, bool clear,
                         std::optional<double> scale) {
  TBxUpdateScope update(deck);
  if (!file.empty()) {
    deck.LoadCadFile(file, {});
    if (!scale) scale = deck.CadScale();
  } else if (clear) {
    deck.ClearCad();
  }
  if (scale) deck.SetCadScale(LimitCadScale(*scale));
}

void ChangeCadBackground(TDeck& deck, TChosenCad* chosen, bool clear, std::optional<double> scale) {
  TBxUpdateScope update(deck);
  if (chosen != nullptr) {
    deck.SetCad(std::move(chosen->Data), chosen->Kind, std::move(chosen->Image));
    if (!scale) scale = deck.CadScale();
  } else if (clear) {
    deck.ClearCad();
  }
  if (scale) deck.SetCadScale(LimitCadScale(*scale));
}

std::string CadFactsText(const TCadFacts& facts, const TTextLookup& text) {
  const auto word = [&text](const char* key, const char* english) {
    return LookupText(text, {key, english});
  };
  std::ostringstream out;
  out << word("G_CadInfo_Drawing", "Drawing") << ": ";
  if (facts.Kind == TCadKind::None) {
    out << word("G_CadInfo_None", "none") << '\n';
    return out.str();
  }
  out << (facts.Kind == TCadKind::DXF ? "DXF" : "DWG") << ", " << facts.Bytes << ' '
      << word("G_CadInfo_Bytes", "bytes") << '\n';
  out << word("G_CadInfo_Scale", "Scale") << ": " << facts.Scale << " in. "
      << word("R_PerDrawingUnit", "per drawing unit") << '\n';
  if (facts.ReadError) {
    out << word("G_CadInfo_Unreadable", "The drawing cannot be shown") << ": " << *facts.ReadError
        << '\n';
    return out.str();
  }
  out << word("G_CadInfo_Extents", "Extents") << ": ";
  if (facts.Empty) {
    out << word("G_CadInfo_NothingDrawn", "none (nothing is drawn)") << '\n';
  } else {
    const TCadExtents& e = facts.Extents;
    out << e.MinX << ", " << e.MinY << ' ' << word("G_CadInfo_To", "to") << ' ' << e.MaxX << ", "
        << e.MaxY << " (" << word("G_CadInfo_Width", "width") << ' ' << e.MaxX - e.MinX << ", "
        << word("G_CadInfo_Height", "height") << ' ' << e.MaxY - e.MinY << ' '
        << word("G_CadInfo_DrawingUnits", "drawing units") << ")\n";
  }
  out << word("G_CadInfo_Entities", "Entities") << ": " << facts.Entities << '\n';
  out << word("G_CadInfo_Layers", "Layers") << ": " << facts.Layers << '\n';
  return out.str();
}

}  // namespace vzdia
