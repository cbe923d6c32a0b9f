/*
 * Receives a page's four dialog requests and, for each, checks that the area belongs to a project
 * and that the zone index is in range. It then opens the matching modal dialog over parent_ and
 * hands any change back to the document: the chosen solution through RunPageCommand, and the
 * deflection edits through the dialog's RunCommand inside one edit batch. With no options the
 * units are imperial. Errors thrown while the result table or its report runs are shown to the
 * user rather than passed to the caller.
 */
#include "ui/ZoneDialogLauncher.h"

#include "app/AreaUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "model/Area.h"
#include "model/Deck.h"
#include "model/DiaProject.h"
#include "report/ReportSources.h"
#include "ui/FrameArea.h"
#include "ui/FrmChooseSolutionDlg.h"
#include "ui/FrmDeflectionCalcDlg.h"
#include "ui/FrmProductInfo.h"
#include "ui/FrmReport.h"
#include "ui/FrmResultTableDlg.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"

namespace vzdia {

TZoneDialogLauncher::TZoneDialogLauncher(TZoneDialogContext context, QWidget* parent)
    : QObject(parent), context_(std::move(context)), parent_(parent) {}

void TZoneDialogLauncher::Attach(TFrameArea* page) {
  connect(page, &TFrameArea::OtherSolutionsRequested, this, &TZoneDialogLauncher::OtherSolutions);
  connect(page, &TFrameArea::ResultTableRequested, this, &TZoneDialogLauncher::ResultTable);
  connect(page, &TFrameArea::ProductInfoRequested, this, &TZoneDialogLauncher::ProductInfo);
  connect(page, &TFrameArea::DeflectionRequested, this, &TZoneDialogLauncher::Deflection);
  // Called after the four connections, so every command the page then offers already has a handler
  // here.
  page->SetDialogCommandsAvailable(true);
}

bool TZoneDialogLauncher::Imperial() const {
  return context_.Options == nullptr || context_.Options->ImperialUnits();
}

TPageContext TZoneDialogLauncher::PageContext() const {
  return {context_.Document, context_.Localization, context_.Options, context_.Data};
}

// Null for a missing area or deck; otherwise whatever the deck gives as its project.
TDiaProject* TZoneDialogLauncher::ProjectOf(TArea* area) const {
  if (area == nullptr || area->Deck() == nullptr) return nullptr;
  return area->Deck()->Project();
}

void TZoneDialogLauncher::OtherSolutions(TArea* area, int zoneIndex) {
  TDiaProject* project = ProjectOf(area);
  // An index outside 0 to ZoneCount() - 1 ends the request before Zones is called, and no dialog
  // opens.
  if (!project || zoneIndex < 0 || zoneIndex >= area->ZoneCount()) return;
  TZone& zone = area->Zones(zoneIndex);
  if (!CanChooseSolution(zone)) return;
  TFrmChooseSolutionDlg dialog(*context_.Localization, parent_);
  const int chosen =
      dialog.Execute(zone, project->DesignSettings().SidelapsBySpacing(), Imperial());
  // A negative index leaves the zone unchanged; only a chosen index reaches ChooseSolution, as one
  // page command.
  if (chosen < 0) return;
  RunPageCommand(PageContext(), [&] { ChooseSolution(zone, chosen); });
}

void TZoneDialogLauncher::ResultTable(TArea* area, int zoneIndex) {
  TDiaProject* project = ProjectOf(area);
  if (!project || zoneIndex < 0 || zoneIndex >= area->ZoneCount()) return;
  const TZone& zone = area->Zones(zoneIndex);
  if (!zone.HasSolution()) return;
  TFrmResultTableDlg dialog(*context_.Localization, *context_.Data, parent_);
  // Copied into locals so that the report callback captures values instead of this; the
  // localization and database they point to must still outlive the call.
  const TLocalization* localization = context_.Localization;
  TDataModMain* database = context_.Database;
  const QString programDir = context_.ProgramDir;
  const bool imperial = Imperial();
  const QString paper = context_.Options != nullptr ? context_.Options->Paper() : QString();
  dialog.ShowReport = [=](QWidget* parent, const TDiaProject& p, const TZone& z,
                          const TDiaTableGenerator& generator) {
    // A failure while building or showing the report is shown inside the callback, so it never
    // reaches the dialog's own handler below.
    try {
      TReportOptions options =
          ProgramReportOptions(*localization, imperial, false, database, programDir);
      options.Paper = ProgramPaper(paper, localization);
      ShowTableReport(parent, p, z, generator, options, localization);
    } catch (const std::exception& e) {
      ShowError(*localization, QString::fromUtf8(e.what()));
    }
  };
  try {
    dialog.Execute(*project, zone, imperial);
  } catch (const std::exception& e) {
    ShowError(*context_.Localization, QString::fromUtf8(e.what()));
  }
}

void TZoneDialogLauncher::ProductInfo(TArea* area, int zoneIndex) {
  if (!area) return;
  // Without a database the dialog gets an empty set of drawings; zoneIndex is passed on without
  // the range check the other requests make.
  TFrmProductInfo dialog(
      *context_.Localization,
      context_.Database ? DatabaseDrawings(*context_.Database) : TProductDrawings{}, parent_);
  dialog.Execute(*area, zoneIndex, Imperial());
}

void TZoneDialogLauncher::Deflection(TArea* area) {
  TDiaProject* project = ProjectOf(area);
  // Deflection needs the document as well as the project, because the dialog runs its edits on the
  // document.
  if (!project || !context_.Document || !CanCalculateDeflection(*area)) return;
  TFrmDeflectionCalcDlg dialog(*context_.Localization, parent_);
  dialog.RunCommand = PageCommandRunner(PageContext());
  // The edits of one opening are one step.
  TEditBatch batch(context_.Document);
  // The batch is created before Execute and destroyed when this method returns, so every command
  // run during the dialog falls inside it.
  dialog.Execute(*context_.Document, project->Deck().IndexOfArea(area), Imperial());
}

}  // namespace vzdia
