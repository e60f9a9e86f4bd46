# The install layout under the prefix:
#   bin/quipsy
#   lib/quipsy/                          loadable display modules
#   share/quipsy/QUIPSY.HLP, taglines.txt
#   share/man/man1/quipsy.1
#   share/applications/quipsy.desktop
#   share/icons/hicolor/{scalable,48x48,128x128}/apps/quipsy.{svg,png}
#   share/bash-completion/completions/quipsy
# The program finds its data from its own location (bin/../share/quipsy),
# so an installed tree keeps working when it is moved.
include(GNUInstallDirs)
set(QUIPSY_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/quipsy")
set(QUIPSY_INSTALL_MODULEDIR "lib/quipsy")

file(RELATIVE_PATH quipsy_data_from_binary "/${CMAKE_INSTALL_BINDIR}" "/${QUIPSY_INSTALL_DATADIR}")
target_compile_definitions(quipsy_platform_base PRIVATE
  QUIPSY_DATA_FROM_BINARY="${quipsy_data_from_binary}")
file(RELATIVE_PATH quipsy_modules_from_binary "/${CMAKE_INSTALL_BINDIR}" "/${QUIPSY_INSTALL_MODULEDIR}")
target_compile_definitions(quipsy_platform_display_selection PRIVATE
  QUIPSY_MODULES_FROM_BINARY="${quipsy_modules_from_binary}")

# The manual page carries the version; its date follows SOURCE_DATE_EPOCH
# when that is set, so packages build reproducibly.
string(TIMESTAMP QUIPSY_MAN_DATE "%Y-%m-%d" UTC)
set(QUIPSY_MAN_PAGE "${CMAKE_BINARY_DIR}/quipsy.1")
configure_file("${PROJECT_SOURCE_DIR}/data/man/quipsy.1.in" "${QUIPSY_MAN_PAGE}" @ONLY)

install(TARGETS quipsy RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY DESTINATION "${QUIPSY_INSTALL_MODULEDIR}")
if(QUIPSY_DRIVER_MODULES)
  install(TARGETS ${QUIPSY_DRIVER_MODULES} LIBRARY DESTINATION "${QUIPSY_INSTALL_MODULEDIR}")
endif()
install(FILES "${PROJECT_SOURCE_DIR}/src/resources/help/QUIPSY.HLP" DESTINATION "${QUIPSY_INSTALL_DATADIR}")
install(FILES "${PROJECT_SOURCE_DIR}/examples/taglines.txt" DESTINATION "${QUIPSY_INSTALL_DATADIR}")
install(FILES "${QUIPSY_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/data/desktop/quipsy.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
set(quipsy_icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${PROJECT_SOURCE_DIR}/data/icons/quipsy.svg" DESTINATION "${quipsy_icons}/scalable/apps")
foreach(size 48 128)
  install(FILES "${PROJECT_SOURCE_DIR}/data/icons/quipsy-${size}.png"
          DESTINATION "${quipsy_icons}/${size}x${size}/apps" RENAME quipsy.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/completion/quipsy.bash"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME quipsy)
