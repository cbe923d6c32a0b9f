#pragma once

// Cost and city data of the product database, held in memory: the city cost index, the deck
// costs and the cost columns of every fastener row (also of frame fasteners that are not in
// the design catalog). Fills a cost estimator.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/CostEstimator.h"

namespace vzdia {

struct TCityCostRow {
  std::string State;
  std::string Zip;
  std::string City;
  std::optional<double> MaterialFactor;
  std::optional<double> LaborFactor;
};

// One DeckCosts row (key = gauge) or the cost columns of one fastener row (key = ID,
// Second = LaborCostShare in percent). A null stays null until the value is used.
struct TCostRow {
  std::int32_t Key = 0;
  std::optional<double> First;
  std::optional<double> Second;
};

class TCostData {
 public:
  std::vector<TCityCostRow> Cities;
  std::vector<TCostRow> DeckCosts;
  std::vector<TCostRow> FrameFastenerCosts;
  std::vector<TCostRow> SidelapCosts;

  // The row whose Zip equals the ZIP code exactly; both factors NaN when there is none.
  // A null factor raises EVariantTypeCastError.
  void GetCityCostFactors(const std::string& zip, double& materialFactor,
                          double& laborFactor) const;
  // City factors, deck costs by gauge, fastener costs by ID with the labor share as a
  // fraction. Rows are added in table order, so a repeated key keeps the later row.
  void LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const;
};

}  // namespace vzdia
