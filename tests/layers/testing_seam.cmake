# The file layer's test switches stay behind their rooms' testing.h: no product source
# includes one, but the room's own sources that define the switches (a .cpp of that very
# room). Tests and the benchmark may.
#   cmake -DSOURCE_DIR=<repository> -P testing_seam.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
     ${SOURCE_DIR}/results/*.h ${SOURCE_DIR}/results/*.cpp
     ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp
     ${SOURCE_DIR}/res/*.h ${SOURCE_DIR}/res/*.cpp)
set(wrong "")
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^#include \"platform/fs/[a-z_]+/testing.h\"")
  foreach(line ${lines})
    string(REGEX MATCH "platform/fs/[a-z_]+/" room "${line}")
    if(NOT source MATCHES "^${room}[a-z_]+\\.cpp$")
      string(APPEND wrong "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "product sources include a test seam:${wrong}")
endif()
