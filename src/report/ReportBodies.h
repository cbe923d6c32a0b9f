#pragma once

// Internal to the report layer: the state of a report and the bodies of the reports that
// several files build.

#include <functional>

#include "app/DeckSchedule.h"
#include "report/ReportBuilder.h"
#include "report/ReportPageFrame.h"

namespace vzdia::report_detail {

using TBodyBuilder = std::function<void(TBuilder&)>;

}  // namespace vzdia::report_detail

namespace vzdia {

struct TReport::Private {
  report_detail::TPageTexts page;
  TTextLookup text;
  bool imperial = true;
  TPaper paper = TPaper::Letter;
  report_detail::TBodyBuilder build;
};

}  // namespace vzdia

namespace vzdia::report_detail {

// The body of the calculation report over its data.
void BuildCalculationBody(TBuilder& b, const TDiaProject& project, const TReportData& data,
                          const TReportOptions& options);

// The body of the load table report.
void BuildLoadTableBody(TBuilder& b, const TDiaProject& project, const TReportData& data,
                        const TReportOptions& options);

// The deck schedule as a table: the deck schedule document and the short report's project
// summary print it.
void DeckScheduleTable(TBuilder& b, const TDeckSchedule& schedule);

}  // namespace vzdia::report_detail
