# Every test sees the same fonts on every machine: only those tools/install-deps
# installs (tests/support/fonts.conf), so a test that depends on a font found
# only on the developer's machine fails here too.
set(KESTRANE_TEST_ENVIRONMENT
    "LC_ALL=C.UTF-8;LANG=C.UTF-8;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/support/fonts.conf")

# kestrane_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [SCREEN 1024x600])
# Every test runs offscreen; the test's own main (tests/support/testmain.h)
# moves settings and data into temporary folders and fixes the locale.
# SCREEN gives the test one screen of that size (tests/support/screen-*.json)
# instead of the platform's own.
function(kestrane_add_test name)
  cmake_parse_arguments(ARG "" "SCREEN" "SOURCES;LIBS" ${ARGN})
  set(platform offscreen)
  if(ARG_SCREEN)
    set(platform "offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/screen-${ARG_SCREEN}.json")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test kestrane_testsupport ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};${KESTRANE_TEST_ENVIRONMENT}"
    TIMEOUT 300)
endfunction()
