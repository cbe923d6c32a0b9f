# Build rules for the program's encrypted databases.
#
# The keys live in CMake cache variables (generated once per build tree, override with
# -DVZDIA_DATA_DB_KEY=... / -DVZDIA_LOCALE_DB_KEY=...) and reach the program only through
# ${VZDIA_PROGRAM_DIR}/db/database.conf, never through its code.
#
#   vzdia_build_database(NAME Data SOURCES_DIR db/catalog SECTION Data
#                        [SCHEMA db/catalog/schema.sql] [POST_SQL script.sql]
#                        [BLOB_DIRS dir...] [DEPENDS file-or-target...])
#
# builds ${VZDIA_PROGRAM_DIR}/db/<NAME>.db with vzdia-db from <SOURCES_DIR>/*.csv whenever a
# source, the schema or the key file changes, and installs it next to the executables.

include_guard(GLOBAL)

include(${CMAKE_CURRENT_LIST_DIR}/VzdiaInstallLayout.cmake)

# A generated key is a raw 256-bit key from the system's random source, x'<64 hex digits>':
# SQLCipher uses it as it is, where a pass phrase is stretched by its key derivation (many
# thousand PBKDF2 rounds, most of the time of a short command). A random key of full length
# needs no stretching; a pass phrase given instead still works.
foreach(_vzdia_section DATA LOCALE)
  if(NOT DEFINED VZDIA_${_vzdia_section}_DB_KEY)
    if(EXISTS /dev/urandom)
      file(READ /dev/urandom _vzdia_key LIMIT 32 HEX)
    else()
      string(RANDOM LENGTH 64 ALPHABET "0123456789abcdef" _vzdia_key)
    endif()
    set(VZDIA_${_vzdia_section}_DB_KEY "x'${_vzdia_key}'" CACHE STRING "Encryption key of the ${_vzdia_section} database")
    mark_as_advanced(VZDIA_${_vzdia_section}_DB_KEY)
  endif()
endforeach()

set(VZDIA_DATABASE_CONF ${VZDIA_PROGRAM_DIR}/db/database.conf)
set(_vzdia_conf_staged ${CMAKE_BINARY_DIR}/generated/database.conf)
file(CONFIGURE OUTPUT ${_vzdia_conf_staged} CONTENT
"; Keys of the program's databases, written by the build.
[Data]
key=@VZDIA_DATA_DB_KEY@

[Locale]
key=@VZDIA_LOCALE_DB_KEY@
" @ONLY)

add_custom_command(OUTPUT ${VZDIA_DATABASE_CONF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VZDIA_PROGRAM_DIR}/db
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_vzdia_conf_staged} ${VZDIA_DATABASE_CONF}
  DEPENDS ${_vzdia_conf_staged}
  COMMENT "Writing db/database.conf")
add_custom_target(vzdia_database_conf ALL DEPENDS ${VZDIA_DATABASE_CONF})
install(FILES ${VZDIA_DATABASE_CONF} DESTINATION ${VZDIA_INSTALL_DATA_DIR}/db)

function(_vzdia_source_path out path)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_SOURCE_DIR}/${path}" PARENT_SCOPE)
  endif()
endfunction()

function(vzdia_build_database)
  cmake_parse_arguments(ARG "" "NAME;SOURCES_DIR;SECTION;SCHEMA;POST_SQL" "BLOB_DIRS;DEPENDS" ${ARGN})
  set(post_sql "")
  if(NOT ARG_NAME OR NOT ARG_SOURCES_DIR OR NOT ARG_SECTION)
    message(FATAL_ERROR "vzdia_build_database needs NAME, SOURCES_DIR and SECTION")
  endif()
  _vzdia_source_path(sources_dir "${ARG_SOURCES_DIR}")
  if(ARG_SCHEMA)
    _vzdia_source_path(schema "${ARG_SCHEMA}")
  else()
    set(schema "${sources_dir}/schema.sql")
  endif()

  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${sources_dir}/*)
  set(blob_args "")
  foreach(dir IN LISTS ARG_BLOB_DIRS)
    list(APPEND blob_args --blob-dir ${dir})
  endforeach()

  if(ARG_POST_SQL)
    _vzdia_source_path(post_sql "${ARG_POST_SQL}")
    list(APPEND blob_args --post-sql ${post_sql})
  endif()

  set(out ${VZDIA_PROGRAM_DIR}/db/${ARG_NAME}.db)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VZDIA_PROGRAM_DIR}/db
    COMMAND $<TARGET_FILE:vzdia-db> --schema ${schema} --csv-dir ${sources_dir}
            --key-file ${VZDIA_DATABASE_CONF} --section ${ARG_SECTION} --out ${out} ${blob_args}
    DEPENDS vzdia-db ${inputs} ${schema} ${post_sql} ${VZDIA_DATABASE_CONF} ${ARG_DEPENDS}
    COMMENT "Building db/${ARG_NAME}.db"
    VERBATIM)
  add_custom_target(vzdia_db_${ARG_NAME} ALL DEPENDS ${out})
  add_dependencies(vzdia_db_${ARG_NAME} vzdia_database_conf)
  install(FILES ${out} DESTINATION ${VZDIA_INSTALL_DATA_DIR}/db)
endfunction()
