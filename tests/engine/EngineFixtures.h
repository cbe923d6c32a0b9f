/*
 * Builds the catalog records and the linked design input that the engine tests share. Each factory
 * returns a fresh record by value, so tests can change their copy freely. DesignCase owns one
 * record of each kind plus an input. Link points the input at the case's own members, and it runs
 * again after every copy or assignment. Without that, a copied case's input would still point at
 * the source's records.
 */
#pragma once

// Small catalog and inputs shared by the engine tests: a 1.5 in. wide rib deck, the 36/7
// pattern, a 5/8 in. arc spot weld, a power-actuated fastener and a #10 sidelap screw.

#include <cmath>
#include <memory>

#include "engine/CatalogRecords.h"
#include "engine/CorrelationTables.h"
#include "engine/DesignCalc.h"
#include "engine/DesignInput.h"
#include "engine/SafetyFactors.h"

namespace vzdia::testing {

// A quiet NaN for arguments and values that should be undefined.
inline const double kNaN = std::nan("");

inline TDeckPanel WideRibPanel() {
  TDeckPanel p;
  p.ID = 3;
  p.PanelType = "1.5 in. wide rib";
  p.CorrPitch = 6;
  p.Depth = 1.5;
  p.Dim_E = 0.875;
  p.Dim_F = 3.5;
  p.Dim_W = 1.546;
  p.s = 8.342;
  p.F_uLimit = 45;
  p.F_yLimit = 33;
  p.Width = 36;
  return p;
}

inline TFastenerPattern Pattern36_7() {
  TFastenerPattern p;
  p.ID = 5;
  p.Panel_ID = 3;
  p.Pattern = "36/7";
  p.PanelWidth = 36;
  p.NumFasteners = 7;
  p.XEW_alph1 = 2.0;
  p.XPW_alph2 = 2.0;
  p.XEW_2 = 0.7778;
  p.XPW_2 = 0.7778;
  p.N = 2.0;
  p.A = 1;
  p.k_nail_screw = 6;
  p.k_weld = 6;
  p.EqWarpingConst_ID = 1;
  return p;
}

inline TFrameFastener Weld58() {
  TFrameFastener f;
  f.ID = 11;
  f.Name = "5/8 in. arc spot weld";
  f.d = 0.625;
  f.EqFastStrength_ID = 5;
  f.EqFlexFactor_ID = 3;
  f.EqNomTensileRes_ID = 1;
  f.IsWeld = 1;
  return f;
}

inline TFrameFastener PowderActuated() {
  TFrameFastener f;
  f.ID = 2;
  f.Name = "PAF 0.157 in., bar joists";
  f.d = 0.157;
  f.d_w = 0.472;
  f.EqFastStrength_ID = 10;
  f.EqFlexFactor_ID = 1;
  f.EqNomTensileRes_ID = 3;
  f.IsWeld = 0;
  return f;
}

inline TSidelapFastener SidelapScrew10() {
  TSidelapFastener f;
  f.ID = 9;
  f.Name = "#10 sidelap screw";
  f.d = 0.19;
  f.EqFastStrength_ID = 15;
  f.EqFlexFactor_ID = 6;
  f.Nestable = true;
  f.FromGauge = 16;
  f.ToGauge = 28;
  return f;
}

// LRFD factors: connections 0.70 for every load type, buckling 0.80, uplift 0.60.
inline TDiaSafetyFactorTable LrfdFactors() {
  TDiaSafetyFactorTable table;
  for (std::uint8_t deck : {0, 1}) {
    for (std::uint8_t connection : {0, 1}) {
      for (std::uint8_t load : {0, 1, 2}) table.SetFactor(load, connection, deck, 0.70);
    }
  }
  table.SetUpliftFactor(0, 0.60);
  table.SetUpliftFactor(1, 0.60);
  table.SetBucklingFactor(0.80);
  return table;
}

// Owns the records an input refers to.
struct DesignCase {
  TDeckPanel panel = WideRibPanel();
  TFastenerPattern pattern = Pattern36_7();
  TFrameFastener frame = Weld58();
  TSidelapFastener sidelap = SidelapScrew10();
  TDiaSafetyFactorTable factors = LrfdFactors();
  TDiaDesignInput input;

  // The default case: a 0.0295 in. (22 ga) deck, a 6 ft span, four sidelap connectors per span and
  // a 0.25 in. support.
  DesignCase() {
    input.Construction = 0;
    input.Thickness = 0.0295;
    input.DesignMethod = 0;
    input.RelevantLoads = 1;
    input.Span = 6;
    input.SidelapsPerSpan = 4;
    input.PanelMoment = 0.16;
    input.SupportThickness = 0.25;
    Link();
  }
  // The copy constructor goes through the assignment, so a copy is relinked to its own members.
  DesignCase(const DesignCase& other) { *this = other; }
  DesignCase& operator=(const DesignCase& other) {
    panel = other.panel;
    pattern = other.pattern;
    // Fasteners are copied with Assign, not with assignment, unlike the other records.
    frame.Assign(other.frame);
    sidelap.Assign(other.sidelap);
    factors = other.factors;
    input = other.input;
    Link();
    return *this;
  }
  // This must follow every replacement of the members, or input keeps pointing at the records it
  // had before.
  void Link() {
    input.Panel = &panel;
    input.Pattern = &pattern;
    input.FrameFastener = &frame;
    input.SidelapFastener = &sidelap;
    input.SafetyFactors = &factors;
  }
};

}  // namespace vzdia::testing
