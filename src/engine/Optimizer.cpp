#include "engine/Optimizer.h"

#include <cmath>

#include "engine/FloatOps.h"

namespace vzdia {

std::unique_ptr<TDiaSolution> TDiaSolution::Clone() const {
  auto copy = std::make_unique<TDiaSolution>();
  copy->Assign(*this);
  return copy;
}

void TDiaSolution::Assign(const TDiaSolution& source) {
  if (this == &source) return;
  DeckThickness = source.DeckThickness;
  Result = source.Result ? source.Result->CloneSDI() : nullptr;
  Pattern = source.Pattern;
  FrameFastener = source.FrameFastener;
  SidelapFastener = source.SidelapFastener;
  SidelapSpacing = source.SidelapSpacing;
  SidelapsPerSpan = source.SidelapsPerSpan;
  TotalCost = source.TotalCost;
}

void TDiaSolutions::Add(std::unique_ptr<TDiaSolution> solution) {
  items_.push_back(std::move(solution));
}

void TDiaSolutions::Insert(int index, std::unique_ptr<TDiaSolution> solution) {
  if (index < 0 || index > Count()) throw EIndexOutOfBounds("Index out of bounds");
  items_.insert(items_.begin() + index, std::move(solution));
}

void TDiaSolutions::Delete(int index) {
  if (index < 0 || index >= Count()) throw EIndexOutOfBounds("Index out of bounds");
  items_.erase(items_.begin() + index);
}

TDiaSolution* TDiaSolutions::Items(int index) const {
  if (index < 0 || index >= Count()) throw EIndexOutOfBounds("Index out of bounds");
  return items_[index].get();
}

int TDiaOptimizerParams::AddThickness(double thickness) {
  panelMoments_.Add(0.0);
  return thicknesses_.Add(thickness);
}

void TDiaOptimizerParams::SetPanelMoment(int index, double moment) {
  panelMoments_.Put(index, moment);
}

int TDiaOptimizerParams::AddPattern(const TFastenerPattern* pattern) {
  patterns_.push_back(pattern);
  return PatternCount() - 1;
}

int TDiaOptimizerParams::AddFrameFastener(const TFrameFastener* fastener) {
  frameFasteners_.push_back(fastener);
  return FrameFastenerCount() - 1;
}

int TDiaOptimizerParams::AddSidelapFastener(const TSidelapFastener* fastener) {
  sidelapFasteners_.push_back(fastener);
  return SidelapFastenerCount() - 1;
}

int TDiaOptimizerParams::AddSidelapCount(std::uint16_t count) {
  sidelapCounts_.push_back(count);
  return SidelapCountCount() - 1;
}

int TDiaOptimizerParams::AddSidelapSpacing(double spacing) {
  return sidelapSpacings_.Add(spacing);
}

void TDiaOptimizerParams::ClearThicknesses() {
  thicknesses_.Clear();
  panelMoments_.Clear();
}

const TFastenerPattern* TDiaOptimizerParams::Pattern(int index) const {
  return CheckedItem(patterns_, index);
}

const TFrameFastener* TDiaOptimizerParams::FrameFastener(int index) const {
  return CheckedItem(frameFasteners_, index);
}

const TSidelapFastener* TDiaOptimizerParams::SidelapFastener(int index) const {
  return CheckedItem(sidelapFasteners_, index);
}

std::uint16_t TDiaOptimizerParams::SidelapCount(int index) const {
  return CheckedItem(sidelapCounts_, index);
}

long long TDiaOptimizerParams::NumCombinations() const {
  const long long last = UseSpacing ? SidelapSpacingCount() : SidelapCountCount();
  return static_cast<long long>(ThicknessCount()) * PatternCount() * FrameFastenerCount() *
         SidelapFastenerCount() * last;
}

void TDiaOptimizer::Reset() {
  done_ = thicknessIndex_ = patternIndex_ = frameFastenerIndex_ = sidelapFastenerIndex_ =
      lastIndex_ = 0;
  ApplyCurrent();
  current_ = 1;
}

void TDiaOptimizer::Next() {
  const TDiaOptimizerParams& p = *Params;
  const int lastCount = p.UseSpacing ? p.SidelapSpacingCount() : p.SidelapCountCount();
  // An odometer whose rightmost wheel (the sidelap count or spacing) turns fastest.
  if (++lastIndex_ >= lastCount) {
    lastIndex_ = 0;
    if (++sidelapFastenerIndex_ >= p.SidelapFastenerCount()) {
      sidelapFastenerIndex_ = 0;
      if (++frameFastenerIndex_ >= p.FrameFastenerCount()) {
        frameFastenerIndex_ = 0;
        if (++patternIndex_ >= p.PatternCount()) {
          patternIndex_ = 0;
          if (++thicknessIndex_ >= p.ThicknessCount()) {
            thicknessIndex_ = 0;
            ++done_;
          }
        }
      }
    }
  }
  ApplyCurrent();
  ++current_;
}

void TDiaOptimizer::ApplyCurrent() {
  const TDiaOptimizerParams& p = *Params;
  TDiaDesignInput& in = *Input;
  in.Thickness = p.Thickness(thicknessIndex_);
  in.PanelMoment = p.PanelMoment(thicknessIndex_);
  in.Pattern = p.Pattern(patternIndex_);
  in.FrameFastener = p.FrameFastener(frameFastenerIndex_);
  in.SidelapFastener = p.SidelapFastener(sidelapFastenerIndex_);
  in.SidelapsPerSpan = p.UseSpacing ? fp::Div(in.Span * 12.0, p.SidelapSpacing(lastIndex_))
                                    : p.SidelapCount(lastIndex_);
}

namespace {

// Rounds half to even, as the connector count of a spacing is stored.
std::int32_t RoundHalfEven(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) fp::ThrowInvalidOp();
  return static_cast<std::int32_t>(std::nearbyint(value));
}

std::unique_ptr<TDiaDesignResultSDI> AsSDIResult(std::unique_ptr<TDiaDesignResult> result) {
  if (auto* sdi = dynamic_cast<TDiaDesignResultSDI*>(result.get())) {
    result.release();
    return std::unique_ptr<TDiaDesignResultSDI>(sdi);
  }
  auto converted = std::make_unique<TDiaDesignResultSDI>();
  converted->Assign(*result);
  return converted;
}

}  // namespace

std::unique_ptr<TDiaSolutions> TDiaOptimizer::Run() {
  auto solutions = std::make_unique<TDiaSolutions>();
  const long long total = Params->NumCombinations();
  if (total == 0) return solutions;
  if (Calc == nullptr || Estimator == nullptr) {
    throw EArgumentError("The optimizer has no calculation or cost estimator");
  }
  const TDiaOptimizerParams& p = *Params;
  Reset();
  while (HasMore()) {
    std::unique_ptr<TDiaDesignResult> result = Calc->Calculate(Input.get());
    if (OnProgress && !OnProgress(*this, current_, total)) {
      throw EOptimizationCancelled("Optimization cancelled");
    }
    // A configuration the calculation gives no result for is not admissible.
    if (result && result->IsOk()) {
      const double cost = Estimator->Estimate(*Input, result.get());
      int index = 0;
      while (index < solutions->Count() && !fp::Gt(solutions->Items(index)->TotalCost, cost)) {
        ++index;
      }
      if (MaxSolutions <= 0 || index < MaxSolutions) {
        auto solution = std::make_unique<TDiaSolution>();
        solution->DeckThickness = Input->Thickness;
        solution->Result = AsSDIResult(std::move(result));
        solution->Pattern = Input->Pattern;
        solution->FrameFastener = Input->FrameFastener;
        solution->SidelapFastener = Input->SidelapFastener;
        if (p.UseSpacing) {
          solution->SidelapsPerSpan = RoundHalfEven(Input->SidelapsPerSpan);
          solution->SidelapSpacing = p.SidelapSpacing(lastIndex_);
        } else {
          solution->SidelapsPerSpan = p.SidelapCount(lastIndex_);
          solution->SidelapSpacing = Input->SidelapSpacing();
        }
        solution->TotalCost = cost;
        solutions->Insert(index, std::move(solution));
      }
      if (MaxSolutions > 0 && solutions->Count() > MaxSolutions) {
        solutions->Delete(solutions->Count() - 1);
      }
    }
    Next();
  }
  return solutions;
}

}  // namespace vzdia
