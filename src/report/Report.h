#pragma once

// The calculation report (short and long) of a project and the load table report of a zone,
// laid out as a QTextDocument with our own page header and footer and painted page by page
// onto any paged device: the PDF writer, a printer, the print preview. Every text comes from
// the locale database by its "R_" key; numbers come finished from the report data.
//
// Page: US letter, margins 20 mm left, 10 mm right, top and bottom; Liberation Sans (metric
// compatible with Arial), embedded in the PDF.

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BillOfMaterials.h"
#include "app/DeckSchedule.h"
#include "app/FastenerGuide.h"
#include "app/InspectionWorksheet.h"
#include "app/PaperSize.h"
#include "app/ProgramVersion.h"
#include "app/Texts.h"
#include "engine/TableGenerator.h"
#include "model/DiaProject.h"
#include "report/ReportData.h"

class QTextDocument;
class QPaintDevice;
class QSizeF;
namespace vzdia::report_detail {
class TBuilder;
class TPictureHandler;
}  // namespace vzdia::report_detail

namespace vzdia {

// Painters of the pictures that other parts of the program draw: the deck plan fitted to its
// areas, and the lateral or uplift load distribution of an area. An unset painter leaves its
// frame empty.
struct TReportPictures {
  std::function<void(QPainter&, const TDeck&, const QRectF&)> DeckPlan;
  std::function<void(QPainter&, const TArea&, bool uplift, const QRectF&)> LoadGraphic;
};

struct TReportOptions {
  bool LongReport = false;
  bool Imperial = true;
  TTextLookup Text = KeyAsText;
  TReportSources Sources;
  TReportPictures Pictures;
  // The application's title (PDF creator) and the product line of the page footer.
  QString ApplicationTitle = QStringLiteral("TARVIK VZ Diaphragm");
  QString ProductLine = QStringLiteral("TARVIK VZ Diaphragm");
  // The paper the report is laid out on (ReportPaper).
  TPaper Paper = TPaper::Letter;
};

// The document information of a written PDF: title (the report's title and the project's),
// author (designer and company), subject (project name and number), keywords, and creator
// (the application's title with the program version).
struct TPdfMetadata {
  QString Title, Author, Subject, Keywords, Creator;
};

// A report variable: "SC_" names give the Greek letters (Alpha α, Lambda λ, Omega Ω, else
// Φ), "R_" names their text; other names give an empty text.
QString ReportVariable(const QString& name, const TTextLookup& text);

class TReport;

// The pages of a report laid out once, as for its PDF, ready to be painted on any paged device
// any number of times: the PDF, a printer, the print preview. They may be laid out on a worker
// thread (LayOutPages); text laid out on a thread is drawn with that thread's fonts, so they are
// painted and destroyed on the thread that laid them out, which must run until then. They refer
// to the report and to what it shows, which must outlive them.
class TReportPages {
 public:
  ~TReportPages();
  TReportPages(const TReportPages&) = delete;
  TReportPages& operator=(const TReportPages&) = delete;

  int PageCount() const;
  // Paints every page on the device (its page layout is set to the report's) at the device's
  // resolution, the lines falling as in the PDF; returns the number of pages.
  int Paint(QPagedPaintDevice& device) const;

  struct Private;

 private:
  friend class TReport;
  explicit TReportPages(std::unique_ptr<Private> d);
  std::unique_ptr<Private> d_;
};

class TReport {
 public:
  ~TReport();
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;

  // The calculation report of the project's current state (nothing is recalculated).
  static std::unique_ptr<TReport> Calculation(const TDiaProject& project,
                                              const TReportOptions& options);
  // The load table report of a zone; the generator holds the generated table.
  static std::unique_ptr<TReport> LoadTable(const TDiaProject& project, const TZone& zone,
                                            const TDiaTableGenerator& generator,
                                            const TReportOptions& options);

  // The bill of materials of the project (texts from BillOfMaterialsTexts).
  static std::unique_ptr<TReport> BillOfMaterials(const TDiaProject& project,
                                                  const TBomTexts& texts,
                                                  const TReportOptions& options);

  // The deck schedule of the project (from BuildDeckSchedule).
  static std::unique_ptr<TReport> DeckSchedule(const TDiaProject& project,
                                               const TDeckSchedule& schedule,
                                               const TReportOptions& options);

  // The inspection worksheet of the project (from BuildInspectionWorksheet).
  static std::unique_ptr<TReport> InspectionWorksheet(const TDiaProject& project,
                                                      const TInspectionWorksheet& sheet,
                                                      const TReportOptions& options);

  // The fastener selection guide (from BuildFastenerGuide); the project gives the page
  // header (an empty project for none).
  static std::unique_ptr<TReport> FastenerGuide(const TDiaProject& project,
                                                const TFastenerGuide& guide,
                                                const TReportOptions& options);

  // Lays the report out for the device (page layout set here) and paints every page.
  // Returns the number of pages.
  int Print(QPagedPaintDevice& device) const;
  // Lays the report out as for its PDF, on any thread: the texts, pictures and fonts the report
  // reads are safe to read there while the project is not changed.
  std::unique_ptr<TReportPages> LayOutPages() const;
  // How the body falls on the pages of the device: the rows and headed blocks moved to the
  // next page as a whole, the rows still crossing a page break although they would fit on
  // one page ("page N: text of the row"; none in a printed report), and the lines per page.
  struct TPageLines {
    int Lines = 0;               // lines of body text (a table row counts once)
    bool LastIsHeading = false;  // the lowest line of the page is a heading
  };
  struct TPageBreaks {
    int RowsMoved = 0;  // table rows and heading blocks moved to the next page
    QStringList RowsAcross;
    std::vector<TPageLines> Pages;
  };
  TPageBreaks PageBreaks(QPagedPaintDevice& device) const;

  // The formula pictures the report shows, in the order of its pages (names as in
  // FormulaPictures.h).
  QStringList FormulaPictures() const;

  // Writes the PDF (with the metadata below); raises Exception when it cannot be written.
  // Pages this report laid out are painted as they are rather than laid out again.
  void WritePdf(const QString& path, const TReportPages* pages = nullptr) const;

  // PDF metadata and the proposed file name (the cleaned project title + ".pdf").
  const TPdfMetadata& Metadata() const { return metadata_; }
  QString Title() const { return metadata_.Title; }
  QString Author() const { return metadata_.Author; }
  QString Creator() const { return metadata_.Creator; }
  QString ProposedFileName() const { return fileName_; }
  const TReportData& Data() const { return data_; }

  // The paper, portrait, margins 20 / 10 / 10 / 10 mm.
  static QPageLayout PageLayout(TPaper paper = TPaper::Letter);
  // The layout of this report's paper.
  QPageLayout Layout() const;
  // The width (mm) between the margins on the narrower paper, which tables are fitted to.
  static double NarrowestBodyWidthMm();

 private:
  struct Private;
  explicit TReport(std::unique_ptr<Private> d);
  // The pages laid out against the device's metrics (the device itself is not painted).
  std::unique_ptr<TReportPages> LayOutFor(QPagedPaintDevice& device) const;
  // Builds the body into the document laid out for the device with pages of the body's size,
  // every table row whole on one page; returns the number of rows moved to the next page.
  int LayOut(QTextDocument& doc,
             std::vector<std::function<void(QPainter&, const QRectF&)>>& painters,
             report_detail::TPictureHandler& handler, QPaintDevice& device,
             const QSizeF& body) const;

  std::unique_ptr<Private> d_;
  TReportData data_;
  // A report of the project titled by the text key (page texts, metadata, file name) whose body
  // `build` writes.
  // A document about the product database rather than the project (the fastener guide) is
  // dated the day it is made when the project has no date.
  static std::unique_ptr<TReport> WithBody(const TDiaProject& project,
                                           const TReportOptions& options, const char* titleKey,
                                           std::function<void(report_detail::TBuilder&)> build,
                                           bool datedToday = false);
  // Page texts, metadata and file name of a report of the project titled by the text key.
  void SetProjectTexts(const TDiaProject& project, const TReportOptions& options,
                       const char* titleKey);

  TPdfMetadata metadata_;
  QString fileName_;
};

}  // namespace vzdia
