# Embeds files in a library as byte arrays: quipsy_embed_files(TARGET SYMBOL
# FILE [SYMBOL FILE ...]) writes a source defining
#   extern const unsigned char SYMBOL[];  extern const size_t SYMBOL_size;
# for each file and adds it to TARGET. The source is written again when a
# file changes.
function(quipsy_embed_files target)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp")
  set(text "// Written by the build from the files named below; do not edit.\n#include <cstddef>\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs symbol file)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${file}")
    string(APPEND text "\n// ${name}\nextern const unsigned char ${symbol}[] = {\n${bytes}};\n"
                       "extern const size_t ${symbol}_size = ${size};\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  endwhile()
  file(CONFIGURE OUTPUT "${source}" CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE "${source}")
endfunction()
