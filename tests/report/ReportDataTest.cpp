// The report data sets as data: which rows and fields there are and how each value is
// formatted, in US and SI units.

#include <cmath>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "report/ReportData.h"

namespace vzdia {
namespace {

using testing::SampleResult;
using testing::Solve;
using testing::TReportCatalog;
using testing::TwoAreaProject;

QString S(const char* text) {
  return QString::fromUtf8(text);
}

// One row describes the project and one row each area, with AreaID counted from 0. Zones of all
// areas form a single list ordered by area, with ZoneNr counted from 1 within each area. ZonesOf
// picks one area's rows back out in that order.
TEST(ReportDataTest, AreasAndZonesAreLinkedByAreaId) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  const TReportData data = BuildReportData(*project, false, true);
  ASSERT_EQ(data.Project.size(), 1u);
  ASSERT_EQ(data.Areas.size(), 2u);
  EXPECT_EQ(data.Areas[0].Int(S("AreaID")), 0);
  EXPECT_EQ(data.Areas[1].Int(S("AreaID")), 1);
  EXPECT_EQ(data.Areas[1].Text(S("AreaName")), S("B"));
  std::vector<std::pair<int, int>> zones;
  for (const TReportRow& row : data.Zones) {
    zones.emplace_back(row.Int(S("AreaID")), row.Int(S("ZoneNr")));
  }
  EXPECT_EQ(zones, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}}));
  EXPECT_EQ(data.ZonesOf(1).size(), 2u);
  EXPECT_EQ(data.ZonesOf(1)[1]->Int(S("ZoneNr")), 2);
}

// A zone without a solution gets exactly these ten fields in this order, so DesignShear is
// missing. A solved zone has more than 80 fields.
TEST(ReportDataTest, ZoneWithoutSolutionHasOnlyItsLoadsAndThickness) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  const TReportDataSet zones = FillZoneData(*project, true);
  EXPECT_EQ(zones[1].FieldNames(),
            QStringList({S("AreaID"), S("ZoneNr"), S("Length"), S("DiaphragmShear"), S("NetUplift"),
                         S("DeckThickness"), S("DesignThickness"), S("DeckThicknessIn"),
                         S("DeckThicknessGa"), S("DeckGauge")}));
  EXPECT_FALSE(zones[1].Has(S("DesignShear")));
  EXPECT_TRUE(zones[0].Has(S("DesignShear")));
  EXPECT_GT(zones[0].FieldNames().size(), 80);
}

// Each field has its own precision and unit text in each system. For example, 22.5 ft * 0.3048 =
// 6.858 m shows as 6.86 m, 18 ft = 5486.4 mm shows as 5486 mm, and the pattern's 36 in. becomes 36
// * 25.4 = 914.4, hence 914/7. AlphaS and SumSqrXp are padded with spaces to 18 characters.
TEST(ReportDataTest, LoadsAndStrengthsInBothUnitSystems) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  const TReportRow us = FillZoneData(*project, true)[0];
  const TReportRow si = FillZoneData(*project, false)[0];
  struct Case {
    const char* field;
    const char* imperial;
    const char* metric;
  };
  const Case cases[] = {
      {"DiaphragmShear", "450 plf", "6.6 N/mm"},
      {"NetUplift", "20 psf", "0.96 kN/m<sup>2</sup>"},
      {"Length", "22.50 ft", "6.86 m"},  // 22.5 ft, as the zones grid shows it
      {"DeckThickness", "0.0358 in.", "0.91 mm"},
      {"DesignShear", "812 plf", "11.9 N/mm"},
      {"Qf", "1250 lb", "5560 N"},
      {"Qf_add", "1.250 kip", "5.560 kN"},
      {"Sn", "1200 plf", "17.5 N/mm"},
      {"Sne", "1500 plf", "21.9 N/mm"},
      {"G", "25.0 kip/in.", "4.4 kN/mm"},
      {"F", "40.0 micro-in./lb", "228.4 mm x 10<sup>-6</sup>/N"},
      {"l_ne", "18.00 ft", "5486 mm"},
      {"l_ne_add", "216.00 in.", "5.486 m"},
      {"Tnf", "509 lb", "2.262 kN"},
      {"n_e", "9.000", "9.000"},
      {"AlphaS", "0.600             ", "0.600             "},
      {"A", "1", "1"},
      {"SumSqrXp", "0.7778            ", "0.7778            "},
      {"FastenerPattern", "36/7", "914/7"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(us.Text(S(k.field)), S(k.imperial)) << k.field;
    EXPECT_EQ(si.Text(S(k.field)), S(k.metric)) << k.field;
  }
  // Second units only where they belong.
  EXPECT_TRUE(us.Has(S("Sn_add")));
  EXPECT_FALSE(si.Has(S("Sn_add")));
  EXPECT_TRUE(si.Has(S("Sne_add")));
  EXPECT_FALSE(us.Has(S("Sne_add")));
  EXPECT_EQ(si.Text(S("Sne_add")), S("21.9 kN/m"));
}

// In SI the thickness text comes from the gauge's nominal millimetre value. A zone that has no
// thickness shows a dash.
TEST(ReportDataTest, MetricDeckThicknessIsTheNominalThicknessOfTheGauge) {
  const std::pair<int, const char*> cases[] = {
      {16, "1.52 mm"}, {18, "1.21 mm"}, {20, "0.91 mm"}, {22, "0.76 mm"}, {24, "0.61 mm"}};
  for (const auto& [gauge, text] : cases) {
    TZone zone;
    zone.SetDeckThicknessByGauge(gauge);
    EXPECT_EQ(ReportDeckThickness(zone, false), S(text)) << gauge;
  }
  TZone zone;
  EXPECT_EQ(ReportDeckThickness(zone, false), S("-"));  // no thickness
  zone.SetDeckThicknessByGauge(20);
  EXPECT_EQ(ReportDeckThickness(zone, true), S("0.0358 in."));
}

// With DesignShear and DesignUplift at 0, both utilizations are NaN rather than infinite, and
// DesignOk is false. A normal result divides load by strength: 450.4 / 812.4 ≈ 0.554, shown
// rounded as 450 and 812 plf.
TEST(ReportDataTest, UtilizationWithoutStrengthIsNoNumber) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  auto result = SampleResult();
  result->DesignShear = 0;
  result->DesignUplift = 0;
  Solve(project->Deck().Areas(1).Zones(0), c, c.paf, std::move(result));
  const TReportDataSet zones = FillZoneData(*project, true);
  EXPECT_TRUE(std::isnan(zones[3].Float(S("UtilShear"))));
  EXPECT_TRUE(std::isnan(zones[3].Float(S("UtilTension"))));
  EXPECT_FALSE(zones[3].Bool(S("DesignOk")));
  EXPECT_NEAR(zones[0].Float(S("UtilShear")), 450.4 / 812.4, 1e-12);
  EXPECT_NEAR(zones[0].Float(S("UtilTension")), 20.0 / 61.0, 1e-12);
}

// With correlation, Sn keeps the uncorrelated 1200 plf, and SnVZC shows the correlated 1.5 klf =
// 1500 plf, which is 1200 * 1.25. Sn_add is dropped in this case.
TEST(ReportDataTest, CorrelatedStrengthShowsTheUncorrelatedValueAndTheFactor) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  auto result = SampleResult();
  result->CorrelationUsed = true;
  result->CorrelationFactor = 1.25;
  result->Sn = 1.5;
  Solve(project->Deck().Areas(0).Zones(0), c, c.paf, std::move(result));
  const TReportRow zone = FillZoneData(*project, true)[0];
  EXPECT_EQ(zone.Text(S("Sn")), S("1200 plf"));
  EXPECT_EQ(zone.Text(S("SnVZC")), S("1500 plf"));
  EXPECT_EQ(zone.Text(S("VZCCorrFactor")).trimmed(), S("1.250"));
  EXPECT_FALSE(zone.Has(S("Sn_add")));
}

TEST(ReportDataTest, DesignValueOfTheShearStrengthByDesignMethod) {
  struct Case {
    std::uint8_t method;
    double factor;
    const char* snAllow;
    const char* factorText;  // two decimals, in a column of 18 characters
  };
  // Sn = 1.2 klf: ASD 1200 / 2.35 = 510.6; LRFD 1200 * 0.7 = 840.
  for (const Case& k : {Case{1, 2.35, "511 plf", "2.35              "},
                        Case{0, 0.7, "840 plf", "0.70              "}}) {
    TReportCatalog c;
    const auto project = TwoAreaProject(c);
    TDesignSettings& settings = project->DesignSettings();
    // The DesignMethod text below shows that method 1 is ASD and 0 is LRFD. The SSMW factor set
    // here is the one SnAllow applies.
    settings.SetDesignMethod(static_cast<TDesignMethod>(k.method));
    settings.SetRelevantLoads(ltWind);
    settings.SetFactor(TSafetyFactor::SSMW, k.factor);
    Solve(project->Deck().Areas(0).Zones(0), c, c.paf, SampleResult());
    const TReportRow zone = FillZoneData(*project, true)[0];
    EXPECT_EQ(zone.Text(S("SnAllow")), S(k.snAllow)) << int(k.method);
    const TReportRow p = FillProjectData(*project, false, true)[0];
    EXPECT_EQ(p.Text(S("SafetyRLMech")), S(k.factorText)) << int(k.method);
    EXPECT_EQ(p.Text(S("DesignMethod")), k.method == 1 ? S("ASD") : S("LRFD"));
  }
}

// WithDeflections requires every zone of the area to be solved and the deck not to be
// concrete-filled. The fields then show A, the wind load per inch (300 plf / 12 = 25.00 lb/in.),
// the length in inches and feet (90 ft = 1080 in.) and E.
TEST(ReportDataTest, DeflectionsOnlyForSteelDeckWithNumbers) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  TArea& area = project->Deck().Areas(0);
  area.SetChordArea(4.0);
  area.SetWindLineLoad(300.0);
  area.SetSeismicLineLoad(200.0);
  // Zone 0 is already solved by the fixture, so solving from zone 1 on completes area 0.
  for (int z = 1; z < area.ZoneCount(); ++z) Solve(area.Zones(z), c, c.paf, SampleResult());
  TReportDataSet areas = FillAreaData(*project, true);
  EXPECT_TRUE(areas[0].Bool(S("WithDeflections")));
  EXPECT_FALSE(areas[1].Bool(S("WithDeflections")));  // B has zones without a solution
  EXPECT_FALSE(areas[1].Has(S("Defl_A")));
  EXPECT_EQ(areas[0].Text(S("Defl_A")), S("4.000 in.<sup>2</sup>"));
  EXPECT_EQ(areas[0].Text(S("Defl_WindLoad")), S("25.00 lb/in."));
  EXPECT_EQ(areas[0].Text(S("Defl_L")), S("1080 in."));
  EXPECT_EQ(areas[0].Text(S("Defl_L_add")), S("90.00 ft"));
  EXPECT_EQ(areas[0].Text(S("Defl_E")), S("29500000 psi"));

  // Zones along y: the span is the width, the depth the length, as the check takes them.
  area.SetZoneOrientation(zoAlongWidth);
  for (int z = 0; z < area.ZoneCount(); ++z) Solve(area.Zones(z), c, c.paf, SampleResult());
  areas = FillAreaData(*project, true);
  ASSERT_TRUE(areas[0].Bool(S("WithDeflections")));
  // Along the width, the length becomes 60 ft and the other side 90 ft, the area's two sides
  // swapped.
  EXPECT_EQ(areas[0].Text(S("Defl_L_add")), S("60.00 ft"));
  EXPECT_EQ(areas[0].Text(S("Defl_B_add")), S("90.00 ft"));

  // Concrete fill turns deflections off even though every zone of the area is solved.
  project->Deck().SetConstruction(dcConcreteFilled);
  for (int z = 0; z < area.ZoneCount(); ++z) Solve(area.Zones(z), c, c.paf, SampleResult());
  areas = FillAreaData(*project, true);
  EXPECT_FALSE(areas[0].Bool(S("WithDeflections")));
}

// Only the last two fill materials have a weight; the first two give empty text. The SI weights
// are separate values, not conversions: 110 pcf would be about 1762 kg/m³. The strength converts
// as 3000 psi * 0.006895 = 20.7 N/mm², and the thickness as 2.5 in. * 25.4 = 63.5, shown as 64 mm.
TEST(ReportDataTest, FillMaterialWeightByMaterialAndUnits) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  TDeck& deck = project->Deck();
  deck.SetConstruction(dcConcreteFilled);
  struct Case {
    std::uint8_t fill;
    const char* imperial;
    const char* metric;
  };
  for (const Case& k : {Case{0, "", ""}, Case{1, "", ""}, Case{2, "110 pcf", "1750 kg/m³"},
                        Case{3, "145 pcf", "2300 kg/m³"}}) {
    deck.SetFillMaterial(static_cast<TFillMaterial>(k.fill));
    EXPECT_EQ(FillProjectData(*project, false, true)[0].Text(S("FillMatWeight")), S(k.imperial));
    EXPECT_EQ(FillProjectData(*project, false, false)[0].Text(S("FillMatWeight")), S(k.metric));
  }
  deck.SetFillStrength(3000);
  deck.SetFillThickness(2.5);
  const TReportRow si = FillProjectData(*project, true, false)[0];
  EXPECT_EQ(si.Text(S("FillMatCompStrength")), S("20.7 N/mm<sup>2</sup>"));
  EXPECT_EQ(si.Text(S("FillMatThickness")), S("64 mm"));
  EXPECT_TRUE(si.Bool(S("LongReport")));
}

// Which tensile inputs a zone row shows depends on the frame fastener's tensile resistance
// equation id.
TEST(ReportDataTest, TensileResistanceInputsFollowTheEquation) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  // PAF, equation 3: only the washer diameter, capped at 0.5 in.
  TReportRow zone = FillZoneData(*project, true)[0];
  EXPECT_EQ(zone.Int(S("EqId_Tnf")), 3);
  EXPECT_EQ(zone.Text(S("d_w")), S("0.472 in."));
  EXPECT_FALSE(zone.Has(S("d_e")));
  EXPECT_FALSE(zone.Has(S("Pnot")));

  // Weld, equation 1: d_e = min(0.7 d - 1.5 t, 0.55 d), d_a = d - t.
  Solve(project->Deck().Areas(0).Zones(0), c, c.weld, SampleResult());
  zone = FillZoneData(*project, true)[0];
  EXPECT_EQ(zone.Text(S("d_e")), S("0.344 in."));  // min(0.4375 - 0.0537, 0.34375)
  // d_a = 0.625 - 0.0358 = 0.589, with the same d = 0.625 that gives 0.4375 = 0.7 d and 0.34375 =
  // 0.55 d above.
  EXPECT_EQ(zone.Text(S("d_a")), S("0.589 in."));
  EXPECT_EQ(zone.Text(S("Fxx")), S("70 ksi"));  // in the unit of Fu and Fy
  EXPECT_FALSE(zone.Has(S("d_w")));
  EXPECT_EQ(zone.Text(S("FastenerPatternK")).trimmed(), S("6.00"));
  EXPECT_TRUE(zone.Bool(S("FrameFastenerIsWeld")));

  // Screw, equation 2: pull-out and pull-over of the inputs.
  TFrameFastener screw = c.paf;
  screw.EqNomTensileRes_ID = 2;
  screw.d = 0.2;
  screw.d_h = 0.6;
  Solve(project->Deck().Areas(0).Zones(0), c, screw, SampleResult());
  zone = FillZoneData(*project, true)[0];
  // d_w shows 0.500 in. although d_h is 0.6.
  EXPECT_EQ(zone.Text(S("d_w")), S("0.500 in."));
  EXPECT_EQ(zone.Text(S("Pnot")), S("2763 lb"));  // 0.2 * 0.85 * 0.25 * 65000
  EXPECT_EQ(zone.Text(S("Pnov")), S("1208 lb"));  // 45 * 1.5 * 0.0358 * 0.5 * 1000
}

// With sidelaps per span, the zone shows SidelapsPerSpan_ne and the area shows plain counts. With
// sidelaps by spacing, it shows SidelapSpacing_ne instead, and SidelapsFrom becomes a length: 18
// in. * 25.4 = 457.2, shown as 457 mm.
TEST(ReportDataTest, SidelapFieldsFollowTheSidelapDefinition) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  TArea& area = project->Deck().Areas(0);
  area.SetSidelapsFrom(2);
  area.SetSidelapsTo(7);
  area.SetSidelapSpacingFrom(18);
  Solve(area.Zones(0), c, c.paf, SampleResult());
  TReportRow zone = FillZoneData(*project, true)[0];
  EXPECT_EQ(zone.Text(S("SidelapsPerSpan_ne")), S("3.000"));
  EXPECT_FALSE(zone.Has(S("SidelapSpacing_ne")));
  EXPECT_EQ(FillAreaData(*project, true)[0].Text(S("SidelapsFrom")), S("2"));
  EXPECT_EQ(FillAreaData(*project, true)[0].Text(S("SidelapsTo")), S("7"));

  project->DesignSettings().SetSidelapsBySpacing(true);
  // Changing the setting discards the solution, so the zone is solved again before the row is
  // read.
  Solve(area.Zones(0), c, c.paf, SampleResult());
  zone = FillZoneData(*project, true)[0];
  EXPECT_EQ(zone.Text(S("SidelapSpacing_ne")), S("24.00 in."));  // 6 * 3 * 12 / 9
  EXPECT_FALSE(zone.Has(S("SidelapsPerSpan_ne")));
  EXPECT_EQ(FillAreaData(*project, true)[0].Text(S("SidelapsFrom")), S("18 in."));
  EXPECT_EQ(FillAreaData(*project, false)[0].Text(S("SidelapsFrom")), S("457 mm"));
}

TEST(ReportDataTest, ProposedFileNameHasNoReservedCharacters) {
  EXPECT_EQ(ReportFileName("A/B:C"), S("A B C.pdf"));
  EXPECT_EQ(ReportFileName(" <Roof> \"2\" *x?|\\ "), S("Roof   2   x.pdf"));
  EXPECT_EQ(ReportFileName("Halle Süd"), S("Halle Süd.pdf"));
}

}  // namespace
}  // namespace vzdia
