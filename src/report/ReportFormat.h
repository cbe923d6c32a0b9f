#pragma once

// Internal to the report layer: the page frame, the font and the properties the report's text
// document carries for its own layout.

#include <QPaintDevice>
#include <QString>
#include <QTextFormat>

namespace vzdia::report_detail {

inline const QString kFont = QStringLiteral("Liberation Sans");
constexpr double kHeaderMm = 30.0;
constexpr double kFooterMm = 13.0;
constexpr double kGapMm = 3.0;
constexpr int kPictureObject = QTextFormat::UserObject + 1;
constexpr int kPictureIndex = QTextFormat::UserProperty + 1;
constexpr int kPictureWidthMm = QTextFormat::UserProperty + 2;
constexpr int kPictureHeightMm = QTextFormat::UserProperty + 3;
// The level (1, 2) of a heading's block.
constexpr int kHeadingLevel = QTextFormat::UserProperty + 4;
// On the first cell of a table row: the row stays on the page of the row below it.
constexpr int kKeepWithNext = QTextFormat::UserProperty + 5;

inline double PxPerMm(const QPaintDevice* device) {
  return device ? device->logicalDpiX() / 25.4 : 72.0 / 25.4;
}

}  // namespace vzdia::report_detail
