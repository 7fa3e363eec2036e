// ShellQuoted: a path as a shell reads it back, byte for byte, in the form
// `ls --quoting-style=shell-escape` prints in a UTF-8 locale.
//
//   /home/ann/Plan.txt     as it is (nothing in it is special to the shell)
//   /home/ann/my plan      '/home/ann/my plan'
//   /home/ann/ann's        "/home/ann/ann's"    (a quote and nothing a double quote changes)
//   /home/ann/a<FF>b       '/home/ann/a'$'\377''b'   (a byte that is not UTF-8, in octal)
//
// Bytes that are not part of a printable UTF-8 character (control characters, C1
// controls, bytes of no valid sequence) are written as $'\ooo' (or \t, \n and the other
// letter escapes); everything else is kept inside single quotes. Where a name holds both a
// single quote and such a byte, the result is this same scheme throughout (coreutils 9.1's
// ls writes some of those names in a form that reads back as other bytes).
#pragma once

#include <string>
#include <string_view>

std::string ShellQuoted(std::string_view bytes);
