#pragma once

#include <string>

#include "cli/Command.h"

namespace vzdia::cli {

// `vzdia catalog`: the product catalog of the program's database (db/Data.db): deck panels
// with their fastener patterns and pattern constants, frame fasteners, sidelap connectors,
// the states of the city cost index and, with --state, the ZIP codes and cities of a state.
// Lengths in inches. --json prints the same as one JSON object whose member names are the
// database's column names.
class TCatalogCommand : public TCommand {
 public:
  TCatalogCommand();

  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  bool json_ = false;
  std::string state_;
  std::string programDir_;
};

}  // namespace vzdia::cli
