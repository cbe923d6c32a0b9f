# Fails when a layer reaches up: the engine and the model use the standard library only, the
# data and app layers know nothing of the windows, painting (src/graphics) and the reports
# (src/report) use no widgets, and painting never changes the model. The compiler enforces the
# include folders of each layer (tests/layering); this test also finds what an include root
# cannot: Qt Widgets headers, and calls that write the model.
file(GLOB_RECURSE plain_sources ${SOURCE_DIR}/src/engine/*.h ${SOURCE_DIR}/src/engine/*.cpp
  ${SOURCE_DIR}/src/model/*.h ${SOURCE_DIR}/src/model/*.cpp)
set(failures "")
foreach(f ${plain_sources})
  file(STRINGS ${f} lines REGEX "#include [<\"](Q[A-Za-z]+|sqlite|sqlcipher|nlohmann|fmt|CLI)")
  if(lines)
    list(APPEND failures "${f}: ${lines}")
  endif()
endforeach()
set(widget_includes
  "#include [<\"](ui/|QtWidgets|QWidget|QDialog|QMainWindow|QApplication|QMessageBox|QAbstractButton|QLabel|QLineEdit|QComboBox|QPushButton|QTableWidget)")
file(GLOB_RECURSE no_widget_sources
  ${SOURCE_DIR}/src/data/*.h ${SOURCE_DIR}/src/data/*.cpp
  ${SOURCE_DIR}/src/app/*.h ${SOURCE_DIR}/src/app/*.cpp
  ${SOURCE_DIR}/src/graphics/*.h ${SOURCE_DIR}/src/graphics/*.cpp
  ${SOURCE_DIR}/src/report/*.h ${SOURCE_DIR}/src/report/*.cpp)
foreach(f ${no_widget_sources})
  file(STRINGS ${f} lines REGEX "${widget_includes}")
  if(lines)
    list(APPEND failures "${f}: ${lines}")
  endif()
endforeach()

# What writes the model: the model's non-const mutators and the app's use cases that take a
# model object to change. Painting may call none of them (names that painting declares itself,
# such as its own SetZoom, excepted).
set(writers "")
set(use_cases "")
file(GLOB model_headers ${SOURCE_DIR}/src/model/*.h)
foreach(f ${model_headers})
  file(STRINGS ${f} lines
       REGEX "^ +[A-Za-z_:<>]+[*&]? +(Set|Add|Delete|Remove|Insert|Clear|Move|Split|Merge|Assign|Reset|Choose|Copy)[A-Za-z0-9_]*\\(")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\\) const" AND line MATCHES " ([A-Za-z0-9_]+)\\(")
      list(APPEND writers ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
file(GLOB use_case_headers ${SOURCE_DIR}/src/app/*UseCases.h)
foreach(f ${use_case_headers})
  file(STRINGS ${f} lines
       REGEX "^[A-Za-z_:<>]+[*&]? +[A-Za-z0-9_]+\\((.*, *)?T(DiaProject|Deck|Area|Zone|DesignSettings)&")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[A-Za-z_:<>]+[*&]? +([A-Za-z0-9_]+)\\(")
      list(APPEND use_cases ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES writers)
list(REMOVE_DUPLICATES use_cases)
file(GLOB painting_headers ${SOURCE_DIR}/src/graphics/*.h)
foreach(f ${painting_headers})
  file(STRINGS ${f} lines REGEX "[ ~*&]([A-Za-z0-9_]+)\\(")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "[A-Za-z0-9_]+\\(" declared "${line}")
    foreach(name IN LISTS declared)
      string(REPLACE "(" "" name "${name}")
      list(REMOVE_ITEM writers ${name})
      list(REMOVE_ITEM use_cases ${name})
    endforeach()
  endforeach()
endforeach()
list(LENGTH writers writer_count)
list(LENGTH use_cases use_case_count)
if(writer_count LESS 20 OR use_case_count LESS 10)
  list(APPEND failures "only ${writer_count} model writers and ${use_case_count} use cases found: "
                       "the search is broken")
endif()
list(JOIN writers "|" writer_names)
list(JOIN use_cases "|" use_case_names)
file(GLOB painting_sources ${SOURCE_DIR}/src/graphics/*.h ${SOURCE_DIR}/src/graphics/*.cpp)
foreach(f ${painting_sources})
  file(STRINGS ${f} lines
       REGEX "(\\.|->)(${writer_names})\\(|(^|[^A-Za-z0-9_.>])(${use_case_names})\\(|TEditBatch")
  if(lines)
    list(APPEND failures "${f} writes the model: ${lines}")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n" msg "${failures}")
  message(FATAL_ERROR "Layering violated (engine/model: standard library only; data, app, "
                      "graphics, report: no widgets; graphics: never writes the model):\n${msg}")
endif()
