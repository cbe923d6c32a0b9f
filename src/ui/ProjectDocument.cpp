#include "ui/ProjectDocument.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

#include "model/Deck.h"
#include "model/DiaProject.h"
#include "model/ProjectFile.h"

namespace vzdia {

namespace {

[[maybe_unused]] bool OnGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application == nullptr || QThread::currentThread() == application->thread();
}

}  // namespace

// One committed change: the project file's bytes before and after it.
class TProjectDocument::TSnapshotCommand : public QUndoCommand {
 public:
  TSnapshotCommand(TProjectDocument& document, TBytes before, TBytes after)
      : document_(document), before_(std::move(before)), after_(std::move(after)) {}

  void undo() override { document_.Install(before_); }
  void redo() override {
    // The first redo is the change itself, already in the model.
    if (first_) {
      first_ = false;
      return;
    }
    document_.Install(after_);
  }

 private:
  TProjectDocument& document_;
  TBytes before_;
  TBytes after_;
  bool first_ = true;
};

TProjectDocument::TProjectDocument(const IProductCatalog& catalog, const ICadReader* cadReader,
                                   QObject* parent)
    : QObject(parent),
      catalog_(catalog),
      cadReader_(cadReader),
      project_(std::make_unique<TDiaProject>()),
      stack_(std::make_unique<QUndoStack>()) {
  qRegisterMetaType<TDocumentChange>();
  stack_->setUndoLimit(kUndoLimit);
  connect(stack_.get(), &QUndoStack::cleanChanged, this, [this] { EmitState(); });
  connect(stack_.get(), &QUndoStack::canUndoChanged, this, [this] { EmitState(); });
  connect(stack_.get(), &QUndoStack::canRedoChanged, this, [this] { EmitState(); });
  current_ = std::make_shared<const std::vector<std::uint8_t>>(SaveProjectToBytes(*project_));
  Observe();
}

TProjectDocument::~TProjectDocument() {
  // The commands refer to this document; clear them, unheard, before the members go.
  stack_->disconnect(this);
  disconnect(this, nullptr, nullptr, nullptr);
  stack_->clear();
  if (project_) project_->RemoveObservers(this);
}

bool TProjectDocument::IsModified() const {
  return pending_ || modifiedWithoutStep_ || !stack_->isClean();
}

void TProjectDocument::Observe() {
  // A new project's deck, too, turns an imported drawing into a picture.
  if (cadReader_ != nullptr) project_->Deck().SetCadReader(cadReader_);
  project_->AddObserver(this, BindObserverEvent<&TProjectDocument::OnModelChanged>(this));
}

void TProjectDocument::Replace(std::unique_ptr<TDiaProject> project, const QString& fileName,
                               bool modified) {
  if (!project) return;
  project_->RemoveObservers(this);
  // The old project goes after the new one is installed: pages still bound to it are rebound
  // by projectReplaced.
  std::unique_ptr<TDiaProject> previous = std::move(project_);
  project_ = std::move(project);
  fileName_ = fileName;
  pending_ = false;
  scheduled_ = false;
  batchDepth_ = 0;
  stack_->clear();
  stack_->setClean();
  current_ = std::make_shared<const std::vector<std::uint8_t>>(SaveProjectToBytes(*project_));
  modifiedWithoutStep_ = modified;
  Observe();
  emit projectReplaced(project_.get());
  emit changed({TDocumentChange::Kind::ProjectReplaced, project_.get()});
  previous.reset();
  EmitState();
}

void TProjectDocument::SaveTo(const QString& path) {
  CommitPendingChanges();
  SaveProject(*project_, path.toStdString());
  fileName_ = path;
  modifiedWithoutStep_ = false;
  stack_->setClean();
  EmitState();
}

std::vector<std::uint8_t> TProjectDocument::Snapshot() const {
  return SaveProjectToBytes(*project_);
}

bool TProjectDocument::CanUndo() const {
  return stack_->canUndo() || pending_;
}

bool TProjectDocument::CanRedo() const {
  return stack_->canRedo() && !pending_;
}

void TProjectDocument::Undo() {
  CommitPendingChanges();
  if (stack_->canUndo()) stack_->undo();
}

void TProjectDocument::Redo() {
  CommitPendingChanges();
  if (stack_->canRedo()) stack_->redo();
}

void TProjectDocument::CommitPendingChanges() {
  if (pending_ && batchDepth_ == 0) TakeSnapshot();
}

TProjectDocument::TCommandMark TProjectDocument::BeginCommand() {
  CommitPendingChanges();
  // Inside a batch the state may hold changes no snapshot has yet.
  const bool snapshotted = batchDepth_ == 0 && !pending_;
  return {snapshotted
              ? current_
              : std::make_shared<const std::vector<std::uint8_t>>(SaveProjectToBytes(*project_)),
          changes_};
}

void TProjectDocument::RollBackCommand(const TCommandMark& mark) {
  if (changes_ == mark.Changes || !mark.Before) return;
  const TBytes last = current_;
  Install(mark.Before);
  // The last snapshot stays the base of the next step; outside a batch the state is that
  // snapshot again.
  current_ = last;
  if (batchDepth_ == 0) pending_ = *mark.Before != *current_;
  EmitState();
}

void TProjectDocument::BeginBatch() {
  Q_ASSERT_X(OnGuiThread(), "BeginBatch", "the project is changed on the GUI thread only");
  ++batchDepth_;
}

void TProjectDocument::EndBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0 && pending_) ScheduleSnapshot();
}

void TProjectDocument::OnModelChanged(TBxObservedObject* sender) {
  // Long work runs on a worker with its own copy of the project: a change arriving from
  // another thread is a fault, found here in debug builds.
  Q_ASSERT_X(OnGuiThread(), "OnModelChanged", "the project is changed on the GUI thread only");
  if (installing_) return;
  ++changes_;
  const bool wasModified = IsModified();
  pending_ = true;
  emit changed({TDocumentChange::Kind::ModelChanged, sender});
  if (batchDepth_ == 0) ScheduleSnapshot();
  if (!wasModified) EmitState();
}

void TProjectDocument::ScheduleSnapshot() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    if (pending_ && batchDepth_ == 0) TakeSnapshot();
  });
}

void TProjectDocument::TakeSnapshot() {
  pending_ = false;
  TBytes after = std::make_shared<const std::vector<std::uint8_t>>(SaveProjectToBytes(*project_));
  if (*after == *current_) {
    // Notified, but nothing that the file keeps changed.
    EmitState();
    return;
  }
  TBytes before = std::move(current_);
  current_ = after;
  stack_->push(new TSnapshotCommand(*this, std::move(before), std::move(after)));
  EmitState();
}

namespace {

// Reads drawings for a snapshot being installed: the drawing of the project it replaces is
// taken over when the bytes are the same (undo and redo of a step that did not touch the
// drawing need not parse it again), any other with the document's reader. What is not taken
// goes back to the old project.
class TReusingCadReader final : public ICadReader {
 public:
  TReusingCadReader(const ICadReader* reader, TDeck& previous)
      : reader_(reader), previous_(previous), kept_(previous.TakeCadDrawing()) {}
  ~TReusingCadReader() override {
    if (kept_) previous_.RestoreCadDrawing(std::move(kept_));
  }
  TReusingCadReader(const TReusingCadReader&) = delete;
  TReusingCadReader& operator=(const TReusingCadReader&) = delete;

  std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data,
                                  TCadKind kind) const override {
    if (kept_ && kind == previous_.CadKind() && std::ranges::equal(data, previous_.CadData()))
      return std::move(kept_);
    return reader_ != nullptr ? reader_->Read(data, kind) : nullptr;
  }

 private:
  const ICadReader* reader_;
  TDeck& previous_;
  mutable std::unique_ptr<ICadImage> kept_;
};

}  // namespace

void TProjectDocument::Install(const TBytes& bytes) {
  TOpenedProject opened;
  {
    const TReusingCadReader reader(cadReader_, project_->Deck());
    opened = OpenProjectFromBytes(*bytes, catalog_, &reader);
  }
  if (!opened.Project) return;
  opened.Project->Deck().SetCadReader(cadReader_);
  installing_ = true;
  project_->RemoveObservers(this);
  std::unique_ptr<TDiaProject> previous = std::move(project_);
  project_ = std::move(opened.Project);
  current_ = bytes;
  Observe();
  installing_ = false;
  emit projectReplaced(project_.get());
  emit changed({TDocumentChange::Kind::ProjectReplaced, project_.get()});
  previous.reset();
}

void TProjectDocument::EmitState() {
  const bool modified = IsModified();
  emit changed({TDocumentChange::Kind::StateChanged, nullptr});
  if (modified != lastModified_) {
    lastModified_ = modified;
    emit modifiedChanged(modified);
  }
}

}  // namespace vzdia
