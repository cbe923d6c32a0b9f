#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace vzdia::test {

// A fresh folder below the system's temporary folder, removed with the object.
class TTempDir {
 public:
  std::filesystem::path Path() const { return dir_.path().toStdString(); }
  std::filesystem::path File(const std::string& name) const { return Path() / name; }
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    auto file = File(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace vzdia::test
