#pragma once

// The program's sources of report pictures: the pattern drawings of the product database and
// the configuration drawings of the program folder (resources/config/CFG_*.jpg, drawn when
// the program is built).

#include <QString>

#include "report/ReportData.h"

namespace vzdia {

class TDataModMain;

// The database must outlive the sources. Pattern drawings are the imperial or metric ones
// by `imperial`; the database's own unit setting is left as it was.
TReportSources ProgramReportSources(TDataModMain* database, bool imperial,
                                    const QString& programDir);

// The folder of the configuration drawings below the program folder.
QString ConfigDrawingDir(const QString& programDir);

}  // namespace vzdia
