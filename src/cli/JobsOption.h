#pragma once

namespace CLI {
class App;
}

namespace vzdia::cli {

// `--jobs N` of the commands that optimize: the threads that share the zones, or a large zone's
// configurations, out (1: one after the other, as the results are the same for every N).
// jobs stays 0 when the option is not given: the machine's processors (MachineJobs).
void AddJobsOption(CLI::App& subcommand, int& jobs);

}  // namespace vzdia::cli
