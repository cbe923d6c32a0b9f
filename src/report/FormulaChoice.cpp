/*
 * Chooses, for each value of a zone, which formula picture name and reference text the calculation
 * report shows beside it. Every zone selector first returns an empty choice unless the zone has a
 * solution and a design result, plus the fastener that selector needs. Tested correlation data
 * then take precedence over everything else and give one unitless "_VZC" picture. Otherwise the
 * fastener's equation ID picks a numbered picture, with "_SI" added when not imperial.
 * FormulaPictureNames lists every name these selectors can return, together with further pictures.
 */
#include "report/FormulaChoice.h"

#include <initializer_list>

namespace vzdia {

namespace {

// The reference texts that go beside the pictures; several selectors share the same one.
const char* const kSdi = "SDI DDM, Third Edition";
const char* const kSdiAppendixVI = "SDI DDM, Third Edition, Appendix VI";
const char* const kSdiBuckling = "SDI DDM, Third Edition (Eq. 2.3-3)";
const char* const kSdiInsulating = "SDI DDM, Third Edition (Eq. 5.2-1)";
const char* const kSdiStructural = "SDI DDM, Third Edition (Eq. 5.3-1)";
const char* const kSdiInteraction = "SDI DDM, Third Edition, section 4.10";
const char* const kNasPullOut = "SDI DDM, Third Edition, NAS 2001 section E.2.2.2";
const char* const kNasPullOver = "SDI DDM, Third Edition, NAS 2001 section E.4.4";
const char* const kVlmTable8 = "Orvel VLM Supplement 2009, Table 8";
const char* const kVlmTable9 = "Orvel VLM Supplement 2009, Table 9";
const char* const kVlmTable12 = "Orvel VLM Supplement 2009, Table 12";
const char* const kVlmTensile = "Orvel VLM Supplement 2009, Section 1.2.3 and 1.3.3";

// The reference is stored as Latin-1 text next to the picture name.
TFormulaChoice Choice(const QString& picture, const char* reference) {
  return {picture, QString::fromLatin1(reference)};
}

// "PREFIX" n, with "_SI" when not imperial.
QString Numbered(const char* prefix, int n, bool imperial) {
  return QString::fromLatin1(prefix) + QString::number(n) +
         (imperial ? QString() : QStringLiteral("_SI"));
}

// Safe on a zone without a design result, which counts as not correlated.
bool Correlated(const TZone& zone) {
  return zone.DesignResult() != nullptr && zone.DesignResult()->CorrelationUsed;
}

// SelectSnb relies on this check before it dereferences DesignResult.
bool Solved(const TZone& zone) {
  return zone.HasSolution() && zone.DesignResult() != nullptr;
}

}  // namespace

QString FormulaName(const char* name, bool imperial) {
  return QString::fromLatin1(name) + (imperial ? QString() : QStringLiteral("_SI"));
}

// Correlation is checked before the equation ID, so a correlated zone gets the "_VZC" picture
// whatever its ID is. ID 1 takes the appendix reference. IDs 3, 0 and anything above 7 give an
// empty picture and an empty reference.
TFormulaChoice SelectQf(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_FFS_VZC"), kVlmTable8);
  const int n = zone.FrameFastener()->EqFastStrength_ID;
  switch (n) {
    case 1:
      return Choice(Numbered("FOR_FFS_", n, imperial), kSdiAppendixVI);
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
      return Choice(Numbered("FOR_FFS_", n, imperial), kSdi);
    default:
      return {};
  }
}

// Only sidelap equations 15 to 17 have a picture; any other ID gives an empty choice.
TFormulaChoice SelectQs(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.SidelapFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_SCS_VZC"), kVlmTable8);
  const int n = zone.SidelapFastener()->EqFastStrength_ID;
  if (n >= 15 && n <= 17) return Choice(Numbered("FOR_SCS_", n, imperial), kSdi);
  return {};
}

// Frame fastener flexibility equations 1 to 4 have pictures; other IDs give an empty choice.
TFormulaChoice SelectSf(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_FFF_VZC"), kVlmTable9);
  const int n = zone.FrameFastener()->EqFlexFactor_ID;
  if (n >= 1 && n <= 4) return Choice(Numbered("FOR_FFF_", n, imperial), kSdi);
  return {};
}

// Only sidelap flexibility equations 2, 6 and 8 have pictures, matching the numbers listed in
// FormulaPictureNames.
TFormulaChoice SelectSs(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.SidelapFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_SCF_VZC"), kVlmTable9);
  const int n = zone.SidelapFastener()->EqFlexFactor_ID;
  if (n == 2 || n == 6 || n == 8) return Choice(Numbered("FOR_SCF_", n, imperial), kSdi);
  return {};
}

// ID 2 ignores the unit flag, which matches FormulaPictureNames carrying "FOR_NTR_2" without an SI
// twin.
TFormulaChoice SelectTnf(const TZone& zone, bool imperial) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  if (Correlated(zone)) return Choice(QStringLiteral("FOR_NTR_VZC"), kVlmTensile);
  const int n = zone.FrameFastener()->EqNomTensileRes_ID;
  switch (n) {
    case 1:
      return Choice(Numbered("FOR_NTR_", n, imperial), kNasPullOut);
    case 2:
      // The smaller of pull-out and pull-over: the same in both unit systems.
      return Choice(Numbered("FOR_NTR_", n, true), kNasPullOver);
    case 3:
      return Choice(Numbered("FOR_NTR_", n, imperial), kSdi);
    default:
      return {};
  }
}

// Needs no fastener, only a solved zone. The buckling formula comes from the design result's flag
// rather than from a fastener ID.
TFormulaChoice SelectSnb(const TZone& zone, bool imperial) {
  if (!Solved(zone)) return {};
  if (zone.DesignResult()->TriServBucklingUsed) {
    return Choice(FormulaName("FOR_S_NB_TSB", imperial), kVlmTable12);
  }
  return Choice(FormulaName("FOR_S_NB", imperial), kSdiBuckling);
}

// Takes no unit flag because the interaction pictures have no SI twins. The frame fastener only
// decides between weld and non-weld, with any nonzero IsWeld counting as a weld.
TFormulaChoice SelectInteraction(std::uint8_t designMethod, const TZone& zone) {
  if (!Solved(zone) || zone.FrameFastener() == nullptr) return {};
  const bool weld = zone.FrameFastener()->IsWeld != 0;
  switch (designMethod) {
    case 0:
      return Choice(weld ? QStringLiteral("FOR_INT_W_LRFD") : QStringLiteral("FOR_INT_NS_LRFD"),
                    kSdiInteraction);
    case 1:
      return Choice(weld ? QStringLiteral("FOR_INT_W_ASD") : QStringLiteral("FOR_INT_NS_ASD"),
                    kSdiInteraction);
    default:
      return Choice(QString(), kSdiInteraction);
  }
}

// Depends on the deck alone, not on a zone. Fill materials 0 and 1 cite the insulating-fill
// equation, and 2 and 3 the structural-concrete one. Any other value gives no picture and no
// reference.
TFormulaChoice SelectSnCo(const TDeck& deck, bool imperial) {
  switch (deck.FillMaterial()) {
    case 0:
      return Choice(FormulaName("FOR_SN_FMTYPE1", imperial), kSdiInsulating);
    case 1:
      return Choice(FormulaName("FOR_SN_FMTYPE2", imperial), kSdiInsulating);
    case 2:
      return Choice(FormulaName("FOR_SN_FMLWSC", imperial), kSdiStructural);
    case 3:
      return Choice(FormulaName("FOR_SN_FMNWSC", imperial), kSdiStructural);
    default:
      return {};
  }
}

// All three parts are required; any missing one gives an empty name. Support type 1 gives the
// digit 1, and every other type gives 0. For example, support type 1 with panel 12, frame fastener
// 3 and sidelap connector 7 gives "CFG_1_12_3_7".
QString ConfigDrawingName(const TArea& area, const TZone& zone) {
  if (!zone.HasSolution() || area.DeckPanel() == nullptr || zone.FrameFastener() == nullptr ||
      zone.SidelapFastener() == nullptr) {
    return {};
  }
  return QStringLiteral("CFG_%1_%2_%3_%4")
      .arg(area.SupportType() == 1 ? 1 : 0)
      .arg(area.DeckPanel()->ID)
      .arg(zone.FrameFastener()->ID)
      .arg(zone.SidelapFastener()->ID);
}

// withTwins appends the imperial name and then its SI name for each number. So "FOR_FFS_" with {1,
// 2} adds FOR_FFS_1, FOR_FFS_1_SI, FOR_FFS_2 and FOR_FFS_2_SI.
QStringList FormulaPictureNames() {
  QStringList names;
  auto withTwins = [&](const char* prefix, std::initializer_list<int> numbers) {
    for (int n : numbers) names << Numbered(prefix, n, true) << Numbered(prefix, n, false);
  };
  withTwins("FOR_FFS_", {1, 2, 4, 5, 6, 7});
  withTwins("FOR_SCS_", {15, 16, 17});
  withTwins("FOR_FFF_", {1, 2, 3, 4});
  withTwins("FOR_SCF_", {2, 6, 8});
  withTwins("FOR_NTR_", {1, 3});
  // Pictures without units (the same in both systems) have no SI twin.
  for (const char* n :
       {"FOR_FFS_VZC", "FOR_SCS_VZC", "FOR_FFF_VZC", "FOR_SCF_VZC", "FOR_NTR_2", "FOR_NTR_VZC",
        "FOR_INT_NS_LRFD", "FOR_INT_NS_ASD", "FOR_INT_W_LRFD", "FOR_INT_W_ASD", "FOR_ALPHA_S",
        "FOR_B", "FOR_D_01", "FOR_D_02", "FOR_D_03", "FOR_FW", "FOR_G_SIMPL"}) {
    names << QString::fromLatin1(n);
  }
  for (const char* n :
       {"FOR_S_NB",      "FOR_S_NB_TSB",  "FOR_LAMBDA", "FOR_SN_FMTYPE1", "FOR_SN_FMTYPE2",
        "FOR_SN_FMLWSC", "FOR_SN_FMNWSC", "FOR_G_CF",   "FOR_G_CF_SIMPL", "FOR_E_PC",
        "FOR_FWO",       "FOR_G",         "FOR_K1",     "FOR_PNOT",       "FOR_PNOV",
        "FOR_S_NC",      "FOR_S_NE",      "FOR_S_NI",   "FOR_TN",         "FOR_XE2",
        "FOR_XP2"}) {
    names << FormulaName(n, true) << FormulaName(n, false);
  }
  return names;
}

}  // namespace vzdia
