#pragma once

// Internal to the report layer: pictures inside the text of a report (painters placed as
// object characters) and the drawings they show.

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPainter>
#include <QRectF>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <functional>
#include <vector>

#include "report/ReportFormat.h"

namespace vzdia::report_detail {

using TPainterFn = std::function<void(QPainter&, const QRectF&)>;

// Pictures inside the text: each object character refers to a painter by index and carries
// its size in millimetres.
class TPictureHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  explicit TPictureHandler(const std::vector<TPainterFn>* painters) : painters_(painters) {}

  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    const double px = PxPerMm(doc->documentLayout()->paintDevice());
    return {format.doubleProperty(kPictureWidthMm) * px,
            format.doubleProperty(kPictureHeightMm) * px};
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                  const QTextFormat& format) override {
    const int index = format.intProperty(kPictureIndex);
    if (index < 0 || index >= static_cast<int>(painters_->size())) return;
    const TPainterFn& paint = (*painters_)[static_cast<std::size_t>(index)];
    if (!paint) return;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    paint(*painter, rect);
    painter->restore();
  }

 private:
  const std::vector<TPainterFn>* painters_;
};

// A drawing decoded once per content: the same picture on many pages is the same image to
// the PDF writer, which then embeds it once. Reports may be laid out on any thread.
inline QImage DecodedImage(const QByteArray& bytes) {
  static QMutex mutex;
  static QHash<QByteArray, QImage> cache;
  const QMutexLocker lock(&mutex);
  auto found = cache.constFind(bytes);
  if (found != cache.constEnd()) return *found;
  QImage image;
  image.loadFromData(bytes);
  cache.insert(bytes, image);
  return image;
}

// Paints a JPEG drawing into the rectangle, keeping its aspect ratio.
inline TPainterFn ImagePainter(const QByteArray& jpeg) {
  const QImage image = DecodedImage(jpeg);
  return [image](QPainter& p, const QRectF& r) {
    if (image.isNull()) return;
    QSizeF size = image.size();
    size.scale(r.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(r.topLeft(), size), image);
  };
}

}  // namespace vzdia::report_detail
