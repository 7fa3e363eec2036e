// The one UTF-8 decoder of the program: the character at the front of some bytes, or the
// finding that no well-formed character starts there. Every layer that reads names as
// characters (the name comparison, the shell quoting, the shown form of a name) decodes
// through it, so they all agree on which bytes are a character.
//
// Well-formed, and nothing else (the table of Unicode's "well-formed UTF-8 byte
// sequences"):
//   00..7F                        one byte, U+0000..U+007F
//   C2..DF 80..BF                 two bytes, U+0080..U+07FF
//   E0     A0..BF 80..BF          three bytes, U+0800..U+0FFF
//   E1..EC 80..BF 80..BF          U+1000..U+CFFF
//   ED     80..9F 80..BF          U+D000..U+D7FF (no surrogates)
//   EE..EF 80..BF 80..BF          U+E000..U+FFFF
//   F0     90..BF 80..BF 80..BF   four bytes, U+10000..U+3FFFF
//   F1..F3 80..BF 80..BF 80..BF   U+40000..U+FFFFF
//   F4     80..8F 80..BF 80..BF   U+100000..U+10FFFF (nothing above)
// So an overlong form (C0, C1, E0 80..9F, F0 80..8F), a surrogate (ED A0..BF), a code above
// U+10FFFF (F4 90.., F5..FF), a stray trail byte (80..BF first) and a sequence cut short
// (by the end of the bytes or by a byte that is no trail) all start no character.
#pragma once

#include <cstddef>
#include <string_view>

// One decoded character.
struct Utf8Char {
  char32_t    code = 0;    // its code point; 0 when length is 0
  std::size_t length = 0;  // the bytes it takes, 1 to 4; 0: no well-formed character starts here
};

// The character at the front of `bytes`, reading no byte past their end. Empty bytes, and
// bytes that start no well-formed character, give length 0.
Utf8Char DecodeUtf8(std::string_view bytes);
