#include "ui/GuiApplication.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <exception>
#include <utility>

namespace vzdia {
namespace {

TGuiApplication::TErrorHandler& ErrorHandler() {
  static TGuiApplication::TErrorHandler handler;
  return handler;
}

int& HandledErrors() {
  static int count = 0;
  return count;
}

}  // namespace

TGuiApplication::TGuiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TGuiApplication::TErrorHandler TGuiApplication::SetErrorHandler(TErrorHandler handler) {
  std::swap(ErrorHandler(), handler);
  return handler;
}

int TGuiApplication::HandledErrorCount() {
  return HandledErrors();
}

bool TGuiApplication::notify(QObject* receiver, QEvent* event) {
  QString what;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (!ErrorHandler()) throw;
    what = QString::fromUtf8(e.what());
  } catch (...) {
    if (!ErrorHandler()) throw;
  }
  // Outside the catch: the handler runs a modal message with its own events.
  Handle(what);
  return false;
}

void TGuiApplication::Handle(const QString& what) {
  ++HandledErrors();
  std::fprintf(stderr, "vzdia-gui: an error reached the event loop: %s\n",
               what.isEmpty() ? "(not a standard exception)" : qPrintable(what));
  // The handler shows a modal message: an error in the events it runs (the message's own, or
  // a window that keeps failing to paint) is written to stderr only, never a second message.
  if (handling_) return;
  handling_ = true;
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{handling_};
  try {
    ErrorHandler()(what);
  } catch (...) {
    std::fprintf(stderr, "vzdia-gui: the error could not be shown\n");
  }
}

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};
// The write end of the pipe from the signal handler to the GUI thread; -1 when none.
volatile std::sig_atomic_t endSignalFd = -1;

extern "C" void OnEndSignal(int) {
  const int fd = endSignalFd;
  if (fd < 0) return;
  const char byte = 1;
  // Only an async-signal-safe write: the GUI thread does the rest.
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

class TEndSignalsImpl : public TEndSignals {
 public:
  explicit TEndSignalsImpl(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_.data()) != 0) {
      std::perror("vzdia-gui: the end of the session cannot be watched");
      fds_ = {-1, -1};
      return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Deliver(); });
    endSignalFd = fds_[0];
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
      ::sigaction(kEndSignals[i], &action, &previous_[i]);
  }
  ~TEndSignalsImpl() override {
    if (fds_[0] < 0) return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
      ::sigaction(kEndSignals[i], &previous_[i], nullptr);
    endSignalFd = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  TEndSignalsImpl(const TEndSignalsImpl&) = delete;
  TEndSignalsImpl& operator=(const TEndSignalsImpl&) = delete;

 private:
  void Deliver() {
    std::array<char, 16> bytes{};
    while (::read(fds_[1], bytes.data(), bytes.size()) > 0) {
    }
    // A second signal while the first is handled changes nothing.
    if (ending_) return;
    ending_ = true;
    onEnd_();
  }

  std::function<void()> onEnd_;
  std::array<int, 2> fds_{-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  std::array<struct sigaction, kEndSignals.size()> previous_{};
  bool ending_ = false;
};

}  // namespace

std::unique_ptr<TEndSignals> HandleEndSignals(std::function<void()> onEnd) {
  return std::make_unique<TEndSignalsImpl>(std::move(onEnd));
}

}  // namespace vzdia
