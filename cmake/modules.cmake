# One static library per source folder. Sources are globbed so that adding a
# file needs no CMake edit; dependencies between folders are listed explicitly
# where the module is declared, which keeps the layering visible in one place.
set(POSEGAME_WARNINGS -Wall -Wextra)

# DEFINES and INCLUDES are private to the module's own sources.
function(pg_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;DEFINES;INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${M_DIR}/*.cpp)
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
# test property of that name ("NAME=set:value").
function(pg_test_dir name)
  cmake_parse_arguments(T "" "DIR;ENV_MODIFICATION" "DEPS" ${ARGN})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "POSEGAME_ASSETS=${CMAKE_SOURCE_DIR}/assets" ${extra})
endfunction()
