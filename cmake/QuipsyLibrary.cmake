# One static library per source folder: src/a/b becomes quipsy_a_b.
# Sources are globbed, so adding a file to a folder needs no edit here.
function(quipsy_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SYSTEM" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  set_property(GLOBAL APPEND PROPERTY QUIPSY_LIBRARIES quipsy_${name})
  # Headers only the library itself (and its tests) may include sit in the
  # folder's internal/, included as "internal/NAME.h".
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp"
    "${PROJECT_SOURCE_DIR}/src/${folder}/internal/*.cpp")
  # A folder's main.cpp is a program's entry point, built into the executable.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(quipsy_${name} STATIC ${sources})
    target_include_directories(quipsy_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    quipsy_internal_headers(quipsy_${name} ${folder})
  else()
    add_library(quipsy_${name} INTERFACE)
    target_include_directories(quipsy_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()
  foreach(dep IN LISTS ARG_DEPENDS)
    string(REPLACE "/" "_" depname "${dep}")
    if(sources)
      target_link_libraries(quipsy_${name} PUBLIC quipsy_${depname})
    else()
      target_link_libraries(quipsy_${name} INTERFACE quipsy_${depname})
    endif()
  endforeach()
  # Kept apart for a module built from this library's objects alone.
  set_property(TARGET quipsy_${name} PROPERTY QUIPSY_SYSTEM_LIBRARIES "${ARG_SYSTEM}")
  if(ARG_SYSTEM)
    if(sources)
      target_link_libraries(quipsy_${name} PUBLIC ${ARG_SYSTEM})
    else()
      target_link_libraries(quipsy_${name} INTERFACE ${ARG_SYSTEM})
    endif()
  endif()
endfunction()

# Gives TARGET the headers of each FOLDER's internal/ folder, included as
# "internal/NAME.h": the library itself and the tests that look inside it.
# No other library gets them, so reaching into one fails to compile.
function(quipsy_internal_headers target)
  foreach(folder IN LISTS ARGN)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/${folder}")
  endforeach()
endfunction()
