#include "ui/PageContext.h"

#include "data/Localization.h"
#include "ui/LocMessageForm.h"
#include "ui/ProjectDocument.h"

namespace vzdia {

TEditSession* EditSessionOf(const TPageContext& context) {
  return context.Document;
}

void ShowCommandError(const TPageContext& context, const std::exception& error) {
  LocMessageDlg(*context.Localization, QString::fromUtf8(error.what()), TMsgDlgType::Error, 0,
                {TMsgDlgBtn::OK});
}

}  // namespace vzdia
