#pragma once

// What the use cases need of the product database: the catalog, the tested correlation values,
// the SDI scope check, the cost data of a location and the panel moments of a deck panel.
// The product data module implements it (DataModDesignData.h); tests use small in-memory
// catalogs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CostEstimator.h"
#include "engine/DesignInput.h"
#include "model/ProductCatalog.h"

namespace vzdia {

class TPanelMomentTable;

class IDesignData {
 public:
  virtual ~IDesignData() = default;

  virtual const IProductCatalog& Catalog() const = 0;
  // May be none: the calculation then uses no tested correlation values.
  virtual const IVZCDataProvider* Correlation() const = 0;
  virtual const ISDIScopeChecker* ScopeChecker() const = 0;
  // Fills the estimator's city factors and unit costs for the zip code prefix.
  virtual void LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const = 0;
  // The states of the cost data, and the cities of a state as "<zip> - <city>".
  virtual std::vector<std::string> GetStates() const = 0;
  virtual std::vector<std::string> GetCities(const std::string& state) const = 0;
  // Sets the moments of the panel's gauges in the table.
  virtual void LoadPanelMoments(std::int32_t panelId, TPanelMomentTable& table) const = 0;
};

}  // namespace vzdia
