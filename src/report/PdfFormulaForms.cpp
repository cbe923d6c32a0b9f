#include "report/PdfFormulaForms.h"

#include <QtGlobal>

#include "report/FormulaPictures.h"
#include "report/PdfInfo.h"

namespace vzdia {

namespace {

// Placeholders are one pixel high and this many pixels wide plus their index: no picture of
// a report has that shape.
constexpr int kMarkerWidth = 7001;

thread_local TPdfFormulaForms* current = nullptr;

}  // namespace

TPdfFormulaForms::TPdfFormulaForms() : previous_(current) {
  current = this;
}

TPdfFormulaForms::~TPdfFormulaForms() {
  current = previous_;
}

TPdfFormulaForms* TPdfFormulaForms::Current() {
  return current;
}

void TPdfFormulaForms::PaintPlaceholder(QPainter& painter, const QString& name,
                                        const QRectF& target) {
  auto found = index_.constFind(name);
  if (found == index_.constEnd()) {
    QImage image(kMarkerWidth + static_cast<int>(names_.size()), 1, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    found = index_.insert(name, static_cast<int>(names_.size()));
    names_ << name;
    images_.push_back(image);
  }
  // The same image each time: the writer stores it once.
  painter.drawImage(target, images_[static_cast<std::size_t>(*found)]);
}

bool TPdfFormulaForms::Apply(QByteArray& pdf) const {
  if (names_.isEmpty()) return true;
  // The placeholder images the writer stored, by object number.
  TPdfObjects forms;
  const QByteArray marker = "/Subtype /Image\n/Width ";
  for (qsizetype at = pdf.indexOf(marker); at >= 0; at = pdf.indexOf(marker, at + 1)) {
    const qsizetype widthAt = at + marker.size();
    const qsizetype widthEnd = pdf.indexOf('\n', widthAt);
    if (widthEnd < 0 || !pdf.mid(widthEnd, 11).startsWith("\n/Height 1\n")) continue;
    const int index = pdf.mid(widthAt, widthEnd - widthAt).toInt() - kMarkerWidth;
    const qsizetype objAt = pdf.lastIndexOf(" 0 obj", at);
    const qsizetype lineAt = pdf.lastIndexOf('\n', objAt) + 1;
    if (index < 0 || index >= names_.size() || objAt < 0) continue;
    const QByteArray compressed =
        qCompress(FormulaPdfContent(names_[index])).mid(4);  // the zlib stream alone
    forms.emplace_back(pdf.mid(lineAt, objAt - lineAt).toLongLong(),
                       "<<\n/Type /XObject\n/Subtype /Form\n/BBox [-0.05 -0.25 1.05 1.25]\n"
                       "/Resources << >>\n/Length " +
                           QByteArray::number(compressed.size()) +
                           "\n/Filter /FlateDecode\n>>\nstream\n" + compressed + "\nendstream");
  }
  if (forms.size() != static_cast<std::size_t>(names_.size())) return false;
  AppendPdfUpdate(pdf, forms);
  return true;
}

}  // namespace vzdia
