#pragma once

// The project notepad: a tool window over the Notes of the document's current project. It
// follows the document (a replaced project is shown at once, a change of the project shows
// the Notes again unless the user is typing) and stores the text when it loses the
// activation or closes, as one change of the project (one undo step), never on every
// keystroke. Escape and its Close button close it.

#include <QWidget>

class QPushButton;

namespace vzdia {

class TLocalization;
class TProjectDocument;
class TBxObservedObject;
class TTextBox;
struct TDocumentChange;

class TFrmProjectNotepad : public QWidget {
  Q_OBJECT

 public:
  // The localization and the document must outlive the window.
  TFrmProjectNotepad(TLocalization& localization, TProjectDocument& document,
                     QWidget* parent = nullptr);
  ~TFrmProjectNotepad() override;

  // Writes the editor's text to the project's Notes when it differs.
  void StoreNotes();

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowNotes();
  void OnDocumentChanged(const TDocumentChange& change);
  void OnLocalizationChanged(TBxObservedObject* sender);

  TLocalization& localization_;
  TProjectDocument& document_;
  TTextBox* editor_;
  QPushButton* close_;
};

}  // namespace vzdia
