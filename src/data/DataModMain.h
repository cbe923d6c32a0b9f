#pragma once

// The product database: the catalog of deck panels, frame and sidelap fasteners and fastener
// patterns, the tested correlation values, the SDI recommended sidelap spacings, the panel
// moments, the costs and the city cost indexes.
//
// Connect opens db/Data.db read-only with the key of db/database.conf and reads every table
// once: the catalog records live here until the module is destroyed, and the correlation and
// scope lookups of the calculation run on in-memory tables. Only drawings, panel moments,
// states and cities are queried on demand, always with bound parameters.
//
// Units: thicknesses in inches (the mm columns only where ImperialUnits is off), spans in
// feet. Lists handed out do not own their records.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/CostData.h"
#include "data/SqlDatabase.h"
#include "engine/CatalogRecords.h"
#include "engine/CorrelationTables.h"
#include "engine/CostEstimator.h"
#include "engine/DesignInput.h"
#include "model/ProductCatalog.h"

namespace vzdia {

class TPanelMomentTable;

// The bytes of a JPEG image, from its FF D8 start marker to the end of the blob.
using TJpegImage = TBlob;

class TDataModMain : public ISDIScopeChecker, public IVZCDataProvider, public IProductCatalog {
 public:
  // ImperialUnits selects the inch or millimetre support thickness columns and the imperial or
  // metric pattern drawings; the owner of the options keeps it current (SetImperialUnits).
  explicit TDataModMain(bool imperialUnits = true);
  ~TDataModMain() override;
  TDataModMain(const TDataModMain&) = delete;
  TDataModMain& operator=(const TDataModMain&) = delete;

  static std::filesystem::path DatabaseFile(const std::filesystem::path& programDir);
  static std::filesystem::path KeyFile(const std::filesystem::path& programDir);

  // Opens db/Data.db with the [Data] key of db/database.conf, of the db/ folder that
  // ProgramFolders(programDir) names.
  void Connect(const std::filesystem::path& programDir);
  // Opens the database file read-only and loads the catalog. Any failure (missing file or
  // key, wrong key, missing table or column, null in a catalog column) throws; the module
  // then stays unconnected.
  void Connect(const std::filesystem::path& databaseFile, const std::string& key);
  bool Connected() const { return db_ != nullptr; }
  // Re-reads the six catalog lists. Records handed out before become invalid.
  void LoadCatalog();

  bool ImperialUnits() const { return imperialUnits_; }
  void SetImperialUnits(bool imperialUnits);

  // IProductCatalog
  const TDeckPanel* GetCompositePanel(std::int32_t id) const override;
  std::vector<const TDeckPanel*> GetPanels(std::uint8_t deckType) const override;
  const TDeckPanel* GetSteelPanel(std::int32_t id) const override;
  const TFastenerPattern* GetCompositePattern(std::int32_t panelId,
                                              std::int32_t patternId) const override;
  std::vector<const TFastenerPattern*> GetPatterns(std::uint8_t deckType,
                                                   std::int32_t panelId) const override;
  const TFastenerPattern* GetSteelPattern(std::int32_t panelId,
                                          std::int32_t patternId) const override;
  const TFrameFastener* GetFrameFastener(std::int32_t id) const override;
  std::vector<const TFrameFastener*> GetFrameFasteners() const override;
  std::vector<const TFrameFastener*> GetFrameFastenersFor(const TDeckPanel* panel,
                                                          double supportThickness) const override;
  const TSidelapFastener* GetSidelapFastener(std::int32_t id) const override;
  std::vector<const TSidelapFastener*> GetSidelapFasteners() const override;
  std::vector<const TSidelapFastener*> GetSidelapFastenersFor(double panelThickness) const override;

  // IVZCDataProvider: the first matching row of VW_VZC; Q_f and Q_s in kip.
  bool GetVZCData(const TDiaDesignInput& input, double& Q_f, double& Q_s, double& CorrelationFactor,
                  double& NomTensileResistance, double& MinSidelapSpacing) const override;
  // ISDIScopeChecker: SDI_RecSidelapSpacing for frame fasteners 1, 2, 3 and 9.
  bool CheckSDIScope(const TDiaDesignInput& input, double& MinSidelapSpacing) const override;
  bool IgnoresSidelapCount() const override { return vzc_.IgnoresSidelapCount(); }
  std::optional<TSDIScopeRule> ScopeRule(const TDiaDesignInput& input) const override {
    return sdiScope_.ScopeRule(input);
  }

  // Drawings: the JPEG of the row with this ID, or none (no row, null blob, no JPEG start).
  // Fasteners are found whether or not they are in the design catalog. A pattern is found by
  // its panel and its ID (pattern IDs are unique within a panel only); the imperial or the
  // metric drawing by ImperialUnits.
  std::optional<TJpegImage> GetPatternDrawing(std::uint8_t deckType, std::int32_t panelId,
                                              std::int32_t patternId) const;
  // The imperial or the metric drawing as asked, whatever ImperialUnits is.
  std::optional<TJpegImage> GetPatternDrawing(std::uint8_t deckType, std::int32_t panelId,
                                              std::int32_t patternId, bool imperial) const;
  std::optional<TJpegImage> GetFrameFastenerDrawing(std::int32_t id) const;
  std::optional<TJpegImage> GetSidelapFastenerDrawing(std::int32_t id) const;
  // The picture behind the container header: from the first FF D8 byte pair to the end.
  static std::optional<TJpegImage> ReadBlobJPEG(const std::optional<TBlob>& blob);

  // Sets the moment of every PanelMoments row of the panel in one update of the table;
  // gauges without a row keep their values.
  void LoadPanelMoments(std::int32_t panelId, TPanelMomentTable& table) const;

  // Cost and city data.
  std::vector<std::string> GetStates() const;
  // "<ZIP> - <City>" for each ZIP code of the state, in table order.
  std::vector<std::string> GetCities(const std::string& state) const;
  void GetCityCostFactors(const std::string& zip, double& materialFactor,
                          double& laborFactor) const;
  void LoadCostData(TRSMeansCostEstimator& estimator, const std::string& zip) const;

  const TVZCTable& CorrelationTable() const { return vzc_; }
  const TSDIScopeTable& SDIScopeTable() const { return sdiScope_; }

 private:
  struct TPatternKey {
    std::int32_t panelId, patternId;
    bool operator==(const TPatternKey&) const = default;
  };
  struct TPatternKeyHash {
    std::size_t operator()(const TPatternKey& key) const noexcept;
  };
  template <typename T>
  using TIndex = std::unordered_map<std::int32_t, const T*>;
  using TPatternIndex = std::unordered_map<TPatternKey, const TFastenerPattern*, TPatternKeyHash>;

  TSqlDatabase& Database() const;
  void CheckSchema();
  void ClearCatalog();
  void LoadPanels(const char* table, bool steel, std::vector<std::unique_ptr<TDeckPanel>>& panels,
                  TIndex<TDeckPanel>& index);
  void LoadFrameFasteners();
  void LoadSidelapFasteners();
  void LoadPatterns(const char* table, bool steel,
                    std::vector<std::unique_ptr<TFastenerPattern>>& patterns, TPatternIndex& index);
  void LoadCorrelationTables();
  void LoadCostTables();
  std::optional<TJpegImage> ReadDrawing(const std::string& sql, std::int32_t id,
                                        std::optional<std::int32_t> panelId) const;

  bool imperialUnits_;
  std::unique_ptr<TSqlDatabase> db_;

  std::vector<std::unique_ptr<TDeckPanel>> steelPanels_;
  std::vector<std::unique_ptr<TDeckPanel>> compositePanels_;
  std::vector<std::unique_ptr<TFrameFastener>> frameFasteners_;
  std::vector<std::unique_ptr<TSidelapFastener>> sidelapFasteners_;
  std::vector<std::unique_ptr<TFastenerPattern>> steelPatterns_;
  std::vector<std::unique_ptr<TFastenerPattern>> compositePatterns_;

  TIndex<TDeckPanel> steelPanelIndex_;
  TIndex<TDeckPanel> compositePanelIndex_;
  TIndex<TFrameFastener> frameFastenerIndex_;
  TIndex<TSidelapFastener> sidelapFastenerIndex_;
  TPatternIndex steelPatternIndex_;
  TPatternIndex compositePatternIndex_;

  TVZCTable vzc_;
  TSDIScopeTable sdiScope_;
  TCostData costs_;
};

}  // namespace vzdia
