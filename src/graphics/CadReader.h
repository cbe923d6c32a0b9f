#pragma once

// The CAD kit's reader: DXF bytes are read directly, DWG bytes are first converted to DXF by
// a Node.js script (tools/dwg/dwg2dxf.mjs with the npm package @mlightcad/libredwg-web, both
// installed into the program folder's "cad" folder by scripts/setup.sh), run in its own
// process under a time and a memory limit by Node.js 20 or later: the program folder's own
// (cad/node, which setup installs where the machine's is older), else "node" on the search
// path. Converted drawings are kept in a cache folder under the SHA-256 of the DWG bytes, with
// what the converter reported, so that a project with a DWG background opens fast. A DWG that
// the converter reads past damage gives the drawing it could read, with TCadDamage.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "graphics/CadDrawing.h"
#include "model/CadImage.h"

namespace vzdia {

struct TCadReaderOptions {
  QString ProgramDir;   // holds cad/dwg2dxf.mjs and cad/node_modules
  QString CacheDir;     // converted DWG drawings; empty: no cache
  QString NodeProgram;  // empty: the program folder's cad/node, else "node" from the search path
  int TimeLimitMs = 30000;
  std::uint64_t MemoryLimitBytes = 3ull << 30;  // data of the converter process
  // Read raises ECadError for data it cannot read; with KeepUnreadable it returns no image
  // instead, so that a project whose drawing cannot be shown still opens (with its bytes).
  bool KeepUnreadable = false;
};

// The folder of the user's cache for converted drawings.
QString DefaultCadCacheDir();

class TCadReader : public ICadReader {
 public:
  explicit TCadReader(TCadReaderOptions options);

  const TCadReaderOptions& Options() const { return options_; }
  std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data, TCadKind kind) const override;
  // Read that always raises ECadError for data it cannot read.
  std::unique_ptr<TCadDrawing> ReadDrawing(std::span<const std::uint8_t> data, TCadKind kind) const;
  // The DXF bytes of a DWG drawing (from the cache or converted), with the damage the
  // converter read past when it read the file only in part; raises ECadError.
  struct TConverted {
    std::vector<std::uint8_t> Dxf;
    std::optional<TCadDamage> Damage;
  };
  TConverted ConvertDwg(std::span<const std::uint8_t> dwg) const;

 private:
  TCadReaderOptions options_;
};

// The kind a file name's extension stands for: .dxf, .dwg (any case); None for others.
TCadKind CadKindOfFile(const QString& fileName);

}  // namespace vzdia
