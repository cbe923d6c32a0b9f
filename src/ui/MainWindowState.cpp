#include "ui/MainWindowState.h"

#include <QFileInfo>
#include <QStringList>

#include "app/EnumerationTexts.h"
#include "app/ProjectUseCases.h"
#include "data/LocalizationManager.h"
#include "ui/UiText.h"

namespace vzdia {

TActionEnabling ComputeActionEnabling(const TMainWindowState& state) {
  TActionEnabling e;
  e.Save = state.HasProject && state.Modified;
  e.SaveAs = state.HasProject;
  e.Undo = state.CanUndo;
  e.Redo = state.CanRedo;
  e.RecentFiles = state.RecentFileCount > 0;
  e.ShortReport = e.LongReport = state.HasProject && state.ReportsAvailable;
  e.OptimizeAll = state.HasProject && state.AreaCommandsAvailable && state.AreaCount > 0;
  e.Dialogs = state.DialogsAvailable;
  e.ImportCad = state.HasProject;
  return e;
}

TDeckLayoutActionState DeckLayoutActionState(bool hasProject, int areaCount, int selectedCount) {
  return {hasProject && areaCount < kMaxAreas, hasProject && selectedCount == 1,
          hasProject && selectedCount >= 1};
}

QString MainWindowCaption(const QString& applicationTitle, const QString& fileName) {
  if (fileName.isEmpty()) return applicationTitle;
  return applicationTitle + QStringLiteral(" - ") + QFileInfo(fileName).fileName();
}

QString DesignMethodStatus(const TLocalizationManager& localization, int designMethod) {
  return ToQString(
      DesignMethodStatusText(static_cast<TDesignMethod>(designMethod), TextLookup(localization)));
}

QString RelevantLoadsStatus(const TLocalizationManager& localization, int relevantLoads) {
  return ToQString(
      LoadTypeStatusText(static_cast<TLoadType>(relevantLoads), TextLookup(localization)));
}

QString AreaPageCaption(const TLocalizationManager& localization, int areaIndex) {
  return localization.GetText("G_Page_Area") + QLatin1Char(' ') + ToQString(AreaLetter(areaIndex));
}

QStringList AddRecentFile(const QStringList& recent, const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList result{absolute};
  for (const QString& entry : recent) {
    if (result.size() >= kMaxRecentFiles) break;
    if (entry.isEmpty() || QFileInfo(entry).absoluteFilePath() == absolute) continue;
    result.append(entry);
  }
  return result;
}

QSize DefaultWindowSize(const QSize& available, const QSize& minimum) {
  const QSize wanted(1584, 960);
  return wanted.boundedTo(available).expandedTo(minimum);
}

}  // namespace vzdia
