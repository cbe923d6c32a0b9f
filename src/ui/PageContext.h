#pragma once

// What every page and dialog of the main window shares: the open document, the texts, the
// options and the product data. All must outlive the pages.
//
// A page changes the model only through the app use cases or the document's commands, each
// change one step of the document's undo history (RunPageCommand); it refreshes itself from
// TProjectDocument::changed, and from the localization and the options when they change.

#include <QString>

#include <exception>
#include <functional>

#include "ui/EditSession.h"

namespace vzdia {

class TProjectDocument;
class TLocalization;
class TAppOptions;
class IDesignData;

struct TPageContext {
  TProjectDocument* Document = nullptr;
  TLocalization* Localization = nullptr;
  TAppOptions* Options = nullptr;
  const IDesignData* Data = nullptr;
};

// The document as the edit session of batches (none without a document).
TEditSession* EditSessionOf(const TPageContext& context);
// Shows the error of a failed change (error, OK).
void ShowCommandError(const TPageContext& context, const std::exception& error);

// Runs a change of the model as one step of the undo history. An error of the change leaves the
// project as it was before the command (TProjectDocument::RollBackCommand) and is shown instead
// of thrown (ShowCommandError, or at the next turn of the event loop when shownLater: a grid
// commits inside its editor's close). Returns false after an error.
bool RunPageCommand(const TPageContext& context, const std::function<void()>& command,
                    bool shownLater = false);

// How a window that is not a page runs its changes: RunPageCommand of the page or launcher that
// opened it (PageCommandRunner). RunCommand runs the change through the runner, or directly
// when none is set (a window tested alone).
using TCommandRunner = std::function<bool(const std::function<void()>&)>;
TCommandRunner PageCommandRunner(const TPageContext& context, bool shownLater = false);
bool RunCommand(const TCommandRunner& runner, const std::function<void()>& command);

// For tests: called inside every page command after its change; what it throws fails the
// command. Returns the previous one; an empty function ends it.
std::function<void()> SetPageCommandFault(std::function<void()> fault);

}  // namespace vzdia
