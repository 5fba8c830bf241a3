# The system font's glyph tables, generated at build time by fontconv from the Japanese GNU Unifont (Debian
# package unifont) and compiled into the drawing layer: W16_FONT_TABLES names the generated source.
set(W16_UNIFONT_HEX /usr/share/unifont/unifont_jp.hex CACHE FILEPATH
    "GNU Unifont hex file with the Japanese glyphs (Debian package unifont)")
if(NOT EXISTS "${W16_UNIFONT_HEX}")
  message(FATAL_ERROR "The system font's source ${W16_UNIFONT_HEX} is missing: install the Debian package "
                      "unifont (apt-get install unifont) or set W16_UNIFONT_HEX to unifont_jp.hex.")
endif()

set(W16_FONT_TABLES ${CMAKE_CURRENT_BINARY_DIR}/gdi/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${W16_FONT_TABLES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gdi
  COMMAND fontconv ${W16_UNIFONT_HEX} ${W16_FONT_TABLES}
  DEPENDS fontconv ${W16_UNIFONT_HEX}
  COMMENT "Converting ${W16_UNIFONT_HEX} into the system font's glyph tables"
  VERBATIM)
