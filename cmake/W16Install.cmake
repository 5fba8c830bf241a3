# Installation: both programs into bin/ and their xscreensaver configuration files where
# xscreensaver-settings reads them (Debian: /usr/share/xscreensaver/config). Included from the top-level
# CMakeLists.txt after the savers:
#
#   cmake --install build/release --prefix ~/.local
#
# W16_XSCREENSAVER_CONFIG_DIR overrides where the configuration files go (relative to the prefix, or absolute).
include(GNUInstallDirs)

set(W16_XSCREENSAVER_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config"
    CACHE PATH "Where xscreensaver-settings finds the savers' configuration files")

install(TARGETS tovara kunura RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/xscreensaver/tovara.xml ${PROJECT_SOURCE_DIR}/xscreensaver/kunura.xml
        DESTINATION ${W16_XSCREENSAVER_CONFIG_DIR})
