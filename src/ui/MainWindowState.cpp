/*
 * Turns a small state into enabling flags, captions, status texts, a window position, a
 * recent-files list and a default size. Nothing here touches a widget, so the callers gather the
 * inputs and apply the results.
 */
#include "ui/MainWindowState.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "app/EnumerationTexts.h"
#include "app/ProjectUseCases.h"
#include "data/LocalizationManager.h"
#include "ui/UiText.h"

namespace vzdia {

TActionEnabling ComputeActionEnabling(const TMainWindowState& state) {
  TActionEnabling e;
  // Save needs unsaved changes, while Save As needs only an open project.
  e.Save = state.HasProject && state.Modified;
  e.SaveAs = state.HasProject;
  e.Undo = state.CanUndo;
  e.Redo = state.CanRedo;
  e.RecentFiles = state.RecentFileCount > 0;
  e.ShortReport = e.LongReport = state.HasProject && state.ReportsAvailable;
  // Optimize All needs at least one area in addition to the area commands.
  e.OptimizeAll = state.HasProject && state.AreaCommandsAvailable && state.AreaCount > 0;
  e.Dialogs = state.DialogsAvailable;
  e.ImportCad = state.HasProject;
  return e;
}

TDeckLayoutActionState DeckLayoutActionState(bool hasProject, int areaCount, int selectedCount) {
  // The fields are filled in declaration order: Add, Redefine, Delete.
  return {hasProject && areaCount < kMaxAreas, hasProject && selectedCount == 1,
          hasProject && selectedCount >= 1};
}

QString MainWindowCaption(const QString& applicationTitle, const QString& fileName) {
  // Qt's window-modified placeholder: it shows as "*" only while the window is marked modified.
  const QString modifiedMark = QStringLiteral("[*]");
  if (fileName.isEmpty()) return applicationTitle + modifiedMark;
  return applicationTitle + QStringLiteral(" - ") + QFileInfo(fileName).fileName() + modifiedMark;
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

QPoint ToolWindowPosition(const QRect& mainFrame, int workTop, const QSize& toolFrame,
                          const QRect& available) {
  // Qt's right() and bottom() are the last pixel inside: the first pixel beyond is one more.
  const int screenRight = available.x() + available.width();
  const int screenBottom = available.y() + available.height();
  const auto onScreen = [&](int y) {
    // Clamps y so that the tool's bottom stays on screen; when the tool is taller than the screen,
    // the max wins and its top sits at the top of the screen.
    return std::max(available.y(), std::min(y, screenBottom - toolFrame.height()));
  };
  const int besideRight = mainFrame.x() + mainFrame.width();
  // Example: screen x 0 width 1920, main frame x 100 width 1200 and tool width 500 give
  // besideRight 1300, and 1300 + 500 = 1800 fits within 1920, so the tool goes right.
  if (besideRight + toolFrame.width() <= screenRight) return {besideRight, onScreen(mainFrame.y())};
  const int besideLeft = mainFrame.x() - toolFrame.width();
  if (besideLeft >= available.x()) return {besideLeft, onScreen(mainFrame.y())};
  // Fits on neither side: the tool's right edge is aligned with the main frame's right edge (or
  // the screen's, if that is further left), and it never goes past the left edge.
  const int x = std::min(besideRight, screenRight) - toolFrame.width();
  return {std::max(available.x(), x), onScreen(std::max(workTop, mainFrame.y()))};
}

QStringList AddRecentFile(const QStringList& recent, const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList result{absolute};
  for (const QString& entry : recent) {
    // The new path already fills one slot, so at most kMaxRecentFiles - 1 older entries are kept.
    if (result.size() >= kMaxRecentFiles) break;
    // Empty entries and older copies of the same file are dropped, so the order of the rest is
    // kept.
    if (entry.isEmpty() || QFileInfo(entry).absoluteFilePath() == absolute) continue;
    result.append(entry);
  }
  return result;
}

QSize DefaultWindowSize(const QSize& available, const QSize& minimum) {
  const QSize wanted(1584, 960);
  // The minimum wins over the screen: an available size of 640x480 with a minimum of 800x600 gives
  // 800x600.
  return wanted.boundedTo(available).expandedTo(minimum);
}

}  // namespace vzdia
