# Compiles a program's resource script and module definition into a C++ source and adds it to the program.
#
#   w16_add_resources(TARGET RC_FILE DEF_FILE [INCLUDE_DIRS dir...] [DEPENDS file...] [ICON_PICTURES id])
#
# The script finds its #include files, bitmaps and icons beside the file that names them, then in
# INCLUDE_DIRS, then in the platform's public include folder (for <w16/w16.h>), then beside RC_FILE. w16rc
# writes a depfile listing every file it read, so editing an included script or header, a bitmap or an icon
# rebuilds the resources; list files that another custom command generates (sprites) under DEPENDS so that
# they are made first. The generated source lands in the target's binary folder as
# TARGET_resources.cpp. Call it from the folder that defines TARGET, on an executable: the table registers
# itself from a static initialiser that nothing references, so a static library would drop it.
#
# ICON_PICTURES makes pictures of that icon for the desktop, a PNG file for each of the icon theme's sizes in
# W16_ICON_SIZES, as <binary folder>/icons/NxN/apps/TARGET.png; the target's property W16_ICON_PICTURES names
# that icons folder, for the installation.
set(W16_ICON_SIZES 16 22 24 32 48 64 128 256)
function(w16_add_resources target rc_file def_file)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "" "ICON_PICTURES" "INCLUDE_DIRS;DEPENDS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "w16_add_resources: unexpected arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "STATIC_LIBRARY")
    message(WARNING "w16_add_resources(${target}): a static library drops the self-registering table; "
                    "add the resources to the executable")
  endif()

  get_filename_component(_rc "${rc_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(_def "${def_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(_rc_dir "${_rc}" DIRECTORY)
  set(_includes)
  foreach(_dir IN LISTS ARG_INCLUDE_DIRS)
    get_filename_component(_abs "${_dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND _includes -I "${_abs}")
  endforeach()
  list(APPEND _includes -I "${PROJECT_SOURCE_DIR}/w16/include" -I "${_rc_dir}")
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  set(_depfile "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.d")
  get_filename_component(_rc_name "${_rc}" NAME)
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND w16rc ${_includes} --depfile "${_depfile}" -o "${_out}" "${_rc}" "${_def}"
    DEPENDS w16rc "${_rc}" "${_def}" ${ARG_DEPENDS}
    DEPFILE "${_depfile}"
    COMMENT "Compiling resources ${_rc_name} for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${_out}")
  if(ARG_ICON_PICTURES)
    set(_pictures)
    foreach(_size IN LISTS W16_ICON_SIZES)
      set(_png "${CMAKE_CURRENT_BINARY_DIR}/icons/${_size}x${_size}/apps/${target}.png")
      add_custom_command(
        OUTPUT "${_png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/icons/${_size}x${_size}/apps"
        COMMAND w16rc ${_includes} --depfile "${_png}.d" --icon ${ARG_ICON_PICTURES} ${_size} -o "${_png}"
                "${_rc}" "${_def}"
        DEPENDS w16rc "${_rc}" "${_def}" ${ARG_DEPENDS}
        DEPFILE "${_png}.d"
        COMMENT "Picturing icon ${ARG_ICON_PICTURES} of ${target} at ${_size} x ${_size}"
        VERBATIM)
      list(APPEND _pictures "${_png}")
    endforeach()
    add_custom_target(${target}_icon_pictures ALL DEPENDS ${_pictures})
    set_target_properties(${target} PROPERTIES W16_ICON_PICTURES "${CMAKE_CURRENT_BINARY_DIR}/icons")
  endif()
  # The generated table is written against the kernel's resource header and the table's layout, which only it
  # is shown.
  set_source_files_properties("${_out}" PROPERTIES INCLUDE_DIRECTORIES
                              "${W16_LAYER_ROOT_kernel};${W16_LAYER_ROOT_formats}")
endfunction()
