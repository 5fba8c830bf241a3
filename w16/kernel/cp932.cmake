# Code page 932 helpers (w16::cp932). Included from w16/CMakeLists.txt; headers are included as
# "w16/kernel/cp932.h" from the repository root.
cmake_path(SET _w16_cp932_root NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../..")
add_library(w16_cp932 STATIC ${CMAKE_CURRENT_LIST_DIR}/cp932.cpp ${CMAKE_CURRENT_LIST_DIR}/cp932.h)
target_include_directories(w16_cp932 PUBLIC ${_w16_cp932_root})
