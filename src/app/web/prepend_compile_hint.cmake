# cmake -DHINT=compile_hint.js -DSCRIPT=loader.js -P prepend_compile_hint.cmake
# Puts the compile hint's line in front of a script that emscripten's file
# packager wrote, once: the browser reads the hint only before any code.
file(READ ${HINT} hint)
file(READ ${SCRIPT} script)
string(FIND "${script}" "${hint}" at)
if(NOT at EQUAL 0)
  file(WRITE ${SCRIPT} "${hint}${script}")
endif()
