# The X11 driver needs Xlib, Xft and fontconfig (and freetype's headers,
# which Xft's include); pkg-config knows where they are. Without them the
# driver is not built and the selection falls through to the next driver.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(QUIPSY_X11 QUIET IMPORTED_TARGET x11 xft fontconfig)
endif()
if(QUIPSY_X11_FOUND)
  quipsy_library(platform/display/x11 DEPENDS platform/display SYSTEM PkgConfig::QUIPSY_X11)
else()
  message(STATUS "x11 driver not built: libx11-dev, libxft-dev or libfontconfig-dev is missing")
endif()
