/*
 * Implements the zone dialog rules declared beside it: a title and catalog IDs read from an area's
 * zones, a row and column layout for the result table that keeps the two sides distinct, a text
 * key holding every input an optimization run reads, and the tooltip for a zone left without a
 * solution. Each function takes model objects by reference or pointer and returns a value without
 * changing the model. ZoneRunKey climbs from the zone through its area, deck and project, and
 * stops at the first owner that is missing.
 */
#include "app/ZoneDialogs.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/OptimizationRun.h"
#include "app/ResultTexts.h"

namespace vzdia {

namespace {

// A null record, or one whose ID is 0 or less, yields 0, which TZoneProducts reads as nothing to
// show.
template <class Record>
std::int32_t CatalogId(const Record* record) {
  return record && record->ID > 0 ? record->ID : 0;
}

}  // namespace

std::string ZoneDialogTitle(const std::string& title, const TArea& area, int zoneIndex) {
  const TDeck* deck = area.Deck();
  // A negative index from IndexOfArea is clamped to 0, so such an area gets the first letter, like
  // one without a deck. The zone number is one-based, so zoneIndex 1 prints as "-2".
  const int areaIndex = deck ? std::max(deck->IndexOfArea(&area), 0) : 0;
  return title + " " + AreaLetter(areaIndex) + "-" + std::to_string(zoneIndex + 1);
}

TZoneProducts ZoneProducts(const TArea& area, int zoneIndex) {
  TZoneProducts products;
  // An index outside the zones, or a zone without a solution, returns every ID as 0.
  if (zoneIndex < 0 || zoneIndex >= area.ZoneCount()) return products;
  const TZone& zone = area.Zones(zoneIndex);
  if (!zone.HasSolution()) return products;
  products.FrameFastenerId = CatalogId(zone.FrameFastener());
  products.SidelapFastenerId = CatalogId(zone.SidelapFastener());
  products.PatternId = CatalogId(zone.Pattern());
  // The panel ID is taken as it stands, without the positive test that CatalogId applies.
  products.PanelId = area.DeckPanel() ? area.DeckPanel()->ID : 0;
  products.DeckType = area.Deck() ? static_cast<std::uint8_t>(area.Deck()->Construction()) : 0;
  return products;
}

// The other side takes this side's old parameter before this side is overwritten. Example: rows
// Sidelaps and columns Span, then Span is chosen for the rows; the columns already show Span, so
// the columns take Sidelaps and the two sides swap.
TTableLayout ChooseTableParam(TTableLayout layout, bool rows, TTableParam param) {
  TTableParam& mine = rows ? layout.Rows : layout.Columns;
  TTableParam& other = rows ? layout.Columns : layout.Rows;
  if (other == param) other = mine;
  mine = param;
  return layout;
}

bool TableParamInUse(const TTableLayout& layout, TTableParam param) {
  return layout.Rows == param || layout.Columns == param;
}

bool CanExportTable(const TTextGrid& grid) {
  // This needs two rows and a first row with at least two cells; the widths of the other rows are
  // not checked.
  return grid.size() >= 2 && grid.front().size() >= 2;
}

bool CanReportTable(const TTableLayout& layout, const TTextGrid& grid) {
  return CanExportTable(grid) && layout.Columns == TTableParam::Span &&
         layout.Rows == TTableParam::Sidelaps;
}

std::string ZoneRunKey(const TZone& zone) {
  std::ostringstream key;
  // With 17 significant digits each double is written with enough digits to round-trip, so any
  // change to a value changes the key.
  key.precision(17);
  const TZoneRestrictions r = RestrictionsOf(zone);
  // The six Fix flags are streamed as bools without boolalpha, so each one is a single 0 or 1 with
  // no separator between them.
  key << zone.DesignShearLoad() << ' ' << zone.NetUplift() << ' ' << zone.Length() << ' '
      << r.FixDeckThickness << r.FixPattern << r.FixFrameFastener << r.FixSidelapFastener
      << r.FixSidelapCount << r.FixSidelapSpacing << ' ' << r.DeckThickness << ' ' << r.Pattern
      << ' ' << r.FrameFastener << ' ' << r.SidelapFastener << ' ' << r.SidelapsPerSpan << ' '
      << r.SidelapSpacing;
  const TArea* area = zone.Area();
  // Each owner level starts with '|'. A missing area, deck or project ends the key at that level.
  if (!area) return key.str();
  // DeckPanel() is a pointer, so the key records which panel object is chosen, by its address, and
  // not the panel's fields.
  key << '|' << area->DeckPanel() << ' ' << int(area->PanelType()) << ' ' << area->PanelWidth()
      << ' ' << int(area->SupportType()) << ' ' << area->SupportSpacing() << ' '
      << area->SupportThickness() << ' ' << area->SidelapSpacingFrom() << ' '
      << area->SidelapSpacingTo() << ' ' << area->SidelapSpacingIncrement() << ' '
      << area->SidelapsFrom() << ' ' << area->SidelapsTo() << ' ' << area->SidelapsIncrement()
      << ' ' << area->Length() << ' ' << area->Width() << ' ' << int(area->ZoneOrientation());
  for (int i = 0; i < area->PanelMoments().RowCount(); ++i) {
    const auto [gauge, moment] = area->PanelMoments().Rows(i);
    key << ' ' << gauge << ':' << moment;
  }
  const TDeck* deck = area->Deck();
  if (!deck) return key.str();
  key << '|' << int(deck->Construction()) << ' ' << int(deck->FillMaterial()) << ' '
      << deck->FillStrength() << ' ' << deck->FillThickness();
  const TDiaProject* project = deck->Project();
  if (!project) return key.str();
  const TDesignSettings& settings = project->DesignSettings();
  key << '|' << int(settings.DesignMethod()) << ' ' << int(settings.RelevantLoads()) << ' '
      << settings.SidelapsBySpacing() << ' ' << settings.ZipCode() << ' '
      << int(settings.LaborType()) << ' ' << int(settings.JobSize());
  const auto factors = settings.CreateSafetyFactorTable();
  // Three load indices times two connection indices times two deck types gives 12 factors. With
  // the two uplift factors and the buckling factor, 15 values in all.
  for (std::uint8_t load = 0; load < 3; ++load) {
    for (std::uint8_t connection = 0; connection < 2; ++connection) {
      for (std::uint8_t deckType = 0; deckType < 2; ++deckType) {
        key << ' ' << factors->GetFactor(load, connection, deckType);
      }
    }
  }
  key << ' ' << factors->GetUpliftFactor(0) << ' ' << factors->GetUpliftFactor(1) << ' '
      << factors->GetBucklingFactor();
  return key.str();
}

std::string NoSolutionHint(bool notDesigned, const TDiaSolution* closest, bool bySpacing,
                           bool imperial, const TTextLookup& text) {
  if (notDesigned) {
    return LookupText(text, {"G_Hint_NoSolution_NotDesigned",
                             "Not designed since its last change: press Start Optimization"});
  }
  std::string hint = LookupText(text, {"G_Hint_NoSolution_NoneAdmissible",
                                       "The last optimization found no admissible configuration"});
  // Without a closest solution or its result, only the first sentence is returned.
  if (!closest || !closest->Result) return hint;
  const TDiaDesignResultSDI& r = *closest->Result;
  const TDisplayUnits units(imperial);
  std::string configuration = GaugeText(closest->DeckThickness);
  if (closest->Pattern) {
    configuration += ", " + (imperial ? closest->Pattern->Pattern : closest->Pattern->PatternMM);
  }
  if (closest->FrameFastener) configuration += ", " + closest->FrameFastener->Name;
  if (closest->SidelapFastener) configuration += ", " + closest->SidelapFastener->Name;
  configuration += ", " + (bySpacing ? units.SidelapSpacing().Format(closest->SidelapSpacing)
                                     : std::to_string(closest->SidelapsPerSpan));
  // The check that fails the most, with both numbers.
  const auto ratio = [](double load, double strength) {
    // A load of 0 or less cannot fail, so its ratio is 0. A strength of 0 or less against a
    // positive load gives infinity, so that check wins the comparison.
    if (load <= 0) return 0.0;
    return strength > 0 ? load / strength : std::numeric_limits<double>::infinity();
  };
  const double shear = ratio(r.DiaphragmShear, r.DesignShear);
  const double uplift = ratio(r.NetUplift, r.DesignUplift);
  const double interaction = r.Interaction ? r.UtilInter : 0;
  std::string check;
  // Ties go to shear, then to uplift. Example: shear 2000/1850 ≈ 1.08, uplift ratio 0.9, no
  // interaction (0), so the shear check is named as "1850 plf < 2000 plf".
  if (shear >= uplift && shear >= interaction) {
    check = LookupText(text, {"G_RowHdr_DesignShear", "Design Shear Strength"}) + " " +
            units.Shear().Format(r.DesignShear) + " < " + units.Shear().Format(r.DiaphragmShear);
  } else if (uplift >= interaction) {
    check = LookupText(text, {"G_RowHdr_DesignUplift", "Design Uplift Strength"}) + " " +
            units.Uplift().Format(r.DesignUplift) + " < " + units.Uplift().Format(r.NetUplift);
  } else {
    // The interaction utilization is printed with two decimals against the limit of 1.00.
    check = LookupText(text, {"R_FailInteraction", "interaction"}) + " " +
            FormatNumber(r.UtilInter, 2) + " > 1.00";
  }
  return hint + "\n" + LookupText(text, {"G_Hint_NoSolution_Closest", "closest"}) + ": " +
         configuration + ": " + check;
}

}  // namespace vzdia
