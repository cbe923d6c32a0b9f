/*
 * Turns a project and the design results stored in its zones into report rows of named fields,
 * mostly finished display texts with unit labels. BuildReportData fills the project row first,
 * then one row per deck area, then one row per zone. Area and zone rows both carry AreaID as the
 * zero-based area index, so ZonesOf can link them. Every zone gets its basic fields, and
 * FillSolvedZone adds the result fields only for zones with a solution. TReportRow is an ordered
 * name-to-QVariant list that all the fill functions write through Set and the layout reads through
 * the typed getters.
 */
#include "report/ReportData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/QtStrings.h"
#include "app/DisplayUnits.h"
#include "engine/DesignCalc.h"
#include "app/AreaUseCases.h"
#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/EnumerationTexts.h"
#include "app/ProjectDates.h"
#include "engine/Exceptions.h"
#include "engine/SafetyFactors.h"
#include "report/FormulaChoice.h"

namespace vzdia {

namespace {

// A model value in the report's display unit with its decimals and unit label (with markup).
QString Show(const TDisplayQuantity& quantity, double value) {
  // FormatMarkup applies the quantity's own unit conversion, decimals and label, so callers pass
  // the stored model value and never convert it themselves.
  return ToQString(quantity.FormatMarkup(value));
}

// Quiet NaN marks values that cannot be known, such as panel dimensions when an area has no deck
// panel or design strengths the engine could not form. Arithmetic on it stays NaN, so a ratio or
// sum built from it is NaN too.
double Nan() {
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Linear search by exact name. Setting an existing name overwrites its value but keeps its first
// position, so FieldNames lists names in the order they were first set, with no duplicates.
void TReportRow::Set(const QString& name, const QVariant& value) {
  for (auto& field : fields_) {
    if (field.first == name) {
      field.second = value;
      return;
    }
  }
  fields_.emplace_back(name, value);
}

// True only for a field that was set, even if its value is an empty text, 0 or false. Layout code
// uses this to tell an absent field from one holding an empty value.
bool TReportRow::Has(const QString& name) const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const auto& field) { return field.first == name; });
}

// An absent name yields a default-constructed (invalid) QVariant. The typed getters below convert
// it, which gives the empty, zero or false results.
QVariant TReportRow::Value(const QString& name) const {
  for (const auto& field : fields_) {
    if (field.first == name) return field.second;
  }
  return {};
}

// Each getter converts through QVariant. A field stored with another type is converted as QVariant
// does, for example a double read by Int is truncated toward zero.
QString TReportRow::Text(const QString& name) const {
  return Value(name).toString();
}
int TReportRow::Int(const QString& name) const {
  return Value(name).toInt();
}
double TReportRow::Float(const QString& name) const {
  return Value(name).toDouble();
}
bool TReportRow::Bool(const QString& name) const {
  return Value(name).toBool();
}
QByteArray TReportRow::Blob(const QString& name) const {
  return Value(name).toByteArray();
}

QStringList TReportRow::FieldNames() const {
  QStringList names;
  for (const auto& field : fields_) names << field.first;
  return names;
}

// Compares each zone row's AreaID with areaId, keeping the order of Zones, which FillZoneData
// builds area by area and zone by zone. The pointers point into Zones, so they stay valid only
// while that vector is not changed or destroyed.
std::vector<const TReportRow*> TReportData::ZonesOf(int areaId) const {
  std::vector<const TReportRow*> rows;
  for (const TReportRow& row : Zones) {
    if (row.Int(QStringLiteral("AreaID")) == areaId) rows.push_back(&row);
  }
  return rows;
}

// Pads on the right only and never cuts a longer text. For example "1.25" at width 6 becomes
// "1.25" followed by two blanks, and width 0 or a negative width leaves the text unchanged.
QString PaddedText(QString text, int width) {
  if (text.size() < width) text += QString(width - text.size(), QLatin1Char(' '));
  return text;
}

// FormatNumber supplies the decimals and separator, then PaddedText pads the result to the width.
QString PaddedNumber(double value, int decimals, int width) {
  return PaddedText(ToQString(FormatNumber(value, decimals)), width);
}

// Each of the nine characters is replaced one for one by a blank. Inner blanks therefore remain,
// so "Plant: A/B" becomes "Plant  A B.pdf", and an empty or all-blank title gives just ".pdf".
QString ReportFileName(const std::string& projectTitle) {
  QString name = ToQString(projectTitle);
  for (QChar& c : name) {
    if (QStringLiteral("\"*/:<>?\\|").contains(c)) c = QLatin1Char(' ');
  }
  // Trimming comes after the replacement, so a title that starts or ends with one of those
  // characters loses it completely.
  return name.trimmed() + QStringLiteral(".pdf");
}

QString ReportDeckThickness(const TZone& zone, bool imperial) {
  return ToQString(DeckThicknessText(zone.DeckThickness(), imperial));
}

// Returns a data set of exactly one row. The two flags are stored first so templates can branch on
// report length and unit system.
TReportDataSet FillProjectData(const TDiaProject& project, bool longReport, bool imperial) {
  using F = TDiaProject::Field;
  TReportRow row;
  row.Set(QStringLiteral("LongReport"), longReport);
  row.Set(QStringLiteral("ImperialUnits"), imperial);
  // Maps report field names to project text fields. Two names differ from their source:
  // ProjectName reads ProjectTitle and StructPlanSheetNumber reads PlanSheetNumber.
  const std::pair<const char*, F> texts[] = {
      {"Address", F::Address},
      {"CheckedBy", F::CheckedBy},
      {"Company", F::Company},
      {"Contact", F::Contact},
      {"ContractNumber", F::ContractNumber},
      {"DesignedBy", F::DesignedBy},
      {"EMail", F::EMail},
      {"Fax", F::Fax},
      {"Phone", F::Phone},
      {"ProjectName", F::ProjectTitle},
      {"ProjectNumber", F::ProjectNumber},
      {"StructPlanSheetNumber", F::PlanSheetNumber},
      {"ReportComments", F::ReportComments},
  };
  for (const auto& [name, field] : texts)
    row.Set(QString::fromLatin1(name), ToQString(project.Text(field)));
  row.Set(QStringLiteral("Date"), ToQString(ProjectDateToText(project.Date())));

  const TDesignSettings& settings = project.DesignSettings();
  // Codes below 3 get their report text. Any other code gets an empty text, while DesignMethodCode
  // below still keeps the raw number.
  row.Set(
      QStringLiteral("DesignMethod"),
      settings.DesignMethod() < 3
          ? ToQString(DesignMethodReportText(static_cast<TDesignMethod>(settings.DesignMethod())))
          : QString());
  row.Set(QStringLiteral("DesignMethodCode"), settings.DesignMethod());
  row.Set(QStringLiteral("RelevantLoads"), settings.RelevantLoads());

  const TDeck& deck = project.Deck();
  // Construction 1 selects index 1 of the factor table, and every other construction value falls
  // back to 0.
  const std::uint8_t construction = deck.Construction() == 1 ? 1 : 0;
  const auto factors = settings.CreateSafetyFactorTable();
  // The second argument is 0 for the Mech field and 1 for the Weld field. Every factor is shown
  // with two decimals padded to 18 characters.
  row.Set(QStringLiteral("SafetyRLMech"),
          PaddedNumber(factors->GetFactor(settings.RelevantLoads(), 0, construction), 2, 18));
  row.Set(QStringLiteral("SafetyRLWeld"),
          PaddedNumber(factors->GetFactor(settings.RelevantLoads(), 1, construction), 2, 18));
  row.Set(QStringLiteral("SafetyUpliftMech"), PaddedNumber(factors->GetUpliftFactor(0), 2, 18));
  row.Set(QStringLiteral("SafetyUpliftWeld"), PaddedNumber(factors->GetUpliftFactor(1), 2, 18));
  row.Set(QStringLiteral("SafetyBuckling"), PaddedNumber(factors->GetBucklingFactor(), 2, 18));

  const TDisplayUnits units(imperial);
  row.Set(QStringLiteral("Construction"), deck.Construction());
  row.Set(QStringLiteral("FillMat"), deck.FillMaterial());
  row.Set(QStringLiteral("FillMatWeight"),
          QString::fromStdString(FillDensityText(deck.FillMaterial(), imperial)));
  row.Set(QStringLiteral("FillMatCompStrength"), Show(units.FillStrength(), deck.FillStrength()));
  row.Set(QStringLiteral("FillMatThickness"), Show(units.Thickness(), deck.FillThickness()));
  return {row};
}

// One row per area in index order. Its AreaID is the loop index i, which must match the index
// FillZoneData stores for the same area's zones.
TReportDataSet FillAreaData(const TDiaProject& project, bool imperial) {
  TReportDataSet rows;
  const TDeck& deck = project.Deck();
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  const TDisplayUnits units(imperial);
  for (int i = 0; i < deck.AreaCount(); ++i) {
    const TArea& area = deck.Areas(i);
    const TDeckPanel* panel = area.DeckPanel();
    TReportRow row;
    row.Set(QStringLiteral("AreaID"), i);
    row.Set(QStringLiteral("AreaName"), ToQString(AreaLetter(i)));
    row.Set(QStringLiteral("Orientation"), area.ZoneOrientation());
    row.Set(QStringLiteral("SuppConst"), area.SupportType());
    row.Set(QStringLiteral("DeckPanel"), ToQString(DeckPanelName(panel)));
    row.Set(QStringLiteral("PanelType"), area.PanelType());
    // Without a panel, both values are NaN and the flute, pitch and S-over-D fields are formatted
    // from NaN.
    const double s = panel ? panel->s : Nan();
    const double pitch = panel ? panel->CorrPitch : Nan();
    // The ratio is formed before padding. For example s = 2.0 and pitch = 6.0 give 0.333 with
    // three decimals.
    row.Set(QStringLiteral("SoverD"), PaddedNumber(s / pitch, 3, 18));
    row.Set(QStringLiteral("Length"), Show(units.PlanLength(), area.Length()));
    row.Set(QStringLiteral("Width"), Show(units.PlanLength(), area.Width()));
    row.Set(QStringLiteral("SuppConstSpacing"),
            Show(units.SupportSpacing(), area.SupportSpacing()));
    // Only metric reports get the span in the alternate unit. The strength fields further down get
    // their alternate-unit fields in both unit systems.
    if (!imperial) {
      row.Set(QStringLiteral("SuppConstSpacing_add"), Show(units.SpanAlt(), area.SupportSpacing()));
    }
    row.Set(QStringLiteral("SuppConstThickness"), Show(units.Thickness(), area.SupportThickness()));
    row.Set(QStringLiteral("PanelDepth"), Show(units.Thickness(), panel ? panel->Depth : Nan()));
    row.Set(QStringLiteral("PanelWidth"), Show(units.Thickness(), area.PanelWidth()));
    row.Set(QStringLiteral("PanelCorrPitch"), Show(units.Thickness(), pitch));
    row.Set(QStringLiteral("PanelFluteWidth"), Show(units.Thickness(), s));
    const double fu = panel ? panel->F_uLimit : Nan();
    const double fy = panel ? panel->F_yLimit : Nan();
    row.Set(QStringLiteral("PanelFu"), Show(units.SteelStrength(), fu));
    row.Set(QStringLiteral("PanelFy"), Show(units.SteelStrength(), fy));
    row.Set(QStringLiteral("PanelFu_add"), Show(units.SteelStrengthAlt(), fu));
    row.Set(QStringLiteral("PanelFy_add"), Show(units.SteelStrengthAlt(), fy));
    // One field per gauge in kPanelMomentGauges, named by appending the gauge number to
    // PanelMoment. Each holds the area's moment for that gauge.
    for (int gauge : kPanelMomentGauges) {
      row.Set(QStringLiteral("PanelMoment%1").arg(gauge),
              Show(units.PanelMomentTable(), area.PanelMoments().Moment(gauge)));
    }
    row.Set(QStringLiteral("UseSidelapSpacing"), bySpacing);
    // Spacing mode stores formatted lengths, and count mode stores plain integers from
    // QString::number. Both modes write the same three field names, and UseSidelapSpacing tells
    // the layout which kind is present.
    if (bySpacing) {
      row.Set(QStringLiteral("SidelapsFrom"),
              Show(units.SidelapSpacing(), area.SidelapSpacingFrom()));
      row.Set(QStringLiteral("SidelapsTo"), Show(units.SidelapSpacing(), area.SidelapSpacingTo()));
      row.Set(QStringLiteral("SidelapsInc"),
              Show(units.SidelapSpacing(), area.SidelapSpacingIncrement()));
    } else {
      row.Set(QStringLiteral("SidelapsFrom"), QString::number(area.SidelapsFrom()));
      row.Set(QStringLiteral("SidelapsTo"), QString::number(area.SidelapsTo()));
      row.Set(QStringLiteral("SidelapsInc"), QString::number(area.SidelapsIncrement()));
    }

    // The wind values (argument false) are read before the check because a NaN in either of them
    // suppresses every deflection field.
    const double flangeWind = area.FlexuralDeflection(false);
    const double webWind = area.WebDeflection(false);
    // Where the windows offer the deflections, and only with values to show.
    const bool withDeflections =
        CanCalculateDeflection(area) && !std::isnan(flangeWind) && !std::isnan(webWind);
    row.Set(QStringLiteral("WithDeflections"), withDeflections);
    if (withDeflections) {
      // Seismic values (argument true) are read only inside the check, and they are not tested for
      // NaN.
      const double flangeSeismic = area.FlexuralDeflection(true);
      const double webSeismic = area.WebDeflection(true);
      auto deflection = [&](double value) { return Show(units.Deflection(), value); };
      row.Set(QStringLiteral("Defl_A"), Show(units.ChordArea(), area.ChordArea()));
      // Span L and depth b as the deflection check takes them: zones along y span the width.
      const double span = area.ZoneExtent();
      // The B and L values are each shown twice, in the deflection span unit and in the plan
      // length unit (the _add fields).
      const double depth = area.ZoneDepth();
      row.Set(QStringLiteral("Defl_B"), Show(units.DeflectionSpan(), depth));
      row.Set(QStringLiteral("Defl_B_add"), Show(units.PlanLength(), depth));
      row.Set(QStringLiteral("Defl_L"), Show(units.DeflectionSpan(), span));
      row.Set(QStringLiteral("Defl_L_add"), Show(units.PlanLength(), span));
      row.Set(QStringLiteral("Defl_MomInertia"), Show(units.Inertia(), area.MomentOfInertia()));
      row.Set(QStringLiteral("Defl_WindLoad"), Show(units.LineLoad(), area.WindLineLoad()));
      row.Set(QStringLiteral("Defl_SeismicLoad"), Show(units.LineLoad(), area.SeismicLineLoad()));
      row.Set(QStringLiteral("Defl_E"), Show(units.SteelStrengthAlt(), kSteelModulus));
      row.Set(QStringLiteral("FlangeDefl_Wind"), deflection(flangeWind));
      row.Set(QStringLiteral("FlangeDefl_Seismic"), deflection(flangeSeismic));
      const double g = area.MinStiffness();
      row.Set(QStringLiteral("Defl_G"), Show(units.ShearStiffness(), g));
      row.Set(QStringLiteral("Defl_G_add"), Show(units.ShearStiffnessAlt(), g));
      row.Set(QStringLiteral("WebDefl_Wind"), deflection(webWind));
      row.Set(QStringLiteral("WebDefl_Seismic"), deflection(webSeismic));
      // Totals add flange and web deflection of the same load case before formatting, so a NaN
      // seismic part makes its total NaN as well.
      row.Set(QStringLiteral("TotalDefl_Wind"), deflection(flangeWind + webWind));
      row.Set(QStringLiteral("TotalDefl_Seismic"), deflection(flangeSeismic + webSeismic));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

// The picture field is written only for a non-empty picture name, so Has stays false when there is
// no formula. The reference, when a field name is given, is written even if it is empty.
void SetFormula(TReportRow& row, const char* field, const char* refField,
                const TFormulaChoice& choice) {
  if (!choice.Picture.isEmpty()) row.Set(QString::fromLatin1(field), choice.Picture);
  if (refField != nullptr) row.Set(QString::fromLatin1(refField), choice.Reference);
}

// The fields of a zone with a solution.
void FillSolvedZone(TReportRow& row, const TDiaProject& project, const TArea& area,
                    const TZone& zone, bool imperial, const TReportSources& sources) {
  // All five records are read up front because nearly every field below dereferences them without
  // further checks.
  const TDiaDesignResultSDI* r = zone.DesignResult();
  const TFastenerPattern* fp = zone.Pattern();
  const TFrameFastener* ff = zone.FrameFastener();
  const TSidelapFastener* sl = zone.SidelapFastener();
  const TDeckPanel* panel = area.DeckPanel();
  // The exception propagates out of FillZoneData and BuildReportData, so one inconsistent zone
  // stops the whole report.
  if (r == nullptr || fp == nullptr || ff == nullptr || sl == nullptr || panel == nullptr) {
    throw EArgumentError("A zone with a solution lacks its design result or catalog records");
  }
  const TDesignSettings& settings = project.DesignSettings();
  const std::uint8_t method = settings.DesignMethod();
  const std::uint8_t construction = project.Deck().Construction() == 1 ? 1 : 0;
  const bool bySpacing = settings.SidelapsBySpacing();
  const TDisplayUnits units(imperial);

  // The stored configuration as the engine takes it, for the values the engine forms from it;
  // none where it cannot be formed.
  std::unique_ptr<TZoneDesignInput> input;
  // A failing CreateDesignInput leaves input null instead of aborting. Then SidelapsLimited and
  // MinSidelapSpacing are not set, the design strengths stay NaN, and the tensile terms keep their
  // default values.
  try {
    input = zone.CreateDesignInput();
  } catch (const Exception&) {
  }

  row.Set(QStringLiteral("FastenerPattern"), ToQString(PatternName(fp, imperial)));
  // Set whenever the source function exists, even if it returns no bytes. ConfigDrawing below, by
  // contrast, is set only for non-empty bytes.
  if (sources.PatternDrawing) {
    row.Set(QStringLiteral("PatternDrawing"),
            sources.PatternDrawing(construction, panel->ID, fp->ID));
  }
  row.Set(QStringLiteral("FrameFastenerName"), ToQString(FastenerName(ff)));
  row.Set(QStringLiteral("SidelapFastenerName"), ToQString(FastenerName(sl)));
  row.Set(QStringLiteral("SidelapsPerSpan"), static_cast<double>(zone.SidelapsPerSpan()));
  row.Set(QStringLiteral("SidelapSpacing"), Show(units.SidelapSpacing(), zone.SidelapSpacing()));
  row.Set(QStringLiteral("VZCDataUsed"), r->CorrelationUsed);
  row.Set(QStringLiteral("TriServBucklingUsed"), r->TriServBucklingUsed);
  row.Set(QStringLiteral("DesignShear"), Show(units.Shear(), r->DesignShear));
  row.Set(QStringLiteral("DesignUplift"), Show(units.Uplift(), r->DesignUplift));
  row.Set(QStringLiteral("G"), Show(units.ShearStiffnessAlt(), r->G));
  row.Set(QStringLiteral("F"), ToQString(units.FormatFlexibilityOfStiffness(r->G)));
  row.Set(QStringLiteral("Interaction"), r->Interaction);
  // Both fields come from separate DesignVerdict calls: DesignOk is the boolean test for Ok and
  // Verdict is the enum as an int for templates that tell the other verdicts apart.
  row.Set(QStringLiteral("DesignOk"), DesignVerdict(r) == TVerdict::Ok);
  row.Set(QStringLiteral("Verdict"), static_cast<int>(DesignVerdict(r)));

  auto force = [&](double kip) { return Show(units.FastenerForce(), kip); };
  auto forceAdd = [&](double kip) { return Show(units.FastenerForceAlt(), kip); };
  row.Set(QStringLiteral("Qf"), force(r->Qf));
  row.Set(QStringLiteral("Qf_add"), forceAdd(r->Qf));
  row.Set(QStringLiteral("EqId_Qf"), ff->EqFastStrength_ID);
  SetFormula(row, "For_Qf", "Ref_Qf", SelectQf(zone, imperial));
  row.Set(QStringLiteral("FrameFastenerDiameter"), Show(units.Diameter(), ff->d));
  row.Set(QStringLiteral("Qs"), force(r->Qs));
  row.Set(QStringLiteral("Qs_add"), forceAdd(r->Qs));
  row.Set(QStringLiteral("EqId_Qs"), sl->EqFastStrength_ID);
  SetFormula(row, "For_Qs", "Ref_Qs", SelectQs(zone, imperial));

  row.Set(QStringLiteral("n_e"), PaddedNumber(r->n_e, 3));
  row.Set(QStringLiteral("n_s"), PaddedNumber(r->n_s, 3));
  // Both sidelap-limit fields depend on the engine input, so they are absent when the input could
  // not be formed.
  if (input) {
    const TSidelapCountUsed used = SidelapCountUsed(*input, *r);
    row.Set(QStringLiteral("SidelapsLimited"), used.Limited);
    row.Set(QStringLiteral("MinSidelapSpacing"), used.MinSpacing);
  }
  // Exactly one of the two n_e fields is written, matching the sidelap mode of the design
  // settings.
  if (bySpacing) {
    row.Set(QStringLiteral("SidelapSpacing_ne"),
            Show(units.DetailSpacing(), SpacingOfCount(area.SupportSpacing(), r->n_e)));
  } else {
    row.Set(QStringLiteral("SidelapsPerSpan_ne"), PaddedNumber(CountPerSpan(r->n_e), 3));
  }
  const double ell = EdgeLength(area.SupportSpacing());
  row.Set(QStringLiteral("l_ne"), Show(units.SupportSpacing(), ell));
  row.Set(QStringLiteral("l_ne_add"), Show(units.SpanAlt(), ell));
  row.Set(QStringLiteral("FastenerDiameter"), Show(units.Diameter(), sl->d));
  const TDisplayQuantity strength = units.ShearStrength();
  const TDisplayQuantity strengthAlt = units.ShearStrengthAlt();
  row.Set(QStringLiteral("Sne"), Show(strength, r->Sne));
  row.Set(QStringLiteral("Sni"), Show(strength, r->Sni));
  row.Set(QStringLiteral("Snc"), Show(strength, r->Snc));
  // The alternate-unit strength fields exist only in metric reports. Templates must check Has
  // before reading them.
  if (!imperial) {
    row.Set(QStringLiteral("Sne_add"), Show(strengthAlt, r->Sne));
    row.Set(QStringLiteral("Sni_add"), Show(strengthAlt, r->Sni));
    row.Set(QStringLiteral("Snc_add"), Show(strengthAlt, r->Snc));
  }
  row.Set(QStringLiteral("AlphaS"), PaddedNumber(SidelapStrengthRatio(*r), 3, 18));
  row.Set(QStringLiteral("Alpha1"), PaddedNumber(fp->XEW_alph1, 3, 18));
  row.Set(QStringLiteral("Alpha2"), PaddedNumber(fp->XPW_alph2, 3, 18));
  row.Set(QStringLiteral("B"), PaddedNumber(r->B, 3, 18));
  row.Set(QStringLiteral("A"), QString::number(fp->A));
  row.Set(QStringLiteral("SumSqrXp"), PaddedNumber(fp->XPW_2, 4, 18));
  row.Set(QStringLiteral("SumSqrXe"), PaddedNumber(fp->XEW_2, 4, 18));
  row.Set(QStringLiteral("Lambda"), PaddedNumber(r->Lambda, 3, 18));
  row.Set(QStringLiteral("For_Lambda"), FormulaName("FOR_LAMBDA", imperial));
  row.Set(QStringLiteral("NumFastenersPerLen"), ToQString(units.FormatPerLength(fp->N)));

  // Sn always holds the uncorrelated strength. SnVZC is added only when the correlation was used,
  // and Sn_add only in imperial reports without it, so at most one of those two exists.
  row.Set(QStringLiteral("Sn"), Show(strength, UncorrelatedShearStrength(*r)));
  if (r->CorrelationUsed) row.Set(QStringLiteral("SnVZC"), Show(strength, r->Sn));
  if (imperial && !r->CorrelationUsed) row.Set(QStringLiteral("Sn_add"), Show(strengthAlt, r->Sn));
  row.Set(QStringLiteral("VZCCorrFactor"),
          PaddedText(ToQString(CorrelationFactorText(r->CorrelationFactor)), 18));
  // Defaults are NaN with the flag false. If the input is missing or the engine raises an
  // Exception, the three allowable strength fields are shown from NaN.
  TShearDesignStrengths design{Nan(), Nan(), Nan(), false};
  if (input) {
    try {
      design = ShearDesignStrengths(*input, *r);
    } catch (const Exception&) {
    }
  }
  row.Set(QStringLiteral("SnAllow"), Show(strength, design.Connection));
  // Three decimals: a design value in kip/ft rounded to whole kips would misstate it.
  if (imperial) row.Set(QStringLiteral("SnAllow_add"), Show(strengthAlt, design.Connection));
  row.Set(QStringLiteral("Snb"), Show(strength, r->Snb));
  row.Set(QStringLiteral("SnbAllow"), Show(strength, design.Buckling));
  row.Set(QStringLiteral("PanelMoment"),
          Show(units.ZonePanelMoment(), area.PanelMoments().Moment(zone.Gauge())));
  row.Set(QStringLiteral("SnControl"), Show(strength, design.Governing));
  row.Set(QStringLiteral("Sf"), Show(units.Flexibility(), r->Sf));
  row.Set(QStringLiteral("Ss"), Show(units.Flexibility(), r->Ss));
  SetFormula(row, "For_Snb", "Ref_Snb", SelectSnb(zone, imperial));
  SetFormula(row, "For_Sf", "Ref_Sf", SelectSf(zone, imperial));
  SetFormula(row, "For_Ss", "Ref_Ss", SelectSs(zone, imperial));
  row.Set(QStringLiteral("E"), Show(units.SteelStrength(), kSteelModulus));
  row.Set(QStringLiteral("E_add"), Show(units.SteelModulusAlt(), kSteelModulus));
  row.Set(QStringLiteral("K1"), ToQString(units.FormatStiffnessFactor(r->K1)));
  row.Set(QStringLiteral("Dn"), Show(units.DetailSpacing(), r->Dn));
  row.Set(QStringLiteral("Tn"), Show(units.Uplift(), r->Tn));
  row.Set(QStringLiteral("C"), Show(units.CoverWidth(), fp->PanelWidth));
  if (!imperial) row.Set(QStringLiteral("C_add"), Show(units.CoverWidthAlt(), fp->PanelWidth));
  // The k factor of the pattern is chosen by the frame fastener type: k_weld for welds,
  // k_nail_screw otherwise.
  row.Set(QStringLiteral("FastenerPatternK"),
          PaddedNumber(ff->IsWeld != 0 ? fp->k_weld : fp->k_nail_screw, 2, 18));
  row.Set(QStringLiteral("Tnf"), Show(units.TensileForce(), r->Tnf));
  row.Set(QStringLiteral("EqId_Tnf"), ff->EqNomTensileRes_ID);
  SetFormula(row, "For_Tnf", "Ref_Tnf", SelectTnf(zone, imperial));

  // The terms of the equation of the stored configuration, as the engine forms them; none
  // where the engine cannot form them (a concrete-filled deck's calculation does not).
  TTensileResistanceTerms terms;
  // Default-constructed terms stay in place when the input is missing or the engine raises, and
  // the switch below still shows them.
  if (input) {
    try {
      terms = NominalTensileResistanceTerms(*input);
    } catch (const Exception&) {
    }
  }
  const TDisplayQuantity diameter = units.Diameter();
  // The fields written depend on the tensile equation ID of the frame fastener. IDs other than 1,
  // 2 and 3 add no term fields.
  switch (ff->EqNomTensileRes_ID) {
    case 1:
      row.Set(QStringLiteral("d_e"), Show(diameter, terms.EffectiveDiameter));
      // In the unit of the deck steel's strengths (ksi / N/mm²), as the formula takes them.
      row.Set(QStringLiteral("Fxx"), Show(units.SteelStrength(), kWeldMetalStrength / 1000.0));
      row.Set(QStringLiteral("d_a"), Show(diameter, terms.DiameterLessThickness));
      break;
    // Equation 2 needs the bearing diameter, the support steel strength and both pull-out and
    // pull-over forces. Equation 3 below needs only the bearing diameter.
    case 2:
      row.Set(QStringLiteral("d_w"), Show(diameter, terms.BearingDiameter));
      row.Set(QStringLiteral("F_u2"), Show(units.SteelStrength(), kSupportSteelStrength / 1000.0));
      row.Set(QStringLiteral("Pnot"), Show(units.TensileForce(), terms.PullOut));
      row.Set(QStringLiteral("Pnov"), Show(units.TensileForce(), terms.PullOver));
      break;
    case 3:
      row.Set(QStringLiteral("d_w"), Show(diameter, terms.BearingDiameter));
      break;
    default:
      break;
  }

  // The interaction formula depends on the design method as well as the zone, unlike the other
  // formula choices, which depend on the zone and units.
  const TFormulaChoice interaction = SelectInteraction(method, zone);
  SetFormula(row, "For_Interaction", "Ref_Interaction", interaction);
  row.Set(QStringLiteral("UtilizationInteraction"),
          PaddedText(ToQString(UtilizationText(r->UtilInter)), 18));
  row.Set(QStringLiteral("UtilShear"), ShearUtilization(*r));
  row.Set(QStringLiteral("UtilTension"), UpliftUtilization(*r));
  row.Set(QStringLiteral("UtilInter"), r->UtilInter);
  const TInteractionCheck interactionCheck = InteractionCheck(*r);
  row.Set(QStringLiteral("InteractionCase"), static_cast<int>(interactionCheck.Case));
  row.Set(QStringLiteral("InteractionNoShear"), interactionCheck.NoShear);
  row.Set(QStringLiteral("InteractionNoUplift"), interactionCheck.NoUplift);
  // The drawing name is formed from the area and zone. An empty result leaves ConfigDrawing
  // absent, so Has tells the layout whether to place a picture.
  if (sources.ConfigDrawing) {
    const QByteArray drawing = sources.ConfigDrawing(ConfigDrawingName(area, zone));
    if (!drawing.isEmpty()) row.Set(QStringLiteral("ConfigDrawing"), drawing);
  }
  row.Set(QStringLiteral("FrameFastenerIsWeld"), ff->IsWeld != 0);
  SetFormula(row, "For_SnCo", "Ref_SnCo", SelectSnCo(project.Deck(), imperial));
  row.Set(QStringLiteral("PerimeterDist"), Show(units.Thickness(), r->PerimeterDist));
  row.Set(QStringLiteral("PerimeterDistMax"), Show(units.Thickness(), kMaxPerimeterDist));
  row.Set(QStringLiteral("For_GCo"), FormulaName("FOR_G_CF", imperial));
  row.Set(QStringLiteral("For_G_simplCo"), FormulaName("FOR_G_CF_SIMPL", imperial));
}

}  // namespace

// Zone rows follow area order, then zone order within each area, which ZonesOf relies on to return
// an area's zones in order.
TReportDataSet FillZoneData(const TDiaProject& project, bool imperial,
                            const TReportSources& sources) {
  TReportDataSet rows;
  const TDeck& deck = project.Deck();
  const TDisplayUnits units(imperial);
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      TReportRow row;
      // AreaID is the zero-based area index, as in FillAreaData, while ZoneNr is one-based for
      // display: the first zone of any area is 1.
      row.Set(QStringLiteral("AreaID"), a);
      row.Set(QStringLiteral("ZoneNr"), z + 1);
      row.Set(QStringLiteral("Length"), Show(units.ZoneLength(), zone.Length()));
      row.Set(QStringLiteral("DiaphragmShear"), Show(units.Shear(), zone.DesignShearLoad()));
      row.Set(QStringLiteral("NetUplift"), Show(units.Uplift(), zone.NetUplift()));
      row.Set(QStringLiteral("DeckThickness"), ReportDeckThickness(zone, imperial));
      // The thickness the calculation uses, for the formula rows (the field above is the
      // nominal metric thickness in SI).
      row.Set(QStringLiteral("DesignThickness"),
              ToQString(DesignThicknessText(zone.DeckThickness(), imperial)));
      // DeckThicknessIn and DeckThicknessGa keep the raw thickness and gauge as numbers next to
      // the display texts.
      row.Set(QStringLiteral("DeckThicknessIn"), zone.DeckThickness());
      row.Set(QStringLiteral("DeckThicknessGa"), zone.Gauge());
      row.Set(QStringLiteral("DeckGauge"),
              ToQString(GaugeAndThicknessText(zone.DeckThickness(), imperial)));
      // Unsolved zones keep only the fields above. Solved zones are filled further, and any
      // exception from FillSolvedZone ends the whole fill.
      if (zone.HasSolution()) {
        FillSolvedZone(row, project, area, zone, imperial, sources);
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// Fills the project, area and zone sets in that order. TabReport and ResultTable stay empty here,
// and the FillTabReportData and FillResultTableData functions declared in the header build them.
TReportData BuildReportData(const TDiaProject& project, bool longReport, bool imperial,
                            const TReportSources& sources) {
  TReportData data;
  data.Project = FillProjectData(project, longReport, imperial);
  data.Areas = FillAreaData(project, imperial);
  data.Zones = FillZoneData(project, imperial, sources);
  return data;
}

}  // namespace vzdia
