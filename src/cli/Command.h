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

// Exit statuses of every command (one line on stderr for every status but 0).
enum TExitStatus : int {
  kExitOk = 0,
  // Usage error; a file or database that cannot be opened, read or written.
  kExitFailure = 1,
  // A damaged input: a JSON document of the wrong shape (stderr names the field), a damaged
  // project file or a file that is no project.
  kExitBadDocument = 2,
  // The engine raised an error (the JSON commands also print {"error": ...} on stdout).
  kExitEngineError = 3,
};

class TCommand {
 public:
  TCommand(std::string name, std::string description)
      : name_(std::move(name)), description_(std::move(description)) {}
  virtual ~TCommand() = default;
  TCommand(const TCommand&) = delete;
  TCommand& operator=(const TCommand&) = delete;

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
