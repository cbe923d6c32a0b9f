/*
 * Keeps four factor sets, indexed by deck type and connection type, plus a buckling factor, and
 * applies a factor to a nominal value according to the design method. GetFactor and SetFactor find
 * a set through Set, which checks both indices, and then pick a field by load type. The uplift
 * accessors read only the steel-deck sets.
 */
#include "engine/SafetyFactors.h"

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

// The index is deckType * 2 + connectionType, so a filled deck (1) with a welded connection (1)
// gives slot 3.
const TDiaSafetyFactors& TDiaSafetyFactorTable::Set(std::uint8_t deckType,
                                                    std::uint8_t connectionType) const {
  if (deckType > 1 || connectionType > 1) {
    throw EArgumentError("Deck type or connection type out of range");
  }
  return sets_[deckType * 2 + connectionType];
}

// Delegates to the const overload so the range check stays in one place; the cast only removes the
// constness that this non-const call already lacked.
TDiaSafetyFactors& TDiaSafetyFactorTable::Set(std::uint8_t deckType, std::uint8_t connectionType) {
  const auto& self = *this;
  return const_cast<TDiaSafetyFactors&>(self.Set(deckType, connectionType));
}

double TDiaSafetyFactorTable::GetFactor(std::uint8_t loadType, std::uint8_t connectionType,
                                        std::uint8_t deckType) const {
  const auto& set = Set(deckType, connectionType);
  switch (loadType) {
    case 0:
      return set.Seismic;
    case 1:
      return set.Wind;
    case 2:
      return set.Other;
    default:
      return 0;
  }
}

void TDiaSafetyFactorTable::SetFactor(std::uint8_t loadType, std::uint8_t connectionType,
                                      std::uint8_t deckType, double value) {
  auto& set = Set(deckType, connectionType);
  switch (loadType) {
    case 0:
      set.Seismic = value;
      break;
    case 1:
      set.Wind = value;
      break;
    case 2:
      set.Other = value;
      break;
    default:
      break;
  }
}

double TDiaSafetyFactorTable::GetUpliftFactor(std::uint8_t connectionType) const {
  if (connectionType > 1) return 0;
  return sets_[connectionType].Uplift;
}

void TDiaSafetyFactorTable::SetUpliftFactor(std::uint8_t connectionType, double value) {
  if (connectionType > 1) return;
  sets_[connectionType].Uplift = value;
}

// Example: nominal 1000 with factor 2.5 gives 2500 under LRFD and 400 under ASD.
double ApplyFactor(double nominal, double factor, std::uint8_t designMethod) {
  switch (designMethod) {
    case 0:
    case 2:
      return nominal * factor;
    case 1:
      return fp::Div(nominal, factor);
    default:
      return nominal;
  }
}

}  // namespace vzdia
