#pragma once

// The localized message box: caption and button texts come from the localization, the
// rules (buttons, modal results, default and Escape buttons, copied text) from
// data/LocDialogs.h. Laid out like the classic message box: an icon for every type but
// custom, the message word-wrapped in at most half the screen width, one centred row of
// buttons below.

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

#include "data/LocDialogs.h"

class QLabel;
class QPushButton;

namespace vzdia {

class TLocalizationManager;

class TLocMessageForm : public QDialog {
  Q_OBJECT

 public:
  // The localization must have a locale selected for translated texts (else the keys show);
  // it is read only while the form is built. The custom type shows the application's
  // display name as caption.
  TLocMessageForm(const TLocalizationManager& localization, const QString& message,
                  TMsgDlgType type, TMsgDlgButtons buttons, QWidget* parent = nullptr);

  TMsgDlgType DialogType() const { return type_; }
  // The button of the set, nullptr when it was not requested.
  QPushButton* Button(TMsgDlgBtn button) const;
  // Gives a button of the set a caption of its own ("&Replace" for Yes), keeping its modal
  // result; the form is laid out anew for it.
  void SetButtonCaption(TMsgDlgBtn button, const QString& caption);
  // The label shows the message with its tabs expanded.
  QLabel* MessageLabel() const { return message_; }
  const QString& MessageText() const { return messageText_; }
  // The 32 × 32 icon; nullptr for the custom type.
  QLabel* IconLabel() const { return icon_; }
  // What Ctrl+C puts on the clipboard.
  QString ClipboardText() const;

  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  const QString& HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& file) { helpFile_ = file; }

  // Centres the form on its screen; a coordinate that is not negative replaces the centred
  // one.
  void PlaceOnScreen(int top = -1, int left = -1);

 signals:
  // The Help button: the application shows its help for the context. The form stays open.
  void HelpRequested(int helpContext, const QString& helpFile);

 public slots:
  // Closing the window without a button answers Cancel (2).
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TMetrics;
  TMetrics Measure() const;
  void CreateButtons(const TLocalizationManager& localization);
  void LayOut();
  void OnButtonClicked(TMsgDlgBtn button);

  TMsgDlgType type_;
  TMsgDlgButtons buttons_;
  QString messageText_;
  std::array<QPushButton*, 11> buttonWidgets_{};
  QLabel* icon_ = nullptr;
  QLabel* message_ = nullptr;
  int helpContext_ = 0;
  QString helpFile_;
};

// Shows the message modally, centred on the screen, and returns the modal result of the
// button that closed it (Yes 6, No 7, OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, All 8,
// NoToAll 9, YesToAll 10; Cancel 2 when the window was closed).
int LocMessageDlg(const TLocalizationManager& localization, const QString& message,
                  TMsgDlgType type, int helpContext, TMsgDlgButtons buttons);
// The same with a help file and a position; a negative top or left is left to the centring.
int LocMessageDlgPos(const TLocalizationManager& localization, const QString& message,
                     TMsgDlgType type, const QString& helpFile, int top, int left, int helpContext,
                     TMsgDlgButtons buttons);
// The form, built but not shown.
std::unique_ptr<TLocMessageForm> CreateLocMessageDialog(const TLocalizationManager& localization,
                                                        const QString& message, TMsgDlgType type,
                                                        TMsgDlgButtons buttons);

}  // namespace vzdia
