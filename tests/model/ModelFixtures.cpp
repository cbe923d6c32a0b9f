/*
 * Builds test data for the model tests. MakeSolution derives every solution field from a seed so
 * that solutions differ, and Configure fills a zone with an applied solution, a best solution and
 * the list of alternatives. RichProject uses both to build a project with non-ASCII text, edited
 * settings, CAD bytes and a set of areas and zones. Its userPanel and userFastener live in the
 * fixture, so the project must not outlive it.
 */
#include "ModelFixtures.h"

namespace vzdia::test {

// For seed 3, the solution gets gauge 22, pattern 100, frame fastener 13, sidelap fastener 23,
// spacing 15, 5 sidelaps per span, cost as given and G = 12.5 + 3/7. An odd seed also sets
// SDIScopeFailed.
std::unique_ptr<TDiaSolution> MakeSolution(const IProductCatalog& catalog, double cost, int seed) {
  auto solution = std::make_unique<TDiaSolution>();
  solution->DeckThickness = TDeckPanel::GaugeToThickness(seed % 2 == 0 ? 20 : 22);
  solution->Pattern = catalog.GetSteelPattern(7, 100 + seed % 3);
  solution->FrameFastener = catalog.GetFrameFastener(10 + seed % 4);
  solution->SidelapFastener = catalog.GetSidelapFastener(20 + seed % 5);
  solution->SidelapSpacing = 12.0 + seed;
  solution->SidelapsPerSpan = 2 + seed % 6;
  solution->TotalCost = cost;
  auto result = std::make_unique<TDiaDesignResultSDI>();
  result->DesignShear = 1000.25 + seed;
  result->DesignUplift = 55.5 + seed;
  result->DiaphragmShear = 800.0 / 3.0;
  result->NetUplift = 30;
  result->SDIScopeFailed = seed % 2 == 1;
  result->G = 12.5 + seed / 7.0;
  result->Interaction = true;
  result->Qf = 1.2345678901234567;
  result->Sn = 0.1 * seed;
  result->UtilInter = 0.75;
  result->TriServBucklingUsed = seed % 3 == 0;
  solution->Result = std::move(result);
  return solution;
}

// Alternative i costs 1000 + 10 * i + seed and uses seed + i, so seed 5 with two solutions gives
// 1005 and 1015.
void Configure(TZone& zone, const IProductCatalog& catalog, int solutionCount, int seed) {
  auto others = std::make_unique<TDiaSolutions>();
  for (int i = 0; i < solutionCount; ++i) {
    others->Add(MakeSolution(catalog, 1000.0 + 10 * i + seed, seed + i));
  }
  // The first alternative is applied through a raw pointer taken before the list is moved into the
  // zone. A count of 0 applies nullptr.
  zone.ApplySolution(solutionCount > 0 ? others->Items(0) : nullptr);
  // The best solution is a separate object built from the same seed as alternative 0.
  zone.SetBestSolution(MakeSolution(catalog, 1000.0 + seed, seed));
  zone.SetOtherSolutions(std::move(others));
}

RichProject::RichProject(RichProjectOptions options) : project(std::make_unique<TDiaProject>()) {
  using F = TDiaProject::Field;
  project->SetText(F::ProjectTitle, "Lagerhalle Zürich – Ωmega 東京 😀");
  project->SetText(F::Company, "Acme Steel");
  project->SetText(F::Notes, "line 1\nline 2 \u20AC");
  project->SetDate(46000.75);
  project->PurchaseOrder().SetText(TPurchaseOrderData::Field::OrderId, "PO-1");
  project->PurchaseOrder().BillingAddress().SetText(TAddress::Field::City, "Malmö");
  project->PurchaseOrder().ShippingAddress().SetText(TAddress::Field::Country, "Ísland");
  auto& settings = project->DesignSettings();
  settings.SetDesignMethod(dmASD);
  settings.SetFactor(TSafetyFactor::SSMW, 2.4);
  settings.SetRelevantLoads(ltWind);
  settings.SetCity("Montréal");
  settings.SetZipCode("9\u20AC1");
  settings.SetSidelapsBySpacing(true);

  auto& deck = project->Deck();
  deck.SetFillStrength(3000);
  deck.SetMaxLength(300);
  deck.SetCadScale(12);
  deck.LoadCadStream(std::vector<std::uint8_t>{'0', '\n', 'S', 'E', 'C', 0, 0xFF}, "DXF");

  userPanel.ID = 0;
  userPanel.PanelType = "Custom – B";
  userPanel.Depth = 1.5;
  userPanel.Width = 36;
  userPanel.PanelKind = 1;
  userFastener.ID = -3;

  for (int a = 0; a < options.areas; ++a) {
    // Area a is 100 + 10a long and 60 wide.
    const int index = deck.AddArea(0x00FF8000 + a, 100 + 10 * a, 60, 5.0 * a, 2.5);
    TArea& area = deck.Areas(index);
    // Area 0 uses the fixture's own panel, and every other area uses catalog panel 7.
    area.SetDeckPanel(a == 0 ? &userPanel : catalog.GetSteelPanel(7));
    area.SetSupportSpacing(6);
    area.SetSupportThickness(0.25);
    area.SetSidelapsFrom(2);
    area.SetSidelapsTo(8);
    area.SetSidelapSpacingFrom(6);
    area.SetSidelapSpacingTo(36);
    area.SetSidelapSpacingIncrement(3);
    area.SetChordArea(4);
    area.SetSeismicLineLoad(350.5);
    area.PanelMoments().SetMoment(20, 0.212);
    area.PanelMoments().SetMoment(24, 0.15);
    // With more than one area, the last area always has five zones, and the others have
    // zonesPerArea.
    const int zones = (options.areas > 1 && a == options.areas - 1) ? 5 : options.zonesPerArea;
    while (area.ZoneCount() < zones) area.SplitZone(area.ZoneCount() - 1);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      TZone& zone = area.Zones(z);
      zone.SetDesignShearLoad(500 + 25.0 * z);
      zone.SetNetUplift(20.5 + z);
      // This optionally leaves the last zone of area 0 with loads but no solutions.
      if (options.leaveOneZoneUnconfigured && z == area.ZoneCount() - 1 && a == 0) continue;
      Configure(zone, catalog, options.solutionsPerZone, 10 * a + z);
      zone.SetFixPattern(z % 2 == 0);
    }
  }
  // Zone 0 of area 0 gets the fixture-owned fastener with ID -3.
  if (options.areas > 0) deck.Areas(0).Zones(0).SetFrameFastener(&userFastener);
}

}  // namespace vzdia::test
