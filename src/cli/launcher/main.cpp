// `vzdia`: runs --version and the engine commands itself and starts `vzdia-commands`, the
// program of every other command, in its place. The two lie in the same folder; the user only
// ever calls vzdia. Keeping Qt, the databases and the painting out of this program lets the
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
#include "cli/EngineCommands.h"

namespace {

// vzdia-commands next to this program.
std::filesystem::path CommandsProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "vzdia-commands";
  return self.parent_path() / "vzdia-commands";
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
  const std::string program = CommandsProgram().string();
  argv[0] = const_cast<char*>("vzdia");
  execv(program.c_str(), argv);
  std::cerr << "vzdia: cannot start " << program << ": " << std::strerror(errno) << '\n';
  return vzdia::cli::kExitFailure;
}
