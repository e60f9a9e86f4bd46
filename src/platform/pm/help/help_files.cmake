# The help library travels with the programs: copied beside the executables of
# the build (top, bin, src and tests directories), where the help manager
# finds it as it finds the installed share/quipsy from bin/.
set(QUIPSY_HELP_LIBRARY "${PROJECT_SOURCE_DIR}/src/resources/help/QUIPSY.HLP")
set(quipsy_help_copies "")
foreach(dir "${CMAKE_BINARY_DIR}" "${CMAKE_BINARY_DIR}/bin" "${CMAKE_BINARY_DIR}/src"
            "${CMAKE_BINARY_DIR}/tests")
  add_custom_command(OUTPUT "${dir}/QUIPSY.HLP"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${QUIPSY_HELP_LIBRARY}" "${dir}/QUIPSY.HLP"
    DEPENDS "${QUIPSY_HELP_LIBRARY}"
    COMMENT "Copying QUIPSY.HLP to ${dir}")
  list(APPEND quipsy_help_copies "${dir}/QUIPSY.HLP")
endforeach()
add_custom_target(quipsy_help_library ALL DEPENDS ${quipsy_help_copies})
add_dependencies(quipsy_platform_pm_help quipsy_help_library)
