# Checks each saver's xscreensaver configuration file against its module definition: the saver's name, the
# label taken from the display name in the module description, and the command that starts the saver.
#   cmake -DROOT=<repository> -P xscreensaver_files.cmake
foreach(_saver tovara kunura)
  file(STRINGS ${ROOT}/savers/${_saver}/${_saver}.def _description REGEX "^DESCRIPTION" ENCODING UTF-8)
  string(REGEX REPLACE "^DESCRIPTION[ \t]+'[^:]*:[ \t]*([^']*)'.*$" "\\1" _display_name "${_description}")
  if(_display_name STREQUAL "" OR _display_name STREQUAL _description)
    message(FATAL_ERROR "${_saver}.def: no display name in its DESCRIPTION line: ${_description}")
  endif()
  file(READ ${ROOT}/xscreensaver/${_saver}.xml _xml)
  foreach(_expected
      "encoding=\"UTF-8\""
      "<screensaver name=\"${_saver}\" _label=\"${_display_name}\">"
      "<command arg=\"-s\"/>"
      "<_description>"
      "</screensaver>")
    string(FIND "${_xml}" "${_expected}" _at)
    if(_at LESS 0)
      message(FATAL_ERROR "xscreensaver/${_saver}.xml lacks ${_expected}")
    endif()
  endforeach()
  message(STATUS "${_saver}: label ${_display_name}")
endforeach()
