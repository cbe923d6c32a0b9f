#include "report/ReportData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/EnumerationTexts.h"
#include "app/ProjectDates.h"
#include "data/UnitConv.h"
#include "engine/Exceptions.h"
#include "engine/SafetyFactors.h"
#include "report/FormulaPictures.h"

namespace vzdia {

namespace {

// Unit indexes of the families (data/UnitConv.h).
constexpr int kM = 0, kMM = 1, kIn = 4, kFt = 5;
constexpr int kN = 0, kKN = 1, kLb = 2, kKip = 3;
constexpr int kKNPerM = 1, kNPerMM = 2, kKNPerMM = 3, kPlf = 4, kKipPerFt = 5, kKipPerIn = 6,
              kLbPerIn = 7;
constexpr int kNPerMM2 = 1, kKNPerM2 = 3, kPsi = 4, kKsi = 5, kPsf = 6, kKNPerMM2 = 8;
constexpr int kAreaMM2 = 1, kAreaIn2 = 4;
constexpr int kInertiaMM4 = 0, kInertiaIn4 = 3;
constexpr int kMM4PerMM = 1, kIn4PerFt = 4;
constexpr int kMMPerKN = 1, kInPerKip = 3;

constexpr double kSteelE = 29500.0;           // ksi
constexpr double kMaxPerimeterDist = 30.0;    // in.
constexpr double kWeldStrength = 70000.0;     // Fxx, psi
constexpr double kSupportStrength = 65000.0;  // F_u2, psi

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A value of a family in the imperial or the SI unit with its decimals and unit label.
QString Conv(TUnitFamily family, int from, bool imperial, int usUnit, int usDecimals, int siUnit,
             int siDecimals, double value) {
  return imperial ? Q(FormatConv(family, from, usUnit, usDecimals, value, true, true))
                  : Q(FormatConv(family, from, siUnit, siDecimals, value, true, true));
}

// The same value in one given unit.
QString ConvTo(TUnitFamily family, int from, int to, int decimals, double value) {
  return Q(FormatConv(family, from, to, decimals, value, true, true));
}

QString Len(bool imperial, int from, int us, int usDec, int si, int siDec, double value) {
  return Conv(TUnitFamily::Length, from, imperial, us, usDec, si, siDec, value);
}

// Shear strengths in klf: plf, 0 / N/mm, 1.
QString Klf(bool imperial, double value) {
  return Conv(TUnitFamily::ForcePerLength, kKipPerFt, imperial, kPlf, 0, kNPerMM, 1, value);
}

QString Plf(bool imperial, double value) {
  return Conv(TUnitFamily::ForcePerLength, kPlf, imperial, kPlf, 0, kNPerMM, 1, value);
}

QString Psf(bool imperial, double value) {
  return Conv(TUnitFamily::Stress, kPsf, imperial, kPsf, 0, kKNPerM2, 2, value);
}

QString Sup(const char* text) {
  return QString::fromUtf8(text);
}

double Nan() {
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void TReportRow::Set(const QString& name, const QVariant& value) {
  for (auto& field : fields_) {
    if (field.first == name) {
      field.second = value;
      return;
    }
  }
  fields_.emplace_back(name, value);
}

bool TReportRow::Has(const QString& name) const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const auto& field) { return field.first == name; });
}

QVariant TReportRow::Value(const QString& name) const {
  for (const auto& field : fields_) {
    if (field.first == name) return field.second;
  }
  return {};
}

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

std::vector<const TReportRow*> TReportData::ZonesOf(int areaId) const {
  std::vector<const TReportRow*> rows;
  for (const TReportRow& row : Zones) {
    if (row.Int(QStringLiteral("AreaID")) == areaId) rows.push_back(&row);
  }
  return rows;
}

QString PaddedNumber(double value, int decimals, int width) {
  QString text = Q(FormatFixed(value, decimals));
  if (text.size() < width) text += QString(width - text.size(), QLatin1Char(' '));
  return text;
}

QString ReportFileName(const std::string& projectTitle) {
  QString name = Q(projectTitle);
  for (QChar& c : name) {
    if (QStringLiteral("\"*/:<>?\\|").contains(c)) c = QLatin1Char(' ');
  }
  return name.trimmed() + QStringLiteral(".pdf");
}

QString ReportDeckThickness(const TZone& zone, bool imperial) {
  return Q(DeckThicknessText(zone.DeckThickness(), imperial));
}

TReportDataSet FillProjectData(const TDiaProject& project, bool longReport, bool imperial) {
  using F = TDiaProject::Field;
  TReportRow row;
  row.Set(QStringLiteral("LongReport"), longReport);
  row.Set(QStringLiteral("ImperialUnits"), imperial);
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
    row.Set(QString::fromLatin1(name), Q(project.Text(field)));
  row.Set(QStringLiteral("Date"), Q(ProjectDateToText(project.Date())));

  const TDesignSettings& settings = project.DesignSettings();
  const char* methods[] = {"LRFD", "ASD", "LSD"};
  row.Set(QStringLiteral("DesignMethod"),
          settings.DesignMethod() < 3 ? QString::fromLatin1(methods[settings.DesignMethod()])
                                      : QString());
  row.Set(QStringLiteral("RelevantLoads"), settings.RelevantLoads());

  const TDeck& deck = project.Deck();
  const std::uint8_t construction = deck.Construction() == 1 ? 1 : 0;
  const auto factors = settings.CreateSafetyFactorTable();
  row.Set(QStringLiteral("SafetyRLMech"),
          PaddedNumber(factors->GetFactor(settings.RelevantLoads(), 0, construction), 2, 18));
  row.Set(QStringLiteral("SafetyRLWeld"),
          PaddedNumber(factors->GetFactor(settings.RelevantLoads(), 1, construction), 2, 18));
  row.Set(QStringLiteral("SafetyUpliftMech"), PaddedNumber(factors->GetUpliftFactor(0), 2, 18));
  row.Set(QStringLiteral("SafetyUpliftWeld"), PaddedNumber(factors->GetUpliftFactor(1), 2, 18));
  row.Set(QStringLiteral("SafetyBuckling"), PaddedNumber(factors->GetBucklingFactor(), 2, 18));

  row.Set(QStringLiteral("Construction"), deck.Construction());
  row.Set(QStringLiteral("FillMat"), deck.FillMaterial());
  QString weight;
  if (deck.FillMaterial() == 2) weight = imperial ? Sup("110 pcf") : Sup("1750 kg/m³");
  if (deck.FillMaterial() == 3) weight = imperial ? Sup("145 pcf") : Sup("2300 kg/m³");
  row.Set(QStringLiteral("FillMatWeight"), weight);
  row.Set(QStringLiteral("FillMatCompStrength"),
          Conv(TUnitFamily::Stress, kPsi, imperial, kPsi, 0, kNPerMM2, 1, deck.FillStrength()));
  row.Set(QStringLiteral("FillMatThickness"),
          Len(imperial, kIn, kIn, 3, kMM, 0, deck.FillThickness()));
  return {row};
}

TReportDataSet FillAreaData(const TDiaProject& project, bool imperial) {
  TReportDataSet rows;
  const TDeck& deck = project.Deck();
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  for (int i = 0; i < deck.AreaCount(); ++i) {
    const TArea& area = deck.Areas(i);
    const TDeckPanel* panel = area.DeckPanel();
    TReportRow row;
    row.Set(QStringLiteral("AreaID"), i);
    row.Set(QStringLiteral("AreaName"), Q(AreaLetter(i)));
    row.Set(QStringLiteral("Orientation"), area.ZoneOrientation());
    row.Set(QStringLiteral("SuppConst"), area.SupportType());
    row.Set(QStringLiteral("DeckPanel"), Q(DeckPanelName(panel)));
    row.Set(QStringLiteral("PanelType"), area.PanelType());
    const double s = panel ? panel->s : Nan();
    const double pitch = panel ? panel->CorrPitch : Nan();
    row.Set(QStringLiteral("SoverD"), PaddedNumber(s / pitch, 3, 18));
    row.Set(QStringLiteral("Length"), Len(imperial, kFt, kFt, 2, kM, 2, area.Length()));
    row.Set(QStringLiteral("Width"), Len(imperial, kFt, kFt, 2, kM, 2, area.Width()));
    row.Set(QStringLiteral("SuppConstSpacing"),
            Len(imperial, kFt, kFt, 2, kMM, 0, area.SupportSpacing()));
    if (!imperial) {
      row.Set(QStringLiteral("SuppConstSpacing_add"),
              ConvTo(TUnitFamily::Length, kFt, kM, 3, area.SupportSpacing()));
    }
    row.Set(QStringLiteral("SuppConstThickness"),
            Len(imperial, kIn, kIn, 3, kMM, 0, area.SupportThickness()));
    row.Set(QStringLiteral("PanelDepth"),
            Len(imperial, kIn, kIn, 3, kMM, 0, panel ? panel->Depth : Nan()));
    row.Set(QStringLiteral("PanelWidth"), Len(imperial, kIn, kIn, 3, kMM, 0, area.PanelWidth()));
    row.Set(QStringLiteral("PanelCorrPitch"), Len(imperial, kIn, kIn, 3, kMM, 0, pitch));
    row.Set(QStringLiteral("PanelFluteWidth"), Len(imperial, kIn, kIn, 3, kMM, 0, s));
    const double fu = panel ? panel->F_uLimit : Nan();
    const double fy = panel ? panel->F_yLimit : Nan();
    row.Set(QStringLiteral("PanelFu"),
            Conv(TUnitFamily::Stress, kKsi, imperial, kKsi, 0, kNPerMM2, 0, fu));
    row.Set(QStringLiteral("PanelFy"),
            Conv(TUnitFamily::Stress, kKsi, imperial, kKsi, 0, kNPerMM2, 0, fy));
    row.Set(QStringLiteral("PanelFu_add"),
            Conv(TUnitFamily::Stress, kKsi, imperial, kPsi, 0, kNPerMM2, 0, fu));
    row.Set(QStringLiteral("PanelFy_add"),
            Conv(TUnitFamily::Stress, kKsi, imperial, kPsi, 0, kNPerMM2, 0, fy));
    for (int gauge : {16, 18, 20, 22}) {
      row.Set(QStringLiteral("PanelMoment%1").arg(gauge),
              Conv(TUnitFamily::InertiaPerLength, kIn4PerFt, imperial, kIn4PerFt, 3, kMM4PerMM, 1,
                   area.PanelMoments().Moment(gauge)));
    }
    row.Set(QStringLiteral("UseSidelapSpacing"), bySpacing);
    if (bySpacing) {
      row.Set(QStringLiteral("SidelapsFrom"),
              Len(imperial, kIn, kIn, 0, kMM, 0, area.SidelapSpacingFrom()));
      row.Set(QStringLiteral("SidelapsTo"),
              Len(imperial, kIn, kIn, 0, kMM, 0, area.SidelapSpacingTo()));
      row.Set(QStringLiteral("SidelapsInc"),
              Len(imperial, kIn, kIn, 0, kMM, 0, area.SidelapSpacingIncrement()));
    } else {
      row.Set(QStringLiteral("SidelapsFrom"), QString::number(area.SidelapsFrom()));
      row.Set(QStringLiteral("SidelapsTo"), QString::number(area.SidelapsTo()));
      row.Set(QStringLiteral("SidelapsInc"), QString::number(area.SidelapsIncrement()));
    }

    const double flangeWind = area.FlexuralDeflection(false);
    const double webWind = area.WebDeflection(false);
    const bool withDeflections =
        !std::isnan(flangeWind) && !std::isnan(webWind) && deck.Construction() == 0;
    row.Set(QStringLiteral("WithDeflections"), withDeflections);
    if (withDeflections) {
      const double flangeSeismic = area.FlexuralDeflection(true);
      const double webSeismic = area.WebDeflection(true);
      auto deflection = [&](double value) { return Len(imperial, kIn, kIn, 3, kMM, 2, value); };
      row.Set(QStringLiteral("Defl_A"), Conv(TUnitFamily::Area, kAreaIn2, imperial, kAreaIn2, 3,
                                             kAreaMM2, 1, area.ChordArea()));
      // Span L and depth b as the deflection check takes them: zones along y span the width.
      const bool alongX = area.ZoneOrientation() == 0;
      const double span = alongX ? area.Length() : area.Width();
      const double depth = alongX ? area.Width() : area.Length();
      row.Set(QStringLiteral("Defl_B"), Len(imperial, kFt, kIn, 0, kMM, 0, depth));
      row.Set(QStringLiteral("Defl_B_add"), Len(imperial, kFt, kFt, 2, kM, 2, depth));
      row.Set(QStringLiteral("Defl_L"), Len(imperial, kFt, kIn, 0, kMM, 0, span));
      row.Set(QStringLiteral("Defl_L_add"), Len(imperial, kFt, kFt, 2, kM, 2, span));
      row.Set(QStringLiteral("Defl_MomInertia"),
              Conv(TUnitFamily::Inertia, kInertiaIn4, imperial, kInertiaIn4, 3, kInertiaMM4, 0,
                   area.MomentOfInertia()));
      row.Set(QStringLiteral("Defl_WindLoad"), Conv(TUnitFamily::ForcePerLength, kPlf, imperial,
                                                    kLbPerIn, 2, kNPerMM, 1, area.WindLineLoad()));
      row.Set(QStringLiteral("Defl_SeismicLoad"),
              Conv(TUnitFamily::ForcePerLength, kPlf, imperial, kLbPerIn, 2, kNPerMM, 1,
                   area.SeismicLineLoad()));
      row.Set(QStringLiteral("Defl_E"),
              Conv(TUnitFamily::Stress, kKsi, imperial, kPsi, 0, kNPerMM2, 0, kSteelE));
      row.Set(QStringLiteral("FlangeDefl_Wind"), deflection(flangeWind));
      row.Set(QStringLiteral("FlangeDefl_Seismic"), deflection(flangeSeismic));
      const double g = area.MinStiffness();
      row.Set(QStringLiteral("Defl_G"),
              Conv(TUnitFamily::ForcePerLength, kKipPerIn, imperial, kLbPerIn, 2, kNPerMM, 0, g));
      row.Set(QStringLiteral("Defl_G_add"),
              Conv(TUnitFamily::ForcePerLength, kKipPerIn, imperial, kKipPerIn, 1, kKNPerMM, 1, g));
      row.Set(QStringLiteral("WebDefl_Wind"), deflection(webWind));
      row.Set(QStringLiteral("WebDefl_Seismic"), deflection(webSeismic));
      row.Set(QStringLiteral("TotalDefl_Wind"), deflection(flangeWind + webWind));
      row.Set(QStringLiteral("TotalDefl_Seismic"), deflection(flangeSeismic + webSeismic));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

void SetFormula(TReportRow& row, const char* field, const char* refField,
                const TFormulaChoice& choice) {
  if (!choice.Picture.isEmpty()) row.Set(QString::fromLatin1(field), choice.Picture);
  if (refField != nullptr) row.Set(QString::fromLatin1(refField), choice.Reference);
}

// The fields of a zone with a solution.
void FillSolvedZone(TReportRow& row, const TDiaProject& project, const TArea& area,
                    const TZone& zone, bool imperial, const TReportSources& sources) {
  const TDiaDesignResultSDI* r = zone.DesignResult();
  const TFastenerPattern* fp = zone.Pattern();
  const TFrameFastener* ff = zone.FrameFastener();
  const TSidelapFastener* sl = zone.SidelapFastener();
  const TDeckPanel* panel = area.DeckPanel();
  if (r == nullptr || fp == nullptr || ff == nullptr || sl == nullptr || panel == nullptr) {
    throw EArgumentError("A zone with a solution lacks its design result or catalog records");
  }
  const TDesignSettings& settings = project.DesignSettings();
  const std::uint8_t method = settings.DesignMethod();
  const std::uint8_t construction = project.Deck().Construction() == 1 ? 1 : 0;
  const bool bySpacing = settings.SidelapsBySpacing();

  double connectionFactor = 0, bucklingFactor = 0;
  {
    const auto factors = settings.CreateSafetyFactorTable();
    connectionFactor = factors->GetFactor(settings.RelevantLoads(), ff->IsWeld, construction);
    bucklingFactor = factors->GetBucklingFactor();
  }

  row.Set(QStringLiteral("FastenerPattern"), Q(PatternName(fp, imperial)));
  if (sources.PatternDrawing) {
    row.Set(QStringLiteral("PatternDrawing"),
            sources.PatternDrawing(construction, panel->ID, fp->ID));
  }
  row.Set(QStringLiteral("FrameFastenerName"), Q(FastenerName(ff)));
  row.Set(QStringLiteral("SidelapFastenerName"), Q(FastenerName(sl)));
  row.Set(QStringLiteral("SidelapsPerSpan"), static_cast<double>(zone.SidelapsPerSpan()));
  row.Set(QStringLiteral("SidelapSpacing"),
          Len(imperial, kIn, kIn, 0, kMM, 0, zone.SidelapSpacing()));
  row.Set(QStringLiteral("VZCDataUsed"), r->CorrelationUsed);
  row.Set(QStringLiteral("TriServBucklingUsed"), r->TriServBucklingUsed);
  row.Set(QStringLiteral("DesignShear"), Plf(imperial, r->DesignShear));
  row.Set(QStringLiteral("DesignUplift"), Psf(imperial, r->DesignUplift));
  row.Set(QStringLiteral("G"),
          Conv(TUnitFamily::ForcePerLength, kKipPerIn, imperial, kKipPerIn, 1, kKNPerMM, 1, r->G));
  row.Set(QStringLiteral("F"),
          imperial
              ? PaddedNumber(1000.0 / r->G, 1) + QStringLiteral(" micro-in./lb")
              : PaddedNumber(5710.14666 / r->G, 1) + QStringLiteral(" mm x 10<sup>-6</sup>/N"));
  row.Set(QStringLiteral("Interaction"), r->Interaction);
  row.Set(QStringLiteral("DesignOk"), DesignVerdict(r) == TVerdict::Ok);

  auto force = [&](double kip) {
    return Conv(TUnitFamily::Force, kKip, imperial, kLb, 0, kN, 0, kip);
  };
  auto forceAdd = [&](double kip) {
    return Conv(TUnitFamily::Force, kKip, imperial, kKip, 3, kKN, 3, kip);
  };
  row.Set(QStringLiteral("Qf"), force(r->Qf));
  row.Set(QStringLiteral("Qf_add"), forceAdd(r->Qf));
  row.Set(QStringLiteral("EqId_Qf"), ff->EqFastStrength_ID);
  SetFormula(row, "For_Qf", "Ref_Qf", SelectQf(zone, imperial));
  row.Set(QStringLiteral("FrameFastenerDiameter"), Len(imperial, kIn, kIn, 3, kMM, 2, ff->d));
  row.Set(QStringLiteral("Qs"), force(r->Qs));
  row.Set(QStringLiteral("Qs_add"), forceAdd(r->Qs));
  row.Set(QStringLiteral("EqId_Qs"), sl->EqFastStrength_ID);
  SetFormula(row, "For_Qs", "Ref_Qs", SelectQs(zone, imperial));

  row.Set(QStringLiteral("n_e"), PaddedNumber(r->n_e, 3));
  if (bySpacing) {
    row.Set(QStringLiteral("SidelapSpacing_ne"),
            Len(imperial, kIn, kIn, 2, kMM, 0, area.SupportSpacing() * 3.0 * 12.0 / r->n_e));
  } else {
    row.Set(QStringLiteral("SidelapsPerSpan_ne"), PaddedNumber(r->n_e / 3.0, 3));
  }
  const double ell = 3.0 * area.SupportSpacing();
  row.Set(QStringLiteral("l_ne"), Len(imperial, kFt, kFt, 2, kMM, 0, ell));
  row.Set(QStringLiteral("l_ne_add"), Len(imperial, kFt, kIn, 2, kM, 3, ell));
  row.Set(QStringLiteral("FastenerDiameter"), Len(imperial, kIn, kIn, 3, kMM, 2, sl->d));
  row.Set(QStringLiteral("Sne"), Klf(imperial, r->Sne));
  row.Set(QStringLiteral("Sni"), Klf(imperial, r->Sni));
  row.Set(QStringLiteral("Snc"), Klf(imperial, r->Snc));
  if (!imperial) {
    row.Set(QStringLiteral("Sne_add"),
            ConvTo(TUnitFamily::ForcePerLength, kKipPerFt, kKNPerM, 1, r->Sne));
    row.Set(QStringLiteral("Sni_add"),
            ConvTo(TUnitFamily::ForcePerLength, kKipPerFt, kKNPerM, 1, r->Sni));
    row.Set(QStringLiteral("Snc_add"),
            ConvTo(TUnitFamily::ForcePerLength, kKipPerFt, kKNPerM, 1, r->Snc));
  }
  row.Set(QStringLiteral("AlphaS"), PaddedNumber(r->Qs / r->Qf, 3, 18));
  row.Set(QStringLiteral("Alpha1"), PaddedNumber(fp->XEW_alph1, 3, 18));
  row.Set(QStringLiteral("Alpha2"), PaddedNumber(fp->XPW_alph2, 3, 18));
  row.Set(QStringLiteral("B"), PaddedNumber(r->B, 3, 18));
  row.Set(QStringLiteral("A"), QString::number(fp->A));
  row.Set(QStringLiteral("SumSqrXp"), PaddedNumber(fp->XPW_2, 4, 18));
  row.Set(QStringLiteral("SumSqrXe"), PaddedNumber(fp->XEW_2, 4, 18));
  row.Set(QStringLiteral("Lambda"), PaddedNumber(r->Lambda, 3, 18));
  row.Set(QStringLiteral("For_Lambda"), FormulaName("FOR_LAMBDA", imperial));
  row.Set(QStringLiteral("NumFastenersPerLen"),
          imperial ? PaddedNumber(fp->N, 3) + QStringLiteral(" ft<sup>-1</sup>")
                   : PaddedNumber(fp->N / 0.3048, 3) + QStringLiteral(" m<sup>-1</sup>"));

  const double snNominal = r->CorrelationUsed ? r->Sn / r->CorrelationFactor : r->Sn;
  row.Set(QStringLiteral("Sn"), Klf(imperial, snNominal));
  if (r->CorrelationUsed) row.Set(QStringLiteral("SnVZC"), Klf(imperial, r->Sn));
  if (imperial && !r->CorrelationUsed) {
    row.Set(QStringLiteral("Sn_add"),
            ConvTo(TUnitFamily::ForcePerLength, kKipPerFt, kKipPerFt, 3, r->Sn));
  }
  row.Set(QStringLiteral("VZCCorrFactor"), PaddedNumber(r->CorrelationFactor, 3, 18));
  const double snAllow = ApplyFactor(r->Sn, connectionFactor, method);
  const double snbAllow = ApplyFactor(r->Snb, bucklingFactor, method);
  row.Set(QStringLiteral("SnAllow"), Klf(imperial, snAllow));
  // Three decimals: a design value in kip/ft rounded to whole kips would misstate it.
  if (imperial) {
    row.Set(QStringLiteral("SnAllow_add"),
            ConvTo(TUnitFamily::ForcePerLength, kKipPerFt, kKipPerFt, 3, snAllow));
  }
  row.Set(QStringLiteral("Snb"), Klf(imperial, r->Snb));
  row.Set(QStringLiteral("SnbAllow"), Klf(imperial, snbAllow));
  row.Set(QStringLiteral("PanelMoment"),
          Conv(TUnitFamily::InertiaPerLength, kIn4PerFt, imperial, kIn4PerFt, 3, kMM4PerMM, 2,
               area.PanelMoments().Moment(zone.Gauge())));
  row.Set(QStringLiteral("SnControl"), Klf(imperial, std::min(snbAllow, snAllow)));
  auto flexibility = [&](double value) {
    return Conv(TUnitFamily::Flexibility, kInPerKip, imperial, kInPerKip, 4, kMMPerKN, 4, value);
  };
  row.Set(QStringLiteral("Sf"), flexibility(r->Sf));
  row.Set(QStringLiteral("Ss"), flexibility(r->Ss));
  SetFormula(row, "For_Snb", "Ref_Snb", SelectSnb(zone, imperial));
  SetFormula(row, "For_Sf", "Ref_Sf", SelectSf(zone, imperial));
  SetFormula(row, "For_Ss", "Ref_Ss", SelectSs(zone, imperial));
  row.Set(QStringLiteral("E"),
          Conv(TUnitFamily::Stress, kKsi, imperial, kKsi, 0, kNPerMM2, 0, kSteelE));
  row.Set(QStringLiteral("E_add"),
          Conv(TUnitFamily::Stress, kKsi, imperial, kPsi, 0, kKNPerMM2, 2, kSteelE));
  row.Set(QStringLiteral("K1"),
          imperial ? PaddedNumber(r->K1 / 12.0, 4) + QStringLiteral(" in<sup>-1</sup>")
                   : PaddedNumber(r->K1 / 304.8, 5) + QStringLiteral(" mm<sup>-1</sup>"));
  row.Set(QStringLiteral("Dn"), Len(imperial, kIn, kIn, 2, kMM, 0, r->Dn));
  row.Set(QStringLiteral("Tn"), Psf(imperial, r->Tn));
  row.Set(QStringLiteral("C"), Len(imperial, kIn, kFt, 2, kMM, 0, fp->PanelWidth));
  if (!imperial)
    row.Set(QStringLiteral("C_add"), ConvTo(TUnitFamily::Length, kIn, kM, 3, fp->PanelWidth));
  row.Set(QStringLiteral("FastenerPatternK"),
          PaddedNumber(ff->IsWeld != 0 ? fp->k_weld : fp->k_nail_screw, 2, 18));
  row.Set(QStringLiteral("Tnf"), Conv(TUnitFamily::Force, kLb, imperial, kLb, 0, kKN, 3, r->Tnf));
  row.Set(QStringLiteral("EqId_Tnf"), ff->EqNomTensileRes_ID);
  SetFormula(row, "For_Tnf", "Ref_Tnf", SelectTnf(zone));

  const double d = ff->d;
  const double t = zone.DeckThickness();
  auto small = [&](double inches) { return Len(imperial, kIn, kIn, 3, kMM, 2, inches); };
  auto psi = [&](double value) {
    return Conv(TUnitFamily::Stress, kPsi, imperial, kPsi, 0, kNPerMM2, 0, value);
  };
  auto pounds = [&](double lb) {
    return Conv(TUnitFamily::Force, kLb, imperial, kLb, 0, kKN, 3, lb);
  };
  switch (ff->EqNomTensileRes_ID) {
    case 1:
      row.Set(QStringLiteral("d_e"), small(std::min(0.7 * d - 1.5 * t, 0.55 * d)));
      row.Set(QStringLiteral("Fxx"), psi(kWeldStrength));
      row.Set(QStringLiteral("d_a"), small(d - t));
      break;
    case 2: {
      const double dw = std::min(std::max(d, ff->d_h), 0.5);
      row.Set(QStringLiteral("d_w"), small(dw));
      row.Set(QStringLiteral("F_u2"), psi(kSupportStrength));
      row.Set(QStringLiteral("Pnot"),
              pounds(d * 0.85 * area.SupportThickness() * kSupportStrength));
      row.Set(QStringLiteral("Pnov"), pounds(panel->F_uLimit * 1.5 * t * dw * 1000.0));
      break;
    }
    case 3:
      row.Set(QStringLiteral("d_w"), small(std::min(ff->d_w, 0.5)));
      break;
    default:
      break;
  }

  const TFormulaChoice interaction = SelectInteraction(method, zone);
  SetFormula(row, "For_Interaction", "Ref_Interaction", interaction);
  row.Set(QStringLiteral("UtilizationInteraction"), PaddedNumber(r->UtilInter, 3, 18));
  row.Set(QStringLiteral("UtilShear"), ShearUtilization(*r));
  row.Set(QStringLiteral("UtilTension"), UpliftUtilization(*r));
  row.Set(QStringLiteral("UtilInter"), r->UtilInter);
  if (sources.ConfigDrawing) {
    const QByteArray drawing = sources.ConfigDrawing(ConfigDrawingName(area, zone));
    if (!drawing.isEmpty()) row.Set(QStringLiteral("ConfigDrawing"), drawing);
  }
  row.Set(QStringLiteral("FrameFastenerIsWeld"), ff->IsWeld != 0);
  SetFormula(row, "For_SnCo", "Ref_SnCo", SelectSnCo(project.Deck(), imperial));
  row.Set(QStringLiteral("PerimeterDist"), Len(imperial, kIn, kIn, 3, kMM, 0, r->PerimeterDist));
  row.Set(QStringLiteral("PerimeterDistMax"),
          Len(imperial, kIn, kIn, 3, kMM, 0, kMaxPerimeterDist));
  row.Set(QStringLiteral("For_GCo"), FormulaName("FOR_G_CF", imperial));
  row.Set(QStringLiteral("For_G_simplCo"), FormulaName("FOR_G_CF_SIMPL", imperial));
}

}  // namespace

TReportDataSet FillZoneData(const TDiaProject& project, bool imperial,
                            const TReportSources& sources) {
  TReportDataSet rows;
  const TDeck& deck = project.Deck();
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      TReportRow row;
      row.Set(QStringLiteral("AreaID"), a);
      row.Set(QStringLiteral("ZoneNr"), z + 1);
      row.Set(QStringLiteral("Length"), Len(imperial, kFt, kFt, 0, kM, 2, zone.Length()));
      row.Set(QStringLiteral("DiaphragmShear"), Plf(imperial, zone.DesignShearLoad()));
      row.Set(QStringLiteral("NetUplift"), Psf(imperial, zone.NetUplift()));
      row.Set(QStringLiteral("DeckThickness"), ReportDeckThickness(zone, imperial));
      row.Set(QStringLiteral("DeckThicknessGa"), zone.Gauge());
      row.Set(QStringLiteral("DeckGauge"),
              Q(GaugeAndThicknessText(zone.DeckThickness(), imperial)));
      if (zone.HasSolution()) {
        FillSolvedZone(row, project, area, zone, imperial, sources);
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

TReportData BuildReportData(const TDiaProject& project, bool longReport, bool imperial,
                            const TReportSources& sources) {
  TReportData data;
  data.Project = FillProjectData(project, longReport, imperial);
  data.Areas = FillAreaData(project, imperial);
  data.Zones = FillZoneData(project, imperial, sources);
  return data;
}

}  // namespace vzdia
