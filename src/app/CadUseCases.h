#pragma once

// The CAD background of the deck plan as the import dialog and `vzdia cad` change it.
//
// Units: the scale is in inches per drawing unit (plan units are inches); the windows show it
// in the plan's unit, inches (imperial) or millimetres (SI) per drawing unit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Texts.h"
#include "model/Deck.h"

namespace vzdia {

// The smallest and the largest scale the import stores, inches per drawing unit.
inline constexpr double kMinCadScale = 0.01;
inline constexpr double kMaxCadScale = 100000;

// The scale as stored: kMinCadScale to kMaxCadScale (0, negative or not a number: the least).
double LimitCadScale(double scale);

// The inches of one drawing unit of a drawing whose header's $INSUNITS is insUnits (1 inches,
// 2 feet, 4 millimetres, 5 centimetres, 6 metres, ...); none for 0 (unitless) and for the units
// no plan is drawn in (gigametres, astronomical units, light years, parsecs) or unknown codes.
std::optional<double> InchesPerDrawingUnit(int insUnits);

// The scale as the windows show it: inches per drawing unit (imperial) or millimetres per
// drawing unit (SI), and back.
double CadScaleToDisplay(double inchesPerUnit, bool imperial);
double CadScaleToModel(double displayed, bool imperial);

// The scale editor's rule, in the display unit: a positive value below or above the stored
// limits becomes the limit; 0, a negative value or not a number stays as typed (OK refuses it).
double LimitCadScaleEditor(double displayed, bool imperial);

// Whether a scale draws the drawing: it must be greater than 0, and the drawing's larger side
// at this scale must be at least kMinCadDrawingFeet (smaller, it is less than a pixel of the
// plan showing a large area) and at most kMaxCadDrawingFeet (a hundred times the longest area
// side: larger than any plan). Without extents only the sign is checked.
inline constexpr double kMinCadDrawingFeet = 1;
inline constexpr double kMaxCadDrawingFeet = 200000;
enum class TCadScaleVerdict { Drawn, NotPositive, TooSmall, TooLarge };
TCadScaleVerdict CheckCadScale(double inchesPerUnit, const TCadExtents* extents);

// Why a scale is refused, in the lookup's language, with the drawing's size and the limit in
// the plan's length unit; empty for a scale that draws the drawing.
std::string CadScaleRefusal(double inchesPerUnit, const TCadExtents* extents, bool imperial,
                            const TTextLookup& text);

// The warning for a drawing read only in part: what the converter found and how many objects
// it read.
std::string CadDamageText(const TCadDamage& damage, const TTextLookup& text);

// In one deck update (one notification, one undo step): when a file is given, the deck loads
// it (its kind by the extension: .dxf or .dwg), otherwise, when clear is set, the drawing is
// dropped; then the scale, limited, when one is given (without one, a drawing put in keeps the
// deck's scale, but at least the smallest, so that it is drawn). A file the deck's CAD reader
// cannot read raises the reader's error and leaves the deck as it was.
void ChangeCadBackground(TDeck& deck, const std::filesystem::path& file, bool clear,
                         std::optional<double> scale);

// A drawing already read (the import dialog's choice): the file's bytes and their image.
struct TChosenCad {
  std::vector<std::uint8_t> Data;
  TCadKind Kind = TCadKind::None;
  std::unique_ptr<ICadImage> Image;
};
// The same with a drawing already read, which the deck takes over: the file is not read
// again, and its bytes are those the preview was made from.
void ChangeCadBackground(TDeck& deck, TChosenCad* chosen, bool clear, std::optional<double> scale);

// The point of the background drawing that lies at the plan's origin, in plan inches: the
// drawing's lower left extents corner times its scale (the plan places that corner at 0,0).
// 0,0 without a drawing that can be shown.
struct TCadOrigin {
  double X = 0, Y = 0;
};
TCadOrigin PlanOriginOnBackground(const TDeck& deck);

// What the description of a deck's drawing tells (`vzdia cad --info`).
struct TCadFacts {
  TCadKind Kind = TCadKind::None;  // None: no drawing
  std::size_t Bytes = 0;
  double Scale = 0;  // inches per drawing unit
  // Set when the drawing could not be read (then the rest stays unset).
  std::optional<std::string> ReadError;
  bool Empty = true;  // nothing is drawn
  TCadExtents Extents;
  std::size_t Entities = 0;
  std::size_t Layers = 0;
  int InsUnits = 0;                  // the drawing's $INSUNITS; 0: none
  std::optional<TCadDamage> Damage;  // read only in part
};

// The facts as "Label: value" lines in the lookup's language.
std::string CadFactsText(const TCadFacts& facts, const TTextLookup& text);

}  // namespace vzdia
