#include "ui/GuiApplication.h"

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

}  // namespace vzdia
