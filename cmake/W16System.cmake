# Compile options for the system's own code (the saver host and the saver modules): its quoted texts are
# written in the source as they read and become code page 932 bytes in the program. GCC converts them
# itself (-fexec-charset); for a compiler that cannot, each source is compiled from a copy whose texts the
# tool w16lit has written as code page 932 escapes, found beside the original's folder for its includes.
function(w16_system_code target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fexec-charset=CP932)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_source_dir ${target} SOURCE_DIR)
  get_target_property(_binary_dir ${target} BINARY_DIR)
  set(_rewritten)
  foreach(_source IN LISTS _sources)
    get_filename_component(_abs "${_source}" ABSOLUTE BASE_DIR "${_source_dir}")
    if(NOT _abs MATCHES "\\.cpp$")
      list(APPEND _rewritten "${_source}")
      continue()
    endif()
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_abs}")
    set(_out "${_binary_dir}/cp932/${_rel}")
    get_filename_component(_out_dir "${_out}" DIRECTORY)
    add_custom_command(
      OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_out_dir}"
      COMMAND w16lit "${_abs}" "${_out}"
      DEPENDS w16lit "${_abs}"
      COMMENT "Writing the texts of ${_rel} in code page 932"
      VERBATIM)
    list(APPEND _rewritten "${_out}")
    get_filename_component(_dir "${_abs}" DIRECTORY)
    target_include_directories(${target} BEFORE PRIVATE "${_dir}")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${_rewritten})
endfunction()
