#include "report/PdfFormulaForms.h"

#include <QRegularExpression>
#include <QtGlobal>

#include "engine/Exceptions.h"
#include "report/FormulaPictures.h"

namespace vzdia {

namespace {

// Placeholders are one pixel high and this many pixels wide plus their index: no picture of
// a report has that shape.
constexpr int kMarkerWidth = 7001;

thread_local TPdfFormulaForms* current = nullptr;

qlonglong TrailerValue(const QByteArray& trailer, const char* key) {
  const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
  const auto match = pattern.match(QString::fromLatin1(trailer));
  return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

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

void TPdfFormulaForms::Apply(QByteArray& pdf) const {
  if (names_.isEmpty()) return;
  const qsizetype trailerAt = pdf.lastIndexOf("trailer");
  const qsizetype startAt = pdf.lastIndexOf("startxref");
  if (trailerAt < 0 || startAt < trailerAt) throw Exception("The PDF has no trailer");
  const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
  const qlonglong size = TrailerValue(trailer, "Size");
  const qlonglong root = TrailerValue(trailer, "Root");
  const qlonglong info = TrailerValue(trailer, "Info");
  bool ok = false;
  const qlonglong previous =
      pdf.mid(startAt + 9, pdf.indexOf("%%EOF", startAt) - startAt - 9).trimmed().toLongLong(&ok);
  if (size <= 0 || root <= 0 || !ok) throw Exception("The PDF has no trailer");

  // The placeholder images the writer stored, by object number.
  QByteArray update;
  if (!pdf.endsWith('\n')) update += '\n';
  QByteArray xref = "xref\n";
  const QByteArray marker = "/Subtype /Image\n/Width ";
  for (qsizetype at = pdf.indexOf(marker); at >= 0; at = pdf.indexOf(marker, at + 1)) {
    const qsizetype widthAt = at + marker.size();
    const qsizetype widthEnd = pdf.indexOf('\n', widthAt);
    if (widthEnd < 0 || !pdf.mid(widthEnd, 11).startsWith("\n/Height 1\n")) continue;
    const int index = pdf.mid(widthAt, widthEnd - widthAt).toInt() - kMarkerWidth;
    const qsizetype objAt = pdf.lastIndexOf(" 0 obj", at);
    const qsizetype lineAt = pdf.lastIndexOf('\n', objAt) + 1;
    if (index < 0 || index >= names_.size() || objAt < 0) continue;
    const QByteArray object = pdf.mid(lineAt, objAt - lineAt);
    const QByteArray compressed =
        qCompress(FormulaPdfContent(names_[index])).mid(4);  // the zlib stream alone
    xref += object + " 1\n" +
            QByteArray::number(pdf.size() + update.size()).rightJustified(10, '0') + " 00000 n \n";
    update +=
        object + " 0 obj\n<<\n/Type /XObject\n/Subtype /Form\n/BBox [-0.05 -0.25 1.05 1.25]\n";
    update += "/Resources << >>\n/Length " + QByteArray::number(compressed.size()) +
              "\n/Filter /FlateDecode\n>>\nstream\n" + compressed + "\nendstream\nendobj\n";
  }
  if (xref == "xref\n") return;
  const qsizetype xrefAt = pdf.size() + update.size();
  update += xref + "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " +
            QByteArray::number(root) + " 0 R\n";
  if (info > 0) update += "/Info " + QByteArray::number(info) + " 0 R\n";
  update += "/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" +
            QByteArray::number(xrefAt) + "\n%%EOF\n";
  pdf += update;
}

}  // namespace vzdia
