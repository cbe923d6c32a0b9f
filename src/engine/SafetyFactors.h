#pragma once

// Resistance and safety factors of one project and the rule that applies them.
// Design method: 0 LRFD, 1 ASD, 2 LSD. Load type: 0 seismic, 1 wind, 2 other.
// Connection type: 0 mechanical, 1 welded. Deck type: 0 steel deck, 1 concrete-filled deck.

#include <array>
#include <cstdint>

namespace vzdia {

struct TDiaSafetyFactors {
  double Other = 0;
  double Seismic = 0;
  double Uplift = 0;  // used only in the steel-deck sets
  double Wind = 0;
};

class TDiaSafetyFactorTable {
 public:
  double Buckling = 0;

  // Load types outside 0..2 read 0 and store nothing. Deck and connection types must be 0 or
  // 1; anything else raises EArgumentError.
  double GetFactor(std::uint8_t loadType, std::uint8_t connectionType, std::uint8_t deckType) const;
  void SetFactor(std::uint8_t loadType, std::uint8_t connectionType, std::uint8_t deckType,
                 double value);
  // The steel-deck set of the connection type; other connection types read 0, store nothing.
  double GetUpliftFactor(std::uint8_t connectionType) const;
  void SetUpliftFactor(std::uint8_t connectionType, double value);
  double GetBucklingFactor() const { return Buckling; }
  void SetBucklingFactor(double value) { Buckling = value; }

  const TDiaSafetyFactors& Set(std::uint8_t deckType, std::uint8_t connectionType) const;
  TDiaSafetyFactors& Set(std::uint8_t deckType, std::uint8_t connectionType);

 private:
  // steel/mechanical, steel/welded, filled/mechanical, filled/welded
  std::array<TDiaSafetyFactors, 4> sets_{};
};

// The factor rule: LRFD and LSD multiply, ASD divides, any other method leaves R unchanged.
double ApplyFactor(double nominal, double factor, std::uint8_t designMethod);

}  // namespace vzdia
