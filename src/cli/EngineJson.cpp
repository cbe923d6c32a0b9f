/*
 * Converts engine records to and from JSON for the JSON commands. Each record type is described by
 * a list of fields, each a name paired with a member pointer. ReadFields and WriteFields walk such
 * a list and choose the JSON conversion from the member's type, so one list serves both
 * directions. Readers reject unknown members before reading anything, and they hand each nested
 * record to a TRecordStore and return the store's pointer. Writers use the same member names and
 * write null for an absent record.
 */
#include "cli/EngineJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/DesignVerdict.h"
#include "app/JsonOutput.h"
#include "data/CatalogFields.h"

namespace vzdia::cli {

namespace {

// One field of a record that is not in the catalog: its name in the document and the member
// that holds it. The catalog records' fields are those of data/CatalogFields.h.
template <typename R>
struct TField {
  std::string_view Name;
  // Visited with std::visit, so each alternative is a pointer to a member of R of one particular
  // type.
  TFieldMember<R> Member;
};

template <typename R>
using TFields = std::vector<TField<R>>;

// Chooses the reader at compile time from the member's type. Double, bool, string and
// optional<double> each have their own reader, and every other type is read with AsInteger<T> as
// an integer of that type.
template <typename R, typename Field>
void ReadField(const TJsonNode& node, R& record, const Field& field) {
  TJsonNode value = node.Member(field.Name);
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(record.*member)>;
        if constexpr (std::is_same_v<T, double>) {
          record.*member = value.AsNumber();
        } else if constexpr (std::is_same_v<T, bool>) {
          record.*member = value.AsBool();
        } else if constexpr (std::is_same_v<T, std::string>) {
          record.*member = value.AsString();
        } else if constexpr (std::is_same_v<T, std::optional<double>>) {
          record.*member = value.AsOptionalNumber();
        } else {
          record.*member = value.template AsInteger<T>();
        }
      },
      field.Member);
}

template <typename R, typename Fields>
void ReadFields(const TJsonNode& node, R& record, const Fields& fields) {
  for (const auto& field : fields) ReadField(node, record, field);
}

// Every field is written under its list name. Because out[name] is assigned, a name that is
// already present is overwritten rather than duplicated.
template <typename R, typename Fields>
void WriteFields(TJsonOut& out, const R& record, const Fields& fields) {
  for (const auto& field : fields) {
    std::visit(
        [&](auto member) {
          const auto& value = record.*member;
          using T = std::remove_cvref_t<decltype(value)>;
          TJsonOut& slot = out[std::string(field.Name)];
          if constexpr (std::is_same_v<T, double>) {
            slot = JsonNumber(value);
          } else if constexpr (std::is_same_v<T, std::optional<double>>) {
            // An empty optional is written as null, and a present one as a number.
            slot = value ? JsonNumber(*value) : TJsonOut(nullptr);
          } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            // uint8_t is widened to int before it is stored.
            slot = static_cast<int>(value);
          } else {
            slot = value;
          }
        },
        field.Member);
  }
}

// Concatenates the names of every list in argument order, using a comma fold over a lambda that is
// invoked at once. For example, NamesOf(kResultFields, kResultSDIFields) yields 6 + 27 = 33 names.
template <typename... Lists>
std::vector<std::string_view> NamesOf(const Lists&... lists) {
  std::vector<std::string_view> names;
  (..., [&] {
    for (const auto& field : lists) names.push_back(field.Name);
  }());
  return names;
}

// The four factors of one safety-factor set. The set's DeckType and ConnectionType are read
// separately as its indexes.
const TFields<TDiaSafetyFactors> kFactorSetFields = {
    {"Seismic", &TDiaSafetyFactors::Seismic},
    {"Wind", &TDiaSafetyFactors::Wind},
    {"Other", &TDiaSafetyFactors::Other},
    {"Uplift", &TDiaSafetyFactors::Uplift},
};

// The scalar fields of a design input; its records are read separately.
const TFields<TDiaDesignInput> kInputFields = {
    {"Construction", &TDiaDesignInput::Construction},
    {"Thickness", &TDiaDesignInput::Thickness},
    {"DesignMethod", &TDiaDesignInput::DesignMethod},
    {"DiaphragmShear", &TDiaDesignInput::DiaphragmShear},
    {"FillMatCompStrength", &TDiaDesignInput::FillMatCompStrength},
    {"FillMat", &TDiaDesignInput::FillMat},
    {"FillMatThickness", &TDiaDesignInput::FillMatThickness},
    {"NetUplift", &TDiaDesignInput::NetUplift},
    {"PanelMoment", &TDiaDesignInput::PanelMoment},
    {"InterlockingPanels", &TDiaDesignInput::InterlockingPanels},
    {"RelevantLoads", &TDiaDesignInput::RelevantLoads},
    {"SidelapsPerSpan", &TDiaDesignInput::SidelapsPerSpan},
    {"Span", &TDiaDesignInput::Span},
    {"SupportThickness", &TDiaDesignInput::SupportThickness},
};
// Members that ExpectKnownMembers accepts on a design input but that ReadFields does not read.
// Each of them has its own reader in ReadDesignInput.
constexpr std::string_view kInputRecordNames[] = {"Panel", "Pattern", "FrameFastener",
                                                  "SidelapFastener", "SafetyFactors"};

// Fields of the base TDiaDesignResult. ResultToJson writes them before the SDI fields, and
// ReadResult reads them through the base type.
const TFields<TDiaDesignResult> kResultFields = {
    {"DesignShear", &TDiaDesignResult::DesignShear},
    {"DesignUplift", &TDiaDesignResult::DesignUplift},
    {"DiaphragmShear", &TDiaDesignResult::DiaphragmShear},
    {"NetUplift", &TDiaDesignResult::NetUplift},
    {"SidelapGaugeFailed", &TDiaDesignResult::SidelapGaugeFailed},
    {"SDIScopeFailed", &TDiaDesignResult::SDIScopeFailed},
};

const TFields<TDiaDesignResultSDI> kResultSDIFields = {
    {"B", &TDiaDesignResultSDI::B},
    {"Dn", &TDiaDesignResultSDI::Dn},
    {"CorrelationFactor", &TDiaDesignResultSDI::CorrelationFactor},
    {"G", &TDiaDesignResultSDI::G},
    {"Interaction", &TDiaDesignResultSDI::Interaction},
    {"K1", &TDiaDesignResultSDI::K1},
    {"K2", &TDiaDesignResultSDI::K2},
    {"K3", &TDiaDesignResultSDI::K3},
    {"Lambda", &TDiaDesignResultSDI::Lambda},
    {"MinSidelapSpacing", &TDiaDesignResultSDI::MinSidelapSpacing},
    {"n_e", &TDiaDesignResultSDI::n_e},
    {"n_s", &TDiaDesignResultSDI::n_s},
    {"PerimeterDist", &TDiaDesignResultSDI::PerimeterDist},
    {"Qf", &TDiaDesignResultSDI::Qf},
    {"Qs", &TDiaDesignResultSDI::Qs},
    {"Sf", &TDiaDesignResultSDI::Sf},
    {"Sn", &TDiaDesignResultSDI::Sn},
    {"Snb", &TDiaDesignResultSDI::Snb},
    {"Snc", &TDiaDesignResultSDI::Snc},
    {"Sne", &TDiaDesignResultSDI::Sne},
    {"Sni", &TDiaDesignResultSDI::Sni},
    {"Ss", &TDiaDesignResultSDI::Ss},
    {"Tn", &TDiaDesignResultSDI::Tn},
    {"Tnf", &TDiaDesignResultSDI::Tnf},
    {"CorrelationUsed", &TDiaDesignResultSDI::CorrelationUsed},
    {"TriServBucklingUsed", &TDiaDesignResultSDI::TriServBucklingUsed},
    {"UtilInter", &TDiaDesignResultSDI::UtilInter},
};
// Written by ResultToJson from the verdict and from HasSettingFailure. ReadResult accepts these
// names but reads no value from them.
constexpr std::string_view kResultDerivedNames[] = {"IsOk", "HasSettingFailure"};

template <typename R, typename Fields>
TJsonOut RecordToJson(const R& record, const Fields& fields) {
  TJsonOut out = TJsonOut::object();
  WriteFields(out, record, fields);
  return out;
}

// The record's ID, or null when there is no record. A solution refers to catalog records by ID
// instead of embedding them.
TJsonOut OptionalId(const auto* record) {
  return record ? TJsonOut(record->ID) : TJsonOut(nullptr);
}

}  // namespace

// An absent member gives a null pointer, so a design input without "Panel" has no panel.
const TDeckPanel* ReadPanel(const TJsonNode& node, TRecordStore& store) {
  if (node.Absent()) return nullptr;
  // Unknown members are rejected before any field is read, so a misspelt name fails instead of
  // being ignored.
  node.ExpectKnownMembers(NamesOf(kPanelFields));
  auto panel = std::make_unique<TDeckPanel>();
  ReadFields(node, *panel, kPanelFields);
  // The store takes ownership of the record; the returned pointer stays valid as long as the store
  // does.
  return store.Keep(std::move(panel));
}

const TFastenerPattern* ReadPattern(const TJsonNode& node, TRecordStore& store) {
  if (node.Absent()) return nullptr;
  node.ExpectKnownMembers(NamesOf(kPatternFields));
  auto pattern = std::make_unique<TFastenerPattern>();
  ReadFields(node, *pattern, kPatternFields);
  return store.Keep(std::move(pattern));
}

const TFrameFastener* ReadFrameFastener(const TJsonNode& node, TRecordStore& store) {
  if (node.Absent()) return nullptr;
  node.ExpectKnownMembers(NamesOf(kFrameFastenerFields));
  auto fastener = std::make_unique<TFrameFastener>();
  ReadFields(node, *fastener, kFrameFastenerFields);
  return store.Keep(std::move(fastener));
}

const TSidelapFastener* ReadSidelapFastener(const TJsonNode& node, TRecordStore& store) {
  if (node.Absent()) return nullptr;
  node.ExpectKnownMembers(NamesOf(kSidelapFastenerFields));
  auto fastener = std::make_unique<TSidelapFastener>();
  ReadFields(node, *fastener, kSidelapFastenerFields);
  return store.Keep(std::move(fastener));
}

// Each entry of Sets fills one of the 2 x 2 sets, addressed by DeckType and ConnectionType. A set
// listed twice takes its last entry, and a set not listed keeps the values the new table starts
// with.
const TDiaSafetyFactorTable* ReadSafetyFactors(const TJsonNode& node, TRecordStore& store) {
  if (node.Absent()) return nullptr;
  node.ExpectKnownMembers({"Buckling", "Sets"});
  auto table = std::make_unique<TDiaSafetyFactorTable>();
  table->SetBucklingFactor(node.Member("Buckling").AsNumber());
  for (const TJsonNode& setNode : node.Member("Sets").Elements()) {
    // DeckType and ConnectionType are added to the accepted names because they are not in
    // kFactorSetFields.
    std::vector<std::string_view> known = NamesOf(kFactorSetFields);
    known.insert(known.end(), {"DeckType", "ConnectionType"});
    setNode.ExpectKnownMembers(known);
    // IntegerInRange(0, 1) rejects any other index before the narrowing cast.
    auto deckType = static_cast<std::uint8_t>(setNode.Member("DeckType").IntegerInRange(0, 1));
    auto connectionType =
        static_cast<std::uint8_t>(setNode.Member("ConnectionType").IntegerInRange(0, 1));
    ReadFields(setNode, table->Set(deckType, connectionType), kFactorSetFields);
  }
  return store.Keep(std::move(table));
}

// The scalar fields are read first, then each record through its reader. Every record ends up in
// store, so the returned input must not outlive store. The node itself is not checked with Absent,
// so a design input is always expected.
TDiaDesignInput ReadDesignInput(const TJsonNode& node, TRecordStore& store) {
  std::vector<std::string_view> known = NamesOf(kInputFields);
  known.insert(known.end(), std::begin(kInputRecordNames), std::end(kInputRecordNames));
  node.ExpectKnownMembers(known);
  TDiaDesignInput input;
  ReadFields(node, input, kInputFields);
  input.Panel = ReadPanel(node.Member("Panel"), store);
  input.Pattern = ReadPattern(node.Member("Pattern"), store);
  input.FrameFastener = ReadFrameFastener(node.Member("FrameFastener"), store);
  input.SidelapFastener = ReadSidelapFastener(node.Member("SidelapFastener"), store);
  input.SafetyFactors = ReadSafetyFactors(node.Member("SafetyFactors"), store);
  return input;
}

// Table rows are returned by value and do not use the store.
TVZCRow ReadVZCRow(const TJsonNode& node) {
  node.ExpectKnownMembers(NamesOf(kVZCRowFields));
  TVZCRow row;
  ReadFields(node, row, kVZCRowFields);
  return row;
}

TSDIScopeRow ReadSDIScopeRow(const TJsonNode& node) {
  node.ExpectKnownMembers(NamesOf(kSDIScopeRowFields));
  TSDIScopeRow row;
  ReadFields(node, row, kSDIScopeRowFields);
  return row;
}

// Always builds an SDI result, even when the document carries only the base fields. It reads the
// base fields through a TDiaDesignResult reference and the SDI fields through the derived type.
std::unique_ptr<TDiaDesignResultSDI> ReadResult(const TJsonNode& node) {
  if (node.Absent()) return nullptr;
  std::vector<std::string_view> known = NamesOf(kResultFields, kResultSDIFields);
  known.insert(known.end(), std::begin(kResultDerivedNames), std::end(kResultDerivedNames));
  node.ExpectKnownMembers(known);
  auto result = std::make_unique<TDiaDesignResultSDI>();
  ReadFields<TDiaDesignResult>(node, *result, kResultFields);
  ReadFields(node, *result, kResultSDIFields);
  return result;
}

// Reads the member names that EstimatorToJson writes, so its output reads back. Deck costs are
// keyed by Gauge, and the two fastener tables are keyed by ID with a labor cost share.
void ReadEstimator(const TJsonNode& node, TRSMeansCostEstimator& estimator) {
  node.ExpectKnownMembers({"AreaFactor", "LaborType", "LaborFactor", "MaterialFactor", "deckCosts",
                           "frameFastenerCosts", "sidelapCosts"});
  estimator.AreaFactor = node.Member("AreaFactor").AsNumber();
  estimator.LaborType = node.Member("LaborType").AsInteger<std::uint8_t>();
  estimator.LaborFactor = node.Member("LaborFactor").AsNumber();
  estimator.MaterialFactor = node.Member("MaterialFactor").AsNumber();
  for (const TJsonNode& row : node.Member("deckCosts").Elements()) {
    row.ExpectKnownMembers({"Gauge", "MaterialCost", "LaborCost"});
    estimator.SetDeckCosts(row.Member("Gauge").AsInteger<std::int32_t>(),
                           row.Member("MaterialCost").AsNumber(),
                           row.Member("LaborCost").AsNumber());
  }
  for (const TJsonNode& row : node.Member("frameFastenerCosts").Elements()) {
    row.ExpectKnownMembers({"ID", "MaterialCost", "LaborCostShare"});
    estimator.SetFrameFastenerCosts(row.Member("ID").AsInteger<std::int32_t>(),
                                    row.Member("MaterialCost").AsNumber(),
                                    row.Member("LaborCostShare").AsNumber());
  }
  for (const TJsonNode& row : node.Member("sidelapCosts").Elements()) {
    row.ExpectKnownMembers({"ID", "MaterialCost", "LaborCostShare"});
    estimator.SetSidelapCosts(row.Member("ID").AsInteger<std::int32_t>(),
                              row.Member("MaterialCost").AsNumber(),
                              row.Member("LaborCostShare").AsNumber());
  }
}

void ReadOptimizerParams(const TJsonNode& node, TDiaOptimizerParams& params, TRecordStore& store) {
  node.ExpectKnownMembers({"thicknesses", "patterns", "frameFasteners", "sidelapFasteners",
                           "sidelapCounts", "sidelapSpacings", "UseSpacing"});
  for (const TJsonNode& item : node.Member("thicknesses").Elements()) {
    item.ExpectKnownMembers({"Thickness", "PanelMoment"});
    // AddThickness returns the index of the new thickness, and the panel moment is set at that
    // index so the two values stay paired.
    int index = params.AddThickness(item.Member("Thickness").AsNumber());
    params.SetPanelMoment(index, item.Member("PanelMoment").AsNumber());
  }
  // Each list element goes through the same reader as a design input's record, so it is checked
  // for unknown members and kept in store.
  for (const TJsonNode& item : node.Member("patterns").Elements()) {
    params.AddPattern(ReadPattern(item, store));
  }
  for (const TJsonNode& item : node.Member("frameFasteners").Elements()) {
    params.AddFrameFastener(ReadFrameFastener(item, store));
  }
  for (const TJsonNode& item : node.Member("sidelapFasteners").Elements()) {
    params.AddSidelapFastener(ReadSidelapFastener(item, store));
  }
  for (const TJsonNode& item : node.Member("sidelapCounts").Elements()) {
    params.AddSidelapCount(item.AsInteger<std::uint16_t>());
  }
  for (const TJsonNode& item : node.Member("sidelapSpacings").Elements()) {
    params.AddSidelapSpacing(item.AsNumber());
  }
  params.UseSpacing = node.Member("UseSpacing").AsBool();
}

// An absent node leaves the generator unchanged. Otherwise each array adds its values to one axis
// of the table, in document order.
void ReadTableAxes(const TJsonNode& node, TDiaTableGenerator& generator, TRecordStore& store) {
  if (node.Absent()) return;
  node.ExpectKnownMembers(
      {"spans", "sidelapCounts", "sidelapSpacings", "thicknesses", "patterns", "sidelapFasteners"});
  for (const TJsonNode& item : node.Member("spans").Elements()) {
    generator.AddSpan(item.AsNumber());
  }
  for (const TJsonNode& item : node.Member("sidelapCounts").Elements()) {
    generator.AddSidelapCount(item.AsInteger<std::uint16_t>());
  }
  for (const TJsonNode& item : node.Member("sidelapSpacings").Elements()) {
    generator.AddSidelapSpacing(item.AsNumber());
  }
  for (const TJsonNode& item : node.Member("thicknesses").Elements()) {
    item.ExpectKnownMembers({"Thickness", "PanelMoment"});
    generator.AddThickness(item.Member("Thickness").AsNumber(),
                           item.Member("PanelMoment").AsNumber());
  }
  for (const TJsonNode& item : node.Member("patterns").Elements()) {
    generator.AddPattern(ReadPattern(item, store));
  }
  for (const TJsonNode& item : node.Member("sidelapFasteners").Elements()) {
    generator.AddSidelapFastener(ReadSidelapFastener(item, store));
  }
}

// Builds the correlation table only when correlationRows is present; otherwise Correlation stays
// null. The SDI scope table is always built from sdiScopeRows. Both tables use the same unit flag.
TLookupTables ReadLookupTables(const TJsonNode& root) {
  TJsonNode imperialNode = root.Member("imperialUnits");
  // A missing imperialUnits counts as true. For example, no member gives imperial units, while
  // "imperialUnits": false gives SI units.
  const bool imperialUnits = imperialNode.Missing() || imperialNode.AsBool();
  TLookupTables tables;
  TJsonNode correlationRows = root.Member("correlationRows");
  if (!correlationRows.Absent()) {
    tables.Correlation = std::make_unique<TVZCTable>(imperialUnits);
    for (const TJsonNode& row : correlationRows.Elements()) {
      tables.Correlation->AddRow(ReadVZCRow(row));
    }
  }
  tables.Scope = std::make_unique<TSDIScopeTable>(imperialUnits);
  for (const TJsonNode& row : root.Member("sdiScopeRows").Elements()) {
    tables.Scope->AddRow(ReadSDIScopeRow(row));
  }
  return tables;
}

// Passes raw pointers, one of which may be null, so the tables must outlive the calculation
// object.
std::unique_ptr<TDiaDesignCalcSDI> TLookupTables::MakeCalc() const {
  return std::make_unique<TDiaDesignCalcSDI>(Correlation.get(), Scope.get());
}

TJsonOut PanelToJson(const TDeckPanel* panel) {
  return panel ? RecordToJson(*panel, kPanelFields) : TJsonOut(nullptr);
}

TJsonOut PatternToJson(const TFastenerPattern* pattern) {
  return pattern ? RecordToJson(*pattern, kPatternFields) : TJsonOut(nullptr);
}

TJsonOut FrameFastenerToJson(const TFrameFastener* fastener) {
  return fastener ? RecordToJson(*fastener, kFrameFastenerFields) : TJsonOut(nullptr);
}

TJsonOut SidelapFastenerToJson(const TSidelapFastener* fastener) {
  return fastener ? RecordToJson(*fastener, kSidelapFastenerFields) : TJsonOut(nullptr);
}

// Writes all four sets in the order (0,0), (0,1), (1,0), (1,1), each carrying its indexes, which
// is the shape ReadSafetyFactors reads.
TJsonOut SafetyFactorsToJson(const TDiaSafetyFactorTable* factors) {
  if (!factors) return nullptr;
  TJsonOut out = TJsonOut::object();
  out["Buckling"] = JsonNumber(factors->GetBucklingFactor());
  TJsonOut sets = TJsonOut::array();
  for (std::uint8_t deckType = 0; deckType <= 1; ++deckType) {
    for (std::uint8_t connectionType = 0; connectionType <= 1; ++connectionType) {
      TJsonOut set = {{"DeckType", deckType}, {"ConnectionType", connectionType}};
      WriteFields(set, factors->Set(deckType, connectionType), kFactorSetFields);
      sets.push_back(std::move(set));
    }
  }
  out["Sets"] = std::move(sets);
  return out;
}

TJsonOut DesignInputToJson(const TDiaDesignInput& input) {
  TJsonOut out = RecordToJson(input, kInputFields);
  out["Panel"] = PanelToJson(input.Panel);
  out["Pattern"] = PatternToJson(input.Pattern);
  out["FrameFastener"] = FrameFastenerToJson(input.FrameFastener);
  out["SidelapFastener"] = SidelapFastenerToJson(input.SidelapFastener);
  out["SafetyFactors"] = SafetyFactorsToJson(input.SafetyFactors);
  return out;
}

TJsonOut VZCRowToJson(const TVZCRow& row) {
  return RecordToJson(row, kVZCRowFields);
}

TJsonOut SDIScopeRowToJson(const TSDIScopeRow& row) {
  return RecordToJson(row, kSDIScopeRowFields);
}

TJsonOut EstimatorToJson(const TRSMeansCostEstimator& estimator) {
  // Builds one array row per key of the table, naming the key column and the second cost column
  // after the table's kind.
  auto costRows = [](const TCostTable& table, const char* keyName, const char* secondName) {
    TJsonOut rows = TJsonOut::array();
    for (int i = 0; i < table.Count(); ++i) {
      double first = 0;
      double second = 0;
      table.GetCosts(table.Key(i), first, second);
      rows.push_back({{keyName, table.Key(i)},
                      {"MaterialCost", JsonNumber(first)},
                      {secondName, JsonNumber(second)}});
    }
    return rows;
  };
  TJsonOut out = TJsonOut::object();
  out["AreaFactor"] = JsonNumber(estimator.AreaFactor);
  out["LaborType"] = static_cast<int>(estimator.LaborType);
  out["LaborFactor"] = JsonNumber(estimator.LaborFactor);
  out["MaterialFactor"] = JsonNumber(estimator.MaterialFactor);
  out["deckCosts"] = costRows(estimator.DeckCosts(), "Gauge", "LaborCost");
  out["frameFastenerCosts"] = costRows(estimator.FrameFastenerCosts(), "ID", "LaborCostShare");
  out["sidelapCosts"] = costRows(estimator.SidelapCosts(), "ID", "LaborCostShare");
  return out;
}

// Writes the base fields, and adds the SDI fields when the result is an SDI result. IsOk is true,
// false or null, following the verdict.
TJsonOut ResultToJson(const TDiaDesignResult* result) {
  if (!result) return nullptr;
  TJsonOut out = RecordToJson(*result, kResultFields);
  if (const auto* sdi = dynamic_cast<const TDiaDesignResultSDI*>(result)) {
    WriteFields(out, *sdi, kResultSDIFields);
  }
  // The verdict every other output gives; where a checked value is not a number there is none
  // (null), as the windows and the reports show "-".
  const TVerdict verdict = DesignVerdict(result);
  if (verdict == TVerdict::Invalid) {
    out["IsOk"] = nullptr;
  } else {
    out["IsOk"] = verdict == TVerdict::Ok;
  }
  // Written for every result, whatever the verdict is.
  out["HasSettingFailure"] = result->HasSettingFailure();
  return out;
}

// Catalog records appear only as IDs, while the result is nested in full, or null when the
// solution has none.
TJsonOut SolutionToJson(const TDiaSolution& solution) {
  TJsonOut out = TJsonOut::object();
  out["DeckThickness"] = JsonNumber(solution.DeckThickness);
  out["Pattern"] = OptionalId(solution.Pattern);
  out["FrameFastener"] = OptionalId(solution.FrameFastener);
  out["SidelapFastener"] = OptionalId(solution.SidelapFastener);
  out["SidelapSpacing"] = JsonNumber(solution.SidelapSpacing);
  out["SidelapsPerSpan"] = solution.SidelapsPerSpan;
  out["TotalCost"] = JsonNumber(solution.TotalCost);
  out["Result"] = ResultToJson(solution.Result.get());
  return out;
}

// Produces {"error": {"class": ..., "message": ...}}, the object that the JSON commands print on
// stdout when the engine raises an error.
TJsonOut ErrorToJson(const Exception& error) {
  TJsonOut details = TJsonOut::object();
  details["class"] = error.ClassName();
  details["message"] = error.Message();
  TJsonOut out = TJsonOut::object();
  out["error"] = std::move(details);
  return out;
}

}  // namespace vzdia::cli
