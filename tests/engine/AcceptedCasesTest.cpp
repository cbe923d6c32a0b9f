// The calculation's accepted output for a grid of configurations, compared exactly. A change
// of any result bit fails here; after a deliberate change of the method, rewrite the file with
// VZDIA_UPDATE_CASES=1 and review the differences.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/DesignCalc.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

// The accepted-output file lives in the source tree, so update mode rewrites the checked-in copy.
const char* kCasesFile = VZDIA_SOURCE_DIR "/tests/engine/cases/sdi_calculation.csv";

// Reports every case as in scope with m set to 0, so the whole grid is calculated.
struct NoScope : ISDIScopeChecker {
  bool CheckSDIScope(const TDiaDesignInput&, double& m) const override {
    m = 0;
    return true;
  }
};

TFrameFastener Screw12() {
  TFrameFastener f;
  f.ID = 21;
  f.d = 0.216;
  f.d_h = 0.4;
  f.EqFastStrength_ID = 7;
  f.EqFlexFactor_ID = 4;
  f.EqNomTensileRes_ID = 2;
  return f;
}

// %.17g prints enough digits to restore a double exactly, so a change in the last bit changes the
// text.
std::string Format(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Every case of the grid with its outputs, as CSV lines keyed by the case name.
std::map<std::string, std::string> CalculateGrid() {
  const TFrameFastener frames[] = {testing::Weld58(), testing::PowderActuated(), Screw12()};
  const double gauges[] = {0.0295, 0.0358, 0.0474, 0.0598};
  const double moments[] = {0.16, 0.20, 0.27, 0.34};
  std::map<std::string, std::string> lines;
  NoScope scope;
  TDiaDesignCalcSDI calc(nullptr, &scope);
  for (int construction : {0, 1}) {
    for (int method : {0, 1}) {
      for (int f = 0; f < 3; ++f) {
        for (int g = 0; g < 4; ++g) {
          for (double span : {4.0, 6.5}) {
            for (double perSpan : {0.0, 3.0}) {
              testing::DesignCase c;
              c.frame.Assign(frames[f]);
              c.input.Construction = construction;
              c.input.DesignMethod = method;
              // Only method 1 gets explicit factors: 2.35 for every deck and connection
              // combination, buckling 2.0, and uplift 2.0 and 2.5.
              if (method == 1) {
                for (std::uint8_t deck : {0, 1}) {
                  for (std::uint8_t con : {0, 1}) c.factors.SetFactor(1, con, deck, 2.35);
                }
                c.factors.SetBucklingFactor(2.0);
                c.factors.SetUpliftFactor(0, 2.0);
                c.factors.SetUpliftFactor(1, 2.5);
              }
              c.input.Thickness = gauges[g];
              // Each panel moment is tied to the gauge at the same index rather than varied on its
              // own.
              c.input.PanelMoment = moments[g];
              c.input.Span = span;
              c.input.SidelapsPerSpan = perSpan;
              c.input.DiaphragmShear = 500;
              // Net uplift is applied only for construction 0.
              c.input.NetUplift = construction == 0 ? 30 : 0;
              c.input.FillMat = 2;
              c.input.FillMatThickness = 2.5;
              c.input.FillMatCompStrength = 3000;
              std::ostringstream name;
              name << "c" << construction << "-m" << method << "-f" << frames[f].ID << "-t"
                   << gauges[g] << "-L" << span << "-n" << perSpan;
              auto r = calc.CalculateSDI(&c.input);
              std::ostringstream line;
              line << name.str() << ',' << Format(r->DesignShear) << ',' << Format(r->DesignUplift)
                   << ',' << Format(r->G) << ',' << Format(r->UtilInter) << ','
                   << Format(r->PerimeterDist) << ',' << r->IsOk();
              lines[name.str()] = line.str();
            }
          }
        }
      }
    }
  }
  return lines;
}

TEST(AcceptedCases, CalculationReproducesItsAcceptedOutput) {
  const auto calculated = CalculateGrid();
  ASSERT_EQ(calculated.size(), 192u);
  // In update mode the header and all 192 lines are written and the test is skipped instead of
  // compared.
  if (std::getenv("VZDIA_UPDATE_CASES") != nullptr) {
    std::ofstream out(kCasesFile);
    out << "case,DesignShear,DesignUplift,G,UtilInter,PerimeterDist,IsOk\n";
    for (const auto& [name, line] : calculated) out << line << '\n';
    GTEST_SKIP() << "rewrote " << kCasesFile;
  }
  std::ifstream in(kCasesFile);
  ASSERT_TRUE(in) << kCasesFile;
  std::string line;
  // Skips the header line.
  std::getline(in, line);
  std::size_t compared = 0;
  // Every line's name must exist in the grid and its whole text must match. Counting the compared
  // lines catches lines missing from the file.
  while (std::getline(in, line)) {
    const std::string name = line.substr(0, line.find(','));
    const auto found = calculated.find(name);
    ASSERT_NE(found, calculated.end()) << name;
    EXPECT_EQ(found->second, line);
    ++compared;
  }
  EXPECT_EQ(compared, calculated.size());
}

}  // namespace
}  // namespace vzdia
