#include "app/CadUseCases.h"

#include <cmath>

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
  } else if (clear) {
    deck.ClearCad();
  }
  if (scale) deck.SetCadScale(LimitCadScale(*scale));
}

}  // namespace vzdia
