#pragma once

// The base of the main window's fixed pages (Project, Design Settings, Deck): a page gets its
// dependencies in one context and follows the document, the localization and the options by
// itself. A model change schedules one refresh for the next turn of the event loop (the edits
// of one turn are shown once); a new project (New, Open, Undo, Redo) refreshes at once.

#include <QWidget>

#include "ui/PageContext.h"
#include "ui/ScheduledCall.h"

namespace vzdia {

class TBxObservedObject;
struct TDocumentChange;

class TPage : public QWidget {
  Q_OBJECT

 public:
  TPage(const TPageContext& context, QWidget* parent);
  ~TPage() override;

  // The captions and lists of the current language (then ApplyOptions).
  virtual void Localize() = 0;
  // Unit suffixes and lists of the unit system.
  virtual void ApplyOptions() = 0;
  // Shows the model's values; the page keeps none of its own.
  virtual void Refresh() = 0;

 protected:
  // Called by the derived page once its controls exist: localizes, refreshes, then follows the
  // document, the localization and the options.
  void Follow();
  // After New, Open, Undo, Redo, before the refresh.
  virtual void ProjectInstalled() {}

  TPageContext context_;

 private:
  void OnDocumentChanged(const TDocumentChange& change);
  void ScheduleRefresh();
  void LocalizationChanged(TBxObservedObject* sender);
  void OptionsChanged(TBxObservedObject* sender);
  TScheduledCall refresh_;
};

}  // namespace vzdia
