# The browser build (emscripten, WebGL2). The header-only libraries come from
# the host's Debian packages, seen through a folder of links to just their
# folders: the host's whole include folder would put its C library headers in
# front of emscripten's own.
set(POSEGAME_HOST_INCLUDE_DIR "/usr/include" CACHE PATH
    "Where the host's Debian packages put the header-only libraries the browser build uses")
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(entry glm:libglm-dev nlohmann:nlohmann-json3-dev tweeny:libtweeny-dev fmt:libfmt-dev
              fast_float:libfast-float-dev CLI:libcli11-dev stb/stb_truetype.h:libstb-dev stb/stb_image_write.h:libstb-dev)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 path)
  list(GET entry 1 package)
  if(NOT EXISTS ${POSEGAME_HOST_INCLUDE_DIR}/${path})
    message(FATAL_ERROR "${POSEGAME_HOST_INCLUDE_DIR}/${path} is missing: install ${package}")
  endif()
  get_filename_component(name ${path} NAME)  # stb's headers sit at the top, as stb.pc has them
  file(CREATE_LINK ${POSEGAME_HOST_INCLUDE_DIR}/${path} ${host_headers}/${name} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${host_headers})
set(STB_INCLUDE_DIR ${host_headers})
set(TWEENY_INCLUDE_DIR ${host_headers}/tweeny)

# The targets the desktop build finds as packages; the headers above serve
# them. No threads: the game runs on the page's one thread.
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 Threads::Threads)
  add_library(${target} INTERFACE IMPORTED)
endforeach()

# Exceptions on (callbacks' exceptions are contained, as on the desktop), as
# WebAssembly's own: emscripten's JavaScript ones turn every call that may
# throw past a cleanup into a call out to JavaScript and back, and the
# program is larger (posegame.wasm 1.23 MB with them, 1.07 MB without).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ has the coroutines only as the Coroutines TS, which its clang
# marks as deprecated on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
