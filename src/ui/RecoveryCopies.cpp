#include "ui/RecoveryCopies.h"

#include <QFileInfo>
#include <QTimer>

#include <exception>
#include <vector>

#include "app/ProjectDates.h"
#include "data/Localization.h"
#include "model/ProjectFile.h"
#include "ui/Prompts.h"
#include "ui/ProjectDocument.h"
#include "ui/RecoveryStore.h"
#include "ui/WorkerWait.h"

namespace vzdia {
namespace {

constexpr int kRecoveryIntervalMs = 2 * 60 * 1000;

}  // namespace

TRecoveryCopies::TRecoveryCopies(TProjectDocument& document, const TLocalization& localization,
                                 const IProductCatalog& catalog, const ICadReader* cadReader,
                                 const QString& folder, QObject* parent)
    : QObject(parent),
      document_(document),
      localization_(localization),
      catalog_(catalog),
      cadReader_(cadReader),
      store_(std::make_unique<TRecoveryStore>(folder)),
      timer_(new QTimer(this)) {
  timer_->setInterval(kRecoveryIntervalMs);
  connect(timer_, &QTimer::timeout, this, &TRecoveryCopies::Write);
  connect(&document_, &TProjectDocument::modifiedChanged, this, [this](bool modified) {
    if (modified) {
      if (!timer_->isActive()) timer_->start();
    } else {
      timer_->stop();
      store_->Remove();
    }
  });
}

TRecoveryCopies::~TRecoveryCopies() = default;

void TRecoveryCopies::Offer() {
  if (!store_->Enabled()) return;
  const std::vector<TRecoveryStore::TCopy> copies = store_->FindOrphans();
  if (copies.empty()) return;
  const TRecoveryStore::TCopy& copy = copies.front();
  const QString written = QString::fromStdString(DateTimeText(copy.Written.toSecsSinceEpoch()));
  const QString name =
      copy.OriginalFile.isEmpty() ? QStringLiteral("-") : QFileInfo(copy.OriginalFile).fileName();
  const QString message = localization_.GetText("G_Msg_RestoreRecovery").arg(name, written);
  const int answer = AskMessage(localization_, message, TMsgDlgType::Confirmation,
                                {TMsgDlgBtn::Yes, TMsgDlgBtn::No});
  if (answer == ModalResult(TMsgDlgBtn::Yes)) {
    try {
      // The copy is read here; the worker builds the project from its bytes (converting a DWG
      // background may take seconds) and touches nothing else.
      const std::vector<std::uint8_t> bytes = store_->Read(copy);
      TOpenedProject restored =
          RunOnWorkerFor(nullptr, localization_.GetText("G_Msg_RestoringRecovery"),
                         [&] { return OpenProjectFromBytes(bytes, catalog_, cadReader_); });
      if (restored.Project) {
        document_.Replace(std::move(restored.Project), copy.OriginalFile, true);
        Write();
      }
    } catch (const std::exception& e) {
      ShowError(localization_, localization_.GetText("G_Msg_OpenProjError") + QStringLiteral(" (") +
                                   QString::fromUtf8(e.what()) + QLatin1Char(')'));
      return;
    }
  }
  // Only the copy offered goes; copies of other programs that ended are offered at later
  // starts, one project at a time.
  store_->Discard(copy);
}

bool TRecoveryCopies::Write() {
  if (!document_.IsModified() || !store_->Enabled()) return false;
  document_.CommitPendingChanges();
  try {
    store_->Write(document_.Snapshot(), document_.FileName());
    return true;
  } catch (const std::exception&) {
    // A recovery copy that cannot be written must not interrupt the user's work; the next
    // interval tries again.
    return false;
  }
}

void TRecoveryCopies::SetInterval(int milliseconds) {
  timer_->setInterval(milliseconds);
}

void TRecoveryCopies::Remove() {
  timer_->stop();
  store_->Remove();
}

}  // namespace vzdia
