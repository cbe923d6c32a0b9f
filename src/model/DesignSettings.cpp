/*
 * Serves the design settings from a table of fifteen rows, each a file tag with three defaults,
 * indexed by the numeric value of TSafetyFactor, so the rows must keep the enum's order.
 * Construction and a new design method reload the factors from that method's column. Loading reads
 * the stored factors over them, and CreateSafetyFactorTable passes on the current values rather
 * than the defaults.
 */
#include "model/DesignSettings.h"

#include "model/ModelIO.h"

namespace vzdia {

namespace {

struct FactorRow {
  const char* tag;
  std::array<double, 3> defaults;  // LRFD, ASD, LSD
};

constexpr std::array<FactorRow, kSafetyFactorCount> kFactors{{
    {"SCME", {0.5, 3.25, 0.5}},
    {"SCMO", {0.5, 3.25, 0.5}},
    {"SCMW", {0.5, 3.25, 0.5}},
    {"SCWE", {0.5, 3.25, 0.5}},
    {"SCWO", {0.5, 3.25, 0.5}},
    {"SCWW", {0.5, 3.25, 0.5}},
    {"SSBU", {0.8, 2.0, 0.75}},
    {"SSME", {0.65, 2.5, 0.6}},
    {"SSMO", {0.65, 2.5, 0.6}},
    {"SSMU", {0.5, 3.0, 0.4}},
    {"SSMW", {0.7, 2.35, 0.65}},
    {"SSWE", {0.55, 3.0, 0.5}},
    {"SSWO", {0.6, 2.65, 0.55}},
    {"SSWU", {0.5, 3.0, 0.4}},
    {"SSWW", {0.7, 2.35, 0.65}},
}};

}  // namespace

const char* SafetyFactorTag(TSafetyFactor factor) {
  return kFactors[static_cast<std::size_t>(factor)].tag;
}

double DefaultSafetyFactor(TSafetyFactor factor, TDesignMethod designMethod) {
  // at throws std::out_of_range for a method past the third column. Example: SSBU in the second
  // (ASD) column gives 2.0.
  return kFactors[static_cast<std::size_t>(factor)].defaults.at(designMethod);
}

TDesignSettings::TDesignSettings() {
  ApplyDefaultFactors();
}

void TDesignSettings::SetDesignMethod(TDesignMethod value) {
  if (value == designMethod_) return;
  designMethod_ = value;
  ApplyDefaultFactors();
}

void TDesignSettings::ApplyDefaultFactors() {
  TBxUpdateScope update(*this);
  // The guard keeps the column index in range. Outside it the factors keep their values, and the
  // scope still sends its one notification.
  if (designMethod_ <= kMaxDesignMethod) {
    for (std::size_t i = 0; i < kFactors.size(); ++i)
      factors_[i] = kFactors[i].defaults[designMethod_];
  }
}

std::unique_ptr<TDiaSafetyFactorTable> TDesignSettings::CreateSafetyFactorTable() const {
  using F = TSafetyFactor;
  auto table = std::make_unique<TDiaSafetyFactorTable>();
  struct Entry {
    TDeckConstruction deck;
    TConnectionType connection;
    TLoadType load;
    F factor;
  };
  // Two decks by two connections by three loads. With the two uplift factors and the buckling
  // factor below, each of the fifteen factors is used exactly once. SetFactor takes load,
  // connection, deck, which is not Entry's field order.
  constexpr std::array<Entry, 12> kEntries{{
      {dcSteelDeck, ctMechanical, ltSeismic, F::SSME},
      {dcSteelDeck, ctMechanical, ltWind, F::SSMW},
      {dcSteelDeck, ctMechanical, ltOther, F::SSMO},
      {dcSteelDeck, ctWelded, ltSeismic, F::SSWE},
      {dcSteelDeck, ctWelded, ltWind, F::SSWW},
      {dcSteelDeck, ctWelded, ltOther, F::SSWO},
      {dcConcreteFilled, ctMechanical, ltSeismic, F::SCME},
      {dcConcreteFilled, ctMechanical, ltWind, F::SCMW},
      {dcConcreteFilled, ctMechanical, ltOther, F::SCMO},
      {dcConcreteFilled, ctWelded, ltSeismic, F::SCWE},
      {dcConcreteFilled, ctWelded, ltWind, F::SCWW},
      {dcConcreteFilled, ctWelded, ltOther, F::SCWO},
  }};
  for (const auto& entry : kEntries) {
    table->SetFactor(entry.load, entry.connection, entry.deck, Factor(entry.factor));
  }
  // Uplift depends on the connection only and uses the steel deck factors.
  table->SetUpliftFactor(ctMechanical, Factor(F::SSMU));
  table->SetUpliftFactor(ctWelded, Factor(F::SSWU));
  table->SetBucklingFactor(Factor(F::SSBU));
  return table;
}

void TDesignSettings::LoadFromElement(const TBxSDFElement& element) {
  TBxUpdateScope update(*this);
  // Fields are assigned directly, not through the setters, so the method read here does not reset
  // the factors, and the one update scope covers every change. A stored code above its maximum
  // keeps the present value, while a missing one reads as 0.
  designMethod_ = ReadCode(element, "DESM", kMaxDesignMethod, designMethod_);
  relevantLoads_ = ReadCode(element, "RLOA", kMaxLoadType, relevantLoads_);
  jobSize_ = ReadEnum(element, "JOBS", 2, jobSize_);
  laborType_ = ReadEnum(element, "LTYP", 2, laborType_);
  city_ = ReadText(element, "CITY");
  state_ = ReadText(element, "STAT");
  zipCode_ = ReadAnsiText(element, "ZIPC");
  for (std::size_t i = 0; i < kFactors.size(); ++i) {
    factors_[i] = element.ReadFloat(kFactors[i].tag, kFactors[i].defaults[0]);
  }
  sidelapsBySpacing_ = element.ReadBoolean("DSPA", false);
}

void TDesignSettings::SaveToElement(TBxSDFElement& element) const {
  TBxSDFByte::AddTo(element, "DESM", designMethod_);
  TBxSDFByte::AddTo(element, "RLOA", relevantLoads_);
  TBxSDFByte::AddTo(element, "JOBS", jobSize_);
  TBxSDFByte::AddTo(element, "LTYP", laborType_);
  WriteText(element, "CITY", city_);
  WriteText(element, "STAT", state_);
  WriteAnsiText(element, "ZIPC", zipCode_);
  for (std::size_t i = 0; i < kFactors.size(); ++i) {
    TBxSDFDouble::AddTo(element, kFactors[i].tag, factors_[i]);
  }
  TBxSDFBoolean::AddTo(element, "DSPA", sidelapsBySpacing_);
}

}  // namespace vzdia
