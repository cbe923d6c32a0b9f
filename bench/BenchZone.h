#pragma once

// A realistic zone for the benchmarks: a 1.5 in. wide rib deck on bar joists at 6 ft, with the
// candidate lists an optimization run builds from a catalog (4 thicknesses, 6 patterns,
// 8 frame fasteners, 6 sidelap connectors, 12 sidelap spacings), correlation and SDI scope
// tables of a few hundred rows and a filled cost estimator.

#include <memory>
#include <vector>

#include "engine/CatalogRecords.h"
#include "engine/CorrelationTables.h"
#include "engine/CostEstimator.h"
#include "engine/DesignInput.h"
#include "engine/Optimizer.h"
#include "engine/SafetyFactors.h"

namespace vzdia::bench {

struct TThicknessCandidate {
  double thickness;
  double panelMoment;
};

class TBenchZone {
 public:
  TBenchZone();

  // Steel deck, LRFD, wind: every field but the five the optimizer varies.
  TDiaDesignInput ZoneInput() const;
  // ZoneInput with the first candidate of every list, which has tested correlation data.
  TDiaDesignInput CorrelatedInput() const;
  void FillParams(TDiaOptimizerParams& params) const;

  TDeckPanel panel;
  TDiaSafetyFactorTable factors;
  std::vector<TThicknessCandidate> thicknesses;
  std::vector<std::unique_ptr<TFastenerPattern>> patterns;
  std::vector<std::unique_ptr<TFrameFastener>> frameFasteners;
  std::vector<std::unique_ptr<TSidelapFastener>> sidelapFasteners;
  std::vector<double> spacings;
  TVZCTable correlation;
  TSDIScopeTable scope;
  TRSMeansCostEstimator estimator;

 private:
  void AddPatterns();
  void AddFasteners();
  void FillCorrelationRows();
  void FillScopeRows();
  void FillCosts();
};

}  // namespace vzdia::bench
