/*
 * Keeps one tab per deck area in the shared tab widget: Host creates the tab hosts in order as
 * they are first needed, Bind creates a TFrameArea inside a host and points it at an area or at
 * none, and Refresh walks the deck to caption, show and bind each tab. Refresh runs on a replaced
 * project, on a new language, and on model changes that concern the deck. shown_ remembers the
 * area count of the last Refresh, so a count change sent by any object is noticed.
 */
#include "ui/AreaPages.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "data/Localization.h"
#include "ui/FrameArea.h"
#include "ui/MainWindowState.h"
#include "ui/ProjectDocument.h"

namespace vzdia {

TAreaPages::TAreaPages(QTabWidget& tabs, const TPageContext& context, QObject* parent)
    : QObject(parent), tabs_(tabs), context_(context) {
  connect(context_.Document, &TProjectDocument::projectReplaced, this, [this] { Refresh(); });
  connect(context_.Document, &TProjectDocument::changed, this, &TAreaPages::OnDocumentChanged);
  context_.Localization->AddObserver(this,
                                     BindObserverEvent<&TAreaPages::LocalizationChanged>(this));
}

TAreaPages::~TAreaPages() {
  context_.Localization->RemoveObservers(this);
}

void TAreaPages::OnDocumentChanged(const TDocumentChange& change) {
  // Only model changes matter: one sent by the deck itself, or one after which the count differs
  // from shown_ (3 shown, deck now holds 2), refreshes the tabs; an edit inside one area leaves
  // them as they are.
  if (change.What != TDocumentChange::Kind::ModelChanged) return;
  const TDeck& deck = context_.Document->Project().Deck();
  if (change.Sender == &deck || deck.AreaCount() != shown_) Refresh();
}

void TAreaPages::LocalizationChanged(TBxObservedObject*) {
  Refresh();
}

void TAreaPages::Refresh() {
  TDeck& deck = context_.Document->Project().Deck();
  const int count = deck.AreaCount();
  for (int i = 0; i < count; ++i) {
    // Host creates any missing host first, so indexOf always finds the tab of an area index below
    // count.
    const int tab = tabs_.indexOf(Host(i));
    tabs_.setTabText(tab, AreaPageCaption(*context_.Localization, i));
    tabs_.setTabVisible(tab, true);
    Bind(i, &deck.Areas(i));
  }
  // Hosts past count remain from an earlier, larger deck.
  for (int i = count; i < static_cast<int>(hosts_.size()); ++i) {
    tabs_.setTabVisible(tabs_.indexOf(hosts_[i]), false);
    Bind(i, nullptr);
  }
  shown_ = count;
}

void TAreaPages::Hide(const QList<int>& indexes) {
  for (const int index : indexes) {
    if (index < 0 || index >= static_cast<int>(hosts_.size())) continue;
    tabs_.setTabVisible(tabs_.indexOf(hosts_[index]), false);
    Bind(index, nullptr);
  }
}

TFrameArea* TAreaPages::Page(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[index];
}

QWidget* TAreaPages::Host(int index) {
  // Hosts are appended one at a time, so hosts_[i] is always the i-th created host and the size
  // before the append gives its name's index.
  while (static_cast<int>(hosts_.size()) <= index) {
    auto* host = new QWidget(&tabs_);
    host->setObjectName(QStringLiteral("AreaPageHost%1").arg(hosts_.size()));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_.addTab(host, QString());
    hosts_.push_back(host);
  }
  return hosts_[index];
}

void TAreaPages::Bind(int index, TArea* area) {
  if (static_cast<int>(pages_.size()) <= index) pages_.resize(index + 1, nullptr);
  TFrameArea*& page = pages_[index];
  if (page == nullptr) {
    // No page is created only to be bound to nothing.
    if (area == nullptr) return;
    QWidget* host = Host(index);
    page = new TFrameArea(context_, host);
    page->setObjectName(QStringLiteral("FrameArea%1").arg(index));
    page->SetDialogCommandsAvailable(false);
    host->layout()->addWidget(page);
    emit PageCreated(page);
  }
  TDiaProject* project = area != nullptr ? &context_.Document->Project() : nullptr;
  // Rebinding is skipped when the page already shows this project and area.
  if (page->Project() == project && page->Area() == area) return;
  page->BindArea(project, area != nullptr ? project->Deck().IndexOfArea(area) : -1);
}

}  // namespace vzdia
