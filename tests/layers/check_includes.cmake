# cmake -DSOURCE_DIR=src -DRULES=layer_rules.cmake -P check_includes.cmake
# Lists every include of a header in src/ that the including library may not
# reach, and fails when there is one.
cmake_minimum_required(VERSION 3.20)
include("${RULES}")

# The library a folder of src/ belongs to: the folder itself when it is one,
# else the nearest parent that is (resources/help belongs to resources).
function(library_of folder out)
  set(f "${folder}")
  while(NOT f STREQUAL "")
    string(REPLACE "/" "_" name "${f}")
    if("quipsy_${name}" IN_LIST libraries)
      set(${out} "quipsy_${name}" PARENT_SCOPE)
      return()
    endif()
    get_filename_component(f "${f}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  get_filename_component(dir "${source}" DIRECTORY)
  library_of("${dir}" lib)
  if(lib STREQUAL "")
    continue()
  endif()
  set(allowed ${allowed_${lib}})
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT EXISTS "${SOURCE_DIR}/${header}")
      continue()  # beside the source, or generated
    endif()
    get_filename_component(hdir "${header}" DIRECTORY)
    library_of("${hdir}" target)
    if(target STREQUAL "" OR target STREQUAL lib)
      continue()
    endif()
    if(NOT target IN_LIST allowed)
      string(APPEND faults "  ${source}: ${header} (${target} is not linked by ${lib})\n")
    elseif(NOT dir MATCHES "^platform/" AND NOT hdir STREQUAL "platform/pm"
           AND hdir MATCHES "^platform/(pm|display)/")
      string(APPEND faults "  ${source}: ${header} (inside the window system)\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that cross the layers:\n${faults}")
endif()
