#pragma once

// One command of the `vzdia` tool. A command registers its options and arguments on its own
// CLI11 subcommand, which stores the parsed values in the command object; then `execute`
// runs it against the given streams, so that tests can run every command in-process.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace vzdia::cli {

// Exit statuses of every command.
enum TExitStatus : int {
  kExitOk = 0,
  kExitFailure = 1,      // usage error, unreadable input file
  kExitBadDocument = 2,  // the input document has the wrong shape; stderr names the field
  kExitEngineError = 3,  // the engine raised an error; stdout carries {"error": ...}
};

class Command {
 public:
  Command(std::string name, std::string description)
      : name_(std::move(name)), description_(std::move(description)) {}
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }

  virtual void RegisterOptions(CLI::App& subcommand) = 0;
  // Runs the command with the options parsed into it; returns the exit status.
  virtual int execute(std::istream& in, std::ostream& out, std::ostream& err) = 0;

 private:
  std::string name_;
  std::string description_;
};

}  // namespace vzdia::cli
