#pragma once

// What a page or dialog needs of the open project's document besides the model itself.
//
// The document takes one undo snapshot after every change made through the model's setters
// (changes made in one turn of the event loop are one step). Work that spans several turns of
// the event loop (an optimization run with its progress window, a drag, a dialog applying
// several edits) opens a batch so that it becomes a single undo step.
class TEditSession {
 public:
  virtual ~TEditSession() = default;

  // Batches nest; the snapshot is taken when the outermost batch ends.
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
};

// Opens a batch for the lifetime of the object; a null session does nothing.
class TEditBatch {
 public:
  explicit TEditBatch(TEditSession* session) : session_(session) {
    if (session_ != nullptr) session_->BeginBatch();
  }
  ~TEditBatch() {
    if (session_ != nullptr) session_->EndBatch();
  }
  TEditBatch(const TEditBatch&) = delete;
  TEditBatch& operator=(const TEditBatch&) = delete;

 private:
  TEditSession* session_;
};
