/*
 * Localized message dialog laid out like the classic message box. The constructor makes the icon
 * (except for custom), a plain-text word-wrapped label with tabs expanded, and one button per
 * requested kind, kept in buttonWidgets_ by the kind's value. LayOut sizes everything from font
 * metrics in dialog units and fixes the dialog size, and PlaceOnScreen then centres it. A click
 * ends the dialog with the button's modal result, except Help, which only emits HelpRequested.
 * LocMessageDlg and LocMessageDlgPos build, place and run it modally.
 */
#include "ui/LocMessageForm.h"

#include "data/LocalizationManager.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vzdia {

namespace {

constexpr int kIconSize = 32;
constexpr int kTabColumns = 8;
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Windows' MulDiv: a·b/c rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
  // Example: MulDiv(10, 15, 8) = 150 / 8 = 18.75, which rounds to 19.
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

QStyle::StandardPixmap IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::Warning:
      return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::Error:
      return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::Information:
      return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::Confirmation:
    case TMsgDlgType::Custom:
      break;
  }
  return QStyle::SP_MessageBoxQuestion;
}

// Tabs become blanks up to the next multiple of eight columns of their line.
QString ExpandTabs(const QString& text) {
  QString expanded;
  int column = 0;
  for (QChar c : text) {
    if (c == u'\t') {
      // Example: at column 3 a tab adds 8 − 3 = 5 blanks and the column becomes 8; at column 8 it
      // adds a full 8. A newline resets the column to 0.
      const int blanks = kTabColumns - column % kTabColumns;
      expanded += QString(blanks, u' ');
      column += blanks;
      continue;
    }
    expanded += c;
    column = c == u'\n' ? 0 : column + 1;
  }
  return expanded;
}

QString WithoutMnemonics(QString caption) {
  // Removes every '&', so the width measured in LayOut is that of the caption without mnemonic
  // marks.
  return caption.remove(u'&');
}

}  // namespace

// Spacing of the classic message box in dialog units, scaled by the font's average
// character size.
struct TLocMessageForm::TMetrics {
  // All values are pixels after scaling: the margins around the content, the spacing between icon
  // and text and between text and buttons, the minimum button size, and the gap between buttons.
  int HorzMargin, VertMargin, HorzSpacing, VertSpacing;
  int ButtonWidth, ButtonHeight, ButtonSpacing;
};

TLocMessageForm::TLocMessageForm(const TLocalizationManager& localization, const QString& message,
                                 TMsgDlgType type, TMsgDlgButtons buttons, QWidget* parent)
    : QDialog(parent), type_(type), buttons_(buttons), messageText_(message) {
  setObjectName(QStringLiteral("FrmLocMessage"));
  // Uses the font Qt gives message boxes; Measure and LayOut derive every distance from it.
  setFont(QApplication::font("QMessageBox"));
  setLayoutDirection(QApplication::layoutDirection());
  setWindowTitle(QString::fromStdString(
      DialogCaption(localization, type, QGuiApplication::applicationDisplayName().toStdString())));

  if (type != TMsgDlgType::Custom) {
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("Image"));
    icon_->setPixmap(style()->standardIcon(IconOf(type)).pixmap(kIconSize, kIconSize));
  }
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("Message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  // messageText_ keeps the message as given for ClipboardText; the label shows the tab-expanded
  // form.
  message_->setText(ExpandTabs(message));

  // Order matters: LayOut needs the buttons and the label, and PlaceOnScreen needs the fixed size
  // LayOut sets.
  CreateButtons(localization);
  LayOut();
  PlaceOnScreen();
}

QPushButton* TLocMessageForm::Button(TMsgDlgBtn button) const {
  // Indexed by the kind's value; kinds not in the set stay nullptr from the zero-initialised
  // array.
  return buttonWidgets_[static_cast<std::size_t>(button)];
}

void TLocMessageForm::SetButtonCaption(TMsgDlgBtn button, const QString& caption) {
  // A kind that is not in the set is ignored, and no layout happens.
  if (QPushButton* widget = Button(button)) {
    widget->setText(caption);
    LayOut();
  }
}

QString TLocMessageForm::ClipboardText() const {
  std::vector<std::string> captions;
  // Captions in the set's order as currently shown, so captions set by SetButtonCaption are what
  // is copied.
  for (auto button : buttons_.InOrder()) captions.push_back(Button(button)->text().toStdString());
  return QString::fromStdString(
      DialogClipboardText(windowTitle().toStdString(), messageText_.toStdString(), captions));
}

TLocMessageForm::TMetrics TLocMessageForm::Measure() const {
  const QFontMetrics metrics(font());
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Average character width is the advance of the 52 letters divided by 52. Horizontal dialog
  // units are w/4 and vertical ones h/8: with w = 7 and h = 16 the horizontal margin is MulDiv(8,
  // 7, 4) = 14 and the button height MulDiv(14, 16, 8) = 28.
  const int w = metrics.horizontalAdvance(letters) / 52;
  const int h = metrics.height();
  return TMetrics{MulDiv(8, w, 4),  MulDiv(8, h, 8),  MulDiv(10, w, 4), MulDiv(10, h, 8),
                  MulDiv(50, w, 4), MulDiv(14, h, 8), MulDiv(4, w, 4)};
}

void TLocMessageForm::CreateButtons(const TLocalizationManager& localization) {
  const auto order = buttons_.InOrder();
  // captions[i] belongs to order[i]: ButtonCaptions yields them in the InOrder order.
  const auto captions = ButtonCaptions(localization, buttons_);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const TMsgDlgBtn kind = order[i];
    auto* button = new QPushButton(QString::fromStdString(captions[i]), this);
    button->setObjectName(QString::fromLatin1(ButtonName(kind)));
    connect(button, &QPushButton::clicked, this, [this, kind] { OnButtonClicked(kind); });
    buttonWidgets_[static_cast<std::size_t>(kind)] = button;
  }
  // When DefaultButton names a kind outside the set, Button returns nullptr and no default is set.
  if (QPushButton* defaultButton = Button(DefaultButton(buttons_))) {
    defaultButton->setDefault(true);
    defaultButton->setFocus();
  }
}

void TLocMessageForm::LayOut() {
  const TMetrics m = Measure();
  const QFontMetrics metrics(font());

  // Every button gets the same size: the widest of the dialog-unit minimum, the caption width plus
  // 8, and each style size hint; the height is the tallest likewise.
  int buttonWidth = m.ButtonWidth;
  int buttonHeight = m.ButtonHeight;
  const auto order = buttons_.InOrder();
  for (auto kind : order) {
    const QPushButton* button = Button(kind);
    // The style's own minimum keeps a caption from being clipped by its frame.
    buttonWidth =
        std::max({buttonWidth, metrics.horizontalAdvance(WithoutMnemonics(button->text())) + 8,
                  button->sizeHint().width()});
    buttonHeight = std::max(buttonHeight, button->sizeHint().height());
  }
  const int count = static_cast<int>(order.size());
  // Example: three buttons 75 wide with a spacing of 7 give 3·75 + 2·7 = 239.
  const int buttonGroupWidth = count == 0 ? 0 : count * buttonWidth + (count - 1) * m.ButtonSpacing;

  // Text wraps within half the width of the screen the dialog is on.
  const int maxTextWidth = screen()->geometry().width() / 2;
  const QRect text =
      metrics.boundingRect(QRect(0, 0, maxTextWidth, 0), kLabelFlags, message_->text());
  const int textWidth = text.width();
  // Takes the larger of the metrics' estimate and the label's own height at that width, so the
  // wrapped text is not cut off.
  const int textHeight = std::max(text.height(), message_->heightForWidth(textWidth));

  int iconTextWidth = textWidth;
  int iconTextHeight = textHeight;
  if (icon_ != nullptr) {
    iconTextWidth += kIconSize + m.HorzSpacing;
    iconTextHeight = std::max(iconTextHeight, kIconSize);
    icon_->setGeometry(m.HorzMargin, m.VertMargin, kIconSize, kIconSize);
  }
  // The text starts after the icon and its spacing when there is an icon, else at the left margin.
  message_->setGeometry(iconTextWidth - textWidth + m.HorzMargin, m.VertMargin, textWidth,
                        textHeight);

  // The client width is the wider of the icon-and-text block and the button row, plus both
  // margins. The buttons sit centred in one row, VertSpacing below that block.
  const int clientWidth = std::max(iconTextWidth, buttonGroupWidth) + 2 * m.HorzMargin;
  const int clientHeight = iconTextHeight + buttonHeight + m.VertSpacing + 2 * m.VertMargin;
  int x = (clientWidth - buttonGroupWidth) / 2;
  const int y = iconTextHeight + m.VertMargin + m.VertSpacing;
  for (auto kind : order) {
    Button(kind)->setGeometry(x, y, buttonWidth, buttonHeight);
    x += buttonWidth + m.ButtonSpacing;
  }
  // The size is fixed, so the user cannot resize the dialog; each later LayOut call from
  // SetButtonCaption recomputes it.
  setFixedSize(clientWidth, clientHeight);
}

// Centres within the screen's full geometry using the current size, so it must follow LayOut.
void TLocMessageForm::PlaceOnScreen(int top, int left) {
  const QRect area = screen()->geometry();
  QPoint position(area.x() + (area.width() - width()) / 2,
                  area.y() + (area.height() - height()) / 2);
  if (left >= 0) position.setX(left);
  if (top >= 0) position.setY(top);
  move(position);
}

void TLocMessageForm::OnButtonClicked(TMsgDlgBtn button) {
  if (button == TMsgDlgBtn::Help) {
    emit HelpRequested(helpContext_, helpFile_);
    return;
  }
  // ModalResult maps the kind to the number exec returns.
  done(ModalResult(button));
}

void TLocMessageForm::reject() {
  // Closing the window answers Cancel even when the set has no Cancel button.
  done(ModalResult(TMsgDlgBtn::Cancel));
}

void TLocMessageForm::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    // The copy key beeps and puts the caption, message and button captions on the clipboard,
    // without passing the key on.
    QApplication::beep();
    QGuiApplication::clipboard()->setText(ClipboardText());
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Without its Escape button in the set the key does nothing.
    if (QPushButton* escape = Button(EscapeButton(buttons_))) escape->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

int LocMessageDlg(const TLocalizationManager& localization, const QString& message,
                  TMsgDlgType type, int helpContext, TMsgDlgButtons buttons) {
  return LocMessageDlgPos(localization, message, type, QString(), -1, -1, helpContext, buttons);
}

int LocMessageDlgPos(const TLocalizationManager& localization, const QString& message,
                     TMsgDlgType type, const QString& helpFile, int top, int left, int helpContext,
                     TMsgDlgButtons buttons) {
  // Built without a parent. It is placed a second time after construction with the given top and
  // left, where negatives keep the centre.
  TLocMessageForm form(localization, message, type, buttons);
  form.SetHelpContext(helpContext);
  form.SetHelpFile(helpFile);
  form.PlaceOnScreen(top, left);
  return form.exec();
}

std::unique_ptr<TLocMessageForm> CreateLocMessageDialog(const TLocalizationManager& localization,
                                                        const QString& message, TMsgDlgType type,
                                                        TMsgDlgButtons buttons) {
  // Built and laid out but not shown; the caller owns it.
  return std::make_unique<TLocMessageForm>(localization, message, type, buttons);
}

}  // namespace vzdia
