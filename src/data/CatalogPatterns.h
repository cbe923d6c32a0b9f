#pragma once

// The SDI constants of a frame fastener pattern, computed from where its fasteners sit
// across one panel width, and the pattern tables of the catalog sources generated from them
// (vzdia-catalog patterns).
//
// Positions x are inches from the panel centre; the sidelap ribs are at x = -w/2 and +w/2.
// A position listed twice holds two fasteners.
//   XEW_alph1 = XPW_alph2 = sum |x| / w        XEW_2 = XPW_2 = sum (x / w)^2
//   A = fasteners at one sidelap rib          N = (NumFasteners - A) / (w / 12)
//   k_nail_screw = k_weld = NumFasteners - A
//   EqWarpingConst_ID: which valleys hold a fastener, from the gaps between fastened
//   valleys in corrugation pitches (every valley 1, every second 2, every third 3, every
//   fourth 4, mixes 5 ... 10 weighted by the share of the panel width each gap covers).

#include <cstdint>
#include <string>
#include <vector>

#include "data/CatalogCsv.h"

namespace vzdia {

struct TPatternLayout {
  std::string Deck;  // "Steel" or "Composite"
  std::int32_t Panel_ID = 0;
  std::int32_t ID = 0;
  double PanelWidth = 0;
  std::vector<double> Positions;
};

struct TPatternConstants {
  std::string Pattern;    // "36/7"
  std::string PatternMM;  // "914/7"
  std::int32_t NumFasteners = 0;
  double XEW_alph1 = 0;
  double XPW_alph2 = 0;
  double XEW_2 = 0;
  double XPW_2 = 0;
  double N = 0;
  std::int32_t A = 0;
  double k_nail_screw = 0;
  double k_weld = 0;
  std::int32_t EqWarpingConst_ID = 0;
};

// Throws ECatalogSourceError for a position outside the panel, unequal sidelap ribs, or
// fastened valleys that are not whole pitches apart or match no warping combination.
TPatternConstants ComputePatternConstants(double panelWidth, double pitch,
                                          const std::vector<double>& positions);
int WarpingCombinationId(double pitch, const std::vector<double>& positions);

std::vector<TPatternLayout> ReadPatternLayouts(const TCatalogCsvTable& layouts);

// FastenerPattern_Steel (deck "Steel") or FastenerPattern_Composite ("Composite") in the
// catalog's CSV form, one row per layout of that deck in layout order; the pitch of each
// pattern comes from the panel table of the deck.
std::string FastenerPatternCsv(const std::string& deck, const std::vector<TPatternLayout>& layouts,
                               const TCatalogCsvTable& panels);

// Relative path of a generated pattern drawing, as the pattern tables reference it.
std::string PatternDrawingFile(const std::string& deck, std::int32_t panelId, std::int32_t id,
                               bool metric);

// Four decimals without trailing zeros, as the catalog sources write numbers.
std::string FormatCatalogNumber(double value);

}  // namespace vzdia
