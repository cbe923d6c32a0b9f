/*
 * Moves the in-memory cost tables into an RSMeans cost estimator. It first sets the city factors
 * found by exact ZIP match, then adds the deck, frame fastener and sidelap cost rows in table
 * order. A null value is left alone until it is read, and then raises EVariantTypeCastError.
 */
#include "data/CostData.h"

#include <limits>

#include "engine/Exceptions.h"

namespace vzdia {

namespace {

double NotNull(const std::optional<double>& value) {
  if (!value)
    throw EVariantTypeCastError("Could not convert variant of type (Null) into type (Double)");
  return *value;
}

}  // namespace

void TCostData::GetCityCostFactors(const std::string& zip, double& materialFactor,
                                   double& laborFactor) const {
  for (const auto& city : Cities) {
    if (city.Zip == zip) {
      materialFactor = NotNull(city.MaterialFactor);
      laborFactor = NotNull(city.LaborFactor);
      return;
    }
  }
  // An unknown ZIP does not throw; it leaves both factors NaN.
  materialFactor = laborFactor = std::numeric_limits<double>::quiet_NaN();
}

void TCostData::LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const {
  GetCityCostFactors(zip, estimator.MaterialFactor, estimator.LaborFactor);
  for (const auto& row : DeckCosts)
    estimator.SetDeckCosts(row.Key, NotNull(row.First), NotNull(row.Second));
  for (const auto& row : FrameFastenerCosts)
    estimator.SetFrameFastenerCosts(row.Key, NotNull(row.First), NotNull(row.Second) / 100);
  for (const auto& row : SidelapCosts)
    estimator.SetSidelapCosts(row.Key, NotNull(row.First), NotNull(row.Second) / 100);
}

}  // namespace vzdia
