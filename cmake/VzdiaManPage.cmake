# Writes the man page vzdia(1) from the program's own help, so that it cannot go stale:
#   cmake -DVZDIA=path/to/vzdia -DVERSION=2.0.0 -DOUTPUT=vzdia.1 -P VzdiaManPage.cmake
# The synopsis and the global options come from `vzdia --help`, one section per command from
# `vzdia COMMAND --help`. The date is the build's (SOURCE_DATE_EPOCH when set).

foreach(variable VZDIA VERSION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "VzdiaManPage.cmake needs -D${variable}=...")
  endif()
endforeach()

function(vzdia_help out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${VZDIA} ${ARGN} --help
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vzdia ${ARGN} --help failed (${status}): ${errors}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text for roff: backslashes and minus signs escaped, no control character at a line's start.
function(vzdia_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The help of one command as roff: "Options:" and the like as sub-headings, each option as a
# tagged paragraph. CLI11 pads an option's name to 30 columns; a longer one is followed by
# its description after one space.
function(vzdia_help_roff out text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(roff "")
  set(first TRUE)
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    if(first)
      # The command's one-line description.
      vzdia_roff(line "${line}")
      string(APPEND roff ".PP\n${line}\n")
      set(first FALSE)
    elseif(line MATCHES "^Usage: (.*)$")
      vzdia_roff(usage "${CMAKE_MATCH_1}")
      string(APPEND roff ".PP\n.B ${usage}\n")
    elseif(line MATCHES "^([A-Za-z][A-Za-z ]*):$")
      string(APPEND roff ".PP\n\\fB${CMAKE_MATCH_1}:\\fR\n")
    elseif(line MATCHES "^  (.*)$")
      set(entry "${CMAKE_MATCH_1}")
      string(LENGTH "${line}" length)
      set(name "${entry}")
      set(description "")
      if(length GREATER 30)
        string(SUBSTRING "${line}" 29 1 gap)
        if(gap STREQUAL " ")
          string(SUBSTRING "${line}" 2 27 name)
          string(SUBSTRING "${line}" 30 -1 description)
        elseif(entry MATCHES "^([^ ]+( [^ ]+)*)  +(.*)$")
          set(name "${CMAKE_MATCH_1}")
          set(description "${CMAKE_MATCH_3}")
        endif()
      endif()
      string(STRIP "${name}" name)
      string(STRIP "${description}" description)
      vzdia_roff(name "${name}")
      vzdia_roff(description "${description}")
      string(APPEND roff ".TP\n.B ${name}\n${description}\n")
    else()
      vzdia_roff(line "${line}")
      string(APPEND roff ".PP\n${line}\n")
    endif()
  endforeach()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

vzdia_help(top)
string(REGEX MATCH "^[^\n]*" summary "${top}")
string(REGEX MATCH "\nSubcommands:\n(.*)$" subcommand_block "${top}")
string(REPLACE "\n" ";" subcommand_lines "${CMAKE_MATCH_1}")
set(commands "")
foreach(line IN LISTS subcommand_lines)
  if(line MATCHES "^  ([a-z][a-z0-9-]*) ")
    list(APPEND commands "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(LENGTH commands count)
if(count EQUAL 0)
  message(FATAL_ERROR "vzdia --help lists no commands")
endif()

string(TIMESTAMP date "%Y-%m-%d" UTC)
vzdia_roff(summary_roff "${summary}")
string(REGEX REPLACE "\nSubcommands:\n.*$" "" top_without_commands "${top}")
vzdia_help_roff(top_roff "${top_without_commands}")

set(page ".\\\" Generated from the help of vzdia ${VERSION}; do not edit.
.TH VZDIA 1 \"${date}\" \"vzdia ${VERSION}\" \"User Commands\"
.SH NAME
vzdia \\- ${summary_roff}
.SH SYNOPSIS
.B vzdia
[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fICOMMAND OPTIONS\\fR]
.SH DESCRIPTION
\\fBvzdia\\fR runs the design of TARVIK VZ Diaphragm from a terminal: the engine's JSON
commands, the project file commands, the reports, the deck plan, the CAD drawing and the online
update. The desktop program is \\fBvzdia\\-gui\\fR(1).
${top_roff}.SH COMMANDS
")
foreach(command IN LISTS commands)
  vzdia_help(help ${command})
  vzdia_help_roff(help_roff "${help}")
  vzdia_roff(command_roff "${command}")
  string(APPEND page ".SS ${command_roff}\n${help_roff}")
endforeach()
string(APPEND page ".SH EXIT STATUS
.TP
.B 0
done
.TP
.B 1
usage error; a file or database that cannot be opened, read or written
.TP
.B 2
a damaged input (a JSON document of the wrong shape, a damaged project file); for
\\fBupdate\\fR: the update was refused
.TP
.B 3
an engine error; nothing is saved
.SH FILES
.TP
.I ~/.config/Orvel/TARVIK VZ Diaphragm V2.conf
the user's options (read, never written by \\fBvzdia\\fR)
.TP
.I /usr/share/vzdia/db
the product and locale databases of the installed package
.TP
.I /usr/share/doc/vzdia/examples
example project descriptions for \\fBvzdia new \\-\\-from\\fR
.SH SEE ALSO
.BR vzdia\\-gui (1)
")
file(WRITE "${OUTPUT}" "${page}")
