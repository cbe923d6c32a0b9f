#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cli/Command.h"
#include "model/ProductCatalog.h"

namespace vzdia::cli {

// `vzdia resave IN OUT [--stub-catalog] [--program-dir DIR]`: opens IN as a project,
// resolving its catalog IDs against the product database (db/Data.db of the program folder),
// and saves it to OUT (replacing OUT only when the whole file was written). With
// --stub-catalog every ID resolves to a record of that ID with all other fields zero, so any
// project file can be saved again without a product database; a file the program wrote then
// comes out byte for byte the same.
class TResaveCommand : public TCommand {
 public:
  // Opens the product catalog of a program folder; raises when it cannot.
  using CatalogOpener =
      std::function<std::unique_ptr<IProductCatalog>(const std::filesystem::path& programDir)>;

  // Without an opener the product database of the program folder is opened.
  explicit TResaveCommand(CatalogOpener openCatalog = {});
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  CatalogOpener openCatalog_;
  std::string inputPath_;
  std::string outputPath_;
  std::string programDir_;
  bool stubCatalog_ = false;
};

}  // namespace vzdia::cli
