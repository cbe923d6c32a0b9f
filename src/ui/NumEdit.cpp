/*
 * Implements the program's numeric editor on QDoubleSpinBox, and the decimal rule it shares with
 * grid validators. Typed text is stripped by Number, then checked by ValidateDecimalInput and the
 * range, then read by ParseDecimal. shownText_ holds the text last shown by SetFormat, SetValue or
 * a commit, and OnEditingFinished emits committed only when the text differs from it. TellLimit
 * names the editor by its label and shows a limit note.
 */
#include "ui/NumEdit.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

#include "app/EditorLimits.h"

#include "data/UnitConv.h"

namespace vzdia {

// Counts all digits, and the digits after the point, in one pass. With decimals 2, "-1.25" is
// Acceptable and "1.250" is Invalid. "-" or "." alone is Intermediate because no digit was seen.
QValidator::State ValidateDecimalInput(const QString& input, int decimals, bool allowNegative) {
  const QString text = input.trimmed();
  const QString separator = QString::fromStdString(DecimalSeparator());
  bool point = false;
  int digits = 0, fraction = 0;
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text.at(i);
    if (c.isDigit() && c.unicode() < 128) {
      ++digits;
      if (point) ++fraction;
      ++i;
    } else if (c == QLatin1Char('-') && i == 0) {
      if (!allowNegative) return QValidator::Invalid;
      ++i;
    } else if (c == QLatin1Char('.') ||
               (!separator.isEmpty() && text.mid(i).startsWith(separator))) {
      // Either "." or the user's separator, which may be several characters long, is the one
      // decimal point. A second point is Invalid, and so is any point when no decimals are shown.
      if (point || decimals <= 0) return QValidator::Invalid;
      point = true;
      i += c == QLatin1Char('.') ? 1 : separator.size();
    } else {
      return QValidator::Invalid;
    }
  }
  if (fraction > decimals) return QValidator::Invalid;
  return digits > 0 ? QValidator::Acceptable : QValidator::Intermediate;
}

QValidator::State TDecimalValidator::validate(QString& input, int&) const {
  return ValidateDecimalInput(input, decimals_, allowNegative_);
}

TNumEdit::TNumEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  // Sets the defaults. The range is ±1e9. No value signal is sent per keystroke. Text still
  // Intermediate on finish, such as an out-of-range number, reverts to the previous value.
  setRange(-1e9, 1e9);
  setKeyboardTracking(false);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  connect(this, &QDoubleSpinBox::editingFinished, this, &TNumEdit::OnEditingFinished);
}

void TNumEdit::SetFormat(const QString& suffix, int decimals) {
  // Signals are blocked and shownText_ is reset, so a format or value set by the page never counts
  // as a user change.
  const QSignalBlocker blocker(this);
  setSuffix(suffix);
  setDecimals(decimals);
  shownText_ = text();
}

void TNumEdit::SetValue(double value) {
  const QSignalBlocker blocker(this);
  setValue(value);
  shownText_ = text();
}

QString TNumEdit::textFromValue(double value) const {
  return QString::fromStdString(FormatFixed(value, decimals()));
}

QString TNumEdit::Number(const QString& text) const {
  QString number = text;
  if (!prefix().isEmpty() && number.startsWith(prefix())) number.remove(0, prefix().size());
  if (!suffix().isEmpty() && number.endsWith(suffix())) number.chop(suffix().size());
  return number.trimmed();
}

double TNumEdit::valueFromText(const QString& text) const {
  double value = 0;
  ParseDecimal(Number(text).toStdString(), value);
  return value;
}

QValidator::State TNumEdit::validate(QString& input, int&) const {
  const QString number = Number(input);
  // Negative input is allowed only when the minimum is below zero. Text that parses but lies
  // outside the range, like "12" for 0 to 10, is Intermediate.
  const QValidator::State state = ValidateDecimalInput(number, decimals(), minimum() < 0);
  if (state != QValidator::Acceptable) return state;
  double value = 0;
  if (!ParseDecimal(number.toStdString(), value)) return QValidator::Intermediate;
  return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                  : QValidator::Intermediate;
}

void TNumEdit::fixup(QString&) const {}

void TNumEdit::OnEditingFinished() {
  // interpretText takes the typed text into the value first, so text() is the editor's own
  // rendering before it is compared.
  interpretText();
  if (text() == shownText_) return;
  shownText_ = text();
  emit committed(value());
}

void TNumEdit::TellLimit(double typed, double kept, const TTextLookup& text) {
  // Named as its label names it, without the mnemonic and the colon.
  QString what;
  for (const QLabel* label : window()->findChildren<QLabel*>()) {
    if (label->buddy() == this) what = label->text();
  }
  // Else the label just before the editor in its layout.
  if (what.isEmpty() && parentWidget()) {
    for (const QLayout* layout : parentWidget()->findChildren<QLayout*>()) {
      const int at = layout->indexOf(this);
      // indexOf gives -1 when the editor is outside this layout and 0 when it comes first; in both
      // cases no label precedes it.
      if (at <= 0) continue;
      if (const auto* label = qobject_cast<QLabel*>(layout->itemAt(at - 1)->widget()))
        what = label->text();
    }
  }
  // A rich-text label ("Wind load W<sub>wind</sub>") by its plain words.
  if (Qt::mightBeRichText(what)) what = QTextDocumentFragment::fromHtml(what).toPlainText();
  what = what.remove(QLatin1Char('&')).trimmed();
  if (what.endsWith(QLatin1Char(':'))) what.chop(1);
  const QString note = QString::fromStdString(EditorLimitNote(
      what.toStdString(), typed, kept, decimals(), suffix().trimmed().toStdString(), text));
  // The tooltip is saved only while no note is shown, so an empty note restores the original
  // tooltip rather than an earlier note.
  if (!noteShown_) plainToolTip_ = toolTip();
  noteShown_ = !note.isEmpty();
  setToolTip(noteShown_ ? note : plainToolTip_);
  if (!noteShown_) return;
  if (auto* main = qobject_cast<QMainWindow*>(window())) {
    main->statusBar()->showMessage(note);
  } else {
    // After the focus has moved on (leaving with Tab), which would hide it at once.
    QTimer::singleShot(0, this, [this, note] {
      QToolTip::showText(mapToGlobal(rect().bottomLeft()), note, this);
    });
  }
}

}  // namespace vzdia
