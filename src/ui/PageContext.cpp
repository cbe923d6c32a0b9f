/*
 * Runs page changes as single undoable steps. RunPageCommand marks the document, then runs the
 * command and the test fault hook inside an edit batch. On a std::exception it rolls back to the
 * mark and reports the error, either now or on the next turn of the event loop. PageCommandRunner
 * wraps the same call for other windows.
 */
#include "ui/PageContext.h"

#include "data/Localization.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"

#include <QPointer>
#include <QTimer>

namespace vzdia {

TEditSession* EditSessionOf(const TPageContext& context) {
  return context.Document;
}

namespace {

std::function<void()>& CommandFault() {
  static std::function<void()> fault;
  return fault;
}

}  // namespace

std::function<void()> SetPageCommandFault(std::function<void()> fault) {
  std::swap(CommandFault(), fault);
  return fault;
}

bool RunPageCommand(const TPageContext& context, const std::function<void()>& command,
                    bool shownLater) {
  TProjectDocument* document = context.Document;
  const TProjectDocument::TCommandMark mark =
      document != nullptr ? document->BeginCommand() : TProjectDocument::TCommandMark{};
  try {
    // The batch lives inside the try, so it ends before the catch rolls the document back.
    TEditBatch batch(EditSessionOf(context));
    command();
    if (CommandFault()) CommandFault()();
    return true;
  } catch (const std::exception& e) {
    if (document != nullptr) document->RollBackCommand(mark);
    if (!shownLater) {
      ShowCommandError(context, e);
    } else {
      // The deferred call keeps a copy of the message and the localization pointer, not the
      // exception, which is gone once the handler returns.
      const QString message = QString::fromUtf8(e.what());
      const TLocalization* localization = context.Localization;
      QTimer::singleShot(0, [localization, message] { ShowError(*localization, message); });
    }
    return false;
  }
}

TCommandRunner PageCommandRunner(const TPageContext& context, bool shownLater) {
  return [context, shownLater](const std::function<void()>& command) {
    return RunPageCommand(context, command, shownLater);
  };
}

bool RunCommand(const TCommandRunner& runner, const std::function<void()>& command) {
  if (runner) return runner(command);
  command();
  return true;
}

void ShowCommandError(const TPageContext& context, const std::exception& error) {
  ShowError(*context.Localization, QString::fromUtf8(error.what()));
}

}  // namespace vzdia
