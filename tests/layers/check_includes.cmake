# cmake -DSOURCE_DIR=src -DRULES=layer_rules.cmake -P check_includes.cmake
# Lists every include of a header in src/ that the including library may not
# reach, and fails when there is one.
cmake_minimum_required(VERSION 3.20)
include("${RULES}")

# The library a folder of src/ belongs to: the folder itself when it is one,
# else the nearest parent that is (resources/help belongs to resources,
# platform/pm/core/internal to platform/pm/core). FOLDER_OUT gets its folder.
function(library_of folder out folder_out)
  set(f "${folder}")
  while(NOT f STREQUAL "")
    string(REPLACE "/" "_" name "${f}")
    if("quipsy_${name}" IN_LIST libraries)
      set(${out} "quipsy_${name}" PARENT_SCOPE)
      set(${folder_out} "${f}" PARENT_SCOPE)
      return()
    endif()
    get_filename_component(f "${f}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
  set(${folder_out} "" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  get_filename_component(dir "${source}" DIRECTORY)
  library_of("${dir}" lib libdir)
  if(lib STREQUAL "")
    continue()
  endif()
  set(allowed ${allowed_${lib}})
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    # A library's internal headers are its own, included as "internal/NAME.h".
    if(header MATCHES "^internal/")
      if(NOT EXISTS "${SOURCE_DIR}/${libdir}/${header}")
        string(APPEND faults "  ${source}: ${header} (not an internal header of ${lib})\n")
      endif()
      continue()
    elseif(header MATCHES "/internal/")
      string(APPEND faults "  ${source}: ${header} (internal to its library)\n")
      continue()
    endif()
    if(NOT EXISTS "${SOURCE_DIR}/${header}")
      continue()  # beside the source, or generated
    endif()
    get_filename_component(hdir "${header}" DIRECTORY)
    library_of("${hdir}" target target_dir)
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

# A program that looks inside two libraries has both internal/ folders on its
# include path, where "internal/NAME.h" names the first one found.
file(GLOB_RECURSE internal_headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/internal/*.h")
foreach(header IN LISTS internal_headers)
  get_filename_component(name "${header}" NAME)
  if(DEFINED first_of_${name})
    string(APPEND faults "  ${header}: ${first_of_${name}} has the same name\n")
  else()
    set(first_of_${name} "${header}")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that cross the layers:\n${faults}")
endif()
