#pragma once

// The update control file and its signature.
//
// An update is published as a control file (JSON) and a detached Ed25519 signature of its
// exact bytes (base64, in a file of the same address with ".sig" appended):
//
//   {
//     "version": "2.0.6",
//     "date": "2026-12-01",
//     "notes": {"EN": "...", "DE": "...", "FR": "..."},
//     "files": [
//       {"path": "vzdia-gui", "size": 1234567, "sha256": "<64 hex digits>", "executable": true},
//       {"path": "doc/Manual_EN.pdf", "size": 98765, "sha256": "..."}
//     ]
//   }
//
// A path is relative to the program folder ("{APP}/" in front of it is accepted and means
// the same); the file itself is downloaded from the path resolved against the control file's
// address. Nothing of a control file is used before its signature has been verified against
// the trusted public key.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Exceptions.h"

namespace vzdia::update {

// The update was refused: bad or missing signature, a malformed control file, a file whose
// size or hash differs, a path that leaves the program folder.
VZDIA_DECLARE_EXCEPTION(EUpdateRefused, Exception);

using TPublicKey = std::array<std::uint8_t, 32>;

// Limits on what the server may send.
inline constexpr std::size_t kMaxControlFileBytes = 1 << 20;
inline constexpr std::size_t kMaxSignatureFileBytes = 1024;
inline constexpr std::size_t kMaxFiles = 1000;
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{4} << 30;

struct TUpdateFile {
  std::string Path;  // relative, "/" separators, checked by CheckedRelativePath
  std::uint64_t Size = 0;
  std::string Sha256;  // 64 lower-case hex digits
  bool Executable = false;
};

struct TUpdateControl {
  std::string Version;
  std::string Date;
  std::map<std::string, std::string> Notes;  // by upper-case language code
  std::vector<TUpdateFile> Files;

  // The notes in the language ("de", "DE-CH" and "DE" all find "DE"), else English, else
  // the first language given, else "".
  std::string NotesFor(std::string_view language) const;
  std::uint64_t TotalBytes() const;
};

// The public key that signs the maker's updates.
const TPublicKey& BuiltInPublicKey();
// A key given as base64 text (the content of a public key file); EUpdateRefused when it is
// not a 32-byte key.
TPublicKey DecodePublicKey(std::string_view base64);

// Verifies the signature of the control file's bytes, then reads it. EUpdateRefused when the
// signature is missing, damaged or made with another key, or when the file is malformed.
TUpdateControl ReadSignedControl(std::string_view controlBytes, std::string_view signatureText,
                                 const TPublicKey& key);

// The path made relative to the program folder ("{APP}/" removed) when it stays inside it:
// not empty, not absolute, no "..", "." or empty part, no backslash, no drive or control
// character. EUpdateRefused otherwise.
std::string CheckedRelativePath(std::string_view path);

// Compares dotted version numbers part by part ("2.0.10" > "2.0.9"; missing parts are 0).
// EUpdateRefused when one is not a dotted number.
int CompareVersions(std::string_view a, std::string_view b);

// Signing, for the publishing tool.
struct TKeyPair {
  std::string PublicKey;  // base64
  std::string SecretKey;  // base64
};
TKeyPair GenerateKeyPair();
// The base64 signature of the bytes; EUpdateRefused when the secret key is not valid.
std::string SignControl(std::string_view controlBytes, std::string_view secretKeyBase64);
// The public half (base64) of a secret key.
std::string PublicKeyOf(std::string_view secretKeyBase64);

}  // namespace vzdia::update
