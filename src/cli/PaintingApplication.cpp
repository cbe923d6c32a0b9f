/*
 * Creates a QGuiApplication for painting unless one already exists. When no Qt platform, X display
 * or Wayland display is set in the environment, it switches Qt to the offscreen platform first.
 */
#include "cli/PaintingApplication.h"

#include <QGuiApplication>

namespace vzdia::cli {

TPaintingApplication::TPaintingApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

TPaintingApplication::~TPaintingApplication() = default;

}  // namespace vzdia::cli
