# One static library per source folder. Sources are globbed so that adding a
# file needs no CMake edit; dependencies between folders are listed explicitly
# where the module is declared, which keeps the layering visible in one place.
set(POSEGAME_WARNINGS -Wall -Wextra)
# Warnings fail the build only where the compiler is known (the CI preset),
# so a newer compiler with new warnings does not break a player's build.
option(POSEGAME_WERROR "Treat compiler warnings as errors" OFF)
if(POSEGAME_WERROR)
  list(APPEND POSEGAME_WARNINGS -Werror)
endif()

# The platform's two backends live side by side: `name_web.cpp` is the
# browser's version of `name.cpp` and takes its place in the browser build;
# `*_sdl.cpp` and `sdl_*.cpp` files talk to SDL and are left out there.
# Filters the list named `var` in the caller's scope.
function(pg_backend_sources var)
  set(srcs ${${var}})
  if(EMSCRIPTEN)
    list(FILTER srcs EXCLUDE REGEX "(_sdl\\.cpp|/sdl_[^/]*\\.cpp)$")
    foreach(src IN LISTS srcs)
      if(src MATCHES "^(.*)_web\\.cpp$")
        list(REMOVE_ITEM srcs "${CMAKE_MATCH_1}.cpp")
      endif()
    endforeach()
  else()
    list(FILTER srcs EXCLUDE REGEX "_web\\.cpp$")
  endif()
  set(${var} ${srcs} PARENT_SCOPE)
endfunction()

# DEFINES and INCLUDES are private to the module's own sources.
function(pg_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;DEFINES;INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.cpp)
  pg_backend_sources(srcs)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${POSEGAME_WARNINGS})
    target_compile_definitions(${name} PRIVATE ${M_DEFINES})
    target_include_directories(${name} PRIVATE ${M_INCLUDES})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
endfunction()

# A test executable per test folder, discovered by CTest. ENV_MODIFICATION
# changes one more environment variable for its tests, in the form of the
# test property of that name ("NAME=set:value"); LABEL labels its tests.
function(pg_test_dir name)
  cmake_parse_arguments(T "" "DIR;ENV_MODIFICATION;LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # DEPS names the test's main too: GoogleTest's, or one that registers more.
  target_link_libraries(${name} PRIVATE ${T_DEPS} pg_test_common GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${POSEGAME_WARNINGS})
  # Test discovery takes each property value as one list item, so the extra
  # variable cannot join ENVIRONMENT and goes in through a property of its own.
  set(extra "")
  if(T_ENV_MODIFICATION)
    set(extra ENVIRONMENT_MODIFICATION "${T_ENV_MODIFICATION}")
  endif()
  if(T_LABEL)
    list(APPEND extra LABELS ${T_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "POSEGAME_ASSETS=${CMAKE_SOURCE_DIR}/assets" ${extra})
endfunction()
