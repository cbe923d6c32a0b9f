#pragma once

// What every page and dialog of the main window shares: the open document, the texts, the
// options and the product data. All must outlive the pages.
//
// A page changes the model only through the app use cases or the document's commands, each
// change one step of the document's undo history (RunPageCommand); it refreshes itself from
// TProjectDocument::changed, and from the localization and the options when they change.

#include <QString>

#include <exception>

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

// Runs a change of the model as one step of the undo history; an error of the change is shown
// instead of thrown. Returns false after an error.
template <class F>
bool RunPageCommand(const TPageContext& context, F&& command) {
  try {
    TEditBatch batch(EditSessionOf(context));
    command();
    return true;
  } catch (const std::exception& e) {
    ShowCommandError(context, e);
    return false;
  }
}

}  // namespace vzdia
