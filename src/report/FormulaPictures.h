#pragma once

// The formula pictures of the calculation report: SVG files typeset from TeX
// (resources/formulas, `make formulas`) and compiled into the program as Qt resources
// (":/formulas/NAME.svg"), painted into a report or turned into PDF outlines. Which picture
// shows which value: FormulaChoice.h.

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace vzdia {

// The picture of the formula in the unit system: in SI the SI twin of the name where there is
// one, else the name (a formula without units).
QString FormulaInUnits(const QString& name, bool imperial);

// Whether the picture exists as a resource.
bool HasFormulaPicture(const QString& name);
// Natural size of a picture in em of the surrounding text (from its viewBox, 1000 units per
// em); empty for an unknown name.
QSizeF FormulaSizeEm(const QString& name);
// Paints the picture into the rectangle, keeping its aspect ratio, left-aligned and
// vertically centred; nothing for an unknown name. While a PDF is written with its formulas
// as forms (PdfFormulaForms.h), paints the formula's placeholder there.
void PaintFormula(QPainter& painter, const QString& name, const QRectF& rect);

// The outlines of the picture as the operators of a PDF content stream in the unit square
// (x to the right, y up, the picture's box from 0 to 1 both ways), filled in their colours;
// empty for an unknown name.
QByteArray FormulaPdfContent(const QString& name);

}  // namespace vzdia
