# KESTRANE_SANITIZE: everything built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and any report ends the program (tools/sanitized-tests).
# Under clang the code also carries libFuzzer's coverage counters, so the fuzz
# targets of tests/fuzz built in the same folder learn which inputs reach new code.
option(KESTRANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KESTRANE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  add_link_options(${sanitizers})
endif()
