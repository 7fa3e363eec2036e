# Builds one layer probe (tests/layers) and checks its outcome: a "fails" probe must fail
# because its header is not found, a "compiles" probe must build.
#   cmake -DBUILD_DIR=<build tree> -DPROBE=<target> -DHEADER=<file> -DOUTCOME=<compiles|fails> -P build_probe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(OUTCOME STREQUAL "compiles")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROBE}: ${HEADER} should be reachable, but the build failed:\n${out}")
  endif()
  return()
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "${PROBE}: ${HEADER} is reachable from a layer below it")
endif()
string(FIND "${out}" "${HEADER}: No such file or directory" gcc_says)
string(FIND "${out}" "'${HEADER}' file not found" clang_says)
if(gcc_says EQUAL -1 AND clang_says EQUAL -1)
  message(FATAL_ERROR "${PROBE} failed, but not because ${HEADER} was not found:\n${out}")
endif()
