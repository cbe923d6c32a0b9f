#pragma once

#include <QGuiApplication>

namespace vzdia::bench {

// Painting needs a GUI application; the benchmarks run offscreen unless told otherwise. The
// application lives until the program ends.
inline void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vzdia_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace vzdia::bench
