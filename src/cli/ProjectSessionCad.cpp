/*
 * Makes the session's CAD reader for the program folder on first call, keeping drawings it cannot
 * read. Later calls return the same reader.
 */
#include "cli/ProjectSession.h"

#include "graphics/CadReader.h"

namespace vzdia::cli {

const TCadReader& TProjectSession::CadReader() {
  if (!cadReader_) {
    TCadReaderOptions options;
    options.ProgramDir = QString::fromStdString(ProgramDir());
    options.CacheDir = DefaultCadCacheDir();
    options.KeepUnreadable = true;
    cadReader_ = std::make_unique<TCadReader>(options);
  }
  return static_cast<const TCadReader&>(*cadReader_);
}

}  // namespace vzdia::cli
