// Completes the user manual and the verification document from the program itself, so that
// neither can go stale: copies a Markdown template and replaces the lines
//
//   {{commands}}      every `vzdia` command's help, as the program prints it
//   {{messages}}      every message of the text table in the document's language, with advice
//   {{verification}}  the published worked example beside this build's results
//   {{by-hand FILE}}  the formulas of a `vzdia calc` document (FILE, or its "request"; the path
//                     from SOURCE_DIR) evaluated by hand, beside the engine's values
//   {{by-hand-zone EXAMPLE AREA ZONE}}
//                     one zone of an example project worked by hand from its long report's text
//                     (REPORTS/EXAMPLE.txt), beside the report's values
//
//   vzdia-manual TEMPLATE.md OUTPUT.md LANGUAGE VZDIA SOURCE_DIR [REPORTS]
//
// Numbers are written by the program's own number rule in the document's language.
// SOURCE_DIR holds db/locale/Texts.csv, doc/manual/Advice.csv and the published example
// tests/data/verification/worked-example-20ga-36-7.json.
// LANGUAGE is EN, DE or FR. Fails (status 1, after the message) when a command has no help, a
// message key has no text, the engine cannot be run, or a result differs from the published
// value by more than the example's tolerance: such a manual is never built.

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DisplayUnits.h"
#include "app/NumberRule.h"
#include "data/UnitConv.h"
#include "vzdia-manual-zone.h"

namespace vzdia::manual {

// Prints to stderr with the tool's prefix and ends the process with status 1. Because OUTPUT.md is
// opened only after every placeholder has been expanded, any Fail leaves no new document behind.
void Fail(const std::string& message) {
  std::fprintf(stderr, "vzdia-manual: %s\n", message.c_str());
  std::exit(1);
}

}  // namespace vzdia::manual

namespace {

using nlohmann::json;
using vzdia::manual::Fail;

// Reads the whole file as bytes. Binary mode keeps any "\r" so that ReadCsv can handle CRLF line
// ends itself. An unreadable path ends the program.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a command line and returns what it wrote on stdout; the exit status in status.
std::string Run(const std::string& command, int& status) {
  // popen runs the line through the shell, so every path or argument built into it must pass
  // through Quoted first. Only stdout is captured; callers that also want the error text append
  // "2>&1".
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) Fail("cannot run " + command);
  std::string output;
  char buffer[4096];
  // Reads in 4 KiB chunks until fread returns 0, so output of any length is kept whole.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int raw = pclose(pipe);
  // A child that was killed by a signal has no exit code; it is reported as -1, which every caller
  // treats as a failure.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

// Wraps the text in single quotes for the shell. Each embedded quote closes the string, adds an
// escaped quote and reopens it, e.g. it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The document's words, one row per text.
struct TWords {
  // Each language supplies one of these through Words; the fields appear as table headers and
  // fixed sentences in the generated Markdown.
  const char *Commands, *CommandIntro, *Message, *Key, *Advice, *NoAdvice, *Quantity, *Published,
      *Program, *Difference, *Tolerance, *Passed, *Step, *Formula, *Engine, *Governs, *ByHand;
};

// Any language other than DE or FR gets the English words. Messages still needs a column named
// exactly after LANGUAGE in the CSV files and fails without one.
const TWords& Words(const std::string& language) {
  static const TWords en{"Commands",
                         "The help of every command, as this build of `vzdia` prints it "
                         "(`vzdia COMMAND --help`):",
                         "Message",
                         "Key",
                         "What to do",
                         "(the message says what happened; correct the entry it names)",
                         "Quantity",
                         "Published",
                         "This build",
                         "Difference",
                         "Tolerance",
                         "All values lie within the tolerance.",
                         "Step",
                         "Arithmetic",
                         "Engine",
                         "governs",
                         "By hand"};
  static const TWords de{"Befehle",
                         "Die Hilfe jedes Befehls, wie dieser Build von `vzdia` sie ausgibt "
                         "(`vzdia BEFEHL --help`):",
                         "Meldung",
                         "Schlüssel",
                         "Was tun",
                         "(die Meldung sagt, was geschah; die genannte Eingabe korrigieren)",
                         "Größe",
                         "Veröffentlicht",
                         "Dieser Build",
                         "Abweichung",
                         "Toleranz",
                         "Alle Werte liegen innerhalb der Toleranz.",
                         "Schritt",
                         "Rechnung",
                         "Programm",
                         "maßgebend",
                         "Von Hand"};
  static const TWords fr{"Commandes",
                         "L'aide de chaque commande, telle que cette version de `vzdia` "
                         "l'affiche (`vzdia COMMANDE --help`) :",
                         "Message",
                         "Clé",
                         "Que faire",
                         "(le message dit ce qui s'est passé ; corriger la saisie qu'il nomme)",
                         "Grandeur",
                         "Publié",
                         "Cette version",
                         "Écart",
                         "Tolérance",
                         "Toutes les valeurs sont dans la tolérance.",
                         "Étape",
                         "Calcul",
                         "Programme",
                         "déterminant",
                         "À la main"};
  if (language == "DE") return de;
  if (language == "FR") return fr;
  return en;
}

// Same fallback as Words, for the tables that ZoneByHand builds.
const vzdia::manual::TZoneWords& ZoneWords(const std::string& language) {
  static const vzdia::manual::TZoneWords en{
      "Step",
      "Arithmetic",
      "By hand",
      "Report",
      "Difference",
      "Inputs as the long report prints them",
      "Equations of the product catalog",
      "Tolerance:",
      "or the rounding of the printed value, whichever is larger.",
      "All steps lie within the tolerance.",
      "no interaction check"};
  static const vzdia::manual::TZoneWords de{
      "Schritt",
      "Rechnung",
      "Von Hand",
      "Bericht",
      "Abweichung",
      "Eingaben, wie der ausführliche Bericht sie druckt",
      "Gleichungen des Produktkatalogs",
      "Toleranz:",
      "oder die Rundung des gedruckten Werts, je nachdem, was größer ist.",
      "Alle Schritte liegen innerhalb der Toleranz.",
      "kein Interaktionsnachweis"};
  static const vzdia::manual::TZoneWords fr{
      "Étape",
      "Calcul",
      "À la main",
      "Rapport",
      "Écart",
      "Données telles que le rapport détaillé les imprime",
      "Équations du catalogue de produits",
      "Tolérance :",
      "ou l'arrondi de la valeur imprimée, la plus grande des deux.",
      "Toutes les étapes sont dans la tolérance.",
      "pas de vérification de l'interaction"};
  if (language == "DE") return de;
  if (language == "FR") return fr;
  return en;
}

// ---- CSV -------------------------------------------------------------------------------

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path) {
  // Parses RFC-4180-style CSV. Quoted fields may hold commas and line breaks, and "" inside quotes
  // becomes one quote. LF, CR and CRLF each end a row. The result starts with one empty row that
  // the first field fills.
  const std::string text = ReadFile(path);
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted field is a literal quote; the second character is skipped
      // so it does not close the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      // CRLF counts as one row end; otherwise a Windows file would produce an empty row after each
      // line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
    }
  }
  // Stores the last field when the text does not end with a newline, e.g. "a,b" becomes the single
  // row {a, b}.
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  // Drops the empty row left by a final newline and any trailing blank lines. A blank line in the
  // middle of the file is kept as the row {""}.
  while (!rows.empty() && (rows.back().empty() || rows.back() == std::vector<std::string>{""}))
    rows.pop_back();
  return rows;
}

// Index of the header cell named name. A missing column ends the program, so callers may use the
// index without checking it.
int Column(const std::vector<std::string>& header, const std::string& name,
           const std::filesystem::path& file) {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  Fail(file.string() + " has no column " + name);
}

// Short rows read as empty in their missing trailing cells instead of going out of range.
std::string Cell(const std::vector<std::string>& row, int column) {
  return column < static_cast<int>(row.size()) ? row[column] : std::string();
}

// Makes text fit in one Markdown table cell: a pipe would split the cell and a newline (possible
// in quoted CSV fields) would end the row.
std::string TableCell(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

// ---- sections --------------------------------------------------------------------------

// A help text with its long lines wrapped at a space, the rest indented under the description.
std::string Wrapped(const std::string& help) {
  // Breaks at the last space at or before column 110. The rest moves to a new line indented 30
  // spaces, under the description column of the help layout.
  constexpr size_t kWidth = 110, kIndent = 30;
  std::istringstream lines(help);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    while (line.size() > kWidth) {
      size_t at = line.rfind(' ', kWidth);
      // With no space past column 30 there is no useful break point, so the line is left long;
      // this also stops the loop from ever growing a line.
      if (at == std::string::npos || at <= kIndent) break;
      out += line.substr(0, at) + "\n";
      line = std::string(kIndent, ' ') + line.substr(at + 1);
    }
    out += line + "\n";
  }
  return out;
}

// Runs `vzdia --help`, takes the command names from its "Subcommands:" block and then runs each
// `vzdia NAME --help`. Every help text goes into a fenced block, so the manual shows exactly what
// this build prints.
std::string Commands(const std::string& vzdia, const TWords& words) {
  int status = 0;
  const std::string main = Run(Quoted(vzdia) + " --help 2>&1", status);
  if (status != 0 || main.find("Subcommands:") == std::string::npos)
    Fail("`vzdia --help` printed no commands (status " + std::to_string(status) + ")");
  std::ostringstream out;
  out << words.CommandIntro << "\n\n```\n$ vzdia --help\n" << Wrapped(main) << "```\n";
  // Parsing starts at the "Subcommands:" heading, whose own line is skipped next.
  std::istringstream lines(main.substr(main.find("Subcommands:")));
  std::string line;
  std::getline(lines, line);
  std::vector<std::string> names;
  while (std::getline(lines, line)) {
    // A command line is indented exactly two spaces. The list ends at the first line that is
    // shorter, unindented or indented deeper, e.g. "  calc    Run…" yields "calc".
    if (line.size() < 3 || line[0] != ' ' || line[2] == ' ') break;
    names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  if (names.empty()) Fail("`vzdia --help` lists no commands");
  for (const std::string& name : names) {
    const std::string help = Run(Quoted(vzdia) + " " + name + " --help 2>&1", status);
    // Requiring "Usage:" catches a command that exits 0 without printing help.
    if (status != 0 || help.find("Usage:") == std::string::npos)
      Fail("the command " + name + " has no help (status " + std::to_string(status) + ")");
    out << "\n### vzdia " << name << "\n\n```\n" << Wrapped(help) << "```\n";
  }
  return out.str();
}

// A key is a message when it contains "_Msg" or starts with "G_ZoneTip"; rfind with position 0
// tests only the start.
bool IsMessage(const std::string& key) {
  return key.find("_Msg") != std::string::npos || key.rfind("G_ZoneTip", 0) == 0;
}

// Builds the message table from the text table and the advice table. Each message shows its text
// in LANGUAGE, or the English text when that cell is empty. Every advice key must name a row of
// the text table.
std::string Messages(const std::filesystem::path& texts, const std::filesystem::path& advice,
                     const std::string& language, const TWords& words) {
  const auto table = ReadCsv(texts);
  const auto notes = ReadCsv(advice);
  if (table.empty() || notes.empty()) Fail("empty text table");
  const int key = Column(table[0], "Key", texts);
  const int text = Column(table[0], language, texts);
  const int english = Column(table[0], "EN", texts);
  const int noteKey = Column(notes[0], "Key", advice);
  const int note = Column(notes[0], language, advice);
  std::map<std::string, std::string> advices;
  // Advice rows are keyed by their Key cell; a repeated key keeps the later row's advice.
  for (size_t i = 1; i < notes.size(); ++i) advices[Cell(notes[i], noteKey)] = Cell(notes[i], note);
  std::ostringstream out;
  out << "| " << words.Message << " | " << words.Advice << " |\n|---|---|\n";
  int count = 0;
  for (size_t i = 1; i < table.size(); ++i) {
    const std::string name = Cell(table[i], key);
    if (!IsMessage(name)) continue;
    std::string shown = Cell(table[i], text);
    if (shown.empty()) shown = Cell(table[i], english);
    if (shown.empty()) Fail("the message " + name + " has no text");
    // A single word is a part of a zone's tip, not a message of its own.
    if (Cell(table[i], english).find(' ') == std::string::npos) continue;
    const auto found = advices.find(name);
    // A message without advice gets the language's general sentence.
    const std::string what = found != advices.end() ? found->second : words.NoAdvice;
    out << "| " << TableCell(shown) << " `" << name << "` | " << TableCell(what) << " |\n";
    ++count;
  }
  // Checks the reverse direction, so advice whose key was renamed or removed in the text table
  // stops the build.
  for (const auto& [name, unused] : advices) {
    bool known = false;
    for (size_t i = 1; i < table.size() && !known; ++i) known = Cell(table[i], key) == name;
    if (!known) Fail("advice for " + name + ", which is no text of the text table");
  }
  // Fails when no row survives the filters as well as when the table is empty.
  if (count == 0) Fail("the text table has no messages");
  return out.str();
}

// A number as the program writes it in the document's language (a difference that rounds to
// nothing has no sign).
std::string Fixed(double value, int decimals) {
  // Uses the separators that UseNumbersOfLanguage in main set, so it must not be called before
  // main has done that.
  return vzdia::FormatNumber(value, decimals);
}

// The engine's result for a `vzdia calc` document: runs `vzdia calc`.
json Calculate(const std::string& vzdia, const json& request) {
  // The file name contains the process id, which keeps parallel runs of the tool apart in the
  // shared temp directory.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("vzdia-manual-" + std::to_string(static_cast<long>(getpid())) + ".json");
  {
    std::ofstream stream(file);
    stream << request.dump();
    // The stream is checked after writing, so a failure to open and a failure to write both stop
    // here. The scope then closes the file before vzdia reads it.
    if (!stream) Fail("cannot write " + file.string());
  }
  int status = 0;
  const std::string output = Run(Quoted(vzdia) + " calc " + Quoted(file.string()), status);
  // The file is removed before the status is checked, so a failed run leaves no temporary file
  // behind.
  std::filesystem::remove(file);
  if (status != 0) Fail("`vzdia calc` failed (status " + std::to_string(status) + "): " + output);
  // Parses without exceptions; output that is not JSON, or JSON without "result", ends the program
  // with the output in the message.
  const json result = json::parse(output, nullptr, false);
  if (result.is_discarded() || !result.contains("result"))
    Fail("`vzdia calc` printed no result: " + output);
  return result.at("result");
}

// Sets the published values of the worked example beside this build's results and fails if any
// relative difference exceeds tolerance_percent.
std::string Verification(const json& example, const json& result, const TWords& words) {
  const json& published = example.at("published");
  const double tolerance = example.at("tolerance_percent").get<double>();
  struct TRow {
    const char *Name, *Published, *Result, *Unit;
    double Scale;
    int Decimals;
  };
  // Each row holds the display name, the key in "published", the key in the engine result, the
  // unit, a scale factor (1 for all rows) and the number of decimals of the published value.
  const TRow rows[] = {
      {"λ", "Lambda", "Lambda", "", 1, 3},
      {"B", "B", "B", "", 1, 2},
      {"Sni", "Sni_kip_per_ft", "Sni", "kip/ft", 1, 3},
      {"Snc", "Snc_kip_per_ft", "Snc", "kip/ft", 1, 3},
      {"Sne", "Sne_kip_per_ft", "Sne", "kip/ft", 1, 3},
      {"Sn", "Sn_with_correlation_kip_per_ft", "Sn", "kip/ft", 1, 3},
      {"S/Ω", "ASD_design_shear_plf", "DesignShear", "plf", 1, 0},
  };
  std::ostringstream out;
  out << "| " << words.Quantity << " | " << words.Published << " | " << words.Program << " | "
      << words.Difference << " |\n|---|---:|---:|---:|\n";
  std::string failures;
  for (const TRow& row : rows) {
    const double expected = published.at(row.Published).get<double>();
    const double actual = result.at(row.Result).get<double>() * row.Scale;
    // Difference in percent of the published value, e.g. published 2.000 and this build 2.010 give
    // +0.50 %.
    const double difference = (actual - expected) / expected * 100;
    // The result is shown with one decimal more than the published value. A "+" is added only when
    // the formatted difference has no minus sign, so a difference that rounds to zero prints as
    // +0.00.
    out << "| " << row.Name << (row.Unit[0] != 0 ? std::string(" [") + row.Unit + "]" : "") << " | "
        << Fixed(expected, row.Decimals) << " | " << Fixed(actual, row.Decimals + 1) << " | "
        << (Fixed(difference, 2)[0] != '-' ? "+" : "") << Fixed(difference, 2) << " % |\n";
    // All rows are checked and collected before failing, so the message names every value that is
    // out of tolerance.
    if (std::abs(difference) > tolerance)
      failures += std::string(" ") + row.Name + " (" + Fixed(difference, 2) + " %)";
  }
  if (!failures.empty())
    Fail("the worked example differs beyond its tolerance of " + Fixed(tolerance, 2) +
         " %:" + failures);
  out << "\n" << words.Tolerance << ": ±" << Fixed(tolerance, 2) << " %. " << words.Passed << "\n";
  return out.str();
}

// The formulas of the long report for a bare steel deck calculation, evaluated here in plain
// arithmetic (nothing of the engine's code) from the request's inputs and the values the report
// prints as inputs of a formula (Qf, Qs, ns, ne, Dn, Snb), beside the engine's results. Three-span
// panels, as the program designs them.
std::string ByHand(const json& request, const json& result, const TWords& words) {
  const json& in = request.at("input");
  const json& pattern = in.at("Pattern");
  const json& panel = in.at("Panel");
  // Only Construction 0 (bare steel deck) is worked here; any other value stops the build.
  if (in.at("Construction").get<int>() != 0) Fail("by hand: only bare steel deck");
  const double t = in.at("Thickness").get<double>();
  const double span = in.at("Span").get<double>();  // ft
  const double depth = panel.at("Depth").get<double>();
  const double width = panel.at("Width").get<double>();  // in
  const double pitch = panel.at("CorrPitch").get<double>();
  const double s = panel.at("s").get<double>();
  const double qf = result.at("Qf").get<double>();  // kip
  const double qs = result.at("Qs").get<double>();
  const bool correlated = result.at("CorrelationUsed").get<bool>();
  const double correlation = correlated ? result.at("CorrelationFactor").get<double>() : 1.0;
  const double alpha1 = pattern.at("XEW_alph1").get<double>();
  const double alpha2 = pattern.at("XPW_alph2").get<double>();
  const double xe2 = pattern.at("XEW_2").get<double>();
  const double xp2 = pattern.at("XPW_2").get<double>();
  const double a = pattern.at("A").get<double>();
  const double nEnd = pattern.at("N").get<double>();
  const double snb = result.at("Snb").get<double>();
  const double dn = result.at("Dn").get<double>();
  // The panel is taken as three spans, so L = 3 × span and np = 2 interior supports.
  const int spans = 3;
  const double length = spans * span;  // ft
  const double np = spans - 1;         // interior supports of one panel
  const double ns = result.at("n_s").get<double>();
  const double ne = result.at("n_e").get<double>();
  // ns is the engine's count and must equal the sidelaps per span times three; otherwise the
  // engine used a different panel than this calculation.
  if (ns != in.at("SidelapsPerSpan").get<double>() * spans)
    Fail("by hand: ns is not the sidelaps per span of three spans");
  // The flexibilities of the power-actuated frame fastener and of the sidelap screw.
  if (in.at("FrameFastener").at("EqFlexFactor_ID").get<int>() != 1 ||
      in.at("SidelapFastener").at("EqFlexFactor_ID").get<int>() != 6)
    Fail("by hand: no flexibility formula for these fasteners");
  // The factor of the governing loads for bare deck and this connection type.
  const int connection = in.at("FrameFastener").at("IsWeld").get<int>() != 0 ? 1 : 0;
  // RelevantLoads selects the key of the factor set: 0 Seismic, 1 Wind, 2 Other.
  const char* loads[] = {"Seismic", "Wind", "Other"};
  const char* load = loads[in.at("RelevantLoads").get<int>()];
  double factor = 0;
  // The last set that matches deck type 0 and the connection type wins. When none matches, factor
  // stays 0 and the next check fails.
  for (const json& set : in.at("SafetyFactors").at("Sets"))
    if (set.at("DeckType").get<int>() == 0 && set.at("ConnectionType").get<int>() == connection)
      factor = set.at(load).get<double>();
  if (factor <= 0) Fail("by hand: no safety factor");
  // DesignMethod 1 divides Sn by the factor (Ω). Any other value multiplies by it (Φ); the same
  // choice is made again in the step's label.
  const bool asd = in.at("DesignMethod").get<int>() == 1;
  const double e = 29500;  // ksi

  const double root = std::sqrt(t);
  // Sf and Ss both scale with 1/√t, so αs = Qs/Qf and the ratio Sf/Ss used in C do not depend on
  // the thickness.
  const double sf = 0.75 / (1000 * root);
  const double ss = 3.0 / (1000 * root);
  const double alphaS = qs / qf;
  const double lambda = 1 - depth * span / (240 * root);
  const double b = ns * alphaS + 2 * np * xp2 + 4 * xe2;
  const double sni = (2 * a * (lambda - 1) + b) * qf / length;
  const double sne = (2 * alpha1 + np * alpha2 + ne * 1.0) * qf / length;
  // Snc = Qf·N·B/√(L²N² + B²); with N = 0 the value is 0 and Snc governs.
  const double snc = std::sqrt(nEnd * nEnd * b * b / (length * length * nEnd * nEnd + b * b)) * qf;
  const double snMin = std::min({sni, sne, snc});
  // The correlation factor applies to the smallest of Sni, Sne and Snc only; Snb caps the result
  // afterwards. When the engine reports no correlation the factor is 1.
  const double sn = std::min(snMin * correlation, snb);
  // Sn in kip/ft × 1000 gives plf, e.g. Sn = 0.9 and Ω = 2.5 give 360 plf.
  const double design = (asd ? sn / factor : sn * factor) * 1000;
  // C and G′ take the panel length in inches, while Sni, Sne and Snc use feet.
  const double lengthIn = length * 12;
  const double c =
      e * t / width * (2 * lengthIn / (2 * alpha1 + np * alpha2 + 2 * ns * sf / ss)) * sf;
  const double gammaC = 0.9;
  const double g = e * t / (2 * (1 + 0.3) * s / pitch + gammaC * dn / lengthIn + c);

  // Between the numbers of a list: no comma where the comma is the decimal separator.
  const std::string list = vzdia::DecimalSeparator() == "," ? "; " : ", ";
  // One row of the table: the formula as shown, the formula with numbers put in, the value
  // computed here, the engine's result field to compare (null shows a dash) and the decimals used
  // to print it.
  struct TStep {
    std::string Name, Arithmetic;
    double Value;
    const char* Engine;  // the result's field, or none
    int Decimals;
  };
  // The Arithmetic strings print inputs with fixed decimals, so recomputing them from the page can
  // differ in the last digit from Value, which uses full precision.
  const std::vector<TStep> steps = {
      {"Sf = " + Fixed(0.75, 2) + " / (1000 √t)",
       Fixed(0.75, 2) + " / (1000 × √" + Fixed(t, 4) + ") = " + Fixed(0.75, 2) + " / " +
           Fixed(1000 * root, 2),
       sf, "Sf", 5},
      {"Ss = " + Fixed(3.0, 1) + " / (1000 √t)", Fixed(3.0, 1) + " / " + Fixed(1000 * root, 2), ss,
       "Ss", 5},
      {"αs = Qs / Qf", Fixed(qs, 3) + " / " + Fixed(qf, 3), alphaS, nullptr, 4},
      {"λ = 1 − D·Lv / (240 √t)",
       "1 − " + Fixed(depth, 2) + " × " + Fixed(span, 1) + " / (240 × " + Fixed(root, 4) + ")",
       lambda, "Lambda", 4},
      {"B = ns·αs + 2·np·Σxp² + 4·Σxe²",
       Fixed(ns, 0) + " × " + Fixed(alphaS, 4) + " + 2 × " + Fixed(np, 0) + " × " + Fixed(xp2, 4) +
           " + 4 × " + Fixed(xe2, 4),
       b, "B", 3},
      {"Sni = (2A(λ − 1) + B)·Qf / L",
       "(2 × " + Fixed(a, 0) + " × (" + Fixed(lambda, 4) + " − 1) + " + Fixed(b, 3) + ") × " +
           Fixed(qf, 3) + " / " + Fixed(length, 1),
       sni, "Sni", 4},
      {"Sne = (2α1 + np·α2 + ne·αe)·Qf / L",
       "(2 × " + Fixed(alpha1, 1) + " + " + Fixed(np, 0) + " × " + Fixed(alpha2, 1) + " + " +
           Fixed(ne, 0) + " × " + Fixed(1.0, 1) + ") × " + Fixed(qf, 3) + " / " + Fixed(length, 1),
       sne, "Sne", 4},
      {"Snc = √(N²B² / (L²N² + B²))·Qf",
       "√(" + Fixed(nEnd, 1) + "² × " + Fixed(b, 3) + "² / (" + Fixed(length, 1) + "² × " +
           Fixed(nEnd, 1) + "² + " + Fixed(b, 3) + "²)) × " + Fixed(qf, 3),
       snc, "Snc", 4},
      {"Sn = min(min(Sni, Snc, Sne) × Rf, Snb)",
       "min(min(" + Fixed(sni, 4) + list + Fixed(snc, 4) + list + Fixed(sne, 4) + ") × " +
           Fixed(correlation, 3) + list + Fixed(snb, 4) + ")",
       sn, "Sn", 4},
      {asd ? "S = Sn / Ω [plf]" : "S = Φ·Sn [plf]",
       asd ? Fixed(sn, 4) + " / " + Fixed(factor, 2) + " × 1000"
           : Fixed(factor, 2) + " × " + Fixed(sn, 4) + " × 1000",
       design, "DesignShear", 1},
      {"C = (Et/w)·(2L / (2α1 + np·α2 + 2ns·Sf/Ss))·Sf",
       "(" + Fixed(e, 0) + " × " + Fixed(t, 4) + " / " + Fixed(width, 0) + ") × (2 × " +
           Fixed(lengthIn, 0) + " / (" + Fixed(2 * alpha1 + np * alpha2, 1) + " + " +
           Fixed(2 * ns * sf / ss, 3) + ")) × " + Fixed(sf, 5),
       c, nullptr, 3},
      {"G′ = Et / (2(1 + ν)s/d + γc·Dn/L + C)",
       Fixed(e * t, 1) + " / (2 × " + Fixed(1.3, 1) + " × " + Fixed(s, 3) + " / " +
           Fixed(pitch, 1) + " + " + Fixed(gammaC, 2) + " × " + Fixed(dn, 1) + " / " +
           Fixed(lengthIn, 0) + " + " + Fixed(c, 3) + ")",
       g, "G", 2},
  };
  std::ostringstream out;
  out << "| " << words.Step << " | " << words.Formula << " | " << words.ByHand << " | "
      << words.Engine << " |\n|---|---|---:|---:|\n";
  // Each step is printed and, when it has an engine field, compared right away; the first
  // disagreement stops the build.
  for (const TStep& step : steps) {
    out << "| " << step.Name << " | " << step.Arithmetic << " | "
        << Fixed(step.Value, step.Decimals) << " | ";
    if (step.Engine != nullptr) {
      // Steps with an engine field need that field in the result; a missing field makes at()
      // throw.
      const double engine = result.at(step.Engine).get<double>();
      out << Fixed(engine, step.Decimals);
      // A hand result that disagrees with the engine is a fault of one of them.
      if (std::abs(engine - step.Value) > 1e-3 * std::max(1.0, std::abs(step.Value)))
        Fail(std::string("by hand, ") + step.Engine + " = " + Fixed(step.Value, 6) +
             " but the engine gives " + Fixed(engine, 6));
    } else {
      out << "–";
    }
    out << " |\n";
  }
  // Exact equality finds the governing term. Snb wins when it is the cap. Among ties Snc is named
  // before Sni and Sni before Sne, e.g. Sni = Snc names Snc.
  const char* governs = sn == snb ? "Snb" : snMin == snc ? "Snc" : snMin == sni ? "Sni" : "Sne";
  out << "\nQf = " << Fixed(qf, 4) << " kip, Qs = " << Fixed(qs, 4) << " kip, ns = " << Fixed(ns, 0)
      << ", ne = " << Fixed(ne, 0) << ", Dn = " << Fixed(dn, 1) << ", Snb = " << Fixed(snb, 4)
      << " kip/ft; " << governs << " " << words.Governs << ".\n";
  return out.str();
}

}  // namespace

// Expands the template one line at a time. A line that matches a placeholder exactly is replaced
// by its generated Markdown; every other line is copied unchanged.
int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr,
                 "usage: vzdia-manual TEMPLATE.md OUTPUT.md LANGUAGE VZDIA SOURCE_DIR [REPORTS]\n");
    return 1;
  }
  const std::string language = argv[3];
  const std::string vzdia = argv[4];
  const std::filesystem::path source = argv[5];
  const TWords& words = Words(language);
  // Must come before anything is formatted, since Fixed and DecimalSeparator depend on the
  // language set here.
  vzdia::UseNumbersOfLanguage(language);
  // Reads and parses a JSON file relative to SOURCE_DIR, ending the program on bad JSON.
  auto read = [&source](const std::string& path) {
    const json document = json::parse(ReadFile(source / path), nullptr, false);
    if (document.is_discarded()) Fail("cannot parse " + path);
    return document;
  };
  // The worked example is loaded even when the template has no {{verification}} line, so a missing
  // example file stops every build.
  const json example = read("tests/data/verification/worked-example-20ga-36-7.json");

  std::istringstream lines(ReadFile(argv[1]));
  std::ostringstream out;
  json catalog;
  for (std::string line; std::getline(lines, line);) {
    if (line == "{{commands}}") {
      out << Commands(vzdia, words);
    } else if (line == "{{messages}}") {
      out << Messages(source / "db/locale/Texts.csv", source / "doc/manual/Advice.csv", language,
                      words);
    } else if (line == "{{verification}}") {
      out << Verification(example, Calculate(vzdia, example.at("request")), words);
    } else if (line.starts_with("{{by-hand ") && line.ends_with("}}")) {
      // The path is taken relative to SOURCE_DIR. A calc document that wraps its input in
      // "request" and a bare request are both accepted.
      const json document = read(line.substr(10, line.size() - 12));
      const json& request = document.contains("request") ? document.at("request") : document;
      out << ByHand(request, Calculate(vzdia, request), words);
    } else if (line.starts_with("{{by-hand-zone ") && line.ends_with("}}")) {
      std::istringstream fields(line.substr(15, line.size() - 17));
      std::string name, area;
      int zone = 0;
      // Needs all three fields and the REPORTS argument; a missing field or a non-numeric zone
      // fails here.
      if (!(fields >> name >> area >> zone) || argc != 7) Fail("cannot work " + line);
      // The catalog is fetched on the first zone line and reused for all later ones, so vzdia runs
      // only once for it.
      if (catalog.is_null()) {
        int status = 0;
        catalog = json::parse(Run(Quoted(vzdia) + " catalog --json", status), nullptr, false);
        if (status != 0 || catalog.is_discarded()) Fail("`vzdia catalog --json` failed");
      }
      out << vzdia::manual::ZoneByHand(ReadFile(std::filesystem::path(argv[6]) / (name + ".txt")),
                                       catalog, area, zone, ZoneWords(language));
    } else {
      out << line << "\n";
    }
  }
  // Written only after the whole template has been expanded; any earlier Fail leaves no new output
  // file.
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  if (!file) Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
