/*
 * Runs a load table from a JSON document. The lookup tables supply the calculation; the design
 * input, the two varied parameters and the axes configure the generator. After Generate, each
 * cell's result is written in row-major order.
 */
#include "cli/JsonLoadTableCommand.h"

#include "app/DesignVerdict.h"
#include "cli/EngineJson.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {

TJsonLoadTableCommand::TJsonLoadTableCommand()
    : TJsonCommand("load-table", "Calculate a design load table over two varied parameters") {}

void TJsonLoadTableCommand::Process(const TJsonNode& document, std::ostream& out) {
  document.ExpectKnownMembers({"input", "ColParam", "RowParam", "axes", "correlationRows",
                               "sdiScopeRows", "imperialUnits"});
  // The store must outlive Generate, because the input and the axes point at records it owns.
  TRecordStore store;
  const TLookupTables tables = ReadLookupTables(document);
  // tables is declared before calc, so it is destroyed after it, as MakeCalc requires.
  auto calc = tables.MakeCalc();
  TDiaTableGenerator generator(calc.get());
  *generator.Input = ReadDesignInput(document.Required("input"), store);
  generator.SetColParam(document.Required("ColParam").AsInteger<std::uint8_t>());
  generator.SetRowParam(document.Required("RowParam").AsInteger<std::uint8_t>());
  ReadTableAxes(document.Member("axes"), generator, store);

  generator.Generate();

  TJsonOut answer = TJsonOut::object();
  answer["ColCount"] = generator.ColCount();
  answer["RowCount"] = generator.RowCount();
  TJsonOut results = TJsonOut::array();
  // The row loop is the outer one, so with 3 columns cell (col 1, row 2) is at index 2*3+1 = 7.
  for (int row = 0; row < generator.RowCount(); ++row) {
    for (int col = 0; col < generator.ColCount(); ++col) {
      const TDiaDesignResultSDI* result = generator.Result(col, row);
      TJsonOut cell = ResultToJson(result);
      // Only cells that have a result get BucklingGoverns; the others stay null.
      if (result) cell["BucklingGoverns"] = BucklingGoverns(*generator.Input, *result);
      results.push_back(std::move(cell));
    }
  }
  answer["results"] = std::move(results);
  WriteJson(out, answer);
}

}  // namespace vzdia::cli
