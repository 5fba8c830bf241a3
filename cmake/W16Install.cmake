# Installation: both programs into bin/, their xscreensaver configuration files where xscreensaver-settings
# reads them (Debian: /usr/share/xscreensaver/config), the help file control.hlp into share/w16/, and for the
# desktop a menu entry for each configuration (share/applications), the programs' icon 100 as pictures of the
# icon theme's sizes (share/icons/hicolor) and a manual page for each in section 6 (share/man/man6). Included
# from the top-level CMakeLists.txt after the savers:
#
#   cmake --install build/release --prefix ~/.local
#
# W16_XSCREENSAVER_CONFIG_DIR overrides where the configuration files go, W16_HELP_DIR where the help file goes
# (relative to the prefix, or absolute; see W16InstallDirs.cmake).
install(TARGETS tovara kunura RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/xscreensaver/tovara.xml ${PROJECT_SOURCE_DIR}/xscreensaver/kunura.xml
        DESTINATION ${W16_XSCREENSAVER_CONFIG_DIR})
install(FILES $<TARGET_PROPERTY:w16_help_file,HELP_FILE> DESTINATION ${W16_HELP_DIR})

# The step that adds both programs to the user's own xscreensaver settings (~/.xscreensaver), which finds the
# programs from its own folder, so that an installation anywhere names its own.
set(W16_XSCREENSAVER_STEP_DIR "${CMAKE_INSTALL_DATADIR}/w16")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${W16_XSCREENSAVER_STEP_DIR}")
  set(W16_BINDIR_FROM_SHARE "${CMAKE_INSTALL_FULL_BINDIR}")
else()
  cmake_path(RELATIVE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY "${W16_XSCREENSAVER_STEP_DIR}"
             OUTPUT_VARIABLE W16_BINDIR_FROM_SHARE)
endif()
configure_file(${PROJECT_SOURCE_DIR}/xscreensaver/add-to-xscreensaver.in
               ${CMAKE_BINARY_DIR}/xscreensaver/add-to-xscreensaver @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(PROGRAMS ${CMAKE_BINARY_DIR}/xscreensaver/add-to-xscreensaver DESTINATION ${W16_XSCREENSAVER_STEP_DIR})

# The manual pages go in compressed, as the desktop's manual reader expects them.
set(_w16_man_pages)
foreach(_program tovara kunura)
  set(_page ${CMAKE_BINARY_DIR}/man/${_program}.6.gz)
  add_custom_command(
    OUTPUT ${_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/share/${_program}.6 ${_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/share/${_program}.6
    COMMENT "Compressing the manual page ${_program}(6)"
    VERBATIM)
  list(APPEND _w16_man_pages ${_page})

  install(FILES ${PROJECT_SOURCE_DIR}/share/${_program}-configure.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  get_target_property(_icons ${_program} W16_ICON_PICTURES)
  install(DIRECTORY ${_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor FILES_MATCHING PATTERN "*.png")
endforeach()
add_custom_target(w16_man_pages ALL DEPENDS ${_w16_man_pages})
install(FILES ${_w16_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The copyright (machine-readable: the project's code and the converted Unifont glyphs) and the changelog,
# where Debian keeps them for every package; the changelog compressed, signed by the package's maintainer.
set(_maintainer "TOVARA and KUNURA developers <tovara-kunura@example.org>")
set(W16_PACKAGE_MAINTAINER "${_maintainer}" CACHE STRING "The Debian package's maintainer, who signs its changelog")
# A build configured before kept the earlier default, an address on localhost that Debian's checks refuse.
if(W16_PACKAGE_MAINTAINER STREQUAL "TOVARA and KUNURA developers <tovara-kunura@localhost>")
  set(W16_PACKAGE_MAINTAINER "${_maintainer}" CACHE STRING "The Debian package's maintainer" FORCE)
endif()
set(_changelog ${CMAKE_BINARY_DIR}/doc/changelog)
configure_file(${PROJECT_SOURCE_DIR}/share/changelog.in ${_changelog} @ONLY)
add_custom_command(
  OUTPUT ${_changelog}.gz
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${_changelog} ${_changelog}.gz
  DEPENDS ${_changelog}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(w16_changelog ALL DEPENDS ${_changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/share/copyright ${_changelog}.gz DESTINATION ${W16_DOC_DIR})

# Everything an installation holds, and nothing else: what scripts/setup builds for scripts/run, scripts/install
# and scripts/package.
add_custom_target(installation)
add_dependencies(installation tovara kunura tovara_icon_pictures kunura_icon_pictures w16_man_pages w16_changelog
                 w16_help_file)
