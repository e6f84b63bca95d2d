# The browser build's program and its page, in bin/: posegame.html (our own
# page), posegame.js, posegame.wasm, and posegame.data (with its loader
# posegame.data.js) holding the assets and the DejaVu fonts, cut at build
# time from the host's font package to the characters the game can show
# (font_characters.py: those of its assets and whole blocks beside them).
# The whole files were 1.47 MB of the 2.0 MB data, downloaded and placed on
# the page's thread before the first frame; the cut ones are about 130 KB.
# They keep the outlines, advances and kerning of every character they hold
# and no hinting, which stb_truetype does not read.
set(POSEGAME_HOST_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where the host's fonts-dejavu-core package keeps DejaVuSans.ttf and DejaVuSans-Bold.ttf")
find_program(PYFTSUBSET pyftsubset)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing: install fonttools")
endif()
set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts)
set(font_characters ${CMAKE_BINARY_DIR}/web-font-characters.txt)
file(GLOB_RECURSE asset_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
add_custom_command(OUTPUT ${font_characters}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/web/font_characters.py ${font_characters}
          ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/font_characters.py ${asset_texts} VERBATIM)
set(font_copies "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${POSEGAME_HOST_FONT_DIR}/${font})
    message(FATAL_ERROR "${POSEGAME_HOST_FONT_DIR}/${font} is missing: install fonts-dejavu-core")
  endif()
  add_custom_command(OUTPUT ${web_fonts}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${PYFTSUBSET} ${POSEGAME_HOST_FONT_DIR}/${font} --unicodes-file=${font_characters}
            --no-hinting --notdef-outline --drop-tables+=FFTM --output-file=${web_fonts}/${font}
    DEPENDS ${POSEGAME_HOST_FONT_DIR}/${font} ${font_characters}
    COMMENT "Cutting ${font} to the game's characters" VERBATIM)
  list(APPEND font_copies ${web_fonts}/${font})
endforeach()
add_custom_target(posegame_web_fonts DEPENDS ${font_copies})
add_dependencies(posegame posegame_web_fonts)

# The page asks the game where things are (tests drive it with real touches).
target_sources(posegame PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/page_probe.cpp)
set(page_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
# The program's memory starts at emscripten's 16 MB, which holds the game
# through its levels, and grows when it must. The browser counts it towards
# the page's garbage collection budget: a 64 MB start put the page over it
# while the program starts, and a full collection then held up the first
# frame.
#
# posegame.js and the data's loaders open with V8's compile hint
# (compile_hint.js, `//# allFunctionsCalledOnLoad`): the page calls nearly
# all of their code on its way to the first frame, and with the hint Chromium
# compiles it on the thread that streams the script in, not function by
# function on the page's thread at each first call. Other browsers read it as
# a comment.
set(compile_hint ${page_dir}/compile_hint.js)
target_link_options(posegame PRIVATE
  "SHELL:--extern-pre-js ${compile_hint}"
  "SHELL:--pre-js ${page_dir}/pre.js"
  "SHELL:--post-js ${page_dir}/post.js"
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sASSERTIONS=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16MB
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_posegame_probe
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js)
set_property(TARGET posegame APPEND PROPERTY LINK_DEPENDS ${compile_hint} ${page_dir}/pre.js ${page_dir}/post.js)

# The assets and the fonts are packaged apart from the program: posegame.data
# and the script that puts its files in place (posegame.data.js), which the
# page runs once the data is in. The program's own script then needs nothing
# that is still downloading and runs while the downloads go on. The sounds
# are a package of their own (posegame-sounds.data and its script), which
# the page downloads once the first frame is drawn: the first frame needs
# none of them, and they were half of the data.
set(page_out ${CMAKE_BINARY_DIR}/bin)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
# A package NAME.data of the files that file_packager's FILES arguments name,
# and its loader NAME.data.js, opening with the compile hint.
function(add_data_package name comment)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES;DEPENDS")
  add_custom_command(OUTPUT ${page_out}/${name}.data ${page_out}/${name}.data.js
    COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${name}.data --no-node --js-output=${name}.data.js
            ${arg_FILES}
    COMMAND ${CMAKE_COMMAND} -DHINT=${compile_hint} -DSCRIPT=${name}.data.js -P ${page_dir}/prepend_compile_hint.cmake
    WORKING_DIRECTORY ${page_out}
    DEPENDS ${arg_DEPENDS} ${compile_hint} ${page_dir}/prepend_compile_hint.cmake
    COMMENT "${comment}"
    VERBATIM)
endfunction()
add_data_package(posegame "Packaging the assets and fonts into posegame.data"
  FILES --preload ${CMAKE_SOURCE_DIR}/assets@/assets ${web_fonts}@/fonts --exclude ${CMAKE_SOURCE_DIR}/assets/sounds/*
  DEPENDS ${asset_files} ${font_copies})
add_data_package(posegame-sounds "Packaging the sounds into posegame-sounds.data"
  FILES --preload ${CMAKE_SOURCE_DIR}/assets/sounds@/assets/sounds
  DEPENDS ${asset_files})
add_custom_target(posegame_web_data ALL DEPENDS ${page_out}/posegame.data ${page_out}/posegame.data.js
                                                ${page_out}/posegame-sounds.data ${page_out}/posegame-sounds.data.js)
add_dependencies(posegame posegame_web_data)

configure_file(${page_dir}/posegame.html ${CMAKE_BINARY_DIR}/bin/posegame.html COPYONLY)

# The benchmark page (bench.html) and its reference, the smallest WebGL2
# program (minimal.html, minimal.js, minimal.wasm), beside the game's page.
set(bench_dir ${CMAKE_SOURCE_DIR}/bench/web)
add_executable(minimal ${bench_dir}/minimal.cpp)
set_target_properties(minimal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_link_options(minimal PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sASSERTIONS=0)
# The reference keeps emscripten's JavaScript exceptions (-fexceptions, its
# usual way of building C++ for the browser): its figures do not follow the
# game's choice of WebAssembly's own.
foreach(property COMPILE_OPTIONS LINK_OPTIONS)
  get_target_property(options minimal ${property})
  list(TRANSFORM options REPLACE "^-fwasm-exceptions$" "-fexceptions")
  set_target_properties(minimal PROPERTIES ${property} "${options}")
endforeach()
foreach(page bench.html minimal.html)
  configure_file(${bench_dir}/${page} ${CMAKE_BINARY_DIR}/bin/${page} COPYONLY)
endforeach()
