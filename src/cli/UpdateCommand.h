#pragma once

#include <string>

#include "cli/Command.h"

namespace vzdia::cli {

class TOutputContext;

// `vzdia update --check [--url URL]` prints the installed and the offered version and the
// release notes; `vzdia update --install [--url URL] [--dir DIR] [--public-key FILE]`
// downloads, verifies and installs the offered version into DIR (default: the program
// folder). Without --url the address of the user's options is used. Exit status 0 when
// installed or nothing is newer, 1 for a network or usage error, 2 when the update is refused
// (signature, size, hash, a path leaving DIR) or DIR is a folder of the installed package,
// which the package manager alone changes; DIR is then unchanged.
class TUpdateCommand : public TCommand {
 public:
  static constexpr int kExitRefused = 2;

  explicit TUpdateCommand(TOutputContext& output)
      : TCommand("update",
                 "Check for, download and install a newer version (signed online update)"),
        output_(output) {}

  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  bool check_ = false;
  bool install_ = false;
  std::string url_;
  std::string dir_;
  std::string publicKeyFile_;
  std::string language_ = "EN";
};

}  // namespace vzdia::cli
