#pragma once

// A product catalog that knows every ID: each lookup returns a record of that ID with all
// other fields zero (a pattern also carries the panel ID it was asked for). It lets any
// project file be opened and saved again without a product database. The lists are empty.
// Records live as long as the catalog.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "model/ProductCatalog.h"

namespace vzdia {

class TStubProductCatalog : public IProductCatalog {
 public:
  const TDeckPanel* GetCompositePanel(std::int32_t id) const override;
  std::vector<const TDeckPanel*> GetPanels(std::uint8_t deckType) const override;
  const TDeckPanel* GetSteelPanel(std::int32_t id) const override;
  const TFastenerPattern* GetCompositePattern(std::int32_t panelId,
                                              std::int32_t patternId) const override;
  std::vector<const TFastenerPattern*> GetPatterns(std::uint8_t deckType,
                                                   std::int32_t panelId) const override;
  const TFastenerPattern* GetSteelPattern(std::int32_t panelId,
                                          std::int32_t patternId) const override;
  const TFrameFastener* GetFrameFastener(std::int32_t id) const override;
  std::vector<const TFrameFastener*> GetFrameFasteners() const override;
  std::vector<const TFrameFastener*> GetFrameFastenersFor(const TDeckPanel* panel,
                                                          double supportThickness) const override;
  const TSidelapFastener* GetSidelapFastener(std::int32_t id) const override;
  std::vector<const TSidelapFastener*> GetSidelapFasteners() const override;
  std::vector<const TSidelapFastener*> GetSidelapFastenersFor(double panelThickness) const override;

 private:
  using PatternKey = std::pair<std::int32_t, std::int32_t>;
  mutable std::map<std::int32_t, std::unique_ptr<TDeckPanel>> steelPanels_;
  mutable std::map<std::int32_t, std::unique_ptr<TDeckPanel>> compositePanels_;
  mutable std::map<PatternKey, std::unique_ptr<TFastenerPattern>> steelPatterns_;
  mutable std::map<PatternKey, std::unique_ptr<TFastenerPattern>> compositePatterns_;
  mutable std::map<std::int32_t, std::unique_ptr<TFrameFastener>> frameFasteners_;
  mutable std::map<std::int32_t, std::unique_ptr<TSidelapFastener>> sidelapFasteners_;
};

}  // namespace vzdia
