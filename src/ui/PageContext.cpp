#include "ui/PageContext.h"

#include "data/Localization.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"

namespace vzdia {

TEditSession* EditSessionOf(const TPageContext& context) {
  return context.Document;
}

void ShowCommandError(const TPageContext& context, const std::exception& error) {
  ShowError(*context.Localization, QString::fromUtf8(error.what()));
}

}  // namespace vzdia
