/*
 * Reads and checks signed update control files, and does the signing work for publishing.
 * ReadSignedControl first verifies the detached Ed25519 signature over the exact control bytes
 * with libsodium. Only then does it parse the JSON with nlohmann and check each field, turning
 * every problem into EUpdateRefused. The helpers carry the shared rules: DecodeBase64 requires an
 * exact decoded length, RequiredString and ReadFileEntry check the entries, and VersionParts
 * splits dotted versions for both the check on reading and CompareVersions. The functions that
 * call libsodium call InitSodium first, and those that decode a secret key wipe its bytes after
 * use.
 */
#include "app/update/UpdateControl.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/Sha256.h"

namespace vzdia::update {

namespace {

// The maker's update key (base64). Its secret half is kept by the maker, outside the
// sources; `vzdia-update-sign keygen` makes such a pair.
constexpr std::string_view kBuiltInPublicKey = "Hz6Jgr+ypesrx1x9Ur3enNcx6GB1eqfXNmnbzQTzshY=";

// Returns an empty string when the text is only whitespace; otherwise it returns the span from the
// first to the last non-whitespace character. For example, " ab \n" gives first=1 and last=2, so
// the result is "ab".
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text, std::size_t expectedBytes,
                                       const char* what) {
  const std::string trimmed = Trimmed(text);
  // The buffer holds three bytes more than expected, so a value that decodes slightly too long
  // still decodes and is then refused by the length check below.
  std::vector<std::uint8_t> bytes(expectedBytes + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Refuses empty input, a decoding error, text that sodium stopped reading before its end, and
  // any decoded length other than expectedBytes. No ignore set is passed, so no characters are
  // skipped.
  if (trimmed.empty() ||
      sodium_base642bin(bytes.data(), bytes.size(), trimmed.data(), trimmed.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != trimmed.data() + trimmed.size() || length != expectedBytes) {
    throw EUpdateRefused(std::string("The ") + what + " is not valid");
  }
  bytes.resize(length);
  return bytes;
}

std::string EncodeBase64(const unsigned char* bytes, std::size_t length) {
  // ENCODED_LEN counts the terminating NUL, so after encoding the string is cut at the first NUL
  // to drop it.
  std::string text(sodium_base64_ENCODED_LEN(length, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, length, sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.find('\0'));
  return text;
}

std::string RequiredString(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  // A name that is present but holds an empty string counts as missing.
  if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    throw EUpdateRefused(std::string("The control file has no valid \"") + name + "\"");
  return it->get<std::string>();
}

bool IsLowerHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

TUpdateFile ReadFileEntry(const nlohmann::json& entry) {
  if (!entry.is_object())
    throw EUpdateRefused("The control file has a file entry that is no object");
  TUpdateFile file;
  file.Path = CheckedRelativePath(RequiredString(entry, "path"));
  const auto size = entry.find("size");
  // is_number_unsigned rejects negative and fractional sizes; sizes above kMaxFileBytes are
  // refused as well.
  if (size == entry.end() || !size->is_number_unsigned() ||
      size->get<std::uint64_t>() > kMaxFileBytes)
    throw EUpdateRefused("The control file gives no valid size for " + file.Path);
  file.Size = size->get<std::uint64_t>();
  std::string hash = RequiredString(entry, "sha256");
  // Upper-case hex digits are accepted by lowering them first, so the stored hash is always 64
  // lower-case hex digits.
  std::transform(hash.begin(), hash.end(), hash.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (hash.size() != 64 || !IsLowerHex(hash))
    throw EUpdateRefused("The control file gives no valid SHA-256 for " + file.Path);
  file.Sha256 = hash;
  // "executable" is optional and stays false when absent; when present it must be a JSON boolean,
  // so 1 or "true" is refused.
  const auto executable = entry.find("executable");
  if (executable != entry.end()) {
    if (!executable->is_boolean())
      throw EUpdateRefused("The control file gives no valid \"executable\" for " + file.Path);
    file.Executable = executable->get<bool>();
  }
  return file;
}

// Parses each dot-separated part as a decimal number with from_chars. Empty parts ("", "2.",
// "2..1"), letters and values beyond uint64 are refused. For example, "2.0.10" yields {2, 0, 10}.
std::vector<std::uint64_t> VersionParts(std::string_view version) {
  std::vector<std::uint64_t> parts;
  std::size_t at = 0;
  while (true) {
    // For the last part find returns npos, which min turns into size(), so that part runs to the
    // end and the loop stops after it.
    const std::size_t dot = std::min(version.find('.', at), version.size());
    const std::string_view part = version.substr(at, dot - at);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size())
      throw EUpdateRefused("\"" + std::string(version) + "\" is no version number");
    parts.push_back(value);
    if (dot == version.size()) break;
    at = dot + 1;
  }
  return parts;
}

}  // namespace

// Tries the language as given, then its first two letters upper-cased, then "EN", then the map's
// first entry. Because the stored keys are upper-case, "de-CH" misses on the first lookup and
// finds "DE" on the second.
std::string TUpdateControl::NotesFor(std::string_view language) const {
  std::string code(language.substr(0, 2));
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const std::string& key : {std::string(language), code, std::string("EN")}) {
    const auto it = Notes.find(key);
    if (it != Notes.end()) return it->second;
  }
  return Notes.empty() ? std::string() : Notes.begin()->second;
}

std::uint64_t TUpdateControl::TotalBytes() const {
  std::uint64_t total = 0;
  for (const TUpdateFile& file : Files) total += file.Size;
  return total;
}

const TPublicKey& BuiltInPublicKey() {
  // Decoded on first use only (a function-local static), so a bad key would throw from that first
  // call.
  static const TPublicKey key = DecodePublicKey(kBuiltInPublicKey);
  return key;
}

TPublicKey DecodePublicKey(std::string_view base64) {
  InitSodium();
  const std::vector<std::uint8_t> bytes =
      DecodeBase64(base64, crypto_sign_PUBLICKEYBYTES, "public key");
  TPublicKey key{};
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

TUpdateControl ReadSignedControl(std::string_view controlBytes, std::string_view signatureText,
                                 const TPublicKey& key) {
  InitSodium();
  // An empty or whitespace-only signature gets its own message instead of the generic decoding
  // one.
  if (Trimmed(signatureText).empty()) throw EUpdateRefused("The control file is not signed");
  const std::vector<std::uint8_t> signature =
      DecodeBase64(signatureText, crypto_sign_BYTES, "signature of the control file");
  // The signature is checked over the raw received bytes before any parsing, so any change to the
  // control file's bytes, even to whitespace or line endings, makes it fail.
  if (crypto_sign_verify_detached(signature.data(),
                                  reinterpret_cast<const unsigned char*>(controlBytes.data()),
                                  controlBytes.size(), key.data()) != 0) {
    throw EUpdateRefused("The signature of the control file does not match");
  }

  // With exceptions off, bad JSON yields a discarded value, which is no object and is refused by
  // the next line.
  const nlohmann::json document = nlohmann::json::parse(controlBytes, nullptr, false);
  if (!document.is_object()) throw EUpdateRefused("The control file is no JSON object");
  TUpdateControl control;
  control.Version = RequiredString(document, "version");
  // Called only so that a version which is not a dotted number throws; the parts are not kept.
  VersionParts(control.Version);
  control.Date = RequiredString(document, "date");
  if (const auto notes = document.find("notes"); notes != document.end()) {
    if (!notes->is_object()) throw EUpdateRefused("The control file's \"notes\" is no object");
    for (const auto& [language, text] : notes->items()) {
      if (!text.is_string()) throw EUpdateRefused("The control file has notes that are no text");
      // Codes are upper-cased for NotesFor's lookups, so two codes that differ only in case end up
      // as one entry, and the later one wins.
      std::string code = language;
      std::transform(code.begin(), code.end(), code.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      control.Notes[code] = text.get<std::string>();
    }
  }
  const auto files = document.find("files");
  if (files == document.end() || !files->is_array())
    throw EUpdateRefused("The control file has no \"files\" list");
  // The count is checked before any entry is read.
  if (files->size() > kMaxFiles) throw EUpdateRefused("The control file lists too many files");
  for (const nlohmann::json& entry : *files) {
    TUpdateFile file = ReadFileEntry(entry);
    // Paths are compared after CheckedRelativePath, so "x" and "{APP}/x" count as the same file.
    for (const TUpdateFile& other : control.Files) {
      if (other.Path == file.Path)
        throw EUpdateRefused("The control file lists " + file.Path + " twice");
    }
    control.Files.push_back(std::move(file));
  }
  return control;
}

std::string CheckedRelativePath(std::string_view path) {
  // Only one leading "{APP}/" is removed. For example, "{APP}/doc/a.pdf" becomes "doc/a.pdf",
  // while "doc//a" is refused for its empty part.
  std::string_view rest = path;
  if (rest.starts_with("{APP}/")) rest.remove_prefix(6);
  const auto refuse = [&](const char* why) {
    return EUpdateRefused("The path \"" + std::string(path) + "\" is refused: " + why);
  };
  if (rest.empty()) throw refuse("it is empty");
  if (rest.front() == '/') throw refuse("it is absolute");
  for (const char c : rest) {
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      throw refuse("it contains a character that is not allowed");
  }
  std::size_t at = 0;
  // Looping while at <= size also visits the part after a trailing slash, so "a/" is refused for
  // its empty part.
  while (at <= rest.size()) {
    const std::size_t slash = std::min(rest.find('/', at), rest.size());
    const std::string_view part = rest.substr(at, slash - at);
    if (part == "..") throw refuse("it leaves the program folder");
    if (part.empty() || part == ".") throw refuse("it has an empty part");
    // A "{" anywhere in a part is refused, which covers a second "{APP}/" or any other
    // placeholder.
    if (part.find('{') != std::string_view::npos) throw refuse("it has an unknown prefix");
    at = slash + 1;
  }
  return std::string(rest);
}

int CompareVersions(std::string_view a, std::string_view b) {
  std::vector<std::uint64_t> left = VersionParts(a);
  std::vector<std::uint64_t> right = VersionParts(b);
  // The shorter list is padded with zeros and the lists are compared lexicographically. So "2.0"
  // equals "2.0.0", and "2.0.10" against "2.0.9" compares {2,0,10} with {2,0,9} and returns 1.
  const std::size_t size = std::max(left.size(), right.size());
  left.resize(size, 0);
  right.resize(size, 0);
  if (left < right) return -1;
  return left == right ? 0 : 1;
}

TKeyPair GenerateKeyPair() {
  InitSodium();
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  TKeyPair pair{EncodeBase64(publicKey, sizeof publicKey),
                EncodeBase64(secretKey, sizeof secretKey)};
  // The raw secret key is wiped from the stack once its base64 text has been made.
  sodium_memzero(secretKey, sizeof secretKey);
  return pair;
}

std::string SignControl(std::string_view controlBytes, std::string_view secretKeyBase64) {
  InitSodium();
  // A secret key that does not decode to exactly crypto_sign_SECRETKEYBYTES is refused here with
  // EUpdateRefused.
  std::vector<std::uint8_t> secretKey =
      DecodeBase64(secretKeyBase64, crypto_sign_SECRETKEYBYTES, "secret key");
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr,
                       reinterpret_cast<const unsigned char*>(controlBytes.data()),
                       controlBytes.size(), secretKey.data());
  sodium_memzero(secretKey.data(), secretKey.size());
  return EncodeBase64(signature, sizeof signature);
}

std::string PublicKeyOf(std::string_view secretKeyBase64) {
  InitSodium();
  std::vector<std::uint8_t> secretKey =
      DecodeBase64(secretKeyBase64, crypto_sign_SECRETKEYBYTES, "secret key");
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  // libsodium recovers the public key from the Ed25519 secret key, so no separate public key file
  // is needed.
  crypto_sign_ed25519_sk_to_pk(publicKey, secretKey.data());
  sodium_memzero(secretKey.data(), secretKey.size());
  return EncodeBase64(publicKey, sizeof publicKey);
}

}  // namespace vzdia::update
