#pragma once

// The rules that choose the formula pictures of the calculation report: each strength and
// flexibility value of a zone is shown with the equation the design calculation used for it
// (by the equation numbers of the chosen fasteners, whether tested correlation data were used,
// the design method, the kind of frame fastener, the fill material and the unit system) and a
// reference to its source. Names ending in "_SI" show the same equation with SI units and
// constants. The pictures themselves: FormulaPictures.h.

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
// "CFG_" support digit "_" panel ID "_" frame fastener ID "_" sidelap connector ID; empty for a
// zone without a configuration.
QString ConfigDrawingName(const TArea& area, const TZone& zone);

// Every formula picture the program carries.
QStringList FormulaPictureNames();

}  // namespace vzdia
