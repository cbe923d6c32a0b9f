#pragma once

// The fields of the catalog records, one table per record: the member that holds a field, its
// name in the engine JSON document and the product database column it is read from. The
// product database reader and the engine JSON reader and writer both go through these tables;
// a table's order is the order of the fields in a written JSON document.
//
// Plain C++ over the engine records (no Qt, no SQL), so that `vzdia`'s engine commands can use
// the tables without loading the database libraries.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/CatalogRecords.h"
#include "engine/CorrelationTables.h"

namespace vzdia {

template <typename R>
using TFieldMember = std::variant<std::int32_t R::*, std::uint8_t R::*, bool R::*, double R::*,
                                  std::optional<double> R::*, std::string R::*>;

// Which tables of a record's kind hold a field's column.
enum class TColumnIn : std::uint8_t {
  None,      // the field is not in the database; only documents carry it
  Every,     // every table of the record (steel and composite deck alike)
  SteelDeck  // only the steel deck table of the record
};

template <typename R>
struct TCatalogField {
  std::string_view Name;  // in the JSON document
  TFieldMember<R> Member;
  const char* Column = nullptr;  // in the database, when In is not None
  TColumnIn In = TColumnIn::None;

  // Whether the table of the given deck kind has the field's column.
  constexpr bool InTable(bool steelDeck) const {
    return In == TColumnIn::Every || (In == TColumnIn::SteelDeck && steelDeck);
  }
  // A database null may stand in this field.
  constexpr bool Nullable() const {
    return std::holds_alternative<std::optional<double> R::*>(Member);
  }
};

// A field whose column has the field's name, in every table of the record.
template <typename R, typename T>
constexpr TCatalogField<R> ColumnField(const char* name, T R::*member) {
  return {name, member, name, TColumnIn::Every};
}

// A field whose column has the field's name, only in the steel deck table.
template <typename R, typename T>
constexpr TCatalogField<R> SteelDeckColumnField(const char* name, T R::*member) {
  return {name, member, name, TColumnIn::SteelDeck};
}

namespace fields_detail {

template <typename R, std::size_t M, std::size_t N>
constexpr std::array<TCatalogField<R>, M + N> Join(const std::array<TCatalogField<R>, M>& first,
                                                   const std::array<TCatalogField<R>, N>& second) {
  std::array<TCatalogField<R>, M + N> all{};
  for (std::size_t i = 0; i < M; ++i) all[i] = first[i];
  for (std::size_t i = 0; i < N; ++i) all[M + i] = second[i];
  return all;
}

// The fields every fastener has, as fields of the fastener kind F; the tables of the kinds name
// the diameter column differently.
template <typename F>
constexpr std::array<TCatalogField<F>, 8> FastenerFields(const char* diameterColumn) {
  return {{
      {"ID", &F::ID, "ID", TColumnIn::Every},
      {"Name", &F::Name, "Name", TColumnIn::Every},
      {"d", &F::d, diameterColumn, TColumnIn::Every},
      {"min_thick", &F::min_thick, "min_thick", TColumnIn::Every},
      {"max_thick", &F::max_thick, "max_thick", TColumnIn::Every},
      {"EqFastStrength_ID", &F::EqFastStrength_ID, "EqFastStrength_ID", TColumnIn::Every},
      {"EqFlexFactor_ID", &F::EqFlexFactor_ID, "EqFlexFactor_ID", TColumnIn::Every},
      {"Used_for_Opti", &F::Used_for_Opti, "Used_for_Opti", TColumnIn::Every},
  }};
}

}  // namespace fields_detail

// Panels_Steel and Panels_Composite.
inline constexpr std::array<TCatalogField<TDeckPanel>, 16> kPanelFields = {{
    ColumnField("ID", &TDeckPanel::ID),
    ColumnField("PanelType", &TDeckPanel::PanelType),
    ColumnField("CorrPitch", &TDeckPanel::CorrPitch),
    ColumnField("Depth", &TDeckPanel::Depth),
    ColumnField("Dim_E", &TDeckPanel::Dim_E),
    ColumnField("Dim_F", &TDeckPanel::Dim_F),
    ColumnField("Dim_G", &TDeckPanel::Dim_G),
    ColumnField("Dim_W", &TDeckPanel::Dim_W),
    ColumnField("s", &TDeckPanel::s),
    {"MaxSpan", &TDeckPanel::MaxSpan},
    {"PanelKind", &TDeckPanel::PanelKind},
    ColumnField("Equation_Id", &TDeckPanel::Equation_Id),
    ColumnField("F_uLimit", &TDeckPanel::F_uLimit),
    SteelDeckColumnField("UseTriServicesBuckling", &TDeckPanel::UseTriServicesBuckling),
    ColumnField("Width", &TDeckPanel::Width),
    ColumnField("F_yLimit", &TDeckPanel::F_yLimit),
}};

// Frame_Fastener: the fields of every fastener, then the frame fastener's own.
inline constexpr auto kFrameFastenerFields =
    fields_detail::Join(fields_detail::FastenerFields<TFrameFastener>("d"),
                        std::array<TCatalogField<TFrameFastener>, 8>{{
                            ColumnField("IsWeld", &TFrameFastener::IsWeld),
                            ColumnField("d_h", &TFrameFastener::d_h),
                            ColumnField("d_w", &TFrameFastener::d_w),
                            ColumnField("min_sup_thick", &TFrameFastener::min_sup_thick),
                            ColumnField("max_sup_thick", &TFrameFastener::max_sup_thick),
                            ColumnField("min_sup_thickMM", &TFrameFastener::min_sup_thickMM),
                            ColumnField("max_sup_thickMM", &TFrameFastener::max_sup_thickMM),
                            ColumnField("EqNomTensileRes_ID", &TFrameFastener::EqNomTensileRes_ID),
                        }});

// Sidelap_Fastener: the fields of every fastener, then the sidelap fastener's own.
inline constexpr auto kSidelapFastenerFields =
    fields_detail::Join(fields_detail::FastenerFields<TSidelapFastener>("diameter"),
                        std::array<TCatalogField<TSidelapFastener>, 4>{{
                            ColumnField("Interlocking", &TSidelapFastener::Interlocking),
                            ColumnField("Nestable", &TSidelapFastener::Nestable),
                            ColumnField("FromGauge", &TSidelapFastener::FromGauge),
                            ColumnField("ToGauge", &TSidelapFastener::ToGauge),
                        }});

// FastenerPattern_Steel and FastenerPattern_Composite.
inline constexpr std::array<TCatalogField<TFastenerPattern>, 15> kPatternFields = {{
    ColumnField("ID", &TFastenerPattern::ID),
    ColumnField("Panel_ID", &TFastenerPattern::Panel_ID),
    ColumnField("Pattern", &TFastenerPattern::Pattern),
    ColumnField("PatternMM", &TFastenerPattern::PatternMM),
    ColumnField("PanelWidth", &TFastenerPattern::PanelWidth),
    ColumnField("NumFasteners", &TFastenerPattern::NumFasteners),
    ColumnField("XEW_alph1", &TFastenerPattern::XEW_alph1),
    ColumnField("XPW_alph2", &TFastenerPattern::XPW_alph2),
    ColumnField("XEW_2", &TFastenerPattern::XEW_2),
    ColumnField("XPW_2", &TFastenerPattern::XPW_2),
    ColumnField("N", &TFastenerPattern::N),
    ColumnField("A", &TFastenerPattern::A),
    SteelDeckColumnField("k_nail_screw", &TFastenerPattern::k_nail_screw),
    SteelDeckColumnField("k_weld", &TFastenerPattern::k_weld),
    SteelDeckColumnField("EqWarpingConst_ID", &TFastenerPattern::EqWarpingConst_ID),
}};

// The correlation view VW_VZC. A row is looked up by its fields that cannot be null.
inline constexpr std::array<TCatalogField<TVZCRow>, 17> kVZCRowFields = {{
    ColumnField("FrameFastener_ID", &TVZCRow::FrameFastener_ID),
    ColumnField("Panel_ID", &TVZCRow::Panel_ID),
    ColumnField("InterlockingPanels", &TVZCRow::InterlockingPanels),
    ColumnField("SidelapFastener_ID", &TVZCRow::SidelapFastener_ID),
    ColumnField("PanelThicknessGauge", &TVZCRow::PanelThicknessGauge),
    ColumnField("SupportThicknessFrom", &TVZCRow::SupportThicknessFrom),
    ColumnField("SupportThicknessTo", &TVZCRow::SupportThicknessTo),
    ColumnField("SupportThicknessFromMM", &TVZCRow::SupportThicknessFromMM),
    ColumnField("SupportThicknessToMM", &TVZCRow::SupportThicknessToMM),
    ColumnField("Pattern_PanelWidth", &TVZCRow::Pattern_PanelWidth),
    ColumnField("Pattern_NumFasteners", &TVZCRow::Pattern_NumFasteners),
    ColumnField("MinSpan", &TVZCRow::MinSpan),
    ColumnField("Q_f", &TVZCRow::Q_f),
    ColumnField("Q_s", &TVZCRow::Q_s),
    ColumnField("CorrelationFactor", &TVZCRow::CorrelationFactor),
    ColumnField("NomTensileResistance", &TVZCRow::NomTensileResistance),
    ColumnField("MinSidelapSpacing", &TVZCRow::MinSidelapSpacing),
}};

// SDI_RecSidelapSpacing. A row is looked up by its fields that cannot be null.
inline constexpr std::array<TCatalogField<TSDIScopeRow>, 9> kSDIScopeRowFields = {{
    ColumnField("FrameFastener_ID", &TSDIScopeRow::FrameFastener_ID),
    ColumnField("PanelThicknessGauge", &TSDIScopeRow::PanelThicknessGauge),
    ColumnField("SupportThicknessFrom", &TSDIScopeRow::SupportThicknessFrom),
    ColumnField("SupportThicknessTo", &TSDIScopeRow::SupportThicknessTo),
    ColumnField("SupportThicknessFromMM", &TSDIScopeRow::SupportThicknessFromMM),
    ColumnField("SupportThicknessToMM", &TSDIScopeRow::SupportThicknessToMM),
    ColumnField("Pattern_PanelWidth", &TSDIScopeRow::Pattern_PanelWidth),
    ColumnField("Pattern_NumFasteners", &TSDIScopeRow::Pattern_NumFasteners),
    ColumnField("MinSidelapSpacing", &TSDIScopeRow::MinSidelapSpacing),
}};

}  // namespace vzdia
