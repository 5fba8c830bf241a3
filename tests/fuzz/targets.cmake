# The fuzz targets. Each NAME has its check in checks/NAME.cpp, its seed inputs in corpus/NAME and the inputs it
# once failed on in regressions/NAME; W16_FUZZ_LIBS_NAME are the libraries its check links, and
# W16_FUZZ_SOURCES_NAME any source of the system's code that it builds in. Included by the fuzz build
# (targets/) and by the tests (the replay, and the bounded runs).
set(W16_FUZZ_TARGETS profile profile_long resource_script dialog_template script help_file edit_text text_out word_wrap password)

set(W16_FUZZ_LIBS_profile w16_kernel)
set(W16_FUZZ_LIBS_profile_long w16_kernel)
set(W16_FUZZ_LIBS_resource_script rc_lib)
set(W16_FUZZ_LIBS_dialog_template w16_formats)
set(W16_FUZZ_LIBS_script w16_display)
set(W16_FUZZ_LIBS_help_file w16_formats)
set(W16_FUZZ_LIBS_edit_text w16_user)
set(W16_FUZZ_LIBS_text_out w16_user)
set(W16_FUZZ_LIBS_word_wrap w16_user)
set(W16_FUZZ_LIBS_password w16 w16_kernel)
# The password encoding is the saver host's, whose library is compiled for code page 932 texts, which clang
# cannot do; the one file has none.
set(W16_FUZZ_SOURCES_password ${PROJECT_SOURCE_DIR}/saverhost/password.cpp)
set(W16_FUZZ_INCLUDES_password ${PROJECT_SOURCE_DIR}/saverhost)

# Adds a target's check, its libraries and its sources to an executable.
function(w16_fuzz_check executable name)
  set(_dir ${PROJECT_SOURCE_DIR}/tests/fuzz)
  target_sources(${executable} PRIVATE ${_dir}/checks/${name}.cpp ${W16_FUZZ_SOURCES_${name}})
  target_include_directories(${executable} PRIVATE ${_dir} ${W16_FUZZ_INCLUDES_${name}})
  target_link_libraries(${executable} PRIVATE ${W16_FUZZ_LIBS_${name}})
endfunction()
