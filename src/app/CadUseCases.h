#pragma once

// The CAD background of the deck plan as the import dialog and `vzdia cad` change it.
//
// Units: the scale is in inches per drawing unit (plan units are inches).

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

// The smallest scale the import stores.
inline constexpr double kMinCadScale = 0.01;

// The scale as stored: at least kMinCadScale (also for 0, negative or not a number).
double LimitCadScale(double scale);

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
};

// The facts as "Label: value" lines in the lookup's language.
std::string CadFactsText(const TCadFacts& facts, const TTextLookup& text);

}  // namespace vzdia
