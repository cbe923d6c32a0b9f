#pragma once

// Formula pictures drawn once per PDF. Qt's PDF writer writes every painted path into the
// page, so a report whose zones repeat the same formulas carries (and compresses) the same
// outlines hundreds of times. While a TPdfFormulaForms is alive, PaintFormula paints a small
// placeholder image instead, which the writer stores once per formula; Apply then replaces
// each placeholder by a form holding the formula's outlines (a PDF form XObject, drawn in the
// image's unit square, so every placement stays where the image was): the PDF stays vector
// and holds each formula once.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace vzdia {

class TPdfFormulaForms {
 public:
  // Current on this thread until destroyed.
  TPdfFormulaForms();
  ~TPdfFormulaForms();
  TPdfFormulaForms(const TPdfFormulaForms&) = delete;
  TPdfFormulaForms& operator=(const TPdfFormulaForms&) = delete;

  // The forms of the PDF being written on this thread, or none.
  static TPdfFormulaForms* Current();

  // Paints the formula's placeholder into the target rectangle (the formula's own aspect).
  void PaintPlaceholder(QPainter& painter, const QString& name, const QRectF& target);

  // Replaces the placeholders of the complete PDF written meanwhile by the formulas, as an
  // incremental update. False when a placeholder painted was not found in the PDF (the PDF
  // would lack that formula): the PDF is then left as it was. Raises Exception when the PDF
  // has no trailer.
  bool Apply(QByteArray& pdf) const;

  // The formulas placed so far, in order of first use.
  const QStringList& Names() const { return names_; }

 private:
  QHash<QString, int> index_;
  QStringList names_;
  std::vector<QImage> images_;
  TPdfFormulaForms* previous_ = nullptr;
};

}  // namespace vzdia
