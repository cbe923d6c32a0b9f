#pragma once

// The formula pictures of the calculation report and the rules that choose them: each
// strength and flexibility value of a zone is shown with the equation the design calculation
// used for it (by the equation numbers of the chosen fasteners, whether tested correlation
// data were used, the design method, the kind of frame fastener, the fill material and the
// unit system) and a reference to its source. Names ending in "_SI" show the same equation
// with SI units and constants.
//
// The pictures are SVG files typeset from TeX (resources/formulas, `make formulas`) and
// compiled into the program as Qt resources (":/formulas/NAME.svg").

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "model/DiaProject.h"

namespace vzdia {

// A picture name (empty: no picture) and its reference text (empty: none).
struct TFormulaChoice {
  QString Picture;
  QString Reference;
};

// The zone must have a design result; the choices for a zone without one are empty.
TFormulaChoice SelectQf(const TZone& zone, bool imperial);
TFormulaChoice SelectQs(const TZone& zone, bool imperial);
TFormulaChoice SelectSf(const TZone& zone, bool imperial);
TFormulaChoice SelectSs(const TZone& zone, bool imperial);
TFormulaChoice SelectTnf(const TZone& zone, bool imperial);
TFormulaChoice SelectSnb(const TZone& zone, bool imperial);
// Design method 0 LRFD, 1 ASD; LSD and others get the reference only.
TFormulaChoice SelectInteraction(std::uint8_t designMethod, const TZone& zone);
TFormulaChoice SelectSnCo(const TDeck& deck, bool imperial);
// "NAME" or "NAME_SI".
QString FormulaName(const char* name, bool imperial);
// The picture of the formula in the unit system: in SI the SI twin of the name where there is
// one, else the name (a formula without units).
QString FormulaInUnits(const QString& name, bool imperial);

// "CFG_" support digit "_" panel ID "_" frame fastener ID "_" sidelap connector ID; empty for a
// zone without a configuration.
QString ConfigDrawingName(const TArea& area, const TZone& zone);

// Every formula picture the program carries.
QStringList FormulaPictureNames();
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
