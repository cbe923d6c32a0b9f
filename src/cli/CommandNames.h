#pragma once

// Which program runs a command. `vzdia` runs --version and the engine commands itself
// (EngineCommands.h); the project commands, which need neither painting nor the network, run
// in vzdia-project-commands, which loads neither Qt Gui nor Qt Network; the commands that paint
// (report, plan, cad) or go online (update), help and every mistake run in vzdia-commands, the
// program of every command.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vzdia::cli {

inline constexpr std::array<std::string_view, 14> kProjectCommandNames{
    "calc",        "load-table", "dump", "info",      "resave", "catalog",    "new",
    "export-json", "optimize",   "show", "solutions", "choose", "zone-table", "deflection"};

// The command named in args: the first argument after the top-level options (--si,
// --imperial, --lang L); empty when there is none.
inline std::string_view CommandNameOf(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--lang") {
      ++i;
      continue;
    }
    if (arg.starts_with("-")) continue;
    return arg;
  }
  return {};
}

inline bool IsProjectCommand(std::string_view name) {
  return std::find(kProjectCommandNames.begin(), kProjectCommandNames.end(), name) !=
         kProjectCommandNames.end();
}

}  // namespace vzdia::cli
