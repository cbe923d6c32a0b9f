#pragma once

// The stored codes of the design inputs, as the project file, the product database and the
// design input hold them (one byte each). The enumerations are unscoped with a fixed byte type
// so that a code read from a file or a record compares with them directly; the values are the
// stored bytes and never change.

#include <cstdint>

namespace vzdia {

// Deck construction (deck CONS, design input Construction).
enum TDeckConstruction : std::uint8_t { dcSteelDeck = 0, dcConcreteFilled = 1 };

// Design method (settings DESM, design input DesignMethod).
enum TDesignMethod : std::uint8_t { dmLRFD = 0, dmASD = 1, dmLSD = 2 };

// Relevant loads (settings RLOA, design input RelevantLoads).
enum TLoadType : std::uint8_t { ltSeismic = 0, ltWind = 1, ltOther = 2 };

// Fill material of concrete-filled deck (deck FMAT, design input FillMat).
enum TFillMaterial : std::uint8_t {
  fmInsulatingType1 = 0,  // Type I insulating concrete
  fmInsulatingType2 = 1,  // Type II insulating concrete
  fmLightweight = 2,      // lightweight structural concrete
  fmNormalWeight = 3,     // normal weight structural concrete
};

// Support construction of an area (area SCTY).
enum TSupportType : std::uint8_t { stBarJoists = 0, stSteelMembers = 1 };

// Panel type, which is also the side lap type (area PTYP, design input InterlockingPanels).
enum TPanelType : std::uint8_t { ptNestable = 0, ptInterlocking = 1 };

// Direction in which the zones of an area follow each other (area ZDIR): along the area's
// length (x) or along its width (y).
enum TZoneOrientation : std::uint8_t { zoAlongLength = 0, zoAlongWidth = 1 };

// Connection type of a frame fastener (IsWeld).
enum TConnectionType : std::uint8_t { ctMechanical = 0, ctWelded = 1 };

// The largest stored value of each enumeration, for readers that check a stored byte.
inline constexpr std::uint8_t kMaxDeckConstruction = dcConcreteFilled;
inline constexpr std::uint8_t kMaxDesignMethod = dmLSD;
inline constexpr std::uint8_t kMaxLoadType = ltOther;
inline constexpr std::uint8_t kMaxFillMaterial = fmNormalWeight;
inline constexpr std::uint8_t kMaxSupportType = stSteelMembers;
inline constexpr std::uint8_t kMaxPanelType = ptInterlocking;
inline constexpr std::uint8_t kMaxZoneOrientation = zoAlongWidth;

}  // namespace vzdia
