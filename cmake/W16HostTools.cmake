# The build-time tools of a cross build (the web build): the resource compiler, the font converter, the
# help compiler, the picture converter and the literal rewriter run on the build machine, so they come from
# a native build of tools/ made first (scripts/web makes it), named by W16_HOST_TOOLS. Each is imported
# under the name its own CMakeLists gives it, so the rules that run the tools are the same in both builds.
set(W16_HOST_TOOLS "" CACHE PATH "A native build folder that holds the built tools/ (cross builds only)")
if(NOT W16_HOST_TOOLS)
  message(FATAL_ERROR "A cross build runs the tools of a native build: set W16_HOST_TOOLS to its folder "
                      "(scripts/web does)")
endif()
get_filename_component(_w16_host_tools "${W16_HOST_TOOLS}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
foreach(_pair rc/w16rc fontconv/fontconv hc/w16hc sprite/spriteconv literals/w16lit cp932/w16cp932)
  get_filename_component(_tool "${_pair}" NAME)
  set(_path "${_w16_host_tools}/tools/${_pair}")
  if(NOT EXISTS "${_path}")
    message(FATAL_ERROR "The host tool ${_tool} is not built in ${_w16_host_tools} (${_path})")
  endif()
  add_executable(${_tool} IMPORTED GLOBAL)
  set_target_properties(${_tool} PROPERTIES IMPORTED_LOCATION "${_path}")
endforeach()
