# How a program is linked for the web page (included from w16/CMakeLists.txt in the emscripten build): an ES
# module that the page imports and starts once a run, each start a fresh instance with the command line the
# page gives it, as the platform's desktop started a saver.
#
#   ASYNCIFY                 a wait for a message yields to the browser (page.h), nested modal loops included,
#                            which reach the wait through window procedures called by pointer (the saved stack
#                            of the deepest the tests open, help over the change-password dialog over a
#                            configuration, fits in a quarter of the 4 KiB it is given)
#   EXIT_RUNTIME             the page learns of the program's end and its exit status (onExit)
#   FS                       the page fills the settings folder from the browser's IndexedDB and writes it back
#                            (settings.js)
#   GLOBAL_BASE              no object lies in the first 64 KiB of memory, so that a pointer's high word is
#                            never 0: the platform tells a resource's number from its name that way
#                            (MAKEINTRESOURCE), and memory from address 1024 on would hold names that read
#                            as numbers
target_link_options(w16_display INTERFACE
  -sGLOBAL_BASE=65536
  -sASYNCIFY=1
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sMODULARIZE=1
  -sEXPORT_ES6=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -sINCOMING_MODULE_JS_API=arguments,preRun,onExit,onAbort,print,printErr,w16Page)
