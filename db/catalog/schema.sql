-- Product database: deck panels, fasteners, fastener patterns, tested correlation values,
-- SDI recommended sidelap spacings, panel moments, costs and city cost indexes.
-- Table and column names are read by the program exactly as written here.
-- Rows are read in table order (the order of the CSV sources). Booleans are stored as 0 / 1.
-- Lengths in inches unless a name ends in MM (millimetres); spans in feet; strengths of steel
-- in ksi; fastener strengths Q_f, Q_s in lb.

CREATE TABLE Panels_Steel (
  ID INTEGER NOT NULL UNIQUE,
  PanelType TEXT NOT NULL,
  Depth REAL,
  Width REAL,
  CorrPitch REAL,
  Dim_W REAL,
  Dim_E REAL,
  Dim_F REAL,
  Dim_G REAL,
  s REAL,
  F_yLimit REAL,
  F_uLimit REAL,
  Equation_Id INTEGER,
  Sort_No INTEGER,
  UseTriServicesBuckling INTEGER
);

CREATE TABLE Panels_Composite (
  ID INTEGER NOT NULL UNIQUE,
  PanelType TEXT NOT NULL,
  Depth REAL,
  Width REAL,
  CorrPitch REAL,
  Dim_W REAL,
  Dim_E REAL,
  Dim_F REAL,
  Dim_G REAL,
  s REAL,
  F_yLimit REAL,
  F_uLimit REAL,
  Equation_Id INTEGER,
  Sort_No INTEGER
);

CREATE TABLE Frame_Fastener (
  ID INTEGER NOT NULL UNIQUE,
  Name TEXT NOT NULL,
  d REAL,
  d_w REAL,
  d_h REAL,
  min_thick REAL,
  max_thick REAL,
  min_sup_thick REAL,
  max_sup_thick REAL,
  min_sup_thickMM REAL,
  max_sup_thickMM REAL,
  EqFastStrength_ID INTEGER,
  EqFlexFactor_ID INTEGER,
  EqNomTensileRes_ID INTEGER,
  IsWeld INTEGER,
  Used_for_Opti INTEGER,
  Design INTEGER,
  MaterialCost REAL,
  LaborCostShare REAL,  -- percent of the deck labor per square foot
  Drawing BLOB
);

CREATE TABLE Sidelap_Fastener (
  ID INTEGER NOT NULL UNIQUE,
  Name TEXT NOT NULL,
  diameter REAL,
  min_thick REAL,
  max_thick REAL,
  EqFastStrength_ID INTEGER,
  EqFlexFactor_ID INTEGER,
  Interlocking INTEGER,
  Nestable INTEGER,
  Used_for_Opti INTEGER,
  FromGauge INTEGER,
  ToGauge INTEGER,
  MaterialCost REAL,
  LaborCostShare REAL,
  Drawing BLOB
);

-- Pattern ID is unique within a panel. The constants are computed from the fastener
-- positions in layouts/PatternLayouts.csv (vzdia-catalog patterns).
CREATE TABLE FastenerPattern_Steel (
  ID INTEGER NOT NULL,
  Panel_ID INTEGER NOT NULL,
  Pattern TEXT,
  PatternMM TEXT,
  PanelWidth REAL,
  NumFasteners INTEGER,
  XPW_alph2 REAL,
  XEW_alph1 REAL,
  XPW_2 REAL,
  XEW_2 REAL,
  N REAL,
  A INTEGER,
  k_nail_screw REAL,
  k_weld REAL,
  EqWarpingConst_ID INTEGER,
  Drawing BLOB,
  DrawingMM BLOB,
  PRIMARY KEY (Panel_ID, ID)
);

CREATE TABLE FastenerPattern_Composite (
  ID INTEGER NOT NULL,
  Panel_ID INTEGER NOT NULL,
  Pattern TEXT,
  PatternMM TEXT,
  PanelWidth REAL,
  NumFasteners INTEGER,
  XPW_alph2 REAL,
  XEW_alph1 REAL,
  XPW_2 REAL,
  XEW_2 REAL,
  N REAL,
  A INTEGER,
  Drawing BLOB,
  DrawingMM BLOB,
  PRIMARY KEY (Panel_ID, ID)
);

-- A frame fastener that must not be set through a steel deck panel.
CREATE TABLE SettingRestrictions (
  FrameFastener_ID INTEGER NOT NULL,
  Panel_ID INTEGER NOT NULL
);
CREATE INDEX SettingRestrictions_FrameFastener ON SettingRestrictions (FrameFastener_ID);

-- Tested correlation values; the program reads them through the view VW_VZC, in row order.
CREATE TABLE VZC_Correlation (
  Row_ID INTEGER PRIMARY KEY,
  FrameFastener_ID INTEGER NOT NULL,
  Panel_ID INTEGER NOT NULL,
  InterlockingPanels INTEGER NOT NULL,
  SidelapFastener_ID INTEGER NOT NULL,
  PanelThicknessGauge INTEGER NOT NULL,
  SupportThicknessFrom REAL,
  SupportThicknessTo REAL,
  SupportThicknessFromMM REAL,
  SupportThicknessToMM REAL,
  Pattern_PanelWidth REAL,
  Pattern_NumFasteners INTEGER,
  MinSpan REAL,
  Q_f REAL,
  Q_s REAL,
  CorrelationFactor REAL,
  NomTensileResistance REAL,
  MinSidelapSpacing REAL,
  Source TEXT
);

CREATE VIEW VW_VZC AS
  SELECT FrameFastener_ID, Panel_ID, InterlockingPanels, SidelapFastener_ID,
         PanelThicknessGauge, SupportThicknessFrom, SupportThicknessTo,
         SupportThicknessFromMM, SupportThicknessToMM, Pattern_PanelWidth,
         Pattern_NumFasteners, MinSpan, Q_f, Q_s, CorrelationFactor, NomTensileResistance,
         MinSidelapSpacing
  FROM VZC_Correlation
  ORDER BY Row_ID;

-- SDI recommended minimum sidelap spacing; a null minimum lies outside the recommendation.
CREATE TABLE SDI_RecSidelapSpacing (
  FrameFastener_ID INTEGER NOT NULL,
  PanelThicknessGauge INTEGER NOT NULL,
  SupportThicknessFrom REAL,
  SupportThicknessTo REAL,
  SupportThicknessFromMM REAL,
  SupportThicknessToMM REAL,
  Pattern_PanelWidth REAL,
  Pattern_NumFasteners INTEGER,
  MinSidelapSpacing REAL
);

-- Moment of inertia (in.^4/ft) of a steel deck panel by gauge.
CREATE TABLE PanelMoments (
  Panel_ID INTEGER NOT NULL,
  PanelThickness INTEGER NOT NULL,
  MomentOfInertia REAL
);
CREATE INDEX PanelMoments_Panel ON PanelMoments (Panel_ID);

-- One row per three-digit ZIP code prefix.
CREATE TABLE CityCostIndex (
  State TEXT NOT NULL,
  Zip TEXT NOT NULL,
  City TEXT NOT NULL,
  MaterialFactor REAL,
  LaborFactor REAL
);
CREATE INDEX CityCostIndex_State ON CityCostIndex (State);

-- Installed deck cost per square foot by gauge.
CREATE TABLE DeckCosts (
  DeckThickness INTEGER NOT NULL,
  MaterialCost REAL,
  LaborCost REAL
);
