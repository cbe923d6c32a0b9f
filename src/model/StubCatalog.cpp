/*
 * Answers every single-record lookup by creating a record on its first request and caching it in a
 * mutable map. Later requests with the same key return the same pointer, and the record lives as
 * long as the catalog. Panels and patterns are kept per construction, and patterns are keyed by
 * panel and pattern ID together. Every list query returns an empty vector.
 */
#include "model/StubCatalog.h"

namespace vzdia {

namespace {

// Shared lookup for all record kinds. For an unseen key, operator[] inserts an empty slot, so the
// record is created and initialised exactly once. A second call with the same key finds the slot
// filled and returns the same address. The records sit on the heap behind unique_ptr, so their
// addresses stay valid while the map grows.
template <class Record, class Key, class Init>
const Record* Lookup(std::map<Key, std::unique_ptr<Record>>& records, const Key& key, Init init) {
  auto& slot = records[key];
  if (!slot) {
    slot = std::make_unique<Record>();
    init(*slot);
  }
  return slot.get();
}

template <class Record>
const Record* LookupById(std::map<std::int32_t, std::unique_ptr<Record>>& records,
                         std::int32_t id) {
  // make_unique value-initialises the record, so only ID differs from zero. For example,
  // GetFrameFastener(7) yields a record whose ID is 7.
  return Lookup(records, id, [id](Record& record) { record.ID = id; });
}

const TFastenerPattern* LookupPattern(
    std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<TFastenerPattern>>& records,
    std::int32_t panelId, std::int32_t patternId) {
  // The key is the pair, so (3, 5) and (4, 5) are two distinct records, and each carries its own
  // Panel_ID.
  return Lookup(records, std::pair{panelId, patternId}, [&](TFastenerPattern& pattern) {
    pattern.ID = patternId;
    pattern.Panel_ID = panelId;
  });
}

}  // namespace

// Composite and steel panels use separate maps, so the same ID gives two different records.
const TDeckPanel* TStubProductCatalog::GetCompositePanel(std::int32_t id) const {
  return LookupById(compositePanels_, id);
}

// The deck type is ignored; no panel is ever listed.
std::vector<const TDeckPanel*> TStubProductCatalog::GetPanels(std::uint8_t) const {
  return {};
}

const TDeckPanel* TStubProductCatalog::GetSteelPanel(std::int32_t id) const {
  return LookupById(steelPanels_, id);
}

const TFastenerPattern* TStubProductCatalog::GetCompositePattern(std::int32_t panelId,
                                                                 std::int32_t patternId) const {
  return LookupPattern(compositePatterns_, panelId, patternId);
}

std::vector<const TFastenerPattern*> TStubProductCatalog::GetPatterns(std::uint8_t,
                                                                      std::int32_t) const {
  return {};
}

const TFastenerPattern* TStubProductCatalog::GetSteelPattern(std::int32_t panelId,
                                                             std::int32_t patternId) const {
  return LookupPattern(steelPatterns_, panelId, patternId);
}

const TFrameFastener* TStubProductCatalog::GetFrameFastener(std::int32_t id) const {
  return LookupById(frameFasteners_, id);
}

std::vector<const TFrameFastener*> TStubProductCatalog::GetFrameFasteners() const {
  return {};
}

std::vector<const TFrameFastener*> TStubProductCatalog::GetFrameFastenersFor(const TDeckPanel*,
                                                                             double) const {
  return {};
}

const TSidelapFastener* TStubProductCatalog::GetSidelapFastener(std::int32_t id) const {
  return LookupById(sidelapFasteners_, id);
}

std::vector<const TSidelapFastener*> TStubProductCatalog::GetSidelapFasteners() const {
  return {};
}

std::vector<const TSidelapFastener*> TStubProductCatalog::GetSidelapFastenersFor(double) const {
  return {};
}

}  // namespace vzdia
