#pragma once

// Puts verified update files into the program folder, all or nothing.
//
// Every new file is first copied next to its target under a hidden name; only when all are
// there are the targets replaced, each by an atomic rename, with a hard link (or copy) of the
// previous file kept aside. When any replacement fails, the files already replaced are put
// back, the new files removed and the folders made for them deleted: the folder holds
// exactly the old files again. The kept previous files go once all are in place.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace vzdia::update {

// A file could not be written; the folder was left as it was.
VZDIA_DECLARE_EXCEPTION(EUpdateFailed, Exception);

struct TStagedFile {
  std::string Path;              // relative to the folder, checked (CheckedRelativePath)
  std::filesystem::path Source;  // the verified download
  bool Executable = false;       // for a new file; a replaced file keeps its permissions
};

// Installs the staged files into folder. EUpdateRefused when a path reaches outside the folder
// (also through a symbolic link); EUpdateFailed when the folder cannot be changed. Either way
// the folder is as it was.
void InstallFiles(const std::filesystem::path& folder, const std::vector<TStagedFile>& files);

}  // namespace vzdia::update
