// The last net: an exception that no command caught and that reaches the event loop writes the
// recovery copy of the unsaved work, is shown to the user, and the program goes on.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "MainWindowFixture.h"
#include "engine/Exceptions.h"
#include "model/ProjectFile.h"
#include "ui/GuiApplication.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

// Qt's event delivery is not exception-safe: the copies of an event that an exception unwinds
// past are never freed. The program accepts that small leak to go on after an error, so the
// leak checker leaves what these tests allocate out of its count.
struct TQtUnwindLeaksAccepted {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

class UnhandledErrorTest : public MainWindowTest {
 protected:
  void TypeCompany(const QString& text) {
    auto* edit = Find<QLineEdit>("TntEdCompany");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    VZ_WAIT_EQ(window_->Document().Project().Text(PF::Company), text.toStdString());
  }
  static QStringList CopiesIn(const QString& folder) {
    QStringList copies;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.dia")}, QDir::Files))
      copies << QDir(folder).filePath(name);
    return copies;
  }
};

TEST_F(UnhandledErrorTest, AThrowingSlotIsShownTheCopyWrittenAndTheProgramGoesOn) {
  [[maybe_unused]] const TQtUnwindLeaksAccepted leaks;
  ASSERT_NE(qobject_cast<TGuiApplication*>(QCoreApplication::instance()), nullptr);
  const struct {
    const char* name;
    bool unsaved;
    std::function<void()> raise;
    const char* detail;
  } cases[] = {
      {"standard exception", true, [] { throw std::runtime_error("disk on fire"); },
       " (disk on fire)"},
      {"the system's exception", true, [] { throw EZeroDivide(); },
       " (Floating point division by zero)"},
      {"not a standard exception", true, [] { throw 42; }, ""},
      {"nothing unsaved", false, [] { throw std::logic_error("late"); }, " (late)"},
  };
  int folderNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = TempPath("recovery") + QString::number(++folderNumber);
    Open({}, folder);
    if (c.unsaved) TypeCompany(QStringLiteral("Unsaved work"));
    ASSERT_TRUE(CopiesIn(folder).isEmpty());
    auto* button = new QPushButton(QStringLiteral("Fail"), window_.get());
    button->move(400, 300);
    button->show();
    QObject::connect(button, &QPushButton::clicked, button, c.raise);
    messages_.clear();

    QTest::mouseClick(button, Qt::LeftButton);
    ++expectedHandledErrors_;

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].Type, TMsgDlgType::Error);
    QString expected =
        localization_.GetText("G_Msg_UnexpectedError") + QString::fromLatin1(c.detail);
    if (c.unsaved)
      expected += QStringLiteral("\n\n") + localization_.GetText("G_Msg_RecoveryCopyWritten");
    EXPECT_EQ(messages_[0].Text, expected);
    const QStringList copies = CopiesIn(folder);
    ASSERT_EQ(copies.size(), c.unsaved ? 1 : 0);
    if (c.unsaved) {
      TOpenedProject copy = OpenProject(copies[0].toStdString(), data_->Catalog());
      ASSERT_NE(copy.Project, nullptr);
      EXPECT_EQ(copy.Project->Text(PF::Company), "Unsaved work");
    }

    // The program goes on: the window still takes the user's work, and the next error is
    // shown again.
    EXPECT_TRUE(window_->isVisible());
    TypeCompany(QStringLiteral("After the error"));
    QTest::mouseClick(button, Qt::LeftButton);
    ++expectedHandledErrors_;
    EXPECT_EQ(messages_.size(), 2u);
    Answer(TMsgDlgBtn::No);
    EXPECT_TRUE(window_->close());
    window_.reset();
  }
}

// Without the main window nobody can show the error or keep the work: the exception goes on as
// in a plain Qt program.
TEST_F(UnhandledErrorTest, WithoutTheMainWindowTheExceptionGoesOn) {
  [[maybe_unused]] const TQtUnwindLeaksAccepted leaks;
  QPushButton button(QStringLiteral("Fail"));
  QObject::connect(&button, &QPushButton::clicked, &button,
                   [] { throw std::runtime_error("no net"); });
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  EXPECT_THROW(QTest::mouseClick(&button, Qt::LeftButton), std::runtime_error);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace vzdia::test
