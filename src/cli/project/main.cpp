// `vzdia-project-commands`: the project commands (CommandNames.h) without painting or the
// network, which `vzdia` starts in its place for them; linked so that it loads neither Qt
// Gui nor Qt Network.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    return vzdia::cli::RunProjectCommands(std::vector<std::string>(argv + 1, argv + argc), std::cin,
                                          std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "vzdia: internal error: " << e.what() << '\n';
    return vzdia::cli::kExitFailure;
  }
}
