# The help file "control.hlp", compiled by w16hc (tools/hc) from help/control.txt into the build tree. Included
# from w16/CMakeLists.txt. The target w16_help_file carries the file's path in its property HELP_FILE, for the
# installation rule and for whatever needs to find the build's own file:
#
#   $<TARGET_PROPERTY:w16_help_file,HELP_FILE>
#
# W16_BUILD_HELP_DIR is the folder it lands in, where a program run from the build tree finds it.
set(W16_BUILD_HELP_DIR ${CMAKE_CURRENT_BINARY_DIR}/help)
set(_w16_help_source ${CMAKE_CURRENT_LIST_DIR}/control.txt)
set(_w16_help_file ${W16_BUILD_HELP_DIR}/control.hlp)
add_custom_command(
  OUTPUT ${_w16_help_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${W16_BUILD_HELP_DIR}
  COMMAND w16hc -o ${_w16_help_file} ${_w16_help_source}
  DEPENDS w16hc ${_w16_help_source}
  COMMENT "Compiling the help file control.hlp"
  VERBATIM)
add_custom_target(w16_help_file ALL DEPENDS ${_w16_help_file})
set_target_properties(w16_help_file PROPERTIES HELP_FILE ${_w16_help_file})
