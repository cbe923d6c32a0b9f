/*
 * Implements both IProductCatalog and IDesignData over objects built in the constructor, so one
 * TFakeCatalog serves where either is wanted, and Catalog() returns the object itself. Panels,
 * patterns and fasteners copy engine fixtures, then change IDs, names and flags. Every lookup by
 * ID scans these objects and returns null when nothing matches. LoadCostData records the ZIP it
 * was given and fills the estimator with fixed costs, and the fields are public so that a test can
 * change the data before use.
 */
#pragma once

// A small in-memory product catalog for the use case tests: one steel deck panel (ID 3) and one
// filled-deck panel (ID 1) with two patterns each, a power-actuated fastener, a weld and a
// fastener left out of optimization, two sidelap connectors; unit costs and panel moments.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../engine/EngineFixtures.h"
#include "app/DesignData.h"
#include "engine/CatalogRecords.h"
#include "engine/DesignInput.h"
#include "model/PanelMomentTable.h"

namespace vzdia::testing {

// Accepts every input and reports a minimum spacing of 0, so a scope check never rejects a design.
class TScopeAlwaysOk : public ISDIScopeChecker {
 public:
  bool CheckSDIScope(const TDiaDesignInput&, double& minSpacing) const override {
    minSpacing = 0;
    return true;
  }
};

class TFakeCatalog : public IProductCatalog, public IDesignData {
 public:
  TFakeCatalog() {
    // Both panels start as copies of WideRibPanel; they differ only in ID and, for the filled one,
    // PanelType.
    steelPanel = std::make_unique<TDeckPanel>(WideRibPanel());
    steelPanel->ID = 3;
    filledPanel = std::make_unique<TDeckPanel>(WideRibPanel());
    filledPanel->ID = 1;
    filledPanel->PanelType = "Composite 1.5 in.";

    // Steel patterns 5, 6 and 7 belong to panel 3, and filled pattern 1 to panel 1; the last
    // argument sets PanelWidth, so pattern 7 is 24 wide and the others 36.
    AddPattern(steelPatterns, 3, 5, "36/7", "914/7", 36);
    AddPattern(steelPatterns, 3, 6, "36/4", "914/4", 36);
    AddPattern(steelPatterns, 3, 7, "24/4", "610/4", 24);
    AddPattern(filledPatterns, 1, 1, "36/4", "914/4", 36);

    paf = std::make_unique<TFrameFastener>(PowderActuated());
    paf->Used_for_Opti = true;
    weld = std::make_unique<TFrameFastener>(Weld58());
    weld->Used_for_Opti = true;
    // A second powder-actuated fastener with its own ID 7, marked as not used for optimization.
    notForOpti = std::make_unique<TFrameFastener>(PowderActuated());
    notForOpti->ID = 7;
    notForOpti->Name = "PAF not for optimization";
    notForOpti->Used_for_Opti = false;

    screw = std::make_unique<TSidelapFastener>(SidelapScrew10());
    screw->Used_for_Opti = true;
    // The button punch copies the screw, then takes ID 1 and is interlocking, not nestable and not
    // used for optimization.
    punch = std::make_unique<TSidelapFastener>(SidelapScrew10());
    punch->ID = 1;
    punch->Name = "Button punch";
    punch->Interlocking = true;
    punch->Nestable = false;
    punch->Used_for_Opti = false;
  }

  // IProductCatalog
  const TDeckPanel* GetCompositePanel(std::int32_t id) const override {
    // Only ID 1 is a composite panel and only ID 3 a steel panel; any other ID gives null.
    return id == 1 ? filledPanel.get() : nullptr;
  }
  std::vector<const TDeckPanel*> GetPanels(std::uint8_t deckType) const override {
    // Deck type 1 gives the filled panel and any other value the steel panel, always as a
    // one-entry list.
    return {deckType == 1 ? filledPanel.get() : steelPanel.get()};
  }
  const TDeckPanel* GetSteelPanel(std::int32_t id) const override {
    return id == 3 ? steelPanel.get() : nullptr;
  }
  const TFastenerPattern* GetCompositePattern(std::int32_t panelId,
                                              std::int32_t patternId) const override {
    // Find matches panel and pattern ID together: (1, 1) finds "36/4", while (3, 1) gives null.
    return Find(filledPatterns, panelId, patternId);
  }
  std::vector<const TFastenerPattern*> GetPatterns(std::uint8_t deckType,
                                                   std::int32_t panelId) const override {
    std::vector<const TFastenerPattern*> list;
    // Patterns are filtered by panel ID, so the steel list for panel 1 is empty.
    for (const auto& p : deckType == 1 ? filledPatterns : steelPatterns) {
      if (p->Panel_ID == panelId) list.push_back(p.get());
    }
    return list;
  }
  const TFastenerPattern* GetSteelPattern(std::int32_t panelId,
                                          std::int32_t patternId) const override {
    return Find(steelPatterns, panelId, patternId);
  }
  const TFrameFastener* GetFrameFastener(std::int32_t id) const override {
    for (const TFrameFastener* f : GetFrameFasteners()) {
      if (f->ID == id) return f;
    }
    return nullptr;
  }
  std::vector<const TFrameFastener*> GetFrameFasteners() const override {
    return {paf.get(), weld.get(), notForOpti.get()};
  }
  std::vector<const TFrameFastener*> GetFrameFastenersFor(const TDeckPanel*,
                                                          double) const override {
    // The panel and the number are ignored; all three frame fasteners come back, including the one
    // not used for optimization.
    return GetFrameFasteners();
  }
  const TSidelapFastener* GetSidelapFastener(std::int32_t id) const override {
    for (const TSidelapFastener* f : GetSidelapFasteners()) {
      if (f->ID == id) return f;
    }
    return nullptr;
  }
  std::vector<const TSidelapFastener*> GetSidelapFasteners() const override {
    return {screw.get(), punch.get()};
  }
  std::vector<const TSidelapFastener*> GetSidelapFastenersFor(double) const override {
    // The argument is ignored; both sidelap fasteners come back.
    return GetSidelapFasteners();
  }

  // IDesignData
  const IProductCatalog& Catalog() const override { return *this; }
  // No correlation provider: callers always get null.
  const IVZCDataProvider* Correlation() const override { return nullptr; }
  const ISDIScopeChecker* ScopeChecker() const override { return &scope; }
  void LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const override {
    loadedZip = zip;
    estimator.MaterialFactor = 1.0;
    estimator.LaborFactor = 1.0;
    // Each row gives SetDeckCosts an integer key from its first value and two costs; {22, 2.05,
    // 0.66} sets key 22 to 2.05 and 0.66.
    const double deck[][3] = {{28, 1.2, 0.5},   {26, 1.4, 0.55},  {24, 1.6, 0.6},  {22, 2.05, 0.66},
                              {20, 2.35, 0.70}, {18, 2.85, 0.76}, {16, 3.45, 0.82}};
    for (const auto& row : deck) {
      estimator.SetDeckCosts(static_cast<std::int32_t>(row[0]), row[1], row[2]);
    }
    // Costs are keyed by each fastener's current ID, so the fastener with ID 7 gets an entry of
    // its own.
    estimator.SetFrameFastenerCosts(paf->ID, 0.36, 0.12);
    estimator.SetFrameFastenerCosts(weld->ID, 0.06, 0.55);
    estimator.SetFrameFastenerCosts(notForOpti->ID, 0.30, 0.12);
    estimator.SetSidelapCosts(screw->ID, 0.08, 0.15);
    estimator.SetSidelapCosts(punch->ID, 0.0, 0.08);
  }
  std::vector<std::string> GetStates() const override { return {"IL", "NY"}; }
  // A state other than "IL" or "NY" gives an empty list.
  std::vector<std::string> GetCities(const std::string& state) const override {
    if (state == "IL") return {"604 - SOUTH SUBURBAN", "606 - CHICAGO"};
    if (state == "NY") return {"100 - NEW YORK", "103 - STATEN ISLAND"};
    return {};
  }
  void LoadPanelMoments(std::int32_t panelId, TPanelMomentTable& table) const override {
    // Only panel 3 has moments; any other panel leaves the table as it was.
    if (panelId != 3) return;
    const double moments[][2] = {{22, 0.155}, {20, 0.201}, {18, 0.284}, {16, 0.366}};
    for (const auto& row : moments) table.SetMoment(static_cast<std::int32_t>(row[0]), row[1]);
  }

  std::unique_ptr<TDeckPanel> steelPanel, filledPanel;
  std::vector<std::unique_ptr<TFastenerPattern>> steelPatterns, filledPatterns;
  std::unique_ptr<TFrameFastener> paf, weld, notForOpti;
  std::unique_ptr<TSidelapFastener> screw, punch;
  TScopeAlwaysOk scope;
  // Mutable because the const LoadCostData writes the ZIP it was given.
  mutable std::string loadedZip;

 private:
  static void AddPattern(std::vector<std::unique_ptr<TFastenerPattern>>& list, std::int32_t panel,
                         std::int32_t id, const char* name, const char* nameMM, double width) {
    // Every pattern starts as a copy of Pattern36_7 and then takes the given ID, panel, both names
    // and width.
    auto p = std::make_unique<TFastenerPattern>(Pattern36_7());
    p->ID = id;
    p->Panel_ID = panel;
    p->Pattern = name;
    p->PatternMM = nameMM;
    p->PanelWidth = width;
    list.push_back(std::move(p));
  }
  static const TFastenerPattern* Find(const std::vector<std::unique_ptr<TFastenerPattern>>& list,
                                      std::int32_t panel, std::int32_t id) {
    // The first pattern that matches both IDs is returned, and null when none does.
    for (const auto& p : list) {
      if (p->Panel_ID == panel && p->ID == id) return p.get();
    }
    return nullptr;
  }
};

}  // namespace vzdia::testing
