# Every test sees the same fonts on every machine: only those tools/install-deps
# installs (tests/support/fonts.conf), so a test that depends on a font found
# only on the developer's machine fails here too.
set(KESTRANE_TEST_ENVIRONMENT
    "LC_ALL=C.UTF-8;LANG=C.UTF-8;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/support/fonts.conf")

# kestrane_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Every test runs offscreen; the test's own main (tests/support/testmain.h)
# moves settings and data into temporary folders and fixes the locale.
function(kestrane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test kestrane_testsupport ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${KESTRANE_TEST_ENVIRONMENT}"
    TIMEOUT 300)
endfunction()
