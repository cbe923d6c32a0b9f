#pragma once

// A small project for the report tests: catalog records of the engine fixtures and zones
// with hand-made design results, so that every report value can be traced to its source.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>
#include <string>

#include "../engine/EngineFixtures.h"
#include "engine/Optimizer.h"
#include "model/DiaProject.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace vzdia::testing {

struct TReportCatalog {
  TDeckPanel panel = WideRibPanel();
  TFastenerPattern pattern = Pattern36_7();
  TFrameFastener paf = PowderActuated();      // ID 2, strength eq. 10, flexibility 1, tensile 3
  TFrameFastener weld = Weld58();             // ID 11, strength eq. 5, flexibility 3, tensile 1
  TSidelapFastener screw = SidelapScrew10();  // ID 9, strength eq. 15, flexibility 6

  TReportCatalog() { pattern.PatternMM = "914/7"; }
};

// A design result with distinct values in every field.
inline std::unique_ptr<TDiaDesignResultSDI> SampleResult() {
  auto r = std::make_unique<TDiaDesignResultSDI>();
  r->DesignShear = 812.4;  // plf
  r->DesignUplift = 61.0;  // psf
  r->Qf = 1.25;            // kip
  r->Qs = 0.75;
  r->Sf = 0.0041;  // in./kip
  r->Ss = 0.0159;
  r->Sn = 1.2;  // klf
  r->Sne = 1.5;
  r->Sni = 1.2;
  r->Snc = 1.6;
  r->Snb = 3.0;
  r->n_e = 9;
  r->n_s = 9;
  r->B = 11.6;
  r->Lambda = 0.85;
  r->G = 25.0;  // kip/in.
  r->K1 = 0.3;
  r->Dn = 310.0;
  r->Tn = 101.7;
  r->Tnf = 508.5;
  r->UtilInter = 0.5;
  r->Interaction = true;
  return r;
}

// Applies a configuration with the result to the zone (HasSolution becomes true); the result
// carries the zone's loads, as a calculated one does.
inline void Solve(TZone& zone, const TReportCatalog& c, const TFrameFastener& frame,
                  std::unique_ptr<TDiaDesignResultSDI> result, int gauge = 20) {
  result->DiaphragmShear = zone.DesignShearLoad();
  result->NetUplift = zone.NetUplift();
  TDiaSolution solution;
  solution.DeckThickness = TDeckPanel::GaugeToThickness(gauge);
  solution.Pattern = &c.pattern;
  solution.FrameFastener = &frame;
  solution.SidelapFastener = &c.screw;
  solution.SidelapsPerSpan = 3;
  solution.SidelapSpacing = 24;
  solution.Result = std::move(result);
  zone.ApplySolution(&solution);
}

// Two areas, A with three zones and B with two, 1.5 in. wide rib panel, 6 ft spans, loads
// 450.4 plf and 20 psf; only zone A-1 designed (PAF, no correlation data).
inline std::unique_ptr<TDiaProject> TwoAreaProject(const TReportCatalog& c) {
  auto project = std::make_unique<TDiaProject>();
  project->SetText(TDiaProject::Field::ProjectTitle, "A/B:C");
  project->SetText(TDiaProject::Field::Company, "Prairie Structural Engineers");
  TDeck& deck = project->Deck();
  deck.AddArea(0x00FF00, 90, 60, 0, 0);
  deck.AddArea(0x0000FF, 40, 60, 90, 0);
  for (int i = 0; i < 2; ++i) {
    TArea& area = deck.Areas(i);
    area.SetDeckPanel(&c.panel);
    area.SetSupportSpacing(6);
    area.SetSupportThickness(0.25);
    area.PanelMoments().SetMoment(20, 0.201);
    area.SplitZone(0);
    if (i == 0) area.SplitZone(0);
    for (int z = 0; z < area.ZoneCount(); ++z) {
      area.Zones(z).SetDesignShearLoad(450.4);
      area.Zones(z).SetNetUplift(20);
    }
  }
  Solve(deck.Areas(0).Zones(0), c, c.paf, SampleResult());
  return project;
}

// The units a formula picture names in its TeX source (resources/formulas/tex): "imperial",
// "SI", both ("imperial SI") or none ("").
inline QString UnitsOfFormula(const QString& name) {
  QFile file(QString::fromUtf8(VZDIA_SOURCE_DIR) + QStringLiteral("/resources/formulas/tex/") +
             name + QStringLiteral(".tex"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("no source");
  const QString tex = QString::fromUtf8(file.readAll());
  const QStringList imperialUnits = {
      QStringLiteral("in."), QStringLiteral("ft"),  QStringLiteral("kip"), QStringLiteral("lb"),
      QStringLiteral("psi"), QStringLiteral("ksi"), QStringLiteral("psf"), QStringLiteral("plf")};
  const QStringList siUnits = {QStringLiteral("mm"), QStringLiteral("m"), QStringLiteral("kN"),
                               QStringLiteral("N")};
  bool imperial = false, si = false;
  static const QRegularExpression text(QStringLiteral("\\\\text\\{([^}]*)\\}"));
  for (auto match = text.globalMatch(tex); match.hasNext();) {
    for (const QString& part : match.next().captured(1).split(QLatin1Char('/'))) {
      imperial = imperial || imperialUnits.contains(part.trimmed());
      si = si || siUnits.contains(part.trimmed());
    }
  }
  QStringList units;
  if (imperial) units << QStringLiteral("imperial");
  if (si) units << QStringLiteral("SI");
  return units.join(QLatin1Char(' '));
}

// The pictures of the list that show units of the other system, or units at all without
// being the twin of their system ("NAME: units" a line); empty when all fit the system.
inline std::string FormulasInOtherUnits(const QStringList& pictures, bool imperial) {
  std::string wrong;
  for (const QString& name : pictures) {
    const QString units = UnitsOfFormula(name);
    const bool twin = name.endsWith(QStringLiteral("_SI"));
    const bool fits = imperial ? !twin && (units.isEmpty() || units == QStringLiteral("imperial"))
                      : twin   ? units == QStringLiteral("SI")
                               : units.isEmpty();
    if (!fits) wrong += name.toStdString() + ": " + units.toStdString() + "\n";
  }
  return wrong;
}

}  // namespace vzdia::testing
