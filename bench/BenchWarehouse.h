#pragma once

// The benchmarks' fixture: the product database and the warehouse example, read once per
// program, as it stands and optimized.

#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "BenchPaths.h"
#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "data/DataModMain.h"
#include "model/DiaProject.h"

namespace vzdia::bench {

struct TWarehouse {
  TDataModMain database;
  std::unique_ptr<TDataModDesignData> data;
  std::unique_ptr<TDiaProject> project;

  explicit TWarehouse(bool optimized) {
    database.Connect(ProgramDir());
    data = std::make_unique<TDataModDesignData>(database);
    std::ifstream file(WarehouseFile());
    if (!file) throw std::runtime_error("cannot open " + WarehouseFile().string());
    project = ProjectFromDescription(nlohmann::json::parse(file), *data);
    if (optimized) OptimizeProject(*project, *data);
  }
};

// The warehouse as the example describes it (benchmarks may optimize it).
inline TWarehouse& Warehouse() {
  static TWarehouse warehouse(false);
  return warehouse;
}

// The warehouse optimized once; benchmarks only read it.
inline TWarehouse& OptimizedWarehouse() {
  static TWarehouse warehouse(true);
  return warehouse;
}

}  // namespace vzdia::bench
