# Fails when a lower layer reaches up: the engine and the model use the standard library only,
# and the data layer knows nothing of the windows.
file(GLOB_RECURSE plain_sources ${SOURCE_DIR}/src/engine/*.h ${SOURCE_DIR}/src/engine/*.cpp
  ${SOURCE_DIR}/src/model/*.h ${SOURCE_DIR}/src/model/*.cpp)
set(failures "")
foreach(f ${plain_sources})
  file(STRINGS ${f} lines REGEX "#include [<\"](Q[A-Za-z]+|sqlite|sqlcipher|nlohmann|fmt|CLI)")
  if(lines)
    list(APPEND failures "${f}: ${lines}")
  endif()
endforeach()
file(GLOB_RECURSE data_sources ${SOURCE_DIR}/src/data/*.h ${SOURCE_DIR}/src/data/*.cpp
  ${SOURCE_DIR}/src/app/*.h ${SOURCE_DIR}/src/app/*.cpp)
foreach(f ${data_sources})
  file(STRINGS ${f} lines REGEX "#include [<\"](ui/|QtWidgets|QWidget|QDialog|QMainWindow)")
  if(lines)
    list(APPEND failures "${f}: ${lines}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" msg "${failures}")
  message(FATAL_ERROR "Layering violated (engine/model: standard library only; data/app: no windows):\n${msg}")
endif()
