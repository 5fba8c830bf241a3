# Installation: both programs into bin/, their xscreensaver configuration files where xscreensaver-settings
# reads them (Debian: /usr/share/xscreensaver/config), and the help file control.hlp into share/w16/.
# Included from the top-level CMakeLists.txt after the savers:
#
#   cmake --install build/release --prefix ~/.local
#
# W16_XSCREENSAVER_CONFIG_DIR overrides where the configuration files go, W16_HELP_DIR where the help file goes
# (relative to the prefix, or absolute; see W16InstallDirs.cmake).

install(TARGETS tovara kunura RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/xscreensaver/tovara.xml ${PROJECT_SOURCE_DIR}/xscreensaver/kunura.xml
        DESTINATION ${W16_XSCREENSAVER_CONFIG_DIR})
install(FILES $<TARGET_PROPERTY:w16_help_file,HELP_FILE> DESTINATION ${W16_HELP_DIR})
