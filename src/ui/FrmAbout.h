#pragma once

// The about box: one picture of the program's own with the version line, the licence, the
// demonstration-catalog notice and the library versions over it, and two hot spots (the
// maker's logo and the developer's logo) that open their web sites; the pointer is a hand
// over them.

#include <QDialog>
#include <QRect>
#include <QUrl>

#include <array>
#include <functional>

namespace vzdia {

class TLocalizationManager;

class TFrmAbout : public QDialog {
  Q_OBJECT

 public:
  static constexpr QRect kMakerHotSpot{25, 272, 130, 31};
  static constexpr QRect kDeveloperHotSpot{493, 375, 128, 31};
  static constexpr QSize kPictureSize{640, 420};

  TFrmAbout(const TLocalizationManager& localization, QUrl makerWeb, QUrl developerWeb,
            QWidget* parent = nullptr);

  // The hot spot under a point of the window: 0 maker, 1 developer, -1 none.
  static int HotSpotAt(const QPoint& point);

  // Opens an address (default: the system's handler); replaced by tests.
  std::function<void(const QUrl&)> OpenUrl;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap Picture() const;

  std::array<QUrl, 2> addresses_;
  QString versionLine_;
  QString licence_;
  QString notice_;
  QString libraries_;
};

}  // namespace vzdia
