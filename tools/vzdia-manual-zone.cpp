/*
 * Recomputes one zone of a long design report by hand and returns a Markdown table that compares
 * each hand step with the value the report prints. ZoneByHand splits the report's text into lines
 * and columns, then cuts out four parts: the whole report for settings, the area, the zone's
 * heading and the zone's calculation. Each part becomes a TPart whose lookups supply the inputs
 * and the printed results. Steel or Filled, chosen by the deck construction, feeds those inputs
 * into a THand and redoes the formulas in order, rounding each result to its shown decimals before
 * later steps use it. THand::Markdown then renders the table and calls Fail if any step disagrees
 * beyond the tolerance.
 */
#include "vzdia-manual-zone.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "app/DisplayUnits.h"

namespace vzdia::manual {

namespace {

using nlohmann::json;

// ---- the report's text -------------------------------------------------------------------

std::string Trimmed(const std::string& text) {
  // Strips blanks only, not tabs; text made only of blanks gives an empty string.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A printed number: its value, its decimals and its unit, and the value in brackets behind it
// ("1923 lb (1.923 kip)").
struct TPrinted {
  double Value = 0;
  int Decimals = 0;
  std::string Unit;
  // Other stays empty when the cell has no bracketed value; Unit is empty when no unit follows the
  // number.
  std::optional<double> Other;
  int OtherDecimals = 0;
};

int DecimalsOf(const std::string& number) {
  const size_t point = number.find('.');
  // Counts the digits after the point: "1.923" gives 3, "1923" gives 0.
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

std::optional<TPrinted> ParsePrinted(const std::string& cell) {
  // The whole cell must match: a signed number, optionally one blank and a unit that starts with
  // neither a digit nor a bracket, then optionally " (number unit)". "1923 lb (1.923 kip)" gives
  // Value 1923, Decimals 0, Unit "lb", Other 1.923 and OtherDecimals 3; "Φ = 0.70" does not match.
  static const std::regex form(
      R"(^(-?[0-9]+(?:\.[0-9]+)?)(?: ([^()0-9][^()]*?))?(?: \((-?[0-9]+(?:\.[0-9]+)?) [^)]*\))?$)");
  std::smatch match;
  if (!std::regex_match(cell, match, form)) return std::nullopt;
  TPrinted printed;
  printed.Value = std::stod(match[1].str());
  printed.Decimals = DecimalsOf(match[1].str());
  printed.Unit = match[2].str();
  if (match[3].matched) {
    printed.Other = std::stod(match[3].str());
    printed.OtherDecimals = DecimalsOf(match[3].str());
  }
  return printed;
}

// One line of the report as its columns (runs of two or more blanks apart); the last column
// holds the value when it is a printed number.
struct TLine {
  // Cells are the columns, Value is the last cell parsed as a printed number (if it is one), and
  // Text is the whole line without outer blanks.
  std::vector<std::string> Cells;
  std::optional<TPrinted> Value;
  std::string Text;
};

std::vector<TLine> Lines(const std::string& text) {
  std::vector<TLine> lines;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    // Form feeds become blanks, so they join the gaps between columns or are trimmed away.
    for (char& c : raw)
      if (c == '\f') c = ' ';
    TLine line;
    line.Text = Trimmed(raw);
    std::string cell;
    // The loop runs one past the end so the last cell is flushed. A single blank stays inside a
    // cell; a blank followed by another ends it. In "Panel width   36.000 in." the third blank is
    // kept and trimmed later, which gives "Panel width" and "36.000 in.".
    for (size_t i = 0; i <= line.Text.size(); ++i) {
      const bool gap = i == line.Text.size() ||
                       (line.Text[i] == ' ' && i + 1 < line.Text.size() && line.Text[i + 1] == ' ');
      if (!gap) {
        cell += line.Text[i];
        continue;
      }
      if (!Trimmed(cell).empty()) line.Cells.push_back(Trimmed(cell));
      cell.clear();
    }
    // Only the last column is parsed, so a row ending in a word has no Value.
    if (!line.Cells.empty()) line.Value = ParsePrinted(line.Cells.back());
    lines.push_back(line);
  }
  return lines;
}

// A value row with `key` as one of its columns before the value, or at the end of one (a label
// and its symbol may stand one blank apart).
bool Labelled(const TLine& line, const std::string& key) {
  // Only rows with a printed value count as labelled.
  if (!line.Value) return false;
  // The last cell is the value and is excluded, so a row with a single cell never matches. A cell
  // "Panel depth D" matches the key "D" through its ending " D".
  return std::any_of(line.Cells.begin(), line.Cells.end() - 1, [&](const std::string& cell) {
    return cell == key || (cell.size() > key.size() && cell.ends_with(" " + key));
  });
}

// The lines of one part of the report, searched in order.
class TPart {
 public:
  // name_ appears only in Fail messages.
  TPart(std::vector<TLine> lines, std::string name) : lines_(std::move(lines)), name_(name) {}

  // The first value row at or after `from` with `key` as one of its columns before the value;
  // its index in at.
  TPrinted Find(const std::string& key, size_t from = 0, size_t* at = nullptr) const {
    // A linear scan from `from`; the index written to `at` lets a caller search past it for a
    // later row with the same label, as Qs after Qf.
    for (size_t i = from; i < lines_.size(); ++i) {
      const TLine& line = lines_[i];
      if (!Labelled(line, key)) continue;
      if (at != nullptr) *at = i;
      return *line.Value;
    }
    // Reached only when no row matches.
    Fail("the long report prints no \"" + key + "\" in " + name_);
  }
  bool Has(const std::string& key) const {
    // Searches the whole part, regardless of any starting index.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const TLine& line) { return Labelled(line, key); });
  }
  // The n-th (0 = first) value row without a label after the row at `after`: the value of a
  // formula the report draws as a picture.
  TPrinted Bare(size_t after, int n, size_t* at = nullptr) const {
    // Counts rows that hold a single printed number and skips labelled rows and plain text. With n
    // = 2, the third such row after `after` is returned.
    for (size_t i = after + 1; i < lines_.size(); ++i) {
      if (!lines_[i].Value || lines_[i].Cells.size() != 1) continue;
      if (n-- > 0) continue;
      if (at != nullptr) *at = i;
      return *lines_[i].Value;
    }
    Fail("the long report prints too few formula values in " + name_);
  }
  // The text of the column behind `key` (a name, a word).
  std::string Text(const std::string& key) const {
    // The first column must equal key exactly; the second column is returned as text even when it
    // is a number.
    for (const TLine& line : lines_)
      if (line.Cells.size() >= 2 && line.Cells[0] == key) return line.Cells[1];
    Fail("the long report prints no \"" + key + "\" in " + name_);
  }
  // The number behind "=" of the row `key` ("Φ = 0.70").
  double Factor(const std::string& key) const {
    // "Φ = 0.70" gives 0.70; std::stod reads the number after "= " and ignores anything behind it.
    const std::string text = Text(key);
    const size_t equals = text.find("= ");
    if (equals == std::string::npos) Fail("no factor in the report's row " + key);
    return std::stod(text.substr(equals + 2));
  }
  // A line whose text begins with `start`.
  std::optional<std::string> LineStarting(const std::string& start) const {
    for (const TLine& line : lines_)
      if (line.Text.rfind(start, 0) == 0) return line.Text;
    return std::nullopt;
  }

 private:
  std::vector<TLine> lines_;
  std::string name_;
};

bool IsZoneHeading(const std::string& text) {
  // Accepts exactly "Area X, Zone n" with X from A to E and n from 1 to 5; ZoneByHand ends a
  // zone's calculation at the next such line.
  static const std::regex heading(R"(^Area [A-E], Zone [1-5]$)");
  return std::regex_match(text, heading);
}

// The lines from the first line that `begins` accepts to the line before the first that `ends`
// accepts after it.
template <class TBegin, class TEnd>
std::vector<TLine> Slice(const std::vector<TLine>& lines, TBegin begins, TEnd ends) {
  // The first accepted line is included. `ends` is searched from the next line, so a line that
  // satisfies both tests does not end the slice at once. With no end the slice runs to the last
  // line; with no start it is empty, and lookups on it reach Fail.
  auto first = std::find_if(lines.begin(), lines.end(), begins);
  if (first == lines.end()) return {};
  auto last = std::find_if(first + 1, lines.end(), ends);
  return {first, last};
}

// ---- the catalog --------------------------------------------------------------------------

const json& Named(const json& list, const char* key, const std::string& name) {
  // Returns the first item whose `key` equals name; later duplicates are never reached.
  for (const json& item : list)
    if (item.value(key, std::string()) == name) return item;
  Fail("the product catalog has no \"" + name + "\"");
}

// ---- numbers ------------------------------------------------------------------------------

// A value as the hand calculation writes it down: rounded to the decimals it is shown with,
// and used further in that form.
double Shown(double value, int decimals) {
  // Shown(1.23456, 3) gives 1.235.
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::string N(double value, int decimals) {
  // The exact output, such as the decimal mark, is left to FormatNumber.
  return FormatNumber(value, decimals);
}

// Decimals that show a value with at least four significant digits.
int Digits(double value) {
  // 1923 gets 0 decimals, 56.8 gets 2 (56.80) and 0.0234 gets 5 (0.02340), each with four
  // significant digits.
  const double magnitude = std::abs(value);
  if (magnitude >= 1000) return 0;
  if (magnitude >= 100) return 1;
  if (magnitude >= 10) return 2;
  if (magnitude >= 1) return 3;
  if (magnitude >= 0.1) return 4;
  if (magnitude >= 0.01) return 5;
  return 6;
}

// ---- the hand calculation -----------------------------------------------------------------

struct TStep {
  // Formula fills the table's first column, Arithmetic the substituted numbers, and Hand the
  // result already rounded to Decimals.
  std::string Formula, Arithmetic;
  double Hand = 0;
  int Decimals = 0;
  std::optional<TPrinted> Report;  // the report's value; none for a step it does not print
  std::string Unit;
};

class THand {
 public:
  explicit THand(const TZoneWords& words) : words_(words) {}

  // Adds a step; returns its result as written down.
  double Step(const std::string& formula, const std::string& arithmetic, double hand,
              const std::string& unit, std::optional<TPrinted> report, int decimals = -1) {
    // The initializer follows the field order. A negative `decimals`, the default, picks them with
    // Digits from the unrounded result.
    TStep step{formula, arithmetic, hand, decimals >= 0 ? decimals : Digits(hand), report, unit};
    // The rounded value is both stored and returned, so later steps compute with the number as
    // written down, as a hand calculation would.
    step.Hand = Shown(hand, step.Decimals);
    steps_.push_back(step);
    return step.Hand;
  }
  void Input(const std::string& symbol, double value, int decimals, const std::string& unit) {
    // Only records text for the table's inputs line; the calculation does not read it.
    inputs_.push_back(symbol + " = " + N(value, decimals) + (unit.empty() ? "" : " " + unit));
  }
  void CatalogInput(const std::string& text) { catalog_.push_back(text); }

  // Writes the inputs line, an optional catalog line, then the table with right-aligned number
  // columns, one row per step in the order the steps were added.
  std::string Markdown(const std::string& zone) const {
    std::ostringstream out;
    out << words_.Inputs << ": ";
    for (size_t i = 0; i < inputs_.size(); ++i) out << (i > 0 ? "; " : "") << inputs_[i];
    out << ".\n\n";
    if (!catalog_.empty()) {
      out << words_.Catalog << ": ";
      for (size_t i = 0; i < catalog_.size(); ++i) out << (i > 0 ? "; " : "") << catalog_[i];
      out << ".\n\n";
    }
    out << "| " << words_.Step << " | " << words_.Arithmetic << " | " << words_.ByHand << " | "
        << words_.Report << " | " << words_.Difference << " |\n|---|---|---:|---:|---:|\n";
    std::string failures;
    for (const TStep& step : steps_) {
      const std::string unit = step.Unit.empty() ? "" : " " + step.Unit;
      out << "| " << step.Formula << " | " << step.Arithmetic << " | "
          << N(step.Hand, step.Decimals) << unit << " | ";
      // A step without a report value shows dashes and is never checked.
      if (!step.Report) {
        out << "– | – |\n";
        continue;
      }
      const double report = step.Report->Value;
      const int reportDecimals = step.Report->Decimals;
      // The difference is a percentage of the report's value, and 0 when the report prints zero.
      const double difference = report != 0 ? (step.Hand - report) / report * 100 : 0;
      const std::string percent = N(difference, 2);
      // The plus sign appears only when the formatted percentage has a nonzero digit and the
      // difference is positive, so a difference that rounds to 0.00 carries no sign.
      out << N(report, reportDecimals) << unit << " | "
          << (percent.find_first_of("123456789") != std::string::npos && difference > 0 ? "+" : "")
          << percent << " % |\n";
      // Beyond 0.5 % and beyond the report's rounding (half a unit of its last digit, and the
      // hand result's own rounding), hand and program disagree.
      const double rounding =
          0.5 * std::pow(10.0, -reportDecimals) + 0.5 * std::pow(10.0, -step.Decimals);
      // A step fails only when it is off by more than both 0.5 % of the report's value and the
      // rounding allowance; the factor 1.0001 keeps floating-point noise on the boundary from
      // failing. Report 1234.5 against hand 1240.9: 6.4 exceeds 6.1725 and 0.1, so the step fails.
      if (std::abs(step.Hand - report) > std::max(0.005 * std::abs(report), rounding * 1.0001))
        failures += "\n  " + step.Formula + ": by hand " + N(step.Hand, step.Decimals) +
                    ", the report " + N(report, reportDecimals);
    }
    // All disagreements are collected before one Fail, so a table is returned only when every
    // checked step passes.
    if (!failures.empty())
      Fail("zone " + zone + " worked by hand differs from the long report:" + failures);
    out << "\n"
        << words_.Tolerance << " ±" << N(0.5, 1) << " % " << words_.ToleranceRule << " "
        << words_.Passed << "\n";
    return out.str();
  }

 private:
  // Held by reference, so the TZoneWords passed in must outlive this THand.
  const TZoneWords& words_;
  std::vector<std::string> inputs_, catalog_;
  std::vector<TStep> steps_;
};

// The factor rule: LRFD and LSD multiply, ASD divides.
struct TFactorRule {
  bool Asd = false;
  // LRFD with 1000 and 0.70 gives 700; ASD with 1000 and 2.35 gives 425.53.
  double Apply(double nominal, double factor) const {
    return Asd ? nominal / factor : nominal * factor;
  }
  std::string Text(const std::string& nominal, double factor) const {
    return Asd ? nominal + " / " + N(factor, 2) : N(factor, 2) + " × " + nominal;
  }
  std::string Symbol(const std::string& nominal) const {
    return Asd ? nominal + " / Ω" : "Φ·" + nominal;
  }
};

// Q of a fastener by its strength equation (kip), with its arithmetic.
double Strength(int id, double t, double fu, double fy, double d, std::string& arithmetic) {
  // The inputs are formatted once for the arithmetic text: t with 4 decimals, Fu and Fy with none
  // and d with 3. `id` is the catalog's EqFastStrength_ID, and ids without a case reach Fail. For
  // case 1 with t = 0.0358: 56 × 0.0358 × 0.9642 = 1.93303 kip.
  const std::string T = N(t, 4), Fu = N(fu, 0), Fy = N(fy, 0), D = N(d, 3);
  switch (id) {
    case 1:
      arithmetic = "56 × " + T + " × (1 − " + T + ")";
      return 56 * t * (1 - t);
    case 2:
      arithmetic = "52 × " + T + " × (1 − " + T + ")";
      return 52 * t * (1 - t);
    case 4:
    case 5:
    case 6: {
      // Equations 4, 5 and 6 share one form and differ only in a: 0.5, 0.625 or 0.75.
      const double a = id == 4 ? 0.5 : id == 5 ? 0.625 : 0.75;
      arithmetic = N(2.2, 1) + " × " + T + " × " + Fu + " × (" + N(a, 3) + " − " + T + ")";
      return 2.2 * t * fu * (a - t);
    }
    case 7:
      arithmetic =
          N(1.25, 2) + " × " + T + " × " + Fy + " × (1 − " + N(0.005, 3) + " × " + Fy + ")";
      return 1.25 * t * fy * (1 - 0.005 * fy);
    case 10:
      // Equations 10 and 13 switch form at t = 0.028: thinner deck uses the first form.
      if (t < 0.028) {
        arithmetic = N(33.2, 1) + " × " + T + " × (1 + 20 × " + T + ")";
        return 33.2 * t * (1 + 20 * t);
      }
      arithmetic = "55 × " + T + " × (1 − 2 × " + T + ")";
      return 55 * t * (1 - 2 * t);
    case 13:
      if (t < 0.028) {
        arithmetic = N(32.1, 1) + " × " + T + " × (1 + 20 × " + T + ")";
        return 32.1 * t * (1 + 20 * t);
      }
      arithmetic = "55 × " + T + " × (1 + 4 × " + T + ")";
      return 55 * t * (1 + 4 * t);
    case 15:
      arithmetic = "115 × " + D + " × " + T;
      return 115 * d * t;
    case 16:
      arithmetic = N(1.65, 2) + " × " + Fu + " × " + T + " × (" + D + " − " + T + ")";
      return 1.65 * fu * t * (d - t);
    case 17:
      arithmetic = "240 × " + T + "²";
      return 240 * t * t;
    default:
      Fail("no strength equation " + std::to_string(id) + " worked by hand");
  }
}

// S of a fastener by its flexibility equation (in./kip).
double Flexibility(int id, double t, std::string& arithmetic) {
  // Indexed directly by id. Entries 0 and 7 are placeholders that the check below rejects, so only
  // ids 1–6 and 8 are used.
  static const double numerators[] = {0, 0.00075, 0.00125, 0.00115, 0.0013, 0.0025, 0.003, 0, 0.03};
  if (id < 1 || id > 8 || id == 7)
    Fail("no flexibility equation " + std::to_string(id) + " worked by hand");
  const double a = numerators[id];
  // The text shows the equation, then the same with √t worked out. For id 1 with t = 0.0358:
  // 0.00075 / 0.1892 = 0.003964 in./kip.
  arithmetic =
      N(a, id == 8 ? 2 : 5) + " / √" + N(t, 4) + " = " + N(a, 5) + " / " + N(std::sqrt(t), 4);
  return a / std::sqrt(t);
}

// The sidelap connectors along ℓ (ft, written with `decimals`): by their spacing, or per span
// as the report prints the count after the minimum sidelap spacing.
double SidelapsAlong(const TPart& calc, double length, int decimals, THand& hand) {
  // With a printed sidelap spacing, ns = 12ℓ / sℓ; ℓ = 18 ft and sℓ = 12 in. give 18. Otherwise
  // the per-span count is tripled, since ℓ spans three spans. Either result keeps 3 decimals and
  // is checked against the report's "ns".
  if (calc.Has("Sidelap spacing")) {
    const double spacing = calc.Find("Sidelap spacing").Value;
    hand.Input("sℓ", spacing, 2, "in.");
    return hand.Step("ns = 12 ℓ / sℓ", "12 × " + N(length, decimals) + " / " + N(spacing, 2),
                     12 * length / spacing, "", calc.Find("ns"), 3);
  }
  const double perSpan = calc.Find("Sidelap connectors per span").Value;
  hand.Input("n", perSpan, 3, "");
  return hand.Step("ns = 3 n", "3 × " + N(perSpan, 3), 3 * perSpan, "", calc.Find("ns"), 3);
}

// K1 in 1/in. (the report's unit): the sidelap and frame fasteners' share of the flexibility.
double K1(double e, double t, double sf, double ss, double width, double alpha1, double alpha2,
          double ns, const TPrinted& printed, THand& hand) {
  // Six decimals, because K1 is a small value in in.⁻¹.
  return hand.Step("K1 = 2Et·Sf / (w (2α1 + 2α2 + 2ns·Sf / Ss))",
                   "2 × " + N(e, 0) + " × " + N(t, 4) + " × " + N(sf, 5) + " / (" + N(width, 3) +
                       " × (2 × " + N(alpha1, 3) + " + 2 × " + N(alpha2, 3) + " + 2 × " + N(ns, 3) +
                       " × " + N(sf, 5) + " / " + N(ss, 5) + "))",
                   2 * e * t * sf / (width * (2 * alpha1 + 2 * alpha2 + 2 * ns * sf / ss)), "in.⁻¹",
                   printed, 6);
}

// The numbers of a fastener's equations in the catalog: "NAME: Qf 13, Sf 2, Tnf 3" (index "f"
// of a frame fastener, "s" of a sidelap connector).
std::string Equations(const json& fastener, const std::string& index, bool strength, bool tension) {
  // With ids 13, 2 and 3 this gives "NAME: Qf 13, Sf 2, Tnf 3". The strength and tension numbers
  // are left out when those equations are not worked by hand.
  std::string text = fastener.at("Name").get<std::string>() + ":";
  if (strength)
    text += " Q" + index + " " + std::to_string(fastener.at("EqFastStrength_ID").get<int>()) + ",";
  text += " S" + index + " " + std::to_string(fastener.at("EqFlexFactor_ID").get<int>());
  if (tension) text += ", Tnf " + std::to_string(fastener.at("EqNomTensileRes_ID").get<int>());
  return text;
}

// The inputs and the factor rule of the whole report.
struct TProject {
  TFactorRule Rule;
  // Must point to the catalog before Steel or Filled dereference it.
  const json* Catalog = nullptr;
};

// The report's value in brackets (its second unit).
std::optional<TPrinted> Other(const TPrinted& value) {
  // Fails when the value has no bracketed second unit; the copy carries only the number and its
  // decimals, with no unit.
  if (!value.Other) Fail("the long report prints no second unit");
  TPrinted other;
  other.Value = *value.Other;
  other.Decimals = value.OtherDecimals;
  return other;
}

void Steel(const TPart& settings, const TPart& area, const TPart& heading, const TPart& calc,
           const TProject& project, const TZoneWords& words, THand& hand) {
  const TFactorRule& rule = project.Rule;
  const json& catalog = *project.Catalog;
  // The catalog entries are found by the names the zone's heading prints; `weld` then chooses
  // which resistance factors the settings supply.
  const json& frame = Named(catalog.at("FrameFasteners"), "Name", heading.Text("Frame fastener"));
  const json& sidelap =
      Named(catalog.at("SidelapFasteners"), "Name", heading.Text("Sidelap connector"));
  const bool weld = frame.at("IsWeld").get<bool>();
  // With tested correlation data, Qf, Qs and Tnf are taken as inputs instead of being worked out
  // from their equations.
  const bool correlated = heading.Text("Tested correlation data used") == "yes";
  const double phi =
      settings.Factor(weld ? "Welded connections" : "Connections with mechanical fasteners");
  const double phiB = settings.Factor("Panel buckling");
  const double phiU = settings.Factor(weld ? "Uplift, welds" : "Uplift, mechanical fasteners");
  const double q = heading.Find("Diaphragm shear Q").Value;
  const double tension = heading.Find("Net uplift T").Value;

  size_t at = 0;
  const TPrinted qfPrinted = calc.Find("Qf", 0, &at);
  const size_t qfAt = at;
  // Qs is searched from Qf's row onward; qfAt later keeps the sidelap's d apart from the frame
  // fastener's d.
  const TPrinted qsPrinted = calc.Find("Qs", at, &at);
  const size_t qsAt = at;
  // The formulas use t in inches, the deck thickness's bracketed second value.
  const double t = Other(heading.Find("Deck thickness"))->Value;
  const double depth = area.Find("Panel depth").Value;
  const double width = area.Find("Panel width").Value;
  const double alpha1 = calc.Find("α1").Value, alpha2 = calc.Find("α2").Value;
  // ℓ as printed in inches, the more precise of its two values; L = ℓ / 3.
  const double lengthIn = Other(calc.Find("ℓ"))->Value;
  size_t sneAt = 0;
  // These reads depend on the report's row order: λ is the first bare value after the edge panel
  // strength, and A is the first "A" after λ.
  const TPrinted snePrinted = calc.Find("Edge panel strength", 0, &sneAt);
  size_t lambdaAt = 0;
  const TPrinted lambdaPrinted = calc.Bare(sneAt, 0, &lambdaAt);
  size_t aAt = 0;
  const double a = calc.Find("A", lambdaAt, &aAt).Value;
  // Σxp², Σxe² and B are the first three bare values after A.
  const double xp2 = calc.Bare(aAt, 0).Value, xe2 = calc.Bare(aAt, 1).Value;
  const TPrinted bPrinted = calc.Bare(aAt, 2);
  const double n = calc.Find("N").Value;  // ft⁻¹
  const double inertia = calc.Find("I").Value;
  size_t dnAt = 0;
  const double dn = calc.Find("Dn", 0, &dnAt).Value;
  // K1 is the first bare value after Dn.
  const TPrinted k1Printed = calc.Bare(dnAt, 0);
  const double e = calc.Find("E").Value;
  const double sOverD = calc.Find("s/d").Value;

  // Inputs are only listed, in the order they appear on the table's inputs line.
  hand.Input("Q", q, 0, "plf");
  hand.Input("T", tension, 0, "psf");
  hand.Input("t", t, 4, "in.");
  hand.Input("D", depth, 3, "in.");
  hand.Input("w", width, 3, "in.");
  hand.Input("ℓ = 3 L", lengthIn, 2, "in.");
  hand.Input("α1", alpha1, 3, "");
  hand.Input("α2", alpha2, 3, "");
  hand.Input("A", a, 0, "");
  hand.Input("Σxp²", xp2, 4, "");
  hand.Input("Σxe²", xe2, 4, "");
  hand.Input("N", n, 3, "ft⁻¹");
  hand.Input("I", inertia, 3, "in.⁴/ft");
  hand.Input("Dn", dn, 2, "in.");
  hand.Input("E", e, 0, "ksi");
  hand.Input("s/d", sOverD, 3, "");
  hand.Input(rule.Asd ? "Ω" : "Φ", phi, 2, "");
  hand.Input(rule.Asd ? "Ωb" : "Φb", phiB, 2, "");
  hand.Input(rule.Asd ? "Ωu" : "Φu", phiU, 2, "");
  // When correlated, the strength and tension equation numbers are left out because those values
  // are inputs.
  hand.CatalogInput(Equations(frame, "f", !correlated, !correlated));
  hand.CatalogInput(Equations(sidelap, "s", !correlated, false));

  // Fastener strengths: tested values (inputs) or the equations of the fasteners.
  std::string text;
  // Tested Qf and Qs are shown with 3 decimals and computed ones with 4, which also sets their
  // decimals in later arithmetic.
  const int qDecimals = correlated ? 3 : 4;
  // The bracketed value is taken as kip; without it the main value divided by 1000 is used.
  double qf = qfPrinted.Other.value_or(qfPrinted.Value / 1000);
  double qs = qsPrinted.Other.value_or(qsPrinted.Value / 1000);
  if (correlated) {
    hand.Input("Qf", qf, 3, "kip");
    hand.Input("Qs", qs, 3, "kip");
  } else {
    const double fu = calc.Find("Fu").Value, fy = calc.Find("Fy").Value;
    const double df = calc.Find("d").Value;
    // The sidelap's d is the first "d" after Qf's row; the frame fastener's d is the first in the
    // calculation.
    const double ds = calc.Find("d", qfAt).Value;
    hand.Input("Fu", fu, 0, "ksi");
    hand.Input("Fy", fy, 0, "ksi");
    hand.Input("d (" + std::string("Qf") + ")", df, 3, "in.");
    hand.Input("d (" + std::string("Qs") + ")", ds, 3, "in.");
    const double qfHand = Strength(frame.at("EqFastStrength_ID").get<int>(), t, fu, fy, df, text);
    qf = hand.Step("Qf", text, qfHand, "kip", Other(qfPrinted), 4);
    const double qsHand = Strength(sidelap.at("EqFastStrength_ID").get<int>(), t, fu, fy, ds, text);
    qs = hand.Step("Qs", text, qsHand, "kip", Other(qsPrinted), 4);
  }
  // ℓ is converted from inches to feet and compared with the report's ℓ in feet: 216.00 in. gives
  // 18.0000 ft, and then L = 6.0000 ft.
  const double length = hand.Step("ℓ = ℓ [in.] / 12", N(lengthIn, 2) + " / 12", lengthIn / 12, "ft",
                                  calc.Find("ℓ"), 4);
  const double span =
      hand.Step("L = ℓ / 3", N(length, 4) + " / 3", length / 3, "ft", calc.Find("L"), 4);
  const double sfHand = Flexibility(frame.at("EqFlexFactor_ID").get<int>(), t, text);
  const double sf =
      hand.Step("Sf", text, sfHand, "in./kip", calc.Find("Frame fastener flexibility"), 5);
  const double ssHand = Flexibility(sidelap.at("EqFlexFactor_ID").get<int>(), t, text);
  const double ss =
      hand.Step("Ss", text, ssHand, "in./kip", calc.Find("Sidelap connector flexibility"), 5);

  // Checked against the first bare value after Qs.
  const double alphaS = hand.Step("αs = Qs / Qf", N(qs, qDecimals) + " / " + N(qf, qDecimals),
                                  qs / qf, "", calc.Bare(qsAt, 0));
  const double ns = SidelapsAlong(calc, length, 4, hand);
  // The edge panel uses the same sidelap count as the interior.
  const double ne = ns;
  // × 1000 turns kip/ft into plf.
  const double sne =
      hand.Step("Sne = (2α1 + 2α2 + ne)·Qf / ℓ",
                "(2 × " + N(alpha1, 3) + " + 2 × " + N(alpha2, 3) + " + " + N(ne, 3) + ") × " +
                    N(qf, qDecimals) + " / " + N(length, 4) + " × 1000",
                (2 * alpha1 + 2 * alpha2 + ne) * qf / length * 1000, "plf", snePrinted, 1);
  // With D = 1.5, L = 6 and t = 0.0358: 9 / (240 × 0.1892) = 0.1982, so λ = 0.8018. Below 0.7 the
  // floor applies, and the text shows the comparison.
  double lambda = 1 - depth * span / (240 * std::sqrt(t));
  std::string lambdaText =
      "1 − " + N(depth, 3) + " × " + N(span, 4) + " / (240 × √" + N(t, 4) + ")";
  if (lambda < 0.7) {
    lambda = 0.7;
    lambdaText += " < " + N(0.7, 1);
  }
  lambda =
      hand.Step("λ = 1 − D·L / (240 √t) ≥ " + N(0.7, 1), lambdaText, lambda, "", lambdaPrinted);
  const double b =
      hand.Step("B = ns·αs + 4Σxp² + 4Σxe²",
                N(ns, 3) + " × " + N(alphaS, 4) + " + 4 × " + N(xp2, 4) + " + 4 × " + N(xe2, 4),
                ns * alphaS + 4 * xp2 + 4 * xe2, "", bPrinted, 3);
  const double sni = hand.Step("Sni = (2A(λ − 1) + B)·Qf / ℓ",
                               "(2 × " + N(a, 0) + " × (" + N(lambda, 4) + " − 1) + " + N(b, 3) +
                                   ") × " + N(qf, qDecimals) + " / " + N(length, 4) + " × 1000",
                               (2 * a * (lambda - 1) + b) * qf / length * 1000, "plf",
                               calc.Find("Interior panel strength"), 1);
  const double snc =
      hand.Step("Snc = Qf·√(N²B² / (ℓ²N² + B²))",
                N(qf, qDecimals) + " × √(" + N(n, 3) + "² × " + N(b, 3) + "² / (" + N(length, 4) +
                    "² × " + N(n, 3) + "² + " + N(b, 3) + "²)) × 1000",
                qf * std::sqrt(n * n * b * b / (length * length * n * n + b * b)) * 1000, "plf",
                calc.Find("Corner strength"), 1);
  // Compared with the report's nominal shear strength; when correlated, the factored value below
  // replaces it.
  double sn = hand.Step("Sn = min(Sne, Sni, Snc)",
                        "min(" + N(sne, 1) + "; " + N(sni, 1) + "; " + N(snc, 1) + ")",
                        std::min({sne, sni, snc}), "plf", calc.Find("Nominal shear strength"), 1);
  if (correlated) {
    const double factor = calc.Find("Correlation factor").Value;
    hand.Input("Rf", factor, 3, "");
    sn = hand.Step("Sn,VZC = Rf·Sn", N(factor, 3) + " × " + N(sn, 1), factor * sn, "plf",
                   calc.Find("Sn,VZC"), 1);
  }
  double snb = 0;
  size_t iAt = 0;
  calc.Find("I", 0, &iAt);
  // A row labelled "s" anywhere in the calculation selects the buckling formula with d and s.
  const bool sdiBuckling = calc.Has("s");
  if (sdiBuckling) {
    const double d = calc.Find("d", iAt).Value, s = calc.Find("s", iAt).Value;
    hand.Input("d", d, 3, "in.");
    hand.Input("s", s, 3, "in.");
    snb = hand.Step(
        "Snb = (3250 / L²)·(I³t³d / s)^¼",
        "3250 / " + N(span, 4) + "² × (" + N(inertia, 3) + "³ × " + N(t, 4) + "³ × " + N(d, 3) +
            " / " + N(s, 3) + ")^¼ × 1000",
        3250 / (span * span) * std::pow(std::pow(inertia, 3) * std::pow(t, 3) * d / s, 0.25) * 1000,
        "plf", calc.Find("Snb"), 1);
  } else {
    // 1e6 combines the formula's 1000 with the × 1000 to plf, both of which the arithmetic shows.
    snb =
        hand.Step("Snb = 1000 I / L²", "1000 × " + N(inertia, 3) + " / " + N(span, 4) + "² × 1000",
                  1e6 * inertia / (span * span), "plf", calc.Find("Snb"), 1);
  }
  // The factor rule applies to shear and buckling alike; the design strength is the smaller of the
  // two.
  const double shear = hand.Step(rule.Symbol("Sn"), rule.Text(N(sn, 1), phi), rule.Apply(sn, phi),
                                 "plf", calc.Find("Φ Sn"), 1);
  const double buckling = hand.Step(rule.Symbol("Snb"), rule.Text(N(snb, 1), phiB),
                                    rule.Apply(snb, phiB), "plf", calc.Find("Φ Snb"), 1);
  const double design =
      hand.Step("S = min(" + rule.Symbol("Sn") + ", " + rule.Symbol("Snb") + ")",
                "min(" + N(shear, 1) + "; " + N(buckling, 1) + ")", std::min(shear, buckling),
                "plf", calc.Find("Governing design shear strength"), 1);
  const double v =
      hand.Step("Q / S", N(q, 0) + " / " + N(design, 1), q / design, "", calc.Find("Q/S"), 4);

  const double k1 = K1(e, t, sf, ss, width, alpha1, alpha2, ns, k1Printed, hand);
  const double ellIn = lengthIn;
  // 2(1 + ν) is written as 2 × 1.3, so 2.6 appears in the expression; ℓ is in inches here.
  const double g = hand.Step("G′ = Et / (2(1 + ν)·s/d + " + N(0.9, 1) + " Dn / ℓ + K1·ℓ)",
                             N(e, 0) + " × " + N(t, 4) + " / (2 × " + N(1.3, 1) + " × " +
                                 N(sOverD, 3) + " + " + N(0.9, 1) + " × " + N(dn, 2) + " / " +
                                 N(ellIn, 1) + " + " + N(k1, 6) + " × " + N(ellIn, 1) + ")",
                             e * t / (2.6 * sOverD + 0.9 * dn / ellIn + k1 * ellIn), "kip/in.",
                             calc.Find("Shear stiffness G'"), 3);
  hand.Step("F = 1000 / G′ [µin./lb]", "1000 / " + N(g, 3), 1000 / g, "",
            calc.Find("Flexibility F"), 2);

  // Uplift.
  const TPrinted tnfPrinted = calc.Find("Tnf");
  double tnf = tnfPrinted.Value;
  if (correlated) {
    hand.Input("Tnf", tnf, 0, "lb");
  } else {
    // Only tensile resistance equation 3 is worked by hand; any other id reaches Fail.
    if (frame.at("EqNomTensileRes_ID").get<int>() != 3)
      Fail("no tensile resistance equation worked by hand");
    const double dw = calc.Find("dw").Value, fu = calc.Find("Fu").Value;
    hand.Input("dw", dw, 3, "in.");
    // dw is limited to 0.5 in.: dw = 0.625 uses 0.5.
    const double dUsed = std::min(dw, 0.5);
    tnf =
        hand.Step("Tnf = " + N(1.7, 1) + " t·dw·Fu (dw ≤ " + N(0.5, 1) + " in.)",
                  N(1.7, 1) + " × " + N(t, 4) + " × " + N(dUsed, 3) + " × " + N(fu, 0) + " × 1000",
                  1.7 * t * dUsed * fu * 1000, "lb", tnfPrinted, 1);
  }
  const double k = calc.Find("k").Value, c = calc.Find("C").Value;
  hand.Input("k", k, 2, "");
  hand.Input("C", c, 2, "ft");
  const double tn =
      hand.Step("Tn = k·Tnf / (C·L)",
                N(k, 2) + " × " + N(tnf, 1) + " / (" + N(c, 2) + " × " + N(span, 4) + ")",
                k * tnf / (c * span), "psf", calc.Find("Nominal uplift strength"), 1);
  const double upliftDesign = hand.Step(rule.Symbol("Tn"), rule.Text(N(tn, 1), phiU),
                                        rule.Apply(tn, phiU), "psf", calc.Find("Φ Tn"), 1);
  const double u = hand.Step("T / Tn,d", N(tension, 0) + " / " + N(upliftDesign, 1),
                             tension / upliftDesign, "", calc.Find("T / Tn,d"), 4);
  // The interaction as the report checks it: a value behind "=" when it is checked.
  const std::optional<std::string> interaction = calc.LineStarting("= ");
  if (interaction) {
    // The number runs from after "= " to the next blank, or to the line's end.
    TPrinted printed = *ParsePrinted(interaction->substr(2, interaction->find(' ', 2) - 2));
    // Welded frames combine the two ratios with powers of 1.5; mechanical fasteners combine
    // 0.85·Q/S linearly with T/Tn,d.
    if (weld)
      hand.Step("(Q/S)^" + N(1.5, 1) + " + (T/Tn,d)^" + N(1.5, 1),
                N(v, 4) + "^" + N(1.5, 1) + " + " + N(u, 4) + "^" + N(1.5, 1),
                std::pow(v, 1.5) + std::pow(u, 1.5), "", printed, 4);
    else
      hand.Step(N(0.85, 2) + "·Q/S + T/Tn,d", N(0.85, 2) + " × " + N(v, 4) + " + " + N(u, 4),
                0.85 * v + u, "", printed, 4);
  } else {
    // With no interaction printed, the row carries T/Tn,d alone and no report value, so it is
    // never checked.
    hand.Step(std::string("T / Tn,d: ") + words.NoInteraction, N(u, 4), u, "", std::nullopt, 4);
  }
}

// Concrete-filled deck: the fill's strength over the connections' strength, the stiffness with the
// concrete's term and the spacing of the perimeter fasteners.
void Filled(const TPart& settings, const TPart& area, const TPart& heading, const TPart& calc,
            const TProject& project, THand& hand) {
  const TFactorRule& rule = project.Rule;
  const json& catalog = *project.Catalog;
  const json& frame = Named(catalog.at("FrameFasteners"), "Name", heading.Text("Frame fastener"));
  const json& sidelap =
      Named(catalog.at("SidelapFasteners"), "Name", heading.Text("Sidelap connector"));
  // The panel's catalog entry is found by the panel type printed for the area.
  const json& panel = Named(catalog.at("CompositePanels"), "PanelType", area.Text("Deck panel"));
  const bool weld = frame.at("IsWeld").get<bool>();
  const double phi =
      settings.Factor(weld ? "Welded connections" : "Connections with mechanical fasteners");
  const double q = heading.Find("Diaphragm shear Q").Value;
  const double t = Other(heading.Find("Deck thickness"))->Value;
  const double width = area.Find("Panel width").Value;
  const double strength = settings.Find("Compressive strength").Value;
  const double fill = settings.Find("Fill thickness above the deck").Value;
  const std::string material = settings.Text("Fill material");
  // E is a fixed 29500 ksi here, while Steel reads E from the report.
  const double e = 29500;
  // s/d comes from the catalog panel's s and CorrPitch, not from the report.
  const double sOverD = panel.at("s").get<double>() / panel.at("CorrPitch").get<double>();

  size_t at = 0;
  const TPrinted qfPrinted = calc.Find("Qf", 0, &at);
  const size_t qfAt = at;
  const TPrinted qsPrinted = calc.Find("Qs", at, &at);
  const size_t qsAt = at;
  const double fu = calc.Find("Fu").Value, fy = calc.Find("Fy").Value;
  const double df = calc.Find("d").Value, ds = calc.Find("d", qfAt).Value;
  const double alpha1 = calc.Find("α1").Value, alpha2 = calc.Find("α2").Value;
  size_t ellAt = 0;
  // Here ℓ is read in feet, the row's main value.
  const double length = calc.Find("ℓ", 0, &ellAt).Value;  // ft
  // B is the first bare value after ℓ; K1 is the first bare value after the sidelap flexibility.
  const TPrinted bPrinted = calc.Bare(ellAt, 0);
  size_t ssAt = 0;
  const TPrinted ssPrinted = calc.Find("Sidelap connector flexibility", 0, &ssAt);
  const TPrinted k1Printed = calc.Bare(ssAt, 0);

  hand.Input("Q", q, 0, "plf");
  hand.Input("t", t, 4, "in.");
  hand.Input("Fu", fu, 0, "ksi");
  hand.Input("Fy", fy, 0, "ksi");
  hand.Input("d (Qf)", df, 3, "in.");
  hand.Input("d (Qs)", ds, 3, "in.");
  hand.Input("w", width, 3, "in.");
  hand.Input("ℓ = 3 L", length, 2, "ft");
  hand.Input("α1", alpha1, 3, "");
  hand.Input("α2", alpha2, 3, "");
  hand.Input("f′c", strength, 0, "psi");
  hand.Input("dc", fill, 3, "in.");
  hand.Input(rule.Asd ? "Ω" : "Φ", phi, 2, "");
  // Both strength equations are always worked here, and no tension equation is.
  hand.CatalogInput(Equations(frame, "f", true, false));
  hand.CatalogInput(Equations(sidelap, "s", true, false));
  hand.CatalogInput(panel.at("PanelType").get<std::string>() +
                    ": s/d = " + N(panel.at("s").get<double>(), 4) + " / " +
                    N(panel.at("CorrPitch").get<double>(), 3));

  std::string text;
  const double qfHand = Strength(frame.at("EqFastStrength_ID").get<int>(), t, fu, fy, df, text);
  const double qf = hand.Step("Qf", text, qfHand, "kip", Other(qfPrinted), 4);
  const double qsHand = Strength(sidelap.at("EqFastStrength_ID").get<int>(), t, fu, fy, ds, text);
  const double qs = hand.Step("Qs", text, qsHand, "kip", Other(qsPrinted), 4);
  const double alphaS =
      hand.Step("αs = Qs / Qf", N(qs, 4) + " / " + N(qf, 4), qs / qf, "", calc.Bare(qsAt, 0));
  // ℓ is written with 2 decimals here, matching how it is read.
  const double ns = SidelapsAlong(calc, length, 2, hand);
  // The pattern's sums of squares are printed with the steel deck's formulas only: B over the
  // connections alone, from the catalog's pattern.
  const json* pattern = nullptr;
  const std::string patternName = heading.Text("Fastener pattern");
  // The loop does not stop early, so if pattern names repeat, the last match is used.
  for (const json& item : panel.at("Patterns"))
    if (item.at("Pattern").get<std::string>() == patternName) pattern = &item;
  if (pattern == nullptr) Fail("the product catalog has no pattern " + patternName);
  const double xp2 = pattern->at("XPW_2").get<double>(), xe2 = pattern->at("XEW_2").get<double>();
  hand.CatalogInput(patternName + ": Σxp² = " + N(xp2, 4) + ", Σxe² = " + N(xe2, 4));
  const double b =
      hand.Step("B = ns·αs + 4Σxp² + 4Σxe²",
                N(ns, 3) + " × " + N(alphaS, 4) + " + 4 × " + N(xp2, 4) + " + 4 × " + N(xe2, 4),
                ns * alphaS + 4 * xp2 + 4 * xe2, "", bPrinted, 3);
  // The connections' share in kip/ft, before × 1000.
  const double connections = b * qf / length;
  double sn = 0;
  std::string formula, arithmetic;
  // The trailing blank tells the two apart: "Type II " does not contain "Type I ". Either one adds
  // a fixed term, 0.716 for Type II and 0.447 for Type I.
  if (material.find("Type I ") != std::string::npos ||
      material.find("Type II ") != std::string::npos) {
    const double add = material.find("Type II ") != std::string::npos ? 0.716 : 0.447;
    formula = "Sn = B·Qf / ℓ + " + N(add, 3);
    arithmetic =
        "(" + N(b, 3) + " × " + N(qf, 4) + " / " + N(length, 2) + " + " + N(add, 3) + ") × 1000";
    sn = (connections + add) * 1000;
  } else {
    // Other fills use unit weight and strength: wc = 110, f′c = 3000 and dc = 2.5 give 1153.7 ×
    // 54.77 × 2.5 / 48750 ≈ 3.24 kip/ft before the connections are added.
    const double weight = settings.Find("Unit weight").Value;
    hand.Input("wc", weight, 0, "pcf");
    formula = "Sn = wc^" + N(1.5, 1) + "·√f′c·dc / 48750 + B·Qf / ℓ";
    arithmetic = "(" + N(weight, 0) + "^" + N(1.5, 1) + " × √" + N(strength, 0) + " × " +
                 N(fill, 3) + " / 48750 + " + N(b, 3) + " × " + N(qf, 4) + " / " + N(length, 2) +
                 ") × 1000";
    sn = (std::pow(weight, 1.5) * std::sqrt(strength) * fill / 48750 + connections) * 1000;
  }
  sn = hand.Step(formula, arithmetic, sn, "plf", calc.Find("Shear strength of the fill"), 1);
  hand.Step(rule.Symbol("Sn"), rule.Text(N(sn, 1), phi), rule.Apply(sn, phi), "plf",
            calc.Find("Φ Sn"), 1);

  const double sfHand = Flexibility(frame.at("EqFlexFactor_ID").get<int>(), t, text);
  const double sf =
      hand.Step("Sf", text, sfHand, "in./kip", calc.Find("Frame fastener flexibility"), 5);
  const double ssHand = Flexibility(sidelap.at("EqFlexFactor_ID").get<int>(), t, text);
  const double ss = hand.Step("Ss", text, ssHand, "in./kip", ssPrinted, 5);
  const double k1 = K1(e, t, sf, ss, width, alpha1, alpha2, ns, k1Printed, hand);
  // The report prints no K3, so this step is never checked.
  const double k3 =
      hand.Step("K3 = " + N(3.5, 1) + " dc·f′c^" + N(0.7, 1),
                N(3.5, 1) + " × " + N(fill, 3) + " × " + N(strength, 0) + "^" + N(0.7, 1),
                3.5 * fill * std::pow(strength, 0.7), "kip/in.", std::nullopt, 1);
  // G′ needs ℓ in inches.
  const double ellIn = length * 12;
  const double g = hand.Step(
      "G′ = K3 + Et / (2(1 + ν)·s/d + K1·ℓ)",
      N(k3, 1) + " + " + N(e, 0) + " × " + N(t, 4) + " / (2 × " + N(1.3, 1) + " × " + N(sOverD, 4) +
          " + " + N(k1, 6) + " × " + N(ellIn, 1) + ")",
      k3 + e * t / (2.6 * sOverD + k1 * ellIn), "kip/in.", calc.Find("Shear stiffness G'"), 1);
  hand.Step("F = 1000 / G′ [µin./lb]", "1000 / " + N(g, 1), 1000 / g, "",
            calc.Find("Flexibility F"), 3);
  // A Qf of 2.0 kip with Φ = 0.55 (LRFD) and Q = 500 plf gives 12 × 1.1 / 0.5 = 26.4 in.; above 30
  // in. the cap applies, and the text shows the comparison.
  const double spacing = 12 * rule.Apply(qf, phi) / (q / 1000);
  hand.Step(
      "sp = 12 " + rule.Symbol("Qf") + " / Q ≤ 30 in.",
      "12 × " + rule.Text(N(qf, 4), phi) + " / " + N(q / 1000, 3) + (spacing > 30 ? " > 30" : ""),
      std::min(spacing, 30.0), "in.", calc.Find("sp"), 3);
}

}  // namespace

std::string ZoneByHand(const std::string& reportText, const json& catalog, const std::string& area,
                       int zone, const TZoneWords& words) {
  const std::vector<TLine> lines = Lines(reportText);
  // Forms "Area B, Zone 3", the shape IsZoneHeading accepts.
  const std::string name = "Area " + area + ", Zone " + std::to_string(zone);
  // The settings span the whole report, so their lookups take the first match anywhere.
  const TPart settings(lines, "the report");
  // The area runs from the line "Area X" to the next line starting "Area ", which is also the
  // first zone heading, so it holds only the area's own rows.
  const TPart areaPart(Slice(
                           lines, [&](const TLine& l) { return l.Text == "Area " + area; },
                           [](const TLine& l) { return l.Text.rfind("Area ", 0) == 0; }),
                       "Area " + area);
  // The heading runs from the zone's heading line to the first line that mentions "Calculation".
  const TPart heading(
      Slice(
          lines, [&](const TLine& l) { return l.Text == name; },
          [](const TLine& l) { return l.Text.find("Calculation") != std::string::npos; }),
      name);
  const TPart calc(Slice(
                       lines,
                       [&](const TLine& l) {
                         // The calculation starts at a line that mentions "Calculation" and ends
                         // with the zone's name, and it stops at the next zone heading.
                         return l.Text.find("Calculation") != std::string::npos &&
                                l.Text.size() > name.size() &&
                                l.Text.compare(l.Text.size() - name.size(), name.size(), name) == 0;
                       },
                       [](const TLine& l) { return IsZoneHeading(l.Text); }),
                   "the calculation of " + name);
  TProject project;
  project.Rule.Asd = settings.Text("Design method") == "ASD";
  project.Catalog = &catalog;
  THand hand(words);
  // Any construction other than exactly "Steel deck" is worked as filled deck.
  const bool filled = settings.Text("Deck construction") != "Steel deck";
  if (filled)
    Filled(settings, areaPart, heading, calc, project, hand);
  else
    Steel(settings, areaPart, heading, calc, project, words, hand);
  return hand.Markdown(name);
}

}  // namespace vzdia::manual
