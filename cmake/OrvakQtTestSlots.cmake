# Run by ctest before the tests of a folder, for a window test registered
# with orvak_ui_test(... SPLIT): one ctest entry per test function of the
# test, <name>/<function>, and one per data row of a function that has a
# table of rows (<function>_data), <name>/<function>/<row>. The functions
# and rows are those the test program lists (-datatags), so that one added
# to the test runs without an edit of the CMakeLists; the list is made
# again whenever the program is newer than it.
#
# A window test whose functions take minutes on a loaded machine then
# spreads over several processes, which ctest runs in parallel and each of
# which has a time limit of its own (ORVAK_UI_TEST_TIMEOUT).
#
# Set by the caller: ORVAK_NAME (the test's name), ORVAK_EXE (the folder's
# window-test program), ORVAK_STEM (the test's source file without folder
# and .cpp), ORVAK_SLOTS_FILE (the list), ORVAK_CMAKE (cmake, to run the
# program offscreen), ORVAK_ENV (the entries' environment),
# ORVAK_TIMEOUT (seconds).

function(_orvak_write_slots)
  execute_process(
    COMMAND "${ORVAK_CMAKE}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            "${ORVAK_EXE}" "${ORVAK_STEM}" -datatags
    TIMEOUT 300 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(entries "")
  if(rc EQUAL 0)
    string(REPLACE "\n" ";" lines "${out}")
    foreach(line IN LISTS lines)
      # "<class> <function>" or "<class> <function> <row>" (a row's name may
      # hold blanks).
      if(line MATCHES "^[A-Za-z_][A-Za-z0-9_]* ([A-Za-z_][A-Za-z0-9_]*)( (.+))?$")
        if("${CMAKE_MATCH_3}" STREQUAL "")
          list(APPEND entries "${CMAKE_MATCH_1}")
        else()
          list(APPEND entries "${CMAKE_MATCH_1}:${CMAKE_MATCH_3}")
        endif()
      endif()
    endforeach()
  endif()
  set(script "")
  if(NOT entries)
    # The program did not list its functions: one entry runs the test
    # whole, so that the failure shows.
    string(APPEND script
      "add_test([==[${ORVAK_NAME}]==] [==[${ORVAK_EXE}]==] [==[${ORVAK_STEM}]==])\n"
      "set_tests_properties([==[${ORVAK_NAME}]==] PROPERTIES ENVIRONMENT [==[${ORVAK_ENV}]==]"
      " TIMEOUT ${ORVAK_TIMEOUT})\n")
  endif()
  foreach(entry IN LISTS entries)
    string(REPLACE ":" "/" name "${ORVAK_NAME}/${entry}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${ORVAK_EXE}]==] [==[${ORVAK_STEM}]==] [==[${entry}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${ORVAK_ENV}]==]"
      " TIMEOUT ${ORVAK_TIMEOUT})\n")
  endforeach()
  file(WRITE "${ORVAK_SLOTS_FILE}" "${script}")
endfunction()

if(NOT EXISTS "${ORVAK_EXE}")
  add_test("${ORVAK_NAME}/NOT_BUILT" "${ORVAK_EXE}")
  return()
endif()
if(NOT EXISTS "${ORVAK_SLOTS_FILE}" OR "${ORVAK_EXE}" IS_NEWER_THAN "${ORVAK_SLOTS_FILE}")
  _orvak_write_slots()
endif()
include("${ORVAK_SLOTS_FILE}")
