/*
 * Adapts the product data module to the design-data interface. Every override forwards to the
 * module, which is held by reference and not copied. The correlation and scope-checker pointers
 * are the module's own address, so here they are never null.
 */
#pragma once

// The product data module as the use cases' design data.

#include "app/DesignData.h"
#include "data/DataModMain.h"

namespace vzdia {

class TDataModDesignData : public IDesignData {
 public:
  // The module must outlive this object.
  explicit TDataModDesignData(const TDataModMain& module) : module_(module) {}

  const IProductCatalog& Catalog() const override { return module_; }
  const IVZCDataProvider* Correlation() const override { return &module_; }
  const ISDIScopeChecker* ScopeChecker() const override { return &module_; }
  void LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const override {
    module_.LoadCostData(estimator, zip);
  }
  std::vector<std::string> GetStates() const override { return module_.GetStates(); }
  std::vector<std::string> GetCities(const std::string& state) const override {
    return module_.GetCities(state);
  }
  void LoadPanelMoments(std::int32_t panelId, TPanelMomentTable& table) const override {
    module_.LoadPanelMoments(panelId, table);
  }

 private:
  const TDataModMain& module_;
};

}  // namespace vzdia
