# The Wayland protocols the saver's own client speaks beyond the core: each one's client header and code, made
# by wayland-scanner from the description that wayland-protocols installs. Sets W16_WAYLAND_PROTOCOL_SOURCES
# and W16_WAYLAND_PROTOCOL_DIR (where the headers are).
pkg_get_variable(_protocols wayland-protocols pkgdatadir)
if(NOT _protocols)
  message(FATAL_ERROR "wayland-protocols is not installed (apt-get install wayland-protocols)")
endif()
find_program(W16_WAYLAND_SCANNER wayland-scanner REQUIRED)
set(W16_WAYLAND_PROTOCOL_DIR ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${W16_WAYLAND_PROTOCOL_DIR})
set(W16_WAYLAND_PROTOCOL_SOURCES)
foreach(_xml
    stable/xdg-shell/xdg-shell.xml
    stable/viewporter/viewporter.xml
    unstable/xdg-output/xdg-output-unstable-v1.xml
    unstable/keyboard-shortcuts-inhibit/keyboard-shortcuts-inhibit-unstable-v1.xml)
  get_filename_component(_name ${_xml} NAME_WE)
  set(_header ${W16_WAYLAND_PROTOCOL_DIR}/${_name}-client-protocol.h)
  set(_code ${W16_WAYLAND_PROTOCOL_DIR}/${_name}-protocol.c)
  add_custom_command(OUTPUT ${_header} COMMAND ${W16_WAYLAND_SCANNER} client-header ${_protocols}/${_xml} ${_header}
                     DEPENDS ${_protocols}/${_xml} VERBATIM)
  add_custom_command(OUTPUT ${_code} COMMAND ${W16_WAYLAND_SCANNER} private-code ${_protocols}/${_xml} ${_code}
                     DEPENDS ${_protocols}/${_xml} VERBATIM)
  list(APPEND W16_WAYLAND_PROTOCOL_SOURCES ${_header} ${_code})
endforeach()
