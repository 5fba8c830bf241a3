# Build-time conversion of picture text sources into the .bmp / .ico files a program's resources embed.
#
#   w16_sprite_bmp(OUTVAR art/tovara1.txt)   -> ${CMAKE_CURRENT_BINARY_DIR}/art/tovara1.bmp
#   w16_sprite_ico(OUTVAR art/icon.txt)      -> ${CMAKE_CURRENT_BINARY_DIR}/art/icon.ico
#
# A source inside the current source folder keeps its relative path under the binary folder (so a path
# written relative to the program's folder names the same file in both trees); a source elsewhere lands
# directly in the binary folder. OUTVAR receives the output's full path. The file is produced by a custom
# command, so list it as a dependency (DEPENDS, or a target's sources) of whatever consumes it.

function(_w16_sprite mode ext outvar src)
  get_filename_component(_abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH _rel "${CMAKE_CURRENT_SOURCE_DIR}" "${_abs}")
  if(_rel MATCHES "^\\.\\./" OR IS_ABSOLUTE "${_rel}")
    get_filename_component(_rel "${_abs}" NAME)
  endif()
  string(REGEX REPLACE "\\.[^./]*$" "" _stem "${_rel}")
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/${_stem}.${ext}")
  get_filename_component(_outdir "${_out}" DIRECTORY)
  file(MAKE_DIRECTORY "${_outdir}")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND spriteconv ${mode} "${_abs}" "${_out}"
    DEPENDS spriteconv "${_abs}"
    COMMENT "Converting picture ${_rel} to ${_stem}.${ext}"
    VERBATIM)
  set(${outvar} "${_out}" PARENT_SCOPE)
endfunction()

function(w16_sprite_bmp outvar src)
  _w16_sprite(bmp bmp _out "${src}")
  set(${outvar} "${_out}" PARENT_SCOPE)
endfunction()

function(w16_sprite_ico outvar src)
  _w16_sprite(ico ico _out "${src}")
  set(${outvar} "${_out}" PARENT_SCOPE)
endfunction()
