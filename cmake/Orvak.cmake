# Helper functions shared by every area of the source tree.
#
# Each area folder (src/<area>) holds engine files at its top and windows in
# ui/. orvak_engine_library() makes orvak_<area> from the top-level .cpp files
# (no Qt allowed); orvak_ui_library() makes orvak_<area>_ui from ui/*.cpp.
# Files are globbed so that adding a module needs no edit of shared lists.
#
# Build time (CI compiles everything from a cold cache on two cores, see
# bench/README.md) is kept down here, for every area at once:
# - precompiled headers: the standard library and fmt for the engine, Qt's
#   widget headers for the windows, GoogleTest for the tests, each compiled
#   once per build and reused by every target of its kind;
# - window tests share one Qt Test program per test folder (see
#   orvak_ui_test), each still a ctest entry of its own;
# - GoogleTest programs get one ctest entry per test suite, not per test
#   (cmake/OrvakGTestSuites.cmake).
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns the headers off, e.g. to check
# that every file includes what it uses.
#
# Unity builds (-DORVAK_UNITY=ON: a few large units of ORVAK_UNITY_BATCH
# files per target) are off: many files keep helpers of the same name in
# their own unnamed namespace, which collide once files share a unit, and
# each new file could add another such collision.

option(ORVAK_UNITY "Compile each library and test program in a few large units" OFF)
set(ORVAK_UI_TEST_TIMEOUT 900 CACHE STRING "Time limit in seconds of each window test's ctest entry")
set(ORVAK_UNITY_BATCH 8 CACHE STRING "Source files per unit of a unity build")

find_program(ORVAK_CCACHE ccache)
if(ORVAK_CCACHE)
  # Precompiled headers hit the cache only with this sloppiness (ccache(1),
  # "Precompiled headers"); the modification-time checks would send every
  # file compiled in the second its header's .gch was written past the fast
  # lookup.
  set(_launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ORVAK_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER "${_launcher}" CACHE STRING "" FORCE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${_launcher}" CACHE STRING "" FORCE)
endif()

find_program(ORVAK_MOLD mold)
if(ORVAK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # A clang precompiled header must not record its time for ccache to reuse it.
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()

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
  # Every window test links the whole program, so this build holds some
  # thirty programs of a few hundred MB: thin archives (which name their
  # objects instead of copying them) and compressed line tables keep it from
  # filling a small disk.
  set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_C_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

function(_orvak_glob out pattern)
  file(GLOB _files CONFIGURE_DEPENDS ${pattern})
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# Headers compiled once per kind of target. Only outside headers: a change
# of one of ours must not recompile everything.
set(_ORVAK_STD_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream> <string>
  <string_view> <unordered_map> <utility> <vector>)
set(_ORVAK_PCH_engine ${_ORVAK_STD_HEADERS} <fmt/format.h>)
set(_ORVAK_PCH_gtest ${_ORVAK_STD_HEADERS} <fmt/format.h> <gtest/gtest.h>)
set(_ORVAK_PCH_qt ${_ORVAK_STD_HEADERS} <QAction> <QApplication> <QButtonGroup> <QCheckBox>
  <QComboBox> <QDialog> <QFont> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QListWidget> <QMainWindow> <QPainter> <QPlainTextEdit> <QProgressBar> <QPushButton>
  <QRadioButton> <QSpinBox> <QString> <QTimer> <QVBoxLayout> <QWidget>)
set(_ORVAK_PCH_qttest ${_ORVAK_PCH_qt} <QSignalSpy> <QTest> ${PROJECT_SOURCE_DIR}/tests/QtTestMain.h)

# _orvak_speedups(<target> <engine|gtest|qt>): unity build and the shared
# precompiled header of that kind. The header is compiled by a carrier
# target of its own with the same compile flags as its users.
function(_orvak_speedups target kind)
  if(ORVAK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVAK_UNITY_BATCH})
  endif()
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  set(_carrier orvak_pch_${kind})
  if(NOT TARGET ${_carrier})
    add_library(${_carrier} STATIC ${PROJECT_SOURCE_DIR}/cmake/PchCarrier.cpp)
    if(kind STREQUAL "engine")
      target_link_libraries(${_carrier} PRIVATE fmt::fmt)
    elseif(kind STREQUAL "gtest")
      target_link_libraries(${_carrier} PRIVATE fmt::fmt GTest::gtest)
    elseif(kind STREQUAL "qttest")
      target_link_libraries(${_carrier} PRIVATE fmt::fmt orvak_qttest)
    else()
      target_link_libraries(${_carrier} PRIVATE fmt::fmt Qt6::Widgets)
    endif()
    target_precompile_headers(${_carrier} PRIVATE ${_ORVAK_PCH_${kind}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_carrier})
endfunction()

# orvak_engine_library(<area> [DEPENDS targets...])
function(orvak_engine_library area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  _orvak_glob(_src ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    add_library(orvak_${area} STATIC ${_src})
    target_include_directories(orvak_${area} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orvak_${area} PUBLIC fmt::fmt ${A_DEPENDS})
    _orvak_speedups(orvak_${area} engine)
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
  _orvak_speedups(orvak_${area}_ui qt)
endfunction()

# orvak_test(<area> [DEPENDS targets...]): one GoogleTest executable from
# tests/<area>/*_test.cpp; every test suite becomes a ctest entry.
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
  _orvak_speedups(orvak_${area}_tests gtest)
  # One ctest entry per test suite, <area>/<Suite>, found when ctest starts
  # (cmake/OrvakGTestSuites.cmake).
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/orvak_${area}_tests_include.cmake)
  file(GENERATE OUTPUT ${_include} CONTENT
"set(ORVAK_AREA [==[${area}]==])
set(ORVAK_EXE [==[$<TARGET_FILE:orvak_${area}_tests>]==])
set(ORVAK_SUITES_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/orvak_${area}_tests_suites.cmake]==])
set(ORVAK_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/OrvakGTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()

# orvak_ui_test(<name> <source> [DEPENDS targets...] [SPLIT] [SLOTS functions...]):
# a Qt Test window test, run offscreen as the ctest entry <name>. Qt's own
# allocations make LeakSanitizer useless here, so leak reports are off for
# these. A long test is split so that its parts run in parallel: with
# SPLIT, each of its test functions is the ctest entry <name>/<function>,
# and each row of a function with a table of rows (<function>_data) the
# entry <name>/<function>/<row>, as the program lists them when ctest
# starts (cmake/OrvakQtTestSlots.cmake); with SLOTS, each of the functions
# named there is the entry <name>/<function> (only those run).
#
# A window test runs many test functions in one process, and on a loaded
# machine (CI's two cores beside other work) one that takes 45 s when the
# machine is quiet may take ten times as long: each entry gets a time limit
# of its own, ORVAK_UI_TEST_TIMEOUT seconds, above ctest's --timeout for a
# single test, as a GoogleTest suite's entry does. Qt Test's own watchdog
# (5 minutes per test function unless told otherwise) is set a little
# below it, so that a test function that hangs is still named in the
# output before ctest ends the process.
#
# The window tests of one test folder share one program,
# orvak_<folder>_uitests, which runs the test whose source file (without
# folder and .cpp) its first argument names:
# linking a program of every window library once per test cost more than
# compiling the tests. <name> is the object library of the test's source, so
# target_compile_definitions(<name> ...) and the like still apply to it.
# QTEST_MAIN in the source registers the test instead of defining main()
# (tests/QtTestMain.h, part of the precompiled header of the window tests).
function(orvak_ui_test name source)
  cmake_parse_arguments(A "SPLIT" "" "DEPENDS;SLOTS" ${ARGN})
  if(NOT TARGET orvak_qttest)
    # Qt Test without its per-folder QT_TESTCASE_SOURCEDIR, so that every
    # window test can share one precompiled header (no test here looks its
    # data up with QFINDTESTDATA).
    add_library(orvak_qttest INTERFACE)
    target_include_directories(orvak_qttest INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(orvak_qttest INTERFACE QT_TESTLIB_LIB QT_TESTCASE_BUILDDIR="${CMAKE_BINARY_DIR}")
    target_link_libraries(orvak_qttest INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Widgets orvak_testsupport)
  endif()
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(_program orvak_${_folder}_uitests)
  if(NOT TARGET ${_program})
    add_executable(${_program} ${PROJECT_SOURCE_DIR}/tests/QtTestMain.cpp)
    target_link_libraries(${_program} PRIVATE orvak_qttest)
    _orvak_speedups(${_program} qttest)
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC orvak_qttest ${A_DEPENDS})
  _orvak_speedups(${name} qttest)
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/QtTestMain.h)
  endif()
  target_link_libraries(${_program} PRIVATE ${name})
  get_filename_component(_stem ${source} NAME_WLE)
  math(EXPR _watchdog_ms "(${ORVAK_UI_TEST_TIMEOUT} - 30) * 1000")
  set(_env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;QTEST_FUNCTION_TIMEOUT=${_watchdog_ms}")
  if(A_SPLIT)
    set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(GENERATE OUTPUT ${_include} CONTENT
"set(ORVAK_NAME [==[${name}]==])
set(ORVAK_EXE [==[$<TARGET_FILE:${_program}>]==])
set(ORVAK_STEM [==[${_stem}]==])
set(ORVAK_SLOTS_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_slots.cmake]==])
set(ORVAK_CMAKE [==[${CMAKE_COMMAND}]==])
set(ORVAK_ENV [==[${_env}]==])
set(ORVAK_TIMEOUT [==[${ORVAK_UI_TEST_TIMEOUT}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/OrvakQtTestSlots.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
    return()
  endif()
  if(A_SLOTS)
    set(_tests)
    foreach(_slot IN LISTS A_SLOTS)
      add_test(NAME ${name}/${_slot} COMMAND ${_program} ${_stem} ${_slot})
      list(APPEND _tests ${name}/${_slot})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${_program} ${_stem})
    set(_tests ${name})
  endif()
  set_tests_properties(${_tests} PROPERTIES TIMEOUT ${ORVAK_UI_TEST_TIMEOUT} ENVIRONMENT "${_env}")
endfunction()
