/*
 * Models a deck area as a row of zones whose lengths together always make up the zone extent,
 * adjusting the neighbouring zone whenever one zone's length changes. The area observes each zone
 * and its panel moment table through ZoneChanged, which fixes up the lengths silently and then
 * forwards a single notification. Changes to the panel, extents, orientation or moment table reset
 * every zone. The area also derives chord flexural and web deflections from its chord area, line
 * loads and the zones' design results, and reads and writes itself as an SDF element, including a
 * user-defined deck panel.
 */
#include "model/Area.h"

#include <cmath>
#include <limits>

#include "model/Deck.h"
#include "model/ModelIO.h"
#include "model/ProductCatalog.h"

namespace vzdia {

namespace {

constexpr double kFlexuralConstant = 236000000.0 / 3.0;  // E * 8/3, E = 29500 ksi in psi
constexpr double kZeroMoment = 1e-12;
constexpr std::int32_t kDefaultColor = 255;

}  // namespace

// An area always starts with one zone, and a moment table change reaches ZoneChanged like a zone
// change does.
TArea::TArea(TDeck* deck) : deck_(deck), panelMoments_(std::make_unique<TPanelMomentTable>()) {
  AppendZone(std::make_unique<TZone>(this));
  panelMoments_->AddObserver(this, BindObserverEvent<&TArea::ZoneChanged>(this));
}

TArea::~TArea() = default;

void TArea::ObserveZone(TZone& zone) {
  zone.AddObserver(this, BindObserverEvent<&TArea::ZoneChanged>(this));
}

TZone& TArea::AppendZone(std::unique_ptr<TZone> zone) {
  ObserveZone(*zone);
  zones_.push_back(std::move(zone));
  return *zones_.back();
}

// Returns -1 for null or for a zone that is not in this area, such as the moment table sender.
int TArea::IndexOfZone(const TZone* zone) const {
  for (std::size_t i = 0; i < zones_.size(); ++i) {
    if (zones_[i].get() == zone) return static_cast<int>(i);
  }
  return -1;
}

// A user panel the area owns is dropped unless it is the one being set. A null panel keeps the
// previous panel width.
void TArea::SetDeckPanel(const TDeckPanel* panel) {
  if (panel == deckPanel_) return;
  deckPanel_ = panel;
  if (userPanel_ && userPanel_.get() != panel) userPanel_.reset();
  if (panel != nullptr) panelWidth_ = panel->Width;
  ResetZones();
}

// Changing the extent that zones run along resets every zone to an equal share; for example,
// length 120 with 3 zones gives 40 each. The other extent leaves the zone lengths alone.
void TArea::SetExtent(double& field, double value, TZoneOrientation orientation) {
  if (field == value) return;
  field = value;
  if (zoneOrientation_ == orientation) {
    const double share = value / static_cast<double>(zones_.size());
    for (auto& zone : zones_) zone->length_ = share;
  }
  ResetZones();
}

void TArea::SetLength(double value) {
  SetExtent(length_, value, zoAlongLength);
}

void TArea::SetWidth(double value) {
  SetExtent(width_, value, zoAlongWidth);
}

void TArea::SetZoneOrientation(TZoneOrientation value) {
  if (value == zoneOrientation_) return;
  zoneOrientation_ = value;
  // A new orientation replaces all zones with a single zone spanning the new extent.
  zones_.clear();
  AppendZone(std::make_unique<TZone>(this)).length_ = ZoneExtent();
  ResetZones();
}

void TArea::ResetZones() {
  TBxUpdateScope update(*this);
  for (auto& zone : zones_) zone->Reset();
}

// Inside the silent scope, length fixes made to other zones raise no notifications of their own,
// so observers get exactly one notification, carrying the original sender.
void TArea::ZoneChanged(TBxObservedObject* sender) {
  if (!NotificationsEnabled()) return;
  {
    TBxSilentScope silence(*this);
    const int index = IndexOfZone(dynamic_cast<TZone*>(sender));
    if (index >= 0) KeepZoneLengthsConsistent(index);
    if (sender == panelMoments_.get()) ResetZones();
  }
  ObserverList().Notify(sender);
}

// Only the changed zone and one neighbour (the next zone, or the previous one for the last zone)
// are adjusted, so the sum returns to the extent. For example, extent 100, lengths 30, 30, 40, and
// zone 0 set to 50: the sum is 120, so zone 1 drops to 10. If the neighbour falls below
// kMinZoneLength, it is held at the minimum and the changed zone takes the rest of the pair's
// total.
void TArea::KeepZoneLengthsConsistent(int changedIndex) {
  const double extent = ZoneExtent();
  // A single zone always spans the whole extent, whatever length was set.
  if (zones_.size() == 1) {
    zones_[0]->length_ = extent;
    return;
  }
  TZone& changed = *zones_[changedIndex];
  if (changed.length_ <= kMinZoneLength) changed.length_ = kMinZoneLength;
  double sum = 0;
  for (const auto& zone : zones_) sum += zone->length_;
  const bool isLast = changedIndex == ZoneCount() - 1;
  TZone& neighbour = *zones_[isLast ? changedIndex - 1 : changedIndex + 1];
  if (sum < extent) {
    neighbour.length_ += extent - sum;
  } else if (sum > extent) {
    neighbour.length_ -= sum - extent;
    if (neighbour.length_ < kMinZoneLength) {
      changed.length_ = neighbour.length_ + changed.length_ - kMinZoneLength;
      neighbour.length_ = kMinZoneLength;
    }
  }
}

// Does nothing at kMaxZones. at() rejects an index out of range before anything changes. The clone
// goes right after the original, and both get half its length; for example, 40 gives 20 and 20.
void TArea::SplitZone(int index) {
  if (ZoneCount() >= kMaxZones) return;
  TZone& zone = *zones_.at(index);
  TBxUpdateScope update(*this);
  auto copy = zone.Clone();
  ObserveZone(*copy);
  zones_.insert(zones_.begin() + index + 1, std::move(copy));
  // Halved only once the new zone is in place, so that a failed insertion changes nothing.
  zones_[index + 1]->length_ = zone.length_ / 2;
  zone.length_ = zones_[index + 1]->length_;
}

// The last zone is never deleted. The removed length goes to the previous zone, or to the next one
// when deleting zone 0; for example, 20, 30, 50 with zone 0 deleted becomes 50, 50.
void TArea::DeleteZone(int index) {
  if (ZoneCount() <= 1) return;
  TZone& zone = *zones_.at(index);
  TBxUpdateScope update(*this);
  TZone& receiver = *zones_[index == 0 ? 1 : index - 1];
  receiver.length_ += zone.length_;
  zones_.erase(zones_.begin() + index);
}

// Each other zone takes the source's fix flags, and takes the source's value only where that value
// is fixed. Deck thickness is written directly to the field, not through a setter.
void TArea::CopyRestrictions(int index) {
  const TZone& source = *zones_.at(index);
  TBxUpdateScope update(*this);
  for (auto& zone : zones_) {
    if (zone.get() == &source) continue;
    TZone& target = *zone;
    target.SetFixDeckThickness(source.FixDeckThickness());
    target.SetFixPattern(source.FixPattern());
    target.SetFixFrameFastener(source.FixFrameFastener());
    target.SetFixSidelapCount(source.FixSidelapCount());
    target.SetFixSidelapFastener(source.FixSidelapFastener());
    target.SetFixSidelapSpacing(source.FixSidelapSpacing());
    if (source.FixDeckThickness()) target.deckThickness_ = source.DeckThickness();
    if (source.FixPattern()) target.SetPattern(source.Pattern());
    if (source.FixFrameFastener()) target.SetFrameFastener(source.FrameFastener());
    if (source.FixSidelapCount()) target.SetSidelapsPerSpan(source.SidelapsPerSpan());
    if (source.FixSidelapFastener()) target.SetSidelapFastener(source.SidelapFastener());
    if (source.FixSidelapSpacing()) target.SetSidelapSpacing(source.SidelapSpacing());
  }
}

// The depth is the extent across the span. Six times a depth in feet is half the depth in inches,
// so the result is 2·A·(d/2)² for the two chords; for example, depth 10 and chord area 2 give 2 ×
// 2 × 60² = 14400.
double TArea::MomentOfInertia() const {
  const double depth = zoneOrientation_ == zoAlongLength ? width_ : length_;
  if (depth <= 0) return std::numeric_limits<double>::quiet_NaN();
  const double halfDepthInches = 6 * depth;
  return 2 * chordArea_ * halfDepthInches * halfDepthInches;
}

// This equals 5wL⁴/(384EI) with w per foot and L in feet converted to inches, since 12 / (8/3) =
// 4.5 = 1728 / 384. It gives NaN when the inertia is NaN or effectively zero.
double TArea::FlexuralDeflection(bool seismic) const {
  const double inertia = MomentOfInertia();
  if (std::isnan(inertia) || std::fabs(inertia) <= kZeroMoment) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double span = zoneOrientation_ == zoAlongLength ? length_ : width_;
  const double load = seismic ? seismicLineLoad_ : windLineLoad_;
  return 5 * load * std::pow(span, 4) * 12 / (inertia * kFlexuralConstant);
}

// Returns +infinity when no zone has a solution with a design result.
double TArea::MinStiffness() const {
  double minimum = std::numeric_limits<double>::infinity();
  for (const auto& zone : zones_) {
    if (zone->HasSolution() && zone->DesignResult() != nullptr) {
      minimum = std::min(minimum, zone->DesignResult()->G);
    }
  }
  return minimum;
}

// Gives NaN unless every zone has a solved design result and the depth is positive; it then uses
// the smallest G of all zones.
double TArea::WebDeflection(bool seismic) const {
  const double depth = zoneOrientation_ == zoAlongLength ? width_ : length_;
  for (const auto& zone : zones_) {
    if (!zone->HasSolution() || zone->DesignResult() == nullptr) {
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  if (depth <= 0) return std::numeric_limits<double>::quiet_NaN();
  const double span = zoneOrientation_ == zoAlongLength ? length_ : width_;
  const double load = seismic ? seismicLineLoad_ : windLineLoad_;
  return load * span * span / (8 * depth * MinStiffness() * 1000);
}

double TArea::TotalCost() const {
  double total = 0;
  for (const auto& zone : zones_) total += zone->TotalCost();
  return total;
}

// Without a UDDP attribute nothing is set, so the panel stays as the caller left it. UDDP true
// builds an owned user panel from the DP element. Otherwise DPID is looked up in the composite
// catalog for concrete-filled decks and in the steel catalog for all others.
void TArea::ReadDeckPanel(const TBxSDFElement& element, const IProductCatalog& catalog) {
  if (element.FindAttribute("UDDP") == nullptr) return;
  if (element.ReadBoolean("UDDP", false)) {
    const TBxSDFElement& data = RequireElement(element, "DP");
    auto panel = std::make_shared<TDeckPanel>();
    panel->ID = static_cast<std::int32_t>(data.ReadInteger("ID", 0));
    panel->PanelType = ReadText(data, "NAME");
    panel->CorrPitch = data.ReadFloat("CP", 0);
    panel->Depth = data.ReadFloat("DEP", 0);
    panel->Dim_E = data.ReadFloat("E", 0);
    panel->Dim_F = data.ReadFloat("F", 0);
    panel->Dim_G = data.ReadFloat("G", 0);
    panel->Dim_W = data.ReadFloat("W", 0);
    panel->s = data.ReadFloat("FLTW", 0);
    panel->MaxSpan = data.ReadFloat("MAXS", 0);
    // Any PTYP value other than 1 reads as 0.
    panel->PanelKind = data.ReadInteger("PTYP", 0) == 1 ? 1 : 0;
    panel->Equation_Id = static_cast<std::int32_t>(data.ReadInteger("SMEQ", 0));
    panel->F_uLimit = data.ReadFloat("FU", 0);
    panel->Width = data.ReadFloat("WID", 0);
    panel->F_yLimit = data.ReadFloat("FY", 0);
    userPanel_ = std::move(panel);
    deckPanel_ = userPanel_.get();
    return;
  }
  const auto id = static_cast<std::int32_t>(element.ReadInteger("DPID", 0));
  const bool filled = deck_ != nullptr && deck_->Construction() == dcConcreteFilled;
  deckPanel_ = filled ? catalog.GetCompositePanel(id) : catalog.GetSteelPanel(id);
}

void TArea::LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog) {
  // Clears the panel and zones first, so nothing from the previous state survives a partial load.
  TBxUpdateScope update(*this);
  deckPanel_ = nullptr;
  userPanel_.reset();
  zones_.clear();
  positionX_ = element.ReadFloat("PX", 0);
  positionY_ = element.ReadFloat("PY", 0);
  length_ = element.ReadFloat("LX", 0);
  width_ = element.ReadFloat("LY", 0);
  color_ = static_cast<std::int32_t>(element.ReadInteger("COL", kDefaultColor));
  zoneOrientation_ = ReadCode(element, "ZDIR", kMaxZoneOrientation, zoneOrientation_);
  supportType_ = ReadCode(element, "SCTY", kMaxSupportType, supportType_);
  panelType_ = ReadCode(element, "PTYP", kMaxPanelType, panelType_);
  supportSpacing_ = element.ReadFloat("SCSP", 0);
  supportThickness_ = element.ReadFloat("SCTH", 0);
  sidelapSpacingFrom_ = element.ReadFloat("SLSF", 0);
  sidelapSpacingTo_ = element.ReadFloat("SLST", 0);
  sidelapSpacingIncrement_ = element.ReadFloat("SLSI", 0);
  chordArea_ = element.ReadFloat("DFAA", 0);
  seismicLineLoad_ = element.ReadFloat("DFSL", 0);
  windLineLoad_ = element.ReadFloat("DFWL", 0);
  panelWidth_ = element.ReadFloat("PWID", 0);
  sidelapsFrom_ = static_cast<std::int32_t>(element.ReadInteger("NSLF", 0));
  sidelapsTo_ = static_cast<std::int32_t>(element.ReadInteger("NSLT", 0));
  sidelapsIncrement_ = static_cast<std::int32_t>(element.ReadInteger("NSLI", 0));
  ReadDeckPanel(element, catalog);
  panelMoments_->LoadFromElement(RequireElement(element, "PMOM"));
  const TBxSDFElementList zoneElements = element.FindElements("ZONE");
  // The count is checked before any zone is built, so an oversized file adds no zones.
  if (zoneElements.Count() > kMaxZones) throw EProjectFileError("Too many zones in an area");
  for (const TBxSDFElement* zoneElement : zoneElements) {
    auto zone = std::make_unique<TZone>(this);
    zone->LoadFromElement(*zoneElement, catalog);
    AppendZone(std::move(zone));
  }
  // The area keeps at least one zone: a file without zones gets one spanning the area.
  if (zones_.empty()) AppendZone(std::make_unique<TZone>(this)).length_ = ZoneExtent();
}

// Panels with an ID of 0 or below are written in full under DP with UDDP true; catalog panels are
// written only as DPID. With no panel, neither attribute is written, and ReadDeckPanel reads that
// back as no panel.
void TArea::SaveToElement(TBxSDFElement& element) const {
  TBxSDFDouble::AddTo(element, "PX", positionX_);
  TBxSDFDouble::AddTo(element, "PY", positionY_);
  TBxSDFDouble::AddTo(element, "LX", length_);
  TBxSDFDouble::AddTo(element, "LY", width_);
  TBxSDFLongint::AddTo(element, "COL", color_);
  TBxSDFByte::AddTo(element, "ZDIR", zoneOrientation_);
  TBxSDFByte::AddTo(element, "SCTY", supportType_);
  TBxSDFDouble::AddTo(element, "SCSP", supportSpacing_);
  TBxSDFDouble::AddTo(element, "SCTH", supportThickness_);
  TBxSDFLongint::AddTo(element, "NSLF", sidelapsFrom_);
  TBxSDFLongint::AddTo(element, "NSLT", sidelapsTo_);
  TBxSDFLongint::AddTo(element, "NSLI", sidelapsIncrement_);
  TBxSDFDouble::AddTo(element, "SLSF", sidelapSpacingFrom_);
  TBxSDFDouble::AddTo(element, "SLST", sidelapSpacingTo_);
  TBxSDFDouble::AddTo(element, "SLSI", sidelapSpacingIncrement_);
  TBxSDFDouble::AddTo(element, "DFAA", chordArea_);
  TBxSDFDouble::AddTo(element, "DFSL", seismicLineLoad_);
  TBxSDFDouble::AddTo(element, "DFWL", windLineLoad_);
  TBxSDFByte::AddTo(element, "PTYP", panelType_);
  TBxSDFDouble::AddTo(element, "PWID", panelWidth_);
  if (deckPanel_ != nullptr) {
    if (deckPanel_->ID <= 0) {
      TBxSDFBoolean::AddTo(element, "UDDP", true);
      auto& data = element.AddElement("DP");
      TBxSDFLongint::AddTo(data, "ID", deckPanel_->ID);
      WriteText(data, "NAME", deckPanel_->PanelType);
      TBxSDFDouble::AddTo(data, "CP", deckPanel_->CorrPitch);
      TBxSDFDouble::AddTo(data, "DEP", deckPanel_->Depth);
      TBxSDFDouble::AddTo(data, "E", deckPanel_->Dim_E);
      TBxSDFDouble::AddTo(data, "F", deckPanel_->Dim_F);
      TBxSDFDouble::AddTo(data, "G", deckPanel_->Dim_G);
      TBxSDFDouble::AddTo(data, "W", deckPanel_->Dim_W);
      TBxSDFDouble::AddTo(data, "FLTW", deckPanel_->s);
      TBxSDFDouble::AddTo(data, "MAXS", deckPanel_->MaxSpan);
      TBxSDFByte::AddTo(data, "PTYP", deckPanel_->PanelKind == 1 ? 1 : 0);
      TBxSDFLongint::AddTo(data, "SMEQ", deckPanel_->Equation_Id);
      TBxSDFDouble::AddTo(data, "FU", deckPanel_->F_uLimit);
      TBxSDFDouble::AddTo(data, "WID", deckPanel_->Width);
      TBxSDFDouble::AddTo(data, "FY", deckPanel_->F_yLimit);
    } else {
      TBxSDFBoolean::AddTo(element, "UDDP", false);
      TBxSDFLongint::AddTo(element, "DPID", deckPanel_->ID);
    }
  }
  panelMoments_->SaveToElement(element.AddElement("PMOM"));
  for (const auto& zone : zones_) zone->SaveToElement(element.AddElement("ZONE"));
}

}  // namespace vzdia
