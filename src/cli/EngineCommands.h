#pragma once

// The commands that need the engine alone. `vzdia` runs them itself, without Qt and without the
// databases, so that they start in a few milliseconds; every other command, and these with an
// argument they do not take, runs in `vzdia-commands` (Commands.h), which vzdia starts in its
// place.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Command.h"

namespace vzdia::cli {

// "vzdia <version>", as `vzdia --version` prints it.
std::string VersionText();

// The command of that name, or none.
std::unique_ptr<TCommand> CreateEngineCommand(const std::string& name);

// Runs args (without the program's name) when they are `--version` or an engine command whose
// arguments parse; the exit status, or none when the arguments are for `vzdia-commands`.
std::optional<int> RunEngineCommand(const std::vector<std::string>& args, std::istream& in,
                                    std::ostream& out, std::ostream& err);

}  // namespace vzdia::cli
