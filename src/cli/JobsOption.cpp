/*
 * Binds --jobs to the caller's int; CLI11 rejects any value outside 1 to 256 before the command
 * runs.
 */
#include "cli/JobsOption.h"

#include <CLI/CLI.hpp>

namespace vzdia::cli {

void AddJobsOption(CLI::App& subcommand, int& jobs) {
  subcommand
      .add_option("--jobs", jobs,
                  "Threads that share the zones or a zone's configurations (default: the "
                  "machine's processors; 1: one after the other)")
      ->check(CLI::Range(1, 256));
}

}  // namespace vzdia::cli
