#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Commands.h"

namespace vzdia::cli::test {

struct TRunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool in-process with the document on stdin.
inline TRunResult RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  TRunResult result;
  result.status = RunVzdia(args, in, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline TRunResult RunTool(const std::vector<std::string>& args, const nlohmann::json& document) {
  return RunTool(args, document.dump());
}

// The program folder of the tool under test (its databases in db/).
inline std::string ProgramDir() {
  return std::filesystem::path(VZDIA_CLI_BINARY).parent_path().string();
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline std::string ExamplePath(const std::string& name) {
  return std::string(VZDIA_SOURCE_DIR) + "/examples/" + name;
}

inline nlohmann::json LoadExample(const std::string& name) {
  std::ifstream file(ExamplePath(name));
  return nlohmann::json::parse(file);
}

}  // namespace vzdia::cli::test
