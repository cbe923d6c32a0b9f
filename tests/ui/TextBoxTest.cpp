// Pasting into the multi-line text boxes from an empty clipboard: a middle click or Ctrl+V
// with no data, or with data of no format (what X11 hands over when no program owns the
// clipboard; Qt 6.4's text control crashes on it), leaves the text as it was and the program
// running. A clipboard with text still pastes.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "ui/FrmDisclaimer.h"
#include "ui/TextBox.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

enum class TClipboard { Absent, NoFormat, EmptyText, Text };
enum class TGesture { CtrlV, MiddleClick };

const char* Name(TClipboard clipboard) {
  switch (clipboard) {
    case TClipboard::Absent:
      return "no data";
    case TClipboard::NoFormat:
      return "data of no format";
    case TClipboard::EmptyText:
      return "empty text";
    case TClipboard::Text:
      return "text";
  }
  return "";
}

void Fill(TClipboard content) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
    if (mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
    switch (content) {
      case TClipboard::Absent:
        clipboard->clear(mode);
        break;
      case TClipboard::NoFormat:
        clipboard->setMimeData(new QMimeData, mode);
        break;
      case TClipboard::EmptyText:
        clipboard->setText(QString(), mode);
        break;
      case TClipboard::Text:
        clipboard->setText(QStringLiteral(" pasted"), mode);
        break;
    }
  }
}

class TextBoxTest : public MainWindowTest {
 protected:
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    MainWindowTest::TearDown();
  }

  // The text box of that name with "Typed" in it, the cursor at its end.
  QPlainTextEdit* Prepare(const char* name) {
    auto* box = Find<QPlainTextEdit>(name);
    if (box == nullptr) return nullptr;
    QWidget* window = box->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Typed"));
    return box;
  }

  static void Paste(QPlainTextEdit* box, TGesture gesture) {
    if (gesture == TGesture::CtrlV) {
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
      const QPoint end = box->cursorRect().center();
      QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, end);
    }
  }
};

TEST_F(TextBoxTest, PastingFromAnEmptyClipboardChangesNothing) {
  Open();
  window_->Action("AcProjectNotepad")->trigger();
  const struct {
    const char* box;
    PF field;
  } boxes[] = {{"TntMemoReportComments", PF::ReportComments}, {"TntMemoNotes", PF::Notes}};
  for (const auto& b : boxes) {
    for (TGesture gesture : {TGesture::CtrlV, TGesture::MiddleClick}) {
      for (TClipboard clipboard :
           {TClipboard::Absent, TClipboard::NoFormat, TClipboard::EmptyText}) {
        SCOPED_TRACE(std::string(b.box) +
                     (gesture == TGesture::CtrlV ? ", Ctrl+V, " : ", middle click, ") +
                     Name(clipboard));
        QPlainTextEdit* box = Prepare(b.box);
        ASSERT_NE(box, nullptr);
        Fill(clipboard);
        Paste(box, gesture);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Typed"));
        // Stored as typed when the box lets go of its work.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        window_->CommitFocusedEditor();
        VZ_WAIT_EQ(window_->Document().Project().Text(b.field), std::string("Typed"));
      }
    }
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(TextBoxTest, TextOnTheClipboardStillPastes) {
  Open();
  window_->Action("AcProjectNotepad")->trigger();
  for (const char* name : {"TntMemoReportComments", "TntMemoNotes"}) {
    SCOPED_TRACE(name);
    QPlainTextEdit* box = Prepare(name);
    ASSERT_NE(box, nullptr);
    Fill(TClipboard::Text);
    Paste(box, TGesture::CtrlV);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Typed pasted"));
    if (QGuiApplication::clipboard()->supportsSelection()) {
      Paste(box, TGesture::MiddleClick);
      EXPECT_EQ(box->toPlainText(), QStringLiteral("Typed pasted pasted"));
    }
  }
}

// Every multi-line text box of the windows is the one that guards the paste.
TEST_F(TextBoxTest, EveryMultiLineTextBoxIsATextBox) {
  Open();
  window_->Action("AcProjectNotepad")->trigger();
  TFrmDisclaimer disclaimer(localization_);
  std::vector<const QWidget*> boxes;
  for (const QWidget* top :
       {static_cast<const QWidget*>(window_.get()), static_cast<const QWidget*>(&disclaimer)}) {
    for (const QPlainTextEdit* box : top->findChildren<QPlainTextEdit*>()) boxes.push_back(box);
    for (const QTextEdit* box : top->findChildren<QTextEdit*>()) boxes.push_back(box);
  }
  EXPECT_GE(boxes.size(), 3u);
  for (const QWidget* box : boxes)
    EXPECT_NE(qobject_cast<const TTextBox*>(box), nullptr) << box->objectName().toStdString();
}

}  // namespace
}  // namespace vzdia::test
