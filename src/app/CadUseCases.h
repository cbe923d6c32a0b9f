#pragma once

// The CAD background of the deck plan as the import dialog and `vzdia cad` change it.
//
// Units: the scale is in inches per drawing unit (plan units are inches).

#include <filesystem>
#include <optional>

#include "model/Deck.h"

namespace vzdia {

// The smallest scale the import stores.
inline constexpr double kMinCadScale = 0.01;

// The scale as stored: at least kMinCadScale (also for 0, negative or not a number).
double LimitCadScale(double scale);

// In one deck update (one notification, one undo step): when a file is given, the deck loads
// it (its kind by the extension: .dxf or .dwg), otherwise, when clear is set, the drawing is
// dropped; then the scale, limited, when one is given. A file the deck's CAD reader cannot read
// raises the reader's error and leaves the deck as it was.
void ChangeCadBackground(TDeck& deck, const std::filesystem::path& file, bool clear,
                         std::optional<double> scale);

}  // namespace vzdia
