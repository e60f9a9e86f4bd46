# The X11 driver needs Xlib, Xft and fontconfig (and freetype's headers,
# which Xft's include); pkg-config knows where they are. Without them the
# driver is not built and the selection falls through to the next driver.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(QUIPSY_X11 QUIET IMPORTED_TARGET x11 xft fontconfig)
endif()
if(QUIPSY_X11_FOUND)
  quipsy_library(platform/display/x11 DEPENDS platform/display SYSTEM PkgConfig::QUIPSY_X11)
  # The window icon: the program's icon drawn at three sizes (data/icons).
  include("${PROJECT_SOURCE_DIR}/cmake/QuipsyEmbed.cmake")
  quipsy_embed_files(quipsy_platform_display_x11
    kQuipsyIcon16 "${PROJECT_SOURCE_DIR}/data/icons/quipsy-16.pam"
    kQuipsyIcon32 "${PROJECT_SOURCE_DIR}/data/icons/quipsy-32.pam"
    kQuipsyIcon48 "${PROJECT_SOURCE_DIR}/data/icons/quipsy-48.pam")
else()
  message(STATUS "x11 driver not built: libx11-dev, libxft-dev or libfontconfig-dev is missing")
endif()
