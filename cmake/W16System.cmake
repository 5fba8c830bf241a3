# Compile options for the system's own code (the saver host and the saver modules): its quoted texts are
# written in the source as they read and become code page 932 bytes in the program.
function(w16_system_code target)
  target_compile_options(${target} PRIVATE -fexec-charset=CP932)
endfunction()
