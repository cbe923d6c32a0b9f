/*
 * Loads the product database into memory and serves it through the catalog, correlation-data and
 * scope-checker interfaces. Connect opens the file read-only, checks that every table in
 * RequiredColumns has its columns, then loads the catalog records, the correlation tables and the
 * cost tables; on any failure it drops the connection and the catalog. RequiredColumns drives both
 * the schema check and the SELECT lists. TRowReader and the ReadColumn overloads fill each record
 * field by field from the catalog field lists. Records are owned by vectors and found through ID
 * indexes, while drawings, panel moments, states and cities are queried on demand.
 */
#include "data/DataModMain.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <variant>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogFields.h"
#include "data/IniFile.h"
#include "data/SysConfig.h"
#include "engine/Exceptions.h"
#include "model/PanelMomentTable.h"

namespace vzdia {

namespace {

// Deck type codes compared in GetPanels, GetPatterns and GetPatternDrawing; any other value gives
// an empty list or no drawing.
constexpr std::uint8_t kSteelDeck = 0;
constexpr std::uint8_t kConcreteFilledDeck = 1;

// The columns of a table the reader reads: a catalog record's columns and the other columns
// of its table (sort keys, costs, pictures).
struct TRequiredColumns {
  std::string table;
  std::vector<std::string> columns;
};

// Takes only the fields that the steel or composite table has (InTable), then appends the extra
// columns, so one field list serves both deck tables.
template <typename Fields>
TRequiredColumns CatalogColumns(std::string table, const Fields& fields, bool steelDeck,
                                std::initializer_list<const char*> others) {
  TRequiredColumns required{std::move(table), {}};
  for (const auto& field : fields)
    if (field.InTable(steelDeck)) required.columns.emplace_back(field.Column);
  required.columns.insert(required.columns.end(), others.begin(), others.end());
  return required;
}

// Built once on first call and shared by CheckSchema, Columns and the SELECT lists, so a column
// added here is both checked and read.
const std::vector<TRequiredColumns>& RequiredColumns() {
  static const std::vector<TRequiredColumns> tables = {
      CatalogColumns("Panels_Steel", kPanelFields, true, {"Sort_No"}),
      CatalogColumns("Panels_Composite", kPanelFields, false, {"Sort_No"}),
      CatalogColumns("Frame_Fastener", kFrameFastenerFields, true,
                     {"Design", "MaterialCost", "LaborCostShare", "Drawing"}),
      CatalogColumns("Sidelap_Fastener", kSidelapFastenerFields, true,
                     {"MaterialCost", "LaborCostShare", "Drawing"}),
      CatalogColumns("FastenerPattern_Steel", kPatternFields, true, {"Drawing", "DrawingMM"}),
      CatalogColumns("FastenerPattern_Composite", kPatternFields, false, {"Drawing", "DrawingMM"}),
      {"SettingRestrictions", {"FrameFastener_ID", "Panel_ID"}},
      CatalogColumns("VW_VZC", kVZCRowFields, true, {}),
      CatalogColumns("SDI_RecSidelapSpacing", kSDIScopeRowFields, true, {}),
      {"PanelMoments", {"Panel_ID", "PanelThickness", "MomentOfInertia"}},
      {"CityCostIndex", {"State", "Zip", "City", "MaterialFactor", "LaborFactor"}},
      {"DeckCosts", {"DeckThickness", "MaterialCost", "LaborCost"}},
  };
  return tables;
}

// The listed columns without the pictures, which are read on demand.
std::string ColumnList(const TRequiredColumns& required) {
  std::string list;
  for (const std::string& column : required.columns) {
    // Drawing and DrawingMM are still checked by CheckSchema but never loaded with the records;
    // ReadDrawing fetches them by ID.
    if (column.starts_with("Drawing")) continue;
    if (!list.empty()) list += ", ";
    list += QuoteSqlIdentifier(column);
  }
  return list;
}

// Linear search by exact table name; a table missing from RequiredColumns raises EArgumentError
// instead of building a query.
const TRequiredColumns& Columns(std::string_view table) {
  for (const auto& required : RequiredColumns())
    if (table == required.table) return required;
  throw EArgumentError("Unknown table " + std::string(table));
}

// Reads the columns of the current row; a null where a value is required raises the
// conversion error, naming the table, the column and the row.
class TRowReader {
 public:
  // Keeps a reference to the statement and reads whatever row the last Step left current, so it
  // must not outlive the statement.
  TRowReader(const TSqlStatement& statement, std::string table)
      : st_(statement), table_(std::move(table)) {}

  double Float(std::string_view column) const { return Required(st_.GetDouble(column), column); }
  std::optional<double> OptionalFloat(std::string_view column) const {
    return st_.GetDouble(column);
  }
  std::int32_t Int(std::string_view column) const {
    return static_cast<std::int32_t>(Required(st_.GetInt(column), column));
  }
  // Any nonzero integer is true; a null throws, as Int does.
  bool Bool(std::string_view column) const { return Int(column) != 0; }
  std::string Text(std::string_view column) const { return Required(st_.GetText(column), column); }

 private:
  template <typename T>
  T Required(const std::optional<T>& value, std::string_view column) const {
    // For column ID of Frame_Fastener the message ends in "Frame_Fastener.ID".
    if (!value)
      throw EVariantTypeCastError("Could not convert variant of type (Null) into a value: " +
                                  table_ + "." + std::string(column));
    return *value;
  }

  const TSqlStatement& st_;
  std::string table_;
};

void ReadColumn(const TRowReader& row, const char* column, std::int32_t& value) {
  value = row.Int(column);
}
// One-byte fields hold flags: a stored 5 becomes 1 and a 0 stays 0.
void ReadColumn(const TRowReader& row, const char* column, std::uint8_t& value) {
  value = row.Bool(column) ? 1 : 0;
}
void ReadColumn(const TRowReader& row, const char* column, bool& value) {
  value = row.Bool(column);
}
void ReadColumn(const TRowReader& row, const char* column, double& value) {
  value = row.Float(column);
}
void ReadColumn(const TRowReader& row, const char* column, std::optional<double>& value) {
  value = row.OptionalFloat(column);
}
void ReadColumn(const TRowReader& row, const char* column, std::string& value) {
  value = row.Text(column);
}

// Reads the row's columns into the record's fields that the table of the deck kind has;
// the other fields keep their defaults.
template <typename T, typename Fields>
void ReadColumns(const TRowReader& row, T& record, const Fields& fields, bool steelDeck = true) {
  for (const TCatalogField<T>& field : fields) {
    if (!field.InTable(steelDeck)) continue;
    // Member is a variant of member pointers, and visit picks the ReadColumn overload by the
    // member's type, so a new field type needs a matching overload.
    std::visit([&](auto member) { ReadColumn(row, field.Column, record.*member); }, field.Member);
  }
}

// Whether a column of the fields the lookup compares is null in the current row.
template <typename Fields>
bool HasNullKey(const TSqlStatement& statement, const Fields& fields) {
  return std::any_of(fields.begin(), fields.end(), [&statement](const auto& field) {
    // Only fields that cannot hold a null count as keys; a nullable field with a null does not
    // exclude the row.
    return !field.Nullable() && statement.IsNull(field.Column);
  });
}

template <typename T, typename Index>
void AddToIndex(Index& index, std::int32_t key, const T* record) {
  // Later records with the same ID stay in the owning vector and in the lists handed out, but a
  // lookup by ID reaches only the first.
  index.emplace(key, record);  // the first record with a key wins
}

template <typename T>
const T* Find(const std::unordered_map<std::int32_t, const T*>& index, std::int32_t id) {
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

template <typename T>
std::vector<const T*> References(const std::vector<std::unique_ptr<T>>& records) {
  std::vector<const T*> list;
  list.reserve(records.size());
  for (const auto& record : records) list.push_back(record.get());
  return list;
}

}  // namespace

std::size_t TDataModMain::TPatternKeyHash::operator()(const TPatternKey& key) const noexcept {
  // The panel ID fills the upper 32 bits and the pattern ID the lower 32; the unsigned cast keeps
  // a negative pattern ID from sign-extending over the panel bits. Panel 3, pattern 5 gives
  // 0x0000000300000005.
  return std::hash<std::int64_t>()((static_cast<std::int64_t>(key.panelId) << 32) ^
                                   static_cast<std::uint32_t>(key.patternId));
}

// The correlation and scope tables take the same units flag; SetImperialUnits keeps all three in
// step.
TDataModMain::TDataModMain(bool imperialUnits)
    : imperialUnits_(imperialUnits), vzc_(imperialUnits), sdiScope_(imperialUnits) {}

TDataModMain::~TDataModMain() = default;

std::filesystem::path TDataModMain::DatabaseFile(const std::filesystem::path& programDir) {
  return ProgramFolders(programDir).Db() / "Data.db";
}

std::filesystem::path TDataModMain::KeyFile(const std::filesystem::path& programDir) {
  return ProgramFolders(programDir).Db() / "database.conf";
}

void TDataModMain::Connect(const std::filesystem::path& programDir) {
  Connect(DatabaseFile(programDir), ReadIniValue(KeyFile(programDir), "Data", "key"));
}

void TDataModMain::Connect(const std::filesystem::path& databaseFile, const std::string& key) {
  // Both checks run before the database is opened, so a missing key or file leaves db_ null.
  if (key.empty()) throw EDatabaseError("No key for the product database");
  if (!std::filesystem::is_regular_file(databaseFile))
    throw EDatabaseError("Database file not found: " + databaseFile.string());
  db_ =
      std::make_unique<TSqlDatabase>(databaseFile.string(), key, TSqlDatabase::TOpenMode::ReadOnly);
  // The schema is checked before any load, so a missing table or column is reported by name before
  // any record query runs.
  try {
    CheckSchema();
    LoadCatalog();
    LoadCorrelationTables();
    LoadCostTables();
  } catch (...) {
    db_.reset();
    ClearCatalog();
    throw;
  }
}

void TDataModMain::SetImperialUnits(bool imperialUnits) {
  imperialUnits_ = imperialUnits;
  vzc_.ImperialUnits = imperialUnits;
  sdiScope_.ImperialUnits = imperialUnits;
}

// Every on-demand query goes through here, so each of them throws EDatabaseError while
// unconnected.
TSqlDatabase& TDataModMain::Database() const {
  if (!db_) throw EDatabaseError("The product database is not connected");
  return *db_;
}

void TDataModMain::CheckSchema() {
  for (const TRequiredColumns& required : RequiredColumns()) {
    auto declared = db_->TableColumns(required.table);
    // An empty column list is taken to mean that the table or view does not exist; each entry's
    // first element is the column name.
    if (declared.empty()) throw EDatabaseError("No table or view " + required.table);
    for (const std::string& column : required.columns) {
      bool found = std::any_of(declared.begin(), declared.end(),
                               [&column](const auto& d) { return d.first == column; });
      if (!found) throw EDatabaseError("Table " + required.table + " has no column " + column);
    }
  }
}

void TDataModMain::ClearCatalog() {
  steelPanels_.clear();
  compositePanels_.clear();
  frameFasteners_.clear();
  sidelapFasteners_.clear();
  steelPatterns_.clear();
  compositePatterns_.clear();
  steelPanelIndex_.clear();
  compositePanelIndex_.clear();
  frameFastenerIndex_.clear();
  sidelapFastenerIndex_.clear();
  steelPatternIndex_.clear();
  compositePatternIndex_.clear();
}

void TDataModMain::LoadCatalog() {
  // Called only for its check: when unconnected it throws before ClearCatalog, so the records
  // already loaded stay intact.
  Database();
  ClearCatalog();
  // Frame fasteners resolve their restrictions against the steel panels, so panels first.
  LoadPanels("Panels_Steel", true, steelPanels_, steelPanelIndex_);
  LoadPanels("Panels_Composite", false, compositePanels_, compositePanelIndex_);
  LoadFrameFasteners();
  LoadSidelapFasteners();
  LoadPatterns("FastenerPattern_Steel", true, steelPatterns_, steelPatternIndex_);
  LoadPatterns("FastenerPattern_Composite", false, compositePatterns_, compositePatternIndex_);
}

void TDataModMain::LoadPanels(const char* table, bool steel,
                              std::vector<std::unique_ptr<TDeckPanel>>& panels,
                              TIndex<TDeckPanel>& index) {
  // Lists come out by Sort_No, with rows of equal Sort_No in insertion order.
  auto query = db_->Prepare("SELECT " + ColumnList(Columns(table)) + " FROM " + table +
                            " ORDER BY Sort_No, rowid");
  TRowReader row(query, table);
  while (query.Step()) {
    auto panel = std::make_unique<TDeckPanel>();
    ReadColumns(row, *panel, kPanelFields, steel);
    AddToIndex(index, panel->ID, panel.get());
    panels.push_back(std::move(panel));
  }
}

void TDataModMain::LoadFrameFasteners() {
  auto query = db_->Prepare("SELECT " + ColumnList(Columns("Frame_Fastener")) +
                            " FROM Frame_Fastener ORDER BY rowid");
  auto restrictions = db_->Prepare(
      "SELECT Panel_ID FROM SettingRestrictions WHERE FrameFastener_ID = ?1 ORDER BY rowid");
  TRowReader row(query, "Frame_Fastener");
  while (query.Step()) {
    // Fasteners whose Design flag is 0 are left out of the catalog and its index, while their
    // costs and drawings can still be read.
    if (!row.Bool("Design")) continue;
    auto fastener = std::make_unique<TFrameFastener>();
    ReadColumns(row, *fastener, kFrameFastenerFields);

    // One prepared restriction query serves every fastener: it is bound to each ID and reset after
    // stepping so it can be bound again.
    restrictions.Bind(1, fastener->ID);
    TRowReader restriction(restrictions, "SettingRestrictions");
    while (restrictions.Step()) {
      // A restriction naming no steel panel restricts nothing.
      if (const TDeckPanel* panel = GetSteelPanel(restriction.Int("Panel_ID")))
        fastener->AddRestrictedPanel(panel);
    }
    restrictions.Reset();

    AddToIndex(frameFastenerIndex_, fastener->ID, fastener.get());
    frameFasteners_.push_back(std::move(fastener));
  }
}

void TDataModMain::LoadSidelapFasteners() {
  auto query = db_->Prepare("SELECT " + ColumnList(Columns("Sidelap_Fastener")) +
                            " FROM Sidelap_Fastener ORDER BY rowid");
  TRowReader row(query, "Sidelap_Fastener");
  while (query.Step()) {
    auto fastener = std::make_unique<TSidelapFastener>();
    ReadColumns(row, *fastener, kSidelapFastenerFields);
    AddToIndex(sidelapFastenerIndex_, fastener->ID, fastener.get());
    sidelapFasteners_.push_back(std::move(fastener));
  }
}

void TDataModMain::LoadPatterns(const char* table, bool steel,
                                std::vector<std::unique_ptr<TFastenerPattern>>& patterns,
                                TPatternIndex& index) {
  auto query =
      db_->Prepare("SELECT " + ColumnList(Columns(table)) + " FROM " + table + " ORDER BY rowid");
  TRowReader row(query, table);
  while (query.Step()) {
    auto pattern = std::make_unique<TFastenerPattern>();
    ReadColumns(row, *pattern, kPatternFields, steel);
    // Keyed by panel and pattern ID because pattern IDs repeat across panels; emplace keeps the
    // first pattern with a given pair.
    index.emplace(TPatternKey{pattern->Panel_ID, pattern->ID}, pattern.get());
    patterns.push_back(std::move(pattern));
  }
}

void TDataModMain::LoadCorrelationTables() {
  // Cleared first so that a second Connect replaces the rows instead of adding to them.
  vzc_.Clear();
  sdiScope_.Clear();
  // A null in a column the lookup compares (a field that cannot hold a null) can never match,
  // as in a filter; such rows are left out. Nulls in the value columns stay null and raise
  // when the row is used.
  auto view = db_->Prepare("SELECT " + ColumnList(Columns("VW_VZC")) + " FROM VW_VZC");
  while (view.Step()) {
    TRowReader row(view, "VW_VZC");
    if (HasNullKey(view, kVZCRowFields)) continue;
    TVZCRow r;
    ReadColumns(row, r, kVZCRowFields);
    vzc_.AddRow(r);
  }

  auto scope = db_->Prepare("SELECT " + ColumnList(Columns("SDI_RecSidelapSpacing")) +
                            " FROM SDI_RecSidelapSpacing ORDER BY rowid");
  while (scope.Step()) {
    TRowReader row(scope, "SDI_RecSidelapSpacing");
    if (HasNullKey(scope, kSDIScopeRowFields)) continue;
    TSDIScopeRow r;
    ReadColumns(row, r, kSDIScopeRowFields);
    sdiScope_.AddRow(r);
  }
}

void TDataModMain::LoadCostTables() {
  // Reset so that a repeated load does not keep the cities and costs of the previous one.
  costs_ = TCostData();
  auto cities = db_->Prepare(
      "SELECT State, Zip, City, MaterialFactor, LaborFactor "
      "FROM CityCostIndex ORDER BY rowid");
  while (cities.Step()) {
    TRowReader row(cities, "CityCostIndex");
    costs_.Cities.push_back({row.Text("State"), row.Text("Zip"), row.Text("City"),
                             row.OptionalFloat("MaterialFactor"),
                             row.OptionalFloat("LaborFactor")});
  }
  // The key column is required and throws on null; the two cost columns stay empty optionals when
  // null.
  auto readCosts = [this](const std::string& sql, const char* table, const char* key,
                          const char* first, const char* second, std::vector<TCostRow>& rows) {
    auto query = db_->Prepare(sql);
    while (query.Step()) {
      TRowReader row(query, table);
      rows.push_back({row.Int(key), row.OptionalFloat(first), row.OptionalFloat(second)});
    }
  };
  readCosts("SELECT DeckThickness, MaterialCost, LaborCost FROM DeckCosts ORDER BY rowid",
            "DeckCosts", "DeckThickness", "MaterialCost", "LaborCost", costs_.DeckCosts);
  // Every frame fastener row, whatever its Design flag.
  readCosts("SELECT ID, MaterialCost, LaborCostShare FROM Frame_Fastener ORDER BY rowid",
            "Frame_Fastener", "ID", "MaterialCost", "LaborCostShare", costs_.FrameFastenerCosts);
  readCosts("SELECT ID, MaterialCost, LaborCostShare FROM Sidelap_Fastener ORDER BY rowid",
            "Sidelap_Fastener", "ID", "MaterialCost", "LaborCostShare", costs_.SidelapCosts);
}

// IProductCatalog

const TDeckPanel* TDataModMain::GetCompositePanel(std::int32_t id) const {
  return Find(compositePanelIndex_, id);
}

std::vector<const TDeckPanel*> TDataModMain::GetPanels(std::uint8_t deckType) const {
  // Unknown deck types give an empty list rather than an error.
  if (deckType == kSteelDeck) return References(steelPanels_);
  if (deckType == kConcreteFilledDeck) return References(compositePanels_);
  return {};
}

const TDeckPanel* TDataModMain::GetSteelPanel(std::int32_t id) const {
  return Find(steelPanelIndex_, id);
}

const TFastenerPattern* TDataModMain::GetCompositePattern(std::int32_t panelId,
                                                          std::int32_t patternId) const {
  auto it = compositePatternIndex_.find({panelId, patternId});
  return it == compositePatternIndex_.end() ? nullptr : it->second;
}

std::vector<const TFastenerPattern*> TDataModMain::GetPatterns(std::uint8_t deckType,
                                                               std::int32_t panelId) const {
  const auto* patterns = deckType == kSteelDeck            ? &steelPatterns_
                         : deckType == kConcreteFilledDeck ? &compositePatterns_
                                                           : nullptr;
  std::vector<const TFastenerPattern*> list;
  if (patterns == nullptr) return list;
  // Scans the owning vector, not the index, so every pattern of the panel is returned in table
  // order, including ones whose IDs repeat.
  for (const auto& pattern : *patterns)
    if (pattern->Panel_ID == panelId) list.push_back(pattern.get());
  return list;
}

const TFastenerPattern* TDataModMain::GetSteelPattern(std::int32_t panelId,
                                                      std::int32_t patternId) const {
  auto it = steelPatternIndex_.find({panelId, patternId});
  return it == steelPatternIndex_.end() ? nullptr : it->second;
}

const TFrameFastener* TDataModMain::GetFrameFastener(std::int32_t id) const {
  return Find(frameFastenerIndex_, id);
}

std::vector<const TFrameFastener*> TDataModMain::GetFrameFasteners() const {
  return References(frameFasteners_);
}

std::vector<const TFrameFastener*> TDataModMain::GetFrameFastenersFor(
    const TDeckPanel* panel, double supportThickness) const {
  // A thickness entered in mm and converted to inches and back must still equal a bound it
  // was typed to match, so the converted value is read to 15 significant digits.
  const double t =
      imperialUnits_ ? supportThickness : RoundToFilterPrecision(supportThickness * 25.4);
  std::vector<const TFrameFastener*> list;
  for (const auto& fastener : frameFasteners_) {
    if (!fastener->IsAllowedOnPanel(panel)) continue;
    // The inch minimum alone decides whether a range applies, in both unit modes: a minimum of 0
    // or less, or NaN, makes the fastener fit any thickness. The bounds are inclusive.
    bool admissible =
        !(fastener->min_sup_thick > 0) ||
        (imperialUnits_ ? fastener->min_sup_thick <= t && t <= fastener->max_sup_thick
                        : fastener->min_sup_thickMM <= t && t <= fastener->max_sup_thickMM);
    if (admissible) list.push_back(fastener.get());
  }
  return list;
}

const TSidelapFastener* TDataModMain::GetSidelapFastener(std::int32_t id) const {
  return Find(sidelapFastenerIndex_, id);
}

std::vector<const TSidelapFastener*> TDataModMain::GetSidelapFasteners() const {
  return References(sidelapFasteners_);
}

std::vector<const TSidelapFastener*> TDataModMain::GetSidelapFastenersFor(
    double panelThickness) const {
  // The fastener's gauge range is inclusive at both ends, and the panel's gauge is computed once
  // for all fasteners.
  const int gauge = TDeckPanel::ThicknessToGauge(panelThickness);
  std::vector<const TSidelapFastener*> list;
  for (const auto& fastener : sidelapFasteners_)
    if (fastener->FromGauge <= gauge && gauge <= fastener->ToGauge) list.push_back(fastener.get());
  return list;
}

// Correlation data and SDI scope

bool TDataModMain::GetVZCData(const TDiaDesignInput& input, double& Q_f, double& Q_s,
                              double& CorrelationFactor, double& NomTensileResistance,
                              double& MinSidelapSpacing) const {
  return vzc_.GetVZCData(input, Q_f, Q_s, CorrelationFactor, NomTensileResistance,
                         MinSidelapSpacing);
}

bool TDataModMain::CheckSDIScope(const TDiaDesignInput& input, double& MinSidelapSpacing) const {
  return sdiScope_.CheckSDIScope(input, MinSidelapSpacing);
}

// Drawings

std::optional<TJpegImage> TDataModMain::ReadBlobJPEG(const std::optional<TBlob>& blob) {
  if (!blob) return std::nullopt;
  const TBlob& bytes = *blob;
  std::size_t i = 0;
  // Looks for the first FF D8 pair. For 00 FF FF D8 the scan passes index 0, steps one byte at
  // index 1 because that FF is followed by another FF, and returns the bytes from index 2.
  while (i + 1 < bytes.size()) {
    if (bytes[i] != 0xFF) {
      ++i;
    } else if (bytes[i + 1] == 0xD8) {
      return TJpegImage(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
    } else if (bytes[i + 1] == 0xFF) {
      ++i;  // this FF may begin the pair
    } else {
      // An FF followed by a byte other than D8 or FF cannot start the marker, so both bytes are
      // passed.
      i += 2;
    }
  }
  return std::nullopt;
}

std::optional<TJpegImage> TDataModMain::ReadDrawing(const std::string& sql, std::int32_t id,
                                                    std::optional<std::int32_t> panelId) const {
  auto query = Database().Prepare(sql);
  query.Bind(1, id);
  // Only pattern queries have the ?2 panel parameter; fastener queries pass no panel.
  if (panelId) query.Bind(2, *panelId);
  // No row gives no drawing, and LIMIT 1 in the callers means only the first row by rowid is read.
  if (!query.Step()) return std::nullopt;
  return ReadBlobJPEG(query.GetBlob(0));
}

std::optional<TJpegImage> TDataModMain::GetPatternDrawing(std::uint8_t deckType,
                                                          std::int32_t panelId,
                                                          std::int32_t patternId) const {
  return GetPatternDrawing(deckType, panelId, patternId, imperialUnits_);
}

std::optional<TJpegImage> TDataModMain::GetPatternDrawing(std::uint8_t deckType,
                                                          std::int32_t panelId,
                                                          std::int32_t patternId,
                                                          bool imperial) const {
  const char* table = deckType == kSteelDeck            ? "FastenerPattern_Steel"
                      : deckType == kConcreteFilledDeck ? "FastenerPattern_Composite"
                                                        : nullptr;
  if (table == nullptr) return std::nullopt;
  // The explicit flag decides the column, so the stored ImperialUnits setting is ignored here.
  const char* column = imperial ? "Drawing" : "DrawingMM";
  return ReadDrawing(std::string("SELECT ") + column + " FROM " + table +
                         " WHERE ID = ?1 AND Panel_ID = ?2 ORDER BY rowid LIMIT 1",
                     patternId, panelId);
}

std::optional<TJpegImage> TDataModMain::GetFrameFastenerDrawing(std::int32_t id) const {
  return ReadDrawing("SELECT Drawing FROM Frame_Fastener WHERE ID = ?1 ORDER BY rowid LIMIT 1", id,
                     std::nullopt);
}

std::optional<TJpegImage> TDataModMain::GetSidelapFastenerDrawing(std::int32_t id) const {
  return ReadDrawing("SELECT Drawing FROM Sidelap_Fastener WHERE ID = ?1 ORDER BY rowid LIMIT 1",
                     id, std::nullopt);
}

// Panel moments

void TDataModMain::LoadPanelMoments(std::int32_t panelId, TPanelMomentTable& table) const {
  auto query = Database().Prepare(
      "SELECT Panel_ID, PanelThickness, MomentOfInertia FROM PanelMoments WHERE Panel_ID = ?1 "
      "ORDER BY rowid");
  query.Bind(1, panelId);
  // Read every row before the table changes, so a bad row leaves the table as it was.
  std::vector<std::pair<std::int32_t, double>> moments;
  TRowReader row(query, "PanelMoments");
  while (query.Step())
    moments.emplace_back(row.Int("PanelThickness"), row.Float("MomentOfInertia"));
  TBxUpdateScope update(table);
  for (const auto& [gauge, moment] : moments) table.SetMoment(gauge, moment);
}

// Cost and city data

std::vector<std::string> TDataModMain::GetStates() const {
  auto query = Database().Prepare("SELECT DISTINCT State FROM CityCostIndex ORDER BY State");
  std::vector<std::string> states;
  while (query.Step()) states.push_back(query.GetText(0).value_or(""));
  return states;
}

namespace {

// Text that is only whitespace gives an empty string, not a substring built from npos.
std::string Trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::vector<std::string> TDataModMain::GetCities(const std::string& state) const {
  auto query =
      Database().Prepare("SELECT Zip, City FROM CityCostIndex WHERE State = ?1 ORDER BY rowid");
  query.Bind(1, std::string_view(state));
  std::vector<std::string> cities;
  while (query.Step())
    cities.push_back(Trim(query.GetText(0).value_or("")) + " - " +
                     Trim(query.GetText(1).value_or("")));
  return cities;
}

void TDataModMain::GetCityCostFactors(const std::string& zip, double& materialFactor,
                                      double& laborFactor) const {
  // Answered from the cost tables loaded at Connect, with no database query.
  costs_.GetCityCostFactors(zip, materialFactor, laborFactor);
}

void TDataModMain::LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const {
  costs_.LoadCostData(estimator, zip);
}

}  // namespace vzdia
