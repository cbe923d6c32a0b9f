#pragma once

// JSON form of the engine's records, design inputs, results, lookup tables and cost
// estimator, shared by the `vzdia` commands.
//
// Every field is named as in the engine. Records are written inline with all their fields
// and read with the defaults of TJsonNode (missing numbers 0, Booleans false, strings "");
// null stands for an absent record. Readers raise EDocumentError naming the offending field,
// also for a field the record does not have.

#include <memory>
#include <vector>

#include "app/JsonReader.h"
#include "cli/JsonWriter.h"
#include "engine/CatalogRecords.h"
#include "engine/CorrelationTables.h"
#include "engine/CostEstimator.h"
#include "engine/DesignCalc.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"
#include "engine/Exceptions.h"
#include "engine/Optimizer.h"
#include "engine/SafetyFactors.h"
#include "engine/TableGenerator.h"

namespace vzdia::cli {

// Owns the records and safety factor tables read from a document; design inputs, optimizer
// candidate lists and table axes refer to them for as long as the store lives.
class TRecordStore {
 public:
  template <typename Record>
  Record* Keep(std::unique_ptr<Record> record) {
    Record* kept = record.get();
    owned_.push_back(std::shared_ptr<void>(std::move(record)));
    return kept;
  }

 private:
  std::vector<std::shared_ptr<void>> owned_;
};

// Records: nullptr for a missing or null node.
const TDeckPanel* ReadPanel(const TJsonNode& node, TRecordStore& store);
const TFastenerPattern* ReadPattern(const TJsonNode& node, TRecordStore& store);
const TFrameFastener* ReadFrameFastener(const TJsonNode& node, TRecordStore& store);
const TSidelapFastener* ReadSidelapFastener(const TJsonNode& node, TRecordStore& store);
// {"Buckling": x, "Sets": [{"DeckType", "ConnectionType", "Seismic", "Wind", "Other",
// "Uplift"}, ...]}; sets not listed keep factors of 0.
const TDiaSafetyFactorTable* ReadSafetyFactors(const TJsonNode& node, TRecordStore& store);

// The fields of TDiaDesignInput with its records inline.
TDiaDesignInput ReadDesignInput(const TJsonNode& node, TRecordStore& store);

// Rows with the columns of the correlation view and of the SDI sidelap spacing table. A
// value column may be null (a database null); a missing one reads as 0.
TVZCRow ReadVZCRow(const TJsonNode& node);
TSDIScopeRow ReadSDIScopeRow(const TJsonNode& node);

// nullptr for a missing or null node.
std::unique_ptr<TDiaDesignResultSDI> ReadResult(const TJsonNode& node);

// {"AreaFactor", "LaborType", "LaborFactor", "MaterialFactor", "deckCosts": [{"Gauge",
// "MaterialCost", "LaborCost"}], "frameFastenerCosts": [{"ID", "MaterialCost",
// "LaborCostShare"}], "sidelapCosts": [...]}; labor cost shares are fractions.
void ReadEstimator(const TJsonNode& node, TRSMeansCostEstimator& estimator);

// The candidate lists of an optimizer run: {"thicknesses": [{"Thickness", "PanelMoment"}],
// "patterns", "frameFasteners", "sidelapFasteners" (records), "sidelapCounts" (0 ... 65535),
// "sidelapSpacings", "UseSpacing"}. Missing lists are empty.
void ReadOptimizerParams(const TJsonNode& node, TDiaOptimizerParams& params, TRecordStore& store);

// The axes of a load table: {"spans", "sidelapCounts", "sidelapSpacings", "thicknesses":
// [{"Thickness", "PanelMoment"}], "patterns", "sidelapFasteners"}. Missing axes are empty.
void ReadTableAxes(const TJsonNode& node, TDiaTableGenerator& generator, TRecordStore& store);

// The correlation and SDI scope data of a document ("correlationRows", "sdiScopeRows",
// "imperialUnits", true when missing). Without "correlationRows" the calculation has no
// correlation provider; without "sdiScopeRows" the scope check finds no row.
struct TLookupTables {
  std::unique_ptr<TVZCTable> Correlation;
  std::unique_ptr<TSDIScopeTable> Scope;

  // A calculation that consults these tables; they must outlive it.
  std::unique_ptr<TDiaDesignCalcSDI> MakeCalc() const;
};
TLookupTables ReadLookupTables(const TJsonNode& root);

// Writers; a null record gives null.
TJsonOut PanelToJson(const TDeckPanel* panel);
TJsonOut PatternToJson(const TFastenerPattern* pattern);
TJsonOut FrameFastenerToJson(const TFrameFastener* fastener);
TJsonOut SidelapFastenerToJson(const TSidelapFastener* fastener);
TJsonOut SafetyFactorsToJson(const TDiaSafetyFactorTable* factors);
TJsonOut DesignInputToJson(const TDiaDesignInput& input);
TJsonOut VZCRowToJson(const TVZCRow& row);
TJsonOut SDIScopeRowToJson(const TSDIScopeRow& row);
TJsonOut EstimatorToJson(const TRSMeansCostEstimator& estimator);

// Every field of the result plus "IsOk" and "HasSettingFailure"; IsOk is the shared design
// verdict (false when a value the checks compare is not a number). Never raises.
TJsonOut ResultToJson(const TDiaDesignResult* result);
// The solution with its records by ID and its result inline.
TJsonOut SolutionToJson(const TDiaSolution& solution);

// {"error": {"class": ..., "message": ...}}
TJsonOut ErrorToJson(const Exception& error);

}  // namespace vzdia::cli
