// Makes the key pair of the online update and signs update control files.
//
//   vzdia-update-sign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   vzdia-update-sign files FOLDER PATH...      the "files" entries of the paths below FOLDER
//   vzdia-update-sign sign SECRET_KEY_FILE CONTROL_FILE   writes CONTROL_FILE.sig
//
// The secret key file is written readable by its owner only; keep it off the update server
// and out of every repository.

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/update/UpdateControl.h"
#include "data/Sha256.h"

namespace fs = std::filesystem;
using namespace vzdia::update;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw vzdia::Exception("Cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteNew(const fs::path& path, const std::string& text, mode_t mode) {
  if (fs::exists(path)) throw vzdia::Exception(path.string() + " exists already");
  const mode_t old = ::umask(0077);
  std::ofstream out(path, std::ios::binary);
  ::umask(old);
  out << text << '\n';
  if (!out) throw vzdia::Exception("Cannot write " + path.string());
  out.close();
  ::chmod(path.c_str(), mode);
}

int Usage() {
  std::cerr << "usage: vzdia-update-sign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
               "       vzdia-update-sign files FOLDER PATH...\n"
               "       vzdia-update-sign sign SECRET_KEY_FILE CONTROL_FILE\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "keygen") {
      const TKeyPair pair = GenerateKeyPair();
      WriteNew(args[1], pair.SecretKey, 0600);
      WriteNew(args[2], pair.PublicKey, 0644);
      std::cout << "public key: " << pair.PublicKey << '\n';
      return 0;
    }
    if (args.size() >= 3 && args[0] == "files") {
      nlohmann::json files = nlohmann::json::array();
      for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string path = CheckedRelativePath(args[i]);
        const fs::path file = fs::path(args[1]) / path;
        const std::string bytes = ReadText(file);
        nlohmann::json entry{
            {"path", path}, {"size", bytes.size()}, {"sha256", vzdia::Sha256Hex(bytes)}};
        if ((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none)
          entry["executable"] = true;
        files.push_back(entry);
      }
      std::cout << files.dump(2) << '\n';
      return 0;
    }
    if (args.size() == 3 && args[0] == "sign") {
      const std::string secretKey = ReadText(args[1]);
      const std::string control = ReadText(args[2]);
      const std::string signature = SignControl(control, secretKey);
      // Refuse to publish what the program would refuse to read.
      const TUpdateControl read =
          ReadSignedControl(control, signature, DecodePublicKey(PublicKeyOf(secretKey)));
      std::ofstream out(args[2] + ".sig", std::ios::binary | std::ios::trunc);
      out << signature << '\n';
      if (!out) throw vzdia::Exception("Cannot write " + args[2] + ".sig");
      std::cout << "signed version " << read.Version << " (" << read.Files.size()
                << " files): " << args[2] << ".sig\n";
      return 0;
    }
    return Usage();
  } catch (const std::exception& e) {
    std::cerr << "vzdia-update-sign: " << e.what() << '\n';
    return 2;
  }
}
