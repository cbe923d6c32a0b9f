#pragma once

// A zone: a strip of a deck area with its own loads, the fastening configuration chosen for
// it with its design result and cost, the restrictions the user placed on the optimizer, and
// the solutions the optimizer found.
//
// Units: Length ft; DesignShearLoad plf; NetUplift psf; DeckThickness and SidelapSpacing in.
// Catalog records are referred to, never owned. Records that a project file supplies (ID 0 or
// less) are kept alive by the zones that refer to them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CatalogRecords.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"
#include "engine/Optimizer.h"
#include "engine/SafetyFactors.h"
#include "model/BxObservedObject.h"

namespace vzdia {

class TArea;
class TBxSDFElement;
class IProductCatalog;

// A design input that owns the safety factor table it refers to.
class TZoneDesignInput : public TDiaDesignInput {
 public:
  std::unique_ptr<TDiaSafetyFactorTable> OwnedSafetyFactors;
};

class TZone : public TBxObservedObject {
 public:
  explicit TZone(TArea* area = nullptr) : area_(area) {}

  TArea* Area() const { return area_; }

  double Length() const { return length_; }
  double DesignShearLoad() const { return designShearLoad_; }
  double NetUplift() const { return netUplift_; }
  bool FixDeckThickness() const { return fixDeckThickness_; }
  bool FixPattern() const { return fixPattern_; }
  bool FixFrameFastener() const { return fixFrameFastener_; }
  bool FixSidelapCount() const { return fixSidelapCount_; }
  bool FixSidelapFastener() const { return fixSidelapFastener_; }
  bool FixSidelapSpacing() const { return fixSidelapSpacing_; }
  bool HasSolution() const { return hasSolution_; }
  double DeckThickness() const { return deckThickness_; }
  std::int32_t SidelapsPerSpan() const { return sidelapsPerSpan_; }
  double SidelapSpacing() const { return sidelapSpacing_; }
  double TotalCost() const { return totalCost_; }
  const TFrameFastener* FrameFastener() const { return frameFastener_; }
  const TSidelapFastener* SidelapFastener() const { return sidelapFastener_; }
  const TFastenerPattern* Pattern() const { return pattern_; }
  const TDiaDesignResultSDI* DesignResult() const { return designResult_.get(); }
  const TDiaSolution* BestSolution() const { return bestSolution_.get(); }
  const TDiaSolutions* OtherSolutions() const { return otherSolutions_.get(); }

  void SetLength(double value) { SetProperty(length_, value); }
  // A new load discards the configuration, the solutions and the restrictions (Reset).
  void SetDesignShearLoad(double value);
  void SetNetUplift(double value);
  void SetFixDeckThickness(bool value) { SetProperty(fixDeckThickness_, value); }
  void SetFixPattern(bool value) { SetProperty(fixPattern_, value); }
  void SetFixFrameFastener(bool value) { SetProperty(fixFrameFastener_, value); }
  void SetFixSidelapCount(bool value) { SetProperty(fixSidelapCount_, value); }
  void SetFixSidelapFastener(bool value) { SetProperty(fixSidelapFastener_, value); }
  void SetFixSidelapSpacing(bool value) { SetProperty(fixSidelapSpacing_, value); }
  void SetSidelapsPerSpan(std::int32_t value) { SetProperty(sidelapsPerSpan_, value); }
  void SetSidelapSpacing(double value) { SetProperty(sidelapSpacing_, value); }
  void SetTotalCost(double value) { SetProperty(totalCost_, value); }
  void SetFrameFastener(const TFrameFastener* value) { SetProperty(frameFastener_, value); }
  void SetSidelapFastener(const TSidelapFastener* value) { SetProperty(sidelapFastener_, value); }
  void SetPattern(const TFastenerPattern* value) { SetProperty(pattern_, value); }
  // Stores the thickness of the gauge when it differs by more than
  // max(1e-12 * the smaller magnitude, 1e-12).
  void SetDeckThicknessByGauge(int gauge);
  // The gauge of DeckThickness; -1 for a thickness that is not a nominal gauge.
  int Gauge() const;

  // Ownership passes to the zone; notifies.
  void SetDesignResult(std::unique_ptr<TDiaDesignResultSDI> result);
  void SetBestSolution(std::unique_ptr<TDiaSolution> solution);
  void SetOtherSolutions(std::unique_ptr<TDiaSolutions> solutions);

  // Copies the solution's configuration and a copy of its result into the zone; nullptr
  // clears the configuration. Notifies.
  void ApplySolution(const TDiaSolution* solution);
  bool IsBestSolutionApplied() const;
  // TotalCost / the best solution's cost; NaN without a best solution or when its cost is 0.
  double CostRatio() const;
  bool HasRestrictions() const;

  // Clears the configuration, the solutions and the restrictions; one notification.
  virtual void Reset();
  // A copy without owner and observers.
  virtual std::unique_ptr<TZone> Clone() const;
  // Copies every value of the source, without notifications.
  virtual void Assign(const TZone& source);
  // The zone's area decides the deck panel and its deck the construction used to resolve
  // catalog references. EProjectFileError when HSO is set and DRES is missing.
  virtual void LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog);
  virtual void SaveToElement(TBxSDFElement& element) const;

  // The configuration as a design input, filled from the zone, its area, the deck and the
  // design settings; EArgumentError when the zone is not part of a project.
  std::unique_ptr<TZoneDesignInput> CreateDesignInput() const;

 private:
  friend class TArea;

  void ClearConfiguration();
  // Keeps records read from a file alive as long as this zone or a copy of it refers to them.
  template <class R>
  const R* KeepUserRecord() {
    auto record = std::make_shared<R>();
    userRecords_.push_back(record);
    return record.get();
  }
  struct References;
  References ReadReferences(const TBxSDFElement& element, const IProductCatalog& catalog);
  std::unique_ptr<TDiaSolution> ReadSolution(const TBxSDFElement& element,
                                             const IProductCatalog& catalog);

  TArea* area_;
  double length_ = 0;
  double designShearLoad_ = 0;
  double netUplift_ = 0;
  bool fixDeckThickness_ = false;
  bool fixPattern_ = false;
  bool fixFrameFastener_ = false;
  bool fixSidelapCount_ = false;
  bool fixSidelapFastener_ = false;
  bool fixSidelapSpacing_ = false;
  bool hasSolution_ = false;
  double deckThickness_ = 0;
  std::int32_t sidelapsPerSpan_ = 0;
  double sidelapSpacing_ = 0;
  double totalCost_ = 0;
  const TFrameFastener* frameFastener_ = nullptr;
  const TSidelapFastener* sidelapFastener_ = nullptr;
  const TFastenerPattern* pattern_ = nullptr;
  std::unique_ptr<TDiaDesignResultSDI> designResult_;
  std::unique_ptr<TDiaSolution> bestSolution_;
  std::unique_ptr<TDiaSolutions> otherSolutions_;
  std::vector<std::shared_ptr<void>> userRecords_;
};

// Reading and writing of a design result element (DRES): nullptr unless TYP is "SDI".
std::unique_ptr<TDiaDesignResultSDI> ReadDesignResult(const TBxSDFElement& element);
void WriteDesignResult(TBxSDFElement& element, const TDiaDesignResultSDI* result);

}  // namespace vzdia
