# Embeds a file's bytes in the program as a C++ array.
#
#   tolvane_embed_file(OUTPUT <cpp> INPUT <file> SYMBOL <name>)
# writes <cpp> at build time, defining
#   extern const BYTE <name>[];  extern const std::size_t <name>Size;
# and regenerates it whenever <file> changes.
function(tolvane_embed_file)
  cmake_parse_arguments(E "" "OUTPUT;INPUT;SYMBOL" "" ${ARGN})
  add_custom_command(
    OUTPUT ${E_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${E_INPUT} -DOUTPUT=${E_OUTPUT} -DSYMBOL=${E_SYMBOL}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_file_run.cmake
    DEPENDS ${E_INPUT} ${PROJECT_SOURCE_DIR}/cmake/embed_file_run.cmake
    COMMENT "Embedding ${E_INPUT}")
endfunction()
