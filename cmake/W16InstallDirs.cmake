# Where an installation puts things, relative to the prefix unless absolute. Included before the programs are
# defined, since the help engine is told at build time where the help files lie beside the programs; the rules
# that use them are in W16Install.cmake.
#
#   W16_XSCREENSAVER_CONFIG_DIR   the xscreensaver configuration files (Debian: /usr/share/xscreensaver/config)
#   W16_HELP_DIR                  the help file control.hlp
#   W16_DOC_DIR                   the copyright and the changelog (share/doc/tovara-kunura)
include(GNUInstallDirs)

# The name the installation goes by: the Debian package's, and its folder of documents (copyright, changelog).
set(W16_PACKAGE_NAME tovara-kunura)
set(W16_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/${W16_PACKAGE_NAME}")

set(W16_XSCREENSAVER_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config"
    CACHE PATH "Where xscreensaver-settings finds the savers' configuration files")
set(W16_HELP_DIR "${CMAKE_INSTALL_DATADIR}/w16" CACHE PATH "Where the help file control.hlp goes")

# The help folder as the programs find it: from their own folder (bin/) when both lie under the prefix, so
# that an installation anywhere (cmake --install --prefix) finds its own files; as it is when absolute.
if(IS_ABSOLUTE "${W16_HELP_DIR}")
  set(W16_HELP_DIR_FROM_PROGRAMS "${W16_HELP_DIR}")
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(W16_HELP_DIR_FROM_PROGRAMS "${CMAKE_INSTALL_PREFIX}/${W16_HELP_DIR}")
else()
  cmake_path(RELATIVE_PATH W16_HELP_DIR BASE_DIRECTORY "${CMAKE_INSTALL_BINDIR}"
             OUTPUT_VARIABLE W16_HELP_DIR_FROM_PROGRAMS)
endif()
