/*
 * Tests the localized message dialog: a fake localization supplies German captions, and each test
 * either builds a dialog with CreateLocMessageDialog or runs the modal LocMessageDlg and
 * LocMessageDlgPos calls while a zero-delay timer answers from inside their event loop. The tests
 * check button order, captions, window titles, icons, modal results, Escape and Enter, Ctrl+C
 * copying, text wrapping and the position on screen. The suite creates the GUI application once
 * and sets its display name, which becomes the title of a Custom dialog.
 */
#include "ui/LocMessageForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>

#include "data/IniFile.h"
#include "data/LocalizationManager.h"
#include "ui/GuiApplication.h"

namespace vzdia {
namespace {

// Answers from a fixed table of German texts; an unknown key answers itself.
class TFakeLocalization : public TLocalizationManager {
 public:
  // Goes through GetTextUTF8 so both lookups share one table and the same fallback.
  QString GetText(std::string_view key) const override {
    return QString::fromStdString(GetTextUTF8(key));
  }
  std::string GetTextUTF8(std::string_view key) const override {
    // An unknown key comes back as itself, so "MsgDlg_Foo" yields "MsgDlg_Foo" and a missing text
    // shows up verbatim in a failed assertion.
    const auto it = texts_.find(std::string(key));
    return it == texts_.end() ? std::string(key) : it->second;
  }

 private:
  // The captions keep their ampersands; the button texts are expected with them, while the Ctrl+C
  // copy is expected without them ("Ja", "Nein").
  std::map<std::string, std::string> texts_ = {
      {"MsgDlg_Warning", "Warnung"},
      {"MsgDlg_Error", "Fehler"},
      {"MsgDlg_Information", "Information"},
      {"MsgDlg_Confirm", "Bestätigen"},
      {"MsgDlg_BtnYes", "&Ja"},
      {"MsgDlg_BtnNo", "&Nein"},
      {"MsgDlg_BtnOK", "OK"},
      {"MsgDlg_BtnCancel", "Abbrechen"},
      {"MsgDlg_BtnAbort", "A&bbrechen"},
      {"MsgDlg_BtnRetry", "&Wiederholen"},
      {"MsgDlg_BtnIgnore", "&Ignorieren"},
      {"MsgDlg_BtnAll", "&Alle"},
      {"MsgDlg_BtnNoToAll", "N&ein für alle"},
      {"MsgDlg_BtnYesToAll", "Ja für a&lle"},
      {"MsgDlg_BtnHelp", "&Hilfe"},
  };
};

using B = TMsgDlgBtn;
// Shared by the Escape/Enter, clipboard and modal-call tests.
const TMsgDlgButtons kYesNoCancel{B::Yes, B::No, B::Cancel};

class LocMessageFormTest : public ::testing::Test {
 protected:
  // The application is created only if no other suite made one; argc and argv are static because
  // QApplication needs them to stay valid for its whole lifetime.
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "ui_tests";
      static char* argv[] = {name, nullptr};
      new vzdia::TGuiApplication(argc, argv);
    }
    // Also when another suite of this program created the application first.
    QApplication::setApplicationDisplayName(QStringLiteral("TARVIK VZ Diaphragm"));
  }

  // Returns an owned form that is not yet shown; tests call show() only where keys, clicks or
  // visibility matter.
  std::unique_ptr<TLocMessageForm> Create(const QString& message, TMsgDlgType type,
                                          TMsgDlgButtons buttons) {
    return CreateLocMessageDialog(texts_, message, type, buttons);
  }

  // Integer half of the primary screen, e.g. 1920 gives 960.
  static int HalfScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width() / 2; }

  TFakeLocalization texts_;
};

// The buttons are passed as Cancel, Help, Yes, No but expected as Yes, No, Cancel, Help, so the
// dialog fixes the order whatever order the caller uses.
TEST_F(LocMessageFormTest, ButtonsInDialogOrderWithLocalizedCaptionsCentredBelowTheText) {
  auto form = Create(QStringLiteral("Projekt speichern?"), TMsgDlgType::Confirmation,
                     {B::Cancel, B::Help, B::Yes, B::No});
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Bestätigen"));

  const std::pair<B, const char*> expected[] = {
      {B::Yes, "&Ja"}, {B::No, "&Nein"}, {B::Cancel, "Abbrechen"}, {B::Help, "&Hilfe"}};
  // Starting at -1 lets the first button sit at x 0; each later button must begin right of the
  // previous one's right edge, so the buttons neither overlap nor swap.
  int previousRight = -1;
  for (const auto& [kind, caption] : expected) {
    QPushButton* button = form->Button(kind);
    ASSERT_NE(button, nullptr) << ButtonName(kind);
    EXPECT_EQ(button->objectName(), QString::fromLatin1(ButtonName(kind)));
    EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    EXPECT_GT(button->x(), previousRight) << ButtonName(kind);
    EXPECT_EQ(button->y(), form->Button(B::Yes)->y());
    EXPECT_GE(button->y(), form->MessageLabel()->geometry().bottom());
    EXPECT_GE(button->width(), button->sizeHint().width());
    previousRight = button->geometry().right();
  }
  // A button not asked for is neither returned by Button nor present as a named child.
  for (B absent : {B::OK, B::Abort, B::Retry, B::Ignore, B::All, B::NoToAll, B::YesToAll}) {
    EXPECT_EQ(form->Button(absent), nullptr) << ButtonName(absent);
    EXPECT_EQ(form->findChild<QPushButton*>(QString::fromLatin1(ButtonName(absent))), nullptr);
  }
  // Left gap is Yes's x; right gap runs from Help's right edge to the form's last pixel column;
  // one pixel of difference allows for an odd leftover when centring.
  const int leftGap = form->Button(B::Yes)->x();
  const int rightGap = form->width() - 1 - form->Button(B::Help)->geometry().right();
  EXPECT_LE(std::abs(leftGap - rightGap), 1);
  EXPECT_TRUE(form->Button(B::Yes)->isDefault());
  EXPECT_FALSE(form->Button(B::Cancel)->isDefault());
}

TEST_F(LocMessageFormTest, CaptionAndIconPerDialogType) {
  struct Case {
    TMsgDlgType type;
    const char* caption;
    bool icon;
  };
  // Custom takes its title from the application display name set in SetUpTestSuite and has no
  // icon; every other type has a 32 by 32 icon left of the text.
  const Case cases[] = {
      {TMsgDlgType::Warning, "Warnung", true},
      {TMsgDlgType::Error, "Fehler", true},
      {TMsgDlgType::Information, "Information", true},
      {TMsgDlgType::Confirmation, "Bestätigen", true},
      {TMsgDlgType::Custom, "TARVIK VZ Diaphragm", false},
  };
  for (const auto& c : cases) {
    auto form = Create(QStringLiteral("Text"), c.type, {B::OK});
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
    if (!c.icon) {
      EXPECT_EQ(form->IconLabel(), nullptr) << c.caption;
      continue;
    }
    ASSERT_NE(form->IconLabel(), nullptr) << c.caption;
    EXPECT_EQ(form->IconLabel()->size(), QSize(32, 32));
    EXPECT_FALSE(form->IconLabel()->pixmap().isNull()) << c.caption;
    EXPECT_GT(form->MessageLabel()->x(), form->IconLabel()->geometry().right()) << c.caption;
  }
}

TEST_F(LocMessageFormTest, EachButtonClosesWithItsModalResultExceptHelp) {
  // The expected results are the numbers in this table, one per button; Help is left out because
  // it is checked separately below.
  const std::pair<B, int> cases[] = {
      {B::Yes, 6},   {B::No, 7},     {B::OK, 1},  {B::Cancel, 2},  {B::Abort, 3},
      {B::Retry, 4}, {B::Ignore, 5}, {B::All, 8}, {B::NoToAll, 9}, {B::YesToAll, 10}};
  for (const auto& [kind, result] : cases) {
    auto form = Create(QStringLiteral("Text"), TMsgDlgType::Warning, {kind, B::Help});
    form->show();
    form->Button(kind)->click();
    EXPECT_FALSE(form->isVisible()) << ButtonName(kind);
    EXPECT_EQ(form->result(), result) << ButtonName(kind);
  }

  auto form = Create(QStringLiteral("Text"), TMsgDlgType::Error, {B::OK, B::Help});
  // The help context set here must come back as the argument of HelpRequested, and Help leaves the
  // dialog open.
  form->SetHelpContext(42);
  QSignalSpy help(form.get(), &TLocMessageForm::HelpRequested);
  form->show();
  form->Button(B::Help)->click();
  ASSERT_EQ(help.count(), 1);
  EXPECT_EQ(help.first().at(0).toInt(), 42);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(LocMessageFormTest, EscapeAndEnterPressTheEscapeAndDefaultButtons) {
  struct Case {
    TMsgDlgButtons buttons;
    int onEscape;  // -1: the dialog stays open
    int onEnter;
  };
  // Escape is expected to give Cancel (2) before No (7) before OK (1), and to leave the dialog
  // open when none of these is present; Enter is expected to give Yes, OK or Retry.
  const Case cases[] = {
      {kYesNoCancel, 2, 6},
      {{B::Yes, B::No}, 7, 6},
      {{B::OK}, 1, 1},
      {{B::OK, B::Cancel}, 2, 1},
      {{B::Abort, B::Retry, B::Ignore}, -1, 4},
      {{B::Yes, B::YesToAll}, -1, 6},
  };
  for (const auto& c : cases) {
    for (const auto& [key, expected] :
         {std::pair{Qt::Key_Escape, c.onEscape}, std::pair{Qt::Key_Return, c.onEnter}}) {
      // A new form for each key, since a key that answers closes the form.
      auto form = Create(QStringLiteral("Text"), TMsgDlgType::Warning, c.buttons);
      form->show();
      QTest::keyClick(form.get(), key);
      if (expected < 0) {
        EXPECT_TRUE(form->isVisible()) << c.buttons.Bits();
      } else {
        EXPECT_FALSE(form->isVisible()) << c.buttons.Bits() << " key " << key;
        EXPECT_EQ(form->result(), expected) << c.buttons.Bits() << " key " << key;
      }
    }
  }

  // Closing the window is expected to give 2, Cancel's result, even without a Cancel button.
  auto closed = Create(QStringLiteral("Text"), TMsgDlgType::Warning, {B::Yes, B::No});
  closed->show();
  closed->close();
  EXPECT_EQ(closed->result(), 2);
}

TEST_F(LocMessageFormTest, CtrlCCopiesCaptionMessageAndButtons) {
  // The tab in the message checks both the copied text, which keeps it, and the label, which
  // expands it.
  auto form = Create(QStringLiteral("Änderungen speichern?\tProjekt 1"), TMsgDlgType::Confirmation,
                     kYesNoCancel);
  QGuiApplication::clipboard()->clear();
  form->show();
  QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);

  // Caption, message and buttons are each framed by lines of 27 dashes; the button captions lose
  // their ampersands and are each followed by three blanks, including the last.
  const QString dashes(27, u'-');
  const QString expected = dashes + u'\n' + QStringLiteral("Bestätigen\n") + dashes + u'\n' +
                           QStringLiteral("Änderungen speichern?\tProjekt 1\n") + dashes + u'\n' +
                           QStringLiteral("Ja   Nein   Abbrechen   \n") + dashes + u'\n';
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  EXPECT_TRUE(form->isVisible());
  // The label shows the tab as blanks up to the next eighth column.
  EXPECT_EQ(form->MessageLabel()->text(), QStringLiteral("Änderungen speichern?   Projekt 1"));
}

TEST_F(LocMessageFormTest, MessageWrapsInHalfTheScreenWidth) {
  QString longText;
  // 80 copies of an 18-character word give about 1440 characters, wider than half of any usual
  // screen, so the label must wrap.
  for (int i = 0; i < 80; ++i) longText += QStringLiteral("Verbindungsmittel ");
  const QString shortText = QStringLiteral("Fertig.");

  auto wide = Create(longText.trimmed(), TMsgDlgType::Information, {B::OK});
  const QLabel* label = wide->MessageLabel();
  EXPECT_TRUE(label->wordWrap());
  // The wrapped label fills between three quarters and all of half the screen width, and is taller
  // than four lines.
  EXPECT_LE(label->width(), HalfScreenWidth());
  EXPECT_GT(label->width(), HalfScreenWidth() * 3 / 4);
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_GT(label->height(), 4 * label->fontMetrics().height());
  EXPECT_LE(label->geometry().right(), wide->width());

  auto narrow = Create(shortText, TMsgDlgType::Information, {B::OK});
  const QLabel* oneLine = narrow->MessageLabel();
  // A short text keeps the label to its own width plus one pixel and to a single line.
  EXPECT_LE(oneLine->width(), oneLine->fontMetrics().horizontalAdvance(shortText) + 1);
  EXPECT_EQ(oneLine->height(), oneLine->fontMetrics().height());
  EXPECT_LT(narrow->width(), wide->width());
  // The icon sets the minimum height of the text area.
  EXPECT_GE(narrow->Button(B::OK)->y(), narrow->IconLabel()->geometry().bottom());
}

TEST_F(LocMessageFormTest, ModalCallsReturnTheButtonsResultAtTheirPosition) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QPoint shownAt;
  QSize shownSize;
  // Runs inside the modal loop, records where the dialog appeared and how large it was, then
  // answers No, result 7.
  auto answerNo = [&] {
    auto* form = qobject_cast<TLocMessageForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    shownAt = form->pos();
    shownSize = form->size();
    form->Button(B::No)->click();
  };

  QTimer::singleShot(0, answerNo);
  EXPECT_EQ(
      LocMessageDlg(texts_, QStringLiteral("Löschen?"), TMsgDlgType::Confirmation, 0, kYesNoCancel),
      7);
  // Centred on the screen: a 1920 x 1080 screen and a 400 x 150 dialog give (760, 465).
  EXPECT_EQ(shownAt, QPoint((screen.width() - shownSize.width()) / 2,
                            (screen.height() - shownSize.height()) / 2));

  QTimer::singleShot(0, answerNo);
  // With 20 and -1 passed, the dialog is expected to stay centred across and sit at y 20.
  EXPECT_EQ(LocMessageDlgPos(texts_, QStringLiteral("Löschen?"), TMsgDlgType::Confirmation,
                             QString(), 20, -1, 0, {B::Yes, B::No}),
            7);
  EXPECT_EQ(shownAt, QPoint((screen.width() - shownSize.width()) / 2, 20));
}

// A long question with four buttons in the texts of the program's locale database: the whole
// message and every button caption show. With VZDIA_SCREENSHOT_DIR set, pictures are written
// there for a look under a real window system:
//   VZDIA_SCREENSHOT_DIR=/tmp xvfb-run -a env QT_QPA_PLATFORM=xcb tests/ui_tests
//     --gtest_filter='*LongQuestion*'
TEST_F(LocMessageFormTest, LongQuestionShowsWholeInEveryLanguage) {
  // Opens the real locale database using the key read from database.conf next to it.
  const std::string dir = VZDIA_PROGRAM_DIR;
  TLocalizationManager localization;
  localization.Open(dir + "/db/Locale.db",
                    ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  // For each locale, the message label must be at least as tall as its wrapped text needs, and no
  // button may be narrower than its minimum size hint, so no caption is cut.
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization.SetLocaleByName(locale);
    auto form = CreateLocMessageDialog(
        localization,
        QStringLiteral("The project \"Warehouse 12\" has been changed. Save the changes "
                       "before the program closes? Unsaved zone configurations and the "
                       "solutions found by the optimization are lost otherwise."),
        TMsgDlgType::Confirmation, {B::Yes, B::No, B::Cancel, B::Help});
    form->show();
    QApplication::processEvents();
    auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << locale;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
      EXPECT_GE(button->width(), button->minimumSizeHint().width())
          << locale << " " << button->text().toStdString();
    }
    // Pictures are written only when the variable is set; otherwise the test only checks sizes.
    const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
      EXPECT_TRUE(form->grab().save(
          pictures + QStringLiteral("/LocMessageForm_%1.png").arg(QLatin1String(locale))));
    }
  }
}

}  // namespace
}  // namespace vzdia
