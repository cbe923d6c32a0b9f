/*
 * Derives the SDI constants of a frame fastener pattern from its fastener positions across one
 * panel width, and writes the pattern tables as CSV text. FastenerPatternCsv drives the whole
 * path: it looks up each layout's corrugation pitch in the panel table and calls
 * ComputePatternConstants, which validates the positions, sums them and classifies the valley
 * spacing through WarpingCombinationId. Every number is then written through FormatCatalogNumber.
 * All validation failures surface as ECatalogSourceError.
 */
#include "data/CatalogPatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace vzdia {

namespace {

constexpr double kTolerance = 1e-9;

bool Near(double a, double b) {
  // Relative tolerance with a floor of 1: near zero it is 1e-9 absolute, and for b = 36 it allows
  // 3.6e-8.
  return std::fabs(a - b) <= kTolerance * std::max(1.0, std::fabs(b));
}

int CountAt(const std::vector<double>& positions, double x) {
  // A position listed twice is counted twice, which is how a rib holding two fasteners is
  // represented.
  return static_cast<int>(
      std::count_if(positions.begin(), positions.end(), [x](double p) { return Near(p, x); }));
}

std::string Designation(double width, int count) {
  return FormatCatalogNumber(width) + "/" + std::to_string(count);
}

// Share of the fastened width covered by gaps of each length (in pitches).
std::map<int, double> GapShares(double pitch, const std::vector<double>& positions) {
  std::vector<double> valleys = positions;
  std::sort(valleys.begin(), valleys.end());
  // Sorting first lets unique merge near-equal neighbours, so a valley with two fasteners counts
  // as one fastened valley.
  valleys.erase(std::unique(valleys.begin(), valleys.end(), Near), valleys.end());
  if (valleys.size() < 2) throw ECatalogSourceError("A pattern needs two fastened valleys");
  std::map<int, double> pitchesByGap;
  double totalPitches = 0;
  for (std::size_t i = 1; i < valleys.size(); ++i) {
    // Gap measured in pitches; with pitch 6, valleys at -6 and 6 are 2 pitches apart.
    double gap = (valleys[i] - valleys[i - 1]) / pitch;
    long rounded = std::lround(gap);
    if (!Near(gap, static_cast<double>(rounded)))
      throw ECatalogSourceError("Fastened valleys " + FormatCatalogNumber(valleys[i - 1]) +
                                " and " + FormatCatalogNumber(valleys[i]) +
                                " are not whole pitches apart");
    // Each gap length adds the pitches it spans, not a count of 1. Gaps 1 and 2 give {1: 1, 2: 2}
    // over a total of 3, so shares {1: 1/3, 2: 2/3}, which is mix 5.
    pitchesByGap[static_cast<int>(rounded)] += gap;
    totalPitches += gap;
  }
  for (auto& [gap, share] : pitchesByGap) share /= totalPitches;
  return pitchesByGap;
}

struct TWarpingMix {
  int id;
  std::map<int, double> shares;
};

const std::vector<TWarpingMix>& WarpingMixes() {
  // Built once on first call; each mix maps gap lengths in pitches to the share of fastened width
  // they cover.
  static const std::vector<TWarpingMix> mixes = {
      {1, {{1, 1.0}}},
      {2, {{2, 1.0}}},
      {3, {{3, 1.0}}},
      {4, {{4, 1.0}}},
      {5, {{1, 1.0 / 3}, {2, 2.0 / 3}}},
      {6, {{1, 0.4}, {3, 0.6}}},
      {7, {{2, 0.4}, {3, 0.6}}},
      {8, {{2, 4.0 / 7}, {3, 3.0 / 7}}},
      {9, {{2, 1.0 / 7}, {3, 6.0 / 7}}},
      {10, {{3, 3.0 / 7}, {4, 4.0 / 7}}},
  };
  return mixes;
}

bool SameShares(const std::map<int, double>& a, const std::map<int, double>& b) {
  // Both maps must hold exactly the same gap lengths; only the shares are compared within 1e-6.
  if (a.size() != b.size()) return false;
  for (const auto& [gap, share] : a) {
    auto it = b.find(gap);
    if (it == b.end() || std::fabs(it->second - share) > 1e-6) return false;
  }
  return true;
}

std::vector<double> ParsePositions(const std::string& text, const std::string& where) {
  std::istringstream in(text);
  std::vector<double> positions;
  std::string token;
  while (in >> token) {
    try {
      std::size_t used = 0;
      // Tokens are split on whitespace. stod's invalid_argument and out_of_range, and the check
      // that the whole token was used (rejecting "1.5x"), all become one error message; empty text
      // gives no positions.
      positions.push_back(std::stod(token, &used));
      if (used != token.size()) throw std::invalid_argument(token);
    } catch (const std::exception&) {
      throw ECatalogSourceError(where + ": bad position \"" + token + "\"");
    }
  }
  return positions;
}

}  // namespace

std::string FormatCatalogNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::string text(buffer);
  // Rounds to four decimals, then trims zeros: 36 gives "36.0000", then "36." and finally "36",
  // and 0.125 gives "0.125". A tiny negative such as -0.00001 prints "-0.0000", trims to "-0", and
  // is mapped to "0".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

int WarpingCombinationId(double pitch, const std::vector<double>& positions) {
  auto shares = GapShares(pitch, positions);
  for (const auto& mix : WarpingMixes())
    if (SameShares(shares, mix.shares)) return mix.id;
  throw ECatalogSourceError("The fastened valleys match no warping constant combination");
}

TPatternConstants ComputePatternConstants(double panelWidth, double pitch,
                                          const std::vector<double>& positions) {
  // The negated comparisons also reject NaN.
  if (!(panelWidth > 0) || !(pitch > 0))
    throw ECatalogSourceError("Panel width and pitch must be positive");
  double half = panelWidth / 2;
  TPatternConstants c;
  c.NumFasteners = static_cast<std::int32_t>(positions.size());
  double sumAbs = 0, sumSquares = 0;
  for (double x : positions) {
    // The tolerance lets a fastener sit exactly on a sidelap rib at plus or minus half the width.
    if (std::fabs(x) > half + kTolerance)
      throw ECatalogSourceError("Fastener position " + FormatCatalogNumber(x) +
                                " lies outside the panel width");
    sumAbs += std::fabs(x) / panelWidth;
    sumSquares += (x / panelWidth) * (x / panelWidth);
  }
  // Positions equal to the rib edges are counted by exact-within-tolerance match, so A is the
  // fasteners on one rib, which must equal the other.
  int left = CountAt(positions, -half), right = CountAt(positions, half);
  if (left != right)
    throw ECatalogSourceError("The two sidelap ribs hold different numbers of fasteners");
  c.A = right;
  c.XEW_alph1 = c.XPW_alph2 = sumAbs;
  c.XEW_2 = c.XPW_2 = sumSquares;
  // Fasteners away from the sidelap per foot of width: width 36 with 7 fasteners and A = 1 gives 6
  // / 3 = 2.
  c.N = (c.NumFasteners - c.A) / (panelWidth / 12);
  c.k_nail_screw = c.k_weld = c.NumFasteners - c.A;
  // Needs at least two distinct fastened valleys, whole pitches apart, matching one of the mixes,
  // or this throws.
  c.EqWarpingConst_ID = WarpingCombinationId(pitch, positions);
  c.Pattern = Designation(panelWidth, c.NumFasteners);
  // The metric width is rounded to whole millimetres: 36 in becomes 914.4 and then 914, giving
  // "914/7".
  c.PatternMM = Designation(std::round(panelWidth * 25.4), c.NumFasteners);
  return c;
}

std::vector<TPatternLayout> ReadPatternLayouts(const TCatalogCsvTable& layouts) {
  std::vector<TPatternLayout> result;
  for (int row = 0; row < layouts.RowCount(); ++row) {
    TPatternLayout layout;
    // Row numbers in these messages count data rows from 1, not source file lines.
    layout.Deck = layouts.Text(row, "Deck");
    if (layout.Deck != "Steel" && layout.Deck != "Composite")
      throw ECatalogSourceError("Pattern layouts row " + std::to_string(row + 1) +
                                ": deck must be Steel or Composite");
    layout.Panel_ID = layouts.Integer(row, "Panel_ID");
    layout.ID = layouts.Integer(row, "ID");
    layout.PanelWidth = layouts.Number(row, "PanelWidth");
    layout.Positions = ParsePositions(layouts.Text(row, "Positions"),
                                      "Pattern layouts row " + std::to_string(row + 1));
    result.push_back(std::move(layout));
  }
  return result;
}

std::string PatternDrawingFile(const std::string& deck, std::int32_t panelId, std::int32_t id,
                               bool metric) {
  // Any deck other than "Steel" maps to the composite file name.
  std::string kind = deck == "Steel" ? "steel" : "composite";
  return "drawings/pattern-" + kind + "-" + std::to_string(panelId) + "-" + std::to_string(id) +
         (metric ? "-mm" : "") + ".jpg";
}

namespace {

double PanelPitch(const TCatalogCsvTable& panels, std::int32_t panelId) {
  for (int row = 0; row < panels.RowCount(); ++row)
    if (panels.Integer(row, "ID") == panelId) return panels.Number(row, "CorrPitch");
  throw ECatalogSourceError("Pattern layout of unknown panel " + std::to_string(panelId));
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::string FastenerPatternCsv(const std::string& deck, const std::vector<TPatternLayout>& layouts,
                               const TCatalogCsvTable& panels) {
  bool steel = deck == "Steel";
  std::ostringstream out;
  // Column order is XPW_alph2 before XEW_alph1 and XPW_2 before XEW_2, and the row writes below
  // follow that same order.
  out << "ID,Panel_ID,Pattern,PatternMM,PanelWidth,NumFasteners,XPW_alph2,XEW_alph1,XPW_2,XEW_2,"
         "N,A,"
      << (steel ? "k_nail_screw,k_weld,EqWarpingConst_ID," : "") << "Drawing,DrawingMM\n";
  for (const auto& layout : layouts) {
    // Layouts of the other deck are skipped, so the output keeps only this deck's rows in layout
    // order.
    if (layout.Deck != deck) continue;
    auto c = ComputePatternConstants(layout.PanelWidth, PanelPitch(panels, layout.Panel_ID),
                                     layout.Positions);
    out << layout.ID << ',' << layout.Panel_ID << ',' << Quoted(c.Pattern) << ','
        << Quoted(c.PatternMM) << ',' << FormatCatalogNumber(layout.PanelWidth) << ','
        << c.NumFasteners << ',' << FormatCatalogNumber(c.XPW_alph2) << ','
        << FormatCatalogNumber(c.XEW_alph1) << ',' << FormatCatalogNumber(c.XPW_2) << ','
        << FormatCatalogNumber(c.XEW_2) << ',' << FormatCatalogNumber(c.N) << ',' << c.A << ',';
    // The three steel-only values sit between A and Drawing, in the same place as in the steel
    // header.
    if (steel)
      out << FormatCatalogNumber(c.k_nail_screw) << ',' << FormatCatalogNumber(c.k_weld) << ','
          << c.EqWarpingConst_ID << ',';
    out << Quoted("@file:" + PatternDrawingFile(deck, layout.Panel_ID, layout.ID, false)) << ','
        << Quoted("@file:" + PatternDrawingFile(deck, layout.Panel_ID, layout.ID, true)) << '\n';
  }
  return out.str();
}

}  // namespace vzdia
