/*
 * Converts the CAD background scale, stored as inches per drawing unit, to and from the unit the
 * windows show, and checks whether a scale draws the drawing. It builds the lookup-language texts
 * for a refused scale, a partly read drawing and a drawing's facts, and applies a chosen drawing
 * and scale to a deck. CheckCadScale gives the verdict, and CadScaleRefusal turns that verdict
 * into a message. Both ChangeCadBackground overloads put in or drop the drawing inside one update
 * scope, then store the limited scale. Messages are keyed texts whose %1, %2, ... marks Fill
 * replaces.
 */
#include "app/CadUseCases.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "app/DisplayUnits.h"
#include "model/BxObservedObject.h"

namespace vzdia {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// The US survey foot is 1200/3937 metre: times 1000 gives millimetres, and divided by 25.4 gives
// inches, about 12.000024 in.
constexpr double kUsSurveyFootInches = 1200.0 / 3937.0 * 1000.0 / kMillimetresPerInch;

// The text of a key with %1, %2, ... replaced by the values in order.
std::string Fill(const TTextLookup& text, TKeyedText keyed,
                 std::initializer_list<std::string> values) {
  std::string message = LookupText(text, keyed);
  int index = 1;
  // Each mark is replaced only where it first occurs, and a text without a mark drops that value;
  // the numbering follows the order of the values.
  for (const std::string& value : values) {
    const std::string mark = "%" + std::to_string(index++);
    const std::size_t at = message.find(mark);
    if (at != std::string::npos) message.replace(at, mark.size(), value);
  }
  return message;
}

}  // namespace

double LimitCadScale(double scale) {
  // A NaN fails std::isfinite and becomes the least, like 0 or a negative; for example 0 gives
  // 0.01, 250000 gives 100000, and 2.5 stays 2.5.
  return std::isfinite(scale) && scale > kMinCadScale ? std::min(scale, kMaxCadScale)
                                                      : kMinCadScale;
}

std::optional<double> InchesPerDrawingUnit(int insUnits) {
  // The metric units are multiples of the inches in one millimetre, about 0.03937 in.
  constexpr double mm = 1 / kMillimetresPerInch;
  switch (insUnits) {
    case 1:
      return 1.0;  // inches
    case 2:
      return 12.0;  // feet
    case 3:
      return 63360.0;  // miles
    case 4:
      return mm;  // millimetres
    case 5:
      return 10 * mm;  // centimetres
    case 6:
      return 1000 * mm;  // metres
    case 7:
      return 1e6 * mm;  // kilometres
    case 8:
      return 1e-6;  // microinches
    case 9:
      return 1e-3;  // mils
    case 10:
      return 36.0;  // yards
    case 11:
      return 1e-7 * mm;  // angstroms
    case 12:
      return 1e-6 * mm;  // nanometres
    case 13:
      return 1e-3 * mm;  // microns
    case 14:
      return 100 * mm;  // decimetres
    case 15:
      return 1e4 * mm;  // decametres
    case 16:
      return 1e5 * mm;  // hectometres
    case 21:
      return kUsSurveyFootInches;  // US survey feet
    case 22:
      return kUsSurveyFootInches / 12;  // US survey inches
    case 23:
      return kUsSurveyFootInches * 3;  // US survey yards
    case 24:
      return kUsSurveyFootInches * 5280;  // US survey miles
    // Codes with no case, 0 and 17 to 20 among them, give no value.
    default:
      return std::nullopt;
  }
}

double CadScaleToDisplay(double inchesPerUnit, bool imperial) {
  // SI shows millimetres per drawing unit, so 1 in. per unit shows as 25.4.
  return imperial ? inchesPerUnit : inchesPerUnit * kMillimetresPerInch;
}

double CadScaleToModel(double displayed, bool imperial) {
  return imperial ? displayed : displayed / kMillimetresPerInch;
}

double LimitCadScaleEditor(double displayed, bool imperial) {
  // The negated test also catches a NaN, which is returned as typed so that OK can refuse it.
  if (!(displayed > 0)) return displayed;
  // The limits are converted to the display unit; in SI they are 0.254 to 2,540,000 mm per drawing
  // unit.
  return std::clamp(displayed, CadScaleToDisplay(kMinCadScale, imperial),
                    CadScaleToDisplay(kMaxCadScale, imperial));
}

TCadScaleVerdict CheckCadScale(double inchesPerUnit, const TCadExtents* extents) {
  // A NaN fails the first test and an infinity the second.
  if (!(inchesPerUnit > 0) || !std::isfinite(inchesPerUnit)) return TCadScaleVerdict::NotPositive;
  if (extents == nullptr) return TCadScaleVerdict::Drawn;
  const double side = std::max(extents->MaxX - extents->MinX, extents->MaxY - extents->MinY);
  // The larger side in drawing units, times inches per unit, divided by 12: a 6000-unit side at 1
  // in. per unit is 500 ft (drawn), and at 0.001 in. per unit it is 0.5 ft (TooSmall).
  const double feet = side * inchesPerUnit / 12;
  // With negated comparisons, a NaN size, such as from NaN extents, is TooSmall rather than drawn.
  if (!(feet >= kMinCadDrawingFeet)) return TCadScaleVerdict::TooSmall;
  if (!(feet <= kMaxCadDrawingFeet)) return TCadScaleVerdict::TooLarge;
  return TCadScaleVerdict::Drawn;
}

std::string CadScaleRefusal(double inchesPerUnit, const TCadExtents* extents, bool imperial,
                            const TTextLookup& text) {
  const TDisplayQuantity length = TDisplayUnits(imperial).PlanLength();
  // The lambda runs only for TooSmall and TooLarge, which CheckCadScale gives only with extents,
  // so extents is dereferenced only then.
  const auto feet = [&] {
    const double side = std::max(extents->MaxX - extents->MinX, extents->MaxY - extents->MinY);
    return side * inchesPerUnit / 12;
  };
  switch (CheckCadScale(inchesPerUnit, extents)) {
    case TCadScaleVerdict::Drawn:
      return {};
    case TCadScaleVerdict::NotPositive:
      return LookupText(text,
                        {"G_ImpCadDlg_Msg_ScaleNotPositive",
                         "The scale must be greater than 0: the drawing would not be drawn."});
    case TCadScaleVerdict::TooSmall:
      return Fill(text,
                  {"G_ImpCadDlg_Msg_ScaleTooSmall",
                   "At this scale the drawing would be %1 across, too small to be seen on the "
                   "plan (at least %2)."},
                  {length.Format(feet()), length.Format(kMinCadDrawingFeet)});
    case TCadScaleVerdict::TooLarge:
      return Fill(text,
                  {"G_ImpCadDlg_Msg_ScaleTooLarge",
                   "At this scale the drawing would be %1 across, larger than any plan (at most "
                   "%2)."},
                  {length.Format(feet()), length.Format(kMaxCadDrawingFeet)});
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return {};
}

std::string CadDamageText(const TCadDamage& damage, const TTextLookup& text) {
  // Each kind is one bit of Flags; the names found are joined in table order, so flags 5 give
  // "wrong checksums, unknown object classes".
  static const std::pair<unsigned, TKeyedText> kinds[] = {
      {1, {"G_CadDamage_Crc", "wrong checksums"}},
      {2, {"G_CadDamage_Unsupported", "parts not yet supported"}},
      {4, {"G_CadDamage_Class", "unknown object classes"}},
      {8, {"G_CadDamage_Type", "invalid object types"}},
      {16, {"G_CadDamage_Handle", "invalid object references"}},
      {32, {"G_CadDamage_Eed", "invalid extended data"}},
      {64, {"G_CadDamage_Range", "values out of range"}},
  };
  std::string found;
  for (const auto& [bit, keyed] : kinds) {
    if ((damage.Flags & bit) == 0) continue;
    if (!found.empty()) found += ", ";
    found += LookupText(text, keyed);
  }
  return Fill(text,
              {"G_CadDamage_Msg",
               "The drawing was read only in part (the file is damaged: %1). %2 objects could "
               "be read, %3 of them drawing objects; only what was read is shown."},
              {found, std::to_string(damage.Objects), std::to_string(damage.Entities)});
}

TCadOrigin PlanOriginOnBackground(const TDeck& deck) {
  const ICadImage* drawing = deck.CadDrawing();
  if (drawing == nullptr) return {};
  const TCadExtents e = drawing->Extents();
  const double scale = deck.CadScale();
  // A scale that is not positive, or a lower corner that is not finite, gives 0,0 as if there were
  // no drawing.
  if (!(scale > 0) || !std::isfinite(e.MinX) || !std::isfinite(e.MinY)) return {};
  // For example, MinX 100 drawing units at 12 in. per unit puts X at 1200 plan inches.
  return {e.MinX * scale, e.MinY * scale};
}

void ChangeCadBackground(TDeck& deck, const std::filesystem::path& file, bool clear,
                         std::optional<double> scale) {
  // The scope groups the load or clear with the scale change, so that they make one update.
  TBxUpdateScope update(deck);
  // A file takes precedence over clear; with neither, only the scale can change.
  if (!file.empty()) {
    deck.LoadCadFile(file, {});
    // Without a given scale, the deck's present scale is stored again through LimitCadScale, which
    // raises 0 or a negative to the least.
    if (!scale) scale = deck.CadScale();
  } else if (clear) {
    deck.ClearCad();
  }
  if (scale) deck.SetCadScale(LimitCadScale(*scale));
}

void ChangeCadBackground(TDeck& deck, TChosenCad* chosen, bool clear, std::optional<double> scale) {
  TBxUpdateScope update(deck);
  if (chosen != nullptr) {
    // The chosen drawing's bytes and image are moved into the deck, leaving chosen->Image null.
    deck.SetCad(std::move(chosen->Data), chosen->Kind, std::move(chosen->Image));
    if (!scale) scale = deck.CadScale();
  } else if (clear) {
    deck.ClearCad();
  }
  if (scale) deck.SetCadScale(LimitCadScale(*scale));
}

std::string CadFactsText(const TCadFacts& facts, const TTextLookup& text) {
  const auto word = [&text](const char* key, const char* english) {
    return LookupText(text, {key, english});
  };
  std::ostringstream out;
  out << word("G_CadInfo_Drawing", "Drawing") << ": ";
  // Without a drawing, only the first line is written.
  if (facts.Kind == TCadKind::None) {
    out << word("G_CadInfo_None", "none") << '\n';
    return out.str();
  }
  out << (facts.Kind == TCadKind::DXF ? "DXF" : "DWG") << ", " << facts.Bytes << ' '
      << word("G_CadInfo_Bytes", "bytes") << '\n';
  out << word("G_CadInfo_Scale", "Scale") << ": " << facts.Scale << " in. "
      << word("R_PerDrawingUnit", "per drawing unit") << '\n';
  // A read error ends the text after the kind and scale, since the remaining facts are unset.
  if (facts.ReadError) {
    out << word("G_CadInfo_Unreadable", "The drawing cannot be shown") << ": " << *facts.ReadError
        << '\n';
    return out.str();
  }
  out << word("G_CadInfo_Extents", "Extents") << ": ";
  if (facts.Empty) {
    out << word("G_CadInfo_NothingDrawn", "none (nothing is drawn)") << '\n';
  } else {
    const TCadExtents& e = facts.Extents;
    out << e.MinX << ", " << e.MinY << ' ' << word("G_CadInfo_To", "to") << ' ' << e.MaxX << ", "
        << e.MaxY << " (" << word("G_CadInfo_Width", "width") << ' ' << e.MaxX - e.MinX << ", "
        << word("G_CadInfo_Height", "height") << ' ' << e.MaxY - e.MinY << ' '
        << word("G_CadInfo_DrawingUnits", "drawing units") << ")\n";
  }
  out << word("G_CadInfo_Entities", "Entities") << ": " << facts.Entities << '\n';
  out << word("G_CadInfo_Layers", "Layers") << ": " << facts.Layers << '\n';
  // The unit line appears only for codes that InchesPerDrawingUnit converts.
  if (const std::optional<double> unit = InchesPerDrawingUnit(facts.InsUnits))
    out << word("G_CadInfo_Units", "Drawing unit") << ": $INSUNITS " << facts.InsUnits << " ("
        << *unit << " in.)\n";
  // A partly read drawing ends with the same warning the import shows.
  if (facts.Damage) out << CadDamageText(*facts.Damage, text) << '\n';
  return out.str();
}

}  // namespace vzdia
