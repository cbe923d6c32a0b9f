#pragma once

// A rectangular deck area of the plan with its zones (one to five), its panel moment table
// and the inputs and results of its deflection check.
//
// Units: positions and lengths ft; SupportSpacing ft; SupportThickness, PanelWidth and the
// sidelap spacings in.; ChordArea in.^2; line loads lb/ft; deflections in.; stiffness kip/in.
//
// The zone lengths add up to the extent along the zone orientation (Length for 0, Width for 1)
// whenever the area adjusts them. The area observes its zones and its panel moment table and
// passes their notifications on with the zone or table as sender.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CatalogRecords.h"
#include "engine/DesignCodes.h"
#include "model/BxObservedObject.h"
#include "model/PanelMomentTable.h"
#include "model/Zone.h"

namespace vzdia {

class TDeck;
class TBxSDFElement;
class IProductCatalog;

class TArea : public TBxObservedObject {
 public:
  static constexpr int kMaxZones = 5;
  static constexpr double kMinZoneLength = 0.01;  // ft

  // Creates the single zone and the panel moment table with its default rows.
  explicit TArea(TDeck* deck = nullptr);
  ~TArea() override;

  TDeck* Deck() const { return deck_; }

  double PositionX() const { return positionX_; }
  double PositionY() const { return positionY_; }
  double Length() const { return length_; }
  double Width() const { return width_; }
  std::int32_t Color() const { return color_; }  // 0x00BBGGRR
  TZoneOrientation ZoneOrientation() const { return zoneOrientation_; }
  TSupportType SupportType() const { return supportType_; }
  double SupportSpacing() const { return supportSpacing_; }
  double SupportThickness() const { return supportThickness_; }
  std::int32_t SidelapsFrom() const { return sidelapsFrom_; }
  std::int32_t SidelapsTo() const { return sidelapsTo_; }
  std::int32_t SidelapsIncrement() const { return sidelapsIncrement_; }
  double SidelapSpacingFrom() const { return sidelapSpacingFrom_; }
  double SidelapSpacingTo() const { return sidelapSpacingTo_; }
  double SidelapSpacingIncrement() const { return sidelapSpacingIncrement_; }
  double ChordArea() const { return chordArea_; }
  double SeismicLineLoad() const { return seismicLineLoad_; }
  double WindLineLoad() const { return windLineLoad_; }
  TPanelType PanelType() const { return panelType_; }
  double PanelWidth() const { return panelWidth_; }
  const TDeckPanel* DeckPanel() const { return deckPanel_; }
  TPanelMomentTable& PanelMoments() { return *panelMoments_; }
  const TPanelMomentTable& PanelMoments() const { return *panelMoments_; }

  void SetPositionX(double value) { SetProperty(positionX_, value); }
  void SetPositionY(double value) { SetProperty(positionY_, value); }
  void SetColor(std::int32_t value) { SetProperty(color_, value); }
  void SetChordArea(double value) { SetProperty(chordArea_, value); }
  void SetSeismicLineLoad(double value) { SetProperty(seismicLineLoad_, value); }
  void SetWindLineLoad(double value) { SetProperty(windLineLoad_, value); }
  void SetSidelapSpacingFrom(double value) { SetProperty(sidelapSpacingFrom_, value); }
  void SetSidelapSpacingTo(double value) { SetProperty(sidelapSpacingTo_, value); }
  void SetSidelapSpacingIncrement(double value) { SetProperty(sidelapSpacingIncrement_, value); }
  // These discard the solutions of all zones when the value differs.
  void SetSupportType(TSupportType value) { SetAndResetZones(supportType_, value); }
  void SetSupportSpacing(double value) { SetAndResetZones(supportSpacing_, value); }
  void SetSupportThickness(double value) { SetAndResetZones(supportThickness_, value); }
  void SetPanelType(TPanelType value) { SetAndResetZones(panelType_, value); }
  void SetPanelWidth(double value) { SetAndResetZones(panelWidth_, value); }
  // Values of 0 or less are stored as 1.
  void SetSidelapsFrom(std::int32_t value) { SetAndResetZones(sidelapsFrom_, AtLeastOne(value)); }
  void SetSidelapsTo(std::int32_t value) { SetAndResetZones(sidelapsTo_, AtLeastOne(value)); }
  void SetSidelapsIncrement(std::int32_t value) {
    SetAndResetZones(sidelapsIncrement_, AtLeastOne(value));
  }
  // Also copies the panel's width into PanelWidth.
  void SetDeckPanel(const TDeckPanel* panel);
  // Along the zone orientation the zones share the new extent equally.
  void SetLength(double value);
  void SetWidth(double value);
  // Replaces all zones by one zone spanning the extent along the new orientation.
  void SetZoneOrientation(TZoneOrientation value);

  int ZoneCount() const { return static_cast<int>(zones_.size()); }
  TZone& Zones(int index) const { return *zones_.at(index); }
  int IndexOfZone(const TZone* zone) const;
  // The extent along the zone orientation.
  double ZoneExtent() const { return zoneOrientation_ == zoAlongLength ? length_ : width_; }
  // The side across the zones: the depth of the diaphragm beam the zones span along.
  double ZoneDepth() const { return zoneOrientation_ == zoAlongLength ? width_ : length_; }

  // Discards the solutions of every zone; one notification.
  void ResetZones();
  // Halves the zone into itself and a copy behind it; nothing with five zones.
  void SplitZone(int index);
  // Gives the zone's length to its neighbour before it (the second zone for the first);
  // nothing with one zone.
  void DeleteZone(int index);
  // Copies the zone's restriction flags and restricted values to every other zone.
  void CopyRestrictions(int index);

  // Deflection check; L the span and b the depth of the diaphragm (L = Length, b = Width for
  // zones along x, the other way round along y).
  // I = 2 A (6 b)^2 in.^4; NaN when b <= 0.
  double MomentOfInertia() const;
  // 5 w L^4 12 / (I K) in., K = 236000000 / 3; NaN when I is NaN or 0.
  double FlexuralDeflection(bool seismic) const;
  // The smallest G' of the zones that have a solution; +infinity when none has one.
  double MinStiffness() const;
  // w L^2 / (8 b G' 1000) in.; NaN unless every zone has a solution and b > 0.
  double WebDeflection(bool seismic) const;
  double TotalCost() const;

  // The deck's construction decides between steel and concrete-filled catalog lookups.
  // An area without ZONE elements gets one zone spanning its extent; EProjectFileError for
  // more than five zones, a missing PMOM or a missing DP.
  void LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  static std::int32_t AtLeastOne(std::int32_t value) { return value <= 0 ? 1 : value; }
  template <class T>
  void SetAndResetZones(T& field, T value) {
    if (field == value) return;
    field = value;
    ResetZones();
  }
  void ZoneChanged(TBxObservedObject* sender);
  void KeepZoneLengthsConsistent(int changedIndex);
  TZone& AppendZone(std::unique_ptr<TZone> zone);
  void ObserveZone(TZone& zone);
  void SetExtent(double& field, double value, TZoneOrientation orientation);
  void ReadDeckPanel(const TBxSDFElement& element, const IProductCatalog& catalog);

  TDeck* deck_;
  double positionX_ = 0;
  double positionY_ = 0;
  double length_ = 0;
  double width_ = 0;
  std::int32_t color_ = 0;
  TZoneOrientation zoneOrientation_ = zoAlongLength;
  TSupportType supportType_ = stBarJoists;
  double supportSpacing_ = 0;
  double supportThickness_ = 0;
  std::int32_t sidelapsFrom_ = 0;
  std::int32_t sidelapsTo_ = 0;
  std::int32_t sidelapsIncrement_ = 1;
  double sidelapSpacingFrom_ = 0;
  double sidelapSpacingTo_ = 0;
  double sidelapSpacingIncrement_ = 0;
  double chordArea_ = 0;
  double seismicLineLoad_ = 0;
  double windLineLoad_ = 0;
  TPanelType panelType_ = ptNestable;
  double panelWidth_ = 0;
  const TDeckPanel* deckPanel_ = nullptr;
  std::shared_ptr<TDeckPanel> userPanel_;  // a panel the project file supplied
  std::unique_ptr<TPanelMomentTable> panelMoments_;
  std::vector<std::unique_ptr<TZone>> zones_;
};

}  // namespace vzdia
