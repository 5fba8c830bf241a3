# The system font (w16::font): glyph tables generated at build time by fontconv from the Japanese GNU Unifont
# (Debian package unifont), compiled into the library. Included from w16/CMakeLists.txt; headers are included
# as "w16/gdi/font.h" from the repository root. Needs w16_cp932 (w16/kernel/cp932.cmake).
set(W16_UNIFONT_HEX /usr/share/unifont/unifont_jp.hex CACHE FILEPATH
    "GNU Unifont hex file with the Japanese glyphs (Debian package unifont)")
if(NOT EXISTS "${W16_UNIFONT_HEX}")
  message(FATAL_ERROR "The system font's source ${W16_UNIFONT_HEX} is missing: install the Debian package "
                      "unifont (apt-get install unifont) or set W16_UNIFONT_HEX to unifont_jp.hex.")
endif()

cmake_path(SET _w16_font_root NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../..")
set(_w16_font_tables ${CMAKE_CURRENT_BINARY_DIR}/gdi/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${_w16_font_tables}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gdi
  COMMAND fontconv ${W16_UNIFONT_HEX} ${_w16_font_tables}
  DEPENDS fontconv ${W16_UNIFONT_HEX}
  COMMENT "Converting ${W16_UNIFONT_HEX} into the system font's glyph tables"
  VERBATIM)

add_library(w16_font STATIC
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.h
  ${CMAKE_CURRENT_LIST_DIR}/font_tables.h
  ${_w16_font_tables})
target_include_directories(w16_font PUBLIC ${_w16_font_root} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(w16_font PUBLIC w16_cp932)
