#pragma once

// A window's refresh made once on the next turn of the event loop, however often it is asked
// for before then, so that the changes of one command are shown once. The call belongs to its
// context object (a member of it): it is dropped when the context goes first.

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace vzdia {

class TScheduledCall {
 public:
  TScheduledCall(QObject* context, std::function<void()> call)
      : context_(context), call_(std::move(call)) {}
  TScheduledCall(const TScheduledCall&) = delete;
  TScheduledCall& operator=(const TScheduledCall&) = delete;

  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, context_, [this] {
      if (std::exchange(scheduled_, false)) call_();
    });
  }
  // The call asked for is not needed any more (the window has refreshed meanwhile).
  void Cancel() { scheduled_ = false; }

 private:
  QObject* context_;
  std::function<void()> call_;
  bool scheduled_ = false;
};

}  // namespace vzdia
