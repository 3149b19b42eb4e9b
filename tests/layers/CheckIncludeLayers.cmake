# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Fails with the offending file and include when a folder of the instrument includes a folder above
# it. The floors, lowest first: the top one holds the boot, the main menu and the instrument object.
set(floors io parameters storage line dialogs measurement settings records core)

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(folder ${folders})
  if(IS_DIRECTORY "${ROOT}/${folder}" AND NOT folder IN_LIST floors)
    message(FATAL_ERROR "src/instrument/${folder}/ has no floor: add it to the list in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

set(problems "")
foreach(folder ${floors})
  list(FIND floors ${folder} own)
  file(GLOB sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z]+)/([^\"]*)\".*" "\\1" target "${line}")
      string(REGEX REPLACE "^#include \"([a-z]+)/([^\"]*)\".*" "\\1/\\2" header "${line}")
      list(FIND floors ${target} other)
      if(other GREATER own AND NOT header STREQUAL "core/Instrument.h")
        file(RELATIVE_PATH shown ${ROOT} ${source})
        string(APPEND problems "  ${shown} includes ${header}, a floor above ${folder}/\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that reach up a floor:\n${problems}")
endif()
