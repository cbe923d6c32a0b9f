// The documents made from the project and the product database besides the calculation
// report: the inspection worksheet and the fastener selection guide, read back from the PDF's
// text (pdftotext), in English and German, imperial and SI.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "app/BillOfMaterials.h"
#include "app/CatalogTexts.h"
#include "app/DataModDesignData.h"
#include "app/DisplayUnits.h"
#include "app/FastenerGuide.h"
#include "app/InspectionWorksheet.h"
#include "app/ProjectDates.h"
#include "app/ResultTexts.h"
#include "data/DataModMain.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;
using testing::SampleResult;
using testing::Solve;
using testing::TReportCatalog;
using testing::TwoAreaProject;

const fs::path kProgramDir = VZDIA_PROGRAM_DIR;

QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// German words for the keys a test looks for, the key itself otherwise.
std::string German(std::string_view key) {
  if (key == "R_Area") return "Feld";
  if (key == "R_Zone") return "Zone";
  if (key == "R_Insp_AsDesigned") return "Wie bemessen";
  return std::string(key);
}

// Every zone of the project is on the worksheet: its mark on the plan, and in its area's table
// the zones grid's texts of its configuration, its supports, the weld diameter of a weld and
// the edge fastening the calculation counts (n_e = 9 over three 6 ft spans: 3 per span, or
// 24 in. apart), each value with a box to tick; a zone without a solution says so.
TEST(InspectionWorksheetTest, EveryZoneInItsAreasTable) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  Solve(project->Deck().Areas(1).Zones(1), c, c.weld, SampleResult(), 18);
  QTemporaryDir dir;
  const struct {
    bool imperial, bySpacing, german;
    const char *thickness, *spacing, *edge, *weld;
  } cases[] = {
      {true, false, false, "0.250 in.", "6.00 ft", "3.000 per span", "0.625 in."},
      {true, true, true, "0.250 in.", "6.00 ft", "24.00 in. spacing", "0.625 in."},
      {false, true, false, "6 mm", "1829 mm", "610 mm spacing", "15.88 mm"},
      {false, false, true, "6 mm", "1829 mm", "3.000 per span", "15.88 mm"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.imperial ? "imperial" : "SI") + (k.german ? " DE" : " EN") +
                 (k.bySpacing ? " by spacing" : " by count"));
    project->DesignSettings().SetSidelapsBySpacing(k.bySpacing);
    const TTextLookup text = k.german ? TTextLookup(German) : TTextLookup(KeyAsText);
    const TInspectionWorksheet sheet = BuildInspectionWorksheet(*project, k.imperial, text);
    TReportOptions options;
    options.Imperial = k.imperial;
    options.Text = text;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    TReport::InspectionWorksheet(*project, sheet, options)->WritePdf(path);
    const QString pdf = PdfText(path);
    const QString areaWord = k.german ? QStringLiteral("Feld") : QStringLiteral("Area");
    const qsizetype firstArea = pdf.indexOf(areaWord + QStringLiteral(" A:"));
    ASSERT_GE(firstArea, 0);
    // The plan: every zone's mark and the unit of the coordinates.
    const QString plan = pdf.left(firstArea);
    for (const char* mark : {"A1", "A2", "A3", "B1", "B2"}) {
      EXPECT_TRUE(plan.contains(QString::fromLatin1(mark))) << mark;
    }
    EXPECT_TRUE(plan.contains(k.imperial ? QStringLiteral("Coordinates in ft")
                                         : QStringLiteral("Coordinates in m")));
    int zones = 0;
    for (int a = 0; a < project->Deck().AreaCount(); ++a) {
      const TArea& area = project->Deck().Areas(a);
      const QString title = QStringLiteral("%1 %2:").arg(areaWord).arg(QChar(u'A' + a));
      const qsizetype at = pdf.indexOf(title);
      ASSERT_GE(at, 0) << title.toStdString();
      const qsizetype next = pdf.indexOf(areaWord + QLatin1Char(' '), at + title.size());
      const QString part = pdf.mid(at, next < 0 ? -1 : next - at);
      bool welded = false;
      for (int z = 0; z < area.ZoneCount(); ++z, ++zones) {
        const QString mark = QStringLiteral("%1%2").arg(QChar(u'A' + a)).arg(z + 1);
        EXPECT_TRUE(part.contains(mark)) << mark.toStdString();
        const TZoneColumnTexts grid = ZoneColumn(*project, area.Zones(z), k.imperial, text);
        if (!grid.HasSolution) {
          EXPECT_TRUE(part.contains(QStringLiteral("No results"))) << part.toStdString();
          continue;
        }
        welded |= area.Zones(z).FrameFastener()->IsWeld != 0;
        for (const std::string* value : {&grid.DeckThickness, &grid.Pattern, &grid.FrameFastener,
                                         &grid.SidelapConnector, &grid.Sidelaps}) {
          EXPECT_TRUE(part.contains(QString::fromStdString(*value))) << *value << " in\n"
                                                                     << part.toStdString();
        }
        for (const char* value : {k.thickness, k.spacing, k.edge}) {
          EXPECT_TRUE(part.contains(QString::fromUtf8(value))) << value << " in\n"
                                                               << part.toStdString();
        }
      }
      // The weld diameter only in the table of an area with a welded zone.
      EXPECT_EQ(part.contains(QString::fromUtf8(k.weld)), welded);
      EXPECT_EQ(part.contains(QStringLiteral("Weld diameter")), welded);
      EXPECT_TRUE(
          part.contains(k.german ? QStringLiteral("Wie bemessen") : QStringLiteral("As designed")));
    }
    EXPECT_EQ(zones, 5);
  }
}

// Every frame fastener and sidelap connector of the product database is in the guide with a
// strength per gauge in the units asked for, each gauge with its thickness as the zones show it.
TEST(FastenerGuideTest, EveryCatalogFastener) {
  if (!fs::exists(kProgramDir / "db" / "Data.db")) GTEST_SKIP() << "no product database";
  TDataModMain database;
  database.Connect(kProgramDir);
  TDataModDesignData data(database);
  QTemporaryDir dir;
  TDiaProject project;
  for (const bool imperial : {true, false}) {
    SCOPED_TRACE(imperial ? "imperial" : "SI");
    const TFastenerGuide guide = BuildFastenerGuide(data.Catalog(), imperial, KeyAsText);
    TReportOptions options;
    options.Imperial = imperial;
    options.Sources =
        ProgramReportSources(&database, imperial, QString::fromStdString(kProgramDir.string()));
    const QString path = dir.filePath(QStringLiteral("guide.pdf"));
    TReport::FastenerGuide(project, guide, options)->WritePdf(path);
    const QString pdf = PdfText(path).simplified();
    const auto frames = data.Catalog().GetFrameFasteners();
    const auto sidelaps = data.Catalog().GetSidelapFasteners();
    ASSERT_EQ(guide.Fasteners.size(), frames.size() + sidelaps.size());
    for (const TFrameFastener* f : frames) {
      EXPECT_TRUE(pdf.contains(QString::fromStdString(f->Name).simplified())) << f->Name;
    }
    for (const TSidelapFastener* f : sidelaps) {
      EXPECT_TRUE(pdf.contains(QString::fromStdString(f->Name).simplified())) << f->Name;
    }
    int strengths = 0, gauge22 = 0;
    for (const TGuideFastener& f : guide.Fasteners) {
      for (const TGuideGauge& g : f.Gauges) {
        for (const std::string& s : g.Strengths) strengths += s != "-";
        // A gauge reads as on every other page: SI gives its nominal metric thickness.
        if (g.Gauge == "22 ga") {
          EXPECT_EQ(g.Thickness, imperial ? "0.0295 in." : "0.76 mm") << f.Name;
          ++gauge22;
        }
      }
    }
    EXPECT_GT(strengths, 20);
    EXPECT_GT(gauge22, 0);
    // A deck range that ends at a gauge gives that gauge's thickness as its row does.
    int rangesAtGauges = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const TGuideFastener& f = guide.Fasteners[i];
      for (const TGuideGauge& g : f.Gauges) {
        if (g.Gauge != GaugeText(frames[i]->min_thick) &&
            g.Gauge != GaugeText(frames[i]->max_thick))
          continue;
        EXPECT_NE(f.DeckRange.find(g.Thickness), std::string::npos)
            << f.Name << ": " << f.DeckRange << " / " << g.Gauge << " " << g.Thickness;
        ++rangesAtGauges;
      }
    }
    EXPECT_GT(rangesAtGauges, 0);
    // A fastener without a least support thickness goes on any support, and the guide says so
    // in words; the others give their range as a number.
    int anySupport = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const std::string& range = guide.Fasteners[i].SupportRange;
      if (frames[i]->min_sup_thick > 0) {
        EXPECT_NE(range.find_first_of("0123456789"), std::string::npos) << frames[i]->Name;
      } else {
        EXPECT_EQ(range, "any") << frames[i]->Name;
        ++anySupport;
      }
    }
    EXPECT_GT(anySupport, 0);
    // The guide describes the product database: an undated project dates it the day it is made.
    EXPECT_TRUE(pdf.contains(QString::fromStdString(ProjectDateToText(TodayAsProjectDate()))));
    EXPECT_TRUE(pdf.contains(imperial ? QStringLiteral("[kip]") : QStringLiteral("[kN]")));
    EXPECT_TRUE(pdf.contains(imperial ? QStringLiteral("in./kip") : QStringLiteral("mm/kN")));
  }
}

// What the guide prints of each fastener comes from the catalog's own data, read back from the
// PDF section by section: a sidelap connector's gauge rows and deck range are the gauges the
// catalog selects it for; every panel it may go on is listed, composite panels included; a size
// is printed by what d measures in the fastener's strength equation, never a diameter where
// there is none.
TEST(FastenerGuideTest, GaugesPanelsAndSizesFromTheCatalog) {
  if (!fs::exists(kProgramDir / "db" / "Data.db")) GTEST_SKIP() << "no product database";
  TDataModMain database;
  database.Connect(kProgramDir);
  TDataModDesignData data(database);
  const IProductCatalog& catalog = data.Catalog();
  QTemporaryDir dir;
  TDiaProject project;
  const TFastenerGuide guide = BuildFastenerGuide(catalog, true, KeyAsText);
  const QString path = dir.filePath(QStringLiteral("guide.pdf"));
  TReport::FastenerGuide(project, guide, TReportOptions{})->WritePdf(path);
  const QString pdf = PdfText(path);
  // Each fastener's part of the text: from its heading to the next fastener's heading.
  std::vector<QString> sections;
  qsizetype at = pdf.indexOf(QString::fromStdString(guide.Fasteners.front().Name));
  for (std::size_t i = 0; i < guide.Fasteners.size(); ++i) {
    ASSERT_GE(at, 0) << guide.Fasteners[i].Name;
    const qsizetype next =
        i + 1 < guide.Fasteners.size()
            ? pdf.indexOf(QString::fromStdString(guide.Fasteners[i + 1].Name), at + 1)
            : pdf.size();
    sections.push_back(pdf.mid(at, next < 0 ? -1 : next - at));
    at = next;
  }
  const auto contains = [](const QString& text, const std::string& part) {
    return text.contains(QString::fromStdString(part));
  };
  const auto frames = catalog.GetFrameFasteners();
  const auto sidelaps = catalog.GetSidelapFasteners();
  ASSERT_EQ(sections.size(), frames.size() + sidelaps.size());
  int seamWelds = 0, withoutSize = 0, composite = 0;
  for (std::size_t i = 0; i < guide.Fasteners.size(); ++i) {
    const bool frame = i < frames.size();
    const TFastener& f =
        frame ? static_cast<const TFastener&>(*frames[i]) : *sidelaps[i - frames.size()];
    const QString& section = sections[i];
    SCOPED_TRACE(f.Name);
    // The panels it may be used on, steel and composite.
    for (const std::uint8_t deckType : {0, 1}) {
      for (const TDeckPanel* panel : catalog.GetPanels(deckType)) {
        const bool applies = frame ? frames[i]->IsAllowedOnPanel(panel) : true;
        if (!applies) continue;
        EXPECT_TRUE(contains(section, panel->PanelType)) << panel->PanelType;
        composite += deckType == 1 && !frame;
      }
    }
    // The size: a seam weld's length (equation 1.65 Fu t (d - t)), no size without d.
    const bool seamWeld = f.EqFastStrength_ID == 16;
    const bool hasSize = f.d > 0;
    seamWelds += seamWeld;
    withoutSize += !hasSize;
    EXPECT_EQ(section.contains(QStringLiteral("Fastener diameter")), hasSize && !seamWeld);
    EXPECT_EQ(section.contains(QStringLiteral("Weld length")), hasSize && seamWeld);
    if (hasSize) {
      EXPECT_TRUE(contains(section, TDisplayUnits(true).Diameter().Format(f.d)));
    }
    if (frame) continue;
    // A sidelap connector's gauges: those the catalog selects it for, and no other.
    const auto* sidelap = sidelaps[i - frames.size()];
    std::vector<int> admitted;
    for (const int gauge : {28, 26, 24, 22, 20, 18, 16}) {
      const auto selected = catalog.GetSidelapFastenersFor(TDeckPanel::GaugeToThickness(gauge));
      const bool admits = std::find(selected.begin(), selected.end(), sidelap) != selected.end();
      if (admits) admitted.push_back(gauge);
      EXPECT_EQ(contains(section, GaugeName(gauge)), admits) << gauge;
    }
    ASSERT_FALSE(admitted.empty());
    EXPECT_EQ(guide.Fasteners[i].DeckRange.rfind(
                  GaugeName(admitted.front()) + " \u2013 " + GaugeName(admitted.back()), 0),
              0u)
        << guide.Fasteners[i].DeckRange;
  }
  // The catalog has each kind: a seam weld, a connector without a size, composite panels.
  EXPECT_GT(seamWelds, 0);
  EXPECT_GT(withoutSize, 0);
  EXPECT_GT(composite, 0);
}

// The bill's columns are as wide as their words: a long header word over short values (the
// French "Surface" over the area letters) is never broken inside the word.
TEST(BillOfMaterialsReportTest, NoWordIsBrokenAcrossLines) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  auto text = [](const char* t) { return TBomCell{t}; };
  auto number = [](double v) { return TBomCell{std::to_string(static_cast<int>(v)), true, v, 0}; };
  TBomTexts t;
  t.Title = "Nomenclature";
  t.ZoneHeader = {text("Surface"),
                  text("Zone"),
                  text("Tôle nervurée"),
                  text("Calibre"),
                  text("Surface de tôle [m²]"),
                  text("Fixation sur appui"),
                  text("Quantité [pièces]"),
                  text("Connecteur de recouvrement"),
                  text("Quantité [pièces]"),
                  text("Coût [$]")};
  for (int zone = 1; zone <= 3; ++zone) {
    t.ZoneRows.push_back({text("A"), number(zone), text("WR 1.5 in. (Type B)"), text("22 ga"),
                          number(1114.8), text("PAF 0.145 in., bar joists 1/8–1/4 in."),
                          number(2400), text("#10 sidelap screw"), number(4000), number(19957)});
  }
  t.ItemHeader = {text("Matériau"), text("Type"), text("Quantité"), text("Unité"),
                  text("Coût [$]")};
  t.ItemRows.push_back({text("Connecteur de recouvrement"), text("#10 sidelap screw"),
                        number(25067), text("pièces"), number(4403)});
  t.TotalRow = {text("Coût total"), text(""), text(""), text(""), number(4403)};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bom.pdf"));
  TReport::BillOfMaterials(*project, t, TReportOptions{})->WritePdf(path);
  const QStringList words = PdfText(path).split(QRegularExpression(QStringLiteral("\\s+")));
  // Word by word, as often as the headers hold it.
  for (const auto& [word, count] : std::vector<std::pair<const char*, int>>{{"Surface", 2},
                                                                            {"nervurée", 1},
                                                                            {"Calibre", 1},
                                                                            {"Fixation", 1},
                                                                            {"Quantité", 3},
                                                                            {"[pièces]", 2},
                                                                            {"Connecteur", 2},
                                                                            {"recouvrement", 2},
                                                                            {"Matériau", 1}}) {
    EXPECT_EQ(words.count(QString::fromUtf8(word)), count) << word;
  }
}

}  // namespace
}  // namespace vzdia
