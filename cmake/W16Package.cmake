# A Debian package of the whole installation, made by CPack from the installation rules (W16Install.cmake)
# with the prefix /usr: scripts/package runs it. Its dependencies are found from what the programs link
# (dpkg-shlibdeps), so that apt installs them with it.
#
#   cpack --config build/release/CPackConfig.cmake -B build/package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${W16_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TOVARA and KUNURA, two Japanese screen savers of the early 1990s")
set(CPACK_PACKAGE_DESCRIPTION "Two screen savers from the Japanese edition of a 16-bit desktop, running on
their own small layer of that platform over SDL2: full screen on X11 or
Wayland, and as hacks of xscreensaver. TOVARA walks five priests across the
screen with a message between their lanes; KUNURA has up to twenty figures
climb up and down ropes. Each has a configuration window, and one saver
password serves both.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# W16_PACKAGE_MAINTAINER (W16Install.cmake) says who makes the package: set it to your own name and address.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${W16_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
# The frame of the configuration's window on a Wayland desktop that draws none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
# Directories that the package shares with the rest of the system are not its own, so removing it leaves them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
