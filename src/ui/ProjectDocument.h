#pragma once

// The open project of the main window: owns the current TDiaProject, its file name, the undo
// stack and the modified flag. The only object that replaces the project.
//
// Every model notification of the project is passed on as `changed` (kind ModelChanged,
// sender = the changed model object) and schedules ONE snapshot (the project file's bytes) for
// the next turn of the event loop, unless a batch is open (TEditSession): the snapshot is then
// taken when the outermost batch ends. A snapshot that differs from the last one becomes one
// undo step (at most 100 are kept). Undo and Redo install a snapshot as Open would: the project
// object is replaced, `projectReplaced` and `changed` (kind ProjectReplaced) are emitted, and
// every page must rebind to Project(). Pointers into the old project are invalid afterwards.
//
// The modified flag is set by a change notification at once and then follows the undo stack's
// clean state (a notification that changes nothing the file keeps leaves no step and no flag):
// it clears on Replace (New, Open) and Save, and again when undo or redo comes back to the
// saved state. Consecutive steps share their snapshots, so 100 steps keep 101 of them.
//
// Pages and dialogs receive the document as `TEditSession*` for batches; they change the model
// through its setters or the app use cases and never call Undo/Redo themselves.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/DiaProject.h"
#include "ui/EditSession.h"

class QUndoStack;

namespace vzdia {

class IProductCatalog;
class ICadReader;

struct TDocumentChange {
  enum class Kind {
    ModelChanged,     // a model object changed (Sender)
    ProjectReplaced,  // New, Open, Undo, Redo, recovery: rebind to Project()
    StateChanged,     // file name, modified flag or undo/redo availability
  };
  Kind What = Kind::ModelChanged;
  TBxObservedObject* Sender = nullptr;
};

class TProjectDocument : public QObject, public TEditSession {
  Q_OBJECT

 public:
  static constexpr int kUndoLimit = 100;

  // The catalog (and CAD reader, when given) resolve the project files' references; both must
  // outlive the document. Starts with an empty project.
  explicit TProjectDocument(const IProductCatalog& catalog, const ICadReader* cadReader = nullptr,
                            QObject* parent = nullptr);
  ~TProjectDocument() override;

  TDiaProject& Project() { return *project_; }
  const TDiaProject& Project() const { return *project_; }
  // Empty for a project that was never saved.
  const QString& FileName() const { return fileName_; }
  bool IsModified() const;

  // New and Open: the project replaces the current one, the undo history is cleared and the
  // document is unmodified (or modified, for a project restored from a recovery copy).
  void Replace(std::unique_ptr<TDiaProject> project, const QString& fileName,
               bool modified = false);
  // Writes the project atomically (throws what SaveProject throws; nothing changes then); on
  // success the file name becomes the path and the document is unmodified.
  void SaveTo(const QString& path);
  // The project file's bytes of the current state.
  std::vector<std::uint8_t> Snapshot() const;

  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();
  QUndoStack* UndoStack() const { return stack_.get(); }

  // Takes a pending snapshot at once (before a save or a recovery copy).
  void CommitPendingChanges();

  // One command of a window (RunPageCommand). BeginCommand puts the changes made before it into
  // their own undo step and marks the state the command starts from; RollBackCommand after a
  // failed command puts the project back into that state, replaced as Undo replaces it when the
  // command changed anything (the undo history stays as it was), else untouched.
  struct TCommandMark {
    std::shared_ptr<const std::vector<std::uint8_t>> Before;
    std::uint64_t Changes = 0;
  };
  TCommandMark BeginCommand();
  void RollBackCommand(const TCommandMark& mark);

  // TEditSession
  void BeginBatch() override;
  void EndBatch() override;

 signals:
  void changed(const vzdia::TDocumentChange& change);
  void projectReplaced(vzdia::TDiaProject* project);
  void modifiedChanged(bool modified);

 private:
  class TSnapshotCommand;
  void Observe();
  void OnModelChanged(TBxObservedObject* sender);
  void ScheduleSnapshot();
  void TakeSnapshot();
  using TBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  void Install(const TBytes& bytes);
  void EmitState();

  const IProductCatalog& catalog_;
  const ICadReader* cadReader_;
  std::unique_ptr<TDiaProject> project_;
  QString fileName_;
  std::unique_ptr<QUndoStack> stack_;
  TBytes current_;        // bytes of the last snapshot
  bool pending_ = false;  // a change not yet in a snapshot
  bool scheduled_ = false;
  bool installing_ = false;
  bool modifiedWithoutStep_ = false;  // restored from a recovery copy
  bool lastModified_ = false;
  int batchDepth_ = 0;
  std::uint64_t changes_ = 0;  // model notifications heard
};

}  // namespace vzdia

Q_DECLARE_METATYPE(vzdia::TDocumentChange)
