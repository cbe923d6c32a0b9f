/*
 * Holds one zone's loads, the user's restriction flags, the applied configuration with its result
 * and cost, and the optimizer's best and other solutions. Changing a load clears the
 * configuration, the solutions and the restrictions. Saving writes the full configuration only
 * when HSO is set; otherwise it writes just the restricted values, and loading mirrors this. A
 * catalog reference is stored as a flag with either an ID or a marker, and a file record comes
 * back as a fresh record kept alive by the zone. Design results go through a table of member
 * pointers.
 */
#include "model/Zone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/FloatOps.h"
#include "model/Area.h"
#include "model/Deck.h"
#include "model/DiaProject.h"
#include "model/ModelIO.h"
#include "model/ProductCatalog.h"

namespace vzdia {

namespace {

// A best-solution cost whose magnitude is at or below this counts as zero in CostRatio.
constexpr double kCostTolerance = 1e-12;

// Each entry must set exactly one of number and flag. Both loops use number when it is set and
// fall back to flag otherwise.
struct ResultField {
  const char* tag;
  double TDiaDesignResultSDI::*number;
  bool TDiaDesignResultSDI::*flag;
};

using R = TDiaDesignResultSDI;

// The DRES attributes in file order.
const std::array<ResultField, 33> kResultFields{{
    {"DSS", &R::DesignShear, nullptr},
    {"DUS", &R::DesignUplift, nullptr},
    {"DSL", &R::DiaphragmShear, nullptr},
    {"NUL", &R::NetUplift, nullptr},
    {"SCSS", nullptr, &R::SDIScopeFailed},
    {"SCSF", nullptr, &R::SidelapGaugeFailed},
    {"B", &R::B, nullptr},
    {"D", &R::Dn, nullptr},
    {"VZCC", &R::CorrelationFactor, nullptr},
    {"G", &R::G, nullptr},
    {"INT", nullptr, &R::Interaction},
    {"K1", &R::K1, nullptr},
    {"K2", &R::K2, nullptr},
    {"K3", &R::K3, nullptr},
    {"LBD", &R::Lambda, nullptr},
    {"MSS", &R::MinSidelapSpacing, nullptr},
    {"NE", &R::n_e, nullptr},
    {"NS", &R::n_s, nullptr},
    {"PD", &R::PerimeterDist, nullptr},
    {"QF", &R::Qf, nullptr},
    {"QS", &R::Qs, nullptr},
    {"SF", &R::Sf, nullptr},
    {"SN", &R::Sn, nullptr},
    {"SNB", &R::Snb, nullptr},
    {"SNC", &R::Snc, nullptr},
    {"SNE", &R::Sne, nullptr},
    {"SNI", &R::Sni, nullptr},
    {"SS", &R::Ss, nullptr},
    {"TN", &R::Tn, nullptr},
    {"TNF", &R::Tnf, nullptr},
    {"VZC", nullptr, &R::CorrelationUsed},
    {"TSB", nullptr, &R::TriServBucklingUsed},
    {"UINT", &R::UtilInter, nullptr},
}};

// Writes a catalog reference: a record of the file (ID 0 or less) as its flag and an empty
// marker element, a catalog record as the flag False and its ID. A missing reference writes
// nothing and reads back as missing.
void WriteReference(TBxSDFElement& element, const char* flagTag, const char* idTag,
                    const char* markerName, const std::int32_t* id) {
  // No flag attribute is written, so ReadReferences later leaves the pointer null.
  if (id == nullptr) return;
  // Only the flag and an empty marker element are written, not the record's fields. Reading back
  // gives a new default-constructed record from KeepUserRecord.
  if (*id <= 0) {
    TBxSDFBoolean::AddTo(element, flagTag, true);
    element.AddElement(markerName);
  } else {
    // Example: a frame fastener with ID 42 writes UDFF=False and FFID=42.
    TBxSDFBoolean::AddTo(element, flagTag, false);
    TBxSDFLongint::AddTo(element, idTag, *id);
  }
}

template <class Record>
const std::int32_t* IdOf(const Record* record) {
  // Returns a pointer rather than the ID, so a missing record can be told apart from a record
  // whose ID is 0.
  return record != nullptr ? &record->ID : nullptr;
}

void WriteReferences(TBxSDFElement& element, const TFrameFastener* frameFastener,
                     const TSidelapFastener* sidelapFastener, const TFastenerPattern* pattern) {
  // ReadReferences reads these same flag and ID tags, so the names must change together.
  WriteReference(element, "UDFF", "FFID", "FF", IdOf(frameFastener));
  WriteReference(element, "UDSF", "SFID", "SF", IdOf(sidelapFastener));
  WriteReference(element, "UDFP", "FPID", "FP", IdOf(pattern));
}

// Uses the same DT, SPS, SSP and TC tags as the zone's own configuration, and ReadSolution reads
// them back.
void WriteSolution(TBxSDFElement& element, const TDiaSolution& solution) {
  TBxSDFDouble::AddTo(element, "DT", solution.DeckThickness);
  TBxSDFLongint::AddTo(element, "SPS", solution.SidelapsPerSpan);
  TBxSDFDouble::AddTo(element, "SSP", solution.SidelapSpacing);
  TBxSDFDouble::AddTo(element, "TC", solution.TotalCost);
  WriteReferences(element, solution.FrameFastener, solution.SidelapFastener, solution.Pattern);
  // DRES is added even when Result is null. The element then stays empty, which satisfies
  // RequireElement on reading, and ReadDesignResult returns null because TYP is missing.
  WriteDesignResult(element.AddElement("DRES"), solution.Result.get());
}

// A missing attribute reads as 0, and the value is narrowed to 32 bits.
std::int32_t ReadId(const TBxSDFElement& element, const char* tag) {
  return static_cast<std::int32_t>(element.ReadInteger(tag, 0));
}

}  // namespace

std::unique_ptr<TDiaDesignResultSDI> ReadDesignResult(const TBxSDFElement& element) {
  // A missing TYP reads as an empty string, so it also yields nullptr.
  if (element.ReadAnsiString("TYP", {}) != "SDI") return nullptr;
  auto result = std::make_unique<TDiaDesignResultSDI>();
  // Attributes missing from the element read as 0 or false.
  for (const auto& field : kResultFields) {
    if (field.number != nullptr) {
      (*result).*field.number = element.ReadFloat(field.tag, 0);
    } else {
      (*result).*field.flag = element.ReadBoolean(field.tag, false);
    }
  }
  return result;
}

void WriteDesignResult(TBxSDFElement& element, const TDiaDesignResultSDI* result) {
  // Writes nothing, leaving the element empty so that it reads back as null.
  if (result == nullptr) return;
  TBxSDFAnsiString::AddTo(element, "TYP", "SDI");
  for (const auto& field : kResultFields) {
    if (field.number != nullptr) {
      TBxSDFDouble::AddTo(element, field.tag, (*result).*field.number);
    } else {
      TBxSDFBoolean::AddTo(element, field.tag, (*result).*field.flag);
    }
  }
}

// The three resolved references; each stays null when its flag attribute is absent.
struct TZone::References {
  const TFrameFastener* frameFastener = nullptr;
  const TSidelapFastener* sidelapFastener = nullptr;
  const TFastenerPattern* pattern = nullptr;
};

void TZone::SetDesignShearLoad(double value) {
  // The comparison is exact. Any other value, however close, calls Reset and drops the design, the
  // solutions and the restrictions.
  if (value == designShearLoad_) return;
  designShearLoad_ = value;
  Reset();
}

void TZone::SetNetUplift(double value) {
  if (value == netUplift_) return;
  netUplift_ = value;
  Reset();
}

void TZone::SetDeckThicknessByGauge(int gauge) {
  const double thickness = TDeckPanel::GaugeToThickness(gauge);
  // Example: with deckThickness_ at 0 the smaller magnitude is 0 and the tolerance falls to 1e-12,
  // so any nonzero gauge thickness is stored.
  const double tolerance =
      std::max(1e-12 * std::min(std::fabs(thickness), std::fabs(deckThickness_)), 1e-12);
  if (std::fabs(thickness - deckThickness_) > tolerance) {
    deckThickness_ = thickness;
    // Only notifies; unlike a load change, the rest of the configuration stays as it is.
    Changed();
  }
}

int TZone::Gauge() const {
  return TDeckPanel::ThicknessToGauge(deckThickness_);
}

void TZone::SetDesignResult(std::unique_ptr<TDiaDesignResultSDI> result) {
  // Two unique_ptrs compare equal only when both are null, so clearing an already empty result
  // sends no notification.
  if (result == designResult_) return;
  designResult_ = std::move(result);
  Changed();
}

void TZone::SetBestSolution(std::unique_ptr<TDiaSolution> solution) {
  if (solution == bestSolution_) return;
  bestSolution_ = std::move(solution);
  Changed();
}

void TZone::SetOtherSolutions(std::unique_ptr<TDiaSolutions> solutions) {
  if (solutions == otherSolutions_) return;
  otherSolutions_ = std::move(solutions);
  Changed();
}

// Leaves the restrictions and the solutions untouched and sends no notification; the callers
// notify.
void TZone::ClearConfiguration() {
  deckThickness_ = 0;
  pattern_ = nullptr;
  frameFastener_ = nullptr;
  sidelapFastener_ = nullptr;
  sidelapsPerSpan_ = 0;
  sidelapSpacing_ = 0;
  totalCost_ = 0;
  designResult_.reset();
  hasSolution_ = false;
}

// The record pointers are copied without taking ownership.
void TZone::ApplySolution(const TDiaSolution* solution) {
  if (solution == nullptr) {
    ClearConfiguration();
  } else {
    deckThickness_ = solution->DeckThickness;
    pattern_ = solution->Pattern;
    frameFastener_ = solution->FrameFastener;
    sidelapFastener_ = solution->SidelapFastener;
    sidelapsPerSpan_ = solution->SidelapsPerSpan;
    sidelapSpacing_ = solution->SidelapSpacing;
    totalCost_ = solution->TotalCost;
    // The result is cloned so that the zone owns a copy that does not depend on the solution's
    // lifetime.
    designResult_ = solution->Result ? solution->Result->CloneSDI() : nullptr;
    // Set even when the solution carries no result.
    hasSolution_ = true;
  }
  Changed();
}

// Compares exact values, which match after ApplySolution(best) because the values were copied.
// Sidelap spacing and the result take no part.
bool TZone::IsBestSolutionApplied() const {
  if (!bestSolution_) return false;
  const TDiaSolution& best = *bestSolution_;
  return deckThickness_ == best.DeckThickness && pattern_ == best.Pattern &&
         frameFastener_ == best.FrameFastener && sidelapFastener_ == best.SidelapFastener &&
         sidelapsPerSpan_ == best.SidelapsPerSpan && totalCost_ == best.TotalCost;
}

// Example: a zone cost of 120 with a best cost of 100 gives 1.2. A best cost of 0 gives NaN.
double TZone::CostRatio() const {
  if (!bestSolution_ || std::fabs(bestSolution_->TotalCost) <= kCostTolerance) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return totalCost_ / bestSolution_->TotalCost;
}

bool TZone::HasRestrictions() const {
  return fixDeckThickness_ || fixPattern_ || fixFrameFastener_ || fixSidelapCount_ ||
         fixSidelapFastener_ || fixSidelapSpacing_;
}

void TZone::Reset() {
  // The scope merges the notification from ApplySolution into one.
  TBxUpdateScope update(*this);
  ApplySolution(nullptr);
  // The other solutions are emptied but keep their container, while the best solution is freed.
  if (otherSolutions_) otherSolutions_->Clear();
  bestSolution_.reset();
  fixDeckThickness_ = fixPattern_ = fixFrameFastener_ = false;
  fixSidelapCount_ = fixSidelapFastener_ = fixSidelapSpacing_ = false;
}

std::unique_ptr<TZone> TZone::Clone() const {
  auto copy = std::make_unique<TZone>();
  // Assign also copies area_, so the copy refers to the same area.
  copy->Assign(*this);
  return copy;
}

void TZone::Assign(const TZone& source) {
  if (&source == this) return;
  // Suppresses notifications while the fields are copied.
  TBxSilentScope silence(*this);
  area_ = source.area_;
  length_ = source.length_;
  designShearLoad_ = source.designShearLoad_;
  netUplift_ = source.netUplift_;
  fixDeckThickness_ = source.fixDeckThickness_;
  fixPattern_ = source.fixPattern_;
  fixFrameFastener_ = source.fixFrameFastener_;
  fixSidelapCount_ = source.fixSidelapCount_;
  fixSidelapFastener_ = source.fixSidelapFastener_;
  fixSidelapSpacing_ = source.fixSidelapSpacing_;
  hasSolution_ = source.hasSolution_;
  deckThickness_ = source.deckThickness_;
  sidelapsPerSpan_ = source.sidelapsPerSpan_;
  sidelapSpacing_ = source.sidelapSpacing_;
  totalCost_ = source.totalCost_;
  frameFastener_ = source.frameFastener_;
  sidelapFastener_ = source.sidelapFastener_;
  pattern_ = source.pattern_;
  // The result and the solutions are deep-copied, each solution through its own Clone.
  designResult_ = source.designResult_ ? source.designResult_->CloneSDI() : nullptr;
  bestSolution_ = source.bestSolution_ ? source.bestSolution_->Clone() : nullptr;
  otherSolutions_.reset();
  if (source.otherSolutions_) {
    otherSolutions_ = std::make_unique<TDiaSolutions>();
    for (int i = 0; i < source.otherSolutions_->Count(); ++i) {
      otherSolutions_->Add(source.otherSolutions_->Items(i)->Clone());
    }
  }
  // The shared_ptrs are copied, so file records that both zones point to stay alive while either
  // zone exists.
  userRecords_ = source.userRecords_;
}

// Flag absent gives null, flag true gives a new blank record, and flag false gives a catalog
// lookup by the stored ID, where a missing ID reads as 0.
TZone::References TZone::ReadReferences(const TBxSDFElement& element,
                                        const IProductCatalog& catalog) {
  References references;
  if (element.FindAttribute("UDFF") != nullptr) {
    references.frameFastener = element.ReadBoolean("UDFF", false)
                                   ? KeepUserRecord<TFrameFastener>()
                                   : catalog.GetFrameFastener(ReadId(element, "FFID"));
  }
  if (element.FindAttribute("UDSF") != nullptr) {
    references.sidelapFastener = element.ReadBoolean("UDSF", false)
                                     ? KeepUserRecord<TSidelapFastener>()
                                     : catalog.GetSidelapFastener(ReadId(element, "SFID"));
  }
  if (element.FindAttribute("UDFP") != nullptr) {
    if (element.ReadBoolean("UDFP", false)) {
      references.pattern = KeepUserRecord<TFastenerPattern>();
    } else {
      // The pattern lookup depends on the area. Without an area or panel the panel ID is 0, and
      // without a concrete-filled deck the steel pattern is used. Example: a concrete-filled deck
      // with panel 12 and FPID 5 calls GetCompositePattern(12, 5).
      const TDeckPanel* panel = area_ != nullptr ? area_->DeckPanel() : nullptr;
      const std::int32_t panelId = panel != nullptr ? panel->ID : 0;
      const bool filled = area_ != nullptr && area_->Deck() != nullptr &&
                          area_->Deck()->Construction() == dcConcreteFilled;
      const std::int32_t patternId = ReadId(element, "FPID");
      references.pattern = filled ? catalog.GetCompositePattern(panelId, patternId)
                                  : catalog.GetSteelPattern(panelId, patternId);
    }
  }
  return references;
}

// Mirrors WriteSolution. A missing DRES raises the error from RequireElement, and a DRES whose
// type is not SDI gives a null result.
std::unique_ptr<TDiaSolution> TZone::ReadSolution(const TBxSDFElement& element,
                                                  const IProductCatalog& catalog) {
  auto solution = std::make_unique<TDiaSolution>();
  solution->DeckThickness = element.ReadFloat("DT", 0);
  solution->SidelapSpacing = element.ReadFloat("SSP", 0);
  solution->TotalCost = element.ReadFloat("TC", 0);
  solution->SidelapsPerSpan = ReadId(element, "SPS");
  const References references = ReadReferences(element, catalog);
  solution->FrameFastener = references.frameFastener;
  solution->SidelapFastener = references.sidelapFastener;
  solution->Pattern = references.pattern;
  solution->Result = ReadDesignResult(RequireElement(element, "DRES"));
  return solution;
}

void TZone::LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog) {
  TBxUpdateScope update(*this);
  // Reset runs first so that no earlier configuration or solution survives. Its notification folds
  // into this scope's single one.
  Reset();
  length_ = element.ReadFloat("L", 0);
  designShearLoad_ = element.ReadFloat("DSL", 0);
  netUplift_ = element.ReadFloat("NUL", 0);
  fixDeckThickness_ = element.ReadBoolean("FXDT", false);
  fixPattern_ = element.ReadBoolean("FXFP", false);
  fixFrameFastener_ = element.ReadBoolean("FXFF", false);
  fixSidelapCount_ = element.ReadBoolean("FXNS", false);
  fixSidelapFastener_ = element.ReadBoolean("FXSF", false);
  fixSidelapSpacing_ = element.ReadBoolean("FXSS", false);
  // HSO decides whether the configuration tags are read in full or only for the restricted values.
  hasSolution_ = element.ReadBoolean("HSO", false);
  if (hasSolution_) {
    deckThickness_ = element.ReadFloat("DT", 0);
    sidelapSpacing_ = element.ReadFloat("SSP", 0);
    totalCost_ = element.ReadFloat("TC", 0);
    sidelapsPerSpan_ = ReadId(element, "SPS");
    const References references = ReadReferences(element, catalog);
    frameFastener_ = references.frameFastener;
    sidelapFastener_ = references.sidelapFastener;
    pattern_ = references.pattern;
    designResult_ = ReadDesignResult(RequireElement(element, "DRES"));
  } else if (HasRestrictions()) {
    // The restricted values of a zone without a design, where the file holds them; a value
    // the file lacks stays 0 or none, which the optimization run refuses to pass on.
    if (fixDeckThickness_) deckThickness_ = element.ReadFloat("DT", 0);
    if (fixSidelapCount_) sidelapsPerSpan_ = ReadId(element, "SPS");
    if (fixSidelapSpacing_) sidelapSpacing_ = element.ReadFloat("SSP", 0);
    // All three references are resolved, but only the fixed ones are kept.
    const References references = ReadReferences(element, catalog);
    if (fixFrameFastener_) frameFastener_ = references.frameFastener;
    if (fixSidelapFastener_) sidelapFastener_ = references.sidelapFastener;
    if (fixPattern_) pattern_ = references.pattern;
  }
  // BSOL is optional; without it, bestSolution_ stays null after Reset.
  if (const TBxSDFElement* best = element.FindElement("BSOL")) {
    bestSolution_ = ReadSolution(*best, catalog);
  }
  // With no OSOL, otherSolutions_ keeps what Reset left it: either an emptied collection or null.
  const TBxSDFElementList others = element.FindElements("OSOL");
  if (others.Count() > 0) {
    otherSolutions_ = std::make_unique<TDiaSolutions>();
    for (const TBxSDFElement* other : others) otherSolutions_->Add(ReadSolution(*other, catalog));
  }
}

void TZone::SaveToElement(TBxSDFElement& element) const {
  // These tags must match those in LoadFromElement.
  TBxSDFDouble::AddTo(element, "L", length_);
  TBxSDFDouble::AddTo(element, "DSL", designShearLoad_);
  TBxSDFDouble::AddTo(element, "NUL", netUplift_);
  TBxSDFBoolean::AddTo(element, "FXDT", fixDeckThickness_);
  TBxSDFBoolean::AddTo(element, "FXFP", fixPattern_);
  TBxSDFBoolean::AddTo(element, "FXFF", fixFrameFastener_);
  TBxSDFBoolean::AddTo(element, "FXNS", fixSidelapCount_);
  TBxSDFBoolean::AddTo(element, "FXSF", fixSidelapFastener_);
  TBxSDFBoolean::AddTo(element, "FXSS", fixSidelapSpacing_);
  TBxSDFBoolean::AddTo(element, "HSO", hasSolution_);
  if (hasSolution_) {
    TBxSDFDouble::AddTo(element, "DT", deckThickness_);
    TBxSDFLongint::AddTo(element, "SPS", sidelapsPerSpan_);
    TBxSDFDouble::AddTo(element, "SSP", sidelapSpacing_);
    TBxSDFDouble::AddTo(element, "TC", totalCost_);
    WriteReferences(element, frameFastener_, sidelapFastener_, pattern_);
    WriteDesignResult(element.AddElement("DRES"), designResult_.get());
  } else {
    // A zone not designed (yet) keeps the values of its restrictions, so that they outlive a
    // save; readers that take the configuration only with HSO pass over them.
    if (fixDeckThickness_) TBxSDFDouble::AddTo(element, "DT", deckThickness_);
    if (fixSidelapCount_) TBxSDFLongint::AddTo(element, "SPS", sidelapsPerSpan_);
    if (fixSidelapSpacing_) TBxSDFDouble::AddTo(element, "SSP", sidelapSpacing_);
    // Only fixed references are passed on; the others are null and so write nothing.
    WriteReferences(element, fixFrameFastener_ ? frameFastener_ : nullptr,
                    fixSidelapFastener_ ? sidelapFastener_ : nullptr,
                    fixPattern_ ? pattern_ : nullptr);
  }
  if (bestSolution_) WriteSolution(element.AddElement("BSOL"), *bestSolution_);
  if (otherSolutions_) {
    // Each solution becomes its own OSOL element, which LoadFromElement collects again through
    // FindElements.
    for (int i = 0; i < otherSolutions_->Count(); ++i) {
      WriteSolution(element.AddElement("OSOL"), *otherSolutions_->Items(i));
    }
  }
}

std::unique_ptr<TZoneDesignInput> TZone::CreateDesignInput() const {
  // The area, the deck and the project are all needed for the settings and deck values below.
  if (area_ == nullptr || area_->Deck() == nullptr || area_->Deck()->Project() == nullptr) {
    throw EArgumentError("The zone is not part of a project");
  }
  const TArea& area = *area_;
  const TDeck& deck = *area.Deck();
  const TDesignSettings& settings = deck.Project()->DesignSettings();
  auto input = std::make_unique<TZoneDesignInput>();
  input->Construction = deck.Construction();
  input->FillMatCompStrength = deck.FillStrength();
  input->FillMat = deck.FillMaterial();
  input->FillMatThickness = deck.FillThickness();
  input->DesignMethod = settings.DesignMethod();
  input->RelevantLoads = settings.RelevantLoads();
  // The table is owned by the input, and SafetyFactors points at it, so the pointer stays valid as
  // long as the input lives.
  input->OwnedSafetyFactors = settings.CreateSafetyFactorTable();
  input->SafetyFactors = input->OwnedSafetyFactors.get();
  input->Panel = area.DeckPanel();
  input->InterlockingPanels = area.PanelType();
  input->Span = area.SupportSpacing();
  input->SupportThickness = area.SupportThickness();
  input->DiaphragmShear = designShearLoad_;
  input->NetUplift = netUplift_;
  input->Thickness = deckThickness_;
  input->FrameFastener = frameFastener_;
  input->SidelapFastener = sidelapFastener_;
  input->Pattern = pattern_;
  // The span in feet times 12 gives inches, which are divided by the spacing in inches. Example: a
  // 6 ft span with 18 in spacing gives 72 / 18 = 4.
  input->SidelapsPerSpan = settings.SidelapsBySpacing()
                               ? fp::Div(area.SupportSpacing() * 12, sidelapSpacing_)
                               : sidelapsPerSpan_;
  // The moment is looked up by the gauge derived from deckThickness_.
  input->PanelMoment = area.PanelMoments().Moment(Gauge());
  return input;
}

}  // namespace vzdia
