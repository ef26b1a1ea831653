# Checks that a QtTest executable whose rows CTest runs one by one has just
# those rows: every "function:tag" its -datatags listing names must be among
# ROWS, and every one of ROWS in the listing (a test function without rows
# is listed as "function"). A row or a function added to the test but not to
# tests/CMakeLists.txt would otherwise never run, and one dropped from the
# test would fail only as an unknown row.
# Usage: cmake -DEXECUTABLE=<executable> -DROWS=<function:tag>|<function:tag>… -P CheckTestRows.cmake
cmake_minimum_required(VERSION 3.22)

if(NOT EXECUTABLE OR NOT ROWS)
  message(FATAL_ERROR "usage: cmake -DEXECUTABLE=<executable> -DROWS=<function:tag>|… -P CheckTestRows.cmake")
endif()
execute_process(COMMAND "${EXECUTABLE}" -datatags
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} -datatags failed (${status}):\n${listing}")
endif()

# Each line is "<class> <function>" or "<class> <function> <tag>".
string(REPLACE "\n" ";" lines "${listing}")
set(listed)
foreach(line IN LISTS lines)
  if(line MATCHES "^[^ ]+ ([^ ]+) (.+)$")
    list(APPEND listed "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  elseif(line MATCHES "^[^ ]+ ([^ ]+)$")
    list(APPEND listed "${CMAKE_MATCH_1}")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "not a line of -datatags: '${line}'")
  endif()
endforeach()

string(REPLACE "|" ";" expected "${ROWS}")
set(unrun)
foreach(row IN LISTS listed)
  if(NOT row IN_LIST expected)
    list(APPEND unrun "${row}")
  endif()
endforeach()
set(missing)
foreach(row IN LISTS expected)
  if(NOT row IN_LIST listed)
    list(APPEND missing "${row}")
  endif()
endforeach()
if(unrun OR missing)
  foreach(part unrun missing)
    if(NOT ${part})
      set(${part} "(none)")
    endif()
    string(REPLACE ";" "\n  " ${part} "${${part}}")
  endforeach()
  message(FATAL_ERROR "${EXECUTABLE}: the rows differ from the CTest tests of tests/CMakeLists.txt\n"
                      "in the test, run by no CTest test:\n  ${unrun}\n"
                      "run by a CTest test, not in the test:\n  ${missing}")
endif()
list(LENGTH listed count)
message(STATUS "${count} rows, each its own CTest test")
