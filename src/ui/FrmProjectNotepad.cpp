/*
 * A tool window that edits the Notes of the document's project. The constructor builds the editor
 * and the Close button, subscribes to document and localization changes, then sets the texts and
 * loads the notes. The editor document's modified flag ties the parts together. ShowNotes clears
 * it after loading, typing sets it, and StoreNotes writes only while it is set. OnDocumentChanged
 * reloads on a model change only while the flag is clear, so text the user is still typing is not
 * overwritten. Losing the activation and hiding both call StoreNotes.
 */
#include "ui/FrmProjectNotepad.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ProjectUseCases.h"
#include "data/Localization.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"
#include "ui/TextBox.h"

namespace vzdia {

TFrmProjectNotepad::TFrmProjectNotepad(TLocalization& localization, TProjectDocument& document,
                                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      localization_(localization),
      document_(document) {
  setObjectName(QStringLiteral("FrmProjectNotepad"));
  editor_ = new TTextBox(this);
  editor_->setObjectName(QStringLiteral("TntMemoNotes"));
  editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("TntBtnClose"));
  close_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 0, 6, 6);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_, 1);
  layout->addLayout(buttons);
  resize(420, 320);

  connect(&document_, &TProjectDocument::changed, this, &TFrmProjectNotepad::OnDocumentChanged);
  // The observer is removed in the destructor, so the localization never calls into a destroyed
  // window.
  localization_.AddObserver(this,
                            BindObserverEvent<&TFrmProjectNotepad::OnLocalizationChanged>(this));
  // Called directly once so the title and button get their texts before the first language change;
  // the handler ignores the sender.
  OnLocalizationChanged(nullptr);
  ShowNotes();
}

TFrmProjectNotepad::~TFrmProjectNotepad() {
  localization_.RemoveObservers(this);
}

void TFrmProjectNotepad::OnLocalizationChanged(TBxObservedObject*) {
  setWindowTitle(localization_.GetText("G_ProjNoteWnd_FrmTitle"));
  close_->setText(localization_.GetText("G_Dlg_Btn_Close"));
}

void TFrmProjectNotepad::ShowNotes() {
  const QString notes = QString::fromStdString(document_.Project().Text(TDiaProject::Field::Notes));
  // The editor is reset only when the text differs, so an unchanged reload keeps the cursor and
  // the undo history.
  if (editor_->toPlainText() != notes) editor_->setPlainText(notes);
  // Cleared in every case, so the loaded text counts as stored.
  editor_->document()->setModified(false);
}

void TFrmProjectNotepad::OnDocumentChanged(const TDocumentChange& change) {
  switch (change.What) {
    case TDocumentChange::Kind::ProjectReplaced:
      ShowNotes();
      break;
    case TDocumentChange::Kind::ModelChanged:
      // A model change while the flag is set keeps the user's unstored text in the editor.
      if (!editor_->document()->isModified()) ShowNotes();
      break;
    case TDocumentChange::Kind::StateChanged:
      break;
  }
}

void TFrmProjectNotepad::StoreNotes() {
  if (!editor_->document()->isModified()) return;
  // The flag is cleared before the command. If the command then signals ModelChanged, ShowNotes
  // runs, finds the same text and leaves the editor as it is.
  editor_->document()->setModified(false);
  const std::string notes = editor_->toPlainText().toStdString();
  // The whole Notes text is written as one project command, once for each store rather than once
  // for each keystroke.
  RunPageCommand({&document_, &localization_, nullptr, nullptr}, [&] {
    SetProjectText(document_.Project(), TProjectTextOwner::Project,
                   static_cast<int>(TDiaProject::Field::Notes), notes);
  });
}

void TFrmProjectNotepad::changeEvent(QEvent* event) {
  // An activation change while the window is no longer active means it has just lost the
  // activation.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) StoreNotes();
  QWidget::changeEvent(event);
}

void TFrmProjectNotepad::hideEvent(QHideEvent* event) {
  // Close and Escape hide the window, so both paths store the notes here.
  StoreNotes();
  QWidget::hideEvent(event);
}

void TFrmProjectNotepad::keyPressEvent(QKeyEvent* event) {
  // Only Escape without modifiers closes the window; other keys go to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vzdia
