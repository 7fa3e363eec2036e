# Runs the clip generator into a fresh temp directory and compares its output with the
# committed clip. Usage: cmake -DGENERATOR=... -DCOMMITTED=... -P check_clip.cmake
execute_process(COMMAND mktemp -d /tmp/tolvane-clip-XXXXXX
                OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "no temp directory")
endif()
execute_process(COMMAND ${GENERATOR} ${dir}/search.avi RESULT_VARIABLE generated)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/search.avi ${COMMITTED}
                RESULT_VARIABLE differs)
file(REMOVE_RECURSE ${dir})
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "the generator failed")
endif()
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what the generator writes: run it and commit the result")
endif()
