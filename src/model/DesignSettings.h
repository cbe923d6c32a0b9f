#pragma once

// Design settings of a project: design method, governing loads, cost location and the fifteen
// resistance (LRFD, LSD) or safety (ASD) factors.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/DesignCodes.h"
#include "engine/SafetyFactors.h"
#include "model/BxObservedObject.h"

namespace vzdia {

class TBxSDFElement;

// The factors in the order of their file tags. SC.. concrete-filled deck, SS.. steel deck;
// M mechanical, W welded; E seismic, W wind, O other, U uplift; SSBU panel buckling.
enum class TSafetyFactor {
  SCME,
  SCMO,
  SCMW,
  SCWE,
  SCWO,
  SCWW,
  SSBU,
  SSME,
  SSMO,
  SSMU,
  SSMW,
  SSWE,
  SSWO,
  SSWU,
  SSWW,
  Count
};

constexpr std::size_t kSafetyFactorCount = static_cast<std::size_t>(TSafetyFactor::Count);

// The file tag of a factor ("SCME" ...).
const char* SafetyFactorTag(TSafetyFactor factor);
// The default of a factor for a design method.
double DefaultSafetyFactor(TSafetyFactor factor, TDesignMethod designMethod);

class TDesignSettings : public TBxObservedObject {
 public:
  TDesignSettings();

  TDesignMethod DesignMethod() const { return designMethod_; }
  TLoadType RelevantLoads() const { return relevantLoads_; }
  std::uint8_t JobSize() const { return jobSize_; }
  std::uint8_t LaborType() const { return laborType_; }  // 0 average, 1 open shop, 2 union shop
  const std::string& City() const { return city_; }
  const std::string& State() const { return state_; }
  // Leading digits of the zip code that select the city cost index (single-byte in the file).
  const std::string& ZipCode() const { return zipCode_; }
  double Factor(TSafetyFactor factor) const { return factors_[Index(factor)]; }
  bool SidelapsBySpacing() const { return sidelapsBySpacing_; }

  // A new method replaces all fifteen factors by its defaults, with one notification.
  void SetDesignMethod(TDesignMethod value);
  void SetRelevantLoads(TLoadType value) { SetProperty(relevantLoads_, value); }
  void SetJobSize(std::uint8_t value) { SetProperty(jobSize_, value); }
  void SetLaborType(std::uint8_t value) { SetProperty(laborType_, value); }
  void SetCity(const std::string& value) { SetProperty(city_, value); }
  void SetState(const std::string& value) { SetProperty(state_, value); }
  void SetZipCode(const std::string& value) { SetProperty(zipCode_, value); }
  void SetFactor(TSafetyFactor factor, double value) {
    SetProperty(factors_[Index(factor)], value);
  }
  void SetSidelapsBySpacing(bool value) { SetProperty(sidelapsBySpacing_, value); }

  // Sets the factors to the defaults of the design method (none for a method outside 0 to 2)
  // and sends one notification in any case.
  void ApplyDefaultFactors();
  // A new table owned by the caller.
  std::unique_ptr<TDiaSafetyFactorTable> CreateSafetyFactorTable() const;

  // Missing factors read as the LRFD defaults whatever the design method; sends one
  // notification.
  void LoadFromElement(const TBxSDFElement& element);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  static std::size_t Index(TSafetyFactor factor) { return static_cast<std::size_t>(factor); }

  TDesignMethod designMethod_ = dmLRFD;
  TLoadType relevantLoads_ = ltSeismic;
  std::uint8_t jobSize_ = 0;
  std::uint8_t laborType_ = 0;
  std::string city_;
  std::string state_;
  std::string zipCode_;
  std::array<double, kSafetyFactorCount> factors_{};
  bool sidelapsBySpacing_ = false;
};

}  // namespace vzdia
