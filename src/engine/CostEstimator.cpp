/*
 * Prices one configuration over one zone from three unit-cost tables and the city factors. Each
 * TCostTable keeps its keys and two cost columns in parallel vectors at matching positions, found
 * by a linear search. Quantities looks up deck costs by gauge and fastener costs by id, scales
 * them by the factors, turns fastener counts into rates over the span, and sums six terms.
 * Estimate returns only that sum, scaled by the area.
 */
#include "engine/CostEstimator.h"

#include <cmath>

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

// The search is linear and returns -1 when the key is absent. Keys stay unique because SetCosts
// overwrites an existing key's entry instead of appending.
int TCostTable::IndexOf(std::int32_t key) const {
  for (int i = 0; i < keys_.Count(); ++i) {
    if (keys_.Data()[i] == key) return i;
  }
  return -1;
}

void TCostTable::GetCosts(std::int32_t key, double& first, double& second) const {
  const int index = IndexOf(key);
  if (index < 0) {
    first = second = std::nan("");
    return;
  }
  first = first_.Get(index);
  second = second_.Get(index);
}

// All three vectors grow together, so an index from IndexOf is valid in each.
void TCostTable::SetCosts(std::int32_t key, double first, double second) {
  const int index = IndexOf(key);
  if (index >= 0) {
    first_.Put(index, first);
    second_.Put(index, second);
    return;
  }
  keys_.Add(key);
  first_.Add(first);
  second_.Add(second);
}

void TRSMeansCostEstimator::SetDeckCosts(std::int32_t gauge, double materialCost,
                                         double laborCost) {
  deckCosts_.SetCosts(gauge, materialCost, laborCost);
}

void TRSMeansCostEstimator::SetFrameFastenerCosts(std::int32_t id, double materialCost,
                                                  double laborCostShare) {
  frameFastenerCosts_.SetCosts(id, materialCost, laborCostShare);
}

void TRSMeansCostEstimator::SetSidelapCosts(std::int32_t id, double materialCost,
                                            double laborCostShare) {
  sidelapCosts_.SetCosts(id, materialCost, laborCostShare);
}

void TRSMeansCostEstimator::GetDeckCosts(std::int32_t gauge, double& first, double& second) const {
  deckCosts_.GetCosts(gauge, first, second);
}

void TRSMeansCostEstimator::GetFrameFastenerCosts(std::int32_t id, double& first,
                                                  double& second) const {
  frameFastenerCosts_.GetCosts(id, first, second);
}

void TRSMeansCostEstimator::GetSidelapCosts(std::int32_t id, double& first, double& second) const {
  sidelapCosts_.GetCosts(id, first, second);
}

double TRSMeansCostEstimator::LaborTypeFactor() const {
  switch (LaborType) {
    case 0:
      return 0.87;
    case 1:
      return 0.75;
    case 2:
      return 1.0;
    default:
      return 0.0;
  }
}

double TRSMeansCostEstimator::Estimate(const TDiaDesignInput& input, const TDiaDesignResult*) {
  return Quantities(input).Cost;
}

TCostQuantities TRSMeansCostEstimator::Quantities(const TDiaDesignInput& input) const {
  if (input.Pattern == nullptr || input.FrameFastener == nullptr ||
      input.SidelapFastener == nullptr) {
    throw EArgumentError("The design input has no pattern, frame fastener or sidelap connector");
  }
  const double L = input.Span;
  const TFastenerPattern& pattern = *input.Pattern;

  double deckMaterial0, deckLabor0;
  GetDeckCosts(TDeckPanel::ThicknessToGauge(input.Thickness), deckMaterial0, deckLabor0);
  // An unknown LaborType makes the factor 0, so every labor term vanishes rather than raising.
  const double deckLabor = LaborTypeFactor() * deckLabor0 * LaborFactor;
  const double deckMaterial = 0.6 * deckMaterial0 * MaterialFactor;

  // Frame fasteners across one panel width at one support.
  double framePerPanel = 0.0;
  // Any InterlockingPanels value other than 0 or 1 leaves the count at 0. For example, N = 4 with
  // a 36 in. panel width gives 4 × 36 / 12 = 12.
  if (input.InterlockingPanels == 0) {
    framePerPanel = pattern.N * pattern.PanelWidth / 12.0;
  } else if (input.InterlockingPanels == 1) {
    framePerPanel = pattern.NumFasteners;
  }
  // For example, 12 fasteners over a 6 ft span give a rate of 12 / 18 ≈ 0.667.
  const double frameRate = fp::Div(framePerPanel, 3.0 * L);
  const double sidelapRate = fp::Div(input.SidelapsPerSpan, 3.0 * L);

  double frameMaterial, frameShare, sidelapMaterial, sidelapShare;
  // A missing key gives NaN costs, which carry through every term into Cost.
  GetFrameFastenerCosts(input.FrameFastener->ID, frameMaterial, frameShare);
  GetSidelapCosts(input.SidelapFastener->ID, sidelapMaterial, sidelapShare);

  // Each term is rounded to a double before the sum, in this order.
  const double terms[] = {
      deckMaterial,    frameMaterial * frameRate,          sidelapMaterial * sidelapRate,
      0.5 * deckLabor, deckLabor * frameRate * frameShare, deckLabor * sidelapRate * sidelapShare};
  // The terms are summed in this fixed order, so Cost is reproducible. The unit costs below
  // regroup the same terms, so their products with the quantities match Cost only up to rounding.
  double sum = 0.0;
  for (double term : terms) sum += term;

  TCostQuantities q;
  q.DeckArea = AreaFactor;
  q.FrameFasteners = AreaFactor * frameRate;
  q.SidelapConnectors = AreaFactor * sidelapRate;
  q.DeckUnitCost = deckMaterial + 0.5 * deckLabor;
  q.FrameFastenerUnitCost = frameMaterial + deckLabor * frameShare;
  q.SidelapUnitCost = sidelapMaterial + deckLabor * sidelapShare;
  q.Cost = AreaFactor * sum;
  return q;
}

}  // namespace vzdia
