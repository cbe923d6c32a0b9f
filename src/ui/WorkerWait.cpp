#include "ui/WorkerWait.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "ui/MainContext.h"
#include "ui/WaitCursor.h"

namespace vzdia {
namespace {

// The wait window: the text in one line, whole in every language (the window takes the size
// its contents ask for), over a busy bar. It has no buttons and cannot be closed: it goes when
// the work ends.
class TWorkerWaitWindow : public QDialog {
 public:
  TWorkerWaitWindow(QWidget* parent, const QString& text)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QString::fromLatin1(kWorkerWaitWindowName));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(kWorkerWaitTextName));
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMinimumWidth(320);
    layout->addWidget(bar);
  }

  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

void RunOnWorker(QWidget* parent, const QString& waitText, const std::function<void()>& work,
                 int showAfterMs) {
  TWaitCursor cursor;
  std::exception_ptr error;
  const std::unique_ptr<QThread> worker(QThread::create([&work, &error] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
  }));
  // The loop ends when the worker has ended; the quit is queued to this thread, so that a
  // worker that ends before the loop runs still ends it.
  QEventLoop loop;
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                   Qt::QueuedConnection);
  std::unique_ptr<TWorkerWaitWindow> window;
  QTimer showTimer;
  showTimer.setSingleShot(true);
  QObject::connect(&showTimer, &QTimer::timeout, &loop, [&window, parent, &waitText] {
    window = std::make_unique<TWorkerWaitWindow>(parent, waitText);
    window->show();
  });
  worker->start();
  showTimer.start(showAfterMs);
  // Painting, timers and the events of other threads go on; the user's input waits until the
  // work has ended.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker->wait();
  showTimer.stop();
  window.reset();
  if (error) std::rethrow_exception(error);
}

}  // namespace vzdia
