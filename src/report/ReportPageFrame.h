#pragma once

// Internal to the report layer: the header and footer of every report page.

#include <QPainter>
#include <QRectF>
#include <QString>

#include "report/Report.h"

namespace vzdia::report_detail {

// What the page header and footer show.
struct TPageTexts {
  QString Title, Company, Address, PhoneFax, EMail, Contact, ProjectNumber, ProjectName, Date;
  QString PageWord, OfWord, FooterWarning, ProductLine;
};

TPageTexts PageTexts(const TDiaProject& project, const TReportOptions& options,
                     const char* titleKey);

// The header in r (the page's header band) with the page number of the count, and the footer
// in r (the footer band); mm: device units per millimetre.
void DrawHeader(QPainter& p, const TPageTexts& t, const QRectF& r, double mm, int page, int pages);
void DrawFooter(QPainter& p, const TPageTexts& t, const QRectF& r, double mm);

}  // namespace vzdia::report_detail
