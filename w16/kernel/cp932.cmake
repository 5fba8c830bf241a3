# The kernel's code page 932 tables, made at build time by w16cp932 (tools/cp932) from the build machine's C
# library converter and compiled into the kernel: W16_CP932_TABLES names the generated source.
set(W16_CP932_TABLES ${CMAKE_CURRENT_BINARY_DIR}/kernel/cp932_tables.cpp)
add_custom_command(
  OUTPUT ${W16_CP932_TABLES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/kernel
  COMMAND w16cp932 ${W16_CP932_TABLES}
  DEPENDS w16cp932
  COMMENT "Making the code page 932 tables from the C library's converter"
  VERBATIM)
