#pragma once

// In-memory correlation view and SDI recommended sidelap spacing table. They answer the
// calculation's lookups like the product database's filtered views: every condition of the
// filter, inch or millimetre support thickness columns by the ImperialUnits switch, the first
// matching row in table order wins. Rows are indexed by their exact-match columns, so a
// lookup does not scan the table.
//
// Numbers are compared as the database filter sees them: a value in a filter is written with
// 15 significant digits, so it is rounded to 15 significant digits before the comparison.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/DesignInput.h"

namespace vzdia {

// One row of the correlation view (VW_VZC). Q_f and Q_s in lb, support thickness in in. and
// mm, pattern width in., MinSpan ft, NomTensileResistance lb, MinSidelapSpacing in.
struct TVZCRow {
  std::int32_t FrameFastener_ID = 0;
  std::int32_t Panel_ID = 0;
  bool InterlockingPanels = false;
  std::int32_t SidelapFastener_ID = 0;
  std::int32_t PanelThicknessGauge = 0;
  double SupportThicknessFrom = 0;
  double SupportThicknessTo = 0;
  double SupportThicknessFromMM = 0;
  double SupportThicknessToMM = 0;
  double Pattern_PanelWidth = 0;
  std::int32_t Pattern_NumFasteners = 0;
  double MinSpan = 0;
  std::optional<double> Q_f;
  std::optional<double> Q_s;
  std::optional<double> CorrelationFactor;
  std::optional<double> NomTensileResistance;
  std::optional<double> MinSidelapSpacing;
};

// One row of SDI_RecSidelapSpacing.
struct TSDIScopeRow {
  std::int32_t FrameFastener_ID = 0;
  std::int32_t PanelThicknessGauge = 0;
  double SupportThicknessFrom = 0;
  double SupportThicknessTo = 0;
  double SupportThicknessFromMM = 0;
  double SupportThicknessToMM = 0;
  double Pattern_PanelWidth = 0;
  std::int32_t Pattern_NumFasteners = 0;
  std::optional<double> MinSidelapSpacing;  // null: outside the SDI recommendation
};

// Rounds to 15 significant digits, as a number written into a filter text reads back.
double RoundToFilterPrecision(double value);

class TVZCTable : public IVZCDataProvider {
 public:
  explicit TVZCTable(bool imperialUnits = true) : ImperialUnits(imperialUnits) {}

  bool ImperialUnits;

  void AddRow(const TVZCRow& row);
  void Clear();
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const TVZCRow& Row(int index) const { return rows_[index]; }

  // Q_f and Q_s come back in kip (the row's lb / 1000). A null value column of the matching
  // row raises EVariantTypeCastError.
  bool GetVZCData(const TDiaDesignInput& input, double& Q_f, double& Q_s, double& CorrelationFactor,
                  double& NomTensileResistance, double& MinSidelapSpacing) const override;
  bool IgnoresSidelapCount() const override { return true; }

 private:
  struct Key {
    std::int32_t frameFastener, panel, sidelapFastener, gauge;
    bool interlocking;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };

  std::vector<TVZCRow> rows_;
  std::unordered_map<Key, std::vector<int>, KeyHash> index_;
};

class TSDIScopeTable : public ISDIScopeChecker {
 public:
  explicit TSDIScopeTable(bool imperialUnits = true) : ImperialUnits(imperialUnits) {}

  bool ImperialUnits;

  void AddRow(const TSDIScopeRow& row);
  void Clear();
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const TSDIScopeRow& Row(int index) const { return rows_[index]; }

  // Only frame fasteners 1, 2, 3 and 9 are subject to the recommendation; for any other the
  // answer is True with a minimum of 0, without a lookup.
  bool CheckSDIScope(const TDiaDesignInput& input, double& MinSidelapSpacing) const override;
  // The first matching row: none (not applicable), a null minimum (outside) or the minimum.
  std::optional<TSDIScopeRule> ScopeRule(const TDiaDesignInput& input) const override;
  static bool IsSubjectToScope(std::int32_t frameFastenerId);

 private:
  struct Key {
    std::int32_t frameFastener, gauge;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };

  std::vector<TSDIScopeRow> rows_;
  std::unordered_map<Key, std::vector<int>, KeyHash> index_;
};

}  // namespace vzdia
