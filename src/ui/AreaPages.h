#pragma once

// The area tabs of the main window's page control: one tab "AreaPageHost<i>" per area of the
// document's deck, after the fixed pages, holding the area page "FrameArea<i>" (TFrameArea).
// A tab and its page are created when first needed and reused; tabs beyond the deck's areas
// are hidden and their pages bound to no area. Pages are never destroyed while the window lives.
//
// The tabs follow the document by themselves: a replaced project rebinds them (while the
// previous project still exists), a change of the deck or of its number of areas at once (a
// page is never left bound to an area that is gone), and a new language recaptions them.

#include <QList>
#include <QObject>

#include <vector>

#include "ui/PageContext.h"

class QTabWidget;
class QWidget;

namespace vzdia {

class TArea;
class TBxObservedObject;
class TFrameArea;
struct TDocumentChange;

class TAreaPages : public QObject {
  Q_OBJECT

 public:
  // The tabs are appended to `tabs`, which must outlive this object.
  TAreaPages(QTabWidget& tabs, const TPageContext& context, QObject* parent = nullptr);
  ~TAreaPages() override;

  // Shows the tab of every area of the deck, captioned and bound to its area, and hides the
  // others.
  void Refresh();
  // The areas (deck indexes) are about to be deleted: their tabs are hidden and their pages
  // let go of them; Refresh binds the pages to the remaining areas afterwards.
  void Hide(const QList<int>& indexes);
  // The number of areas whose tabs are shown.
  int ShownCount() const { return shown_; }
  // The page of area tab i (nullptr before the tab was first needed).
  TFrameArea* Page(int index) const;

 signals:
  // A page was created (once per tab); its zone dialog commands are disabled until the window
  // that opens them makes them available.
  void PageCreated(vzdia::TFrameArea* page);

 private:
  void OnDocumentChanged(const TDocumentChange& change);
  void LocalizationChanged(TBxObservedObject* sender);
  QWidget* Host(int index);
  void Bind(int index, TArea* area);

  QTabWidget& tabs_;
  TPageContext context_;
  std::vector<QWidget*> hosts_;
  std::vector<TFrameArea*> pages_;
  int shown_ = 0;
};

}  // namespace vzdia
