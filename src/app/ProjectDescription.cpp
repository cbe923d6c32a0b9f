/*
 * Reads a JSON project description into a new project and writes a project back out as ordered
 * JSON, using the same keys and word lists both ways. Reading goes from the root to the texts,
 * purchase order, settings and deck, then to each area with its zones and their fixes. Each object
 * node is checked with ExpectObject against the keys that part reads, and each error goes through
 * the offending node's Fail. TQuantities converts values between the description's unit system and
 * model units. The deck's construction is read before any area because panels, patterns and uplift
 * depend on it.
 */
#include "app/ProjectDescription.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <span>

#include "app/DisplayUnits.h"
#include "app/JsonOutput.h"
#include "app/JsonReader.h"
#include "app/EditorLimits.h"
#include "app/ProjectUseCases.h"

namespace vzdia {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Word lists of the enumerations, by value.
constexpr std::array<const char*, 3> kDesignMethods = {"LRFD", "ASD", "LSD"};
// A word's position is its enumeration value. Writing indexes these lists with the stored value,
// so reordering a list changes what existing descriptions mean.
constexpr std::array<const char*, 3> kLoadTypes = {"seismic", "wind", "other"};
constexpr std::array<const char*, 3> kJobSizes = {"small", "medium", "large"};
constexpr std::array<const char*, 3> kLaborTypes = {"average", "open shop", "union shop"};
constexpr std::array<const char*, 2> kConstructions = {"steel deck", "concrete-filled deck"};
constexpr std::array<const char*, 4> kFillMaterials = {"Type I insulating", "Type II insulating",
                                                       "lightweight", "normal weight"};
constexpr std::array<const char*, 2> kOrientations = {"x", "y"};
constexpr std::array<const char*, 2> kSupports = {"bar joists", "structural steel"};
constexpr std::array<const char*, 2> kPanelTypes = {"nestable", "interlocking"};

struct TProjectTextKey {
  const char* key;
  TDiaProject::Field field;
};
// One table serves both ReadTexts and DescribeTexts, so the keys read and the keys written cannot
// drift apart.
constexpr TProjectTextKey kProjectTexts[] = {
    {"projectTitle", TDiaProject::Field::ProjectTitle},
    {"projectNumber", TDiaProject::Field::ProjectNumber},
    {"company", TDiaProject::Field::Company},
    {"contact", TDiaProject::Field::Contact},
    {"address", TDiaProject::Field::Address},
    {"phone", TDiaProject::Field::Phone},
    {"fax", TDiaProject::Field::Fax},
    {"email", TDiaProject::Field::EMail},
    {"contractNumber", TDiaProject::Field::ContractNumber},
    {"planSheetNumber", TDiaProject::Field::PlanSheetNumber},
    {"designedBy", TDiaProject::Field::DesignedBy},
    {"checkedBy", TDiaProject::Field::CheckedBy},
    {"reportComments", TDiaProject::Field::ReportComments},
    {"notes", TDiaProject::Field::Notes},
};

struct TOrderTextKey {
  const char* key;
  TPurchaseOrderData::Field field;
};
constexpr TOrderTextKey kOrderTexts[] = {
    {"customerId", TPurchaseOrderData::Field::CustomerId},
    {"orderId", TPurchaseOrderData::Field::OrderId},
    {"contactPerson", TPurchaseOrderData::Field::ContactPerson},
    {"phone", TPurchaseOrderData::Field::Phone},
    {"email", TPurchaseOrderData::Field::EMail},
};

struct TAddressTextKey {
  const char* key;
  TAddress::Field field;
};
// Used for both the billing and the shipping address.
constexpr TAddressTextKey kAddressTexts[] = {
    {"company", TAddress::Field::Company},
    {"addressLine1", TAddress::Field::AddressLine1},
    {"addressLine2", TAddress::Field::AddressLine2},
    {"city", TAddress::Field::City},
    {"zipCode", TAddress::Field::ZipCode},
    {"country", TAddress::Field::Country},
};

// The quantities of a description in its unit system.
struct TQuantities {
  // TDisplayUnits takes an imperial flag, hence the negation: si false means US units.
  explicit TQuantities(bool si) : units(!si) {}
  TDisplayUnits units;
  // Plan length covers area sizes, positions and zone lengths; each of the other accessors
  // converts one kind of value.
  TDisplayQuantity Length() const { return units.PlanLength(); }
  TDisplayQuantity Spacing() const { return units.SidelapSpacing(); }
  TDisplayQuantity SupportSpacing() const { return units.SupportSpacing(); }
  TDisplayQuantity Thickness() const { return units.Thickness(); }
  TDisplayQuantity Shear() const { return units.Shear(); }
  TDisplayQuantity Uplift() const { return units.Uplift(); }
  TDisplayQuantity Strength() const { return units.FillStrength(); }
  TDisplayQuantity ChordArea() const { return units.ChordArea(); }
  TDisplayQuantity Moment() const { return units.PanelMoment(); }
};

using TNode = TJsonNode;

// --- reading ---

void ReadTexts(const TNode& node, TDiaProject& project) {
  // Only keys that are present overwrite, so an absent text keeps the new project's value.
  for (const auto& entry : kProjectTexts) {
    if (node.Has(entry.key)) project.SetText(entry.field, node.Member(entry.key).Text());
  }
  if (node.Has("date")) {
    const TNode date = node.Member("date");
    try {
      // A parse error is rethrown through the date node's Fail, so the message points at that
      // member.
      project.SetDate(ProjectDateFromText(date.Text()));
    } catch (const EArgumentError& e) {
      date.Fail(e.Message());
    }
  }
}

void ReadAddress(const TNode& node, TAddress& address) {
  node.ExpectObject({"company", "addressLine1", "addressLine2", "city", "zipCode", "country"});
  for (const auto& entry : kAddressTexts) {
    if (node.Has(entry.key)) address.SetText(entry.field, node.Member(entry.key).Text());
  }
}

void ReadOrder(const TNode& node, TPurchaseOrderData& order) {
  node.ExpectObject({"customerId", "orderId", "contactPerson", "phone", "email", "billingAddress",
                     "shippingAddress"});
  for (const auto& entry : kOrderTexts) {
    if (node.Has(entry.key)) order.SetText(entry.field, node.Member(entry.key).Text());
  }
  // An address object can be given for billing, shipping or both; each fills its own address of
  // the order.
  if (node.Has("billingAddress"))
    ReadAddress(node.Member("billingAddress"), order.BillingAddress());
  if (node.Has("shippingAddress")) {
    ReadAddress(node.Member("shippingAddress"), order.ShippingAddress());
  }
}

// Maps a safety-factor tag back to its factor by searching all kSafetyFactorCount factors in
// order.
TSafetyFactor FactorByTag(const std::string& tag, const TNode& node) {
  for (std::size_t i = 0; i < kSafetyFactorCount; ++i) {
    const auto factor = static_cast<TSafetyFactor>(i);
    if (tag == SafetyFactorTag(factor)) return factor;
  }
  node.Fail("unknown safety factor \"" + tag + "\"");
}

void ReadSettings(const TNode& node, TDesignSettings& settings) {
  node.ExpectObject({"designMethod", "relevantLoads", "jobSize", "laborType", "state", "zipCode",
                     "city", "sidelapsBySpacing", "safetyFactors"});
  if (node.Has("designMethod"))
    settings.SetDesignMethod(node.Member("designMethod").Word<TDesignMethod>(kDesignMethods));
  if (node.Has("relevantLoads"))
    settings.SetRelevantLoads(node.Member("relevantLoads").Word<TLoadType>(kLoadTypes));
  if (node.Has("jobSize")) settings.SetJobSize(node.Member("jobSize").Word(kJobSizes));
  if (node.Has("laborType")) settings.SetLaborType(node.Member("laborType").Word(kLaborTypes));
  if (node.Has("state")) settings.SetState(node.Member("state").Text());
  if (node.Has("zipCode")) settings.SetZipCode(node.Member("zipCode").Text());
  if (node.Has("city")) settings.SetCity(node.Member("city").Text());
  if (node.Has("sidelapsBySpacing")) {
    settings.SetSidelapsBySpacing(node.Member("sidelapsBySpacing").Boolean());
  }
  if (node.Has("safetyFactors")) {
    const TNode factors = node.Member("safetyFactors");
    // The accepted tags are a literal list, so a new factor needs a key here as well as in
    // SafetyFactorTag.
    factors.ExpectObject({"SCME", "SCMO", "SCMW", "SCWE", "SCWO", "SCWW", "SSBU", "SSME", "SSMO",
                          "SSMU", "SSMW", "SSWE", "SSWO", "SSWU", "SSWW"});
    // Only tags that are present change a factor; the others keep their values.
    for (std::size_t i = 0; i < kSafetyFactorCount; ++i) {
      const auto factor = static_cast<TSafetyFactor>(i);
      if (factors.Has(SafetyFactorTag(factor))) {
        const TNode value = factors.Member(SafetyFactorTag(factor));
        settings.SetFactor(FactorByTag(SafetyFactorTag(factor), value), value.Number());
      }
    }
  }
}

void ReadDeck(const TNode& node, TDeck& deck, const TQuantities& q) {
  node.ExpectObject({"construction", "fillMaterial", "fillStrength", "fillThickness"});
  if (node.Has("construction"))
    deck.SetConstruction(node.Member("construction").Word<TDeckConstruction>(kConstructions));
  if (node.Has("fillMaterial"))
    deck.SetFillMaterial(node.Member("fillMaterial").Word<TFillMaterial>(kFillMaterials));
  if (node.Has("fillStrength")) {
    // Strength and thickness arrive in the description's units and are stored in model units.
    deck.SetFillStrength(q.Strength().ToModel(node.Member("fillStrength").Number()));
  }
  if (node.Has("fillThickness")) {
    deck.SetFillThickness(q.Thickness().ToModel(node.Member("fillThickness").Number()));
  }
}

const TDeckPanel* ReadPanel(const TNode& node, TDeckConstruction construction,
                            const IProductCatalog& catalog) {
  const std::int32_t id = node.Integer();
  // The panel is looked up only in the catalog of the deck's construction, so an ID found only in
  // the other construction's catalog fails.
  const TDeckPanel* panel =
      construction == dcConcreteFilled ? catalog.GetCompositePanel(id) : catalog.GetSteelPanel(id);
  if (!panel) node.Fail("no deck panel " + std::to_string(id) + " for this construction");
  return panel;
}

void ReadRange(const TNode& node, TArea& area, bool spacing, const TQuantities& q) {
  node.ExpectObject({"from", "to", "increment"});
  // Unlike most nodes, a range needs all three members, so a partial range fails instead of mixing
  // with defaults.
  for (const char* key : {"from", "to", "increment"}) {
    if (!node.Has(key)) node.Fail(std::string("missing member \"") + key + "\"");
  }
  if (spacing) {
    // Spacings are converted with the sidelap spacing quantity; the counts below are plain
    // integers.
    area.SetSidelapSpacingFrom(q.Spacing().ToModel(node.Member("from").Number()));
    area.SetSidelapSpacingTo(q.Spacing().ToModel(node.Member("to").Number()));
    area.SetSidelapSpacingIncrement(q.Spacing().ToModel(node.Member("increment").Number()));
  } else {
    area.SetSidelapsFrom(node.Member("from").Integer());
    area.SetSidelapsTo(node.Member("to").Integer());
    area.SetSidelapsIncrement(node.Member("increment").Integer());
  }
}

void ReadMoments(const TNode& node, TArea& area, const TQuantities& q) {
  if (!node.Has("panelMoments")) return;
  const TNode moments = node.Member("panelMoments");
  // The keys are the even gauges 16 to 28, the same ones the loop visits.
  moments.ExpectObject({"16", "18", "20", "22", "24", "26", "28"});
  for (int gauge = 16; gauge <= 28; gauge += 2) {
    const std::string key = std::to_string(gauge);
    // Each gauge given replaces only that gauge's moment. ReadArea calls this after any panel's
    // moments are loaded or reset, so these values win.
    if (moments.Has(key.c_str())) {
      area.PanelMoments().SetMoment(gauge,
                                    q.Moment().ToModel(moments.Member(key.c_str()).Number()));
    }
  }
}

void ReadZoneLengths(const std::vector<TNode>& zones, TArea& area, const TQuantities& q) {
  bool anyLength = false;
  // Lengths are all or nothing: if one zone has a length, every zone needs one.
  for (const TNode& zone : zones) anyLength = anyLength || zone.Has("length");
  std::vector<double> lengths;
  if (!anyLength) {
    // With no lengths given, the extent is split evenly over the number of zones.
    lengths = SplitEvenly(area.ZoneExtent(), static_cast<int>(zones.size()));
  } else {
    double sum = 0;
    for (const TNode& zone : zones) {
      if (!zone.Has("length")) zone.Fail("missing member \"length\" (give all or none)");
      const double length = q.Length().ToModel(zone.Member("length").Number());
      // The negated test rejects NaN along with lengths under kMinZoneLength.
      if (!(length >= TArea::kMinZoneLength)) zone.Member("length").Fail("at least 0.01 ft");
      lengths.push_back(length);
      sum += length;
    }
    const double extent = area.ZoneExtent();
    // The tolerance is relative with a floor of 1. An extent of 100 allows a mismatch of 0.0001,
    // and an extent of 0.5 still allows 1e-6.
    if (std::fabs(sum - extent) > 1e-6 * std::max(1.0, extent)) {
      zones.front().Fail("the zone lengths add up to " + q.Length().Format(sum) +
                         ", the area's extent along the zones is " + q.Length().Format(extent));
    }
  }
  while (area.ZoneCount() < static_cast<int>(zones.size())) area.SplitZone(area.ZoneCount() - 1);
  // Only the first n-1 lengths are set; the last given length is used only in the sum check above.
  for (std::size_t i = 0; i + 1 < zones.size(); ++i)
    area.Zones(static_cast<int>(i)).SetLength(lengths[i]);
}

// Each member that is present sets its value and turns its fix flag on. Catalog parts are looked
// up first, so a fix can only name a part the catalog returns.
void ReadFix(const TNode& node, TZone& zone, const TArea& area, const IProductCatalog& catalog,
             TDeckConstruction construction, const TQuantities& q) {
  node.ExpectObject({"gauge", "pattern", "frameFastener", "sidelapConnector", "sidelapSpacing",
                     "sidelapsPerSpan"});
  if (node.Has("gauge")) {
    const TNode gauge = node.Member("gauge");
    const int value = gauge.Integer();
    // A gauge is accepted only when GaugeToThickness gives a number for it.
    if (std::isnan(TDeckPanel::GaugeToThickness(value))) gauge.Fail("not a deck gauge");
    zone.SetDeckThicknessByGauge(value);
    zone.SetFixDeckThickness(true);
  }
  if (node.Has("pattern")) {
    const TNode id = node.Member("pattern");
    // Patterns belong to a deck panel, and with no panel the lookup uses ID 0. The area's
    // deckPanel is read before its zones, so it is known here.
    const std::int32_t panelId = area.DeckPanel() ? area.DeckPanel()->ID : 0;
    const TFastenerPattern* pattern = construction == dcConcreteFilled
                                          ? catalog.GetCompositePattern(panelId, id.Integer())
                                          : catalog.GetSteelPattern(panelId, id.Integer());
    if (!pattern) id.Fail("no such pattern for the area's deck panel");
    zone.SetPattern(pattern);
    zone.SetFixPattern(true);
  }
  if (node.Has("frameFastener")) {
    const TNode id = node.Member("frameFastener");
    const TFrameFastener* fastener = catalog.GetFrameFastener(id.Integer());
    if (!fastener) id.Fail("no such frame fastener");
    zone.SetFrameFastener(fastener);
    zone.SetFixFrameFastener(true);
  }
  if (node.Has("sidelapConnector")) {
    const TNode id = node.Member("sidelapConnector");
    const TSidelapFastener* fastener = catalog.GetSidelapFastener(id.Integer());
    if (!fastener) id.Fail("no such sidelap connector");
    zone.SetSidelapFastener(fastener);
    zone.SetFixSidelapFastener(true);
  }
  if (node.Has("sidelapSpacing")) {
    // Spacing and count are stored as given, with no range check here.
    zone.SetSidelapSpacing(q.Spacing().ToModel(node.Member("sidelapSpacing").Number()));
    zone.SetFixSidelapSpacing(true);
  }
  if (node.Has("sidelapsPerSpan")) {
    zone.SetSidelapsPerSpan(node.Member("sidelapsPerSpan").Integer());
    zone.SetFixSidelapCount(true);
  }
}

void ReadZones(const TNode& node, TArea& area, const IProductCatalog& catalog,
               TDeckConstruction construction, const TQuantities& q) {
  const std::vector<TNode> zones = node.Items();
  // At least one zone is required, and no more than kMaxZones.
  if (zones.empty() || zones.size() > TArea::kMaxZones) node.Fail("expected 1 to 5 zones");
  for (const TNode& zone : zones) {
    // Every zone's keys are checked before any zone is changed. A "solution" member is accepted
    // but never read, so a description written by DescribeZone can be read back.
    zone.ExpectObject({"length", "shear", "uplift", "fix", "solution"});
  }
  // Lengths come first because they create the zones: SplitZone runs until the area has one zone
  // per item, and Zones(i) below relies on that.
  ReadZoneLengths(zones, area, q);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const TNode& source = zones[i];
    TZone& zone = area.Zones(static_cast<int>(i));
    if (source.Has("shear")) {
      // Shear is passed through LimitDesignShearLoad for the construction before it is stored.
      zone.SetDesignShearLoad(
          LimitDesignShearLoad(q.Shear().ToModel(source.Member("shear").Number()), construction));
    }
    if (source.Has("uplift")) {
      // DescribeZone writes uplift only for steel deck, so a description it wrote passes this
      // check.
      if (construction == dcConcreteFilled)
        source.Member("uplift").Fail("concrete-filled deck takes no uplift");
      zone.SetNetUplift(LimitNetUplift(q.Uplift().ToModel(source.Member("uplift").Number())));
    }
    if (source.Has("fix")) ReadFix(source.Member("fix"), zone, area, catalog, construction, q);
  }
}

void ReadArea(const TNode& node, TDiaProject& project, const IDesignData& data,
              const TQuantities& q) {
  node.ExpectObject({"color", "x", "y", "length", "width", "zoneOrientation", "support",
                     "supportSpacing", "supportThickness", "deckPanel", "panelType", "panelWidth",
                     "panelMoments", "sidelapSpacing", "sidelapCount", "chordArea", "windLineLoad",
                     "seismicLineLoad", "zones"});
  // Length, width and zones are required; every other member falls back to the new area's
  // defaults.
  for (const char* key : {"length", "width", "zones"}) {
    if (!node.Has(key)) node.Fail(std::string("missing member \"") + key + "\"");
  }
  TDeck& deck = project.Deck();
  const TDeckConstruction construction = deck.Construction();
  std::int32_t color = kColorRed;
  if (node.Has("color")) {
    const TNode text = node.Member("color");
    try {
      color = ColorFromText(text.Text());
    } catch (const EArgumentError& e) {
      text.Fail(e.Message());
    }
  }
  const double length = q.Length().ToModel(node.Member("length").Number());
  const double width = q.Length().ToModel(node.Member("width").Number());
  // The negated test rejects NaN, zero and negative sizes.
  if (!(length > 0) || !(width > 0)) node.Fail("length and width must be greater than 0");
  const double x = node.Has("x") ? q.Length().ToModel(node.Member("x").Number()) : 0;
  const double y = node.Has("y") ? q.Length().ToModel(node.Member("y").Number()) : 0;
  // AddArea returns the new area's index.
  TArea& area = deck.Areas(deck.AddArea(color, length, width, x, y));
  // Defaults for the description's unit system are applied before any optional member is read, so
  // each member that is present overrides its default.
  ApplyNewAreaDefaults(area, data, q.units.Imperial());
  if (node.Has("zoneOrientation"))
    area.SetZoneOrientation(node.Member("zoneOrientation").Word<TZoneOrientation>(kOrientations));
  if (node.Has("support"))
    area.SetSupportType(node.Member("support").Word<TSupportType>(kSupports));
  if (node.Has("supportSpacing")) {
    area.SetSupportSpacing(q.SupportSpacing().ToModel(node.Member("supportSpacing").Number()));
  }
  if (node.Has("supportThickness")) {
    area.SetSupportThickness(q.Thickness().ToModel(node.Member("supportThickness").Number()));
  }
  if (node.Has("deckPanel")) {
    const TDeckPanel* panel = ReadPanel(node.Member("deckPanel"), construction, data.Catalog());
    area.SetDeckPanel(panel);
    // For concrete-filled deck the moments are reset to defaults; for steel deck the panel's
    // moments are loaded from the design data. ReadMoments then overrides single gauges.
    if (construction == dcConcreteFilled) {
      area.PanelMoments().ResetDefaults();
    } else {
      data.LoadPanelMoments(panel->ID, area.PanelMoments());
    }
  }
  if (node.Has("panelType"))
    area.SetPanelType(node.Member("panelType").Word<TPanelType>(kPanelTypes));
  if (node.Has("panelWidth"))
    area.SetPanelWidth(q.Thickness().ToModel(node.Member("panelWidth").Number()));
  ReadMoments(node, area, q);
  // Both ranges are read whatever sidelapsBySpacing says, and DescribeArea writes both.
  if (node.Has("sidelapSpacing")) ReadRange(node.Member("sidelapSpacing"), area, true, q);
  if (node.Has("sidelapCount")) ReadRange(node.Member("sidelapCount"), area, false, q);
  if (node.Has("chordArea"))
    area.SetChordArea(q.ChordArea().ToModel(node.Member("chordArea").Number()));
  if (node.Has("windLineLoad"))
    area.SetWindLineLoad(q.Shear().ToModel(node.Member("windLineLoad").Number()));
  if (node.Has("seismicLineLoad")) {
    area.SetSeismicLineLoad(q.Shear().ToModel(node.Member("seismicLineLoad").Number()));
  }
  // Zones come last because their fixes need the deck panel and their lengths need the area's
  // extent.
  ReadZones(node.Member("zones"), area, data.Catalog(), construction, q);
}

// --- writing ---

ojson Number(double value) {
  return JsonNumber(value);
}

// A value outside the list writes null instead of reading past the array.
template <std::size_t N>
ojson Word(const std::array<const char*, N>& words, std::uint8_t value) {
  return value < N ? ojson(words[value]) : ojson(nullptr);
}

// Empty texts are left out, and so is the date unless it is a real date, so day 0 writes nothing.
// On reading, an absent key keeps the default, so the round trip holds.
ojson DescribeTexts(const TDiaProject& project) {
  ojson texts = ojson::object();
  for (const auto& entry : kProjectTexts) {
    if (!project.Text(entry.field).empty()) texts[entry.key] = project.Text(entry.field);
  }
  if (IsProjectDate(project.Date())) texts["date"] = ProjectDateToText(project.Date());
  return texts;
}

ojson DescribeAddress(const TAddress& address) {
  ojson node = ojson::object();
  for (const auto& entry : kAddressTexts) {
    if (!address.Text(entry.field).empty()) node[entry.key] = address.Text(entry.field);
  }
  return node;
}

ojson DescribeOrder(const TPurchaseOrderData& order) {
  ojson node = ojson::object();
  for (const auto& entry : kOrderTexts) {
    if (!order.Text(entry.field).empty()) node[entry.key] = order.Text(entry.field);
  }
  // An address with no texts is left out, and DescribeProject drops an order that ends up empty.
  ojson billing = DescribeAddress(order.BillingAddress());
  if (!billing.empty()) node["billingAddress"] = billing;
  ojson shipping = DescribeAddress(order.ShippingAddress());
  if (!shipping.empty()) node["shippingAddress"] = shipping;
  return node;
}

// Settings are always written whole, including every safety factor.
ojson DescribeSettings(const TDesignSettings& settings) {
  ojson node = ojson::object();
  node["designMethod"] = Word(kDesignMethods, settings.DesignMethod());
  node["relevantLoads"] = Word(kLoadTypes, settings.RelevantLoads());
  node["jobSize"] = Word(kJobSizes, settings.JobSize());
  node["laborType"] = Word(kLaborTypes, settings.LaborType());
  node["state"] = settings.State();
  node["zipCode"] = settings.ZipCode();
  node["city"] = settings.City();
  node["sidelapsBySpacing"] = settings.SidelapsBySpacing();
  ojson factors = ojson::object();
  for (std::size_t i = 0; i < kSafetyFactorCount; ++i) {
    const auto factor = static_cast<TSafetyFactor>(i);
    // Factors are keyed by SafetyFactorTag, the same tags ReadSettings accepts.
    factors[SafetyFactorTag(factor)] = Number(settings.Factor(factor));
  }
  node["safetyFactors"] = factors;
  return node;
}

ojson DescribeSolution(const TZone& zone, const TQuantities& q) {
  ojson node = ojson::object();
  node["gauge"] = zone.Gauge();
  // Catalog parts that are missing are written as null IDs.
  node["pattern"] = zone.Pattern() ? ojson(zone.Pattern()->ID) : ojson(nullptr);
  node["frameFastener"] = zone.FrameFastener() ? ojson(zone.FrameFastener()->ID) : ojson(nullptr);
  node["sidelapConnector"] =
      zone.SidelapFastener() ? ojson(zone.SidelapFastener()->ID) : ojson(nullptr);
  node["sidelapSpacing"] = Number(q.Spacing().ToDisplay(zone.SidelapSpacing()));
  node["sidelapsPerSpan"] = zone.SidelapsPerSpan();
  // Design shear and uplift appear only when the zone has a design result.
  if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
    node["designShear"] = Number(q.Shear().ToDisplay(result->DesignShear));
    node["designUplift"] = Number(q.Uplift().ToDisplay(result->DesignUplift));
  }
  node["totalCost"] = Number(zone.TotalCost());
  node["costIndex"] = Number(zone.CostRatio());
  return node;
}

ojson DescribeFix(const TZone& zone, const TQuantities& q) {
  ojson fix = ojson::object();
  if (zone.FixDeckThickness()) fix["gauge"] = zone.Gauge();
  // A fixed part whose pointer is null is left out, so writing drops that fix. Spacing and count
  // are written whenever they are fixed.
  if (zone.FixPattern() && zone.Pattern()) fix["pattern"] = zone.Pattern()->ID;
  if (zone.FixFrameFastener() && zone.FrameFastener())
    fix["frameFastener"] = zone.FrameFastener()->ID;
  if (zone.FixSidelapFastener() && zone.SidelapFastener()) {
    fix["sidelapConnector"] = zone.SidelapFastener()->ID;
  }
  if (zone.FixSidelapSpacing())
    fix["sidelapSpacing"] = Number(q.Spacing().ToDisplay(zone.SidelapSpacing()));
  if (zone.FixSidelapCount()) fix["sidelapsPerSpan"] = zone.SidelapsPerSpan();
  return fix;
}

ojson DescribeZone(const TZone& zone, TDeckConstruction construction, const TQuantities& q) {
  ojson node = ojson::object();
  node["length"] = Number(q.Length().ToDisplay(zone.Length()));
  node["shear"] = Number(q.Shear().ToDisplay(zone.DesignShearLoad()));
  // Uplift is written for steel deck only, matching the rule used when reading.
  if (construction == dcSteelDeck) node["uplift"] = Number(q.Uplift().ToDisplay(zone.NetUplift()));
  ojson fix = DescribeFix(zone, q);
  // The fix is omitted when empty, and the solution when the zone has none.
  if (!fix.empty()) node["fix"] = fix;
  if (zone.HasSolution()) node["solution"] = DescribeSolution(zone, q);
  return node;
}

ojson DescribeArea(const TArea& area, TDeckConstruction construction, const TQuantities& q) {
  ojson node = ojson::object();
  node["color"] = ColorToText(area.Color());
  node["x"] = Number(q.Length().ToDisplay(area.PositionX()));
  node["y"] = Number(q.Length().ToDisplay(area.PositionY()));
  node["length"] = Number(q.Length().ToDisplay(area.Length()));
  node["width"] = Number(q.Length().ToDisplay(area.Width()));
  node["zoneOrientation"] = Word(kOrientations, area.ZoneOrientation());
  node["support"] = Word(kSupports, area.SupportType());
  node["supportSpacing"] = Number(q.SupportSpacing().ToDisplay(area.SupportSpacing()));
  node["supportThickness"] = Number(q.Thickness().ToDisplay(area.SupportThickness()));
  node["deckPanel"] = area.DeckPanel() ? ojson(area.DeckPanel()->ID) : ojson(nullptr);
  node["panelType"] = Word(kPanelTypes, area.PanelType());
  node["panelWidth"] = Number(q.Thickness().ToDisplay(area.PanelWidth()));
  ojson moments = ojson::object();
  // Every row of the panel moment table is written, keyed by its gauge.
  for (int i = 0; i < area.PanelMoments().RowCount(); ++i) {
    const auto [gauge, moment] = area.PanelMoments().Rows(i);
    moments[std::to_string(gauge)] = Number(q.Moment().ToDisplay(moment));
  }
  node["panelMoments"] = moments;
  node["sidelapSpacing"] = {
      {"from", Number(q.Spacing().ToDisplay(area.SidelapSpacingFrom()))},
      {"to", Number(q.Spacing().ToDisplay(area.SidelapSpacingTo()))},
      {"increment", Number(q.Spacing().ToDisplay(area.SidelapSpacingIncrement()))}};
  node["sidelapCount"] = {{"from", area.SidelapsFrom()},
                          {"to", area.SidelapsTo()},
                          {"increment", area.SidelapsIncrement()}};
  node["chordArea"] = Number(q.ChordArea().ToDisplay(area.ChordArea()));
  node["windLineLoad"] = Number(q.Shear().ToDisplay(area.WindLineLoad()));
  node["seismicLineLoad"] = Number(q.Shear().ToDisplay(area.SeismicLineLoad()));
  ojson zones = ojson::array();
  for (int i = 0; i < area.ZoneCount(); ++i)
    zones.push_back(DescribeZone(area.Zones(i), construction, q));
  node["zones"] = zones;
  return node;
}

}  // namespace

// The stored colour has red in the low byte, green in the next and blue in the third, while the
// text reads #RRGGBB. Example: 0x0000FF gives "#FF0000". Bits above the third byte are ignored.
std::string ColorToText(std::int32_t color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

std::int32_t ColorFromText(const std::string& text) {
  // Only a '#' followed by exactly six hex digits of either case is accepted; anything else
  // throws.
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    throw EArgumentError("expected a colour \"#RRGGBB\"");
  }
  const auto rgb = static_cast<std::int32_t>(std::stol(text.substr(1), nullptr, 16));
  // Swaps red and blue back, the inverse of ColorToText: "#FF0000" gives rgb 0xFF0000 and returns
  // 0xFF.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::unique_ptr<TDiaProject> ProjectFromDescription(const json& description,
                                                    const IDesignData& data) {
  const TNode root(description);
  // format is accepted but not checked when reading.
  root.ExpectObject({"format", "units", "project", "purchaseOrder", "settings", "deck", "areas"});
  bool si = false;
  // Units default to US; only the word SI, at index 1, switches to SI.
  if (root.Has("units"))
    si = root.Member("units").Word(std::array<const char*, 2>{"US", "SI"}) == 1;
  const TQuantities q(si);
  auto project = std::make_unique<TDiaProject>();
  // The update scope stays open until the finished project is returned.
  TBxUpdateScope update(*project);
  if (root.Has("project")) {
    const TNode texts = root.Member("project");
    texts.ExpectObject({"projectTitle", "projectNumber", "company", "contact", "address", "phone",
                        "fax", "email", "contractNumber", "planSheetNumber", "designedBy",
                        "checkedBy", "reportComments", "notes", "date"});
    ReadTexts(texts, *project);
  }
  if (root.Has("purchaseOrder")) ReadOrder(root.Member("purchaseOrder"), project->PurchaseOrder());
  if (root.Has("settings")) ReadSettings(root.Member("settings"), project->DesignSettings());
  if (root.Has("deck")) ReadDeck(root.Member("deck"), project->Deck(), q);
  // areas is required but may be empty; only the upper bound kMaxAreas is checked.
  if (!root.Has("areas")) root.Fail("missing member \"areas\"");
  const std::vector<TNode> areas = root.Member("areas").Items();
  if (areas.size() > static_cast<std::size_t>(kMaxAreas))
    root.Member("areas").Fail("at most 5 areas");
  // Areas are added in the order the description lists them.
  for (const TNode& area : areas) ReadArea(area, *project, data, q);
  return project;
}

ojson DescribeProject(const TDiaProject& project, bool si) {
  const TQuantities q(si);
  ojson description = ojson::object();
  // format and units are always written, though reading uses only units.
  description["format"] = "vzdia-project";
  description["units"] = si ? "SI" : "US";
  description["project"] = DescribeTexts(project);
  ojson order = DescribeOrder(project.PurchaseOrder());
  if (!order.empty()) description["purchaseOrder"] = order;
  description["settings"] = DescribeSettings(project.DesignSettings());
  const TDeck& deck = project.Deck();
  // The deck is always written in full.
  description["deck"] = {{"construction", Word(kConstructions, deck.Construction())},
                         {"fillMaterial", Word(kFillMaterials, deck.FillMaterial())},
                         {"fillStrength", Number(q.Strength().ToDisplay(deck.FillStrength()))},
                         {"fillThickness", Number(q.Thickness().ToDisplay(deck.FillThickness()))}};
  ojson areas = ojson::array();
  for (int i = 0; i < deck.AreaCount(); ++i) {
    areas.push_back(DescribeArea(deck.Areas(i), deck.Construction(), q));
  }
  description["areas"] = areas;
  return description;
}

}  // namespace vzdia
