#pragma once

#include <memory>

class QGuiApplication;

namespace vzdia::cli {

// Painting (reports, plans, schedules) needs a GUI application; without a display it runs on
// the offscreen platform. The application lives as long as the object, unless one was running
// before.
class TPaintingApplication {
 public:
  TPaintingApplication();
  ~TPaintingApplication();
  TPaintingApplication(const TPaintingApplication&) = delete;
  TPaintingApplication& operator=(const TPaintingApplication&) = delete;

 private:
  int argc_ = 1;
  char name_[6] = "vzdia";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace vzdia::cli
