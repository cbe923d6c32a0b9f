/*
 * Copies catalog records through Clone and Assign pairs and maps sheet gauges to nominal thickness
 * and back. Each Clone creates an empty object of its own class and lets the virtual Assign fill
 * it. The fastener kinds copy the base fields first and their own fields only when the source is
 * the same kind. Thickness lookup tests against a table of gauge ranges built once, on the first
 * call, by stepping between neighbouring doubles.
 */
#include "engine/CatalogRecords.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/FloatOps.h"
#include "engine/Vectors.h"

namespace vzdia {

namespace {

// A gauge and its nominal thickness in inches, held in long double so the ranges below are
// measured against the table value rather than its double rounding.
struct GaugeThickness {
  int gauge;
  long double thickness;
};

// Ordered by gauge; ThicknessToGauge returns the first range in this order that holds the
// thickness.
constexpr std::array<GaugeThickness, 7> kGauges{{{16, 0.0598L},
                                                 {18, 0.0474L},
                                                 {20, 0.0358L},
                                                 {22, 0.0295L},
                                                 {24, 0.0239L},
                                                 {26, 0.0179L},
                                                 {28, 0.0149L}}};

}  // namespace

std::unique_ptr<TDeckPanel> TDeckPanel::Clone() const {
  auto copy = std::make_unique<TDeckPanel>();
  copy->Assign(*this);
  return copy;
}

// Copies field by field. A field added to the class stays at its default in every clone until it
// is listed here.
void TDeckPanel::Assign(const TDeckPanel& source) {
  ID = source.ID;
  PanelType = source.PanelType;
  CorrPitch = source.CorrPitch;
  Depth = source.Depth;
  Dim_E = source.Dim_E;
  Dim_F = source.Dim_F;
  Dim_G = source.Dim_G;
  Dim_W = source.Dim_W;
  s = source.s;
  MaxSpan = source.MaxSpan;
  PanelKind = source.PanelKind;
  Equation_Id = source.Equation_Id;
  F_uLimit = source.F_uLimit;
  UseTriServicesBuckling = source.UseTriServicesBuckling;
  Width = source.Width;
  F_yLimit = source.F_yLimit;
}

// Linear search of the table; a gauge not listed, such as 17, gives NaN.
double TDeckPanel::GaugeToThickness(int gauge) {
  for (const auto& g : kGauges) {
    if (g.gauge == gauge) return static_cast<double>(g.thickness);
  }
  return std::nan("");
}

namespace {

// Tolerance passed to SameValue for every gauge comparison.
constexpr long double kGaugeResolution = 1e-16L;

// The doubles lo ... hi that equal the gauge's thickness by the gauge rule. Equality within a
// fixed tolerance holds for one unbroken run of doubles, found by stepping out from the nearest.
struct GaugeRange {
  int gauge;
  double lo, hi;
};

std::array<GaugeRange, kGauges.size()> MakeGaugeRanges() {
  std::array<GaugeRange, kGauges.size()> ranges{};
  for (std::size_t i = 0; i < kGauges.size(); ++i) {
    const auto& g = kGauges[i];
    const double nearest = static_cast<double>(g.thickness);
    double lo = nearest, hi = nearest;
    // Steps toward zero one double at a time while the next one still matches the long double
    // thickness, stopping at the first that does not.
    while (SameValue(std::nextafter(lo, 0.0), g.thickness, 0, kGaugeResolution)) {
      lo = std::nextafter(lo, 0.0);
    }
    // Steps upward; 1.0 only sets the direction, since it lies above every thickness in the table.
    while (SameValue(std::nextafter(hi, 1.0), g.thickness, 0, kGaugeResolution)) {
      hi = std::nextafter(hi, 1.0);
    }
    ranges[i] = {g.gauge, lo, hi};
  }
  return ranges;
}

}  // namespace

int TDeckPanel::ThicknessToGauge(double thickness) {
  // Built on the first call and reused by every later one.
  static const auto ranges = MakeGaugeRanges();
  // NaN would fail every range test, so it is handed to fp::ThrowInvalidOp rather than falling
  // through to the search.
  if (std::isnan(thickness)) fp::ThrowInvalidOp();
  for (const auto& range : ranges) {
    if (thickness >= range.lo && thickness <= range.hi) return range.gauge;
  }
  // The thickness lies outside every gauge's range.
  return -1;
}

std::unique_ptr<TFastener> TFastener::Clone() const {
  auto copy = std::make_unique<TFastener>();
  copy->Assign(*this);
  return copy;
}

void TFastener::Assign(const TFastener& source) {
  ID = source.ID;
  Name = source.Name;
  d = source.d;
  min_thick = source.min_thick;
  max_thick = source.max_thick;
  EqFastStrength_ID = source.EqFastStrength_ID;
  EqFlexFactor_ID = source.EqFlexFactor_ID;
  Used_for_Opti = source.Used_for_Opti;
}

std::unique_ptr<TFastener> TFrameFastener::Clone() const {
  auto copy = std::make_unique<TFrameFastener>();
  copy->Assign(*this);
  return copy;
}

void TFrameFastener::Assign(const TFastener& source) {
  TFastener::Assign(source);
  const auto* frame = dynamic_cast<const TFrameFastener*>(&source);
  // A plain TFastener source leaves the frame fields untouched, so in a clone they keep their
  // defaults. restrictedPanels_ is never copied, so a clone allows every panel.
  if (frame == nullptr) return;
  IsWeld = frame->IsWeld;
  d_h = frame->d_h;
  d_w = frame->d_w;
  min_sup_thick = frame->min_sup_thick;
  max_sup_thick = frame->max_sup_thick;
  min_sup_thickMM = frame->min_sup_thickMM;
  max_sup_thickMM = frame->max_sup_thickMM;
  EqNomTensileRes_ID = frame->EqNomTensileRes_ID;
}

bool TFrameFastener::IsAllowedOnPanel(const TDeckPanel* panel) const {
  // Allowed unless this exact pointer was added; an equal copy of a restricted panel at another
  // address is allowed.
  return std::find(restrictedPanels_.begin(), restrictedPanels_.end(), panel) ==
         restrictedPanels_.end();
}

std::unique_ptr<TFastener> TSidelapFastener::Clone() const {
  auto copy = std::make_unique<TSidelapFastener>();
  copy->Assign(*this);
  return copy;
}

void TSidelapFastener::Assign(const TFastener& source) {
  TFastener::Assign(source);
  const auto* sidelap = dynamic_cast<const TSidelapFastener*>(&source);
  // A source that is not a sidelap fastener leaves Interlocking, Nestable and the gauge bounds as
  // they were.
  if (sidelap == nullptr) return;
  Interlocking = sidelap->Interlocking;
  Nestable = sidelap->Nestable;
  FromGauge = sidelap->FromGauge;
  ToGauge = sidelap->ToGauge;
}

std::unique_ptr<TFastenerPattern> TFastenerPattern::Clone() const {
  auto copy = std::make_unique<TFastenerPattern>();
  copy->Assign(*this);
  return copy;
}

// Copies every field of the pattern; a new field must be added here for Clone to carry it.
void TFastenerPattern::Assign(const TFastenerPattern& source) {
  ID = source.ID;
  Panel_ID = source.Panel_ID;
  Pattern = source.Pattern;
  PatternMM = source.PatternMM;
  PanelWidth = source.PanelWidth;
  NumFasteners = source.NumFasteners;
  XEW_alph1 = source.XEW_alph1;
  XPW_alph2 = source.XPW_alph2;
  XEW_2 = source.XEW_2;
  XPW_2 = source.XPW_2;
  N = source.N;
  A = source.A;
  k_nail_screw = source.k_nail_screw;
  k_weld = source.k_weld;
  EqWarpingConst_ID = source.EqWarpingConst_ID;
}

// Same copy as Clone, but typed, so callers need no downcast.
std::unique_ptr<TFrameFastener> CloneFrameFastener(const TFrameFastener& source) {
  auto copy = std::make_unique<TFrameFastener>();
  copy->Assign(source);
  return copy;
}

std::unique_ptr<TSidelapFastener> CloneSidelapFastener(const TSidelapFastener& source) {
  auto copy = std::make_unique<TSidelapFastener>();
  copy->Assign(source);
  return copy;
}

}  // namespace vzdia
