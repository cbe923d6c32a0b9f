#pragma once

// The desktop program's application object. An exception that no command caught and that
// reaches the event loop (from a slot or an event handler) is the last thing standing between
// an error and the loss of the user's unsaved work: notify() catches it and hands it to the
// handler the main window installs, which writes the recovery copy and tells the user; the
// program goes on. An exception while the handler runs is written to stderr only. Without a
// handler the exception goes on as in a plain QApplication.

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>

namespace vzdia {

class TGuiApplication : public QApplication {
  Q_OBJECT

 public:
  // What an exception that reached the event loop said (what() of a std::exception, empty
  // for any other exception).
  using TErrorHandler = std::function<void(const QString& what)>;

  TGuiApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Installs the handler until it is replaced; returns the previous one.
  static TErrorHandler SetErrorHandler(TErrorHandler handler);
  // How many exceptions reached the event loop and were handled since the program started.
  static int HandledErrorCount();

 private:
  void Handle(const QString& what);

  bool handling_ = false;
};

// The end of the desktop session (SIGTERM at logout or shutdown, SIGHUP when the terminal goes,
// SIGINT from Ctrl+C in a terminal) reaches the program as a call on the GUI thread, so that it
// can keep the user's unsaved work and end in order. The signals are handled while the returned
// object lives; its destruction puts the previous handlers back.
class TEndSignals {
 public:
  virtual ~TEndSignals() = default;
};
std::unique_ptr<TEndSignals> HandleEndSignals(std::function<void()> onEnd);

}  // namespace vzdia
