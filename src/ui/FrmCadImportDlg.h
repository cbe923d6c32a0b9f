#pragma once

// The CAD drawing import dialog: loads a DXF or DWG file as the background of the deck plan,
// replaces or removes it, and sets its scale in the plan's unit per drawing unit (inches in
// imperial, millimetres in SI; the model keeps inches). Nothing reaches the deck before OK.
//
// Import reads the chosen file on a worker thread (a DWG goes through the converter process,
// which may take seconds): meanwhile the dialog says that it is reading, its buttons wait, and
// it keeps painting. A drawing whose header names its unit ($INSUNITS) sets the scale to that
// unit; a drawing read only in part is shown with a warning. OK refuses a scale that would not
// draw the drawing (CadScaleRefusal) and otherwise changes the deck as one command of the
// document (RunPageCommand: one undo step, an error shown and the project left as it was):
// the chosen file's bytes as Import read them with the drawing read from them, or the drawing
// dropped when the preview was cleared, and the scale. Cancel changes nothing. The preview
// shows the drawing as the plan draws it (grey).

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "ui/PageContext.h"

namespace Ui {
class FrmCadImportDlg;
}
class QThread;

namespace vzdia {

class ICadImage;
class TCadReader;
struct TChosenCad;
class TDeck;

class TFrmCadImportDlg : public QDialog {
  Q_OBJECT

 public:
  // The context's document, texts and options and the reader (which must raise for files it
  // cannot read) must outlive the dialog.
  TFrmCadImportDlg(const TPageContext& context, const TCadReader& reader,
                   QWidget* parent = nullptr);
  ~TFrmCadImportDlg() override;

  // Captions, the deck's drawing in the preview, its scale in the editor, no chosen file.
  void Prepare();
  // Prepare, then modal; true when closed with OK.
  bool Execute();

  // The file dialog (.dxf / .dwg files that exist); an empty path when none was chosen.
  // Replaced by tests.
  std::function<QString()> ChooseFile;

  // The newly chosen file (empty when none) and the drawing the preview shows (none: empty).
  const QString& ChosenPath() const { return chosenPath_; }
  const ICadImage* Preview() const { return preview_; }
  // A chosen file is being read.
  bool Busy() const { return worker_ != nullptr; }

 public slots:
  // OK: the changes as one command; a refused scale or a failed change shows why and the
  // dialog stays open. Nothing while a file is read.
  void accept() override;
  // Cancel; nothing while a file is read.
  void reject() override;

 private:
  struct TReading;
  void ImportClicked();
  void ReadFinished();
  void ClearClicked();
  void ShowPreview();
  void SetBusy(bool busy);
  void ShowNote(const QString& note);
  void ShowScale(double inchesPerUnit);
  bool Imperial() const;
  TDeck& Deck() const;

  TPageContext context_;
  const TCadReader& reader_;
  std::unique_ptr<Ui::FrmCadImportDlg> ui_;
  QString chosenPath_;
  double exactScale_ = 0;  // the scale the editor shows, in inches per unit with all its digits
  double shownScale_ = 0;  // as the editor showed it (display unit)
  std::unique_ptr<TChosenCad> loaded_;  // the chosen file's bytes and drawing
  const ICadImage* preview_ = nullptr;  // loaded_, the deck's drawing, or none
  QThread* worker_ = nullptr;           // reading a chosen file
  std::shared_ptr<TReading> reading_;   // what the worker reads and found
};

}  // namespace vzdia
