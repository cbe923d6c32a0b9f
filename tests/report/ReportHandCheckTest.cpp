// The long report as a checking engineer reads it: for every designed zone of the example
// projects, in US customary and SI units, the sums are done again by hand from the inputs the
// PDF prints (its text, as pdftotext gives it) with the formulas its pictures show, and each
// agrees with the printed result within the rounding of the printed digits. A calculation block
// (its label, inputs and value) is found on one page, in every language.
//
// The formulas below are written from the formula pictures, in the units they state; nothing
// of the design engine is used to redo a sum.

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExampleReports.h"
#include "ReportFixtures.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia {
namespace {

using namespace examples;

QString S(const char* text) {
  return QString::fromUtf8(text);
}

// A printed number as the range of values that print so: "0.749" is 0.7485 to 0.7495.
struct TRange {
  double Lo = 0, Hi = 0;
  static TRange Exact(double v) { return {v, v}; }
  double Mid() const { return (Lo + Hi) / 2; }
};
TRange operator+(TRange a, TRange b) {
  return {a.Lo + b.Lo, a.Hi + b.Hi};
}
TRange operator-(TRange a, TRange b) {
  return {a.Lo - b.Hi, a.Hi - b.Lo};
}
TRange operator*(TRange a, TRange b) {
  const double p[] = {a.Lo * b.Lo, a.Lo * b.Hi, a.Hi * b.Lo, a.Hi * b.Hi};
  return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
}
TRange operator/(TRange a, TRange b) {
  EXPECT_TRUE(b.Lo > 0 || b.Hi < 0) << "division by a range holding 0";
  return a * TRange{1 / b.Hi, 1 / b.Lo};
}
TRange operator*(double k, TRange a) {
  return TRange::Exact(k) * a;
}
TRange operator/(double k, TRange a) {
  return TRange::Exact(k) / a;
}
TRange operator-(double k, TRange a) {
  return TRange::Exact(k) - a;
}
// Increasing functions of a positive range.
TRange Sqrt(TRange a) {
  return {std::sqrt(a.Lo), std::sqrt(a.Hi)};
}
TRange Pow(TRange a, double p) {
  return {std::pow(a.Lo, p), std::pow(a.Hi, p)};
}
TRange Min(TRange a, TRange b) {
  return {std::min(a.Lo, b.Lo), std::min(a.Hi, b.Hi)};
}

// The number printed before `unit` in a value ("1527 lb (1.527 kip)": "lb" 1527, "kip" 1.527).
std::optional<TRange> Printed(const QString& value, const QString& unit) {
  const QRegularExpression number(QStringLiteral("(-?\\d+(?:\\.(\\d+))?) ") +
                                  QRegularExpression::escape(unit) +
                                  QStringLiteral("(?=$|\\)|\\s)"));
  const QRegularExpressionMatch m = number.match(value);
  if (!m.hasMatch()) return std::nullopt;
  const double v = m.captured(1).toDouble();
  const double half = 0.5 * std::pow(10.0, -static_cast<double>(m.captured(2).size()));
  return TRange{v - half, v + half};
}
// A number printed without a unit.
std::optional<TRange> Plain(const QString& value) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^(-?\\d+(?:\\.(\\d+))?)$")).match(value.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const double v = m.captured(1).toDouble();
  const double half = 0.5 * std::pow(10.0, -static_cast<double>(m.captured(2).size()));
  return TRange{v - half, v + half};
}

// One line of a calculation page: label, symbol and value columns, and its page.
struct TLine {
  QString Label, Symbol, Value;
  int Page = 0;
};

bool IsValue(const QString& field) {
  return QRegularExpression(QStringLiteral("^-?\\d")).match(field).hasMatch();
}

// The lines of the pages' text (pages separated by form feeds).
std::vector<TLine> Lines(const QString& text) {
  std::vector<TLine> lines;
  const QStringList pages = text.split(QChar(0x0C));
  for (int p = 0; p < pages.size(); ++p) {
    for (QString raw : pages[p].split(QLatin1Char('\n'))) {
      raw.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
      if (raw.trimmed().isEmpty()) continue;
      const bool indented = raw.startsWith(QStringLiteral("     "));
      QStringList fields =
          raw.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
      TLine line;
      line.Page = p;
      if (fields.size() > 1 && IsValue(fields.back())) line.Value = fields.takeLast();
      if (fields.size() == 1 && indented && !line.Value.isEmpty()) {
        line.Symbol = fields[0];
      } else if (fields.size() == 1 && indented && IsValue(fields[0])) {
        line.Value = fields[0];  // a value beside a formula picture, without label or symbol
      } else if (!fields.isEmpty()) {
        line.Label = fields[0];
        if (fields.size() > 1) line.Symbol = fields[1];
      }
      lines.push_back(line);
    }
  }
  return lines;
}

// The calculation sections of the report: from a heading that starts with one of `starts` to
// the next heading of a section or of a zone.
std::vector<std::vector<TLine>> Sections(const std::vector<TLine>& lines, const QStringList& starts,
                                         const QString& zoneHeading) {
  std::vector<std::vector<TLine>> sections;
  bool in = false;
  for (const TLine& line : lines) {
    const bool start = std::any_of(starts.begin(), starts.end(), [&](const QString& s) {
      return line.Label.startsWith(s + QLatin1Char(':'));
    });
    if (start) {
      sections.emplace_back();
      in = true;
      continue;
    }
    if (line.Label.startsWith(zoneHeading) || line.Label.contains(QStringLiteral("Calculation:")))
      in = false;
    if (in) sections.back().push_back(line);
  }
  return sections;
}

using TValues = std::map<QString, QString>;

class THandCheck {
 public:
  THandCheck(bool imperial, std::string where) : imperial_(imperial), where_(std::move(where)) {}

  // The printed value of a quantity in the formula's unit, for the sum to be done again.
  TRange Get(const QString& symbol, const QString& unit) {
    const auto found = values_.find(symbol);
    if (found == values_.end()) {
      ADD_FAILURE() << where_ << ": " << symbol.toStdString() << " is not printed";
      return {1, 1};
    }
    const std::optional<TRange> value =
        unit.isEmpty() ? Plain(found->second) : Printed(found->second, unit);
    if (!value) {
      ADD_FAILURE() << where_ << ": " << symbol.toStdString() << " = "
                    << found->second.toStdString() << " is not printed in " << unit.toStdString();
      return {1, 1};
    }
    return *value;
  }
  void Set(const QString& symbol, const QString& value) { values_[symbol] = value; }
  bool Has(const QString& symbol) const { return values_.count(symbol) != 0; }

  // The sum done again agrees with the printed result within the rounding of both.
  void Agrees(const char* what, TRange computed, const QString& printed, const QString& unit) {
    const std::optional<TRange> result = unit.isEmpty() ? Plain(printed) : Printed(printed, unit);
    ++checked_;
    if (!result) {
      ADD_FAILURE() << where_ << ": " << what << " = " << printed.toStdString()
                    << " is not printed in " << unit.toStdString();
      return;
    }
    const double slack = 1e-9 * std::max(1.0, std::fabs(result->Mid()));
    EXPECT_TRUE(computed.Lo <= result->Hi + slack && computed.Hi >= result->Lo - slack)
        << where_ << ": " << what << " printed " << printed.toStdString() << ", from the printed "
        << "inputs " << computed.Lo << " to " << computed.Hi;
  }
  int Checked() const { return checked_; }
  bool Imperial() const { return imperial_; }

 private:
  bool imperial_;
  std::string where_;
  TValues values_;
  int checked_ = 0;
};

// Units of the formulas as their pictures state them.
struct TUnits {
  QString Length, Thickness, Strength, Force, ForceSmall, Span, Edge, Shear, PerLength, Moment;
  QString Stiffness, Modulus, K1, Uplift, Tensile;
};
TUnits FormulaUnits(bool imperial) {
  if (imperial) {
    return {S("in."), S("in."),    S("ksi"),   S("kip"),    S("lb"),  S("ft"),  S("ft"),
            S("plf"), S("ft-1"),   S("in.4/ft"), S("kip/in."), S("ksi"), S("in-1"), S("psf"),
            S("lb")};
  }
  return {S("mm"),    S("mm"),   S("N/mm2"),  S("kN"),     S("N"),      S("mm"),   S("m"),
          S("kN/m"),  S("m-1"),  S("mm4/mm"), S("kN/mm"),  S("kN/mm2"), S("mm-1"), S("kN/m2"),
          S("kN")};
}

// The frame fastener and sidelap connector strength equations, t and d in the formula's
// length unit, strengths in its steel strength unit; the result in kip or kN.
std::optional<TRange> FastenerStrength(const QString& formula, bool imperial, TRange t, TRange d,
                                       TRange fu, TRange fy) {
  const double inch = imperial ? 1.0 : 25.4;
  const double kipOrKn = imperial ? 1.0 : 4.4482216;
  // t in inches, Fu and Fy in ksi, for the equations that are not linear in them.
  const TRange tIn = (1.0 / inch) * t;
  const TRange ksi = TRange::Exact(imperial ? 1.0 : 1.0 / 6.894757);
  if (formula == S("FOR_FFS_1")) return kipOrKn * (56.0 * tIn * (1.0 - tIn));
  if (formula == S("FOR_FFS_2")) return kipOrKn * (52.0 * tIn * (1.0 - tIn));
  if (formula == S("FOR_FFS_4")) return kipOrKn * (2.2 * tIn * (ksi * fu) * (0.5 - tIn));
  if (formula == S("FOR_FFS_5")) return kipOrKn * (2.2 * tIn * (ksi * fu) * (0.625 - tIn));
  if (formula == S("FOR_FFS_6")) return kipOrKn * (2.2 * tIn * (ksi * fu) * (0.75 - tIn));
  if (formula == S("FOR_FFS_7"))
    return kipOrKn * (1.25 * tIn * (ksi * fy) * (1.0 - 0.005 * (ksi * fy)));
  const TRange dIn = (1.0 / inch) * d;
  if (formula == S("FOR_SCS_15")) return kipOrKn * (115.0 * dIn * tIn);
  if (formula == S("FOR_SCS_16")) return kipOrKn * (1.65 * (ksi * fu) * tIn * (dIn - tIn));
  if (formula == S("FOR_SCS_17")) return kipOrKn * (240.0 * tIn * tIn);
  return std::nullopt;
}

QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(S("pdftotext"), {S("-layout"), S("-enc"), S("UTF-8"), pdf, S("-")});
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

struct TPrinted {
  QString Text;
  QStringList Formulas;  // the formula pictures, in the order of the pages, without "_SI"
};

TPrinted LongReport(const TDiaProject& project, const char* language, bool imperial,
                    const QString& pdf) {
  const auto localization = Texts(language);
  TReportOptions options;
  options.LongReport = true;
  options.Imperial = imperial;
  options.Text = [localization](std::string_view key) { return localization->GetTextUTF8(key); };
  options.Sources = ProgramReportSources(&ProgramData().database, imperial,
                                         QString::fromStdString(kProgramDir.string()));
  const auto report = TReport::Calculation(project, options);
  report->WritePdf(pdf);
  TPrinted printed{PdfText(pdf), {}};
  for (QString name : report->FormulaPictures()) {
    if (name.endsWith(S("_SI"))) name.chop(3);
    printed.Formulas << name;
  }
  return printed;
}

// The formulas of the k-th zone's shear calculation: the strength equations of Qf and Qs are
// the pictures before its k-th αs = Qs / Qf; its buckling and tensile resistance equations
// the first after it.
struct TZoneFormulas {
  QString Qf, Qs, Snb, Tnf;
};
TZoneFormulas FormulasOfZone(const QStringList& formulas, int k) {
  TZoneFormulas f;
  int seen = -1;
  for (int i = 0; i < formulas.size(); ++i) {
    if (formulas[i] != S("FOR_ALPHA_S") || ++seen != k) continue;
    for (int j = std::max(0, i - 2); j < i; ++j) {
      if (formulas[j].startsWith(S("FOR_FFS_"))) f.Qf = formulas[j];
      if (formulas[j].startsWith(S("FOR_SCS_"))) f.Qs = formulas[j];
    }
    for (int j = i + 1; j < formulas.size() && formulas[j] != S("FOR_ALPHA_S"); ++j) {
      if (f.Snb.isEmpty() && formulas[j].startsWith(S("FOR_S_NB"))) f.Snb = formulas[j];
      if (f.Tnf.isEmpty() && formulas[j].startsWith(S("FOR_NTR_"))) f.Tnf = formulas[j];
    }
    break;
  }
  return f;
}

// Redoes the sums of one zone's shear and uplift calculation.
void CheckZone(const std::vector<TLine>& shear, const std::vector<TLine>& uplift,
               const TZoneFormulas& formulas, bool steel, THandCheck& c) {
  const TUnits u = FormulaUnits(c.Imperial());
  const bool imperial = c.Imperial();
  std::vector<QString> unlabeled;  // αs, λ, Σxp², Σxe², B in this order, then K1
  for (const TLine& line : shear) {
    if (line.Label.isEmpty() && line.Symbol.isEmpty() && !line.Value.isEmpty()) {
      unlabeled.push_back(line.Value);
      const std::size_t n = unlabeled.size();
      if (n == 1) c.Set(S("αs"), line.Value);
      if (steel && n == 2) c.Set(S("λ"), line.Value);
      if (steel && n == 3) c.Set(S("Σxp²"), line.Value);
      if (steel && n == 4) c.Set(S("Σxe²"), line.Value);
      if ((steel && n == 5) || (!steel && n == 2)) {
        c.Set(S("B"), line.Value);
        if (steel) {
          c.Agrees("B", c.Get(S("ns"), {}) * c.Get(S("αs"), {}) + 4.0 * c.Get(S("Σxp²"), {}) +
                            4.0 * c.Get(S("Σxe²"), {}),
                   line.Value, {});
        }
      }
      if (steel && n == 6) c.Set(S("K1"), line.Value);
      continue;
    }
    const QString key = line.Symbol.isEmpty() ? line.Label : line.Symbol;
    if (!line.Value.isEmpty()) c.Set(key, line.Value);
    if (line.Symbol == S("Qf") && !formulas.Qf.isEmpty() && formulas.Qf != S("FOR_FFS_VZC")) {
      const auto qf = FastenerStrength(formulas.Qf, imperial, c.Get(S("t"), u.Thickness),
                                       c.Get(S("d"), u.Length), c.Get(S("Fu"), u.Strength),
                                       c.Get(S("Fy"), u.Strength));
      ASSERT_TRUE(qf) << formulas.Qf.toStdString() << " has no hand check";
      c.Agrees("Qf", *qf, line.Value, u.Force);
    }
    if (line.Symbol == S("Qs") && !formulas.Qs.isEmpty() && formulas.Qs != S("FOR_SCS_VZC")) {
      const auto qs = FastenerStrength(formulas.Qs, imperial, c.Get(S("t"), u.Thickness),
                                       c.Get(S("d"), u.Length), c.Get(S("Fu"), u.Strength),
                                       c.Get(S("Fy"), u.Strength));
      ASSERT_TRUE(qs) << formulas.Qs.toStdString() << " has no hand check";
      c.Agrees("Qs", *qs, line.Value, u.Force);
    }
    if (!steel) continue;
    // Sne, Sni, Snc with Qf in lb (kN) and ℓ in ft (m): plf (kN/m).
    const QString force = imperial ? S("lb") : S("kN");
    if (line.Label == S("Edge panel strength")) {
      c.Agrees("Sne",
               (2.0 * c.Get(S("α1"), {}) + 2.0 * c.Get(S("α2"), {}) + c.Get(S("ne"), {})) *
                   c.Get(S("Qf"), force) / c.Get(S("ℓ"), u.Edge),
               line.Value, u.Shear);
    }
    if (line.Label == S("Interior panel strength")) {
      c.Agrees("Sni",
               (2.0 * c.Get(S("A"), {}) * (c.Get(S("λ"), {}) - TRange::Exact(1.0)) +
                c.Get(S("B"), {})) *
                   c.Get(S("Qf"), force) / c.Get(S("ℓ"), u.Edge),
               line.Value, u.Shear);
    }
    if (line.Label == S("Corner strength")) {
      const TRange n = c.Get(S("N"), u.PerLength), b = c.Get(S("B"), {}),
                   ell = c.Get(S("ℓ"), u.Edge);
      c.Agrees("Snc", c.Get(S("Qf"), force) * Sqrt(n * n * b * b / (ell * ell * n * n + b * b)),
               line.Value, u.Shear);
    }
    if (line.Symbol == S("Snb")) {
      const TRange i = c.Get(S("I"), u.Moment), span = c.Get(S("L"), u.Span);
      // In kip/ft from ft and in.: the printed plf over 1000; N/mm from mm.
      const double k = imperial ? 1000.0 : 1.0;
      if (formulas.Snb == S("FOR_S_NB_TSB")) {
        c.Agrees("Snb", k * ((imperial ? 1000.0 : 9.928e5) * i / (span * span)), line.Value,
                 u.Shear == S("plf") ? S("plf") : S("N/mm"));
      } else {
        ASSERT_EQ(formulas.Snb, S("FOR_S_NB"));
        const TRange t = c.Get(S("t"), u.Thickness);
        c.Agrees("Snb",
                 k * ((imperial ? 3250.0 : 1.734e6) / (span * span) *
                      Pow(i * i * i * t * t * t * c.Get(S("d"), u.Length) / c.Get(S("s"), u.Length),
                          0.25)),
                 line.Value, imperial ? S("plf") : S("N/mm"));
      }
    }
    if (line.Label == S("Shear stiffness G'")) {
      // E t / (2.6 s/d + 0.9 Dn / ℓ + K1 ℓ), ℓ in in. (mm).
      const TRange ell = c.Get(S("ℓ"), u.Length);
      c.Agrees("G'",
               c.Get(S("E"), u.Modulus) * c.Get(S("t"), u.Thickness) /
                   (2.6 * c.Get(S("s/d"), {}) + 0.9 * c.Get(S("Dn"), u.Length) / ell +
                    c.Get(S("K1"), u.K1) * ell),
               line.Value, u.Stiffness);
    }
  }
  if (!steel) return;
  for (const TLine& line : uplift) {
    const QString key = line.Symbol.isEmpty() ? line.Label : line.Symbol;
    if (!line.Value.isEmpty()) c.Set(key, line.Value);
    // Tensile resistance in lb from in. and ksi (kN from mm and N/mm²).
    const double k = imperial ? 1000.0 : 1e-3;
    const QString strength = u.Strength;
    if (line.Symbol == S("Tnf") && formulas.Tnf == S("FOR_NTR_3")) {
      c.Agrees("Tnf",
               k * (1.7 * c.Get(S("t"), u.Thickness) * c.Get(S("dw"), u.Length) *
                    c.Get(S("Fu"), strength)),
               line.Value, u.Tensile);
    }
    if (line.Symbol == S("Tnf") && formulas.Tnf == S("FOR_NTR_1")) {
      const TRange de = c.Get(S("de"), u.Length);
      const TRange ratio = c.Get(S("Fu"), strength) / c.Get(S("Fy"), strength);
      c.Agrees("Tnf",
               k * Min(std::numbers::pi / 4.0 * de * de * c.Get(S("Fxx"), strength),
                       0.8 * ratio * ratio * c.Get(S("t"), u.Thickness) *
                           c.Get(S("da"), u.Length) * c.Get(S("Fu"), strength)),
               line.Value, u.Tensile);
    }
    if (line.Label == S("Nominal uplift strength")) {
      // k Tnf / (C L): lb and ft give psf, kN and m give kN/m².
      const QString length = imperial ? S("ft") : S("m");
      c.Agrees("Tn",
               c.Get(S("k"), {}) * c.Get(S("Tnf"), u.Tensile) /
                   (c.Get(S("C"), length) * c.Get(S("L"), length)),
               line.Value, u.Uplift);
    }
  }
}

class ReportHandCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgramDir / "db" / "Locale.db") || !fs::exists(kExamples)) {
      GTEST_SKIP() << "the program databases are not built";
    }
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

TEST_F(ReportHandCheckTest, EveryPrintedSumFollowsFromThePrintedInputs) {
  std::map<QString, int> sums;
  for (const char* example : {"warehouse", "school-gym", "office-floor"}) {
    const auto project = OptimizedExample(example);
    for (const bool imperial : {true, false}) {
      const std::string where = std::string(example) + (imperial ? " imperial" : " SI");
      SCOPED_TRACE(where);
      const TPrinted printed =
          LongReport(*project, "EN-US", imperial, dir_.filePath(S("hand-check.pdf")));
      ASSERT_FALSE(printed.Text.isEmpty());
      const std::vector<TLine> lines = Lines(printed.Text);
      // One unit for one quantity: the deck steel's strengths read the same on every page.
      for (const char* symbol : {"Fu", "Fy"}) {
        std::set<QString> shown;
        for (const TLine& line : lines) {
          if (line.Symbol == S(symbol)) shown.insert(line.Value);
        }
        EXPECT_LE(shown.size(), 1u) << symbol << ": " << QStringList(shown.begin(), shown.end())
                                                            .join(S(" / "))
                                                            .toStdString();
      }
      const auto shear =
          Sections(lines,
                   {S("Design Shear Strength Calculation"),
                    S("Design Shear Strength Calculation, Concrete-Filled Deck")},
                   S("Area "));
      const auto uplift = Sections(lines, {S("Design Uplift Strength Calculation")}, S("Area "));
      ASSERT_FALSE(shear.empty());
      const bool steel = !uplift.empty();
      if (steel) {
        ASSERT_EQ(shear.size(), uplift.size());
      }
      for (std::size_t z = 0; z < shear.size(); ++z) {
        THandCheck check(imperial, where + ", zone section " + std::to_string(z + 1));
        CheckZone(shear[z], steel ? uplift[z] : std::vector<TLine>{},
                  FormulasOfZone(printed.Formulas, static_cast<int>(z)), steel, check);
        sums[QString::fromStdString(example)] += check.Checked();
      }
    }
  }
  // Every example's zones were worked through: the steel decks' shear, buckling, stiffness and
  // uplift sums and the filled deck's fastener strengths.
  EXPECT_GT(sums[S("warehouse")], 60);
  EXPECT_GT(sums[S("school-gym")], 20);
  EXPECT_GT(sums[S("office-floor")], 4);
}

// A block's label and the value it leads to are on one page, in every language: a page never
// ends on a block whose reference or value starts the next one.
TEST_F(ReportHandCheckTest, CalculationBlocksAreNotSplitAcrossPages) {
  const auto project = OptimizedExample("warehouse");
  const std::pair<const char*, const char*> blocks[] = {
      {"R_FrameFastenerStrength", "Qf"},
      {"R_SidelapConnectorStrength", "Qs"},
      {"R_BucklingStrength", "Snb"},
      {"R_TensileResistance", "Tnf"},
  };
  for (const char* language : {"EN-US", "DE-DE", "FR-FR"}) {
    const auto localization = Texts(language);
    for (const bool imperial : {true, false}) {
      SCOPED_TRACE(std::string(language) + (imperial ? " imperial" : " SI"));
      const TPrinted printed =
          LongReport(*project, language, imperial, dir_.filePath(S("pages.pdf")));
      const std::vector<TLine> lines = Lines(printed.Text);
      int found = 0;
      for (const auto& [key, symbol] : blocks) {
        const QString label = QString::fromStdString(localization->GetTextUTF8(key));
        for (std::size_t i = 0; i < lines.size(); ++i) {
          // A long label wraps in its column: its lines follow one another without a value.
          QString text = lines[i].Label;
          for (std::size_t j = i + 1; text != label && j < lines.size() && j < i + 3; ++j) {
            const TLine& next = lines[j];
            if (!next.Symbol.isEmpty() || !next.Value.isEmpty() || next.Label.isEmpty()) break;
            text += QLatin1Char(' ') + next.Label;
          }
          if (text != label) continue;
          const auto value = std::find_if(lines.begin() + static_cast<long>(i) + 1, lines.end(),
                                          [&](const TLine& l) { return l.Symbol == S(symbol); });
          ASSERT_NE(value, lines.end()) << key;
          ++found;
          EXPECT_EQ(value->Page, lines[i].Page)
              << key << " starts on page " << lines[i].Page + 1 << ", its value "
              << value->Value.toStdString() << " is on page " << value->Page + 1;
        }
      }
      EXPECT_GT(found, 30);
    }
  }
}

}  // namespace
}  // namespace vzdia
