#pragma once

// Catalog lookups that the project loader and the windows use. The product database
// implements it; lists handed out do not own their records, which live as long as the
// catalog. Deck type: 0 steel deck, 1 concrete-filled deck.

#include <cstdint>
#include <vector>

#include "engine/CatalogRecords.h"

namespace vzdia {

class IProductCatalog {
 public:
  virtual ~IProductCatalog() = default;

  virtual const TDeckPanel* GetCompositePanel(std::int32_t id) const = 0;
  virtual std::vector<const TDeckPanel*> GetPanels(std::uint8_t deckType) const = 0;
  virtual const TDeckPanel* GetSteelPanel(std::int32_t id) const = 0;
  virtual const TFastenerPattern* GetCompositePattern(std::int32_t panelId,
                                                      std::int32_t patternId) const = 0;
  virtual std::vector<const TFastenerPattern*> GetPatterns(std::uint8_t deckType,
                                                           std::int32_t panelId) const = 0;
  virtual const TFastenerPattern* GetSteelPattern(std::int32_t panelId,
                                                  std::int32_t patternId) const = 0;
  virtual const TFrameFastener* GetFrameFastener(std::int32_t id) const = 0;
  virtual std::vector<const TFrameFastener*> GetFrameFasteners() const = 0;
  // Support thickness in inches.
  virtual std::vector<const TFrameFastener*> GetFrameFastenersFor(
      const TDeckPanel* panel, double supportThickness) const = 0;
  virtual const TSidelapFastener* GetSidelapFastener(std::int32_t id) const = 0;
  virtual std::vector<const TSidelapFastener*> GetSidelapFasteners() const = 0;
  // Panel thickness in inches; the fasteners whose gauge range holds its gauge.
  virtual std::vector<const TSidelapFastener*> GetSidelapFastenersFor(
      double panelThickness) const = 0;
};

}  // namespace vzdia
