// The choice of formula pictures and references by the zone's design, and the pictures
// themselves.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "report/FormulaChoice.h"
#include "report/FormulaPictures.h"
#include "report/Report.h"
#include "report/ReportData.h"

namespace vzdia {
namespace {

using testing::FormulasInOtherUnits;
using testing::SampleResult;
using testing::Solve;
using testing::TReportCatalog;
using testing::TwoAreaProject;

QString S(const char* text) {
  return QString::fromUtf8(text);
}

// Zone rows are ordered by area and zone number, so the front row is the first zone of area 0.
const TReportRow& FirstZone(const TReportDataSet& zones) {
  return zones.front();
}

// With the fixture's fasteners, each For_ field holds a picture name built from its equation
// number, with _SI appended for SI reports. Strength equation 10 has no picture, so For_Qf is left
// out and Ref_Qf is empty.
TEST(FormulaPicturesTest, FastenerPicturesFollowTheEquationNumbersAndUnits) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  // PAF: strength eq. 10 (no picture), flexibility 1; screw: strength 15, flexibility 6.
  for (bool imperial : {true, false}) {
    const TReportRow zone = FirstZone(FillZoneData(*project, imperial));
    const QString si = imperial ? QString() : S("_SI");
    EXPECT_FALSE(zone.Has(S("For_Qf")));
    EXPECT_EQ(zone.Text(S("Ref_Qf")), QString());
    EXPECT_EQ(zone.Text(S("For_Sf")), S("FOR_FFF_1") + si);
    EXPECT_EQ(zone.Text(S("For_Qs")), S("FOR_SCS_15") + si);
    EXPECT_EQ(zone.Text(S("For_Ss")), S("FOR_SCF_6") + si);
    EXPECT_EQ(zone.Text(S("For_Tnf")), S("FOR_NTR_3") + si);
    EXPECT_EQ(zone.Text(S("Ref_Tnf")), S("SDI DDM, Third Edition"));
    EXPECT_EQ(zone.Text(S("For_Lambda")), S("FOR_LAMBDA") + si);
    EXPECT_EQ(zone.Text(S("For_Snb")), S("FOR_S_NB") + si);
    EXPECT_EQ(zone.Text(S("Ref_Snb")), S("SDI DDM, Third Edition (Eq. 2.3-3)"));
  }
}

// Each row overrides the frame fastener's three equation ids and expects Qf, Sf and Tnf pictures
// and references; an empty string means that id has no picture or reference. Not every picture has
// an SI twin: tensile equation 2 stays FOR_NTR_2 in an SI report, while equation 3 becomes
// FOR_NTR_3_SI.
TEST(FormulaPicturesTest, SelectionTable) {
  struct Case {
    int strength, flexibility, tensile;
    bool imperial;
    const char *qf, *refQf, *sf, *tnf, *refTnf;
  };
  const Case cases[] = {
      {1, 2, 1, true, "FOR_FFS_1", "SDI DDM, Third Edition, Appendix VI", "FOR_FFF_2", "FOR_NTR_1",
       "SDI DDM, Third Edition, NAS 2001 section E.2.2.2"},
      {2, 2, 2, false, "FOR_FFS_2_SI", "SDI DDM, Third Edition", "FOR_FFF_2_SI", "FOR_NTR_2",
       "SDI DDM, Third Edition, NAS 2001 section E.4.4"},
      {3, 4, 3, false, "", "", "FOR_FFF_4_SI", "FOR_NTR_3_SI", "SDI DDM, Third Edition"},
      {3, 5, 4, true, "", "", "", "", ""},
      {7, 0, 0, true, "FOR_FFS_7", "SDI DDM, Third Edition", "", "", ""},
  };
  for (const Case& k : cases) {
    TReportCatalog c;
    const auto project = TwoAreaProject(c);
    // This is a copy of the powder-actuated fastener in which only the equation ids differ.
    TFrameFastener frame = c.paf;
    frame.EqFastStrength_ID = k.strength;
    frame.EqFlexFactor_ID = k.flexibility;
    frame.EqNomTensileRes_ID = k.tensile;
    TZone& zone = project->Deck().Areas(0).Zones(0);
    Solve(zone, c, frame, SampleResult());
    const TFormulaChoice qf = SelectQf(zone, k.imperial);
    EXPECT_EQ(qf.Picture, S(k.qf)) << k.strength;
    EXPECT_EQ(qf.Reference, S(k.refQf)) << k.strength;
    EXPECT_EQ(SelectSf(zone, k.imperial).Picture, S(k.sf)) << k.flexibility;
    EXPECT_EQ(SelectTnf(zone, k.imperial).Picture, S(k.tnf)) << k.tensile;
    EXPECT_EQ(SelectTnf(zone, k.imperial).Reference, S(k.refTnf)) << k.tensile;
  }
}

// With correlation data, the Qf, Qs, Sf, Ss and Tnf pictures switch to their _VZC variants, with
// the same name in both unit systems. Tri-service buckling picks the FOR_S_NB_TSB picture, whose
// name still goes through FormulaName and so depends on the units.
TEST(FormulaPicturesTest, CorrelationDataChooseTheTestedValuePictures) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  auto result = SampleResult();
  result->CorrelationUsed = true;
  result->CorrelationFactor = 1.1;
  result->TriServBucklingUsed = true;
  TZone& zone = project->Deck().Areas(0).Zones(0);
  Solve(zone, c, c.weld, std::move(result));
  for (bool imperial : {true, false}) {
    EXPECT_EQ(SelectQf(zone, imperial).Picture, S("FOR_FFS_VZC"));
    EXPECT_EQ(SelectQs(zone, imperial).Picture, S("FOR_SCS_VZC"));
    EXPECT_EQ(SelectSf(zone, imperial).Picture, S("FOR_FFF_VZC"));
    EXPECT_EQ(SelectSs(zone, imperial).Picture, S("FOR_SCF_VZC"));
    EXPECT_EQ(SelectSnb(zone, imperial).Picture, FormulaName("FOR_S_NB_TSB", imperial));
    EXPECT_EQ(SelectTnf(zone, imperial).Picture, S("FOR_NTR_VZC"));
  }
  // References switch to the supplement's tables and sections whatever the units, which is why
  // imperial and SI calls are mixed here.
  EXPECT_EQ(SelectQf(zone, true).Reference, S("Orvel VLM Supplement 2009, Table 8"));
  EXPECT_EQ(SelectSs(zone, true).Reference, S("Orvel VLM Supplement 2009, Table 9"));
  EXPECT_EQ(SelectTnf(zone, false).Reference,
            S("Orvel VLM Supplement 2009, Section 1.2.3 and 1.3.3"));
  EXPECT_EQ(SelectSnb(zone, true).Reference, S("Orvel VLM Supplement 2009, Table 12"));
}

// The interaction picture depends on the design method (0 gives LRFD, 1 gives ASD) and on whether
// the frame fastener is a weld. Method 2 has no picture but keeps the same section reference.
TEST(FormulaPicturesTest, InteractionPictureByMethodAndWeld) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  TZone& zone = project->Deck().Areas(0).Zones(0);
  const char* ref = "SDI DDM, Third Edition, section 4.10";
  struct Case {
    std::uint8_t method;
    bool weld;
    const char* picture;
  };
  for (const Case& k : {Case{0, false, "FOR_INT_NS_LRFD"}, Case{0, true, "FOR_INT_W_LRFD"},
                        Case{1, false, "FOR_INT_NS_ASD"}, Case{1, true, "FOR_INT_W_ASD"},
                        Case{2, false, ""}, Case{2, true, ""}}) {
    // Each case solves the zone again, because the weld test reads the solved frame fastener.
    Solve(zone, c, k.weld ? c.weld : c.paf, SampleResult());
    const TFormulaChoice choice = SelectInteraction(k.method, zone);
    EXPECT_EQ(choice.Picture, S(k.picture)) << int(k.method) << k.weld;
    EXPECT_EQ(choice.Reference, S(ref));
  }
  // For an LSD project, the report row leaves For_Interaction out but still carries
  // Ref_Interaction.
  project->DesignSettings().SetDesignMethod(dmLSD);
  Solve(zone, c, c.paf, SampleResult());
  const TReportRow row = FirstZone(FillZoneData(*project, true));
  EXPECT_FALSE(row.Has(S("For_Interaction")));
  EXPECT_EQ(row.Text(S("Ref_Interaction")), S(ref));
}

// In a concrete-filled deck, the Sn picture follows the fill material and always has an _SI twin.
// The reference is Eq. 5.2-1 for the first two materials and Eq. 5.3-1 for the last two.
TEST(FormulaPicturesTest, ConcreteFilledPicturesByFillMaterial) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  TDeck& deck = project->Deck();
  deck.SetConstruction(dcConcreteFilled);
  const std::pair<const char*, const char*> expected[] = {
      {"FOR_SN_FMTYPE1", "SDI DDM, Third Edition (Eq. 5.2-1)"},
      {"FOR_SN_FMTYPE2", "SDI DDM, Third Edition (Eq. 5.2-1)"},
      {"FOR_SN_FMLWSC", "SDI DDM, Third Edition (Eq. 5.3-1)"},
      {"FOR_SN_FMNWSC", "SDI DDM, Third Edition (Eq. 5.3-1)"}};
  // This loop casts 0 to 3 to TFillMaterial, in the order of the expected rows.
  for (std::uint8_t fill = 0; fill < 4; ++fill) {
    deck.SetFillMaterial(static_cast<TFillMaterial>(fill));
    EXPECT_EQ(SelectSnCo(deck, true).Picture, S(expected[fill].first));
    EXPECT_EQ(SelectSnCo(deck, false).Picture, S(expected[fill].first) + S("_SI"));
    EXPECT_EQ(SelectSnCo(deck, false).Reference, S(expected[fill].second));
  }
  // A solved zone of a concrete-filled deck also carries the concrete-fill stiffness pictures,
  // here in their SI form.
  deck.SetFillMaterial(fmLightweight);
  Solve(deck.Areas(0).Zones(0), c, c.paf, SampleResult());
  const TReportRow row = FirstZone(FillZoneData(*project, false));
  EXPECT_EQ(row.Text(S("For_SnCo")), S("FOR_SN_FMLWSC_SI"));
  EXPECT_EQ(row.Text(S("Ref_SnCo")), S("SDI DDM, Third Edition (Eq. 5.3-1)"));
  EXPECT_EQ(row.Text(S("For_GCo")), S("FOR_G_CF_SI"));
  EXPECT_EQ(row.Text(S("For_G_simplCo")), S("FOR_G_CF_SIMPL_SI"));
}

// ConfigDrawingName joins CFG_ with four numbers taken from the area and the zone. Changing the
// frame fastener ID to 1 changes the third number, and steel-member supports change the first. A
// zone without a solution gives an empty name.
TEST(FormulaPicturesTest, ConfigurationDrawingByItsName) {
  TReportCatalog c;
  const auto project = TwoAreaProject(c);
  TArea& area = project->Deck().Areas(0);
  TZone& zone = area.Zones(0);
  EXPECT_EQ(ConfigDrawingName(area, zone), S("CFG_0_3_2_9"));
  TReportSources sources;
  // This returns bytes only for the first name, so after the fastener changes the ConfigDrawing
  // field must be left out instead of holding empty bytes.
  sources.ConfigDrawing = [](const QString& name) {
    return name == S("CFG_0_3_2_9") ? QByteArray("jpeg") : QByteArray();
  };
  EXPECT_EQ(FirstZone(FillZoneData(*project, true, sources)).Blob(S("ConfigDrawing")),
            QByteArray("jpeg"));
  TFrameFastener other = c.paf;
  other.ID = 1;
  Solve(zone, c, other, SampleResult());
  EXPECT_EQ(ConfigDrawingName(area, zone), S("CFG_0_3_1_9"));
  EXPECT_FALSE(FirstZone(FillZoneData(*project, true, sources)).Has(S("ConfigDrawing")));
  area.SetSupportType(stSteelMembers);
  Solve(zone, c, other, SampleResult());
  EXPECT_EQ(ConfigDrawingName(area, zone), S("CFG_1_3_1_9"));
  EXPECT_EQ(ConfigDrawingName(area, area.Zones(1)), QString());
}

// For each of the 95 named pictures, the SVG resource must parse and its em size must exceed half
// an em both ways. Drawn at 40 pixels per em on white, it must also darken more than 40 pixels
// below gray 128.
TEST(FormulaPicturesTest, EveryPictureIsAValidNonEmptyVectorPicture) {
  const QStringList names = FormulaPictureNames();
  EXPECT_EQ(names.size(), 95);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QSvgRenderer renderer(S(":/formulas/") + name + S(".svg"));
    ASSERT_TRUE(renderer.isValid());
    const QSizeF em = FormulaSizeEm(name);
    EXPECT_GT(em.width(), 0.5);
    EXPECT_GT(em.height(), 0.5);
    // Drawn at its natural size, the picture leaves ink on the page.
    QImage image(QSize(int(em.width() * 40), int(em.height() * 40)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintFormula(painter, name, QRectF(QPointF(0, 0), image.size()));
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(ink, 40);
  }
  // A name with no resource behind it is reported as having no picture.
  EXPECT_FALSE(HasFormulaPicture(S("FOR_NOT_THERE")));
}

// Every formula the long report shows is drawn in the report's units: an SI report shows SI
// twins and formulas without units, an imperial report no SI twin; over the fastener
// equations, tested correlation data, the simplified buckling formula and a concrete-filled
// deck.
TEST(FormulaPicturesTest, EveryFormulaOfAReportIsInItsUnitSystem) {
  TReportCatalog c;
  // This copy of the powder-actuated fastener is switched to tensile equation 2, so the report
  // reaches the pull-out and pull-over pictures.
  TFrameFastener pullOver = c.paf;
  pullOver.EqNomTensileRes_ID = 2;
  struct Case {
    const char* name;
    const TFrameFastener* frame;
    bool correlation, simplifiedBuckling, concrete;
  };
  const Case cases[] = {{"powder-actuated", &c.paf, false, false, false},
                        {"weld", &c.weld, false, false, false},
                        {"pull-over", &pullOver, false, false, false},
                        {"correlation data", &c.paf, true, true, false},
                        {"concrete-filled", &c.weld, false, false, true}};
  QStringList shown;
  for (const Case& k : cases) {
    const auto project = TwoAreaProject(c);
    if (k.concrete) project->Deck().SetConstruction(dcConcreteFilled);
    auto result = SampleResult();
    result->CorrelationUsed = k.correlation;
    result->CorrelationFactor = 1.1;
    result->TriServBucklingUsed = k.simplifiedBuckling;
    Solve(project->Deck().Areas(0).Zones(0), c, *k.frame, std::move(result));
    for (bool imperial : {true, false}) {
      SCOPED_TRACE(std::string(k.name) + (imperial ? " imperial" : " SI"));
      TReportOptions options;
      options.LongReport = true;
      options.Imperial = imperial;
      // FormulaPictures lists the pictures the long calculation report uses. FormulasInOtherUnits
      // yields empty text when none of them belongs to the other unit system.
      const QStringList pictures = TReport::Calculation(*project, options)->FormulaPictures();
      EXPECT_EQ(FormulasInOtherUnits(pictures, imperial), "");
      shown << pictures;
    }
  }
  // The cases reach the pictures that depend on them.
  for (const char* name : {"FOR_NTR_1_SI", "FOR_NTR_2", "FOR_NTR_3_SI", "FOR_PNOT_SI",
                           "FOR_PNOV_SI", "FOR_S_NB_TSB_SI", "FOR_S_NB", "FOR_S_NI_SI",
                           "FOR_XE2_SI", "FOR_TN_SI", "FOR_FWO_SI", "FOR_SN_FMTYPE1_SI"}) {
    EXPECT_TRUE(shown.contains(S(name))) << name;
  }
}

// Each picture name must match exactly one .tex file and the other way round. chopped(4) drops the
// .tex extension, and both lists are sorted so that directory order does not matter.
TEST(FormulaPicturesTest, EveryPictureHasItsTexSourceAndNoSourceIsLeftOver) {
  const QDir sources(QString::fromUtf8(VZDIA_SOURCE_DIR) + S("/resources/formulas/tex"));
  QStringList texNames;
  for (const QString& file : sources.entryList({S("*.tex")}, QDir::Files)) {
    texNames << file.chopped(4);
  }
  QStringList pictures = FormulaPictureNames();
  pictures.sort();
  texNames.sort();
  EXPECT_EQ(texNames, pictures);
}

}  // namespace
}  // namespace vzdia
