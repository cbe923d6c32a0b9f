// `vzdia`: runs --version and the engine commands itself and starts, in its place,
// `vzdia-project-commands` for the project commands (no painting, no network: it loads
// neither Qt Gui nor Qt Network) or `vzdia-commands`, the program of every command, for the
// others (report, plan, cad, update, help). They lie in the same folder; the user only ever
// calls vzdia. Keeping Qt, the databases and the painting out of this program lets the
// engine commands start in a few milliseconds.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandNames.h"
#include "cli/EngineCommands.h"

namespace {

// The program of that name next to this one.
std::filesystem::path Program(const char* name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return name;
  return self.parent_path() / name;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = vzdia::cli::RunEngineCommand(args, std::cin, std::cout, std::cerr)) {
      return *status;
    }
  } catch (const std::exception& e) {
    std::cerr << "vzdia: internal error: " << e.what() << '\n';
    return vzdia::cli::kExitFailure;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = Program(vzdia::cli::IsProjectCommand(vzdia::cli::CommandNameOf(args))
                                          ? "vzdia-project-commands"
                                          : "vzdia-commands")
                                  .string();
  argv[0] = const_cast<char*>("vzdia");
  execv(program.c_str(), argv);
  std::cerr << "vzdia: cannot start " << program << ": " << std::strerror(errno) << '\n';
  return vzdia::cli::kExitFailure;
}
