#pragma once

// The multi-line text box of every window (report comments, the project notepad, the texts
// shown in dialogs). A paste of clipboard data that holds no text is ignored: a middle click
// or Ctrl+V while the clipboard is empty hands the editor no data or data without a single
// format (as X11 does when no program owns the clipboard), which Qt 6.4's text control
// dereferences without a check.

#include <QPlainTextEdit>

namespace vzdia {

class TTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TTextBox(QWidget* parent = nullptr);
  explicit TTextBox(const QString& text, QWidget* parent = nullptr);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace vzdia
