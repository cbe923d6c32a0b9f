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

constexpr std::uint8_t kSeismic = 0, kWind = 1, kOther = 2;
constexpr std::uint8_t kMechanical = 0, kWelded = 1;
constexpr std::uint8_t kSteelDeck = 0, kFilledDeck = 1;

}  // namespace

const char* SafetyFactorTag(TSafetyFactor factor) {
  return kFactors[static_cast<std::size_t>(factor)].tag;
}

double DefaultSafetyFactor(TSafetyFactor factor, std::uint8_t designMethod) {
  return kFactors[static_cast<std::size_t>(factor)].defaults.at(designMethod);
}

TDesignSettings::TDesignSettings() {
  ApplyDefaultFactors();
}

void TDesignSettings::SetDesignMethod(std::uint8_t value) {
  if (value == designMethod_) return;
  designMethod_ = value;
  ApplyDefaultFactors();
}

void TDesignSettings::ApplyDefaultFactors() {
  SetNotificationsEnabled(false);
  if (designMethod_ <= 2) {
    for (std::size_t i = 0; i < kFactors.size(); ++i)
      factors_[i] = kFactors[i].defaults[designMethod_];
  }
  SetNotificationsEnabled(true);
  Changed();
}

std::unique_ptr<TDiaSafetyFactorTable> TDesignSettings::CreateSafetyFactorTable() const {
  using F = TSafetyFactor;
  auto table = std::make_unique<TDiaSafetyFactorTable>();
  struct Entry {
    std::uint8_t deck, connection, load;
    F factor;
  };
  constexpr std::array<Entry, 12> kEntries{{
      {kSteelDeck, kMechanical, kSeismic, F::SSME},
      {kSteelDeck, kMechanical, kWind, F::SSMW},
      {kSteelDeck, kMechanical, kOther, F::SSMO},
      {kSteelDeck, kWelded, kSeismic, F::SSWE},
      {kSteelDeck, kWelded, kWind, F::SSWW},
      {kSteelDeck, kWelded, kOther, F::SSWO},
      {kFilledDeck, kMechanical, kSeismic, F::SCME},
      {kFilledDeck, kMechanical, kWind, F::SCMW},
      {kFilledDeck, kMechanical, kOther, F::SCMO},
      {kFilledDeck, kWelded, kSeismic, F::SCWE},
      {kFilledDeck, kWelded, kWind, F::SCWW},
      {kFilledDeck, kWelded, kOther, F::SCWO},
  }};
  for (const auto& entry : kEntries) {
    table->SetFactor(entry.load, entry.connection, entry.deck, Factor(entry.factor));
  }
  table->SetUpliftFactor(kMechanical, Factor(F::SSMU));
  table->SetUpliftFactor(kWelded, Factor(F::SSWU));
  table->SetBucklingFactor(Factor(F::SSBU));
  return table;
}

void TDesignSettings::LoadFromElement(const TBxSDFElement& element) {
  BeginUpdate();
  designMethod_ = ReadEnum(element, "DESM", 2, designMethod_);
  relevantLoads_ = ReadEnum(element, "RLOA", 2, relevantLoads_);
  jobSize_ = ReadEnum(element, "JOBS", 2, jobSize_);
  laborType_ = ReadEnum(element, "LTYP", 2, laborType_);
  city_ = ReadText(element, "CITY");
  state_ = ReadText(element, "STAT");
  zipCode_ = ReadAnsiText(element, "ZIPC");
  for (std::size_t i = 0; i < kFactors.size(); ++i) {
    factors_[i] = element.ReadFloat(kFactors[i].tag, kFactors[i].defaults[0]);
  }
  sidelapsBySpacing_ = element.ReadBoolean("DSPA", false);
  EndUpdate();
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
