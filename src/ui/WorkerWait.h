#pragma once

// Long work the user waits for (opening a project whose DWG background goes through the
// converter): the work runs on a worker thread while this thread runs a local event loop, so
// that the windows keep painting; the user's input is held back until the work ends. Work that
// takes longer than a moment shows a small modal window with the text and a busy bar, without
// buttons; quick work shows nothing. The work must not touch widgets nor the open document:
// it builds what it returns, and the caller installs that on this thread afterwards.

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace vzdia {

// How long the work runs before its wait window shows.
inline constexpr int kWorkerWaitShowAfterMs = 400;
// The wait window's object name, and that of its text.
inline constexpr const char* kWorkerWaitWindowName = "FrmWorkerWait";
inline constexpr const char* kWorkerWaitTextName = "LbWorkerWait";

// Runs work on a worker thread and returns when it has ended; an exception of the work is
// raised again here. The wait window is modal over parent (may be none).
void RunOnWorker(QWidget* parent, const QString& waitText, const std::function<void()>& work,
                 int showAfterMs = kWorkerWaitShowAfterMs);

// The same for work that gives a value, which is moved to this thread's caller.
template <class Work>
auto RunOnWorkerFor(QWidget* parent, const QString& waitText, Work&& work,
                    int showAfterMs = kWorkerWaitShowAfterMs) {
  std::optional<decltype(work())> result;
  RunOnWorker(
      parent, waitText, [&result, &work] { result.emplace(work()); }, showAfterMs);
  return std::move(*result);
}

}  // namespace vzdia
