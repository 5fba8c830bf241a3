# The saver programs: each a saver module (its animation, its settings and its configuration dialog) linked
# with the saver host, its pictures drawn as picture texts in art/ and converted at build time, and its
# resources.
#
#   w16_add_saver(NAME FRAMES count SOURCES source...)
#
# Called from the saver's folder, which holds NAME.rc, NAME.def and art/ (NAME1.txt ... for the frames, and
# icon.txt). Makes the library NAME_module and the program NAME. NAME_module's property W16_PICTURE_DIR names
# the folder of the converted frames, which tests compare the screen against.
#
#   w16_link_saver(TARGET NAME)
#
# Links the saver NAME's module and the host into TARGET and compiles the saver's resources (the host's texts
# and dialogs, its own section, icon and frames, its module definition) into it: the program itself, or a test
# or benchmark that runs the module. Further arguments go to w16_add_resources.

# The icon that each saver supplies, whose pictures the desktop shows, under its number in the host's
# resource header.
file(STRINGS ${PROJECT_SOURCE_DIR}/saverhost/hostids.h _w16_saver_icon REGEX "^#define SAVER_ICON [0-9]+$")
string(REGEX REPLACE "^#define SAVER_ICON " "" W16_SAVER_ICON "${_w16_saver_icon}")

function(w16_add_saver name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FRAMES" "SOURCES")
  add_library(${name}_module STATIC ${ARG_SOURCES})
  target_link_libraries(${name}_module PUBLIC saverhost)
  w16_system_code(${name}_module)

  set(_pictures)
  foreach(_frame RANGE 1 ${ARG_FRAMES})
    w16_sprite_bmp(_bmp art/${name}${_frame}.txt)
    list(APPEND _pictures ${_bmp})
  endforeach()
  w16_sprite_ico(_ico art/icon.txt)
  list(APPEND _pictures ${_ico})
  add_custom_target(${name}_pictures DEPENDS ${_pictures})
  set_target_properties(${name}_module PROPERTIES
    W16_PICTURES "${_pictures}"
    W16_PICTURE_DIR ${CMAKE_CURRENT_BINARY_DIR}/art
    W16_SAVER_DIR ${CMAKE_CURRENT_SOURCE_DIR})

  add_executable(${name})
  target_link_libraries(${name} PRIVATE w16_start)
  w16_link_saver(${name} ${name} ICON_PICTURES ${W16_SAVER_ICON})
endfunction()

function(w16_link_saver target name)
  # The host calls into the module (its window procedure, its dialog procedure, its title) and the module
  # into the host, so the two libraries are searched together.
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${name}_module,saverhost>")
  get_target_property(_pictures ${name}_module W16_PICTURES)
  get_target_property(_picture_dir ${name}_module W16_PICTURE_DIR)
  get_target_property(_dir ${name}_module W16_SAVER_DIR)
  w16_add_resources(${target} ${_dir}/${name}.rc ${_dir}/${name}.def
    INCLUDE_DIRS ${_picture_dir} ${PROJECT_SOURCE_DIR}/saverhost
    DEPENDS ${_pictures} ${ARGN})
  add_dependencies(${target} ${name}_pictures)
endfunction()
