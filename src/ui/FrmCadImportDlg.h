#pragma once

// The CAD drawing import dialog: loads a DXF or DWG file as the background of the deck plan,
// replaces or removes it, and sets its scale in inches per drawing unit. Nothing reaches the
// deck before OK; OK changes the deck in one batch of the edit session (one notification, one
// undo step): the chosen file's bytes as Import read them go to the deck with the drawing
// read from them (neither read nor parsed again), or the drawing is dropped when the preview
// was cleared, and the scale stored, at least 0.01. Cancel changes nothing. The preview
// shows the drawing as the plan draws it (grey).

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class FrmCadImportDlg;
}
class TEditSession;

namespace vzdia {

class ICadImage;
class TCadReader;
struct TChosenCad;
class TDeck;
class TLocalizationManager;

class TFrmCadImportDlg : public QDialog {
  Q_OBJECT

 public:
  // The localization and the reader (which must raise for files it cannot read) must outlive
  // the dialog.
  TFrmCadImportDlg(const TLocalizationManager& localization, const TCadReader& reader,
                   QWidget* parent = nullptr);
  ~TFrmCadImportDlg() override;

  // Captions, the deck's drawing in the preview, its scale in the editor, no chosen file.
  // The deck and the session must outlive the dialog's use.
  void Prepare(TDeck& deck, TEditSession* session);
  // Prepare, then modal; true when closed with OK.
  bool Execute(TDeck& deck, TEditSession* session);

  // The file dialog (.dxf / .dwg files that exist); an empty path when none was chosen.
  // Replaced by tests.
  std::function<QString()> ChooseFile;
  // Shows an error (error, OK); replaced by tests.
  std::function<void(const QString& message)> ShowMessage;

  // The newly chosen file (empty when none) and the drawing the preview shows (none: empty).
  const QString& ChosenPath() const { return chosenPath_; }
  const ICadImage* Preview() const { return preview_; }

 public slots:
  // OK: the changes in one batch; when loading fails, the message and the dialog stays open.
  void accept() override;

 private:
  void ImportClicked();
  void ClearClicked();
  void ShowPreview();

  const TLocalizationManager& localization_;
  const TCadReader& reader_;
  std::unique_ptr<Ui::FrmCadImportDlg> ui_;
  TDeck* deck_ = nullptr;
  TEditSession* session_ = nullptr;
  QString chosenPath_;
  double shownScale_ = 0;               // the deck's scale as the editor showed it
  std::unique_ptr<TChosenCad> loaded_;  // the chosen file's bytes and drawing
  const ICadImage* preview_ = nullptr;  // loaded_, the deck's drawing, or none
};

}  // namespace vzdia
