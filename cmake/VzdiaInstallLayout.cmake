# Where `cmake --install` puts the program (relative to the prefix).
#
# VZDIA_INSTALL_LAYOUT=folder (the default): one program folder, PREFIX/bin, with db/, doc/,
# resources/ and cad/ beside the executables, as the build tree's bin/.
# VZDIA_INSTALL_LAYOUT=package (`make package`): the layout of a Debian package, the
# executables and the DWG converter (platform-specific) in PREFIX/lib/vzdia, the databases,
# documents and drawings in PREFIX/share/vzdia, commands in PREFIX/bin, man pages, desktop
# entry, icons, MIME type and PREFIX/share/doc/vzdia. ProgramFolders() (src/data/SysConfig.h)
# finds the files in either layout.

include_guard(GLOBAL)

set(VZDIA_INSTALL_LAYOUT "folder" CACHE STRING
  "Install layout: folder (one program folder PREFIX/bin) or package (PREFIX/lib/vzdia and PREFIX/share/vzdia)")
set_property(CACHE VZDIA_INSTALL_LAYOUT PROPERTY STRINGS folder package)

if(VZDIA_INSTALL_LAYOUT STREQUAL "package")
  set(VZDIA_INSTALL_PROGRAM_DIR "lib/vzdia")
  set(VZDIA_INSTALL_DATA_DIR "share/vzdia")
elseif(VZDIA_INSTALL_LAYOUT STREQUAL "folder")
  set(VZDIA_INSTALL_PROGRAM_DIR "bin" CACHE STRING
    "Install folder of the program (executables, with db/ and doc/ below it), relative to the prefix")
  set(VZDIA_INSTALL_DATA_DIR "${VZDIA_INSTALL_PROGRAM_DIR}")
else()
  message(FATAL_ERROR "VZDIA_INSTALL_LAYOUT must be folder or package, not ${VZDIA_INSTALL_LAYOUT}")
endif()
