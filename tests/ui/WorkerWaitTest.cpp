// Long work on a worker while the windows keep going: the event loop runs meanwhile, the wait
// window shows its whole text only when the work takes a while, and the work's error comes
// back to the caller.

#include "ui/WorkerWait.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <string>

#include "MainWindowFixture.h"
#include "data/IniFile.h"
#include "data/Localization.h"

namespace vzdia::test {
namespace {

QWidget* ShownWaitWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String(kWorkerWaitWindowName) && widget->isVisible())
      return widget;
  return nullptr;
}

class WorkerWaitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
};

// Work that ends at once: its value and its thread, and no wait window flashes.
TEST_F(WorkerWaitTest, QuickWorkGivesItsValueFromAWorkerWithoutAWindow) {
  bool windowSeen = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] { windowSeen = windowSeen || ShownWaitWindow(); });
  watch.start(5);
  QThread* workThread = nullptr;
  const std::string value = RunOnWorkerFor(nullptr, QStringLiteral("Working..."), [&] {
    workThread = QThread::currentThread();
    return std::string("built on the worker");
  });
  EXPECT_EQ(value, "built on the worker");
  EXPECT_NE(workThread, nullptr);
  EXPECT_NE(workThread, QThread::currentThread());
  EXPECT_FALSE(windowSeen);
  EXPECT_EQ(ShownWaitWindow(), nullptr);
}

// The work's exception, of its own type and with its own message, reaches the caller; the
// wait window is gone.
TEST_F(WorkerWaitTest, TheWorksErrorIsRaisedAgainForTheCaller) {
  try {
    RunOnWorker(
        nullptr, QStringLiteral("Working..."),
        [] {
          QThread::msleep(50);
          throw std::invalid_argument("no such drawing");
        },
        0);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "no such drawing");
  }
  EXPECT_EQ(ShownWaitWindow(), nullptr);
}

// Held work: timers of this thread keep firing, the modal wait window (a busy bar, no buttons)
// is painted and holds its whole text in each language; it goes when the work ends. With
// VZDIA_SCREENSHOT_DIR set, a picture of each is written there for a look.
TEST_F(WorkerWaitTest, HeldWorkShowsTheWholeTextWhileTheEventLoopRuns) {
  const std::string dir = VZDIA_PROGRAM_DIR;
  TLocalization localization;
  localization.Open(dir + "/db/Locale.db",
                    ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    for (const char* key : {"G_Msg_OpeningProject", "G_Msg_RestoringRecovery"}) {
      SCOPED_TRACE(std::string(locale) + " " + key);
      localization.SetLocaleByName(locale);
      ASSERT_GE(localization.CurrentLocaleIndex(), 0);
      const QString text = localization.GetText(key);
      ASSERT_FALSE(text.isEmpty());
      ASSERT_NE(text, QString::fromLatin1(key));

      std::atomic<bool> release = false;
      int ticks = 0;
      int paints = 0;
      QString shownText;
      bool fits = false, modal = false, busyBar = false, buttons = true;
      struct TPaintCounter : QObject {
        int* Count;
        explicit TPaintCounter(int* count) : Count(count) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
          if (event->type() == QEvent::Paint && watched->isWidgetType() &&
              static_cast<QWidget*>(watched)->window()->objectName() ==
                  QLatin1String(kWorkerWaitWindowName))
            ++*Count;
          return false;
        }
      } counter(&paints);
      qApp->installEventFilter(&counter);
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticks;
        if (QWidget* window = ShownWaitWindow(); window != nullptr && paints > 0) {
          const auto* label = window->findChild<QLabel*>(QString::fromLatin1(kWorkerWaitTextName));
          if (label != nullptr) {
            shownText = label->text();
            fits = label->width() >= label->fontMetrics().horizontalAdvance(label->text()) &&
                   label->width() >= label->sizeHint().width() &&
                   window->width() >= window->sizeHint().width();
          }
          modal = window->isModal();
          busyBar = window->findChild<QProgressBar*>() != nullptr &&
                    window->findChild<QProgressBar*>()->maximum() == 0;
          buttons = window->findChild<QAbstractButton*>() != nullptr;
          if (!pictures.isEmpty())
            window->grab().save(pictures + QStringLiteral("/worker-wait-") +
                                QString::fromLatin1(locale) + QLatin1Char('-') +
                                QString::fromLatin1(key) + QStringLiteral(".png"));
          release = true;
        }
        if (ticks > 2000) release = true;  // no window: the checks below fail
      });
      watch.start(10);
      RunOnWorker(nullptr, text, [&release] {
        while (!release) QThread::msleep(5);
      });
      qApp->removeEventFilter(&counter);
      EXPECT_GT(ticks, 5);
      EXPECT_GT(paints, 0);
      EXPECT_EQ(shownText, text);
      EXPECT_TRUE(fits);
      EXPECT_TRUE(modal);
      EXPECT_TRUE(busyBar);
      EXPECT_FALSE(buttons);
      EXPECT_EQ(ShownWaitWindow(), nullptr);
    }
  }
}

}  // namespace
}  // namespace vzdia::test
