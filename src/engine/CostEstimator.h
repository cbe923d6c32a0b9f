#pragma once

// Installed cost of a configuration over one zone, from unit costs and city cost factors.

#include <cstdint>

#include "engine/DesignInput.h"
#include "engine/DesignResult.h"
#include "engine/Vectors.h"

namespace vzdia {

// Integer key -> (First, Second); keys unique, kept in order of first insertion.
class TCostTable {
 public:
  int IndexOf(std::int32_t key) const;
  // Both outputs NaN when the key is absent.
  void GetCosts(std::int32_t key, double& first, double& second) const;
  void SetCosts(std::int32_t key, double first, double second);
  int Count() const { return keys_.Count(); }
  std::int32_t Key(int index) const { return keys_.Get(index); }

 private:
  TIntVector keys_;
  TDoubleVector first_;
  TDoubleVector second_;
};

// What the estimate of one configuration over one zone counts, and the prices it applies.
// Quantities: deck area in ft^2, frame fasteners and sidelap connectors in pieces (rates per
// ft^2 times the area, not rounded). Unit costs: per ft^2 of deck (material and half the deck
// labor) and per piece (material and the piece's share of the deck labor). Cost is the
// estimate itself; it equals the sum of each quantity times its unit cost up to rounding.
struct TCostQuantities {
  double DeckArea = 0;
  double FrameFasteners = 0;
  double SidelapConnectors = 0;
  double DeckUnitCost = 0;
  double FrameFastenerUnitCost = 0;
  double SidelapUnitCost = 0;
  double Cost = 0;
};

class TDiaCostEstimator {
 public:
  virtual ~TDiaCostEstimator() = default;
  virtual double Estimate(const TDiaDesignInput& input, const TDiaDesignResult* result) = 0;
  // True when Estimate may run on several threads at once (it changes nothing).
  virtual bool RunsInParallel() const { return false; }
};

// Unit costs with material and labor factors of a city cost index.
class TRSMeansCostEstimator : public TDiaCostEstimator {
 public:
  double AreaFactor = 0;       // zone area, ft^2
  std::uint8_t LaborType = 0;  // 0 average, 1 open shop, 2 union shop
  double LaborFactor = 0;
  double MaterialFactor = 0;

  // Deck costs per ft^2 by gauge; fastener costs per piece with labor as a share (fraction)
  // of the deck labor.
  void SetDeckCosts(std::int32_t gauge, double materialCost, double laborCost);
  void SetFrameFastenerCosts(std::int32_t id, double materialCost, double laborCostShare);
  void SetSidelapCosts(std::int32_t id, double materialCost, double laborCostShare);
  void GetDeckCosts(std::int32_t gauge, double& first, double& second) const;
  void GetFrameFastenerCosts(std::int32_t id, double& first, double& second) const;
  void GetSidelapCosts(std::int32_t id, double& first, double& second) const;
  const TCostTable& DeckCosts() const { return deckCosts_; }
  const TCostTable& FrameFastenerCosts() const { return frameFastenerCosts_; }
  const TCostTable& SidelapCosts() const { return sidelapCosts_; }

  // 0.87 average, 0.75 open shop, 1.0 union shop, 0 otherwise.
  double LaborTypeFactor() const;
  // Cost of the input's configuration over AreaFactor ft^2; the result is not used. Missing
  // prices give NaN; a span of 0 raises EZeroDivide.
  double Estimate(const TDiaDesignInput& input, const TDiaDesignResult* result) override;
  // The quantities and unit costs behind Estimate (same inputs, same failures); Cost is
  // exactly what Estimate returns.
  TCostQuantities Quantities(const TDiaDesignInput& input) const;
  bool RunsInParallel() const override { return true; }

 private:
  TCostTable deckCosts_;
  TCostTable frameFastenerCosts_;
  TCostTable sidelapCosts_;
};

}  // namespace vzdia
