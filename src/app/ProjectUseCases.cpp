/*
 * Carries out project-level edits: creating a new project with defaults, checking, adding,
 * redefining, deleting and moving areas, and reading or writing the text fields of the project,
 * its order and the order's two addresses. Lengths from the editor arrive in display units and go
 * through ToFeet before they reach the model. NewProject, AddArea and DeleteAreas hold a
 * TBxUpdateScope across their changes. AddArea runs CheckAreaRequest and the capacity checks
 * before it touches the deck; each new area is split into zones and then gets
 * ApplyNewAreaDefaults.
 */
#include "app/ProjectUseCases.h"

#include <chrono>
#include <ctime>

#include "app/DisplayUnits.h"
#include "app/EditorLimits.h"
#include "engine/Exceptions.h"

namespace vzdia {

namespace {

// Converts a plan length typed in imperial or metric display units into the model's value through
// TDisplayUnits.
double ToFeet(double displayLength, bool imperial) {
  return TDisplayUnits(imperial).PlanLength().ToModel(displayLength);
}

// Three zones: the single zone split, then the second one split again.
void SplitIntoThreeZones(TArea& area) {
  area.SplitZone(0);
  area.SplitZone(1);
}

}  // namespace

// Concrete-filled decks get the default composite panel with moments reset to their defaults; any
// other construction gets the default steel panel, with moments loaded from the design data for
// that panel ID.
void ApplyDefaultPanel(TArea& area, TDeckConstruction construction, const IDesignData& data) {
  if (construction == dcConcreteFilled) {
    area.SetDeckPanel(data.Catalog().GetCompositePanel(kDefaultFilledPanelId));
    area.PanelMoments().ResetDefaults();
  } else {
    area.SetDeckPanel(data.Catalog().GetSteelPanel(kDefaultSteelPanelId));
    data.LoadPanelMoments(kDefaultSteelPanelId, area.PanelMoments());
  }
}

// An area without a deck is treated as steel deck. Imperial defaults are set directly, while
// metric ones are round millimetre values converted to the model (1200 mm spacing, 6 mm thickness,
// 75 to 900 mm by 75). A metric area thus keeps round metric defaults. The sidelap count range of
// 1 to 10 by 1 is the same in both systems.
void ApplyNewAreaDefaults(TArea& area, const IDesignData& data, bool imperial) {
  const TDeck* deck = area.Deck();
  ApplyDefaultPanel(area, deck ? deck->Construction() : dcSteelDeck, data);
  const TDisplayUnits units(imperial);
  if (imperial) {
    area.SetSupportSpacing(4);
    area.SetSupportThickness(0.25);
    area.SetSidelapSpacingFrom(3);
    area.SetSidelapSpacingTo(36);
    area.SetSidelapSpacingIncrement(3);
  } else {
    area.SetSupportSpacing(units.SupportSpacing().ToModel(1200));
    area.SetSupportThickness(units.Thickness().ToModel(6));
    area.SetSidelapSpacingFrom(units.SidelapSpacing().ToModel(75));
    area.SetSidelapSpacingTo(units.SidelapSpacing().ToModel(900));
    area.SetSidelapSpacingIncrement(units.SidelapSpacing().ToModel(75));
  }
  area.SetSidelapsFrom(1);
  area.SetSidelapsTo(10);
  area.SetSidelapsIncrement(1);
}

std::unique_ptr<TDiaProject> NewProject(const IDesignData& data, bool imperial, double date) {
  auto project = std::make_unique<TDiaProject>();
  // The update scope is held for the whole construction, so the settings, deck and area changes
  // below are made as one update.
  TBxUpdateScope update(*project);
  project->SetDate(date);
  TDesignSettings& settings = project->DesignSettings();
  settings.SetRelevantLoads(ltWind);
  settings.SetDesignMethod(dmASD);
  settings.SetZipCode("103");
  settings.SetState("NY");
  settings.SetCity("STATEN ISLAND");
  settings.SetSidelapsBySpacing(true);

  TDeck& deck = project->Deck();
  deck.SetConstruction(dcSteelDeck);
  deck.SetFillStrength(125);
  deck.SetFillThickness(imperial ? 2.5 : TDisplayUnits(false).Thickness().ToModel(75));
  // A metric project gets a 60 by 30 area in display units, converted; an imperial one gets 200 by
  // 100.
  const double length = imperial ? 200 : ToFeet(60, false);
  const double width = imperial ? 100 : ToFeet(30, false);
  TArea& area = deck.Areas(deck.AddArea(kColorRed, length, width, 0, 0));
  ApplyNewAreaDefaults(area, data, imperial);
  SplitIntoThreeZones(area);
  return project;
}

bool CanAddArea(const TDiaProject& project) {
  return project.Deck().AreaCount() < kMaxAreas;
}

// The contained template adds three areas, so at least three free slots are needed: 3 left passes,
// 2 left fails.
bool ContainedTemplateAllowed(const TDiaProject& project) {
  return kMaxAreas - project.Deck().AreaCount() > 2;
}

std::string ValidateAreaRequest(const TAreaRequest& request) {
  return CheckAreaRequest(request).MessageKey;
}

// Returns the first failing check with its message key and field; an empty result means the
// request is valid. Inner sizes are checked only for the contained template, and inner must be
// strictly smaller than outer: length 10 with inner length 10 fails on InnerLength.
TAreaRequestCheck CheckAreaRequest(const TAreaRequest& request) {
  using F = TAreaRequestField;
  if (request.Length == 0) return {"G_AreaEdDlg_Msg_LwGtZero", F::Length};
  if (request.Width == 0) return {"G_AreaEdDlg_Msg_LwGtZero", F::Width};
  if (request.Template != TAreaTemplate::Contained) return {};
  if (request.InnerLength == 0) return {"G_AreaEdDlg_Msg_LwInnerGtZero", F::InnerLength};
  if (request.InnerWidth == 0) return {"G_AreaEdDlg_Msg_LwInnerGtZero", F::InnerWidth};
  if (!(request.Length > request.InnerLength)) {
    return {"G_AreaEdDlg_Msg_LInnerStLOuter", F::InnerLength};
  }
  if (!(request.Width > request.InnerWidth)) {
    return {"G_AreaEdDlg_Msg_WInnerStWOuter", F::InnerWidth};
  }
  return {};
}

std::vector<int> AddArea(TDiaProject& project, const TAreaRequest& request, const IDesignData& data,
                         bool imperial) {
  // Both checks throw before any change is made to the deck.
  const std::string failure = ValidateAreaRequest(request);
  if (!failure.empty()) throw EArgumentError(failure);
  const bool contained = request.Template == TAreaTemplate::Contained;
  if (contained ? !ContainedTemplateAllowed(project) : !CanAddArea(project)) {
    throw EArgumentError("No more areas fit on the deck");
  }
  const double length = ToFeet(request.Length, imperial);
  const double width = ToFeet(request.Width, imperial);
  const double x = ToFeet(request.X, imperial);
  const double y = ToFeet(request.Y, imperial);
  TDeck& deck = project.Deck();
  TBxUpdateScope update(deck);
  std::vector<int> added;
  if (!contained) {
    added.push_back(deck.AddArea(request.Color, length, width, x, y));
    TArea& area = deck.Areas(added.back());
    SplitIntoThreeZones(area);
    // The area is split first so that the zone lengths below have three zones to act on; defaults
    // are applied after the split.
    const std::vector<double> zones = SplitEvenly(length, 3);
    area.Zones(0).SetLength(zones[0]);
    area.Zones(1).SetLength(zones[1]);
    ApplyNewAreaDefaults(area, data, imperial);
    return added;
  }
  const double innerLength = ToFeet(request.InnerLength, imperial);
  const double innerWidth = ToFeet(request.InnerWidth, imperial);
  // The contained template stacks three full-length areas along y: strip, inner, strip. For
  // example, width 100 with inner width 60 gives strips of 20 at y, y+20 and y+80.
  const double strip = (width - innerWidth) / 2;
  added.push_back(deck.AddArea(request.Color, length, strip, x, y));
  added.push_back(deck.AddArea(request.Color, length, innerWidth, x, y + strip));
  added.push_back(deck.AddArea(request.Color, length, strip, x, y + strip + innerWidth));
  TArea& middle = deck.Areas(added[1]);
  SplitIntoThreeZones(middle);
  // The middle area's outer zones get the end length, e.g. length 200 with inner length 120 gives
  // 40 each.
  const double end = (length - innerLength) / 2;
  middle.Zones(0).SetLength(end);
  middle.Zones(2).SetLength(end);
  for (int index : added) ApplyNewAreaDefaults(deck.Areas(index), data, imperial);
  return added;
}

// Does no checks and opens no update scope; sizes and position are converted from display units,
// and the colour is stored as given.
void RedefineArea(TArea& area, const TAreaRequest& request, bool imperial) {
  area.SetLength(ToFeet(request.Length, imperial));
  area.SetWidth(ToFeet(request.Width, imperial));
  area.SetPositionX(ToFeet(request.X, imperial));
  area.SetPositionY(ToFeet(request.Y, imperial));
  area.SetColor(request.Color);
}

void DeleteAreas(TDiaProject& project, const std::vector<TArea*>& areas) {
  DeleteAreas(project.Deck(), areas);
}

// A pointer that is not found on this deck is skipped.
void DeleteAreas(TDeck& deck, const std::vector<TArea*>& areas) {
  TBxUpdateScope update(deck);
  for (TArea* area : areas) {
    if (deck.IndexOfArea(area) >= 0) deck.DeleteArea(area);
  }
}

// Positions are stored as given, with no unit conversion. Null areas and areas not on this deck
// are skipped.
void MoveAreas(TDeck& deck, const std::vector<TAreaMove>& moves) {
  for (const TAreaMove& move : moves) {
    if (move.Area == nullptr || deck.IndexOfArea(move.Area) < 0) continue;
    move.Area->SetPositionX(move.X);
    move.Area->SetPositionY(move.Y);
  }
}

// The int field is cast to the field enum of the chosen owner, so it must be a value of that
// owner's enum. An owner outside the switch gives an empty string.
std::string ProjectText(const TDiaProject& project, TProjectTextOwner owner, int field) {
  const TPurchaseOrderData& order = project.PurchaseOrder();
  switch (owner) {
    case TProjectTextOwner::Project:
      return project.Text(static_cast<TDiaProject::Field>(field));
    case TProjectTextOwner::Order:
      return order.Text(static_cast<TPurchaseOrderData::Field>(field));
    case TProjectTextOwner::Billing:
      return order.BillingAddress().Text(static_cast<TAddress::Field>(field));
    case TProjectTextOwner::Shipping:
      return order.ShippingAddress().Text(static_cast<TAddress::Field>(field));
  }
  return {};
}

void SetProjectText(TDiaProject& project, TProjectTextOwner owner, int field,
                    const std::string& value) {
  TPurchaseOrderData& order = project.PurchaseOrder();
  // An owner outside the switch changes nothing.
  switch (owner) {
    case TProjectTextOwner::Project:
      project.SetText(static_cast<TDiaProject::Field>(field), value);
      break;
    case TProjectTextOwner::Order:
      order.SetText(static_cast<TPurchaseOrderData::Field>(field), value);
      break;
    case TProjectTextOwner::Billing:
      order.BillingAddress().SetText(static_cast<TAddress::Field>(field), value);
      break;
    case TProjectTextOwner::Shipping:
      order.ShippingAddress().SetText(static_cast<TAddress::Field>(field), value);
      break;
  }
}

void SetProjectDate(TDiaProject& project, double date) {
  project.SetDate(date);
}

}  // namespace vzdia
