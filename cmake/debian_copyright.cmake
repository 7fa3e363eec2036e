# Writes the package's copyright file in the machine-readable Debian format from its
# header (filled from the version block) and LICENSE: the copyright line of LICENSE
# becomes the Copyright field, the rest its Expat (MIT) licence text.
#
#   cmake -DHEAD=copyright.head -DLICENSE=LICENSE -DOUT=copyright -P debian_copyright.cmake
foreach(var HEAD LICENSE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "debian_copyright.cmake: ${var} not given")
  endif()
endforeach()

file(READ ${HEAD} head)
file(STRINGS ${LICENSE} lines)  # drops blank lines; paragraphs are found below
file(READ ${LICENSE} text)

# the holder: "Copyright (c) YEAR NAME"
string(REGEX MATCH "Copyright \\([cC]\\) ([^\n]+)" found "${text}")
if(NOT found)
  message(FATAL_ERROR "debian_copyright.cmake: ${LICENSE} holds no copyright line")
endif()
set(holder "${CMAKE_MATCH_1}")

# the licence: everything after the copyright line, one space in, blank lines as " ."
string(REGEX REPLACE "^.*Copyright \\([cC]\\) [^\n]+\n" "" body "${text}")
string(STRIP "${body}" body)
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")

file(WRITE ${OUT} "${head}\nFiles: *\nCopyright: ${holder}\nLicense: Expat\n ${body}\n")
