# The help library travels with the programs: copied beside the executables of
# the build (top, bin, src and tests directories) and installed to share/quipsy,
# where the help manager looks last.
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
include(GNUInstallDirs)
install(FILES "${QUIPSY_HELP_LIBRARY}" DESTINATION "${CMAKE_INSTALL_DATADIR}/quipsy")
target_compile_definitions(quipsy_platform_pm_help PRIVATE
  QUIPSY_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/quipsy")
