#include "ui/MainWindowState.h"

#include <QFileInfo>
#include <QStringList>

#include "app/ProjectUseCases.h"
#include "data/LocalizationManager.h"

namespace vzdia {

TActionEnabling ComputeActionEnabling(const TMainWindowState& state) {
  TActionEnabling e;
  e.Save = state.HasProject && state.Modified;
  e.SaveAs = state.HasProject;
  e.Undo = state.CanUndo;
  e.Redo = state.CanRedo;
  e.RecentFiles = state.RecentFileCount > 0;
  e.ShortReport = e.LongReport = state.HasProject && state.ReportsAvailable;
  e.AddArea = state.HasProject && state.AreaCommandsAvailable && state.AreaCount < kMaxAreas;
  e.OptimizeAll = state.HasProject && state.AreaCommandsAvailable && state.AreaCount > 0;
  e.EditArea = state.HasProject && state.AreaCommandsAvailable && state.SelectedAreas == 1;
  e.DelArea = state.HasProject && state.AreaCommandsAvailable && state.SelectedAreas >= 1;
  e.Dialogs = state.DialogsAvailable;
  return e;
}

QString MainWindowCaption(const QString& applicationTitle, const QString& fileName) {
  if (fileName.isEmpty()) return applicationTitle;
  return applicationTitle + QStringLiteral(" - ") + QFileInfo(fileName).fileName();
}

QString DesignMethodStatus(const TLocalizationManager& localization, int designMethod) {
  static const char* const kMethods[] = {":  LRFD", ":  ASD", ":  LSD (CAN)"};
  QString text = localization.GetText("G_Lb_DesignMethod");
  if (designMethod >= 0 && designMethod <= 2) text += QString::fromLatin1(kMethods[designMethod]);
  return text;
}

QString RelevantLoadsStatus(const TLocalizationManager& localization, int relevantLoads) {
  static const char* const kKeys[] = {"G_CbItem_SeismicLoads", "G_CbItem_WindLoads",
                                      "G_CbItem_OtherLoads"};
  QString text = localization.GetText("G_Lb_RelevantLoads");
  if (relevantLoads >= 0 && relevantLoads <= 2)
    text += QStringLiteral(":  ") + localization.GetText(kKeys[relevantLoads]);
  return text;
}

QString AreaPageCaption(const TLocalizationManager& localization, int areaIndex) {
  return localization.GetText("G_Page_Area") + QLatin1Char(' ') +
         QChar(QLatin1Char('A').unicode() + areaIndex);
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
  const QSize wanted(1480, 960);
  return wanted.boundedTo(available).expandedTo(minimum);
}

}  // namespace vzdia
