#pragma once

// The enabling rules of the main window's commands: plain functions of a small state, so that
// they are tested without windows. The window gathers the state and applies the result in one
// place (TFrmMain::UpdateActions).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace vzdia {

class TLocalizationManager;

struct TMainWindowState {
  bool HasProject = false;
  bool Modified = false;
  bool CanUndo = false;
  bool CanRedo = false;
  int AreaCount = 0;
  // Commands whose windows are not part of this program stay disabled (the main window has the
  // area commands and the reports; the other dialogs are not available yet).
  bool AreaCommandsAvailable = false;
  bool ReportsAvailable = false;
  bool DialogsAvailable = false;
  int RecentFileCount = 0;
};

struct TActionEnabling {
  bool Save = false, SaveAs = false;
  bool Undo = false, Redo = false;
  bool RecentFiles = false;
  bool ShortReport = false, LongReport = false;
  bool OptimizeAll = false;  // every area of the project in one run
  bool Dialogs = false;      // notepad, options, online update, disclaimer, about
  bool ImportCad = false;
};

TActionEnabling ComputeActionEnabling(const TMainWindowState& state);

// The size the main window opens with when no size was kept: room for five zones on the area
// pages (1584 x 960 pixels: a 1600 pixel wide screen less a window frame), or the available screen
// where that is smaller, never below the window's minimum.
QSize DefaultWindowSize(const QSize& available, const QSize& minimum);

// Where a tool window (the project notepad) first opens, the top left of its frame: beside the
// main window's frame, on its right where the tool's frame fits on the screen's available area,
// else on its left, top edges aligned (moved up or down to stay on the screen). Where it fits
// on neither side, over the right edge of the main window, its top at workTop (the top of the
// main window's pages, below its menu and tool bars) so that it covers no command, unless the
// screen is too low for that.
QPoint ToolWindowPosition(const QRect& mainFrame, int workTop, const QSize& toolFrame,
                          const QRect& available);

// The deck layout's area commands; the main window's Add, Redefine and Delete Area are these
// actions, enabled by the deck layout alone (TFrameDeckLayout::UpdateActions) from its project,
// its areas and its view's selection.
struct TDeckLayoutActionState {
  bool Add = false;       // a project with fewer than five areas
  bool Redefine = false;  // exactly one area selected
  bool Delete = false;    // at least one area selected
  bool operator==(const TDeckLayoutActionState&) const = default;
};
TDeckLayoutActionState DeckLayoutActionState(bool hasProject, int areaCount, int selectedCount);

// The window caption: the application title, or title + " - " + the file name without folder,
// followed by the "[*]" where the window shows that the project has unsaved changes.
QString MainWindowCaption(const QString& applicationTitle, const QString& fileName);

// The status bar texts of the design method and the governing loads.
QString DesignMethodStatus(const TLocalizationManager& localization, int designMethod);
QString RelevantLoadsStatus(const TLocalizationManager& localization, int relevantLoads);

// The caption of the page of area i: G_Page_Area, a blank and "A" + i.
QString AreaPageCaption(const TLocalizationManager& localization, int areaIndex);

// The recent-files list after opening or saving path: path first, no duplicates (compared as
// absolute paths), at most kMaxRecentFiles.
inline constexpr int kMaxRecentFiles = 8;
QStringList AddRecentFile(const QStringList& recent, const QString& path);

}  // namespace vzdia
