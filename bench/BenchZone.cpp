/*
 * Builds one fixed benchmark zone in memory. The constructor sets the panel and safety factors,
 * pairs the four gauges with their moments as thickness candidates, and then fills the patterns,
 * fasteners, correlation and scope tables and costs from the constant tables above. ZoneInput and
 * CorrelatedInput return inputs that point into this object's panel, factors and candidate
 * vectors, and FillParams passes the same pointers to the optimizer. The zone must therefore
 * outlive every input and parameter set built from it, and its vectors must not change once those
 * pointers are taken.
 */
#include "BenchZone.h"

#include <cstdint>
#include <optional>

namespace vzdia::bench {

namespace {

// One row per fastener pattern, copied field by field into TFastenerPattern by AddPatterns; k goes
// into both k_nail_screw and k_weld.
struct TPatternData {
  const char* name;
  int numFasteners;
  double alpha1, alpha2, xew2, xpw2, n;
  int a;
  double k;
  int warpingId;
};

// Fastener positions across a 36 in. panel with ribs at 6 in.
const TPatternData kPatterns[] = {
    {"36/7", 7, 2.0, 2.0, 0.7778, 0.7778, 2.0, 1, 6, 1},
    {"36/5", 5, 1.3333, 1.3333, 0.5556, 0.5556, 1.3333, 1, 4, 5},
    {"36/4", 4, 1.3333, 1.3333, 0.5556, 0.5556, 1.0, 2, 3, 2},
    {"36/3", 3, 1.0, 1.0, 0.5, 0.5, 0.6667, 2, 2, 3},
    {"36/7/4", 7, 2.0, 1.3333, 0.7778, 0.5556, 2.0, 1, 6, 6},
    {"36/5/3", 5, 1.3333, 1.0, 0.5556, 0.5, 1.3333, 1, 4, 7},
};

// The ids are stored as written, not taken from row position, so no row has ID 8 and the last row,
// at index 7, has ID 9.
struct TFrameFastenerData {
  int id;
  const char* name;
  std::uint8_t isWeld;
  double d, dh, dw;
  int strengthId, flexId, tensileId;
};

// Row order fixes vector indices elsewhere: CorrelatedInput takes index 2 (ID 3) and EngineBench
// takes index 0, the first puddle weld.
const TFrameFastenerData kFrameFasteners[] = {
    {1, "5/8 in. puddle weld", 1, 0.625, 0, 0, 1, 3, 1},
    {2, "3/4 in. puddle weld", 1, 0.75, 0, 0, 2, 3, 1},
    {3, "PAF 0.145 in., 12 mm washer", 0, 0.145, 0.3, 0.472, 10, 1, 3},
    {4, "PAF 0.157 in., 15 mm washer", 0, 0.157, 0.32, 0.59, 13, 2, 3},
    {5, "#12 screw", 0, 0.21, 0.415, 0, 16, 4, 2},
    {6, "#14 screw", 0, 0.24, 0.5, 0, 16, 4, 2},
    {7, "PAF 0.177 in., 12 mm washer", 0, 0.177, 0.35, 0.472, 8, 3, 3},
    {9, "PAF 0.145 in., knurled", 0, 0.145, 0.3, 0.472, 9, 1, 3},
};

// fromGauge and toGauge are copied to FromGauge and ToGauge; every sidelap connector is also
// marked nestable.
struct TSidelapData {
  int id;
  const char* name;
  double d;
  int strengthId, flexId, fromGauge, toGauge;
};

// FillCosts derives each connector's first cost from its ID: 104 gives 0.04 + 0.01 * 4 = 0.08.
const TSidelapData kSidelaps[] = {
    {101, "#10 screw", 0.19, 15, 6, 16, 28},
    {102, "#12 screw", 0.21, 15, 6, 16, 28},
    {103, "#10 screw, Fu", 0.19, 16, 6, 16, 26},
    {104, "button punch", 0, 17, 8, 18, 22},
    {105, "crimp", 0, 14, 5, 16, 24},
    {106, "top seam weld", 0, 7, 3, 16, 22},
};

// Parallel arrays indexed by the same g: gauge 20 goes with moment 0.186. The correlation values
// and deck costs also step with this index.
const int kGauges[] = {18, 20, 22, 24};
const double kMoments[] = {0.241, 0.186, 0.155, 0.127};

}  // namespace

TBenchZone::TBenchZone() {
  panel.ID = 1;
  panel.PanelType = "1.5B wide rib";
  panel.CorrPitch = 6;
  panel.Depth = 1.5;
  panel.Dim_E = 0.875;
  panel.Dim_F = 3.5;
  panel.Dim_W = 1.546;
  panel.s = 8.342;
  panel.Width = 36;
  panel.F_yLimit = 33;
  panel.F_uLimit = 45;

  // The loops set three factor kinds for all four deck and connection combinations; only the first
  // kind depends on the connection, with 0.65 for connection 0 and 0.55 for connection 1.
  factors.SetBucklingFactor(0.8);
  for (std::uint8_t deck = 0; deck <= 1; ++deck) {
    for (std::uint8_t connection = 0; connection <= 1; ++connection) {
      factors.SetFactor(0, connection, deck, connection == 0 ? 0.65 : 0.55);
      factors.SetFactor(1, connection, deck, 0.70);
      factors.SetFactor(2, connection, deck, 0.60);
    }
  }
  factors.SetUpliftFactor(0, 0.6);
  factors.SetUpliftFactor(1, 0.6);

  // Each thickness is derived from its gauge and stored with the moment at the same index.
  for (int i = 0; i < 4; ++i) {
    thicknesses.push_back({TDeckPanel::GaugeToThickness(kGauges[i]), kMoments[i]});
  }
  spacings = {6, 8, 9, 10, 12, 14, 16, 18, 20, 24, 30, 36};
  // These run after panel.ID is set, because patterns and correlation rows copy it.
  AddPatterns();
  AddFasteners();
  FillCorrelationRows();
  FillScopeRows();
  FillCosts();
}

void TBenchZone::AddPatterns() {
  // Pattern IDs follow table order from 1, so "36/7" is ID 1; warpingId is a separate reference.
  int id = 1;
  for (const auto& data : kPatterns) {
    auto pattern = std::make_unique<TFastenerPattern>();
    pattern->ID = id++;
    pattern->Panel_ID = panel.ID;
    pattern->Pattern = data.name;
    pattern->PanelWidth = 36;
    pattern->NumFasteners = data.numFasteners;
    pattern->XEW_alph1 = data.alpha1;
    pattern->XPW_alph2 = data.alpha2;
    pattern->XEW_2 = data.xew2;
    pattern->XPW_2 = data.xpw2;
    pattern->N = data.n;
    pattern->A = data.a;
    pattern->k_nail_screw = data.k;
    pattern->k_weld = data.k;
    pattern->EqWarpingConst_ID = data.warpingId;
    patterns.push_back(std::move(pattern));
  }
}

void TBenchZone::AddFasteners() {
  for (const auto& data : kFrameFasteners) {
    auto fastener = std::make_unique<TFrameFastener>();
    fastener->ID = data.id;
    fastener->Name = data.name;
    fastener->IsWeld = data.isWeld;
    fastener->d = data.d;
    fastener->d_h = data.dh;
    fastener->d_w = data.dw;
    fastener->EqFastStrength_ID = data.strengthId;
    fastener->EqFlexFactor_ID = data.flexId;
    fastener->EqNomTensileRes_ID = data.tensileId;
    frameFasteners.push_back(std::move(fastener));
  }
  for (const auto& data : kSidelaps) {
    auto fastener = std::make_unique<TSidelapFastener>();
    fastener->ID = data.id;
    fastener->Name = data.name;
    fastener->d = data.d;
    fastener->EqFastStrength_ID = data.strengthId;
    fastener->EqFlexFactor_ID = data.flexId;
    fastener->Nestable = true;
    fastener->FromGauge = data.fromGauge;
    fastener->ToGauge = data.toGauge;
    sidelapFasteners.push_back(std::move(fastener));
  }
}

// Tested data for the four power-actuated fasteners with every connector, gauge and the two
// fastener counts, for nestable and interlocking side laps: 384 rows.
void TBenchZone::FillCorrelationRows() {
  // Only these four frame fasteners and the 7- and 5-fastener patterns get tested rows (4 x 6 x 4
  // x 2 x 2), so 36/4, 36/3 and the welds have none. Values drop with gauge index: at g = 3, Q_f
  // is 1500, Q_s is 540 and the tensile resistance is 1050.
  for (int frameFastenerId : {3, 4, 7, 9}) {
    for (const auto& sidelap : kSidelaps) {
      for (int g = 0; g < 4; ++g) {
        for (int numFasteners : {7, 5}) {
          for (bool interlocking : {false, true}) {
            TVZCRow row;
            row.FrameFastener_ID = frameFastenerId;
            row.Panel_ID = panel.ID;
            row.InterlockingPanels = interlocking;
            row.SidelapFastener_ID = sidelap.id;
            row.PanelThicknessGauge = kGauges[g];
            row.SupportThicknessFrom = 0.125;
            row.SupportThicknessTo = 0.375;
            row.SupportThicknessFromMM = 3.2;
            row.SupportThicknessToMM = 9.5;
            row.Pattern_PanelWidth = 36;
            row.Pattern_NumFasteners = numFasteners;
            row.MinSpan = 3;
            row.Q_f = 2400.0 - 300.0 * g;
            row.Q_s = 900.0 - 120.0 * g;
            row.CorrelationFactor = 0.92;
            row.NomTensileResistance = 1500.0 - 150.0 * g;
            row.MinSidelapSpacing = numFasteners == 7 ? 6.0 : 12.0;
            correlation.AddRow(row);
          }
        }
      }
    }
  }
}

// SDI recommended spacings for the fasteners subject to them; none for the 3-fastener
// pattern (outside the recommendation).
void TBenchZone::FillScopeRows() {
  // 4 frame fasteners x 4 gauges x 4 fastener counts gives 64 rows, including the two welds.
  for (int frameFastenerId : {1, 2, 3, 9}) {
    for (int g = 0; g < 4; ++g) {
      for (int numFasteners : {3, 4, 5, 7}) {
        TSDIScopeRow row;
        row.FrameFastener_ID = frameFastenerId;
        row.PanelThicknessGauge = kGauges[g];
        row.SupportThicknessFrom = 0.125;
        row.SupportThicknessTo = 0.375;
        row.SupportThicknessFromMM = 3.2;
        row.SupportThicknessToMM = 9.5;
        row.Pattern_PanelWidth = 36;
        row.Pattern_NumFasteners = numFasteners;
        // The 3-fastener row is still added, with MinSidelapSpacing left at its default. For the
        // others, g = 0, 1, 2, 3 gives 6, 12, 18 and 6 again.
        if (numFasteners != 3) row.MinSidelapSpacing = 6.0 * (1 + g % 3);
        scope.AddRow(row);
      }
    }
  }
}

void TBenchZone::FillCosts() {
  estimator.AreaFactor = 4800;
  estimator.LaborType = 0;
  estimator.LaborFactor = 1.02;
  estimator.MaterialFactor = 0.98;
  const double deckMaterial[] = {2.7, 2.1, 1.75, 1.5};
  const double deckLabor[] = {0.72, 0.65, 0.6, 0.58};
  for (int g = 0; g < 4; ++g) estimator.SetDeckCosts(kGauges[g], deckMaterial[g], deckLabor[g]);
  for (const auto& fastener : kFrameFasteners) {
    // Welds get 0.05 and 0.02. Other fasteners get 0.2 + 0.03 * ID and 0.005; ID 7, for example,
    // gives 0.41.
    estimator.SetFrameFastenerCosts(fastener.id, fastener.isWeld ? 0.05 : 0.2 + 0.03 * fastener.id,
                                    fastener.isWeld ? 0.02 : 0.005);
  }
  for (const auto& sidelap : kSidelaps) {
    estimator.SetSidelapCosts(sidelap.id, 0.04 + 0.01 * (sidelap.id - 100), 0.003);
  }
}

// Leaves the thickness, moment, pattern and both fasteners unset; the optimizer or CorrelatedInput
// fills them.
TDiaDesignInput TBenchZone::ZoneInput() const {
  TDiaDesignInput input;
  input.Construction = 0;
  input.DesignMethod = 0;
  input.RelevantLoads = 1;
  input.DiaphragmShear = 500;
  input.NetUplift = 15;
  input.Panel = &panel;
  input.InterlockingPanels = 0;
  input.SafetyFactors = &factors;
  input.Span = 6;
  input.SupportThickness = 0.25;
  return input;
}

// Takes the second thickness (gauge 20) with the first pattern (36/7), frame fastener ID 3 and
// sidelap 101. A correlation row exists for exactly that fastener, connector, gauge and 7
// fasteners, and ID 3 also has scope rows.
TDiaDesignInput TBenchZone::CorrelatedInput() const {
  TDiaDesignInput input = ZoneInput();
  input.Thickness = thicknesses[1].thickness;
  input.PanelMoment = thicknesses[1].panelMoment;
  input.Pattern = patterns[0].get();
  input.FrameFastener = frameFasteners[2].get();  // ID 3: tested data and SDI scope rows
  input.SidelapFastener = sidelapFasteners[0].get();
  input.SidelapsPerSpan = 4;
  return input;
}

void TBenchZone::FillParams(TDiaOptimizerParams& params) const {
  for (const auto& candidate : thicknesses) {
    // The value AddThickness returns selects the entry SetPanelMoment updates, so each moment
    // stays with its own thickness. In all, the candidates give 4 x 6 x 8 x 6 x 12 = 13,824
    // configurations.
    params.SetPanelMoment(params.AddThickness(candidate.thickness), candidate.panelMoment);
  }
  for (const auto& pattern : patterns) params.AddPattern(pattern.get());
  for (const auto& fastener : frameFasteners) params.AddFrameFastener(fastener.get());
  for (const auto& fastener : sidelapFasteners) params.AddSidelapFastener(fastener.get());
  for (double spacing : spacings) params.AddSidelapSpacing(spacing);
  params.UseSpacing = true;
}

}  // namespace vzdia::bench
