/*
 * Lists the product database: deck panels with their fastener patterns for steel and
 * concrete-filled deck, frame fasteners, sidelap connectors, the states and, on request, one
 * state's cities. Each part has a JSON builder and a text printer over the same TDataModMain
 * queries. execute connects to the database in the program folder, then prints one of the two
 * forms.
 */
#include "cli/CatalogCommand.h"

#include <CLI/CLI.hpp>

#include "app/DisplayUnits.h"
#include <nlohmann/json.hpp>

#include <iomanip>
#include <ostream>
#include <sstream>

#include "data/DataModMain.h"
#include "data/SysConfig.h"

namespace vzdia::cli {

namespace {

using nlohmann::ordered_json;

// Both arrays are indexed by deck kind, 0 steel and 1 concrete-filled, matching the loops over {0,
// 1}.
const char* const kDeckNames[] = {"Steel deck panels", "Concrete-filled deck panels"};
const char* const kDeckKeys[] = {"SteelPanels", "CompositePanels"};

// The k factors and the warping equation are written only for steel deck patterns.
ordered_json PatternJson(const TFastenerPattern& p, bool steel) {
  ordered_json j = {{"ID", p.ID},
                    {"Pattern", p.Pattern},
                    {"PatternMM", p.PatternMM},
                    {"PanelWidth", p.PanelWidth},
                    {"NumFasteners", p.NumFasteners},
                    {"XEW_alph1", p.XEW_alph1},
                    {"XPW_alph2", p.XPW_alph2},
                    {"XEW_2", p.XEW_2},
                    {"XPW_2", p.XPW_2},
                    {"N", p.N},
                    {"A", p.A}};
  if (steel) {
    j["k_nail_screw"] = p.k_nail_screw;
    j["k_weld"] = p.k_weld;
    j["EqWarpingConst_ID"] = p.EqWarpingConst_ID;
  }
  return j;
}

ordered_json PanelJson(const TDataModMain& db, std::uint8_t deck, const TDeckPanel& p) {
  ordered_json j = {{"ID", p.ID},
                    {"PanelType", p.PanelType},
                    {"Depth", p.Depth},
                    {"Width", p.Width},
                    {"CorrPitch", p.CorrPitch},
                    {"Dim_E", p.Dim_E},
                    {"Dim_F", p.Dim_F},
                    {"Dim_W", p.Dim_W},
                    {"Dim_G", p.Dim_G},
                    {"s", p.s},
                    {"F_yLimit", p.F_yLimit},
                    {"F_uLimit", p.F_uLimit},
                    {"UseTriServicesBuckling", p.UseTriServicesBuckling}};
  // Patterns always appear as an array, empty for a panel that has none.
  ordered_json patterns = ordered_json::array();
  for (const auto* pattern : db.GetPatterns(deck, p.ID))
    patterns.push_back(PatternJson(*pattern, deck == 0));
  j["Patterns"] = std::move(patterns);
  return j;
}

ordered_json FrameFastenerJson(const TFrameFastener& f) {
  return {{"ID", f.ID},
          {"Name", f.Name},
          {"d", f.d},
          {"d_w", f.d_w},
          {"d_h", f.d_h},
          {"min_sup_thick", f.min_sup_thick},
          {"max_sup_thick", f.max_sup_thick},
          {"min_sup_thickMM", f.min_sup_thickMM},
          {"max_sup_thickMM", f.max_sup_thickMM},
          {"EqFastStrength_ID", f.EqFastStrength_ID},
          {"EqFlexFactor_ID", f.EqFlexFactor_ID},
          {"EqNomTensileRes_ID", f.EqNomTensileRes_ID},
          {"IsWeld", f.IsWeld != 0},
          {"Used_for_Opti", f.Used_for_Opti}};
}

ordered_json SidelapFastenerJson(const TSidelapFastener& f) {
  return {{"ID", f.ID},
          {"Name", f.Name},
          {"diameter", f.d},
          {"FromGauge", f.FromGauge},
          {"ToGauge", f.ToGauge},
          {"EqFastStrength_ID", f.EqFastStrength_ID},
          {"EqFlexFactor_ID", f.EqFlexFactor_ID},
          {"Interlocking", f.Interlocking},
          {"Nestable", f.Nestable},
          {"Used_for_Opti", f.Used_for_Opti}};
}

// "103 - STATEN ISLAND" -> {"Zip": "103", "City": "STATEN ISLAND"}
ordered_json CityJson(const std::string& entry) {
  // Without the separator the whole entry becomes the Zip and City is empty, since substr(0, npos)
  // takes the whole string.
  auto dash = entry.find(" - ");
  return {{"Zip", entry.substr(0, dash)},
          {"City", dash == std::string::npos ? std::string() : entry.substr(dash + 3)}};
}

ordered_json CatalogJson(const TDataModMain& db, const std::string& state) {
  // ordered_json keeps insertion order, so keys come out as built here: the panels, the fasteners,
  // States, then Cities.
  ordered_json j;
  // deck is a std::uint8_t, so it indexes kDeckKeys directly.
  for (std::uint8_t deck : {0, 1}) {
    ordered_json panels = ordered_json::array();
    for (const auto* panel : db.GetPanels(deck)) panels.push_back(PanelJson(db, deck, *panel));
    j[kDeckKeys[deck]] = std::move(panels);
  }
  // The arrays are created first, so an empty list is written as [] instead of leaving the key
  // out.
  j["FrameFasteners"] = ordered_json::array();
  for (const auto* f : db.GetFrameFasteners()) j["FrameFasteners"].push_back(FrameFastenerJson(*f));
  j["SidelapFasteners"] = ordered_json::array();
  for (const auto* f : db.GetSidelapFasteners())
    j["SidelapFasteners"].push_back(SidelapFastenerJson(*f));
  j["States"] = db.GetStates();
  // Cities are queried only when a state was given; the entry repeats the state next to its list.
  if (!state.empty()) {
    ordered_json cities = ordered_json::array();
    for (const auto& entry : db.GetCities(state)) cities.push_back(CityJson(entry));
    j["Cities"] = {{"State", state}, {"Entries", std::move(cities)}};
  }
  return j;
}

std::string Number(double value, int decimals) {
  return vzdia::FormatNumber(value, decimals);
}

void PrintPanels(const TDataModMain& db, std::uint8_t deck, std::ostream& out) {
  // The heading gives the units for every number below it: inches and ksi.
  out << kDeckNames[deck] << " (in., ksi)\n";
  for (const auto* p : db.GetPanels(deck)) {
    out << "  " << std::setw(3) << p->ID << "  " << p->PanelType << ": depth "
        << Number(p->Depth, 3) << ", width " << Number(p->Width, 3) << ", pitch "
        << Number(p->CorrPitch, 3) << ", e " << Number(p->Dim_E, 4) << ", f " << Number(p->Dim_F, 4)
        << ", w " << Number(p->Dim_W, 4) << ", s " << Number(p->s, 4) << ", Fy "
        << Number(p->F_yLimit, 0) << ", Fu " << Number(p->F_uLimit, 0) << "\n";
    for (const auto* f : db.GetPatterns(deck, p->ID)) {
      // std::left pads the pattern name to six columns, and std::right restores the default
      // alignment for the numbers after it.
      out << "         pattern " << std::setw(2) << f->ID << "  " << std::left << std::setw(6)
          << f->Pattern << std::right << " (" << f->PatternMM << "): alpha1 "
          << Number(f->XEW_alph1, 4) << ", alpha2 " << Number(f->XPW_alph2, 4) << ", sum (xe/w)^2 "
          << Number(f->XEW_2, 4) << ", sum (xp/w)^2 " << Number(f->XPW_2, 4) << ", N "
          << Number(f->N, 4) << ", A " << f->A;
      // Only steel deck patterns carry the two k factors, printed as nail/screw then weld, and a
      // warping equation.
      if (deck == 0)
        out << ", k " << Number(f->k_nail_screw, 0) << "/" << Number(f->k_weld, 0) << ", warping "
            << f->EqWarpingConst_ID;
      out << "\n";
    }
  }
}

void PrintFasteners(const TDataModMain& db, std::ostream& out) {
  out << "Frame fasteners (in.)\n";
  for (const auto* f : db.GetFrameFasteners()) {
    out << "  " << std::setw(3) << f->ID << "  " << f->Name << ": d " << Number(f->d, 3);
    // A support thickness range is printed only when its minimum is above zero.
    if (f->min_sup_thick > 0)
      out << ", support " << Number(f->min_sup_thick, 4) << " to " << Number(f->max_sup_thick, 4);
    // The three equation IDs print in the order strength, flexibility, tensile resistance.
    out << ", equations " << f->EqFastStrength_ID << "/" << f->EqFlexFactor_ID << "/"
        << f->EqNomTensileRes_ID << (f->IsWeld ? ", welded" : "")
        << (f->Used_for_Opti ? "" : ", not optimized") << "\n";
  }
  out << "Sidelap connectors (in.)\n";
  for (const auto* f : db.GetSidelapFasteners()) {
    out << "  " << std::setw(3) << f->ID << "  " << f->Name << ": d " << Number(f->d, 3)
        << ", gauges " << f->FromGauge << " to " << f->ToGauge << ", equations "
        << f->EqFastStrength_ID << "/" << f->EqFlexFactor_ID
        << (f->Interlocking ? ", interlocking" : "") << (f->Nestable ? ", nestable" : "")
        << (f->Used_for_Opti ? "" : ", not optimized") << "\n";
  }
}

// Prints the same parts as CatalogJson, in the same order, as indented text.
void PrintCatalog(const TDataModMain& db, const std::string& state, std::ostream& out) {
  PrintPanels(db, 0, out);
  PrintPanels(db, 1, out);
  PrintFasteners(db, out);
  out << "States:";
  for (const auto& s : db.GetStates()) out << ' ' << s;
  out << "\n";
  if (!state.empty()) {
    out << "Cities of " << state << ":\n";
    for (const auto& entry : db.GetCities(state)) out << "  " << entry << "\n";
  }
}

}  // namespace

TCatalogCommand::TCatalogCommand()
    : TCommand("catalog", "List the product catalog: panels, patterns, fasteners, states, cities") {
}

void TCatalogCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_flag("--json", json_, "Print the catalog as JSON");
  subcommand.add_option("--state", state_, "Also list the ZIP codes and cities of this state");
  subcommand.add_option("--program-dir", programDir_,
                        "Program folder with db/Data.db (default: the folder of vzdia)");
}

int TCatalogCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  TDataModMain db;
  try {
    // Without --program-dir the program's own folder is used. A failed connection gets its own
    // message and failure status before anything is printed.
    db.Connect(std::filesystem::path(programDir_.empty() ? AppDir() : programDir_));
  } catch (const std::exception& e) {
    err << "Product Database Connection Error: " << e.what() << "\n";
    return kExitFailure;
  }
  // Errors while querying the database or building the output are reported under the command's
  // name.
  try {
    if (json_)
      out << CatalogJson(db, state_).dump(2) << "\n";
    else
      PrintCatalog(db, state_, out);
  } catch (const std::exception& e) {
    err << "vzdia catalog: " << e.what() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vzdia::cli
