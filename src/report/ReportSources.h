#pragma once

// The program's sources of report pictures: the pattern drawings of the product database and
// the configuration drawings of the program folder (resources/config/CFG_*.jpg, drawn when
// the program is built).

#include <QString>

#include "report/Report.h"
#include "report/ReportData.h"

namespace vzdia {

class TDataModMain;
class TLocalizationManager;

// The database must outlive the sources. Pattern drawings are the imperial or metric ones
// by `imperial`; the database's own unit setting is left as it was.
TReportSources ProgramReportSources(TDataModMain* database, bool imperial,
                                    const QString& programDir);

// The options of a report run, the same in the windows and in `vzdia report`: the texts, the
// units, the program's picture sources, the painters of the deck plan and the load graphics
// (the program's own where `pictures` leaves one unset) and the footer with the product's name
// and version.
TReportOptions ProgramReportOptions(TTextLookup text, bool imperial, bool longReport,
                                    TDataModMain* database, const QString& programDir,
                                    const TReportPictures& pictures = {});
// The same with the texts of the localization, which must outlive the report.
TReportOptions ProgramReportOptions(const TLocalizationManager& localization, bool imperial,
                                    bool longReport, TDataModMain* database,
                                    const QString& programDir,
                                    const TReportPictures& pictures = {});

// The paper of the program's reports: the user's choice ("A4", "Letter", as the options and
// `vzdia report --paper` give it) where there is one, else the paper of the country of the
// chosen language (A4 for a language without a country or without a locale database).
TPaper ProgramPaper(const QString& choice, const TLocalizationManager* localization);

// The program's painters of the deck plan and the load graphics, as the windows draw them.
TReportPictures ProgramReportPictures();

// The folder of the configuration drawings below the program folder.
QString ConfigDrawingDir(const QString& programDir);

}  // namespace vzdia
