# Helper functions shared by every area of the source tree.
#
# Each area folder (src/<area>) holds engine files at its top and windows in
# ui/. orvak_engine_library() makes orvak_<area> from the top-level .cpp files
# (no Qt allowed); orvak_ui_library() makes orvak_<area>_ui from ui/*.cpp.
# Files are globbed so that adding a module needs no edit of shared lists.

find_program(ORVAK_CCACHE ccache)
if(ORVAK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ORVAK_CCACHE} CACHE STRING "" FORCE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVAK_CCACHE} CACHE STRING "" FORCE)
endif()

find_program(ORVAK_MOLD mold)
if(ORVAK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(ORVAK_BUILD_FUZZ)
  # Coverage for libFuzzer in every library; the program links the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ORVAK_SANITIZE)
  # float-cast-overflow is not part of g++'s "undefined" set: a count read from a
  # file that does not fit its integer must show up in the tests too.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

function(_orvak_glob out pattern)
  file(GLOB _files CONFIGURE_DEPENDS ${pattern})
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# orvak_engine_library(<area> [DEPENDS targets...])
function(orvak_engine_library area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  _orvak_glob(_src ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    add_library(orvak_${area} STATIC ${_src})
    target_include_directories(orvak_${area} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orvak_${area} PUBLIC fmt::fmt ${A_DEPENDS})
  else()
    add_library(orvak_${area} INTERFACE)
    target_include_directories(orvak_${area} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orvak_${area} INTERFACE fmt::fmt ${A_DEPENDS})
  endif()
endfunction()

# orvak_ui_library(<area> [DEPENDS targets...]) builds ui/*.cpp (or qt/*.cpp
# for the platform layer) with Qt.
function(orvak_ui_library area)
  cmake_parse_arguments(A "" "SUBDIR" "DEPENDS" ${ARGN})
  if(NOT A_SUBDIR)
    set(A_SUBDIR ui)
  endif()
  _orvak_glob(_src ${CMAKE_CURRENT_SOURCE_DIR}/${A_SUBDIR}/*.cpp)
  _orvak_glob(_hdr ${CMAKE_CURRENT_SOURCE_DIR}/${A_SUBDIR}/*.h)
  if(NOT _src)
    add_library(orvak_${area}_ui INTERFACE)
    target_include_directories(orvak_${area}_ui INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orvak_${area}_ui INTERFACE Qt6::Widgets ${A_DEPENDS})
    return()
  endif()
  add_library(orvak_${area}_ui STATIC ${_src} ${_hdr})
  set_target_properties(orvak_${area}_ui PROPERTIES AUTOMOC ON)
  target_include_directories(orvak_${area}_ui PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orvak_${area}_ui PUBLIC Qt6::Widgets ${A_DEPENDS})
endfunction()

# orvak_test(<area> [DEPENDS targets...]): one GoogleTest executable from
# tests/<area>/*_test.cpp; every test case becomes a ctest entry.
function(orvak_test area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  _orvak_glob(_src ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(orvak_${area}_tests ${_src})
  target_link_libraries(orvak_${area}_tests PRIVATE orvak_testsupport GTest::gtest_main GTest::gmock ${A_DEPENDS})
  target_compile_definitions(orvak_${area}_tests PRIVATE
    ORVAK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    ORVAK_TEST_BIN="${CMAKE_BINARY_DIR}/tests")
  include(GoogleTest)
  gtest_discover_tests(orvak_${area}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orvak_ui_test(<name> <source> [DEPENDS targets...]): one Qt Test executable
# per window test, run offscreen. Qt's own allocations make LeakSanitizer
# useless here, so leak reports are off for these.
function(orvak_ui_test name source)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  add_executable(${name} ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE orvak_testsupport Qt6::Test Qt6::Widgets ${A_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()
