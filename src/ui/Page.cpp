/*
 * Wires a page to its document, localization and options. Follow localizes and refreshes once,
 * then subscribes. Model changes are merged into one scheduled refresh, while a replaced project
 * runs ProjectInstalled and refreshes at once.
 */
#include "ui/Page.h"

#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/ProjectDocument.h"

namespace vzdia {

TPage::TPage(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), refresh_(this, [this] { Refresh(); }) {}

// Unregisters from the localization and the options, which keep a callback bound to this page
// until then.
TPage::~TPage() {
  context_.Localization->RemoveObservers(this);
  context_.Options->RemoveObservers(this);
}

void TPage::Follow() {
  Localize();
  Refresh();
  connect(context_.Document, &TProjectDocument::changed, this, &TPage::OnDocumentChanged);
  context_.Localization->AddObserver(this, BindObserverEvent<&TPage::LocalizationChanged>(this));
  context_.Options->AddObserver(this, BindObserverEvent<&TPage::OptionsChanged>(this));
}

void TPage::OnDocumentChanged(const TDocumentChange& change) {
  switch (change.What) {
    case TDocumentChange::Kind::ModelChanged:
      ScheduleRefresh();
      break;
    case TDocumentChange::Kind::ProjectReplaced:
      ProjectInstalled();
      Refresh();
      break;
    // A state change alters no model value, so nothing is redrawn.
    case TDocumentChange::Kind::StateChanged:
      break;
  }
}

void TPage::ScheduleRefresh() {
  refresh_.Schedule();
}

void TPage::LocalizationChanged(TBxObservedObject*) {
  Localize();
  Refresh();
}

void TPage::OptionsChanged(TBxObservedObject*) {
  ApplyOptions();
  Refresh();
}

}  // namespace vzdia
