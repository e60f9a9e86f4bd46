# A Debian package of the installed tree: `cpack -G DEB` in a build folder
# (build/release for one to ship). Its dependencies come from
# dpkg-shlibdeps, so they follow the libraries the program really links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quipsy)
set(CPACK_PACKAGE_VENDOR "QUIPSY")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pick a tagline, dress it up with text effects and write it out")
# Lines of the long description, as Debian wraps them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "QUIPSY loads a file of taglines (one-line quips), shows one at random and\n"
  "lets you pick another, edit it or apply one of 31 text effects. It writes\n"
  "the tagline, word-wrapped and prefixed, to standard output, to a jh?.rep\n"
  "file or to the X11 clipboard. /AUTO writes a random tagline without a\n"
  "window, for mail signatures and scripts. It runs in an X11 window or in a\n"
  "terminal.")
set(CPACK_PACKAGE_CONTACT "QUIPSY maintainers <quipsy@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
