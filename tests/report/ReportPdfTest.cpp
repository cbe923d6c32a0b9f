// The reports as the reader gets them: the PDF's pages and text (pdftotext), its metadata,
// and the load table data.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "app/LoadTable.h"
#include "engine/DesignCalc.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia {
namespace {

using testing::SampleResult;
using testing::Solve;
using testing::TReportCatalog;
using testing::TwoAreaProject;

// Converts a UTF-8 literal to QString, so expectations with non-ASCII characters such as the Greek
// symbols compare as written.
QString S(const char* text) {
  return QString::fromUtf8(text);
}

// The PDF's text, or its info with "pdfinfo".
QString Poppler(const char* tool, const QString& pdf) {
  // Runs a Poppler command-line tool on the PDF and returns what it printed to standard output.
  QProcess process;
  QStringList args;
  // For pdftotext the arguments become "-enc UTF-8 <pdf> -"; the trailing "-" sends the text to
  // standard output. pdfinfo gets only the path.
  if (QString::fromLatin1(tool) == S("pdftotext")) args << S("-enc") << S("UTF-8");
  args << pdf;
  if (QString::fromLatin1(tool) == S("pdftotext")) args << S("-");
  process.start(QString::fromLatin1(tool), args);
  // If the tool does not finish within 30 s, or cannot be started, the result is empty, so the
  // caller's content checks fail rather than hang.
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// English texts by key, a few of them marked so that a test sees where they come from.
std::string Text(std::string_view key) {
  // Only the keys tested below get English words.
  if (key == "R_NoResults") return "No results";
  if (key == "R_DesignOk") return "Design OK";
  if (key == "R_Page") return "Page";
  if (key == "R_PageOf") return "of";
  if (key == "R_DesignShearCalc") return "Design Shear Strength Calculation";
  if (key == "R_DesignUpliftCalc") return "Design Uplift Strength Calculation";
  if (key == "R_DesignShearCalcCfd") return "Concrete Shear Calculation";
  // Any other key comes back unchanged, which is why expectations such as "R_NoInteractionCheck",
  // "R_ReportTitle - A/B:C" and "R_SupportSpacing [mm]" appear verbatim in the PDF text.
  return std::string(key);
}

class ReportPdfTest : public ::testing::Test {
 protected:
  // Writes the report into the fixture's temporary directory and returns the path, so a Poppler
  // tool can read the file back.
  QString Write(const TReport& report, const char* name) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    report.WritePdf(path);
    return path;
  }
  // Only the report length and the English lookup are set; every other option keeps its default.
  TReportOptions Options(bool longReport) {
    TReportOptions options;
    options.LongReport = longReport;
    options.Text = Text;
    return options;
  }

  // One temporary directory per test, holding every PDF that test writes.
  QTemporaryDir dir_;
  TReportCatalog c_;
};

// The windows' preview and `vzdia report` take their options from one builder: the footer
// names the product and its version on every page.
TEST_F(ReportPdfTest, ProgramReportsNameTheProductAndVersionInTheFooter) {
  const auto project = TwoAreaProject(c_);
  const TReportOptions options = ProgramReportOptions(Text, true, false, nullptr, QString());
  const QString footer = S("TARVIK VZ Diaphragm ") + QString::fromStdString(ProgramVersion());
  EXPECT_EQ(options.ProductLine, footer);
  const QString text =
      Poppler("pdftotext", Write(*TReport::Calculation(*project, options), "footer.pdf"));
  // pdftotext ends each page with a form feed, so splitting on it and skipping the empty trailing
  // piece gives one string per page.
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_FALSE(pages.isEmpty());
  for (const QString& page : pages) EXPECT_TRUE(page.contains(footer)) << page.toStdString();
}

TEST_F(ReportPdfTest, ZonesWithAndWithoutResults) {
  const auto project = TwoAreaProject(c_);
  const auto report = TReport::Calculation(*project, Options(true));
  const QString text = Poppler("pdftotext", Write(*report, "long.pdf"));
  // Five zones: one designed, four with the grey box and no calculation pages; the project
  // summary states each verdict once more.
  EXPECT_EQ(text.count(S("No results")), 2 * 4);
  EXPECT_EQ(text.count(S("Design OK")), 2 * 1);
  // Only the one designed zone gets calculation pages in the long report, so each calculation
  // heading appears exactly once.
  EXPECT_EQ(text.count(S("Design Shear Strength Calculation")), 1);
  EXPECT_EQ(text.count(S("Design Uplift Strength Calculation")), 1);
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  for (int i = 0; i < pages.size(); ++i) {
    // Each page footer numbers the page from 1 against the total, e.g. the third of seven pages
    // must contain "Page 3 of 7".
    EXPECT_TRUE(pages[i].contains(S("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
  }
}

TEST_F(ReportPdfTest, ShortReportAndConcreteFilledDeckLeaveOutTheirPages) {
  const auto project = TwoAreaProject(c_);
  const QString shortText =
      Poppler("pdftotext", Write(*TReport::Calculation(*project, Options(false)), "short.pdf"));
  // The short report has no calculation pages at all, so not even the word "Calculation" may
  // appear, yet the verdict is still printed.
  EXPECT_FALSE(shortText.contains(S("Calculation")));
  EXPECT_TRUE(shortText.contains(S("Design OK")));

  // Concrete-filled construction takes effect for zone 0 only after it is solved again. The long
  // report must then show the concrete shear page in place of both steel strength pages.
  project->Deck().SetConstruction(dcConcreteFilled);
  Solve(project->Deck().Areas(0).Zones(0), c_, c_.paf, SampleResult());
  const QString filled =
      Poppler("pdftotext", Write(*TReport::Calculation(*project, Options(true)), "filled.pdf"));
  EXPECT_TRUE(filled.contains(S("Concrete Shear Calculation")));
  EXPECT_FALSE(filled.contains(S("Design Uplift Strength Calculation")));
  EXPECT_FALSE(filled.contains(S("Design Shear Strength Calculation")));
}

TEST_F(ReportPdfTest, WhyNoInteractionCheckIsNeeded) {
  struct Case {
    // Each case sets zone 0's net uplift and chooses weld or PAF frame fasteners. The Interaction
    // and UtilInter fields go into the sample result. The report must print the reason string.
    double uplift;  // psf, against a design uplift of 61 psf
    bool weld;
    bool interaction;
    double utilInter;
    const char* reason;
  };
  const Case cases[] = {
      {0, false, false, 0.0, "T = 0!"},
      {5, false, false, 0.4, "<= 0.15"},
      // A weld's uplift utilization counts with the power 1.5: 0.197^1.5 = 0.087.
      {12, true, false, 0.3, "<= 0.15"},
      {30, false, true, 0.9, "<= 1.0"},
      {30, false, true, 1.2, "> 1.0"},
  };
  // A fresh project per case keeps the uplift and solution of one case from reaching the next.
  for (const Case& k : cases) {
    const auto project = TwoAreaProject(c_);
    TZone& zone = project->Deck().Areas(0).Zones(0);
    zone.SetNetUplift(k.uplift);
    auto result = SampleResult();
    result->Interaction = k.interaction;
    result->UtilInter = k.utilInter;
    Solve(zone, c_, k.weld ? c_.weld : c_.paf, std::move(result));
    const QString text =
        Poppler("pdftotext", Write(*TReport::Calculation(*project, Options(true)), "i.pdf"));
    EXPECT_TRUE(text.contains(S(k.reason))) << k.reason;
    // The untranslated key is printed exactly when the result has no interaction check, so its
    // presence shows which branch the report took.
    EXPECT_EQ(text.contains(S("R_NoInteractionCheck")), !k.interaction) << k.reason;
  }
}

TEST_F(ReportPdfTest, ProjectTextsAreShownAsTyped) {
  const auto project = TwoAreaProject(c_);
  // The contact text holds markup characters and two control bytes.
  project->SetText(TDiaProject::Field::Contact, "<b>Dana</b> & \x01PIC0\x02 Co");
  project->SetText(TDiaProject::Field::ReportComments, "first line\nsecond line");
  const QString text =
      Poppler("pdftotext", Write(*TReport::Calculation(*project, Options(false)), "texts.pdf"));
  // The expected text keeps the tags and ampersand literally and loses the control bytes.
  EXPECT_TRUE(text.contains(S("<b>Dana</b> & PIC0 Co"))) << text.toStdString();
  // The newline typed into the comments must survive as a line break in the extracted text.
  EXPECT_TRUE(text.contains(S("first line\nsecond line")));
}

TEST_F(ReportPdfTest, DeckPlanAndLoadPicturesComeFromTheirPainters) {
  const auto project = TwoAreaProject(c_);
  TReportOptions options = Options(false);
  std::vector<std::pair<int, bool>> loads;
  // The plan painter must receive the project's own deck and a landscape rectangle. It writes a
  // marker text so its output can be found in the PDF.
  options.Pictures.DeckPlan = [&](QPainter& p, const TDeck& deck, const QRectF& r) {
    EXPECT_EQ(&deck, &project->Deck());
    EXPECT_GT(r.width(), r.height());
    p.drawText(r, S("PLAN OF %1 AREAS").arg(deck.AreaCount()));
  };
  // Records each call's area index and whether it paints uplift or lateral loads. The marker shows
  // which picture landed in the PDF.
  options.Pictures.LoadGraphic = [&](QPainter& p, const TArea& area, bool uplift, const QRectF& r) {
    const int index = project->Deck().IndexOfArea(&area);
    loads.emplace_back(index, uplift);
    p.drawText(r, S("LOADS %1 %2").arg(index).arg(uplift ? S("UP") : S("LAT")));
  };
  const QString text =
      Poppler("pdftotext", Write(*TReport::Calculation(*project, options), "pictures.pdf"));
  EXPECT_TRUE(text.contains(S("PLAN OF 2 AREAS")));
  for (const char* mark : {"LOADS 0 LAT", "LOADS 0 UP", "LOADS 1 LAT", "LOADS 1 UP"}) {
    EXPECT_TRUE(text.contains(S(mark))) << mark;
  }
  // Two areas times lateral and uplift give exactly four calls; a picture painted twice would make
  // this fail.
  EXPECT_EQ(loads.size(), 4u);
}

TEST_F(ReportPdfTest, MetadataAndProposedFileName) {
  const auto project = TwoAreaProject(c_);
  project->SetText(TDiaProject::Field::DesignedBy, "J. Müller");
  project->SetText(TDiaProject::Field::ProjectNumber, "P-17");
  const auto report = TReport::Calculation(*project, Options(false));
  // The file name shows spaces where the title has "/" and ":".
  EXPECT_EQ(report->ProposedFileName(), S("A B C.pdf"));
  EXPECT_EQ(report->Title(), S("R_ReportTitle - A/B:C"));
  // What a document viewer shows, read back from the PDF's information dictionary.
  const QString info = Poppler("pdfinfo", Write(*report, "meta.pdf"));
  // Returns the trimmed text after the first colon of the first line starting with "Name:", or
  // empty if there is none. Splitting at the first colon keeps the colon inside "A/B:C".
  auto field = [&info](const char* name) {
    for (const QString& line : info.split(QLatin1Char('\n'))) {
      if (line.startsWith(QString::fromLatin1(name) + QLatin1Char(':')))
        return line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
    }
    return QString();
  };
  EXPECT_EQ(field("Title"), S("R_ReportTitle - A/B:C")) << info.toStdString();
  // The Author joins the DesignedBy text to a second name after a comma.
  EXPECT_EQ(field("Author"), S("J. Müller, Prairie Structural Engineers"));
  EXPECT_EQ(field("Subject"), S("A/B:C, P-17"));
  EXPECT_TRUE(field("Keywords").contains(S("P-17"))) << field("Keywords").toStdString();
  EXPECT_EQ(field("Creator"), S("TARVIK VZ Diaphragm ") + QString::fromStdString(ProgramVersion()));
  EXPECT_FALSE(ProgramVersion().empty());
  EXPECT_TRUE(field("Producer").startsWith(S("Qt"))) << info.toStdString();
  EXPECT_FALSE(field("CreationDate").isEmpty());
  // The Pages field must equal the count that Print returns for the same report on a fresh writer.
  // That writer is a temporary destroyed at the end of the statement.
  EXPECT_EQ(
      field("Pages"),
      S("%1").arg(report->Print(*std::make_unique<QPdfWriter>(dir_.filePath(S("count.pdf"))))));
  QProcess fonts;
  fonts.start(S("pdffonts"), {dir_.filePath(S("meta.pdf"))});
  fonts.waitForFinished(30000);
  const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
  EXPECT_TRUE(list.contains(S("LiberationSans"))) << list.toStdString();
  // Columns: name type encoding emb sub uni object ID.
  const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  EXPECT_FALSE(lines.isEmpty());
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 5);
    // Counting from the right avoids the type column, which may hold spaces. After "emb" come sub,
    // uni, the object number and the generation, so "emb" is always the fifth field from the end.
    EXPECT_EQ(fields[fields.size() - 5], S("yes")) << "not embedded: " << line.toStdString();
  }
}

TEST_F(ReportPdfTest, LoadTableCellsWithoutAValidResultShowADash) {
  const auto project = TwoAreaProject(c_);
  TZone& zone = project->Deck().Areas(0).Zones(0);
  // The calculator gets null arguments and the generator is never run.
  TDiaDesignCalcSDI calc(nullptr, nullptr);
  TDiaTableGenerator generator(&calc);
  generator.SetColParam(kParamSpan);
  generator.SetRowParam(kParamSidelapCount);
  generator.AddSpan(5);
  generator.AddSpan(6.5);
  generator.AddSidelapCount(2);
  // Not generated: no cell has a result.
  const TReportDataSet cells = FillResultTableData(generator, true);
  // Two spans times one sidelap count give two cells.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].Text(S("Col")), S("6.50"));
  EXPECT_EQ(cells[1].Text(S("Row")), S("2"));
  EXPECT_EQ(cells[1].Text(S("Value")), S("-"));
  // With false the same span prints as 1981, consistent with 6.5 ft being 1981.2 mm.
  EXPECT_EQ(FillResultTableData(generator, false)[1].Text(S("Col")), S("1981"));

  // With false the titles carry SI units. The first row holds the table's titles and the zone's
  // identifying data.
  const TReportRow tab = FillTabReportData(*project, zone, generator, false, Text).front();
  EXPECT_EQ(tab.Text(S("ColTitle")), S("R_SupportSpacing [mm]"));
  EXPECT_EQ(tab.Text(S("RowTitle")), S("R_NumSidelaps [-]"));
  EXPECT_EQ(tab.Text(S("CellTitle")), S("R_DesignShear [N/mm]"));
  EXPECT_EQ(tab.Text(S("AreaName")), S("A"));
  EXPECT_EQ(tab.Int(S("ZoneNr")), 1);
  EXPECT_EQ(tab.Text(S("DeckThickness")), S("0.91 mm"));

  const QString text = Poppler(
      "pdftotext", Write(*TReport::LoadTable(*project, zone, generator, Options(false)), "t.pdf"));
  EXPECT_TRUE(text.contains(S("6.50")));
  EXPECT_TRUE(text.contains(S("R_NumSidelaps [-]")));
  // The untranslated note key shows the note is printed under the table.
  EXPECT_TRUE(text.contains(S("R_BucklingNote")));
}

// A scope checker that accepts every design input and reports a minimum spacing of 0.
class TScopeOk : public ISDIScopeChecker {
 public:
  bool CheckSDIScope(const TDiaDesignInput&, double& minSpacing) const override {
    minSpacing = 0;
    return true;
  }
};

// A long span buckles, a short one does not: the long one's cell carries the mark and the note
// stands under the table.
TEST_F(ReportPdfTest, LoadTableMarksCellsGovernedByPanelBuckling) {
  const auto project = TwoAreaProject(c_);
  const TZone* designed = nullptr;
  // Takes the first zone of area 0 that has a solution, since the zone generator needs a designed
  // zone.
  for (int i = 0; i < project->Deck().Areas(0).ZoneCount() && !designed; ++i) {
    if (project->Deck().Areas(0).Zones(i).HasSolution())
      designed = &project->Deck().Areas(0).Zones(i);
  }
  ASSERT_NE(designed, nullptr);
  TScopeOk scope;
  TDiaDesignCalcSDI calc(nullptr, &scope);
  TZoneTableGenerator generator(&calc, *designed);
  generator.SetColParam(kParamSpan);
  generator.SetRowParam(kParamSidelapCount);
  // Cells follow the order of the spans, so cells[0] is the 1 span and cells[1] the 30 span.
  generator.AddSpan(1);
  generator.AddSpan(30);
  generator.AddSidelapCount(1);
  generator.Generate();
  const TReportDataSet cells = FillResultTableData(generator, true);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_FALSE(cells[0].Value(S("BucklingGoverns")).toBool());
  EXPECT_FALSE(cells[0].Text(S("Value")).endsWith(QLatin1Char('*')));
  EXPECT_TRUE(cells[1].Value(S("BucklingGoverns")).toBool());
  // A cell governed by panel buckling gets a trailing "*" on its value; others do not.
  EXPECT_TRUE(cells[1].Text(S("Value")).endsWith(QLatin1Char('*')))
      << cells[1].Text(S("Value")).toStdString();

  const QString text =
      Poppler("pdftotext",
              Write(*TReport::LoadTable(*project, *designed, generator, Options(false)), "b.pdf"));
  // The starred value and the note text must both reach the PDF.
  EXPECT_TRUE(text.contains(cells[1].Text(S("Value"))));
  EXPECT_TRUE(text.contains(S("* panel buckling governs")));
}

TEST(ReportVariableTest, SpecialCharactersAndTexts) {
  const TTextLookup text = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  // Known SC_ keys map to their Greek letters without using the lookup.
  EXPECT_EQ(ReportVariable(S("SC_Alpha1"), text), S("α"));
  EXPECT_EQ(ReportVariable(S("SC_Lambda"), text), S("λ"));
  EXPECT_EQ(ReportVariable(S("SC_Omega"), text), S("Ω"));
  EXPECT_EQ(ReportVariable(S("SC_Phi"), text), S("Φ"));
  // An unrecognized SC_ key also gives Φ.
  EXPECT_EQ(ReportVariable(S("SC_Anything"), text), S("Φ"));
  // R_ keys go through the lookup; any other name gives an empty string.
  EXPECT_EQ(ReportVariable(S("R_Zone"), text), S("<R_Zone>"));
  EXPECT_EQ(ReportVariable(S("Other"), text), QString());
}

// A page of the PDF rendered in grey at 50 dpi (pdftoppm), its bytes one a pixel.
// The top left corners (points) of the words of a PDF by page and text, in reading order
// (pdftotext -bbox).
using TWordPlaces = std::map<std::pair<int, QString>, std::vector<QPointF>>;
// Parses pdftotext's -bbox output. A "<page " match has no captures, and advances the page counter
// from -1 so the first page is 0.
TWordPlaces WordPlaces(const QString& pdf) {
  QProcess process;
  process.start(S("pdftotext"), {S("-bbox"), S("-enc"), S("UTF-8"), pdf, S("-")});
  if (!process.waitForFinished(30000)) return {};
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression word(S(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
  TWordPlaces places;
  int page = -1;
  for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
    // A word match always captures xMin, so only page tags satisfy both empty tests.
    if (m.captured(3).isEmpty() && m.captured(1).isEmpty()) {
      ++page;
      continue;
    }
    // Each (page, word) key collects the top-left corner of every occurrence of that word on that
    // page.
    places[{page, m.captured(3)}].push_back(
        QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
  }
  for (auto& [key, points] : places) {
    // Sorting by y, then x, pairs the n-th occurrence in two PDFs even if they draw words in
    // different orders.
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
      return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
  }
  return places;
}

QByteArray GreyPage(const QString& pdf, int page) {
  QProcess process;
  const QString n = QString::number(page);
  // Renders only the given page (first and last both n) in grey at 50 dpi. With no output root the
  // image goes to standard output.
  process.start(S("pdftoppm"), {S("-f"), n, S("-l"), n, S("-r"), S("50"), S("-gray"), pdf});
  if (!process.waitForFinished(30000)) return {};
  const QByteArray pgm = process.readAllStandardOutput();
  // "P5\nW H\n255\n" then the pixels.
  qsizetype at = 0;
  // Skips the three header lines: for "P5\n4 2\n255\n", at becomes 3, 7, then 11. A missing
  // newline makes indexOf return -1, so at becomes 0, the loop stops and the result is empty.
  for (int line = 0; line < 3 && at >= 0; ++line) at = pgm.indexOf('\n', at) + 1;
  return at > 0 ? pgm.mid(at) : QByteArray();
}

// The PDF holds each formula once, however many zones show it, and its pages look as when
// every formula is painted where it stands.
TEST_F(ReportPdfTest, EachFormulaIsStoredOnceAndDrawnWhereItStands) {
  const auto project = TwoAreaProject(c_);
  // Solving zones 1 and 2 as well gives three designed zones, so the same formulas repeat across
  // zone pages.
  for (int z = 1; z < 3; ++z) Solve(project->Deck().Areas(0).Zones(z), c_, c_.paf, SampleResult());
  for (const bool imperial : {true, false}) {
    SCOPED_TRACE(imperial ? "imperial" : "SI");
    TReportOptions options = Options(true);
    options.Imperial = imperial;
    const auto report = TReport::Calculation(*project, options);
    const QString once = Write(*report, "once.pdf");
    // The same pages, every formula painted in place.
    const QString painted = dir_.filePath(S("painted.pdf"));
    {
      QPdfWriter writer(painted);
      // Print at 300 dpi paints each formula where it stands, giving the reference file.
      writer.setResolution(300);
      report->Print(writer);
    }
    QFile file(once);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QStringList distinct = report->FormulaPictures();
    distinct.removeDuplicates();
    // The formula list must contain duplicates, or storing each once would prove nothing.
    ASSERT_GT(report->FormulaPictures().size(), distinct.size());
    // The written PDF must hold exactly one form object per distinct formula.
    EXPECT_EQ(pdf.count("/Subtype /Form"), distinct.size());
    EXPECT_LT(pdf.size(), QFileInfo(painted).size());
    // The page count is the number after "Pages:" in pdfinfo's output.
    const int pages = Poppler("pdfinfo", once)
                          .section(S("Pages:"), 1)
                          .section(QLatin1Char('\n'), 0, 0)
                          .trimmed()
                          .toInt();
    ASSERT_GT(pages, 3);
    for (int page = 1; page <= pages; ++page) {
      const QByteArray a = GreyPage(once, page);
      const QByteArray b = GreyPage(painted, page);
      ASSERT_EQ(a.size(), b.size());
      ASSERT_GT(a.size(), 0);
      // ink counts dark pixels (below 128) of the painted page. differ counts pixels whose grey
      // differs by more than 96.
      int ink = 0, differ = 0;
      for (qsizetype i = 0; i < a.size(); ++i) {
        ink += static_cast<unsigned char>(b[i]) < 128;
        differ +=
            std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i])) > 96;
      }
      // At most 2 % of the ink may differ, plus 5: 10,000 ink pixels allow up to 204 differing
      // ones.
      EXPECT_LT(differ, ink / 50 + 5) << "page " << page;
    }
  }
}

// The preview and the printer paint pages laid out once, on a worker thread, as the PDF has
// them: laid out on another thread (and painted there, with that thread's fonts) they write the
// same PDF as a report laid out where it is written, and painted on a device of another
// resolution (a screen's) they look as the PDF's.
TEST_F(ReportPdfTest, PagesLaidOutOnAWorkerPaintAsThePdf) {
  const auto project = TwoAreaProject(c_);
  for (int z = 1; z < 3; ++z) Solve(project->Deck().Areas(0).Zones(z), c_, c_.paf, SampleResult());
  const auto report = TReport::Calculation(*project, Options(true));
  const QString direct = Write(*report, "direct.pdf");

  const QString fromPages = dir_.filePath(S("pages.pdf"));
  const QString screen = dir_.filePath(S("screen.pdf"));
  int laidOut = 0, painted = 0;
  QThread worker;
  QObject onWorker;
  // Moving the object to the worker makes invokeMethod run the lambda on that thread.
  onWorker.moveToThread(&worker);
  worker.start();
  QMetaObject::invokeMethod(
      &onWorker,
      [&] {
        // Layout, PDF writing and painting all happen on the worker, using that thread's fonts.
        const std::unique_ptr<TReportPages> pages = report->LayOutPages();
        laidOut = pages->PageCount();
        report->WritePdf(fromPages, pages.get());
        QPdfWriter writer(screen);
        // 96 dpi stands in for a screen, a resolution other than the PDF writer's.
        writer.setResolution(96);
        // Paint returns the number of pages it painted.
        painted = pages->Paint(writer);
      },
      Qt::BlockingQueuedConnection);
  worker.quit();
  // quit ends the worker's event loop; the wait of up to 120 s must succeed before the results are
  // read.
  ASSERT_TRUE(worker.wait(120000));

  const QString text = Poppler("pdftotext", direct);
  ASSERT_TRUE(text.contains(S("Design Shear Strength Calculation")));
  // Pages laid out on the worker must give the same PDF text as the report written directly.
  EXPECT_EQ(Poppler("pdftotext", fromPages), text);
  const int count = Poppler("pdfinfo", direct)
                        .section(S("Pages:"), 1)
                        .section(QLatin1Char('\n'), 0, 0)
                        .trimmed()
                        .toInt();
  ASSERT_GT(count, 3);
  EXPECT_EQ(laidOut, count);
  EXPECT_EQ(painted, count);
  // Every word stands where the PDF has it: the body scaled to the device within half a
  // point, the page header and footer, drawn at the device's own resolution, within 2 points.
  const TWordPlaces inPdf = WordPlaces(direct);
  const TWordPlaces onScreen = WordPlaces(screen);
  // More than 100 distinct (page, word) pairs make the comparison meaningful.
  ASSERT_GT(inPdf.size(), 100u);
  ASSERT_EQ(onScreen.size(), inPdf.size());
  int words = 0, close = 0;
  for (const auto& [word, places] : inPdf) {
    const auto found = onScreen.find(word);
    ASSERT_NE(found, onScreen.end()) << word.second.toStdString();
    ASSERT_EQ(found->second.size(), places.size()) << word.second.toStdString();
    for (std::size_t i = 0; i < places.size(); ++i) {
      const QPointF moved = found->second[i] - places[i];
      // The distance is the larger of the horizontal and vertical shifts, e.g. a shift of (0.3,
      // -0.8) gives 0.8: within 2 points, but not close.
      const double distance = std::max(std::abs(moved.x()), std::abs(moved.y()));
      ++words;
      close += distance <= 0.5;
      EXPECT_LE(distance, 2.0) << "page " << word.first + 1 << ": " << word.second.toStdString();
    }
  }
  // At least 90 % of the words must be within half a point; with 250 words, 225 must be.
  EXPECT_GE(close, words * 9 / 10);
}

}  // namespace
}  // namespace vzdia
