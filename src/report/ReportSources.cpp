/*
 * Builds the program's report inputs: sources that fetch drawings from the database and from the
 * config folder, painters for deck plans and load graphics, and the options joining these with
 * texts, units and the product line. ProgramReportOptions is the entry point; the overload taking
 * a localization manager turns it into a text lookup and passes on, and ProgramPaper picks the
 * paper from the chosen size and the locale's country code.
 */
#include "report/ReportSources.h"

#include <QDir>
#include <QFile>

#include <utility>

#include "data/DataModMain.h"
#include "data/LocalizationManager.h"
#include "data/SysConfig.h"
#include "graphics/DeckView.h"
#include "graphics/LoadDistributionGraphic.h"

namespace vzdia {

QString ConfigDrawingDir(const QString& programDir) {
  const auto folders = ProgramFolders(std::filesystem::path(programDir.toStdString()));
  return QString::fromStdString((folders.Resources() / "config").string());
}

TReportPictures ProgramReportPictures() {
  TReportPictures pictures;
  pictures.DeckPlan = [](QPainter& painter, const TDeck& deck, const QRectF& target) {
    PaintDeckPlanFitted(painter, deck, target);
  };
  pictures.LoadGraphic = [](QPainter& painter, const TArea& area, bool uplift,
                            const QRectF& target) {
    const TLoadKind kind = uplift ? TLoadKind::Uplift : TLoadKind::Lateral;
    // The target is rounded to whole device units by toRect.
    PaintLoadDistribution(painter, &area, kind, target.toRect(), TLoadDistributionStyle::For(kind));
  };
  return pictures;
}

TReportSources ProgramReportSources(TDataModMain* database, bool imperial,
                                    const QString& programDir) {
  TReportSources sources;
  // Without a database the pattern and fastener sources stay unset; a missing drawing gives an
  // empty byte array.
  if (database != nullptr) {
    sources.PatternDrawing = [database, imperial](std::uint8_t deck, std::int32_t panel,
                                                  std::int32_t pattern) {
      const auto jpeg = database->GetPatternDrawing(deck, panel, pattern, imperial);
      return jpeg ? QByteArray(reinterpret_cast<const char*>(jpeg->data()),
                               static_cast<qsizetype>(jpeg->size()))
                  : QByteArray();
    };
  }
  if (database != nullptr) {
    sources.FastenerDrawing = [database](bool frame, std::int32_t id) {
      const auto jpeg =
          frame ? database->GetFrameFastenerDrawing(id) : database->GetSidelapFastenerDrawing(id);
      return jpeg ? QByteArray(reinterpret_cast<const char*>(jpeg->data()),
                               static_cast<qsizetype>(jpeg->size()))
                  : QByteArray();
    };
  }
  const QString dir = ConfigDrawingDir(programDir);
  // Names come without extension; ".jpg" is appended, and an empty name or a file that cannot be
  // opened gives an empty array.
  sources.ConfigDrawing = [dir](const QString& name) {
    if (name.isEmpty()) return QByteArray();
    QFile file(QDir(dir).filePath(name + QStringLiteral(".jpg")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  return sources;
}

TReportOptions ProgramReportOptions(TTextLookup text, bool imperial, bool longReport,
                                    TDataModMain* database, const QString& programDir,
                                    const TReportPictures& pictures) {
  TReportOptions options;
  options.LongReport = longReport;
  options.Imperial = imperial;
  options.Text = std::move(text);
  options.Sources = ProgramReportSources(database, imperial, programDir);
  // Program painters first, then each painter the caller set replaces its default; unset ones keep
  // the program's.
  options.Pictures = ProgramReportPictures();
  if (pictures.DeckPlan) options.Pictures.DeckPlan = pictures.DeckPlan;
  if (pictures.LoadGraphic) options.Pictures.LoadGraphic = pictures.LoadGraphic;
  options.ProductLine =
      QStringLiteral("TARVIK VZ Diaphragm ") + QString::fromStdString(ProgramVersion());
  return options;
}

TPaper ProgramPaper(const QString& choice, const TLocalizationManager* localization) {
  std::string country;
  // Without a selected locale (index below zero) the country passed on is an empty string.
  if (localization != nullptr && localization->CurrentLocaleIndex() >= 0) {
    country = localization->GetLocaleInfo(TLocalizationManager::liCountryCode);
  }
  return ReportPaper(choice.toStdString(), country);
}

TReportOptions ProgramReportOptions(const TLocalizationManager& localization, bool imperial,
                                    bool longReport, TDataModMain* database,
                                    const QString& programDir, const TReportPictures& pictures) {
  // The lookup keeps only a pointer to the manager, so the manager must outlive the returned
  // options.
  const TLocalizationManager* texts = &localization;
  return ProgramReportOptions([texts](std::string_view key) { return texts->GetTextUTF8(key); },
                              imperial, longReport, database, programDir, pictures);
}

}  // namespace vzdia
