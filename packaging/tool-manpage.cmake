# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the manual page of kvadrella-tool from the tool's own help, so that the two never
# disagree: cmake -DTOOL=path -DVERSION=x -DOUT=kvadrella-tool.1 -P tool-manpage.cmake

function(run_tool out)
    execute_process(COMMAND ${TOOL} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${TOOL} ${ARGN} failed: ${status}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text for a no-fill block: backslashes escaped, lines that troff would take for requests
# guarded.
function(troff_literal out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_tool(overview --help)
string(REGEX MATCHALL "\n  [a-z-]+\t[^\n]*" rows "${overview}")

set(page ".\\\" Made from the help of kvadrella-tool by tool-manpage.cmake.
.TH KVADRELLA-TOOL 1 \"\" \"Kvadrella ${VERSION}\" \"User Commands\"
.SH NAME
kvadrella-tool \\- inspect and author the data files of Kvadrella
.SH SYNOPSIS
.B kvadrella-tool
.I COMMAND
.RI [ ARGS ...]
.br
.B kvadrella-tool
.IR COMMAND \" \" \\-\\-help
.SH DESCRIPTION
.B kvadrella-tool
reads and writes the files of the game
.BR kvadrella (6):
question bases, settings, player files, the shop's catalogue and archives.
Texts in and out are UTF-8; columns are separated by tabs.
.SH COMMANDS
")
foreach(row IN LISTS rows)
    string(REGEX MATCH "  ([a-z-]+)\t(.*)" _ "${row}")
    set(name ${CMAKE_MATCH_1})
    set(summary "${CMAKE_MATCH_2}")
    run_tool(usage ${name} --help)
    troff_literal(usage "${usage}")
    string(APPEND page ".SS ${name}\n${summary}.\n.PP\n.nf\n${usage}\n.fi\n")
endforeach()
string(APPEND page ".SH EXIT STATUS
0 on success, 1 when the command failed (its reason on standard error), 2 for a bad command
line.
.SH SEE ALSO
.BR kvadrella (6)
")
file(WRITE ${OUT} "${page}")
